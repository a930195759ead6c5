#pragma once
// A table of strings addressed as the grid addresses it: Cells(col, row), row 0 the title row.
// The model shows rows 1 and below as its rows and row 0 as the horizontal header, so that the
// view keeps the titles in place while scrolling.

#include <QAbstractTableModel>
#include <QString>
#include <string>
#include <vector>

namespace platform {

class TStringTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TStringTableModel(QObject* parent = nullptr);

    // Grid rows including the title row (at least 1) and columns (at least 0).
    int GridRowCount() const { return static_cast<int>(FRows.size()); }
    int GridColCount() const { return FColCount; }
    void SetGridRowCount(int rows);
    void SetGridColCount(int cols);

    // Cell text; an address outside the table reads as empty text and is not written.
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    // A number cell: kept as the number and shown as FormatFloat shows it with the pattern of
    // intDigits zeros, a point and decimals zeros. CellNumber gives the number back (false for a
    // cell that holds text).
    void SetCellNumber(int col, int row, double value, int intDigits, int decimals);
    bool CellNumber(int col, int row, double& value) const;
    // Cell(col, row).size() without making the text where it can be told from the number.
    qsizetype CellTextLength(int col, int row) const;

    // While an update is open, SetCell emits no change signals; EndUpdate announces one reset.
    void BeginUpdate();
    void EndUpdate();

    // Room in a row for cells still to come (texts of textBytes UTF-8 bytes in all, numbers and
    // cells left null before them), so that a row filled cell by cell is allocated once.
    void ReserveGridRow(int row, int texts, std::size_t textBytes, int numbers, int nulls);

    // Inserts an empty grid row before row (1 .. row count) / removes a grid row (from 1).
    void InsertGridRow(int row);
    void RemoveGridRow(int row);

    // Item flags: editable when the grid allows editing.
    void SetEditable(bool editable) { FEditable = editable; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Each row is one byte string of its cells in column order (a cell of a station table row
    // would otherwise be a heap string of its own): a text cell is its length and its UTF-8
    // bytes, a number cell its double and pattern; cells past the row's end are null.
    std::vector<std::string> FRows; // row 0 the titles
    void ReplaceCell(int col, int row, const char* cell, std::size_t size);
    void CellChanged(int col, int row);
    int FColCount = 0;
    int FUpdateDepth = 0;
    bool FEditable = true;
};

} // namespace platform
