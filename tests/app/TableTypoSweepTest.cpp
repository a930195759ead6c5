// One-character typos through the alignment tables the program fills itself: the horizontal
// element table from IP chains of every IP type (through the IP page's apply) and the vertical
// element table from a VIP table. Every filled cell gets each typo of its text in turn (a digit
// changed, dropped or swapped with its neighbour, a sign added or removed, a kind, direction or
// transition text flipped) and the page's apply is pressed with a responder of its own. Each case
// must end in a message with nothing changed, in a question that names the typed row (answered
// Yes: what Yes lays is counted, within 1 cm of the untouched road or farther), or in a road laid
// within 1 cm of the untouched one. An apply that changes nothing and says nothing is counted
// apart.

#include <QStringList>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "ElementTable.h"
#include "GridRows.h"
#include "IPGrid.h"
#include "VerticalTables.h"
#include "roadcore/Constants.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/win/WinTypes.h"
#include "roadcore/THSegment.h"
#include "roadcore/TRoad.h"
#include "roadcore/TVSegment.h"

namespace {

using gridrows::Rows;
using platform::TAdvStringGrid;

// m: how far a laid road may lie from the untouched one (1 cm; the margin keeps a typo of exactly
// 1 cm in the last decimal inside it despite the rounding of the subtraction).
constexpr double Near = 0.01 + 1e-9;

// The one-character typos of a numeric text, in a fixed order.
std::vector<QString> NumberTypos(const QString& t) {
    std::vector<QString> out;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i].isDigit()) {
            QString s = t;
            s[i] = QChar(u'0' + (t[i].digitValue() + 1) % 10);
            out.push_back(s);
        }
        out.push_back(QString(t).remove(i, 1));
        if (i + 1 < t.size() && t[i] != t[i + 1]) {
            QString s = t;
            std::swap(s[i], s[i + 1]);
            out.push_back(s);
        }
    }
    out.push_back(t.startsWith(QLatin1Char('-')) ? t.mid(1) : QLatin1Char('-') + t);
    return out;
}

// The other texts of a pick-list cell.
std::vector<QString> FlipTypos(const QString& t, const QStringList& items) {
    std::vector<QString> out;
    if (!items.contains(t)) return out;
    for (const QString& s : items)
        if (s != t) out.push_back(s);
    return out;
}

struct TSweepCount {
    int Cases = 0, Refused = 0, Laid = 0;
    int AskedNear = 0, AskedFar = 0; // a question naming the row; Yes laid within 1 cm, or farther
    int Unchanged = 0;               // nothing changed and nothing said
    int LaidFar = 0;                 // laid more than 1 cm away without a word (a fault)
    std::vector<std::string> Faults; // the cases that ended otherwise
    void Fault(const std::string& what) {
        if (Faults.size() < 20) Faults.push_back(what);
        else Faults.back() = "... and more";
    }
};

std::vector<QString> GridTexts(const TAdvStringGrid& g) {
    std::vector<QString> out;
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColCount(); ++c)
            out.push_back(g.Cells(c, r));
    return out;
}

// Every value of the horizontal elements, so that "nothing changed" is exact.
std::vector<double> PlanValues(const roadcore::TRoad& road) {
    std::vector<double> v;
    for (const roadcore::THSegment* s : road.HSeg)
        v.insert(v.end(), {s->StaS, s->StaE, s->X1, s->Y1, s->X2, s->Y2, s->Azimuth, s->Radius, s->Radius2,
                           s->ParamA, double(s->TransType), s->IOStaMult, s->SubSta, s->SubRadius});
    return v;
}
std::vector<double> ProfileValues(const roadcore::TRoad& road) {
    std::vector<double> v;
    for (const roadcore::TVSegment* s : road.VSeg)
        v.insert(v.end(), {s->StaStart, s->StaEnd, s->ElevStart, s->ElevEnd, s->GradePct, s->Grade2Pct});
    return v;
}

// The plan at every element end and every 5 m: station, point.
struct TPlanPoint {
    double Sta, E, N;
};
std::vector<TPlanPoint> PlanPoints(roadcore::TRoad& road) {
    std::vector<TPlanPoint> out;
    for (roadcore::THSegment* s : road.HSeg) {
        const double n = std::ceil((s->StaE - s->StaS) / 5.0);
        for (int i = 0; i <= n; ++i) {
            const double sta = std::fmin(s->StaS + 5.0 * i, s->StaE);
            double E = 0.0, N = 0.0, dir = 0.0;
            if (s->CalcStaCoord(sta, E, N, dir) != 1) E = N = NAN;
            out.push_back({sta, E, N});
        }
    }
    return out;
}

// The plan laid from IPs is the IP pass's own, which the element table shows to four decimals: a
// typo of 1 cm in a cell lays it up to that cell's half unit farther (its point's two).
constexpr double NearShownPlan = Near + 2.0 * roadcore::WrittenHalfUnit;

