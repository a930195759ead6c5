// Each value's digits excuse only its own share. A cell typed more coarsely than the rest (a
// column pasted from a spreadsheet formatted to 0.1 m) no longer widens the check of its row: a
// point stated twice (a row's end and the next row's start) is known to the finer statement, so
// a truncated cell is refused naming it, and a typo beside it is found as in a table typed
// wholly to the millimetre. And what an apply accepts, the saved project opens again.

#include <cmath>
#include <string>
#include <vector>

#include "AskReplace.h"
#include "FolderFiles.h"
#include "GridRows.h"
#include "IPGrid.h"
#include "platform/grid/AdvStringGrid.h"
#include "platform/win/WinTypes.h"
#include "roadcore/THSegment.h"
#include "roadcore/TRoad.h"
#include "roadcore/TVSegment.h"

namespace {

using platform::TAdvStringGrid;

constexpr double Pi = 3.141592653589793;
constexpr double Deg = Pi / 180.0;

QString Mm(double v) {
    return QString::number(v, 'f', 3);
}

// The plan every 5 m and at every element end: station, easting, northing.
struct TPlanPoint {
    double Sta, E, N;
};
std::vector<TPlanPoint> PlanPoints(roadcore::TRoad& road) {
    std::vector<TPlanPoint> out;
    for (roadcore::THSegment* s : road.HSeg) {
        const int n = static_cast<int>(std::ceil((s->StaE - s->StaS) / 5.0));
        for (int i = 0; i <= n; ++i) {
            const double sta = std::fmin(s->StaS + 5.0 * i, s->StaE);
            double E = NAN, N = NAN, dir = 0.0;
            if (s->CalcStaCoord(sta, E, N, dir) != 1) E = N = NAN;
            out.push_back({sta, E, N});
        }
    }
    return out;
}

// m: how far the plan lies from the design at most (a different count of points: infinitely).
double Off(roadcore::TRoad& road, const std::vector<TPlanPoint>& design) {
    const std::vector<TPlanPoint> now = PlanPoints(road);
    if (now.size() != design.size()) return INFINITY;
    double off = 0.0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const double d = std::fmax(std::fabs(now[i].Sta - design[i].Sta),
                                   std::hypot(now[i].E - design[i].E, now[i].N - design[i].N));
        off = std::isfinite(d) ? std::fmax(off, d) : INFINITY;
    }
    return off;
}

// The outcomes of cases that each end in a message (nothing changed), or laid without a word
// within 1 cm of the design, or farther (a fault).
struct TOutcomes {
    int Cases = 0, Said = 0, SilentNear = 0, SilentFar = 0;
    // texts: what the apply said; off: how far the road then lies from the design (m); typed:
    // the road holds the values typed (an apply that said nothing laid the table).
    void Count(const std::vector<std::string>& texts, double off, bool typed) {
        if (!texts.empty()) {
            ++Said;
            EXPECT_LT(off, 1e-9) << "changed after: " << texts.front();
        } else if (!typed) {
            ++SilentFar;
            ADD_FAILURE() << "nothing said, and the road does not hold the values typed";
        } else if (off <= 0.01) {
            ++SilentNear;
        } else {
            ++SilentFar;
            ADD_FAILURE() << "laid " << off << " m off the design without a word";
        }
    }
    void Expect(int expected, const char* what) const {
        EXPECT_EQ(Cases, expected);
        EXPECT_EQ(Said + SilentNear + SilentFar, Cases);
        EXPECT_EQ(SilentFar, 0);
        EXPECT_GT(Said, 0);
        std::printf("[ digits   ] %d %s: %d refused or asked, %d laid within 1 cm, %d laid farther\n", Cases,
                    what, Said, SilentNear, SilentFar);
    }
};

// The road's value of a station or coordinate cell (columns 1 to 6) of row r equals its text.
bool HoldsCell(const roadcore::TRoad& road, int c, int r, const QString& text) {
    if (r < 1 || r > road.nH) return false;
    const roadcore::THSegment& s = *road.HSeg[r - 1];
    const double values[] = {s.StaS, s.X1, s.Y1, s.StaE, s.X2, s.Y2};
    return values[c - 1] == text.toDouble();
}

