#pragma once
// A tunnel project file written byte by byte (little-endian, packed): a line and a circle of
// radius 500, one grade line, the tunnel data and the tail with the page grids.

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <strings.h>

#include "FileBytes.h"
#include "platform/win/Cp949.h"

namespace tunnelfixture {

using filebytes::TBytes;

inline const double ArcEndN = 100 + 500 * std::sin(0.1);
inline const double ArcEndE = 500 * (1 - std::cos(0.1));

// A cell: the text in code page 949, as the files of the original platform hold it.
inline void Cell(TBytes& b, const char* utf8) {
    std::string cp949;
    ASSERT_TRUE(platform::Utf8ToCp949(utf8, cp949));
    b.Text(cp949, 20);
}

struct TFixtureOptions {
    const char* Tag = "V1.0";
    bool Plan = true;
    bool Profile = true;
    bool Tail = true;
    int Check = 0;
    double StaInterval = 10.0; // H3
    int IPType = 1;            // cubic parabola
    int IPCols = 5;            // the cubic layout's columns
    int ArcCols = 4;
    double LineEndN = 100.0; // the first record's end northing
};

// Blocks 1 to 6, and the tail unless left out. Returns the file's bytes; tunnelEnd gets the
// length of blocks 1 to 6.
inline std::string MakeTunnelFile(const TFixtureOptions& o, std::size_t* tunnelEnd = nullptr) {
    TBytes b;
    b.Text(o.Tag, 20);
    if (strcasecmp(o.Tag, "V1.5") == 0) {
        b.I32(7);
        b.F64(1.0);
        b.F64(2.0);
        b.F64(3.0);
    }
    b.F64(1.5);           // H1 -> AuxValue1
    b.F64(2.5);           // H2 -> AuxValue2
    b.F64(o.StaInterval); // H3 -> StaInterval
    if (o.Plan) {
        b.I32(2);
        // Kind 1 line, points northing first: station 0 (N 0, E 0) to station 100 (N 100, E 0).
        b.I32(1);
        for (double v : {0.0, 0.0, 0.0, 100.0, o.LineEndN, 0.0, 0.0})
            b.F64(v);
        b.F64(1.0);
        // Kind 2 circle of radius 500 from station 100 to 150, turning right from north: 0.1 rad,
        // so its end lies at N 100 + 500 sin 0.1, E 500 (1 - cos 0.1).
        b.I32(2);
        for (double v : {100.0, 100.0, 0.0, 150.0, ArcEndN, ArcEndE, 0.0})
            b.F64(v);
        b.F64(500.0);
        b.I32(0);
        b.F64(1.0);
    } else {
        b.I32(0);
    }
    if (o.Profile) {
        b.I32(1);
        b.I32(1);
        for (double v : {0.0, 50.0, 150.0, 53.0, 2.0, 0.0})
            b.F64(v);
    } else {
        b.I32(0);
    }
    // Tunnel data: ignored int32; 1 record of 40 bytes; 2 of 32 after an ignored int32; 1 of
    // 528; none of 528; one section with counts 1, 0, ..., 0, 2 (three TSeg records of 104).
    b.I32(99);
    b.I32(1);
    b.Zeros(40);
    b.I32(2);
    b.I32(12345);
    b.Zeros(64);
    b.I32(1);
    b.Zeros(528);
    b.I32(0);
    b.I32(1);
    b.Text("구간1", 256);
    for (int c = 0; c < 18; ++c)
        b.I32(c == 0 ? 1 : c == 17 ? 2 : 0);
    b.Zeros(3 * 104);
    if (tunnelEnd) *tunnelEnd = b.Size();
    if (!o.Tail) return b.Data();

    b.I32(o.IPType);
    b.F64(12.5); // edIPSSta
    b.F64(3.0);  // edIPArcSSta
    b.I32(2);    // IP rows
    b.I32(o.IPCols);
    b.I32(0); // arc rows
    b.I32(o.ArcCols);
    // Two rows of the cubic layout, other layouts padded with empty cells or cut.
    const char* ipCells[2][5] = {{"BP", "0", "0", "__", ""}, {"IP1", "100", "0", "300", "40"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < o.IPCols; ++c)
            Cell(b, c < 5 ? ipCells[r][c] : "");
    b.I32(1); // VIP rows
    for (const char* c : {"BVC", "0", "50", "__"})
        Cell(b, c);
    b.I32(1); // reference rows
    b.I32(4); // reference columns
    for (const char* c : {"기준1", "10", "20", "500"})
        Cell(b, c);
    b.F64(7.25);    // edIPArcSSta2
    b.I32(o.Check); // cbArcGrid2
    return b.Data();
}

} // namespace tunnelfixture
