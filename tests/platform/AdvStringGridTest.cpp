// The string grid as the tables use it: cell addressing with the title row and hidden columns,
// the editing option, the event order and the editors, block copy and paste.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include "platform/grid/AdvStringGrid.h"
#include "platform/grid/BlankCell.h"
#include "platform/vcl/SysUtils.h"

namespace {

using platform::TAdvStringGrid;
using platform::TEditorType;

// Enter in an editor commits through a queued call of the view.
void Commit(QWidget* editor) {
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// A grid as the element table is laid out: 13 columns, 20 rows, titles in row 0.
struct GridFixture : ::testing::Test {
    TAdvStringGrid grid;
    void SetUp() override {
        grid.SetColCount(13);
        grid.SetRowCount(20);
        grid.SetTitles({"종류", "시점 Sta", "시점 N"});
        grid.resize(800, 400);
    }
    QLineEdit* OpenLineEditor() {
        grid.EditCurrentCell();
        return qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
    }
};

// Cells and SetCells take the column first and the row second. Grid row 0 is the title row, so
// grid row r is model row r - 1. A hidden column still keeps and answers its text.
TEST_F(GridFixture, CellsUseRealColumnsWithRowZeroAsTitles) {
    grid.HideColumn(12);
    // Hiding column 12 does not block writing to it: the next checks read the text back.
    grid.SetCells(12, 3, "1,2,3,4");
    grid.SetCells(0, 1, "직선");
    EXPECT_EQ(grid.Cells(12, 3), "1,2,3,4");
    EXPECT_TRUE(grid.IsHiddenColumn(12));
    EXPECT_FALSE(grid.IsHiddenColumn(11));
    // The view shows rows 1.. as its rows and row 0 as the header.
    EXPECT_EQ(grid.Model()->rowCount(), 19);
    // Header section 1 is grid column 1, so its text is the second title given to SetTitles.
    EXPECT_EQ(grid.Model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "시점 Sta");
    // Model index (0, 0) is grid cell (0, 1), which was written just above.
    EXPECT_EQ(grid.Model()->index(0, 0).data().toString(), "직선");
    EXPECT_EQ(grid.Cells(0, 0), "종류");
    // Outside the table: empty, and writing does nothing.
    grid.SetCells(13, 1, "x");
    grid.SetCells(0, 20, "x");
    EXPECT_EQ(grid.Cells(13, 1), "");
    // A negative column answers empty, the same as a column past the end.
    EXPECT_EQ(grid.Cells(-1, 1), "");
    EXPECT_EQ(grid.ColCount(), 13);
    EXPECT_EQ(grid.RowCount(), 20);
}

TEST_F(GridFixture, RowCountShrinksAndGrowsEmpty) {
    grid.SetCells(1, 5, "100.0000");
    // Shrinking to two rows drops row 5. Growing again therefore brings it back empty (checked at
    // 74), not with its old text.
    grid.SetRowCount(2);
    EXPECT_EQ(grid.RowCount(), 2);
    grid.SetRowCount(10);
    EXPECT_EQ(grid.Cells(1, 5), "");
    EXPECT_EQ(grid.Cells(0, 0), "종류");
    // Row 0 holds the titles and survives even a count of zero.
    grid.SetRowCount(0); // the title row always stays
    EXPECT_EQ(grid.RowCount(), 1);
}

// The select event comes first and may refuse the cell. Only an accepted cell goes on to the
// can-edit event. A handler may write cells during that event, and the grid keeps the write.
TEST_F(GridFixture, EnteringACellAsksSelectThenCanEditWhichMayWriteCells) {
    std::vector<std::string> events;
    grid.OnSelectCell = [&](int col, int row, bool& canSelect) {
        events.push_back("select " + std::to_string(col) + "," + std::to_string(row));
        canSelect = row != 7;
    };
    // This handler gets the row before the column, the reverse of the select event. The strings it
    // records still put the column first.
    grid.OnCanEditCell = [&](int row, int col, bool& canEdit) {
        events.push_back("canedit " + std::to_string(col) + "," + std::to_string(row));
        grid.SetCells(1, row, "prefilled");
        canEdit = col != 2;
    };
    ASSERT_TRUE(grid.SelectCell(1, 3));
    EXPECT_EQ(grid.Cells(1, 3), "prefilled");
    // The refused cell records only its select event, so can-edit is never asked for row 7.
    EXPECT_FALSE(grid.SelectCell(1, 7)); // refused: the current cell stays
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 1);
    const std::vector<std::string> expected = {"select 1,3", "canedit 1,3", "select 1,7"};
    EXPECT_EQ(events, expected);

    grid.show();
    // Selecting still succeeds where editing is refused: the two events answer separately.
    ASSERT_TRUE(grid.SelectCell(2, 4));
    EXPECT_EQ(OpenLineEditor(), nullptr); // the can-edit event refused column 2
    ASSERT_TRUE(grid.SelectCell(3, 4));
    EXPECT_NE(OpenLineEditor(), nullptr);
}

// The handler still runs with the option off. It starts with the grid's false answer, and whatever
// it sets, no editor opens.
TEST_F(GridFixture, EditingOptionOffRefusesEveryEditor) {
    grid.show();
    grid.SetEditing(false);
    bool asked = false;
    grid.OnCanEditCell = [&](int, int, bool& canEdit) {
        if (!asked) {
            EXPECT_FALSE(canEdit); // the grid gives the handler its own answer first
        }
        asked = true;
        canEdit = true; // and a handler cannot override the option
    };
    ASSERT_TRUE(grid.SelectCell(1, 1));
    EXPECT_TRUE(asked);
    EXPECT_EQ(OpenLineEditor(), nullptr);
    // Model index (0, 1) is grid cell (1, 1). With the option off, its flags drop the editable bit
    // as well.
    EXPECT_FALSE(grid.Model()->flags(grid.Model()->index(0, 1)) & Qt::ItemIsEditable);
    // Turning the option back on lets the same current cell open an editor without selecting it
    // again.
    grid.SetEditing(true);
    EXPECT_NE(OpenLineEditor(), nullptr);
}

TEST_F(GridFixture, ValidateMayRewriteOrRefuseTheTypedText) {
    grid.show();
    // Worked cases for column 0: row 1 always stores "BP"; row 2 turns "ip1" into "IP1"; row 3
    // turns "bad" into "BAD", which is refused.
    grid.OnCellValidate = [](int col, int row, QString& value, bool& valid) {
        if (col == 0) value = row == 1 ? QString("BP") : value.toUpper();
        valid = value != "BAD";
    };
    const struct {
        int Row;
        const char* Before; // the cell's text before the edit, if any
        const char* Typed;
        const char* Stored;
    } cases[] = {
        {1, nullptr, "ip1", "BP"},
        {2, nullptr, "ip1", "IP1"},
        {3, "kept", "bad", "kept"},
    };
    for (const auto& c : cases) {
        // Only row 3 needs earlier text, so that a refused edit can be shown to leave "kept" in
        // place.
        if (c.Before) grid.SetCells(0, c.Row, c.Before);
        ASSERT_TRUE(grid.SelectCell(0, c.Row));
        QLineEdit* editor = OpenLineEditor();
        ASSERT_NE(editor, nullptr);
        editor->setText(c.Typed);
        Commit(editor);
        // The row is streamed with the failure, so a failed check names its case.
        EXPECT_EQ(grid.Cells(0, c.Row), c.Stored) << c.Row;
    }
}

TEST_F(GridFixture, ListEditorOffersTheItemsTheEventGives) {
    grid.show();
    // Setting edComboList gives a combo box that cannot be typed into (checked at 166). The items
    // are cleared on each call, so the list holds just these two however often the event is asked.
    grid.OnGetEditorType = [&](int col, int row, TEditorType& editor) {
        if (row >= 1 && col == 0) {
            editor = TEditorType::edComboList;
            grid.ClearComboString();
            grid.AddComboString("직선");
            grid.AddComboString("단곡선");
        }
    };
    ASSERT_TRUE(grid.SelectCell(0, 2));
    grid.EditCurrentCell();
    auto* combo = qobject_cast<QComboBox*>(grid.indexWidget(grid.currentIndex()));
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    ASSERT_EQ(combo->count(), 2);
    // Index 1 is the second item added, which is the text expected in the cell.
    combo->setCurrentIndex(1);
    Commit(combo);
    EXPECT_EQ(grid.Cells(0, 2), "단곡선");
}

// This is a 2 x 2 grid with a single data row, row 1. Enter at (0, 1) moves to (1, 1). Enter at
// that last cell adds row 2 and moves to its column 0.
TEST_F(GridFixture, EnterMovesOnAndAppendsARowInTheLastCell) {
    grid.SetRowCount(2);
    grid.SetColCount(2);
    grid.EnterAppendsRows = true;
    grid.show();
    ASSERT_TRUE(grid.SelectCell(0, 1));
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(grid.Col(), 1);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 0);
}

