#pragma once
// The vertical IP page's text files: the VIP table file (".vip", "VIP File 1.0": every cell of
// the table as typed, one a line) and the VIP report (".vpt": each VIP with its curve's start
// and end points and the grades before and after it). Plain functions on the VIP grid (name,
// station, elevation, curve length); messages go to the user through MessageBoxA.
//
// Code page 949 text with CR LF line ends; readers take at most 1023 bytes of a line and accept
// LF alone. The readers parse the whole file before they touch the grid.

#include <QString>

#include "platform/win/SaveFailure.h"

namespace platform {
class TAdvStringGrid;
}

namespace vipfiles {

// The save's answer; not written, naming the cause, with fewer than two rows (name and station
// filled), a cell (by row and column) that would read back as something else (a line break,
// the empty cell's mark "__", a character without a code page 949 form), or the writer's cause.
platform::TSaveResult WriteVIPFile(const QString& path, const platform::TAdvStringGrid& grid);
// The same with fewer than two rows (name, station and elevation filled), or a grade that cannot
// be computed (two VIPs at one station, the rows named).
platform::TSaveResult WriteVPTFile(const QString& path, const platform::TAdvStringGrid& grid);
// The readers answer 1 read, or 0 after one message: "VIP 파일이 아닙니다." for a file they
// refuse, "파일이 너무 큽니다." with the limit, "VIP 파일을 열지 못 했습니다" for a missing or
// unreadable file.
//
// The table file: every data cell of the grid is emptied before the file's cells go in. Refused:
// another first line, or counts that the file's lines do not hold.
int ReadVIPFile(const QString& path, platform::TAdvStringGrid& grid);
// The report.
int ReadVPTFile(const QString& path, platform::TAdvStringGrid& grid);
// The page's "열 기": the table file when the first line says so ("VIP File 1.0"), otherwise the
// report, whatever the file's name or the dialog's filter.
int ReadVIPPageFile(const QString& path, platform::TAdvStringGrid& grid);

} // namespace vipfiles