struct TableDigitsFixture : FolderFixture {
    // The design: BP, IP1 R 300 A 150/150 turning 35 degrees right, IP2 R 460 turning 20 degrees
    // left, EP, laid through the IP page; its element table as a report prints it, to the mm.
    std::vector<QString> Report; // the element table's texts, row-major from row 1, columns 0-12
    int Rows = 0;
    std::vector<TPlanPoint> Design;

    void LayDesign() {
        TAdvStringGrid& g = *Window->HIPGrid;
        gridrows::Empty(g);
        Window->cbIPType->setCurrentIndex(ipgrid::ipClothoid);
        Window->SetIPGridLayout();
        Window->cbIPType->setProperty("Tag", ipgrid::ipClothoid);
        double n = 551000.0, e = 312000.0, az = 30.0 * Deg;
        const auto row = [&](int r, const char* name) {
            g.SetCells(0, r, QString::fromUtf8(name));
            g.SetCells(1, r, Mm(n));
            g.SetCells(2, r, Mm(e));
        };
        const auto go = [&](double d) {
            n += d * std::cos(az);
            e += d * std::sin(az);
        };
        row(1, "BP");
        go(500.0);
        row(2, "IP1");
        g.SetCells(3, 2, QStringLiteral("300"));
        g.SetCells(4, 2, QStringLiteral("150"));
        g.SetCells(5, 2, QStringLiteral("150"));
        az += 35.0 * Deg;
        go(450.0);
        row(3, "IP2");
        g.SetCells(3, 3, QStringLiteral("460"));
        az -= 20.0 * Deg;
        go(400.0);
        row(4, "EP");
        Window->edIPSSta->setText(QStringLiteral("1000"));
        Window->AdvGlowButton5Click(nullptr);
        ASSERT_TRUE(Responder->Texts().empty()) << Responder->Texts().front();
        ASSERT_EQ(Road->nH, 7);
        // The refill to four decimals, printed to three.
        TAdvStringGrid& h = *Window->GridHA;
        Rows = Road->nH;
        Report.clear();
        for (int r = 1; r <= Rows; ++r)
            for (int c = 0; c <= 12; ++c) {
                QString t = h.Cells(c, r);
                if (c >= 1 && c <= 6) t = Mm(t.toDouble());
                Report.push_back(t);
            }
        TypeReport();
        ASSERT_TRUE(ApplyElements().empty());
        // The road is the report as typed, not the refill it was printed from.
        for (int r = 1; r <= Rows; ++r)
            for (int c = 1; c <= 6; ++c)
                ASSERT_TRUE(HoldsCell(*Road, c, r, Cell(c, r))) << "row " << r << " col " << c;
        Design = PlanPoints(*Road);
    }

    void TypeReport() {
        TAdvStringGrid& h = *Window->GridHA;
        gridrows::Empty(h);
        for (int r = 1; r <= Rows; ++r)
            for (int c = 0; c <= 12; ++c)
                h.SetCells(c, r, Report[static_cast<std::size_t>((r - 1) * 13 + c)]);
    }
    QString& Cell(int c, int r) { return Report[static_cast<std::size_t>((r - 1) * 13 + c)]; }

    // The element table's apply with a fresh responder (every question answered with its
    // default, No); what it said.
    std::vector<std::string> ApplyElements() {
        Responder->Clear();
        Window->AdvGlowButton6Click(nullptr);
        return Responder->Texts();
    }

    // The design again, when a case laid something else.
    void Restore() {
        TypeReport();
        ASSERT_TRUE(ApplyElements().empty());
        ASSERT_LT(Off(*Road, Design), 1e-9);
    }
};

