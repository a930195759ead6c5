#include "platform/grid/StringTableModel.h"

#include <algorithm>

namespace platform {

TStringTableModel::TStringTableModel(QObject* parent) : QAbstractTableModel(parent), FRows(1) {}

void TStringTableModel::SetGridRowCount(int rows) {
    rows = std::max(rows, 1);
    const int old = GridRowCount();
    if (rows == old) return;
    const bool signal = FUpdateDepth == 0;
    if (rows > old) {
        if (signal) beginInsertRows(QModelIndex(), old - 1, rows - 2);
        FRows.resize(static_cast<std::size_t>(rows),
                     std::vector<QString>(static_cast<std::size_t>(FColCount)));
        if (signal) endInsertRows();
    } else {
        if (signal) beginRemoveRows(QModelIndex(), rows - 1, old - 2);
        FRows.resize(static_cast<std::size_t>(rows));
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
    for (auto& row : FRows)
        row.resize(static_cast<std::size_t>(cols));
    if (signal) {
        if (grow)
            endInsertColumns();
        else
            endRemoveColumns();
    }
}

QString TStringTableModel::Cell(int col, int row) const {
    if (col < 0 || col >= FColCount || row < 0 || row >= GridRowCount()) return QString();
    return FRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void TStringTableModel::SetCell(int col, int row, const QString& text) {
    if (col < 0 || col >= FColCount || row < 0 || row >= GridRowCount()) return;
    QString& cell = FRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    if (cell == text && cell.isNull() == text.isNull()) return;
    cell = text;
    if (FUpdateDepth > 0) return;
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
    } else {
        const QModelIndex i = index(row - 1, col);
        emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
    }
}

void TStringTableModel::BeginUpdate() {
    if (FUpdateDepth++ == 0) beginResetModel();
}

void TStringTableModel::EndUpdate() {
    if (FUpdateDepth > 0 && --FUpdateDepth == 0) endResetModel();
}

void TStringTableModel::InsertGridRow(int row) {
    row = std::clamp(row, 1, GridRowCount());
    const bool signal = FUpdateDepth == 0;
    if (signal) beginInsertRows(QModelIndex(), row - 1, row - 1);
    FRows.insert(FRows.begin() + row, std::vector<QString>(static_cast<std::size_t>(FColCount)));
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
