#pragma once
// The vertical IP page's text files: the VIP table file (".vip", "VIP File 1.0": every cell of
// the table as typed, one a line) and the VIP report (".vpt": each VIP with its curve's start
// and end points and the grades before and after it). Plain functions on the VIP grid (name,
// station, elevation, curve length); messages go to the user through MessageBoxA.
//
// Code page 949 text with CR LF line ends; readers take at most 1023 bytes of a line and accept
// LF alone. The readers parse the whole file before they touch the grid.

#include <QString>

namespace platform {
class TAdvStringGrid;
}

namespace vipfiles {

// 1 written; 0 with fewer than two rows (name and station filled), or when the save fails.
int WriteVIPFile(const QString& path, const platform::TAdvStringGrid& grid);
// 1 written; 0 with fewer than two rows (name, station and elevation filled), when a grade
// cannot be computed (two VIPs at one station), or when the save fails.
int WriteVPTFile(const QString& path, const platform::TAdvStringGrid& grid);
// 1 read; 0 for a missing or unreadable file, a table file with another first line (after the
// message "VIP 파일이 아닙니다."), or counts that the file's lines do not hold.
int ReadVIPFile(const QString& path, platform::TAdvStringGrid& grid);
// 1 read; 0 for a missing or unreadable file.
int ReadVPTFile(const QString& path, platform::TAdvStringGrid& grid);

} // namespace vipfiles
