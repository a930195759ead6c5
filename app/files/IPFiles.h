#pragma once
// The horizontal IP page's text files (".ipt"): the IP table file ("IPT2": the table as typed)
// and the IP reports (the IPs as computed, clothoid and cubic-parabola variants), and the
// readers that put either form back into the IP grid. Plain functions on the grid; messages go
// to the user through MessageBoxA.
//
// Files are code page 949 text with CR LF line ends; readers take at most 1023 bytes of a line
// and accept LF alone. Every reader parses the whole file before it touches the grid: a file
// it refuses leaves the grid and the start station as they were.

#include <QString>
#include <functional>

#include "IPRecord.h"
#include "SubwayIP.h"
#include "platform/win/SaveFailure.h"

namespace platform {
class TAdvStringGrid;
}

namespace ipfiles {

// The rows of the grid from row 1 up to the first whose name compares below " ", with the cells
// of ipType (0 clothoid: name, N, E, R, R2, A1, A2; 1 cubic: name, N, E, R, X; 2 subway: the
// ten columns), written as the table file with the start station text as typed. The save's
// answer; not written, naming the cause: fewer than two rows, a cell (by row and column) or the
// start station holding what the file could not read back (a "," or a line break, a character
// without a code page 949 form), or the writer's own cause.
platform::TSaveResult WriteIPT2File(const QString& path, const platform::TAdvStringGrid& grid, int ipType,
                                    const QString& startSta);

// The IP report of the list: clothoid variant, or the cubic one (its parameter X is the
// record's A1). Not written when a value is not finite (the IP named) or the save fails.
platform::TSaveResult WriteIPReport(const QString& path, const TIPList& list, bool cubic);
// The subway IP report: first line "Subway", figures with three decimals, IA with six; BP's and
// EP's lines hold the stations where the laid road starts and ends, which the reader takes as the
// start station and the IP stations of BP and EP.
platform::TSaveResult WriteSubwayIPReport(const QString& path, const std::vector<tagIPSub>& list);

// Asked by a reader after the whole file was read and before the grid changes, with the IP type
// of the file's table (0 clothoid, 1 cubic, 2 subway): false when the page does not take it.
using TTakeType = std::function<bool(int type)>;

// The outcome of a reader: 1 read; 0 otherwise, after one message (the refusal's own, "파일이
// 너무 큽니다." with the limit, "파일 열기 에러!!" for a file that cannot be read, or "IP 파일을
// 열지 못 했습니다"); -1 when takeType declined the file's type. startSta receives the start station when the file gives
// one (unchanged otherwise). A read empties the grid's data rows before it fills them.
//
// The table file: "IPT2", a type word, the start station, the row count and that many rows,
// each with every field of its type. A first line or type word that is none of these, a count
// beyond the lines or a row with fewer or more fields: "IP 파일이 아닙니다!!".
int ReadIPT2File(const QString& path, platform::TAdvStringGrid& grid, QString& startSta,
                 const TTakeType& takeType);
// A clothoid (cubic false) or cubic report, or an IP table file as ReadIPT2File reads it. A report
// (the table read back as BP, IP1 ... EP: it holds no names) is IP1 with its station, IP2 ... with their radius and the six lines of their curve, and the
// last IP with its station; anything else (an IP line without its closing parenthesis, a
// curve without its lines, a value that is no number, a report cut short) is refused with "IP
// 파일이 아닙니다!!", a report of the other kind with "크로소이드가 아닙니다" or "3차 포물선이
// 아닙니다".
int ReadIPReport(const QString& path, platform::TAdvStringGrid& grid, QString& startSta, bool cubic,
                 const TTakeType& takeType);
// A subway report: "Subway", then the records as above with nine lines to a curve; or an IP
// table file, as ReadIPT2File reads it.
int ReadSubwayIPReport(const QString& path, platform::TAdvStringGrid& grid, QString& startSta,
                       const TTakeType& takeType);

} // namespace ipfiles