TEST_F(GridFixture, BlocksCopyAsTabTextAndPasteWithoutAddingColumns) {
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetCells(0, 1, "a");
    grid.SetCells(1, 1, "b");
    grid.SetCells(0, 2, "c");
    grid.SetCells(1, 2, "d");
    // Model rows 0 and 1 are grid rows 1 and 2, so this selects the four cells a, b, c and d.
    grid.selectionModel()->select(QItemSelection(grid.Model()->index(0, 0), grid.Model()->index(1, 1)),
                                  QItemSelectionModel::ClearAndSelect);
    // Tabs separate columns, and each row ends with a newline, the last row included.
    EXPECT_EQ(grid.SelectionAsText(), "a\tb\nc\td\n");

    ASSERT_TRUE(grid.SelectCell(1, 2));
    // Pasting at (1, 2) writes 1 and 2 in the first line; 3 and 4 would fall past the three
    // columns and are dropped. The \r\n counts as one line end. The trailing newline adds no row,
    // so three lines from row 2 need rows 2 to 4, which makes 5 rows.
    grid.PasteText("1\t2\t3\t4\r\n5\t6\n7\n");
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cells(1, 2), "1");
    EXPECT_EQ(grid.Cells(2, 2), "2");
    EXPECT_EQ(grid.Cells(1, 3), "5");
    EXPECT_EQ(grid.Cells(1, 4), "7");
    // Column 0 lies left of the paste point and keeps its text.
    EXPECT_EQ(grid.Cells(0, 2), "c");
}

