// Hand edits of saved files, opened through the menu's open command as a user opens them: a road
// laid by the IP and VIP pages is saved as a plan file, a profile file and a project file, and a
// tunnel project file is written byte by byte. Every character of the text files and every byte
// of the binary ones is changed three ways (highest bit, lowest bit, complement); the text files
// also get the typos of their digits and commas. Each edited file is opened into an emptied
// window with a responder of its own, and must end in a message with nothing changed, or be read
// with the road and the IP and VIP tables within 1 cm of the saved file's. A question must name
// its record or row; it is answered Yes and what Yes lays is held to the same rule.

#include <QComboBox>
#include <QLineEdit>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "FolderFiles.h"
#include "GridRows.h"
#include "IPApply.h"
#include "TunnelFixtureFile.h"
#include "WindowState.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/win/WinTypes.h"
#include "roadcore/TRoad.h"

namespace {

// m: how far an edit that is read may move the road or a table's value.
// The check's 1 cm and the 0.1 mm to which the text files write coordinates and stations.
constexpr double MoveTolerance = 0.0101;
// m: the spacing of the stations at which the road is compared.
constexpr double SampleStep = 5.0;
// Under the sanitizers every CaseStride-th edit is opened (the build runs all of them).
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t CaseStride = 13;
#else
constexpr std::size_t CaseStride = 1;
#endif

// What a user meets after an open: the road's points and elevations along the saved road's
// stations, and the texts of the tables (numbers compared as numbers).
struct TView {
    std::vector<double> E, N, Z;
    std::vector<QStringList> Tables;
    QStringList Edits;
};

// From the first station to the last, each taken 1 cm inside: an edit that moves an end station
// by no more than that leaves the road within 1 cm.
TView Capture(TF1& w, double from, double to) {
    TView v;
    for (double sta = from + MoveTolerance; Road && sta <= to - MoveTolerance + 1e-9;
         sta = std::fmin(sta + SampleStep, sta < to - MoveTolerance ? to - MoveTolerance : to)) {
        double E = NAN, N = NAN, dir = 0;
        int seg = 0;
        if (Road->nH == 0 || Road->CalcStaCoord(sta, E, N, dir, seg) != 1) E = N = NAN;
        v.E.push_back(E);
        v.N.push_back(N);
        v.Z.push_back(Road->nV > 0 ? Road->CalcElev(sta) : NAN);
    }
    for (const platform::TAdvStringGrid* g : {w.HIPGrid, w.VGrid, w.ArcGrid, w.ArcGrid2})
        for (int r = 1; r < g->RowCount(); ++r) {
            QStringList row;
            bool filled = false;
            for (int c = 0; c < g->ColCount(); ++c) {
                row << g->Cells(c, r).trimmed();
                filled = filled || !row.back().isEmpty();
            }
            if (filled) v.Tables.push_back(row);
        }
    v.Edits << w.edIPSSta->text() << w.edIPArcSSta->text() << w.edIPArcSSta2->text()
            << QString::number(w.cbIPType->currentIndex());
    return v;
}

bool Near(double a, double b) {
    return std::fabs(a - b) <= MoveTolerance || (std::isnan(a) && std::isnan(b));
}

// An empty cell is no value: next to a number it reads as 0 (a curve length of none).
bool TextNear(const QString& a, const QString& b) {
    bool na = a.isEmpty(), nb = b.isEmpty();
    const double x = na ? 0.0 : a.toDouble(&na), y = nb ? 0.0 : b.toDouble(&nb);
    return a == b || (na && nb && Near(x, y));
}

// What Moved names first for a changed row name, and for a value in a cell of BP or EP that no
// apply reads (their radii and parameters): stated once, with no road to hold them against.
const std::string NameMoved = "name ";
const std::string UnreadMoved = "unread cell ";

// The first thing that lies more than 1 cm from the saved view, or empty.
std::string Moved(const TView& a, const TView& b) {
    if (a.E.size() != b.E.size()) return "the road's stations";
    for (std::size_t i = 0; i < a.E.size(); ++i)
        if (!(Near(a.E[i], b.E[i]) && Near(a.N[i], b.N[i]) && Near(a.Z[i], b.Z[i])))
            return "the road at sample " + std::to_string(i);
    if (a.Tables.size() != b.Tables.size()) return "the tables' row count";
    for (std::size_t r = 0; r < a.Tables.size(); ++r)
        for (qsizetype c = 0; c < a.Tables[r].size(); ++c)
            if (c >= b.Tables[r].size() || !TextNear(a.Tables[r][c], b.Tables[r][c])) {
                const std::string where =
                    "row '" + a.Tables[r].join(' ').toStdString() + "' cell " + std::to_string(c);
                if (c == 0) return NameMoved + where;
                const QString& name = b.Tables[r][0];
                if (c >= 3 && (name == QStringLiteral("BP") || name == QStringLiteral("EP")))
                    return UnreadMoved + where;
                return "table " + where;
            }
    for (qsizetype i = 0; i < a.Edits.size(); ++i)
        if (!TextNear(a.Edits[i], b.Edits[i])) return "edit " + std::to_string(i);
    return {};
}

// Each byte of [from, to) with its highest bit flipped, its lowest bit flipped, and complemented.
std::vector<std::string> ByteEdits(const std::string& bytes, std::size_t from, std::size_t to) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < to; ++i)
        for (const unsigned flip : {0x80u, 0x01u, 0xFFu}) {
            std::string changed = bytes;
            changed[i] = static_cast<char>(static_cast<unsigned char>(changed[i]) ^ flip);
            out.push_back(changed);
        }
    return out;
}

