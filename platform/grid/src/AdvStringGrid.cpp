/*
 * A QTableView over TStringTableModel that speaks in grid addresses: grid row r is model row r -
 * 1, and grid row 0 holds the titles the header shows, so every view index gets one added to its
 * row before an event sees it. Cell editors, validation and colours pass through TGridDelegate;
 * selection, editing and keys pass through the view overrides. FEditing drives both the model's
 * editable flag and CanEdit. Handlers take their arguments in differing orders: OnSelectCell,
 * OnGetEditorType and OnCellValidate get column first, while OnCanEditCell, OnGetCellColor and the
 * click events get row first.
 */
#include "platform/grid/AdvStringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/vcl/SysUtils.h"

namespace platform {
namespace {

// Cell editors by the grid's choice, the validate event before a text is stored, and the cell
// colour event when painting.
class TGridDelegate : public QStyledItemDelegate {
public:
    explicit TGridDelegate(TAdvStringGrid* grid) : QStyledItemDelegate(grid), FGrid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // A list editor is a combo of the grid's ComboItems that cannot be typed into; any other
        // type gets the default line editor.
        if (FGrid->EditorTypeFor(index.column(), index.row() + 1) == TEditorType::edComboList) {
            auto* combo = new QComboBox(parent);
            combo->setEditable(false);
            combo->addItems(FGrid->ComboItems());
            return combo;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // A text that is not among the items gives findText -1, so the combo opens with
            // nothing chosen; unless the user picks an item, setModelData then stores nothing.
            combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        QString value;
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            if (combo->currentIndex() < 0) return; // a list editor accepts only its items
            value = combo->currentText();
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            value = line->text();
        } else {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // The handler gets value by reference and may rewrite it before setData stores it; a
        // refused value leaves the cell's old text.
        if (FGrid->ValidateCell(index.column(), index.row() + 1, value))
            model->setData(index, value, Qt::EditRole);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (FGrid->OnGetCellColor) {
            QColor background;
            // Row comes first here. A handler that leaves background invalid keeps the style's own
            // background.
            FGrid->OnGetCellColor(index.row() + 1, index.column(), background);
            if (background.isValid()) option->backgroundBrush = background;
        }
    }

private:
    TAdvStringGrid* FGrid;
};

} // namespace

// The model is the grid's child and lives as long as the grid does.
TAdvStringGrid::TAdvStringGrid(QWidget* parent) : QTableView(parent), FModel(new TStringTableModel(this)) {
    setModel(FModel);
    setItemDelegate(new TGridDelegate(this));
    SetUpRowHeader();
    horizontalHeader()->setDefaultSectionSize(FDefaultColWidth);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    // The header asks, at every paint, whether each column in view is selected, which takes a
    // look at every row while a whole column is: seconds for a table of millions of rows
    // selected whole, at each repaint of the header (a tab shown again, a scroll sideways). It
    // highlights nothing, so it watches a selection of its own that stays empty.
    horizontalHeader()->setSelectionModel(new QItemSelectionModel(FModel, this));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // AnyKeyPressed starts editing on typing, but edit() still asks CanEdit first.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (OnClickCell) OnClickCell(index.row() + 1, index.column());
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (OnDblClickCell) OnDblClickCell(index.row() + 1, index.column());
    });
}

void TAdvStringGrid::SetColCount(int cols) {
    FModel->SetGridColCount(cols);
}

void TAdvStringGrid::SetRowCount(int rows) {
    const int before = RowCount();
    FModel->SetGridRowCount(rows);
    // The row header keeps a slot for every row it ever held (Qt's list of sections never
    // shrinks): a table cut to a small part of its rows, or cancelled, gets a new header, which
    // gives the memory of millions of rows back.
    if (before > 4 * RowCount() + 1024) RenewRowHeader();
}

void TAdvStringGrid::SetUpRowHeader() {
    // Fixed row heights: the view then never measures rows, which keeps large tables fast.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Six pixels above the font height leave room around the text in each fixed-height row.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
}