// Each station and coordinate cell of the report truncated to one decimal, one at a time: laid
// within 1 cm of the design, or refused or asked (answered No) with the road as it was.
TEST_F(TableDigitsFixture, ACellTruncatedToOneDecimalIsRefusedOrLaysWithinACentimetre) {
    ShowWindow();
    LayDesign();
    TOutcomes n;
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= 6; ++c) {
            ++n.Cases;
            const QString kept = Cell(c, r);
            const QString cut = kept.left(kept.indexOf(QLatin1Char('.')) + 2);
            SCOPED_TRACE("row " + std::to_string(r) + " col " + std::to_string(c) + " '" +
                         kept.toStdString() + "' -> '" + cut.toStdString() + "'");
            Cell(c, r) = cut;
            TypeReport();
            const std::vector<std::string> texts = ApplyElements();
            const double off = Off(*Road, Design);
            n.Count(texts, off, HoldsCell(*Road, c, r, cut));
            // A refusal names the row typed, or the row after it for their joint.
            if (!texts.empty()) {
                EXPECT_TRUE(texts.front().find(std::to_string(r) + " 번째") != std::string::npos ||
                            texts.front().find(std::to_string(r + 1) + " 번째") != std::string::npos)
                    << texts.front();
            }
            Cell(c, r) = kept;
            if (off > 1e-9) Restore();
        }
    n.Expect(Rows * 6, "truncations");
}

// One station or coordinate cell of a row typed to 0.1 m as the design rounds it, and a typo of
// 2 to 9 cm in another station or coordinate cell of the same row: refused or asked, or laid
// within 1 cm of the design, as when every cell is typed to the millimetre.
TEST_F(TableDigitsFixture, ATypoBesideACoarseCellIsFoundAsInAFineTable) {
    ShowWindow();
    LayDesign();
    TOutcomes n;
    for (int r = 1; r <= Rows; ++r)
        for (int coarse : {2, 6}) { // the start's northing, the end's easting
            const int typoCol = coarse == 2 ? 5 : 3;
            for (int cm = 2; cm <= 9; ++cm) {
                ++n.Cases;
                const QString keptCoarse = Cell(coarse, r), keptTypo = Cell(typoCol, r);
                Cell(coarse, r) = QString::number(keptCoarse.toDouble(), 'f', 1);
                Cell(typoCol, r) = Mm(keptTypo.toDouble() + cm * 0.01);
                SCOPED_TRACE("row " + std::to_string(r) + " coarse col " + std::to_string(coarse) + " '" +
                             Cell(coarse, r).toStdString() + "', typo col " + std::to_string(typoCol) + " +" +
                             std::to_string(cm) + " cm");
                TypeReport();
                const std::vector<std::string> texts = ApplyElements();
                const double off = Off(*Road, Design);
                n.Count(texts, off,
                        HoldsCell(*Road, coarse, r, Cell(coarse, r)) &&
                            HoldsCell(*Road, typoCol, r, Cell(typoCol, r)));
                Cell(coarse, r) = keptCoarse;
                Cell(typoCol, r) = keptTypo;
                if (off > 1e-9) Restore();
            }
        }
    n.Expect(Rows * 2 * 8, "typos beside a 0.1 m cell");
}

// The profile of a design report: grade lines and vertical curves, stations and elevations to the
// millimetre, grades to two decimals; typed into the vertical element table.
struct TProfileReport {
    std::vector<std::vector<QString>> Rows; // columns 0-6 of each row
    void Type(TAdvStringGrid& g) const {
        gridrows::Empty(g);
        for (std::size_t r = 0; r < Rows.size(); ++r)
            for (std::size_t c = 0; c < Rows[r].size(); ++c)
                g.SetCells(static_cast<int>(c), static_cast<int>(r) + 1, Rows[r][c]);
    }
};

TProfileReport ProfileReport(double shift, int gradeDecimals = 2) {
    const double sta[] = {1000.0, 1300.0, 2300.0, 5300.0, 5600.0};
    const double len[] = {0.0, 100.0, 200.0, 150.0, 0.0};
    const double elev[] = {52.317 + shift, 55.842 + shift, 49.105 + shift, 71.966 + shift, 70.013 + shift};
    double grade[4];
    for (int i = 0; i < 4; ++i)
        grade[i] = 100.0 * (elev[i + 1] - elev[i]) / (sta[i + 1] - sta[i]);
    const auto pct = [gradeDecimals](double v) { return QString::number(v, 'f', gradeDecimals); };
    const auto mm = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    TProfileReport p;
    double s = sta[0], e = elev[0];
    const auto row = [&](const char* kind, double s2, double e2, double g1, const double* g2) {
        p.Rows.push_back(
            {QString::fromUtf8(kind), Mm(s), Mm(e), Mm(s2), Mm(e2), pct(g1), g2 ? pct(*g2) : QString()});
        s = s2;
        e = mm(e2);
    };
    for (int i = 1; i <= 3; ++i) {
        const double bvc = sta[i] - len[i] / 2.0, evc = sta[i] + len[i] / 2.0;
        row("직선", bvc, mm(elev[i] - grade[i - 1] / 100.0 * len[i] / 2.0), grade[i - 1], nullptr);
        row("곡선", evc, mm(elev[i] + grade[i] / 100.0 * len[i] / 2.0), grade[i - 1], &grade[i]);
    }
    row("직선", sta[4], elev[4], grade[3], nullptr);
    return p;
}