bool PlanNear(roadcore::TRoad& road, const std::vector<TPlanPoint>& untouched) {
    const std::vector<TPlanPoint> now = PlanPoints(road);
    if (now.size() != untouched.size()) return false;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (!(std::fabs(now[i].Sta - untouched[i].Sta) <= NearShownPlan &&
              std::hypot(now[i].E - untouched[i].E, now[i].N - untouched[i].N) <= NearShownPlan))
            return false;
    return true;
}

struct SweepFixture : MainWindowFixture {
    void ApplyChain(int ipType, const Rows& rows) {
        Responder->Clear();
        gridrows::Empty(*Window->HIPGrid);
        Window->cbIPType->setCurrentIndex(ipType);
        Window->SetIPGridLayout();
        Window->cbIPType->setProperty("Tag", ipType);
        gridrows::Fill(*Window->HIPGrid, rows);
        Window->edIPSSta->setText(QStringLiteral("100"));
        Window->AdvGlowButton5Click(nullptr);
    }

    // One typo case: the cell typed, the apply pressed with a fresh responder (every question
    // answered Yes), the outcome counted. True when the road changed (the caller then starts again
    // from the untouched one).
    template <class Apply, class Values, class Nearby>
    bool RunCase(TSweepCount& n, TAdvStringGrid& g, int c, int r, const QString& typo, Apply apply,
                 Values values, Nearby nearby, const std::string& label) {
        const QString kept = g.Cells(c, r);
        g.SetCells(c, r, typo);
        const std::vector<QString> typed = GridTexts(g);
        const auto before = values();
        Responder.reset();
        Responder = std::make_unique<platform::TScriptedResponder>();
        for (int k = 0; k < 3; ++k)
            Responder->AnswerButton(IDYES);
        apply();
        ++n.Cases;
        std::vector<std::string> questions, messages;
        for (const platform::TUserRequest& m : Responder->Shown())
            ((m.Flags & MB_TYPEMASK) == MB_YESNO ? questions : messages).push_back(m.Text);
        const std::string what = label + " row " + std::to_string(r) + " col " + std::to_string(c) + " '" +
                                 kept.toStdString() + "' -> '" + typo.toStdString() + "'";
        const bool changed = values() != before;
        if (!questions.empty()) {
            // The typed row, or the row after it for the joint between them.
            for (const std::string& q : questions)
                if (q.find(std::to_string(r) + " 번째") == std::string::npos &&
                    q.find(std::to_string(r + 1) + " 번째") == std::string::npos)
                    n.Fault(what + ": a question that does not name the row: " + q);
            (nearby() ? n.AskedNear : n.AskedFar) += 1;
        } else if (!messages.empty()) {
            ++n.Refused;
            if (changed || GridTexts(g) != typed) n.Fault(what + ": changed after " + messages[0]);
        } else if (!changed) {
            ++n.Unchanged;
        } else if (nearby()) {
            ++n.Laid;
        } else {
            ++n.LaidFar;
            n.Fault(what + ": laid more than 1 cm away without a word");
        }
        if (!changed) g.SetCells(c, r, kept);
        return changed;
    }
};

void Report(const char* what, const TSweepCount& n) {
    std::cout << "[ sweep    ] " << what << ": " << n.Cases << " cases, " << n.Refused << " refused, "
              << n.AskedNear + n.AskedFar << " asked naming the row (Yes lays " << n.AskedNear << " within 1 cm, "
              << n.AskedFar << " farther), " << n.Laid << " laid within 1 cm, " << n.Unchanged
              << " changed nothing and said nothing" << std::endl;
    // Every case was counted once.
    EXPECT_EQ(n.Refused + n.AskedNear + n.AskedFar + n.Laid + n.Unchanged + n.LaidFar, n.Cases);
    for (const std::string& f : n.Faults)
        ADD_FAILURE() << f;
}

