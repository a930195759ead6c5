#pragma once
// Whether a cell of the IP or VIP table can go into its text file as it stands: the table files
// have no quoting, so a cell that holds what ends a cell in the file, or a character without a
// code page 949 form, would read back as something else.

#include <QString>

namespace tablefiles {

// Why the cell's text cannot be written, as a message naming the table ("IP", "VIP"), the row,
// the column's title and what to do; empty when it can. A line break ends every cell; a ","
// ends one where commaEnds (the fields of an IP table row).
QString CellFault(const char* table, int row, const QString& column, const QString& text, bool commaEnds);

// The same for the start station of the IP table (one line of its own).
QString StartStationFault(const QString& text);

} // namespace tablefiles
