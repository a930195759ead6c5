// One-character typos through the alignment tables the program fills itself: the horizontal
// element table from IP chains of every IP type (through the IP page's apply) and the vertical
// element table from a VIP table. Every filled cell gets each typo of its text in turn (a digit
// changed, dropped or swapped with its neighbour, a sign added or removed, a kind, direction or
// transition text flipped) and the page's apply is pressed with a responder of its own. Each case
// must end in a message with nothing changed, in a question that names the typed row (answered
// Yes: what Yes lays is counted, within 1 cm of the untouched road or farther), or in a road laid
// within 1 cm of the untouched one. An apply that changes nothing and says nothing is a fault
// unless the typo keeps the cell's value after rounding to its decimals ("52.500" -> "52.50").
//
// The typos are listed before any is typed, and every one must run. Each sweep holds a floor of
// refusals (a message or a question) and a ceiling of silent no-ops: an apply that lays nothing,
// or a refusal whose message went missing, fails them.

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>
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
#include "platform/vcl/SysUtils.h"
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

// The floor of refusals (messages and questions) and the ceiling of typos that keep their value,
// as shares of the cases: the horizontal sweep refuses 70 % of its typos and the vertical 74 %;
// 9.6 % and 8.5 % keep their value. An apply that lays nothing, or refusals without a message,
// fall far below the floor.
constexpr double RefusedFloor = 2.0 / 3.0;
constexpr double KeptCeiling = 0.1;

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

// One typo of a cell: the cell, its text and the typo.
struct TTypoCase {
    int Col, Row;
    QString Kept, Typo;
};

// The decimals of a numeric text.
int Decimals(const QString& text) {
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : static_cast<int>(text.size() - point - 1);
}

// True when the typo keeps the kept text's value: rounded to the coarser of the two texts'
// decimals, the two lie within one unit of that decimal ("52.500" -> "52.50", "2.3333" ->
// "2.333", "2.0000" -> "2.0001", "0.000" -> "-0.000"). In a magnitude cell (a radius) the sign
// is no part of the value. An apply may then lay the road it holds.
bool KeepsValue(const QString& kept, const QString& typo, bool magnitude) {
    double k = 0.0, t = 0.0;
    try {
        k = StrToFloat(kept);
        t = StrToFloat(typo);
    } catch (const EConvertError&) {
        return false;
    }
    if (magnitude) {
        k = std::fabs(k);
        t = std::fabs(t);
    }
    const double unit = std::pow(10.0, std::min(Decimals(kept), Decimals(typo)));
    return std::fabs(std::round(t * unit) - std::round(k * unit)) <= 1.0;
}

