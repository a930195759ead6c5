#pragma once
// The string grid of the program's tables, with the grid pack's interface as the program uses it.
// Cells are addressed (col, row) by their real column index, hidden columns included; row 0 is
// the title row, shown as the header. Events are plain callbacks that the main window binds.
//
// Event order that handlers rely on: entering a cell fires OnSelectCell (which may refuse) and
// then OnCanEditCell (handlers may write cells in it); starting an edit fires OnCanEditCell
// again and then OnGetEditorType; finishing it fires OnCellValidate before the text is stored.
// Writing cells from code fires nothing.

#include <QStringList>
#include <QTableView>
#include <functional>
#include <vector>

#include "platform/grid/StringTableModel.h"

namespace platform {

// The cell editors the program chooses between.
enum class TEditorType {
    edNormal,   // plain text
    edComboList // drop-down list that accepts only its items
};

class TAdvStringGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(int ColCount READ ColCount WRITE SetColCount)
    Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
    Q_PROPERTY(bool Editing READ Editing WRITE SetEditing)
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE SetDefaultColWidth)
    Q_PROPERTY(QStringList Titles READ Titles WRITE SetTitles)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)

public:
    explicit TAdvStringGrid(QWidget* parent = nullptr);

    int ColCount() const { return FModel->GridColCount(); }
    void SetColCount(int cols);
    int RowCount() const { return FModel->GridRowCount(); }
    void SetRowCount(int rows);

    QString Cells(int col, int row) const { return FModel->Cell(col, row); }
    void SetCells(int col, int row, const QString& text) { FModel->SetCell(col, row, text); }
    // A cell kept as a number and shown as FormatFloat shows it with the pattern of intDigits
    // zeros, a point and decimals zeros; CellNumber reads the number back (false for text).
    void SetCellNumber(int col, int row, double value, int intDigits, int decimals) {
        FModel->SetCellNumber(col, row, value, intDigits, decimals);
    }
    bool CellNumber(int col, int row, double& value) const { return FModel->CellNumber(col, row, value); }
    // Cells(col, row).size(), cheaper for number cells.
    qsizetype CellTextLength(int col, int row) const { return FModel->CellTextLength(col, row); }
    // Row 0 from the start; columns beyond the list keep their titles.
    QStringList Titles() const;
    void SetTitles(const QStringList& titles);

    // Filling many cells: no repaint and no signals until the matching EndUpdate.
    void BeginUpdate() { FModel->BeginUpdate(); }
    void EndUpdate() { FModel->EndUpdate(); }

    // True when every cell of row from column first to last is blank: empty once Trim has taken
    // the blanks and control characters off its ends. The tables end at their first such row.
    bool RowBlank(int row, int first, int last) const;

    void HideColumn(int col) { setColumnHidden(col, true); }
    void UnHideColumnsAll();
    bool IsHiddenColumn(int col) const { return isColumnHidden(col); }
    int ColWidths(int col) const { return columnWidth(col); }
    void SetColWidths(int col, int width) { setColumnWidth(col, width); }
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int width);

    // The editing option: cells can be edited by the user.
    bool Editing() const { return FEditing; }
    void SetEditing(bool on);

    // Keyboard options (all off unless set): Enter moves to the next cell and appends a row when
    // pressed in the last cell; Insert inserts a row above the current one and Ctrl+Delete
    // removes it; the down arrow in the last row appends a row; Ctrl+C / Ctrl+V copy and paste
    // cell blocks as tab-separated text (a paste never adds columns, it adds rows as needed; a
    // grid without the editing option refuses it, as it refuses typing).
    bool EnterAppendsRows = false;
    bool InsertDeleteRows = false;
    bool DownAppendsRow = false;
    bool ClipboardBlocks = false;

    // The current cell in grid coordinates (row 1 and below; 0 when there is none).
    int Col() const;
    int Row() const;
    // Makes (col, row) the current cell as the user would, firing OnSelectCell and
    // OnCanEditCell; false when OnSelectCell refused it.
    bool SelectCell(int col, int row);
    // Starts editing the current cell as the user would (double click or typing).
    void EditCurrentCell();

    // Items of the drop-down editor; OnGetEditorType fills them for edComboList.
    void ClearComboString() { FComboItems.clear(); }
    void AddComboString(const QString& item) { FComboItems.append(item); }
    const QStringList& ComboItems() const { return FComboItems; }

    // A free integer for the program's own use, as the class library's Tag.
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    // Block copy and paste.
    QString SelectionAsText() const;
    void PasteText(const QString& text);

    // Events, with the grid pack's argument order.
    std::function<void(int col, int row, QString& value, bool& valid)> OnCellValidate;
    std::function<void(int row, int col, bool& canEdit)> OnCanEditCell;
    std::function<void(int col, int row, TEditorType& editor)> OnGetEditorType;
    std::function<void(int row, int col)> OnDblClickCell;
    std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
    std::function<void(int row, int col)> OnClickCell;
    std::function<void(int row, int col, QColor& background)> OnGetCellColor;

    TStringTableModel* Model() const { return FModel; }

    // Used by the cell editor.
    TEditorType EditorTypeFor(int col, int row);
    bool ValidateCell(int col, int row, QString& value);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    bool CanEdit(int row, int col);
    void MoveNext();
    // A new row header of the same settings in place of the one that held the rows.
    void RenewRowHeader();
    void SetUpRowHeader();

    TStringTableModel* FModel;
    QStringList FComboItems;
    int FDefaultColWidth = 64;
    bool FEditing = true;
    int FTag = 0;
    bool FInSelect = false;
};

} // namespace platform
