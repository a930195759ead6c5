#include "platform/grid/StringTableModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/vcl/SysUtils.h"

namespace platform {

namespace {

// Cell encoding within a row: a first byte below LongText is the length of a short UTF-8 text
// that follows; LongText is followed by a 4-byte length and the text; Number by the double and
// the pattern's integer and decimal digit counts; Null is a cell never written.
constexpr unsigned char LongText = 0xF0;
constexpr unsigned char Number = 0xF1;
constexpr unsigned char Null = 0xFF;
constexpr std::size_t NumberSize = 1 + sizeof(double) + 2;

std::size_t CellSize(const char* p) {
    const unsigned char h = static_cast<unsigned char>(*p);
    if (h < LongText) return 1 + h;
    if (h == LongText) {
        std::uint32_t n;
        std::memcpy(&n, p + 1, sizeof n);
        return 5 + n;
    }
    if (h == Number) return NumberSize;
    return 1;
}

// Start and size of cell col in the row; false when the row ends before it, with count the
// number of cells it holds.
bool FindCell(const std::string& row, int col, std::size_t& at, std::size_t& size, int& count) {
    std::size_t p = 0;
    int c = 0;
    for (; p < row.size(); ++c) {
        const std::size_t n = CellSize(row.data() + p);
        if (c == col) {
            at = p;
            size = n;
            return true;
        }
        p += n;
    }
    count = c;
    return false;
}

bool FindCell(const std::string& row, int col, std::size_t& at, std::size_t& size) {
    int count = 0;
    return FindCell(row, col, at, size, count);
}

// The text of UTF-8 bytes. ASCII, which most cells are, is widened as Latin-1, the same text
// without the UTF-8 decoder's work.
QString TextOfUtf8(const char* text, std::size_t size) {
    const qsizetype n = static_cast<qsizetype>(size);
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return QString::fromUtf8(text, n);
    return QString::fromLatin1(text, n);
}

// Texts of at most ShortTextMax UTF-16 units without surrogates: each unit is one to three
// UTF-8 bytes, so the encoded cell fits a small buffer and its length byte stays below LongText.
constexpr qsizetype ShortTextMax = 79;
static_assert(3 * ShortTextMax < LongText);

// Writes the cell of a non-null such text (length byte, then UTF-8) to cell; false for any other
// text, which the caller encodes through QString::toUtf8.
bool EncodeShortText(const QString& text, char* cell) {
    if (text.isNull() || text.size() > ShortTextMax) return false;
    char* out = cell + 1;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
        } else if (c < 0x800) {
            *out++ = static_cast<char>(0xC0 | (c >> 6));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c < 0xE000) {
            return false;
        } else {
            *out++ = static_cast<char>(0xE0 | (c >> 12));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    cell[0] = static_cast<char>(out - cell - 1);
    return true;
}

// The content of a number cell.
struct TNumberCell {
    double Value;
    int IntDigits, Decimals;
};

// The number cell that starts at p.
TNumberCell NumberAt(const char* p) {
    TNumberCell n;
    std::memcpy(&n.Value, p + 1, sizeof n.Value);
    n.IntDigits = static_cast<unsigned char>(p[1 + sizeof n.Value]);
    n.Decimals = static_cast<unsigned char>(p[2 + sizeof n.Value]);
    return n;
}

// The number cell of the row at col; false when the row has no number cell there.
bool FindNumber(const std::string& row, int col, TNumberCell& n) {
    std::size_t at = 0, size = 0;
    if (!FindCell(row, col, at, size) || static_cast<unsigned char>(row[at]) != Number) return false;
    n = NumberAt(row.data() + at);
    return true;
}

// A number cell's text as FormatFixed writes it, in a buffer that always holds it.
struct TNumberText {
    char Text[FixedTextCapacity(255, 255)];
    qsizetype Length;
    explicit TNumberText(const TNumberCell& n)
        : Length(FormatFixed(Text, Text + sizeof Text, n.Value, n.IntDigits, n.Decimals) - Text) {}
};

// Keeps the first cols cells of the row.
void TruncateRow(std::string& row, int cols) {
    std::size_t at = 0, size = 0;
    if (FindCell(row, cols, at, size)) row.resize(at);
}

} // namespace

TStringTableModel::TStringTableModel(QObject* parent) : QAbstractTableModel(parent), FRows(1) {}

void TStringTableModel::SetGridRowCount(int rows) {
    rows = std::max(rows, 1);
    const int old = GridRowCount();
    if (rows == old) return;
    const bool signal = FUpdateDepth == 0;
    if (rows > old) {
        if (signal) beginInsertRows(QModelIndex(), old - 1, rows - 2);
        FRows.resize(static_cast<std::size_t>(rows));
        if (signal) endInsertRows();
    } else {
        if (signal) beginRemoveRows(QModelIndex(), rows - 1, old - 2);
        FRows.resize(static_cast<std::size_t>(rows));
        // A table cut to a small part of its rows gives their slots back as well.
        if (FRows.capacity() > 4 * FRows.size() + 1024) FRows.shrink_to_fit();
        if (signal) endRemoveRows();
    }
}

void TStringTableModel::SetGridColCount(int cols) {
    cols = std::max(cols, 0);
    if (cols == FColCount) return;
    const bool signal = FUpdateDepth == 0;
    if (signal) {
        if (cols > FColCount)
            beginInsertColumns(QModelIndex(), FColCount, cols - 1);
        else
            beginRemoveColumns(QModelIndex(), cols, FColCount - 1);
    }
    const bool grow = cols > FColCount;
    FColCount = cols;
    if (!grow)
        for (auto& row : FRows)
            TruncateRow(row, cols);
    if (signal) {
        if (grow)
            endInsertColumns();
        else
            endRemoveColumns();
    }
}

QString TStringTableModel::Cell(int col, int row) const {
    if (col < 0 || col >= FColCount || row < 0 || row >= GridRowCount()) return QString();
    const std::string& r = FRows[static_cast<std::size_t>(row)];
    std::size_t at = 0, size = 0;
    if (!FindCell(r, col, at, size)) return QString();
    const char* p = r.data() + at;
    const unsigned char h = static_cast<unsigned char>(*p);
    if (h == Null) return QString();
    if (h == Number) {
        const TNumberText text(NumberAt(p));
        return QString::fromLatin1(text.Text, text.Length);
    }
    const std::size_t header = h == LongText ? 5 : 1;
    if (size == header) return QStringLiteral(""); // empty, not null
    return TextOfUtf8(p + header, size - header);
}

qsizetype TStringTableModel::CellTextLength(int col, int row) const {
    if (col < 0 || col >= FColCount || row < 0 || row >= GridRowCount()) return 0;
    const std::string& r = FRows[static_cast<std::size_t>(row)];
    std::size_t at = 0, size = 0;
    if (!FindCell(r, col, at, size)) return 0;
    const unsigned char h = static_cast<unsigned char>(r[at]);
    if (h == Null) return 0;
    if (h != Number) {
        // An ASCII text is as long as its bytes; any other is counted from its text.
        const std::size_t header = h == LongText ? 5 : 1;
        for (std::size_t k = at + header; k < at + size; ++k)
            if (static_cast<unsigned char>(r[k]) >= 0x80) return Cell(col, row).size();
        return static_cast<qsizetype>(size - header);
    }
    const TNumberCell n = NumberAt(r.data() + at);
    // The text is a sign, the integer digits (at least n.IntDigits) and the decimals. Away from
    // the values where rounding at the last decimal adds a digit or removes the sign, these
    // follow from the magnitude; near them the text is made and counted.
    // Half a unit of the last decimal, for 0 to 15 decimals (a long table asks for every cell).
    static constexpr double Halves[] = {0.5,    0.05,   0.005,  5e-4,   5e-5,   5e-6,   5e-7,   5e-8,
                                        5e-9,   5e-10,  5e-11,  5e-12,  5e-13,  5e-14,  5e-15,  5e-16};
    const double a = std::fabs(n.Value);
    if (!std::isfinite(a) || a >= 1e15 || n.Decimals > 15) return TNumberText(n).Length;
    const double half = Halves[n.Decimals];
    auto near = [](double x, double edge) { return std::fabs(x - edge) <= 1e-9 * std::max(edge, 1e-300); };
    if (near(a, half)) return TNumberText(n).Length;
    // The digits of the rounded integer part, without leading zeros: one for each power of ten
    // the value reaches, less half a unit; near the last power passed or the next one, the text
    // decides.
    int digits = 0;
    double p = 1.0;
    while (digits < 16 && !(a < p - half)) {
        p *= 10.0;
        ++digits;
    }
    if (near(a, p - half) || (digits > 0 && near(a, p / 10.0 - half))) return TNumberText(n).Length;
    const bool minus = std::signbit(n.Value) && a > half;
    return (minus ? 1 : 0) + std::max(digits, n.IntDigits) + (n.Decimals > 0 ? 1 + n.Decimals : 0);
}

void TStringTableModel::ReplaceCell(int col, int row, const char* cell, std::size_t size) {
    std::string& r = FRows[static_cast<std::size_t>(row)];
    std::size_t at = 0, old = 0;
    int count = 0;
    if (!FindCell(r, col, at, old, count)) {
        // Null cells up to the column, then the cell.
        r.append(static_cast<std::size_t>(col - count), static_cast<char>(Null));
        r.append(cell, size);
        return;
    }
    r.replace(at, old, cell, size);
}

void TStringTableModel::CellChanged(int col, int row) {
    if (FUpdateDepth > 0) return;
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
    } else {
        const QModelIndex i = index(row - 1, col);
        emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
    }
}