// m: how far the profile lies from the design at most, every 5 m.
double ProfileOff(roadcore::TRoad& road, const std::vector<double>& design) {
    double off = 0.0;
    for (std::size_t i = 0; i < design.size(); ++i) {
        const double d = std::fabs(road.CalcElev(1000.0 + 5.0 * static_cast<double>(i)) - design[i]);
        off = std::isfinite(d) ? std::fmax(off, d) : INFINITY;
    }
    return road.nV == 7 ? off : INFINITY;
}

// Each station and elevation cell of the profile truncated to one decimal, one at a time: laid
// within 1 cm of the design, or refused with the profile as it was. The grades are typed to three
// decimals: a free end's elevation is known to what its grade line's grade says of it over the
// line (to two decimals, 1.25 cm over the first line's 250 m).
TEST_F(TableDigitsFixture, AProfileCellTruncatedToOneDecimalIsRefusedOrLaysWithinACentimetre) {
    ShowWindow();
    TProfileReport report = ProfileReport(0.0, 3);
    const auto apply = [&] {
        report.Type(*Window->LGrid);
        Responder->Clear();
        Window->AdvGlowButton9Click(nullptr);
        return Responder->Texts();
    };
    ASSERT_TRUE(apply().empty());
    ASSERT_EQ(Road->nV, static_cast<int>(report.Rows.size()));
    for (std::size_t r = 0; r < report.Rows.size(); ++r)
        ASSERT_EQ(Road->VSeg[r]->ElevEnd, report.Rows[r][4].toDouble()) << "row " << r + 1;
    std::vector<double> design;
    for (double sta = 1000.0; sta <= 5600.0; sta += 5.0)
        design.push_back(Road->CalcElev(sta));
    TOutcomes n;
    for (std::size_t r = 0; r < report.Rows.size(); ++r)
        for (int c = 1; c <= 4; ++c) {
            ++n.Cases;
            QString& cell = report.Rows[r][static_cast<std::size_t>(c)];
            const QString kept = cell;
            cell = kept.left(kept.indexOf(QLatin1Char('.')) + 2);
            SCOPED_TRACE("row " + std::to_string(r + 1) + " col " + std::to_string(c) + " '" +
                         kept.toStdString() + "' -> '" + cell.toStdString() + "'");
            const std::vector<std::string> texts = apply();
            const double off = ProfileOff(*Road, design);
            const roadcore::TVSegment* v = r < Road->VSeg.size() ? Road->VSeg[r] : nullptr;
            const double values[] = {v ? v->StaStart : NAN, v ? v->ElevStart : NAN, v ? v->StaEnd : NAN,
                                     v ? v->ElevEnd : NAN};
            n.Count(texts, off, values[c - 1] == cell.toDouble());
            cell = kept;
            if (off > 1e-9) {
                ASSERT_TRUE(apply().empty());
                ASSERT_LT(ProfileOff(*Road, design), 1e-9);
            }
        }
    n.Expect(static_cast<int>(report.Rows.size()) * 4, "profile truncations");
}

// The apply of a typed table and the open of the project it saves judge one road alike.
struct ReopenFixture : TableDigitsFixture {
    // Saves the project and opens it again through the menu: what the open said.
    std::vector<std::string> SaveAndReopen() {
        const QString path = Path("typed.zpf");
        EXPECT_EQ(Window->WriteProject(path), 1);
        Responder->Clear();
        Responder->AnswerPath(path.toStdString());
        // Yes to replacing the road the window holds: the only questions it may ask.
        for (int k = 0; k < 2; ++k)
            Responder->AnswerButton(IDYES);
        Window->pmOpenClick(nullptr);
        std::vector<std::string> said;
        for (const platform::TUserRequest& r : Responder->Shown())
            if ((r.Kind == platform::TRequestKind::MessageBox ||
                 r.Kind == platform::TRequestKind::ShowMessage) &&
                r.Text != fileask::PlanExists && r.Text != fileask::ProfileExists)
                said.push_back(r.Text);
        return said;
    }
};