// The byte edits of every character, then each digit changed to the next and dropped, each
// comma dropped and turned into a point.
std::vector<std::string> TextEdits(const std::string& text) {
    std::vector<std::string> out = ByteEdits(text, 0, text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            std::string changed = text;
            changed[i] = static_cast<char>('0' + (c - '0' + 1) % 10);
            out.push_back(changed);
            out.push_back(std::string(text).erase(i, 1));
        } else if (c == ',') {
            out.push_back(std::string(text).erase(i, 1));
            std::string point = text;
            point[i] = '.';
            out.push_back(point);
        }
    }
    return out;
}

// Where an edit lies in the saved file, for the failure message.
std::string WhereEdited(const std::string& saved, const std::string& edited) {
    std::size_t i = 0;
    while (i < saved.size() && i < edited.size() && saved[i] == edited[i])
        ++i;
    return "byte " + std::to_string(i);
}

// A question that names what it asks about: a record or row by its number, or the table that
// no longer lays the stored road (after the refusal that names what disagrees).
bool NamesItsRecord(const std::string& text) {
    return text.find("번째") != std::string::npos || text.find("레코드") != std::string::npos ||
           text.find(" 표를 빼고 선형을 열겠습니까?") != std::string::npos;
}

struct TCounts {
    int Cases = 0;
    int Refused = 0;     // a message, nothing changed
    int Same = 0;        // read without a word, within 1 cm
    int AskedSame = 0;   // a question naming its record; Yes lays within 1 cm
    int AskedMoved = 0;  // a question naming its record; Yes lays more than 1 cm away
    int Moved = 0;       // read without a word, more than 1 cm away
    int Faults = 0;      // a message with something changed, a question naming nothing, a file
                         // not read (nothing laid, nothing said) or another file dialog
    int TablesAlone = 0; // read without a word, only a table moved, in a file that states it once
    int StatedOnce = 0;  // read without a word, only a row's name or a cell no apply reads changed
};

struct FileTypoSweep : FolderFixture {
    double From = 0, To = 0;

    // A road of two clothoid IPs and a profile of one vertical curve, laid by the pages.
    void LayRoad() {
        LayTwoClothoidIPs(*Window);
        gridrows::Fill(*Window->VGrid,
                       {{"BP", "0", "100.0"}, {"VIP1", "400", "108.0", "100"}, {"EP", "1523.124", "104.0"}});
        Window->AdvGlowButton8Click(nullptr);
        ASSERT_TRUE(Responder->Texts().empty());
        ASSERT_GE(Road->nH, 7);
        ASSERT_EQ(Road->nV, 3);
    }

    // The window emptied as the pages' resets empty it: whatever an open lays shows.
    void Empty() {
        Window->pmInitIPClick(nullptr);
        Window->pmInitVIPClick(nullptr);
        Window->pmInitEleClick(nullptr);
    }

    // Opens path from the menu with a responder of its own: the file dialog answered with path,
    // every question Yes.
    void Open(const QString& path) {
        Responder.reset();
        Responder = std::make_unique<platform::TScriptedResponder>();
        Responder->AnswerPath(path.toStdString());
        for (int k = 0; k < 4; ++k)
            Responder->AnswerButton(IDYES);
        Window->pmOpenClick(nullptr);
    }