void TStringTableModel::SetCell(int col, int row, const QString& text) {
    if (col < 0 || col >= FColCount || row < 0 || row >= GridRowCount()) return;
    const std::string& r = FRows[static_cast<std::size_t>(row)];
    std::size_t at = 0, old = 0;
    const bool found = FindCell(r, col, at, old);
    if (text.isNull()) {
        if (!found || static_cast<unsigned char>(r[at]) == Null) return;
        const char null = static_cast<char>(Null);
        ReplaceCell(col, row, &null, 1);
        CellChanged(col, row);
        return;
    }
    // Most cells are short texts without surrogates: they are encoded on the stack, and comparing
    // the encoded cell with the stored one byte by byte is the same as comparing the texts.
    char cell[1 + 3 * ShortTextMax];
    if (EncodeShortText(text, cell)) {
        const std::size_t size = 1 + static_cast<unsigned char>(cell[0]);
        if (found && old == size && std::memcmp(r.data() + at, cell, size) == 0) return;
        ReplaceCell(col, row, cell, size);
        CellChanged(col, row);
        return;
    }
    double number;
    if (!CellNumber(col, row, number) && Cell(col, row) == text) return;
    const QByteArray utf8 = text.toUtf8();
    const std::uint32_t n = static_cast<std::uint32_t>(utf8.size());
    char header[5];
    std::size_t headerSize = 1;
    if (n < LongText) {
        header[0] = static_cast<char>(n);
    } else {
        header[0] = static_cast<char>(LongText);
        std::memcpy(header + 1, &n, sizeof n);
        headerSize = 5;
    }
    std::string encoded(header, headerSize);
    encoded.append(utf8.constData(), n);
    ReplaceCell(col, row, encoded.data(), encoded.size());
    CellChanged(col, row);
}