struct TPose {
    double Sta, E, N, Az;
};

// Reverse arcs R 500 with a straight of s m between them, between two long straights, typed to
// the millimetre; saved as a project and opened again without a word.
TEST_F(ReopenFixture, ElementTablesTypedToTheMillimetreWithShortStraightsReopen) {
    ShowWindow();
    const double straights[] = {0.5, 1.0, 2.0, 5.0};
    int cases = 0, reopened = 0;
    for (double s : straights)
        for (int k = 0; k < 12; ++k) {
            SCOPED_TRACE("straight " + std::to_string(s) + " m, heading " + std::to_string(k * 30) +
                         " degrees");
            ++cases;
            TAdvStringGrid& g = *Window->GridHA;
            gridrows::Empty(g);
            TPose p{1234.567, 312345.678, 4151234.567, (k * 30.0 + 4.7) * Deg};
            int r = 1;
            const auto start = [&](const char* kind) {
                g.SetCells(0, r, QString::fromUtf8(kind));
                g.SetCells(1, r, Mm(p.Sta));
                g.SetCells(2, r, Mm(p.N));
                g.SetCells(3, r, Mm(p.E));
            };
            const auto end = [&] {
                g.SetCells(4, r, Mm(p.Sta));
                g.SetCells(5, r, Mm(p.N));
                g.SetCells(6, r, Mm(p.E));
                ++r;
            };
            const auto straight = [&](double d) {
                start("직선");
                p = {p.Sta + d, p.E + d * std::sin(p.Az), p.N + d * std::cos(p.Az), p.Az};
                end();
            };
            const auto arc = [&](double R, double phi) {
                start("단곡선");
                g.SetCells(7, r, QString::number(std::fabs(R)));
                g.SetCells(8, r, R > 0 ? QStringLiteral("시계") : QStringLiteral("반시계"));
                const double side = R > 0 ? 1.0 : -1.0, chord = 2.0 * std::fabs(R) * std::sin(phi / 2.0);
                const double chordAz = p.Az + side * phi / 2.0;
                p = {p.Sta + std::fabs(R) * phi, p.E + chord * std::sin(chordAz),
                     p.N + chord * std::cos(chordAz), p.Az + side * phi};
                end();
            };
            straight(120.0);
            arc(500.0, 0.21);
            straight(s);
            arc(-500.0, 0.23);
            straight(150.0);
            const std::vector<std::string> applied = ApplyElements();
            ASSERT_TRUE(applied.empty()) << applied.front();
            ASSERT_EQ(Road->nH, 5);
            const std::vector<std::string> said = SaveAndReopen();
            if (said.empty() && Road && Road->nH == 5)
                ++reopened;
            else
                ADD_FAILURE() << (said.empty() ? std::string("not read") : said.front());
        }
    EXPECT_EQ(cases, 4 * 12);
    EXPECT_EQ(reopened, cases);
}

// A profile typed as a report prints it (stations and elevations to the millimetre, grades to two
// decimals) with grade lines up to 2.8 km, saved as a project and opened again without a word.
TEST_F(ReopenFixture, ProfilesWithGradesToTwoDecimalsReopen) {
    ShowWindow();
    int cases = 0, reopened = 0;
    for (int k = 0; k < 10; ++k) {
        const double shift = k * 0.0137;
        SCOPED_TRACE("elevations raised " + std::to_string(shift));
        ++cases;
        ProfileReport(shift).Type(*Window->LGrid);
        Responder->Clear();
        Window->AdvGlowButton9Click(nullptr);
        ASSERT_TRUE(Responder->Texts().empty()) << Responder->Texts().front();
        ASSERT_EQ(Road->nV, 7);
        const std::vector<std::string> said = SaveAndReopen();
        if (said.empty() && Road && Road->nV == 7)
            ++reopened;
        else
            ADD_FAILURE() << (said.empty() ? std::string("not read") : said.front());
    }
    EXPECT_EQ(cases, 10);
    EXPECT_EQ(reopened, cases);
}

} // namespace