TEST_F(GridFixture, NumberCellsShowTheirPatternAndGiveTheNumberBack) {
    grid.SetColCount(4);
    grid.SetRowCount(3);
    struct Row {
        double value;
        int intDigits, decimals;
    };
    const Row rows[] = {{451234.56785, 1, 4}, {-0.00004, 1, 4}, {2.675, 1, 2}, {7.0, 3, 0}, {NAN, 1, 3}};
    for (const Row& r : rows) {
        grid.SetCellNumber(2, 1, r.value, r.intDigits, r.decimals);
        // Example: 1 integer digit and 4 decimals give the pattern "0.0000". With no decimals, no
        // point is added.
        const QString pattern =
            QString(r.intDigits, QLatin1Char('0')) +
            (r.decimals > 0 ? QLatin1String(".") + QString(r.decimals, QLatin1Char('0')) : QString());
        EXPECT_EQ(grid.Cells(2, 1), FormatFloat(pattern, r.value)) << r.value;
        double back = 0;
        ASSERT_TRUE(grid.CellNumber(2, 1, back));
        // The bits are compared rather than the values, so NaN passes only if the stored number is
        // handed back unchanged.
        EXPECT_EQ(std::memcmp(&back, &r.value, sizeof back), 0);
    }
    // Neighbours keep what they hold, whatever is written beside them; text replaces a number.
    grid.SetCells(0, 1, QStringLiteral("왼쪽"));
    grid.SetCells(3, 1, QString(300, QLatin1Char('x'))); // a text longer than a short cell
    grid.SetCellNumber(1, 1, 12.5, 1, 1);
    // Writing empty text over a number cell makes it a text cell. CellNumber then refuses it
    // (checked at 239).
    grid.SetCells(2, 1, QStringLiteral(""));
    EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("왼쪽"));
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("12.5"));
    EXPECT_TRUE(grid.Cells(2, 1).isEmpty());
    EXPECT_FALSE(grid.Cells(2, 1).isNull());
    // A cell that was never written answers a null string, unlike the empty one written at 231.
    EXPECT_TRUE(grid.Cells(1, 2).isNull()); // never written
    EXPECT_EQ(grid.Cells(3, 1), QString(300, QLatin1Char('x')));
    double back = 0;
    EXPECT_FALSE(grid.CellNumber(2, 1, back));
    EXPECT_FALSE(grid.CellNumber(0, 1, back));
    // Fewer columns drop the cells beyond them; more columns come back empty.
    grid.SetColCount(2);
    grid.SetColCount(4);
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("12.5"));
    EXPECT_TRUE(grid.Cells(3, 1).isEmpty());
}

