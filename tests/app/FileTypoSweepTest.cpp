// One-character hand edits of saved files, read through the open commands the pages and the menu
// call: a road laid by the IP and VIP pages is saved as a plan file, a profile file and a project
// file; every edit of a file (for the text files a digit changed or dropped, a comma dropped or
// turned into a point; for the project file a byte changed) is opened, and each must end in a
// message with nothing changed, or in a road within 1 cm of the saved one.

#include <QCoreApplication>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "FolderFiles.h"
#include "GridRows.h"
#include "WindowState.h"
#include "platform/win/WinTypes.h"
#include "roadcore/TRoad.h"

namespace {

// m: how far an edit that is read may move the road.
// The check's 1 cm and the 0.1 mm to which the text files write coordinates and stations.
constexpr double MoveTolerance = 0.0101;
// m: the spacing of the stations at which the road is compared.
constexpr double SampleStep = 5.0;

// The road as a user meets it: points and elevations along the saved road's stations.
struct TRoadSamples {
    std::vector<double> E, N, Z;
};

// From the first station to the last, each taken 1 cm inside: an edit that moves an end station
// by no more than that leaves the road within 1 cm.
TRoadSamples Sample(roadcore::TRoad& road, double from, double to) {
    TRoadSamples s;
    from += MoveTolerance;
    to -= MoveTolerance;
    for (double sta = from; sta <= to + 1e-9; sta = std::fmin(sta + SampleStep, sta < to ? to : to + 1)) {
        double E = NAN, N = NAN, dir = 0;
        int seg = 0;
        if (road.CalcStaCoord(sta, E, N, dir, seg) != 1) E = N = NAN;
        s.E.push_back(E);
        s.N.push_back(N);
        s.Z.push_back(road.nV > 0 ? road.CalcElev(sta) : NAN);
    }
    return s;
}

bool Within(const TRoadSamples& a, const TRoadSamples& b) {
    for (std::size_t i = 0; i < a.E.size(); ++i) {
        const double d = std::hypot(a.E[i] - b.E[i], a.N[i] - b.N[i]);
        if (!(d <= MoveTolerance) && !(std::isnan(a.E[i]) && std::isnan(b.E[i]))) return false;
        if (!(std::fabs(a.Z[i] - b.Z[i]) <= MoveTolerance) && !(std::isnan(a.Z[i]) && std::isnan(b.Z[i])))
            return false;
    }
    return true;
}

// The edits of a text file: each digit changed to the next and dropped, each comma dropped and
// turned into a point.
std::vector<std::string> TextEdits(const std::string& text) {
    std::vector<std::string> out;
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

// The edits of a binary file: each byte of the plan and profile blocks with its highest bit
// flipped (a sign, an exponent or the leading bits of a value: the edits that move a road; the
// lowest bits move it by far less than a millimetre).
std::vector<std::string> ByteEdits(const std::string& bytes, std::size_t from, std::size_t to) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < to; ++i) {
        std::string changed = bytes;
        changed[i] = static_cast<char>(static_cast<unsigned char>(changed[i]) ^ 0x80);
        out.push_back(changed);
    }
    return out;
}

// Where an edit lies in the saved file, for the failure message.
std::string WhereEdited(const std::string& saved, const std::string& edited) {
    std::size_t i = 0;
    while (i < saved.size() && i < edited.size() && saved[i] == edited[i])
        ++i;
    return " at byte " + std::to_string(i);
}

struct TCounts {
    int Refused = 0, Same = 0, Moved = 0, ChangedWithMessage = 0;
    int Total() const { return Refused + Same + Moved + ChangedWithMessage; }
};

struct FileTypoSweep : FolderFixture {
    double From = 0, To = 0;
    TRoadSamples Saved;

    // A road of two clothoid IPs and a profile of one vertical curve, laid by the pages.
    void LayRoad() {
        gridrows::Fill(*Window->HIPGrid, {{"BP", "0", "0"},
                                          {"IP1", "500", "0", "300", "150", "150"},
                                          {"IP2", "800", "519.6152423", "400", "180", "180"},
                                          {"EP", "1300", "519.6152423"}});
        Window->edIPSSta->setText(QStringLiteral("0"));
        Window->AdvGlowButton5Click(nullptr);
        gridrows::Fill(*Window->VGrid, {{"BP", "0", "100.0"}, {"VIP1", "400", "108.0", "100"}, {"EP", "1200", "104.0"}});
        Window->AdvGlowButton8Click(nullptr);
        ASSERT_TRUE(Responder->Texts().empty());
        ASSERT_GE(Road->nH, 7);
        ASSERT_EQ(Road->nV, 3);
        From = Road->BeginSta;
        To = Road->EndSta;
        Saved = Sample(*Road, From, To);
    }