void TStringTableModel::SetCellNumber(int col, int row, double value, int intDigits, int decimals) {
    if (col < 0 || col >= FColCount || row < 0 || row >= GridRowCount()) return;
    char cell[NumberSize];
    cell[0] = static_cast<char>(Number);
    std::memcpy(cell + 1, &value, sizeof value);
    cell[1 + sizeof value] = static_cast<char>(std::clamp(intDigits, 0, 255));
    cell[2 + sizeof value] = static_cast<char>(std::clamp(decimals, 0, 255));
    ReplaceCell(col, row, cell, sizeof cell);
    CellChanged(col, row);
}

void TStringTableModel::ReserveGridRow(int row, int texts, std::size_t textBytes, int numbers, int nulls) {
    if (row < 0 || row >= GridRowCount()) return;
    std::string& r = FRows[static_cast<std::size_t>(row)];
    // A short text's header is its length byte; a longer one grows the row itself if it comes.
    r.reserve(r.size() + static_cast<std::size_t>(std::max(texts, 0)) + textBytes +
              static_cast<std::size_t>(std::max(numbers, 0)) * NumberSize + static_cast<std::size_t>(std::max(nulls, 0)));
}

bool TStringTableModel::CellNumber(int col, int row, double& value) const {
    if (col < 0 || col >= FColCount || row < 0 || row >= GridRowCount()) return false;
    TNumberCell n;
    if (!FindNumber(FRows[static_cast<std::size_t>(row)], col, n)) return false;
    value = n.Value;
    return true;
}

void TStringTableModel::BeginUpdate() {
    if (FUpdateDepth++ == 0) beginResetModel();
}

void TStringTableModel::EndUpdate() {
    if (FUpdateDepth > 0 && --FUpdateDepth == 0) {
        // Rows filled cell by cell grew by doubling: give back what a full table would keep.
        for (std::string& row : FRows)
            if (row.capacity() > row.size() + 32) row.shrink_to_fit();
        endResetModel();
    }
}

void TStringTableModel::InsertGridRow(int row) {
    row = std::clamp(row, 1, GridRowCount());
    const bool signal = FUpdateDepth == 0;
    if (signal) beginInsertRows(QModelIndex(), row - 1, row - 1);
    FRows.insert(FRows.begin() + row, std::string());
    if (signal) endInsertRows();
}

void TStringTableModel::RemoveGridRow(int row) {
    if (row < 1 || row >= GridRowCount()) return;
    const bool signal = FUpdateDepth == 0;
    if (signal) beginRemoveRows(QModelIndex(), row - 1, row - 1);
    FRows.erase(FRows.begin() + row);
    if (signal) endRemoveRows();
}

int TStringTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : GridRowCount() - 1;
}

int TStringTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FColCount;
}

QVariant TStringTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return QVariant();
    return Cell(index.column(), index.row() + 1);
}

bool TStringTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    SetCell(index.column(), index.row() + 1, value.toString());
    return true;
}

QVariant TStringTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    if (orientation == Qt::Horizontal) return Cell(section, 0);
    return section + 1;
}

Qt::ItemFlags TStringTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (FEditable) f |= Qt::ItemIsEditable;
    return f;
}

} // namespace platform