TEST_F(GridFixture, TextLengthOfNumberCellsIsThatOfTheirText) {
    // Random magnitudes, the values where rounding adds a digit or drops the sign, each also
    // negative, in the patterns the tables use.
    grid.SetColCount(1);
    grid.SetRowCount(2);
    // The fixed seed replays the same 20000 values on every run.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 14);
    std::vector<double> values = {0.0,     0.00005,      0.000049999, 0.5,   0.49999, 9.99995, 9.9999499,
                                  99.9996, 999999.99995, 1e15,        1e300, NAN,     INFINITY};
    for (int i = 0; i < 20000; ++i)
        values.push_back(mantissa(rng) * std::pow(10.0, exponent(rng)));
    // The patterns include {0, 2}, with no integer digit, and {16, 0}, wider than most numbers.
    const std::pair<int, int> patterns[] = {{1, 4}, {1, 3}, {1, 0}, {3, 3}, {0, 2}, {16, 0}};
    for (double v : values)
        for (double x : {v, -v})
            for (const auto& [intDigits, decimals] : patterns) {
                grid.SetCellNumber(0, 1, x, intDigits, decimals);
                // ASSERT stops at the first mismatch instead of reporting hundreds of thousands of
                // failures.
                ASSERT_EQ(grid.CellTextLength(0, 1), grid.Cells(0, 1).size())
                    << x << " " << intDigits << "." << decimals;
            }
    grid.SetCells(0, 1, QStringLiteral("한글 text"));
    // Two Korean characters, a space and four letters make 7 UTF-16 units. That matches the size
    // of the QString, not the UTF-8 byte count.
    EXPECT_EQ(grid.CellTextLength(0, 1), 7);
}