struct TSweepCount {
    int Planned = 0; // the typos listed before the loop
    int Cases = 0, Refused = 0, Laid = 0;
    int AskedNear = 0, AskedFar = 0; // a question naming the row; Yes laid within 1 cm, or farther
    int Unchanged = 0;               // nothing changed and nothing said: the typo keeps the value
    std::vector<std::string> Kept;   // those cases
    int LaidFar = 0;                 // laid more than 1 cm away without a word (a fault)
    int Silent = 0;                  // nothing changed and nothing said for a typo of another value (a fault)
    std::vector<std::string> Faults; // the cases that ended otherwise
    void Fault(const std::string& what) {
        if (Faults.size() < 20)
            Faults.push_back(what);
        else
            Faults.back() = "... and more";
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
                 Values values, Nearby nearby, const std::string& label, bool magnitude = false) {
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
            // An apply that ran refilled the table from the road: the cell shows the road's text
            // again, not the typo.
            if (g.Cells(c, r) == kept && KeepsValue(kept, typo, magnitude)) {
                ++n.Unchanged;
                n.Kept.push_back(what);
            } else {
                ++n.Silent;
                n.Fault(what + ": changed nothing and said nothing");
            }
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
    std::cout << "[ sweep    ] " << what << ": " << n.Cases << " of " << n.Planned << " cases, " << n.Refused
              << " refused, " << n.AskedNear + n.AskedFar << " asked naming the row (Yes lays " << n.AskedNear
              << " within 1 cm, " << n.AskedFar << " farther), " << n.Laid << " laid within 1 cm, "
              << n.Unchanged << " kept the value and changed nothing, " << n.Silent
              << " changed nothing and said nothing" << std::endl;
    // Every typo listed ran, and was counted once.
    EXPECT_EQ(n.Cases, n.Planned);
    EXPECT_EQ(n.Refused + n.AskedNear + n.AskedFar + n.Laid + n.Unchanged + n.LaidFar + n.Silent, n.Cases);
    EXPECT_GE(n.Refused + n.AskedNear + n.AskedFar, RefusedFloor * n.Planned);
    EXPECT_LE(n.Unchanged, KeptCeiling * n.Planned);
    EXPECT_EQ(n.Silent, 0);
    EXPECT_EQ(n.LaidFar, 0);
    for (const std::string& k : n.Kept)
        std::cout << "[ sweep    ]   kept the value: " << k << std::endl;
    for (const std::string& f : n.Faults)
        ADD_FAILURE() << f;
}

// The typos of every filled cell of rows 1 to rows, columns from to to, in the order they run.
template <class TyposOf>
std::vector<TTypoCase> ListTypos(const TAdvStringGrid& g, int rows, int from, int to, TyposOf typosOf) {
    std::vector<TTypoCase> out;
    for (int r = 1; r <= rows; ++r)
        for (int c = from; c <= to; ++c) {
            const QString text = g.Cells(c, r);
            if (text.isEmpty()) continue;
            for (const QString& typo : typosOf(c, text))
                out.push_back({c, r, text, typo});
        }
    return out;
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
        {"cubic parabolas",
         ipgrid::ipCubic,
         {{"BP", "0", "0"}, {"IP1", "500", "0", "300", "60"}, {"EP", "750", "433.0127019"}}},
        {"subway",
         ipgrid::ipSubway,
         {{"BP", "0", "0"},
          {"IP1", "500", "0", "400", "600", "60", "0.8", "0.7", "1.435"},
          {"EP", "750", "433.0127019"}}},
    };
    const auto typosOf = [&](int c, const QString& text) {
        return c == segtable::colKind    ? FlipTypos(text, kinds)
               : c == segtable::colDir   ? FlipTypos(text, dirs)
               : c == segtable::colTrans ? FlipTypos(text, trans)
                                         : NumberTypos(text);
    };
    // Every chain's typos, listed before any is typed.
    TSweepCount n;
    std::vector<std::vector<TTypoCase>> planned;
    for (const auto& chain : chains) {
        ApplyChain(chain.IPType, chain.Chain);
        ASSERT_TRUE(Responder->Texts().empty()) << chain.Name << ": " << Responder->Texts()[0];
        ASSERT_GE(Road->nH, 3) << chain.Name;
        planned.push_back(
            ListTypos(*Window->GridHA, Road->nH, segtable::colKind, segtable::colTrans, typosOf));
        n.Planned += static_cast<int>(planned.back().size());
    }
    for (std::size_t k = 0; k < std::size(chains); ++k) {
        const auto& chain = chains[k];
        SCOPED_TRACE(chain.Name);
        ApplyChain(chain.IPType, chain.Chain);
        TAdvStringGrid& g = *Window->GridHA;
        const std::vector<TPlanPoint> untouched = PlanPoints(*Road);
        const int rows = Road->nH;
        for (const TTypoCase& t : planned[k]) {
            ASSERT_EQ(g.Cells(t.Col, t.Row), t.Kept);
            const bool changed = RunCase(
                n, g, t.Col, t.Row, t.Typo, [&] { Window->AdvGlowButton6Click(nullptr); },
                [&] { return PlanValues(*Road); }, [&] { return PlanNear(*Road, untouched); }, chain.Name,
                t.Col == segtable::colRadius);
            if (changed) {
                ApplyChain(chain.IPType, chain.Chain);
                ASSERT_EQ(Road->nH, rows);
            }
        }
    }
    Report("horizontal element table", n);
}

TEST_F(SweepFixture, VerticalElementTableTypos) {
    const QStringList kinds = {vtables::KindLine, vtables::KindCurve};
    const Rows vipTables[] = {
        {{"BP", "0", "100.0"}, {"VIP1", "100", "102.0", "40"}, {"EP", "200", "101.0"}},
        {{"BP", "1000", "52.5"},
         {"V1", "1150", "56", "80"},
         {"V2", "1400", "49.25", "120"},
         {"EP", "1600", "50"}},
    };
    const auto typosOf = [&](int c, const QString& text) {
        return c == vtables::lcKind ? FlipTypos(text, kinds) : NumberTypos(text);
    };
    // Laid from the VIP table: the element table and its typos, listed before any is typed.
    const auto layVIPs = [&](const Rows& vips) {
        gridrows::Empty(*Window->VGrid);
        gridrows::Fill(*Window->VGrid, vips);
        Responder->Clear();
        Window->AdvGlowButton8Click(nullptr);
    };
    TSweepCount n;
    std::vector<std::vector<TTypoCase>> planned;
    for (const Rows& vips : vipTables) {
        layVIPs(vips);
        ASSERT_TRUE(Responder->Texts().empty()) << Responder->Texts()[0];
        planned.push_back(ListTypos(*Window->LGrid, Road->nV, vtables::lcKind, vtables::lcGrade2, typosOf));
        n.Planned += static_cast<int>(planned.back().size());
    }
    for (std::size_t k = 0; k < std::size(vipTables); ++k) {
        layVIPs(vipTables[k]);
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
        for (const TTypoCase& t : planned[k]) {
            ASSERT_EQ(g.Cells(t.Col, t.Row), t.Kept);
            const bool changed = RunCase(
                n, g, t.Col, t.Row, t.Typo, [&] { Window->AdvGlowButton9Click(nullptr); },
                [&] { return ProfileValues(*Road); }, nearby, "profile");
            if (changed) {
                Window->AdvGlowButton8Click(nullptr);
                ASSERT_EQ(Road->nV, rows);
            }
        }
    }
    Report("vertical element table", n);
}

} // namespace