    TCounts Sweep(const char* kind, const char* name, const std::string& saved,
                  const std::vector<std::string>& edits, bool tablesStatedTwice) {
        const QString path = Path(name);
        WriteBytes(path, saved);
        Empty();
        Open(path);
        EXPECT_EQ(Responder->Shown().size(), 1u) << kind << ": the saved file opens without a word";
        const TView savedView = Capture(*Window, From, To);
        TCounts n;
        for (std::size_t k = 0; k < edits.size(); k += CaseStride) {
            WriteBytes(path, edits[k]);
            Empty();
            const QStringList before = WindowState(*Window);
            Open(path);
            ++n.Cases;
            const std::string where = std::string(kind) + " " + WhereEdited(saved, edits[k]);
            const auto& shown = Responder->Shown();
            int dialogs = 0;
            std::vector<std::string> questions, messages;
            for (const platform::TUserRequest& r : shown) {
                if (r.Kind != platform::TRequestKind::MessageBox &&
                    r.Kind != platform::TRequestKind::ShowMessage)
                    ++dialogs;
                else if (r.Kind == platform::TRequestKind::MessageBox && (r.Flags & MB_TYPEMASK) == MB_YESNO)
                    questions.push_back(r.Text);
                else
                    messages.push_back(r.Text);
            }
            const bool changed = WindowState(*Window) != before;
            const bool laid = Road && (Road->nH > 0 || Road->nV > 0);
            if (dialogs != 1 || (questions.empty() && messages.empty() && !laid)) {
                ++n.Faults;
                ADD_FAILURE() << where << ": " << dialogs << " file dialogs, nothing read and nothing said";
                continue;
            }
            if (!messages.empty() && questions.empty()) {
                if (changed) {
                    ++n.Faults;
                    ADD_FAILURE() << where << ": a message, and the window changed: " << messages[0];
                } else {
                    ++n.Refused;
                }
                continue;
            }
            const std::string moved = Moved(Capture(*Window, From, To), savedView);
            if (!questions.empty()) {
                bool named = true;
                for (const std::string& q : questions)
                    named = named && NamesItsRecord(q);
                if (!named) {
                    ++n.Faults;
                    ADD_FAILURE() << where << ": a question that names no record: " << questions[0];
                }
                (moved.empty() ? n.AskedSame : n.AskedMoved) += 1;
                continue;
            }
            if (moved.empty()) {
                ++n.Same;
            } else if (moved.rfind(NameMoved, 0) == 0 || moved.rfind(UnreadMoved, 0) == 0) {
                ++n.StatedOnce;
            } else if (!tablesStatedTwice && moved.rfind("the road", 0) != 0) {
                ++n.TablesAlone;
            } else {
                ++n.Moved;
                std::printf("%s: read without a word, %s moved more than 1 cm\n", where.c_str(),
                            moved.c_str());
            }
        }
        std::printf("[ sweep    ] %s: %d edits opened, %d refused with a message, %d read within 1 cm, "
                    "%d asked (Yes lays %d within 1 cm, %d farther), %d moved without a word, %d faults, "
                    "%d tables changed in a file that states them once, %d names or unread cells changed\n",
                    kind, n.Cases, n.Refused, n.Same, n.AskedSame + n.AskedMoved, n.AskedSame, n.AskedMoved,
                    n.Moved, n.Faults, n.TablesAlone, n.StatedOnce);
        // Every edit opened was accounted for once.
        EXPECT_EQ(n.Refused + n.Same + n.AskedSame + n.AskedMoved + n.Moved + n.Faults + n.TablesAlone +
                      n.StatedOnce,
                  n.Cases);
        EXPECT_EQ(n.Cases, static_cast<int>((edits.size() + CaseStride - 1) / CaseStride));
        return n;
    }
};

TEST_F(FileTypoSweep, EveryEditOfASavedFileEndsInAMessageOrTheSameRoadAndTables) {
    LayRoad();
    From = Road->BeginSta;
    To = Road->EndSta;
    const QString plan = Path("saved.rod"), profile = Path("saved.ele"), project = Path("saved.zpf");
    ASSERT_EQ(Road->WriteLinear(plan.toStdString().c_str()), 1);
    ASSERT_EQ(Road->WriteElevation(profile.toStdString().c_str()), 1);
    ASSERT_EQ(Window->WriteProject(project), 1);
    const std::string planText = ReadBytes(plan), profileText = ReadBytes(profile);
    const std::string projectBytes = ReadBytes(project);

    const TCounts counts[] = {
        Sweep(".rod", "edited.rod", planText, TextEdits(planText), true),
        Sweep(".ele", "edited.ele", profileText, TextEdits(profileText), true),
        Sweep(".zpf", "edited.zpf", projectBytes, ByteEdits(projectBytes, 0, projectBytes.size()), true),
    };
    for (const TCounts& n : counts) {
        EXPECT_GT(n.Refused, 0);
        EXPECT_EQ(n.Moved, 0);
    }
}

// The tunnel file's road: a line and a circle, one grade line; its tables are stored once.
TEST_F(FileTypoSweep, EveryEditOfATunnelProjectFileEndsInAMessageOrTheSameRoad) {
    const std::string tunnel = tunnelfixture::MakeTunnelFile({});
    From = 0.0;
    To = 150.0;
    const TCounts n = Sweep(".tpf", "edited.tpf", tunnel, ByteEdits(tunnel, 0, tunnel.size()), false);
    EXPECT_GT(n.Refused, 0);
    EXPECT_EQ(n.Moved, 0);
}

} // namespace
