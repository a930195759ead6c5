// The main window's project file operations: WriteProject gathers the road and the IP and VIP
// tables into a project and saves it; ReadProject decodes a whole file first, then asks the
// replace questions, then applies. The layout and its codec are ProjectFile.h.

#include <QComboBox>
#include <algorithm>

#include "Fm1.h"
#include "GridUpdate.h"
#include "IPPageLayout.h"
#include "VerticalTables.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/Cp949.h"
#include "platform/win/FileSave.h"
#include "platform/win/MessageBox.h"
#include "roadcore/Constants.h"
#include "roadcore/ProjectFile.h"
#include "roadcore/TRoad.h"

namespace {

// The project file's test for an empty IP or VIP cell: below "  " (two blanks).
bool CellEmpty(const QString& text) {
    return text < QStringLiteral("  ");
}

// A cell as stored: NoValue when empty, otherwise the strict conversion (text that is no number
// throws, and the save fails with the old file kept).
double CellValue(const QString& text) {
    return CellEmpty(text) ? roadcore::NoValue : StrToFloat(text);
}

std::string NameBytes(const QString& text) {
    std::string out;
    if (!platform::Utf8ToCp949(text.toStdString(), out))
        throw Exception(QStringLiteral("'%1' has no code page 949 form").arg(text));
    return out;
}

QString NameText(const std::string& cp949) {
    std::string utf8;
    platform::Cp949ToUtf8(cp949, utf8);
    return QString::fromStdString(utf8);
}

// A stored value as a cell: NoValue back to an empty cell, any other in the general format.
QString ValueText(double v) {
    return v == roadcore::NoValue ? QString() : FloatToStr(v);
}

void Warn(const char* text) {
    MessageBoxA(nullptr, text, "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
}

bool AskReplace(const char* text) {
    return MessageBoxA(nullptr, text, "주의", MB_YESNO | MB_TOPMOST | MB_TASKMODAL) == IDYES;
}

// Adds the sections to road; false at the first one the road refuses.
bool AddSections(roadcore::TRoad& road, const std::vector<projectfile::TSection>& side, bool left) {
    for (const projectfile::TSection& s : side) {
        const int count = static_cast<int>(s.Width.size());
        if (!road.AddXSlope(s.Sta, count, left)) return false;
        for (int k = 0; k < count; ++k)
            if (!road.AddXSlopeDist(s.Sta, s.Step[k], s.SlopePct[k], s.Width[k], k, left)) return false;
    }
    return true;
}

std::vector<projectfile::TSection> SectionsOf(const std::vector<roadcore::CXSlopeSeg*>& side) {
    std::vector<projectfile::TSection> out;
    for (const roadcore::CXSlopeSeg* s : side) {
        projectfile::TSection t;
        t.Sta = s->Sta;
        for (int k = 0; k < s->Count; ++k) {
            t.Width.push_back(s->Width[k]);
            t.Step.push_back(s->Step[k]);
            t.SlopePct.push_back(s->SlopePct[k]);
        }
        out.push_back(std::move(t));
    }
    return out;
}

} // namespace

int TF1::WriteProject(const QString& path) {
    if (path == QStringLiteral("0")) return 0;
    try {
        projectfile::TProject p;
        projectfile::ProjectFromRoad(Road, p);

        // The IP table: rows up to the first one whose name, N or E is empty.
        int n = 0;
        for (int r = 1; r < HIPGrid->RowCount(); ++r) {
            if (CellEmpty(HIPGrid->Cells(0, r)) || CellEmpty(HIPGrid->Cells(1, r)) ||
                CellEmpty(HIPGrid->Cells(2, r)))
                break;
            ++n;
        }
        if (n > 0) {
            p.IP.Type = cbIPType->currentIndex();
            p.IP.StartSta = StrToFloatLenient(edIPSSta->text());
            p.IP.Columns = HIPGrid->ColCount();
            for (int r = 1; r <= n; ++r) {
                projectfile::TTableRow row;
                row.Name = NameBytes(HIPGrid->Cells(0, r));
                for (int c = 1; c < p.IP.Columns; ++c)
                    row.Values.push_back(CellValue(HIPGrid->Cells(c, r)));
                p.IP.Rows.push_back(std::move(row));
            }
        }

        // The VIP table: rows up to the first one whose station or elevation is empty.
        for (int r = 1; r < VGrid->RowCount(); ++r) {
            if (CellEmpty(VGrid->Cells(1, r)) || CellEmpty(VGrid->Cells(2, r))) break;
            projectfile::TTableRow row;
            row.Name = NameBytes(VGrid->Cells(0, r));
            for (int c = 1; c <= 3; ++c)
                row.Values.push_back(CellValue(VGrid->Cells(c, r)));
            p.VIP.push_back(std::move(row));
        }

        const std::string target = path.toStdString();
        const std::string backup = ChangeFileExt(path, QStringLiteral(".bak")).toStdString();
        return platform::SaveFileAtomically(target, projectfile::EncodeProject(p), backup) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int TF1::ReadProject(const QString& path, int part) {
    if (path == QStringLiteral("0")) return 0;
    try {
        std::string data;
        if (!platform::ReadWholeFile(path.toStdString(), data)) return 0;
        // The whole file is decoded and checked, whatever part is taken.
        projectfile::TProject p;
        switch (projectfile::DecodeProject(data, p)) {
        case projectfile::TDecodeResult::Ok:
            break;
        case projectfile::TDecodeResult::WrongVersion:
            Warn("파일 버젼이 틀립니다.");
            return 0;
        case projectfile::TDecodeResult::Malformed:
            return 0; // a short or damaged file changes nothing
        }

        // Every plan and profile record goes through the road's adders on scratch roads: one
        // the road refuses makes the file damaged, whatever part is taken.
        roadcore::TRoad plan, profile;
        for (const projectfile::THRecord& h : p.Plan)
            if (!projectfile::AddPlanRecord(plan, h)) return 0;
        for (const std::string& line : p.ArcLines)
            plan.AddCSArcList(line.c_str());
        for (const projectfile::TVRecord& v : p.Profile)
            if (!projectfile::AddProfileRecord(profile, v)) return 0;

        if (!Road) Road = roadcore::CreateTRoad();
        roadcore::TRoad& road = *Road;

        // The questions, in file order, before anything changes.
        bool planTaken = part <= 0;
        if (planTaken && !p.Plan.empty() && road.nH > 0)
            planTaken = AskReplace("평면 선형이 있습니다.\n\n새로운 선형으로 교체 하겠습니까?");
        bool profileTaken = part < 0 || part == 1;
        if (profileTaken && !p.Profile.empty() && road.nV > 0)
            profileTaken = AskReplace("종단 선형이 있습니다.\n\n새로운 선형으로 교체 하겠습니까?");
        // A table of another IP type replaces the page's layout: the page's own question.
        const bool ipTaken =
            (part < 0 || part == 21) && (p.IP.Rows.empty() || ippage::MayTakeType(*this, p.IP.Type));
        const bool vipTaken = part < 0 || part == 22;
        const bool slopesSelected = part < 0 || part == 10;
        bool slopesTaken = slopesSelected;
        bool clearSlopes = false;
        if (slopesTaken && p.Total > 0 && road.nXL + road.nXR > 0) {
            clearSlopes = AskReplace("횡단구배가 있습니다.\n\n새로운 횡단구배로 교체 하겠습니까?");
            slopesTaken = clearSlopes;
        }

        // The cross slopes are built on a scratch road first (with the sections the road keeps):
        // a section the road refuses leaves everything as it was.
        roadcore::TRoad slopes;
        if (slopesTaken) {
            const bool ok = (clearSlopes || (AddSections(slopes, SectionsOf(road.XSlopeL), true) &&
                                             AddSections(slopes, SectionsOf(road.XSlopeR), false))) &&
                            AddSections(slopes, p.Left, true) && AddSections(slopes, p.Right, false);
            if (!ok) {
                Warn("자료에 문제가 있습니다.");
                return 0;
            }
        }

        // Apply. A file without plan elements keeps the road's elements but gives its arc lines.
        if (planTaken) {
            if (!p.Plan.empty()) {
                projectfile::TakePlan(road, plan);
            } else {
                road.ClearCSArcList();
                road.CSArcList.swap(plan.CSArcList);
            }
        }
        if (part == 0) return 1;

        if (profileTaken && !p.Profile.empty()) projectfile::TakeProfile(road, profile);
        road.CalcLength();
        if (part == 1) return 1;

        if (ipTaken) {
            // The page is laid out for the file's type; a file without an IP table leaves an
            // empty table of the page's type, nothing of the previous project.
            const int n = static_cast<int>(p.IP.Rows.size());
            ippage::LayOut(*this, n > 0 ? p.IP.Type : std::max(0, cbIPType->currentIndex()));
            if (n > 0) {
                edIPSSta->setText(FloatToStr(p.IP.StartSta));
                const TUpdateBracket bracket(*HIPGrid);
                HIPGrid->SetRowCount(n + 1);
                for (int r = 1; r <= n; ++r) {
                    const projectfile::TTableRow& row = p.IP.Rows[r - 1];
                    HIPGrid->SetCells(0, r, NameText(row.Name));
                    for (int c = 1; c < p.IP.Columns; ++c)
                        HIPGrid->SetCells(c, r, ValueText(row.Values[c - 1]));
                }
            }
        }
        if (part == 21) return 1;

        if (vipTaken) {
            const int m = static_cast<int>(p.VIP.size());
            vtables::EmptyCells(*VGrid);
            const TUpdateBracket bracket(*VGrid);
            if (m > 0) VGrid->SetRowCount(m + 1);
            for (int r = 1; r <= m; ++r) {
                const projectfile::TTableRow& row = p.VIP[r - 1];
                VGrid->SetCells(0, r, NameText(row.Name));
                for (int c = 1; c <= 3; ++c)
                    VGrid->SetCells(c, r, ValueText(row.Values[c - 1]));
            }
        }
        if (part == 22) return 1;

        if (slopesSelected) road.XSlopeMargin = p.Margin;
        if (slopesTaken) {
            road.ClearXSlope();
            road.XSlopeL.swap(slopes.XSlopeL);
            road.XSlopeR.swap(slopes.XSlopeR);
            road.nXL = static_cast<int>(road.XSlopeL.size());
            road.nXR = static_cast<int>(road.XSlopeR.size());
            slopes.nXL = static_cast<int>(slopes.XSlopeL.size());
            slopes.nXR = static_cast<int>(slopes.XSlopeR.size());
        }
        return 1;
    } catch (...) {
        return 0;
    }
}
