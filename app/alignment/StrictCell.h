#pragma once
// The strict conversion of a table cell whose failure names the cell's row: the IP tables'
// readers convert every cell with it and catch TBadRow once, to name the row in their message.

#include <QString>

#include "platform/vcl/SysUtils.h"

namespace tablecells {

// A cell of Row that is no number (or a row that cannot be read for another reason).
struct TBadRow {
    int Row;
};

// The class library's strict conversion of text, the cell of row; TBadRow{row} when it fails.
inline double StrictCell(const QString& text, int row) {
    try {
        return StrToFloat(text);
    } catch (const EConvertError&) {
        throw TBadRow{row};
    }
}

} // namespace tablecells
