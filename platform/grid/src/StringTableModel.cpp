#include "platform/grid/StringTableModel.h"

#include <algorithm>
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

// Start and size of cell col in the row; false when the row ends before it.
bool FindCell(const std::string& row, int col, std::size_t& at, std::size_t& size) {
    std::size_t p = 0;
    for (int c = 0; p < row.size(); ++c) {
        const std::size_t n = CellSize(row.data() + p);
        if (c == col) {
            at = p;
            size = n;
            return true;
        }
        p += n;
    }
    return false;
}

// Keeps the first cols cells of the row.
void TruncateRow(std::string& row, int cols) {
    std::size_t at, size;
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
    std::size_t at, size;
    if (!FindCell(r, col, at, size)) return QString();
    const char* p = r.data() + at;
    const unsigned char h = static_cast<unsigned char>(*p);
    if (h == Null) return QString();
    if (h == Number) {
        double value;
        std::memcpy(&value, p + 1, sizeof value);
        const int intDigits = static_cast<unsigned char>(p[1 + sizeof value]);
        const int decimals = static_cast<unsigned char>(p[2 + sizeof value]);
        char text[FixedTextCapacity(255, 255)];
        const char* end = FormatFixed(text, text + sizeof text, value, intDigits, decimals);
        return QString::fromLatin1(text, end - text);
    }
    const std::size_t header = h == LongText ? 5 : 1;
    if (size == header) return QStringLiteral(""); // empty, not null
    return QString::fromUtf8(p + header, static_cast<qsizetype>(size - header));
}

void TStringTableModel::ReplaceCell(int col, int row, const char* cell, std::size_t size) {
    std::string& r = FRows[static_cast<std::size_t>(row)];
    std::size_t at, old;
    if (!FindCell(r, col, at, old)) {
        // Null cells up to the column, then the cell.
        int count = 0;
        for (std::size_t p = 0; p < r.size(); p += CellSize(r.data() + p))
            ++count;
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
    double number;
    if (!CellNumber(col, row, number)) {
        const QString cell = Cell(col, row);
        if (cell == text && cell.isNull() == text.isNull()) return;
    }
    if (text.isNull()) {
        const char null = static_cast<char>(Null);
        ReplaceCell(col, row, &null, 1);
    } else {
        const QByteArray utf8 = text.toUtf8();
        const std::uint32_t n = static_cast<std::uint32_t>(utf8.size());
        char cell[5];
        std::size_t header = 1;
        if (n < LongText) {
            cell[0] = static_cast<char>(n);
        } else {
            cell[0] = static_cast<char>(LongText);
            std::memcpy(cell + 1, &n, sizeof n);
            header = 5;
        }
        std::string encoded(cell, header);
        encoded.append(utf8.constData(), n);
        ReplaceCell(col, row, encoded.data(), encoded.size());
    }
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

bool TStringTableModel::CellNumber(int col, int row, double& value) const {
    if (col < 0 || col >= FColCount || row < 0 || row >= GridRowCount()) return false;
    const std::string& r = FRows[static_cast<std::size_t>(row)];
    std::size_t at, size;
    if (!FindCell(r, col, at, size) || static_cast<unsigned char>(r[at]) != Number) return false;
    std::memcpy(&value, r.data() + at + 1, sizeof value);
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