void TAdvStringGrid::RenewRowHeader() {
    // The view deletes the header it replaces (its child).
    setVerticalHeader(new QHeaderView(Qt::Vertical, this));
    SetUpRowHeader();
}

QStringList TAdvStringGrid::Titles() const {
    QStringList titles;
    for (int c = 0; c < ColCount(); ++c)
        titles.append(Cells(c, 0));
    return titles;
}

void TAdvStringGrid::SetTitles(const QStringList& titles) {
    // Titles beyond ColCount are dropped; with fewer titles, the remaining columns keep their old
    // ones.
    for (int c = 0; c < std::min<int>(static_cast<int>(titles.size()), ColCount()); ++c)
        SetCells(c, 0, titles[c]);
}

bool TAdvStringGrid::RowBlank(int row, int first, int last) const {
    // The range runs from first to last inclusive; a cell counts as blank when Trim leaves nothing
    // of it.
    for (int c = first; c <= last; ++c)
        if (!::Trim(Cells(c, row)).isEmpty()) return false;
    return true;
}

void TAdvStringGrid::UnHideColumnsAll() {
    for (int c = 0; c < ColCount(); ++c)
        setColumnHidden(c, false);
}

void TAdvStringGrid::SetDefaultColWidth(int width) {
    FDefaultColWidth = width;
    horizontalHeader()->setDefaultSectionSize(width);
    for (int c = 0; c < ColCount(); ++c)
        setColumnWidth(c, width);
}

void TAdvStringGrid::SetEditing(bool on) {
    FEditing = on;
    FModel->SetEditable(on);
    if (!on && state() == QAbstractItemView::EditingState) {
        if (QWidget* editor = indexWidget(currentIndex()))
            closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
}

int TAdvStringGrid::Col() const {
    const QModelIndex i = currentIndex();
    // Returns 0 with no current cell, which cannot be told apart from column 0; Row's 0 can be
    // told apart, because data rows start at grid row 1.
    return i.isValid() ? i.column() : 0;
}

int TAdvStringGrid::Row() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

bool TAdvStringGrid::SelectCell(int col, int row) {
    const QModelIndex target = FModel->index(row - 1, col);
    if (!target.isValid()) return false;
    setCurrentIndex(target);
    // False also when OnSelectCell refused the move, because currentChanged then puts the previous
    // cell back.
    return currentIndex() == target;
}

void TAdvStringGrid::EditCurrentCell() {
    edit(currentIndex(), QAbstractItemView::EditKeyPressed, nullptr);
}

TEditorType TAdvStringGrid::EditorTypeFor(int col, int row) {
    TEditorType type = TEditorType::edNormal;
    if (OnGetEditorType) OnGetEditorType(col, row, type);
    return type;
}

bool TAdvStringGrid::ValidateCell(int col, int row, QString& value) {
    bool valid = true;
    if (OnCellValidate) OnCellValidate(col, row, value, valid);
    return valid;
}

bool TAdvStringGrid::CanEdit(int row, int col) {
    bool canEdit = FEditing;
    if (OnCanEditCell) OnCanEditCell(row, col, canEdit);
    // The handler starts from FEditing, but a grid with editing off stays read-only whatever it
    // answers.
    return canEdit && FEditing;
}

bool TAdvStringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!index.isValid()) return false;
    // Only the triggers that start an editor ask; the view also calls edit() on every click.
    const bool starts = (editTriggers() & trigger) && state() != QAbstractItemView::EditingState;
    // Grid row first, as OnCanEditCell takes it.
    if (starts && !CanEdit(index.row() + 1, index.column())) return false;
    return QTableView::edit(index, trigger, event);
}

void TAdvStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // FInSelect stops the call from running again when setting the previous index back re-enters
    // currentChanged.
    if (FInSelect || !current.isValid()) return;
    FInSelect = true;
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(current.column(), current.row() + 1, canSelect);
    if (!canSelect && previous.isValid()) {
        selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect);
    } else if (canSelect && OnCanEditCell) {
        // Entering a cell asks the can-edit event too; handlers may prefill cells in it.
        bool canEdit = FEditing;
        OnCanEditCell(current.row() + 1, current.column(), canEdit);
    }
    FInSelect = false;
}

void TAdvStringGrid::MoveNext() {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    int col = current.column() + 1;
    int row = current.row();
    // Hidden columns are skipped. For example, with 3 columns and column 2 hidden, leaving column
    // 1 of model row 4 wraps to column 0 of model row 5.
    while (col < ColCount() && isColumnHidden(col))
        ++col;
    if (col >= ColCount()) {
        col = 0;
        while (col < ColCount() && isColumnHidden(col))
            ++col;
        ++row;
        if (row >= FModel->rowCount()) {
            if (!EnterAppendsRows) return;
            // Grid counts include the title row, so adding one makes model row `row` exist before
            // it is selected.
            SetRowCount(RowCount() + 1);
        }
    }
    setCurrentIndex(FModel->index(row, col));
}

void TAdvStringGrid::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ClipboardBlocks && event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(SelectionAsText());
        return;
    }
    if (ClipboardBlocks && event->matches(QKeySequence::Paste)) {
        // A grid the user cannot type into takes no paste either.
        if (FEditing) PasteText(QApplication::clipboard()->text());
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() != QAbstractItemView::EditingState) {
        MoveNext();
        return;
    }
    if (InsertDeleteRows && event->key() == Qt::Key_Insert && FEditing) {
        // Inserts the empty row before the current cell's grid row, so the new row takes the
        // current position.
        FModel->InsertGridRow(current.isValid() ? current.row() + 1 : RowCount());
        return;
    }
    if (InsertDeleteRows && ctrl && event->key() == Qt::Key_Delete && FEditing && current.isValid()) {
        // Rows are removed only while RowCount() is above two.
        if (RowCount() > 2) FModel->RemoveGridRow(current.row() + 1);
        return;
    }
    if (DownAppendsRow && event->key() == Qt::Key_Down && current.isValid() &&
        current.row() == FModel->rowCount() - 1 && FEditing) {
        // The row is added before the base class handles Down, so the key moves into the new row.
        SetRowCount(RowCount() + 1);
    }
    QTableView::keyPressEvent(event);
}

QString TAdvStringGrid::SelectionAsText() const {
    const QModelIndexList selected =
        selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (selected.isEmpty()) return QString();
    // The selection mode is contiguous, so the bounding rectangle of the selected indexes is the
    // selection itself.
    int top = selected[0].row(), bottom = top, left = selected[0].column(), right = left;
    for (const QModelIndex& i : selected) {
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = std::min(left, i.column());
        right = std::max(right, i.column());
    }
    QString text;
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c)
            cells.append(Cells(c, r + 1));
        // For example, model rows 2 to 3 and columns 1 to 2 give two lines of two tab-separated
        // cells, each line ending in a newline.
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

void TAdvStringGrid::PasteText(const QString& text) {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || text.isEmpty()) return;
    QStringList lines = text.split(QLatin1Char('\n'));
    // A trailing newline would otherwise add an empty last row: "a\tb\n" pastes one row.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    const int row0 = current.row() + 1;
    // For example, a current cell on model row 4 gives row0 5; three lines need grid rows up to 7,
    // so eight rows in all counting the title row.
    const int needed = row0 + static_cast<int>(lines.size());
    if (needed > RowCount()) SetRowCount(needed);
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Drops the carriage return of text copied with CRLF line endings.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QStringList cells = line.split(QLatin1Char('\t'));
        for (int j = 0; j < cells.size(); ++j) {
            const int col = current.column() + j;
            if (col >= ColCount()) break; // a paste never adds columns
            SetCells(col, row0 + i, cells[j]);
        }
    }
}

} // namespace platform