TEST_F(SweepFixture, HorizontalElementTableTypos) {
    const QStringList kinds = {QStringLiteral("직선"), QStringLiteral("단곡선"), QStringLiteral("클로소이드"),
                               QStringLiteral("3차포물선"), QStringLiteral("사인")};
    const QStringList dirs = {segtable::DirClockwise, segtable::DirCounterClockwise};
    const QStringList trans = {segtable::TransEntering, segtable::TransLeaving};
    const struct {
        const char* Name;
        int IPType;
        Rows Chain;
    } chains[] = {
        // 60 degrees right with R 300 and A 100 both sides.
        {"two clothoids",
         ipgrid::ipClothoid,
         {{"BP", "0", "0"}, {"IP1", "500", "0", "300", "100", "100"}, {"EP", "750", "433.0127019"}}},
        // A simple curve, then an IP without a curve (a kink of 30 degrees between straights).
        {"circle and kink",
         ipgrid::ipClothoid,
         {{"BP", "0", "0"}, {"IP1", "500", "0", "300"}, {"IP2", "750", "433.0127019"}, {"EP", "750", "800"}}},
        {"cubic parabolas", ipgrid::ipCubic, {{"BP", "0", "0"}, {"IP1", "500", "0", "300", "60"}, {"EP", "750", "433.0127019"}}},
        {"subway",
         ipgrid::ipSubway,
         {{"BP", "0", "0"},
          {"IP1", "500", "0", "400", "600", "60", "0.8", "0.7", "1.435"},
          {"EP", "750", "433.0127019"}}},
    };
    TSweepCount n;
    for (const auto& chain : chains) {
        SCOPED_TRACE(chain.Name);
        ApplyChain(chain.IPType, chain.Chain);
        ASSERT_TRUE(Responder->Texts().empty()) << Responder->Texts()[0];
        ASSERT_GE(Road->nH, 3);
        TAdvStringGrid& g = *Window->GridHA;
        const std::vector<TPlanPoint> untouched = PlanPoints(*Road);
        const int rows = Road->nH;
        for (int r = 1; r <= rows; ++r)
            for (int c = segtable::colKind; c < segtable::colExtra; ++c) {
                const QString text = g.Cells(c, r);
                if (text.isEmpty()) continue;
                std::vector<QString> typos = c == segtable::colKind ? FlipTypos(text, kinds)
                                             : c == segtable::colDir ? FlipTypos(text, dirs)
                                             : c == segtable::colTrans ? FlipTypos(text, trans)
                                                                       : NumberTypos(text);
                for (const QString& typo : typos) {
                    const bool changed = RunCase(
                        n, g, c, r, typo, [&] { Window->AdvGlowButton6Click(nullptr); },
                        [&] { return PlanValues(*Road); }, [&] { return PlanNear(*Road, untouched); }, chain.Name);
                    if (changed) {
                        ApplyChain(chain.IPType, chain.Chain);
                        ASSERT_EQ(Road->nH, rows);
                    }
                }
            }
    }
    Report("horizontal element table", n);
}

TEST_F(SweepFixture, VerticalElementTableTypos) {
    const QStringList kinds = {vtables::KindLine, vtables::KindCurve};
    const Rows vipTables[] = {
        {{"BP", "0", "100.0"}, {"VIP1", "100", "102.0", "40"}, {"EP", "200", "101.0"}},
        {{"BP", "1000", "52.5"}, {"V1", "1150", "56", "80"}, {"V2", "1400", "49.25", "120"}, {"EP", "1600", "50"}},
    };
    TSweepCount n;
    for (const Rows& vips : vipTables) {
        gridrows::Empty(*Window->VGrid);
        gridrows::Fill(*Window->VGrid, vips);
        Responder->Clear();
        Window->AdvGlowButton8Click(nullptr);
        ASSERT_TRUE(Responder->Texts().empty());
        TAdvStringGrid& g = *Window->LGrid;
        const int rows = Road->nV;
        // The profile every 1 m.
        const double s0 = Road->VSeg.front()->StaStart, s1 = Road->VSeg.back()->StaEnd;
        std::vector<double> untouched;
        for (double s = s0; s <= s1; s += 1.0)
            untouched.push_back(Road->CalcElev(s));
        const auto nearby = [&] {
            const double t0 = Road->VSeg.front()->StaStart, t1 = Road->VSeg.back()->StaEnd;
            if (Road->nV != rows || std::fabs(t0 - s0) > Near || std::fabs(t1 - s1) > Near) return false;
            // The untouched profile's stations, brought onto the laid one's ends where they moved.
            std::size_t i = 0;
            for (double s = s0; s <= s1; s += 1.0, ++i)
                if (!(std::fabs(Road->CalcElev(std::fmin(std::fmax(s, t0), t1)) - untouched[i]) <= Near))
                    return false;
            return true;
        };
        for (int r = 1; r <= rows; ++r)
            for (int c = vtables::lcKind; c <= vtables::lcGrade2; ++c) {
                const QString text = g.Cells(c, r);
                if (text.isEmpty()) continue;
                const std::vector<QString> typos = c == vtables::lcKind ? FlipTypos(text, kinds) : NumberTypos(text);
                for (const QString& typo : typos) {
                    const bool changed = RunCase(
                        n, g, c, r, typo, [&] { Window->AdvGlowButton9Click(nullptr); },
                        [&] { return ProfileValues(*Road); }, nearby, "profile");
                    if (changed) {
                        Window->AdvGlowButton8Click(nullptr);
                        ASSERT_EQ(Road->nV, rows);
                    }
                }
            }
    }
    Report("vertical element table", n);
}

} // namespace