TEST_F(GridFixture, TextsComeBackAsWrittenAndOnlyAChangeSignals) {
    int changes = 0;
    QObject::connect(grid.Model(), &QAbstractItemModel::dataChanged, [&] { ++changes; });
    // One to four UTF-8 bytes a character, at and around the short cell's largest text, a lone
    // surrogate (stored as UTF-8 makes it), null and empty.
    const QString korean79 = QString(79, QChar(0xD55C));
    const QString cases[] = {QStringLiteral("1234.5678"),
                             QStringLiteral("é,Ω"),
                             QStringLiteral("접선->곡선"),
                             QStringLiteral("a\U0001F600b"),
                             QString(79, QLatin1Char('x')),
                             QString(80, QLatin1Char('x')),
                             korean79,
                             korean79 + QLatin1Char('x'),
                             QString(QChar(0xD800)) + QLatin1String("x"),
                             QString(),
                             QStringLiteral(""),
                             QStringLiteral("0")};
    for (const QString& text : cases) {
        // Writing "before" first means the write under test is always a change, even when it
        // repeats the previous case's text.
        grid.SetCells(4, 2, QStringLiteral("before"));
        changes = 0;
        grid.SetCells(4, 2, text);
        // A lone surrogate does not survive the UTF-8 round trip. Its stored text therefore
        // differs from what was written, while every other case stores the text as given.
        const QString stored = QString::fromUtf8(text.toUtf8());
        EXPECT_EQ(grid.Cells(4, 2), stored) << text.toStdString();
        EXPECT_EQ(grid.Cells(4, 2).isNull(), text.isNull()) << text.toStdString();
        EXPECT_EQ(changes, 1) << text.toStdString();
        grid.SetCells(4, 2, text);
        // Writing the same text again signals nothing, unless the stored text differs from it. The
        // lone surrogate is that case, and it signals a second time.
        EXPECT_EQ(changes, stored == text ? 1 : 2) << text.toStdString();
        // A write to the next column must leave this cell as it was stored.
        grid.SetCells(5, 2, QStringLiteral("right"));
        EXPECT_EQ(grid.Cells(4, 2), stored) << text.toStdString();
    }
    // A number cell is always rewritten, even by its own text.
    grid.SetCellNumber(4, 2, 1.5, 1, 1);
    changes = 0;
    // The text equals what the number cell shows, yet the write still counts one change and turns
    // the cell into text.
    grid.SetCells(4, 2, QStringLiteral("1.5"));
    EXPECT_EQ(changes, 1);
    double back = 0;
    EXPECT_FALSE(grid.CellNumber(4, 2, back));
    // A null cell written null again stays quiet; a cell never written is null.
    grid.SetCells(4, 2, QString());
    changes = 0;
    grid.SetCells(4, 2, QString());
    // Cell (7, 9) has never been written and is null, so writing null to it signals nothing
    // either.
    grid.SetCells(7, 9, QString());
    EXPECT_EQ(changes, 0);
}

TEST(AdvStringGrid, FiftyThousandRowsFillInsideOneUpdate) {
    TAdvStringGrid grid;
    grid.SetColCount(11);
    grid.BeginUpdate();
    // 50001 rows are the title row plus 50000 data rows, so the model answers 50000.
    grid.SetRowCount(50001);
    for (int r = 1; r <= 50000; ++r)
        for (int c = 0; c < 11; ++c)
            grid.SetCells(c, r, QStringLiteral("1234.5678"));
    grid.EndUpdate();
    EXPECT_EQ(grid.Model()->rowCount(), 50000);
    // This is the last column of the last row, written while updates were held.
    EXPECT_EQ(grid.Cells(10, 50000), "1234.5678");
}

} // namespace

// The tables' blank-cell rules: below the blanks is empty, above is filled, the blanks are neither.
TEST(BlankCell, TextsCompareWithOneOrTwoBlanks) {
    using platform::CellEmpty;
    using platform::CellFilled;
    using platform::TBlanks;
    // Each row of the table gives a text and its expected empty and filled answers under one blank
    // and under two. Example: a single space is neither empty nor filled with one blank, but empty
    // with two.
    struct Case {
        const char* text;
        bool emptyOne, filledOne, emptyTwo, filledTwo;
    };
    const Case cases[] = {
        {"", true, false, true, false},    {"\t", true, false, true, false},
        {" ", false, false, true, false},  {"  ", false, true, false, false},
        {" 1", false, true, false, true},  {"1", false, true, false, true},
        {"   ", false, true, false, true}, {"기점", false, true, false, true},
        {" \t", false, true, true, false}, {"  \t", false, true, false, true},
        {"\t ", true, false, true, false},
    };
    for (const Case& c : cases) {
        const QString t = QString::fromUtf8(c.text);
        // The one-argument calls are checked against the One columns of the table.
        EXPECT_EQ(CellEmpty(t), c.emptyOne) << c.text;
        EXPECT_EQ(CellFilled(t), c.filledOne) << c.text;
        EXPECT_EQ(CellEmpty(t, TBlanks::Two), c.emptyTwo) << c.text;
        EXPECT_EQ(CellFilled(t, TBlanks::Two), c.filledTwo) << c.text;
    }
    // A null string counts as empty under both counts.
    EXPECT_TRUE(CellEmpty(QString(), TBlanks::One));
    EXPECT_TRUE(CellEmpty(QString(), TBlanks::Two));
}
