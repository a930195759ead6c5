// The horizontal element family as a whole: keywords and kind numberings, construction,
// station factors, the base class's defaults and the text records of every plain kind.

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include "roadcore/roadcore.h"

using namespace roadcore;

namespace {

// Every keyword carries three codes: its THKind value, its project-file kind and its IP-type code.
// Line and Circle have the IP-type code -1. File kinds 1 to 11 each map back to exactly one
// keyword.
TEST(THSegment, KindNumberingsAndCaseInsensitiveLookup) {
    // Station-point kind, project-file kind and IP-type code of every keyword: the codes that
    // stored files and the tables carry.
    struct Row {
        const char* keyword;
        int staPnt, file, ipType;
    };
    const Row rows[] = {
        {"Line", 0, 1, -1},        {"Circle", 1, 2, -1},     {"Clothoid", 2, 3, 2},
        {"ClothoidPart", 3, 5, 2}, {"Cubic", 4, 4, 4},       {"ClothoidSub", 5, 7, 5},
        {"Sine", 6, 6, 6},         {"CubicCS", 7, 8, 7},     {"ClothoidCS", 8, 9, 8},
        {"LineCS", 9, 10, 9},      {"CircleCS", 10, 11, 10},
    };
    for (const Row& r : rows) {
        const THSegKind* k = FindHSegKind(r.keyword);
        ASSERT_NE(k, nullptr) << r.keyword;
        EXPECT_STREQ(k->Keyword, r.keyword);
        EXPECT_EQ(static_cast<int>(k->Kind), r.staPnt) << r.keyword;
        EXPECT_EQ(FindHSegKindOfFile(r.file), k) << r.keyword;
        EXPECT_EQ(k->FileKind, r.file) << r.keyword;
        EXPECT_EQ(k->IPTypeCode, r.ipType) << r.keyword;
    }
    // Lookup ignores case, but a trailing space gives no match. An empty string, a null pointer
    // and file kinds 0 and 12 all yield nullptr.
    EXPECT_EQ(FindHSegKind("cLOTHOIDsub"), FindHSegKind("ClothoidSub"));
    EXPECT_EQ(FindHSegKind("Clothoid "), nullptr);
    EXPECT_EQ(FindHSegKind(""), nullptr);
    EXPECT_EQ(FindHSegKind(nullptr), nullptr);
    EXPECT_EQ(FindHSegKindOfFile(0), nullptr);
    EXPECT_EQ(FindHSegKindOfFile(12), nullptr);
}

// Default construction leaves the stations, radius, sub-radius and transition type at zero and the
// factor at 1. Of these kinds, only ClothoidPart marks the factor as set.
TEST(THSegment, DefaultConstructorsAndBaseBehaviour) {
    struct Row {
        std::unique_ptr<THSegment> seg;
        const char* keyword;
        int multSet;
    };
    Row rows[] = {
        {std::make_unique<THSegment>(), "", 0},
        {std::make_unique<THLine>(), "Line", 0},
        {std::make_unique<THCircle>(), "Circle", 0},
        {std::make_unique<THClothoid>(), "Clothoid", 0},
        {std::make_unique<THCubic>(), "Cubic", 0},
        {std::make_unique<THSine>(), "Sine", 0},
        {std::make_unique<THClothoidPart>(), "ClothoidPart", 1}, // its constructor sets the factor
        {std::make_unique<THSubwayClothoid>(), "ClothoidSub", 0},
    };
    for (const Row& r : rows) {
        const THSegment& s = *r.seg;
        EXPECT_STREQ(s.TypeName, r.keyword);
        EXPECT_EQ(s.IOStaMult, 1.0) << r.keyword;
        EXPECT_EQ(s.GetIOStaMult(), 1.0) << r.keyword;
        EXPECT_EQ(s.IOStaMultSet, r.multSet) << r.keyword;
        EXPECT_EQ(s.StaS, 0.0);
        EXPECT_EQ(s.Radius, 0.0);
        EXPECT_EQ(s.TransType, 0);
        EXPECT_EQ(s.SubRadius, 0.0);
        EXPECT_EQ(s.StaEC, 0.0);
    }
    // The constructor takes station, easting and northing for each end, but stores the northing in
    // X and the easting in Y.
    THSegment base(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(base.X1, 3.0); // northing stored first
    EXPECT_EQ(base.Y1, 2.0);
    EXPECT_EQ(base.X2, 6.0);
    EXPECT_EQ(base.Y2, 5.0);
    // The base class computes nothing. SetIOStaMult leaves the set flag at 0, CalcStaCoord returns
    // 0 without writing its outputs, and CalcSta returns 0.0 rather than NoValue.
    base.SetIOStaMult();
    EXPECT_EQ(base.IOStaMultSet, 0);
    double E = 7, N = 7, dir = 7, off = 7;
    EXPECT_EQ(base.CalcStaCoord(2, E, N, dir), 0);
    EXPECT_EQ(E, 7);
    EXPECT_EQ(base.CalcSta(2, 3, off), 0.0);
}

// Each row gives the factor expected from station length over geometric length. The line from
// (0,0) to (60,80) is 100 long, so stations 0 to 150 give 1.5. The clothoid's 60 stations over 50
// give 1.2. The arc of 3q = 150 pi is three quarters of a turn of radius 100, so the long way
// round is taken. Zero length, A 0, R 0 and X 0 all fall back to 1.
TEST(THSegment, StationFactorPerKind) {
    // Geometric lengths by hand: line 100; quarter circle of 100, 157.0796...; clothoid
    // A^2/|R| = 50; cubic 60.06; sine 60.0544054673609 (closed form,
    // tests/reference/sine_transition.py); egg-shaped part
    // 100 - 50 = 50.
    const double q = 50 * Pi;
    struct Row {
        const char* name;
        std::unique_ptr<THSegment> seg;
        double mult;
    };
    Row rows[] = {
        {"line", std::make_unique<THLine>(0, 0, 0, 100, 60, 80), 1.0},
        {"line stretched", std::make_unique<THLine>(0, 0, 0, 150, 60, 80), 1.5},
        {"line of zero length", std::make_unique<THLine>(0, 5, 5, 10, 5, 5), 1.0},
        {"circle", std::make_unique<THCircle>(0, 0, 0, q, 100, 100, 100), 1.0},
        {"circle beyond half a turn", std::make_unique<THCircle>(0, 0, 0, 3 * q, 100, 100, -100), 1.0},
        {"clothoid", std::make_unique<THClothoid>(0, 0, 0, 50, 2, 50, 200, 100, 0, 1), 1.0},
        {"clothoid stretched", std::make_unique<THClothoid>(0, 0, 0, 60, 2, 50, -200, 100, 0, 0), 1.2},
        {"clothoid A 0", std::make_unique<THClothoid>(0, 0, 0, 60, 2, 50, 200, 0, 0, 1), 1.0},
        {"clothoid R 0", std::make_unique<THClothoid>(0, 0, 0, 60, 2, 50, 0, 100, 0, 1), 1.0},
        {"cubic", std::make_unique<THCubic>(0, 0, 0, 60.06, 2, 60, 300, 60, 0, 1), 1.0},
        {"cubic X 0", std::make_unique<THCubic>(0, 0, 0, 60.06, 2, 60, 300, 0, 0, 1), 1.0},
        {"cubic R 0", std::make_unique<THCubic>(0, 0, 0, 60.06, 2, 60, 0, 60, 0, 1), 1.0},
        {"sine", std::make_unique<THSine>(0, 0, 0, 60.054405467360948, 2, 60, 300, 60, 0, 1), 1.0},
        {"sine X 0", std::make_unique<THSine>(0, 0, 0, 60, 2, 60, 300, 0, 0, 1), 1.0},
        {"sine R 0", std::make_unique<THSine>(0, 0, 0, 60, 2, 60, 0, 60, 0, 1), 1.0},
        {"egg part", std::make_unique<THClothoidPart>(0, 0, 0, 50, 8, 50, 200, 400, 141.4213562373095, 0, 1),
         1.0},
        {"subway", std::make_unique<THSubwayClothoid>(0, 0, 0, 80, 2, 50, 200, 100, 0, 1), 1.0},
    };
    for (Row& r : rows) {
        EXPECT_NEAR(r.seg->IOStaMult, r.mult, 1e-9) << r.name;
        EXPECT_EQ(r.seg->IOStaMultSet, 1) << r.name;
        // Spoiling the factor and calling SetIOStaMult through the base pointer recomputes the
        // same value, so each kind overrides the factor calculation.
        r.seg->IOStaMult = 0.5;
        r.seg->SetIOStaMult(); // through the virtual slot: the same kind's factor again
        EXPECT_NEAR(r.seg->IOStaMult, r.mult, 1e-9) << r.name;
    }
}

// Non-finite inputs are stored as 0. The NaN easting becomes Y1 0, the infinite northing becomes
// X2 0 and the NaN parameter becomes ParamA 0. With A 0 the clothoid yields no point (flag 0) and
// no station (NoValue).
TEST(THSegment, NoNonFiniteValueIsStored) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    THClothoid c(0, nan, 0, 50, 2, inf, 200, nan, 0, 1);
    EXPECT_EQ(c.Y1, 0.0);
    EXPECT_EQ(c.X2, 0.0);
    EXPECT_EQ(c.ParamA, 0.0);
    EXPECT_EQ(c.IOStaMult, 1.0);
    double E = 3, N = 3, dir = 3, off = 3;
    EXPECT_EQ(c.CalcStaCoord(10, E, N, dir), 0);
    EXPECT_EQ(c.CalcSta(1, 1, off), NoValue);
    // A station that is not finite is on no element and yields no point.
    THLine line(0, 0, 0, 10, 0, 10);
    // A NaN station returns 0 and leaves the outputs as they were.
    EXPECT_EQ(line.CalcStaCoord(nan, E, N, dir), 0);
    EXPECT_EQ(E, 3);
    // Zero station length: a factor of 0 would make every station query divide by it.
    THClothoid flat(5, 0, 0, 5, 2, 50, 200, 100, 0, 1);
    EXPECT_EQ(flat.IOStaMult, 1.0);
}

// --- text records ---------------------------------------------------------------------------

TEST(THSegmentRecord, ClothoidLineAsWritten) {
    // The record is the keyword and CRLF, then comma-separated fields. These are the start
    // station, then northing before easting for each end, as X1 and Y1 are stored. The azimuth
    // follows in D.MMSS with six decimals: 45.5 degrees is 45 degrees 30 minutes, written
    // 45.300000. Radius, two zero fields, ParamA and TransType come next. The factor ends the
    // record with six decimals, and no line end follows it.
    THClothoid c(12.5, 1000.25, 2000.125, 62.5, 1002, 2049.9, 200, 100, 45.5 * Pi / 180, 1);
    c.IOStaMult = 1.0;
    std::ostringstream os;
    c.PrintIt(os, 4);
    EXPECT_EQ(os.str(),
              "Clothoid\r\n12.5000,2000.1250,1000.2500,62.5000,2049.9000,1002.0000,45.300000,200.0000,"
              "0.0000,0.0000,100.0000,1,1.000000");
    // PrintIt leaves the stream in fixed notation at the precision it was given.
    EXPECT_TRUE(os.flags() & std::ios::fixed);
    EXPECT_EQ(os.precision(), 4);
}

TEST(THSegmentRecord, EveryKindReadsBackWhatItWrote) {
    // This is 123 degrees 45 minutes 6.78 seconds, which D.MMSS writes as 123.450678.
    const double az = (123 + 45.0 / 60 + 6.78 / 3600) * Pi / 180; // 123.4506780 in D.MMSS
    std::unique_ptr<THSegment> written[] = {
        std::make_unique<THLine>(100, 5000.12345, 3000.5, 180, 5040.25, 3069.25),
        std::make_unique<THCircle>(180, 5040.25, 3069.25, 230.5, 5070.5, 3100.75, -350.5),
        std::make_unique<THClothoid>(230.5, 1, 2, 290.5, 3, 4, 300, 150, az, 0),
        std::make_unique<THCubic>(290.5, 1, 2, 350.56, 3, 4, -300, 60, az, 1),
        std::make_unique<THSine>(350.56, 1, 2, 410.6, 3, 4, 300, 60, az, 0),
        std::make_unique<THClothoidPart>(410.6, 1, 2, 460.6, 3, 4, 200, 400, 141.4214, az, 1),
    };
    // Each kind prints its record, then the keyword line is read back; getline splits only at the
    // newline, so the carriage return stays on it. The keyword chooses a fresh element of the same
    // kind, which must parse the rest.
    for (const auto& w : written) {
        SCOPED_TRACE(w->TypeName);
        std::ostringstream os;
        w->PrintIt(os, 4);
        std::istringstream is(os.str());
        std::string keyword;
        std::getline(is, keyword);
        EXPECT_EQ(keyword, std::string(w->TypeName) + "\r");
        const THSegKind* kind = FindHSegKind(w->TypeName);
        ASSERT_NE(kind, nullptr);
        std::unique_ptr<THSegment> r;
        switch (kind->Kind) {
        case THKind::Line:
            r = std::make_unique<THLine>();
            break;
        case THKind::Circle:
            r = std::make_unique<THCircle>();
            break;
        case THKind::Clothoid:
            r = std::make_unique<THClothoid>();
            break;
        case THKind::ClothoidPart:
            r = std::make_unique<THClothoidPart>();
            break;
        case THKind::Cubic:
            r = std::make_unique<THCubic>();
            break;
        case THKind::Sine:
            r = std::make_unique<THSine>();
            break;
        default:
            break;
        }
        r->ReadIt(is, true);
        EXPECT_FALSE(is.fail());
        // The tolerance is half a unit in the fourth decimal, the precision that PrintIt was
        // given.
        auto near4 = [](double a, double b) { return std::fabs(a - b) <= 0.00005 + 1e-12; };
        EXPECT_TRUE(near4(r->StaS, w->StaS));
        EXPECT_TRUE(near4(r->StaE, w->StaE));
        EXPECT_TRUE(near4(r->X1, w->X1) && near4(r->Y1, w->Y1) && near4(r->X2, w->X2) && near4(r->Y2, w->Y2));
        EXPECT_TRUE(near4(r->Radius, w->Radius));
        EXPECT_TRUE(near4(r->Radius2, w->Radius2));
        EXPECT_TRUE(near4(r->ParamA, w->ParamA));
        EXPECT_TRUE(near4(r->Xc, w->Xc) && near4(r->Yc, w->Yc));
        // Only transition kinds read TransType back; the others leave it 0.
        EXPECT_EQ(r->TransType, IsTransition(kind->Kind) ? w->TransType : 0);
        EXPECT_NEAR(r->IOStaMult, w->IOStaMult, 5e-7);
        EXPECT_EQ(r->IOStaMultSet, 1);
        if (kind->Kind == THKind::Circle)
            EXPECT_EQ(r->Azimuth, 0.0); // the circle's record holds no azimuth
        else
            EXPECT_NEAR(r->Azimuth, w->Azimuth, 0.005 / 3600 * Pi / 180); // D.MMSS to 0.01"
    }
}

// The seven fields carry no factor and are followed by the next keyword. ReadIt stops without
// consuming that keyword, sets the factor to 1 and marks it set. The first getline then takes only
// the carriage return left on the data line.
TEST(THSegmentRecord, MissingFactorLeavesTheNextKeywordToTheFileReader) {
    std::istringstream is("0.0000,0.0000,0.0000,100.0000,100.0000,0.0000,0.000000\r\nCircle\r\n1,2");
    THLine line;
    line.IOStaMultSet = 0;
    line.ReadIt(is, true);
    EXPECT_TRUE(is.good());
    EXPECT_EQ(line.StaE, 100.0);
    EXPECT_EQ(line.X2, 100.0);
    EXPECT_EQ(line.IOStaMult, 1.0);
    EXPECT_EQ(line.IOStaMultSet, 1);
    std::string rest;
    std::getline(is, rest); // the rest of the data line
    std::getline(is, rest);
    EXPECT_EQ(rest, "Circle\r");
}

// A circle record has ten fields: Radius is the seventh, Yc the ninth and the factor the tenth.
TEST(THSegmentRecord, TrailingFactorEndOfTextAndReadMultOff) {
    {
        std::istringstream is("1,2,3,4,5,6,7,8,9,2.5");
        THCircle arc;
        arc.ReadIt(is, true);
        EXPECT_EQ(arc.Radius, 7.0);
        EXPECT_EQ(arc.Yc, 9.0);
        EXPECT_EQ(arc.IOStaMult, 2.5);
    }
    {
        // The record ends the text: nothing left is no error.
        std::istringstream is("1,2,3,4,5,6,7.3000");
        THLine line;
        line.ReadIt(is, true);
        EXPECT_FALSE(is.fail());
        EXPECT_EQ(line.IOStaMult, 1.0);
        EXPECT_EQ(line.IOStaMultSet, 1);
        EXPECT_NEAR(line.Azimuth, 7.5 * Pi / 180, 1e-12);
    }
    {
        // Without readMult the factor is neither read nor touched.
        std::istringstream is("1,2,3,4,5,6,7,8,9,2.5");
        THCircle arc;
        arc.IOStaMult = 3.0;
        // With readMult false, reading stops before the factor field, so the next character in the
        // stream is its comma.
        arc.ReadIt(is, false);
        EXPECT_EQ(arc.IOStaMult, 3.0);
        EXPECT_EQ(arc.IOStaMultSet, 0);
        char c;
        is >> c;
        EXPECT_EQ(c, ',');
    }
    {
        // A factor of 0 would divide every station: it is read as the default.
        std::istringstream is("1,2,3,4,5,6,7,0.000000");
        THLine line;
        line.ReadIt(is, true);
        EXPECT_EQ(line.IOStaMult, 1.0);
    }
}

// The third field, x, fails the stream. The first field has already been read into StaS, and the
// factor keeps its default of 1.
TEST(THSegmentRecord, MalformedNumberLeavesTheStreamFailed) {
    std::istringstream is("1,2,x,4,5,6,7,1.0\r\nLine\r\n");
    THLine line;
    line.ReadIt(is, true);
    EXPECT_TRUE(is.fail()); // for the file reader to see
    EXPECT_EQ(line.StaS, 1.0);
    EXPECT_EQ(line.IOStaMult, 1.0);
}

} // namespace