    // Opens each edited file through handler and counts the outcomes; restore brings the road
    // back to the saved one after an edit that was read.
    template <class Open, class Restore>
    TCounts Sweep(const char* name, const std::string& saved, const std::vector<std::string>& edits, Open open,
                  Restore restore) {
        TCounts counts;
        const QString path = Path(name);
        for (std::size_t k = 0; k < edits.size(); ++k) {
            WriteBytes(path, edits[k]);
            const QStringList before = WindowState(*Window);
            Responder->Clear();
            Responder->AnswerPath(path.toStdString());
            open();
            // The project's replace questions, answered Yes, are not outcomes.
            bool message = false;
            for (const std::string& m : Messages())
                message = message || m.find("교체 하겠습니까?") == std::string::npos;
            const bool unchanged = WindowState(*Window) == before;
            if (message && unchanged) {
                ++counts.Refused;
                continue;
            }
            const bool same = Road && Within(Sample(*Road, From, To), Saved);
            if (message) {
                ++counts.ChangedWithMessage;
                ADD_FAILURE() << name << " edit " << k << ": a message, and the road changed"
                              << WhereEdited(saved, edits[k]);
            } else if (same) {
                ++counts.Same;
            } else {
                ++counts.Moved;
                std::printf("%s: read, and the road moved more than 1 cm:%s\n", name,
                            WhereEdited(saved, edits[k]).c_str());
            }
            restore();
        }
        std::printf("%s: %d edits, %d refused with a message, %d read within 1 cm, %d moved\n", name,
                    counts.Total(), counts.Refused, counts.Same, counts.Moved + counts.ChangedWithMessage);
        return counts;
    }
};

TEST_F(FileTypoSweep, EveryEditEndsInAMessageOrTheSameRoad) {
    LayRoad();
    const QString plan = Path("saved.rod"), profile = Path("saved.ele"), project = Path("saved.zpf");
    ASSERT_EQ(Road->WriteLinear(plan.toStdString().c_str()), 1);
    ASSERT_EQ(Road->WriteElevation(profile.toStdString().c_str()), 1);
    ASSERT_EQ(Window->WriteProject(project), 1);
    const std::string planText = ReadBytes(plan), profileText = ReadBytes(profile);
    const std::string projectBytes = ReadBytes(project);

    auto openPage = [this](const QString& file, auto click) {
        Responder->Clear();
        Responder->AnswerPath(file.toStdString());
        click();
    };
    const TCounts planCounts = Sweep("edited.rod", planText, TextEdits(planText),
                                     [&] { Window->AdvGlowButton1Click(nullptr); },
                                     [&] { openPage(plan, [this] { Window->AdvGlowButton1Click(nullptr); }); });
    const TCounts profileCounts = Sweep("edited.ele", profileText, TextEdits(profileText),
                                        [&] { Window->AdvGlowButton4Click(nullptr); },
                                        [&] { openPage(profile, [this] { Window->AdvGlowButton4Click(nullptr); }); });
    // The project from the menu, into the road as saved: the replace questions answered Yes.
    // The plan and profile blocks follow the 20-byte tag; each element record is 68 to 160
    // bytes, each vertical one 52.
    const std::size_t blocksEnd = 20 + 4 + 160 * static_cast<std::size_t>(Road->nH) + 4 + 4 + 52 * 3;
    auto openProject = [this] {
        for (int k = 0; k < 3; ++k)
            Responder->AnswerButton(IDYES);
        Window->pmOpenClick(nullptr);
    };
    const TCounts projectCounts =
        Sweep("edited.zpf", projectBytes, ByteEdits(projectBytes, 20, std::min(blocksEnd, projectBytes.size())), openProject,
              [&] {
                  Responder->Clear();
                  Responder->AnswerPath(project.toStdString());
                  openProject();
              });
    EXPECT_GT(planCounts.Refused, 0);
    EXPECT_GT(profileCounts.Refused, 0);
    EXPECT_GT(projectCounts.Refused, 0);
    EXPECT_EQ(planCounts.Moved, 0);
    EXPECT_EQ(profileCounts.Moved, 0);
    EXPECT_EQ(projectCounts.Moved, 0);
}

} // namespace
