// The grid control: its cells and shape, the format string, the cell geometry a
// form lays a text box over, and the events a user's clicks, keys and scrolling
// raise, through the helpers and through real Qt input.
#include "support/ui/GridHelpers.h"
#include "support/ui/UiTest.h"

#include "core/ui/FlexGrid.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

#include <functional>

using namespace ui;

namespace {

// A form holding a text box, the grid and an OK button, so the grid's events can be watched
// together with focus moving between real controls.
class frmGrid : public Form {
public:
    frmGrid() : Form("frmGrid") {}
    TextBox txt;
    FlexGrid grd;
    CommandButton cmdOK;

protected:
    void design() override
    {
        // The grid's third field is read back unchanged by FormatString. Its marks select
        // alignments: none gives general, '<' left, '>' right and '^' centre. The blanks in " ID "
        // stay in the title text.
        build({
            {txt, "txt", {}, {120, 120, 1500, 315}, 0},
            {grd, "grd", " ID |<Work|>Rate|^Unit", {120, 600, 6000, 2400}, 1},
            {cmdOK, "cmdOK", "&OK", {120, 3200, 1200, 375}, 2, Default},
        });
        // The client area is sized in twips, like every rectangle above. It leaves room for the
        // grid, which spans 120 to 6120 across, and for the button, which ends at 3575 down.
        setClientSize(6500, 3800);
    }
};

// Tests reach the Qt model, headers and scroll bars through this. qobject_cast yields null for any
// other widget type, so each caller relies on the grid being drawn by a QTableView.
QTableView* viewOf(FlexGrid& g)
{
    return qobject_cast<QTableView*>(g.widget());
}

// Rows 1..n hold "i, Work i, i.50, m", and the empty row stays last, as the
// windows fill their grids.
void fill(FlexGrid& g, int n)
{
    // Each row is inserted at Rows() - 1, just before the last row, so the empty row keeps moving
    // down. On a fresh grid (Rows 2) with n = 2, the first insert goes at 1 (Rows 3) and the
    // second at 2 (Rows 4). Rows 1 and 2 are then filled and row 3 is empty.
    for (int i = 1; i <= n; ++i)
        g.AddItem(QStringLiteral("%1\tWork %1\t%1.50\tm").arg(i), g.Rows() - 1);
}

// Turns a UiError into its number and a normal return into 0, so refusals can be compared in one
// EXPECT_EQ. Any other exception passes through.
int errorOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const UiError& e) {
        return e.number();
    }
    return 0;
}

// Converts each pixel field separately, so the width comes from the pixel width alone, not from
// the difference of two converted edges.
QRect twipsRect(const QRect& px)
{
    return QRect(toTwips(px.x()), toTwips(px.y()), toTwips(px.width()), toTwips(px.height()));
}

// Gathers the current cell's four Cell* properties, all in twips, to compare them with a converted
// view rectangle.
QRect cellRect(FlexGrid& g)
{
    return QRect(g.CellLeft(), g.CellTop(), g.CellWidth(), g.CellHeight());
}

class Grid : public UiTest {
protected:
    // Unloads any loaded copy first, so each call gets a newly designed form whose grid has only
    // the format string's shape. The log is cleared after hooking the handlers, so events raised
    // while loading are not counted.
    frmGrid& fresh()
    {
        if (isLoaded<frmGrid>())
            form<frmGrid>().Unload();
        auto& f = form<frmGrid>();
        record(f);
        log.clear();
        return f;
    }

    // Each handler appends one line to the log. The cell-related handlers read Row and Col at the
    // moment the event is raised, so LeaveCell shows the cell being left and EnterCell the cell
    // entered.
    void record(frmGrid& f)
    {
        FlexGrid& g = f.grd;
        auto cell = [&g] { return QStringLiteral("%1,%2").arg(g.Row()).arg(g.Col()); };
        g.LeaveCell = [this, cell] { log << "LeaveCell " + cell(); };
        g.EnterCell = [this, cell] { log << "EnterCell " + cell(); };
        g.Click = [this, cell] { log << "Click " + cell(); };
        g.DblClick = [this, cell] { log << "DblClick " + cell(); };
        // Scroll logs TopRow as it is when the event is raised, so the entry shows where the
        // scroll ended.
        g.Scroll = [this, &g] { log << QStringLiteral("Scroll %1").arg(g.TopRow()); };
        g.MouseDown = [this](int b, int, float, float) { log << QStringLiteral("MouseDown %1").arg(b); };
        g.MouseUp = [this](int b, int, float, float) { log << QStringLiteral("MouseUp %1").arg(b); };
        // The key arrives by reference. A handler can change it, which the arrow-key test uses to
        // cancel a move.
        g.KeyDown = [this](int& k, int) { log << QStringLiteral("KeyDown %1").arg(k); };
        g.KeyPress = [this](int& k) { log << QStringLiteral("KeyPress %1").arg(k); };
        g.KeyUp = [this](int& k, int) { log << QStringLiteral("KeyUp %1").arg(k); };
        // Logging the grid's GotFocus and the text box's LostFocus shows where the focus change
        // falls relative to the cell events of a click.
        g.GotFocus = [this] { log << "grd GotFocus"; };
        f.txt.LostFocus = [this] { log << "txt LostFocus"; };
    }

    QStringList log;
};

// ---- cells and shape ------------------------------------------------------------

TEST_F(Grid, TheDesignFormatStringGivesTitlesAlignmentsAndColumns)
{
    FlexGrid& g = fresh().grd;
    // Two rows: the one fixed title row and one empty data row below it.
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 4);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 0);
    EXPECT_EQ(g.FormatString(), " ID |<Work|>Rate|^Unit");
    // titles keep their blanks; marks are not part of them
    EXPECT_EQ(g.TextMatrix(0, 0), " ID ");
    EXPECT_EQ(g.TextMatrix(0, 1), "Work");
    EXPECT_EQ(g.TextMatrix(0, 2), "Rate");
    EXPECT_EQ(g.TextMatrix(0, 3), "Unit");
    EXPECT_EQ(g.ColAlignment(0), gridAlignGeneral);
    EXPECT_EQ(g.ColAlignment(1), gridAlignLeftCenter);
    EXPECT_EQ(g.ColAlignment(2), gridAlignRightCenter);
    EXPECT_EQ(g.ColAlignment(3), gridAlignCenterCenter);
    // The current cell starts at the first cell below the title row.
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 0);

    // what the view paints: a general column puts numbers right and texts left
    g.AddItem("12.5\t12.5\tabc\tabc", 1);
    // The view's model leaves out the fixed title row, so grid row r is model row r - 1. Model row
    // 0 holds the row just added.
    QAbstractItemModel* m = viewOf(g)->model();
    auto align = [m](int r, int c) {
        return Qt::Alignment(m->data(m->index(r - 1, c), Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    };
    // Column 0 is general, so the number "12.5" stands right. The other three columns follow their
    // marks whatever their text is, so "abc" in the '>' column is also right.
    EXPECT_EQ(align(1, 0), Qt::AlignRight);
    EXPECT_EQ(align(1, 1), Qt::AlignLeft);
    EXPECT_EQ(align(1, 2), Qt::AlignRight);
    EXPECT_EQ(align(1, 3), Qt::AlignHCenter);
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), "12.5");
}

// A general column reads each cell on its own: what converts as a number, blanks
// around it allowed, stands right; every other text stands left.
TEST_F(Grid, AGeneralColumnPutsWhatReadsAsANumberRight)
{
    FlexGrid& g = fresh().grd;
    QAbstractItemModel* m = viewOf(g)->model();
    struct Case {
        const char* text;
        bool number;
    };
    // Each text goes into column 0, which is general. The expected flag says whether that text
    // must stand right, as a number, or left.
    const Case cases[] = {
        {"12.5", true},    {" -3 ", true},   {".5", true},           {"+.5", true},    {"1.", true},
        {"+1e3", true},    {"1.5E+3", true}, {"1e-2", true},         {"0012", true},   {"inf", true},
        {"-inf", true},    {"nan", true},    {"NaN", true},          {"Infinity", false}, {"nanx", false},
        {"1e400", false},  {"1e", false},    {"1e5x", false},        {".", false},     {"-", false},
        {"++1", false},    {"- 5", false},   {"1 000", false},       {"1.2.3", false}, {"12abc", false},
        {"e5", false},     {"x12", false},   {"Wall 1", false},      {"01-01-2025", false}, {"indeed", false},
        {"", false},       {"   ", false},   {"\u0661", false},
    };
    // Case k is inserted at row k, after the previous case, so it lands in model row k - 1, which
    // is read next. Earlier cases keep their rows.
    int r = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        g.AddItem(QString::fromUtf8(c.text), r);
        const auto a = Qt::Alignment(m->data(m->index(r - 1, 0), Qt::TextAlignmentRole).toInt());
        EXPECT_EQ(a & Qt::AlignHorizontal_Mask, c.number ? Qt::AlignRight : Qt::AlignLeft);
        ++r;
    }
}

TEST_F(Grid, PropertyCases)
{
    struct Case {
        const char* what;
        void (*run)(FlexGrid& g);
    };
    const Case cases[] = {
        {"rows grow and shrink keeping the cells that stay",
         [](FlexGrid& g) {
             g.setTextMatrix(1, 0, "a");
             g.setTextMatrix(1, 3, "d");
             // Growing from 2 to 5 rows keeps cells (1,0) and (1,3) and adds empty rows.
             g.setRows(5);
             EXPECT_EQ(g.Rows(), 5);
             EXPECT_EQ(g.TextMatrix(1, 0), "a");
             EXPECT_EQ(g.TextMatrix(1, 3), "d");
             EXPECT_EQ(g.TextMatrix(4, 2), "");
             g.setTextMatrix(4, 2, "x");
             // Shrinking to 3 drops rows 3 and 4 along with the "x" written into row 4.
             g.setRows(3);
             EXPECT_EQ(g.TextMatrix(1, 3), "d");
             g.setRows(5);
             EXPECT_EQ(g.TextMatrix(4, 2), ""); // a dropped row comes back empty
             // Rows 5 minus the fixed title row gives 4 model rows.
             EXPECT_EQ(viewOf(g)->model()->rowCount(), 4);
             // Zero rows would leave nothing under FixedRows 1, so setRows refuses with 30009.
             EXPECT_EQ(errorOf([&] { g.setRows(0); }), 30009); // below the fixed row
         }},
        {"columns grow and shrink keeping the cells that stay",
         [](FlexGrid& g) {
             g.setTextMatrix(1, 1, "b");
             g.setTextMatrix(1, 3, "d");
             g.setCols(6);
             EXPECT_EQ(g.Cols(), 6);
             EXPECT_EQ(g.TextMatrix(0, 1), "Work");
             EXPECT_EQ(g.TextMatrix(1, 3), "d");
             EXPECT_EQ(g.TextMatrix(1, 5), "");
             // A column added by setCols gets general alignment and the default width of 960
             // twips.
             EXPECT_EQ(g.ColAlignment(5), gridAlignGeneral);
             EXPECT_EQ(g.ColWidth(5), 960);
             // Shrinking to 2 columns and growing back to 4 brings column 3 back empty. The title
             // of column 1, which stayed, is kept.
             g.setCols(2);
             EXPECT_EQ(g.TextMatrix(1, 1), "b");
             g.setCols(4);
             EXPECT_EQ(g.TextMatrix(1, 3), "");
             EXPECT_EQ(g.TextMatrix(0, 1), "Work");
             EXPECT_EQ(viewOf(g)->model()->columnCount(), 4);
         }},
        {"AddItem splits tabs from column 0 and inserts where told",
         [](FlexGrid& g) {
             // Without an index the row is appended after the existing empty row 1, becoming row
             // 2. Missing fields stay empty.
             g.AddItem("1\tA");
             ASSERT_EQ(g.Rows(), 3);
             EXPECT_EQ(g.TextMatrix(2, 0), "1");
             EXPECT_EQ(g.TextMatrix(2, 1), "A");
             EXPECT_EQ(g.TextMatrix(2, 2), "");
             // Inserting at 1 pushes "1\tA" down to row 3. Fields beyond Cols are ignored.
             g.AddItem("2\tB\t3.5\tm\textra\tmore", 1);
             EXPECT_EQ(g.Rows(), 4);
             EXPECT_EQ(g.TextMatrix(1, 0), "2");
             EXPECT_EQ(g.TextMatrix(1, 3), "m"); // fields past the last column dropped
             EXPECT_EQ(g.TextMatrix(3, 1), "A");
             // An empty string still inserts a whole row, here before the last row.
             g.AddItem("", g.Rows() - 1);
             EXPECT_EQ(g.Rows(), 5);
             EXPECT_EQ(g.TextMatrix(3, 0), "");
             EXPECT_EQ(g.TextMatrix(4, 1), "A");
             // Leading tabs skip columns: two tabs put "mid" in column 2 and leave 0 and 1 empty.
             g.AddItem("\t\tmid", 2);
             EXPECT_EQ(g.TextMatrix(2, 0), "");
             EXPECT_EQ(g.TextMatrix(2, 2), "mid");
             // An index past the rows is refused with 381 and adds nothing. The four earlier
             // inserts took Rows from 2 to 6.
             EXPECT_EQ(errorOf([&] { g.AddItem("x", 99); }), 381);
             EXPECT_EQ(g.Rows(), 6);
         }},
        {"RemoveItem closes the gap and keeps one row below the titles",
         [](FlexGrid& g) {
             fill(g, 4); // rows 1-4 and the empty row 5
             g.setRow(5);
             // Removing row 2 shifts "Work 3" up. Rows drops to 5, so row 5 no longer exists and
             // the current row falls to 4, the new last row.
             g.RemoveItem(2);
             EXPECT_EQ(g.Rows(), 5);
             EXPECT_EQ(g.TextMatrix(1, 1), "Work 1");
             EXPECT_EQ(g.TextMatrix(2, 1), "Work 3");
             EXPECT_EQ(g.TextMatrix(4, 1), "");
             EXPECT_EQ(g.Row(), 4); // clamped to the rows left
             // The fixed title row cannot be removed. Row 5 is now past the end, since with Rows 5
             // the rows are 0 to 4.
             EXPECT_EQ(errorOf([&] { g.RemoveItem(0); }), 381);
             EXPECT_EQ(errorOf([&] { g.RemoveItem(5); }), 381);
             // Removes data rows until only the title row and one data row remain.
             while (g.Rows() > 2)
                 g.RemoveItem(1);
             EXPECT_EQ(g.TextMatrix(1, 1), "");
             // The last row below the titles cannot be removed: 30015, and Rows stays 2.
             EXPECT_EQ(errorOf([&] { g.RemoveItem(1); }), 30015);
             EXPECT_EQ(g.Rows(), 2);
         }},
        {"a column of width 0 is hidden but its cells stay addressable",
         [](FlexGrid& g) {
             fill(g, 2);
             // Width 0 hides the view column. TextMatrix, Text and setTextMatrix still reach its
             // cells.
             g.setColWidth(2, 0);
             EXPECT_EQ(g.ColWidth(2), 0);
             EXPECT_TRUE(viewOf(g)->isColumnHidden(2));
             EXPECT_EQ(g.TextMatrix(1, 2), "1.50");
             g.setTextMatrix(1, 2, "9.99");
             EXPECT_EQ(g.TextMatrix(1, 2), "9.99");
             g.setCol(2);
             EXPECT_EQ(g.Text(), "9.99");
             // The hidden column is the current column, so its cell width reads as 0.
             EXPECT_EQ(g.CellWidth(), 0);
             // A width of -1 returns the column to the default 960 twips and shows it again.
             g.setColWidth(2, -1);
             EXPECT_EQ(g.ColWidth(2), 960);
             EXPECT_FALSE(viewOf(g)->isColumnHidden(2));
             g.setColWidth(1, 3000);
             // The expectation ties 3000 twips to 200 view pixels, a ratio of 15 twips per pixel.
             EXPECT_EQ(viewOf(g)->columnWidth(1), 200);
         }},
        {"Clear empties every text and keeps the shape",
         [](FlexGrid& g) {
             fill(g, 3);
             g.setColWidth(1, 2500);
             g.setRow(2);
             // Clear keeps Rows, Cols, the widths and the current row. It empties the titles too,
             // since the check starts at row 0.
             g.Clear();
             EXPECT_EQ(g.Rows(), 5);
             EXPECT_EQ(g.Cols(), 4);
             EXPECT_EQ(g.ColWidth(1), 2500);
             EXPECT_EQ(g.Row(), 2);
             for (int r = 0; r < g.Rows(); ++r)
                 for (int c = 0; c < g.Cols(); ++c)
                     EXPECT_EQ(g.TextMatrix(r, c), "") << r << "," << c;
         }},
        {"Text is the current cell's text",
         [](FlexGrid& g) {
             fill(g, 3);
             g.setRow(2);
             g.setCol(1);
             EXPECT_EQ(g.Text(), "Work 2");
             g.setText("z");
             EXPECT_EQ(g.TextMatrix(2, 1), "z");
             // Grid cell (2,1) is model cell (1,1), and the view's data shows the new text at
             // once.
             EXPECT_EQ(viewOf(g)->model()->data(viewOf(g)->model()->index(1, 1)).toString(), "z");
         }},
        {"cells outside the grid are refused",
         [](FlexGrid& g) {
             // On a fresh grid (Rows 2, Cols 4), reading row 2 and writing column 4 are out of
             // range (381). Setting Row and Col out of range gives 30009 and 30010 instead, and
             // ColWidth(4) gives 381.
             EXPECT_EQ(errorOf([&] { g.TextMatrix(2, 0); }), 381);
             EXPECT_EQ(errorOf([&] { g.setTextMatrix(0, 4, "x"); }), 381);
             EXPECT_EQ(errorOf([&] { g.setRow(2); }), 30009);
             EXPECT_EQ(errorOf([&] { g.setCol(-1); }), 30010);
             EXPECT_EQ(errorOf([&] { g.ColWidth(4); }), 381);
         }},
        {"row titles after a semicolon fill column 0 below the title row",
         [](FlexGrid& g) {
             // Before the semicolon are the column titles, with an empty first one for column 0.
             // After it are the titles for rows 1 to 3, so Rows becomes 4 and Cols 3.
             g.setFormatString("|>Qty|Amount;First|Second|Third");
             EXPECT_EQ(g.Cols(), 3);
             EXPECT_EQ(g.Rows(), 4);
             EXPECT_EQ(g.TextMatrix(0, 0), "");
             EXPECT_EQ(g.TextMatrix(0, 1), "Qty");
             EXPECT_EQ(g.ColAlignment(1), gridAlignRightCenter);
             EXPECT_EQ(g.TextMatrix(1, 0), "First");
             EXPECT_EQ(g.TextMatrix(3, 0), "Third");
         }},
        {"fixed columns stay out of the scrolled cells",
         [](FlexGrid& g) {
             fill(g, 3);
             // Column 0 becomes fixed, so the current cell moves to column 1. The view then shows
             // one column fewer and draws column 0 as its vertical header.
             g.setFixedCols(1);
             EXPECT_EQ(g.Col(), 1); // the current cell left the fixed column
             EXPECT_EQ(viewOf(g)->model()->columnCount(), 3);
             EXPECT_FALSE(viewOf(g)->verticalHeader()->isHidden());
             EXPECT_EQ(g.TextMatrix(2, 0), "2");
             // With one fixed column, Cols 0 is refused with 30010.
             EXPECT_EQ(errorOf([&] { g.setCols(0); }), 30010);
         }},
        {"row heights in twips, the default from the font",
         [](FlexGrid& g) {
             fill(g, 2);
             // The default height comes from the font and is a whole number of pixels in twips, so
             // it converts to the view's row height without rounding.
             const int h = g.RowHeight(1);
             EXPECT_GT(h, 0);
             EXPECT_EQ(h % TwipsPerPixel, 0);
             EXPECT_EQ(viewOf(g)->rowHeight(0), toPixels(h));
             g.setRowHeight(1, 600);
             // 600 twips is 40 pixels at the same 15 twips per pixel.
             EXPECT_EQ(viewOf(g)->rowHeight(0), 40);
             // Inserting above row 1 moves the 600-twip height to row 2 with its text. The new row
             // 1 gets the default height h.
             g.AddItem("new", 1); // the taller row moves down with its text
             EXPECT_EQ(g.RowHeight(2), 600);
             EXPECT_EQ(viewOf(g)->rowHeight(1), 40);
             EXPECT_EQ(g.RowHeight(1), h);
         }},
        {"cell back colours belong to their cells",
         [](FlexGrid& g) {
             fill(g, 3);
             EXPECT_EQ(g.CellBackColor(), g.BackColor());
             g.setRow(2);
             // Colours the current cell only, (2,0), leaving row 1 at the grid's BackColor.
             g.setCellBackColor(vbYellow);
             EXPECT_EQ(g.cellBackColor(2, 0), vbYellow);
             EXPECT_EQ(g.cellBackColor(1, 0), g.BackColor());
             // The colour moves with its row: the insert at 1 pushes the yellow cell to row 3.
             g.AddItem("top", 1);
             EXPECT_EQ(g.cellBackColor(3, 0), vbYellow);
             EXPECT_EQ(g.cellBackColor(2, 0), g.BackColor());
             // BackColorBkg is stored apart from the cell colours.
             g.setBackColorBkg(vbRed);
             EXPECT_EQ(g.BackColorBkg(), vbRed);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a newly loaded grid, so changes made by one case never reach the next.
        c.run(fresh().grd);
    }
}

TEST_F(Grid, RowSelLiesOnEitherSideOfRow)
{
    struct Case {
        const char* what;
        void (*select)(FlexGrid& g);
        int row, rowSel, col, colSel;
    };
    const Case cases[] = {
        {"drag downwards", [](FlexGrid& g) { dragCells(g, 2, 1, 5, 1); }, 2, 5, 1, 1},
        {"drag upwards", [](FlexGrid& g) { dragCells(g, 5, 1, 2, 3); }, 5, 2, 1, 3},
        {"shift-click above", [](FlexGrid& g) {
             clickCell(g, 4, 0);
             clickCell(g, 1, 0, vbLeftButton, vbShiftMask);
         }, 4, 1, 0, 0},
        {"shift and arrow keys", [](FlexGrid& g) {
             clickCell(g, 3, 1);
             pressKey(g, vbKeyDown, vbShiftMask);
             pressKey(g, vbKeyDown, vbShiftMask);
             pressKey(g, vbKeyLeft, vbShiftMask);
         }, 3, 5, 1, 0},
        {"set from code", [](FlexGrid& g) {
             g.setRow(6);
             g.setRowSel(2);
         }, 6, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlexGrid& g = fresh().grd;
        fill(g, 6);
        // fill(6) gives Rows 8, with rows 1 to 6 filled, so every selection above stays inside the
        // data rows.
        c.select(g);
        EXPECT_EQ(g.Row(), c.row);
        EXPECT_EQ(g.RowSel(), c.rowSel);
        EXPECT_EQ(g.Col(), c.col);
        EXPECT_EQ(g.ColSel(), c.colSel);
    }
    // the selection shows: every selected cell but the current one is highlighted
    FlexGrid& g = fresh().grd;
    fill(g, 6);
    // Dragging from row 4 to row 2 selects grid rows 2 to 4 in column 0, with row 4 current. In
    // model rows that is 1 and 2 highlighted, 3 current and left plain, and 4 outside the
    // selection.
    dragCells(g, 4, 0, 2, 0);
    QAbstractItemModel* m = viewOf(g)->model();
    EXPECT_TRUE(m->data(m->index(1, 0), Qt::BackgroundRole).isValid());
    EXPECT_TRUE(m->data(m->index(2, 0), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(m->data(m->index(3, 0), Qt::BackgroundRole).isValid()); // current
    EXPECT_FALSE(m->data(m->index(4, 0), Qt::BackgroundRole).isValid());
    // setting Row collapses the selection
    g.setRow(5);
    EXPECT_EQ(g.RowSel(), 5);
}

// ---- events ---------------------------------------------------------------------

TEST_F(Grid, AClickMakesItsCellCurrentBeforeClickAndMouseUp)
{
    auto& f = fresh();
    FlexGrid& g = f.grd;
    fill(g, 6);
    // Focus starts in the text box, so the click must also move the focus.
    focus(f.txt);
    log.clear();
    clickCell(g, 3, 2);
    // The focus change comes first, then the cell change, then MouseDown. Click is raised before
    // MouseUp and reports the new cell.
    EXPECT_EQ(log, QStringList({"txt LostFocus", "grd GotFocus", "LeaveCell 1,0", "EnterCell 3,2",
                                "MouseDown 1", "Click 3,2", "MouseUp 1"}));
    EXPECT_EQ(f.ActiveControl(), &g);

    log.clear();
    clickCell(g, 3, 2); // the same cell again: no cell change
    EXPECT_EQ(log, QStringList({"MouseDown 1", "Click 3,2", "MouseUp 1"}));

    log.clear();
    // The right button also moves the current cell and raises MouseDown and MouseUp with button 2,
    // but no Click.
    clickCell(g, 4, 1, vbRightButton); // any button picks the cell; Click is the left one's
    EXPECT_EQ(log, QStringList({"LeaveCell 3,2", "EnterCell 4,1", "MouseDown 2", "MouseUp 2"}));

    log.clear();
    // A click on the title row raises Click for the unchanged current cell, 4,1.
    clickCell(g, 0, 1); // the title row leaves the current cell where it was
    EXPECT_EQ(log, QStringList({"MouseDown 1", "Click 4,1", "MouseUp 1"}));
    clickCell(g, -1, -1); // beside the cells
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.Col(), 1);

    log.clear();
    // The first click of a double click raises the whole single-click sequence. DblClick then
    // follows, with a second MouseUp.
    dblClickCell(g, 2, 0);
    EXPECT_EQ(log, QStringList({"LeaveCell 4,1", "EnterCell 2,0", "MouseDown 1", "Click 2,0",
                                "MouseUp 1", "DblClick 2,0", "MouseUp 1"}));

    // a disabled grid takes no click
    g.setEnabled(false);
    log.clear();
    // The press and release are given straight to the grid. Disabled, it raises nothing and Row
    // stays 2.
    g.userPress(5, 0, vbLeftButton, 0, 0, 0);
    g.userRelease(5, 0, vbLeftButton, 0, 0, 0);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(g.Row(), 2);
}

TEST_F(Grid, AHandlerThatUnloadsTheFormEndsTheClick)
{
    auto& f = fresh();
    FlexGrid& g = f.grd;
    fill(g, 3);
    // The handler unloads the form that owns g and f. After it returns, the double click raises
    // nothing more.
    g.DblClick = [&] {
        log << "DblClick";
        f.Unload();
    };
    dblClickCell(g, 2, 1);
    EXPECT_FALSE(isLoaded<frmGrid>());
    // The last entry is DblClick, so the MouseUp that follows it in a normal double click is not
    // raised.
    EXPECT_EQ(log.last(), "DblClick"); // no MouseUp after the form went
}

TEST_F(Grid, ArrowKeysMoveTheCurrentCell)
{
    auto& f = fresh();
    FlexGrid& g = f.grd;
    // fill(4) gives Rows 6, and row 5 is the empty last row, the one the Ctrl+End and PageDown
    // steps reach.
    fill(g, 4); // rows 1-4 and the empty row 5
    // Hiding column 2 makes Right go from column 1 straight to 3, and Left go back the same way.
    g.setColWidth(2, 0);
    focus(g);
    struct Step {
        int key, shift;
        int row, col;
    };
    // The steps run in order from cell 1,0. At an edge a key leaves the cell where it is: Right at
    // column 3, Up at row 1 (the title row is never entered) and Down at row 5. End and Home move
    // within the row, Ctrl+End and Ctrl+Home to the corners, and PageDown and PageUp reach rows 5
    // and 1 here.
    const Step steps[] = {
        {vbKeyDown, 0, 2, 0},         {vbKeyRight, 0, 2, 1},  {vbKeyRight, 0, 2, 3}, // hidden column passed over
        {vbKeyRight, 0, 2, 3},        {vbKeyLeft, 0, 2, 1},   {vbKeyUp, 0, 1, 1},
        {vbKeyUp, 0, 1, 1},           {vbKeyEnd, 0, 1, 3},    {vbKeyHome, 0, 1, 0},
        {vbKeyEnd, vbCtrlMask, 5, 3}, {vbKeyDown, 0, 5, 3},   {vbKeyHome, vbCtrlMask, 1, 0},
        {vbKeyPageDown, 0, 5, 0},     {vbKeyPageUp, 0, 1, 0},
    };
    for (const Step& s : steps) {
        const int fromRow = g.Row(), fromCol = g.Col();
        SCOPED_TRACE(QStringLiteral("key %1 from %2,%3").arg(s.key).arg(fromRow).arg(fromCol).toStdString());
        log.clear();
        pressKey(g, s.key, s.shift);
        EXPECT_EQ(g.Row(), s.row);
        EXPECT_EQ(g.Col(), s.col);
        QStringList expected{QStringLiteral("KeyDown %1").arg(s.key)};
        // LeaveCell and EnterCell appear only when the cell changed, and they fall between KeyDown
        // and KeyUp.
        if (s.row != fromRow || s.col != fromCol)
            expected << QStringLiteral("LeaveCell %1,%2").arg(fromRow).arg(fromCol)
                     << QStringLiteral("EnterCell %1,%2").arg(s.row).arg(s.col);
        expected << QStringLiteral("KeyUp %1").arg(s.key);
        EXPECT_EQ(log, expected);
    }

    // a KeyDown handler that zeroes the key keeps the cell
    g.KeyDown = [](int& k, int) { k = 0; };
    pressKey(g, vbKeyDown);
    EXPECT_EQ(g.Row(), 1);

    // typing edits nothing in the grid: the keys only raise their events
    log.clear();
    typeHere(f, "a");
    // There is no KeyDown entry because the handler above no longer logs. KeyPress carries the
    // character code of 'a' (97) and KeyUp the key code of 'A' (65).
    EXPECT_EQ(log, QStringList({"KeyPress 97", "KeyUp 65"}));
    EXPECT_EQ(g.TextMatrix(1, 0), "1");
}

TEST_F(Grid, SettingRowOrColFromCodeRaisesLeaveCellAndEnterCell)
{
    auto& f = fresh();
    FlexGrid& g = f.grd;
    fill(g, 4);
    // The current cell starts at 1,0, so this changes the column and raises one pair.
    g.setCol(2);
    EXPECT_EQ(log, QStringList({"LeaveCell 1,0", "EnterCell 1,2"}));
    log.clear();
    // Setting Col or Row to the value it already has raises no events.
    g.setCol(2);
    g.setRow(1);
    EXPECT_TRUE(log.isEmpty());
    g.setRow(3);
    EXPECT_EQ(log, QStringList({"LeaveCell 1,2", "EnterCell 3,2"}));

    // the cell editor pattern: LeaveCell writes the editor's text into the cell
    // it leaves, so setting Col to 0 commits a pending edit
    f.txt.setVisible(false);
    // When LeaveCell runs, Col still names the cell being left, as the log entry "LeaveCell 1,0"
    // above shows. So the editor's text is written into that old cell.
    g.LeaveCell = [&] {
        if (g.Col() == 2 && f.txt.Visible()) {
            g.setText(f.txt.Text());
            f.txt.setVisible(false);
        }
    };
    // Entering a column 2 cell loads its text into the editor before any Click handler shows the
    // editor.
    g.EnterCell = [&] {
        if (g.Col() == 2)
            f.txt.setText(g.Text());
    };
    g.Click = [&] {
        if (g.Col() == 2) {
            // Cell positions are relative to the grid, so the grid's Left and Top are added to
            // place the box on the form. The box is 10 twips narrower than the cell.
            f.txt.Move(g.Left() + g.CellLeft(), g.Top() + g.CellTop(), g.CellWidth() - 10);
            f.txt.setVisible(true);
            f.txt.SetFocus();
        }
    };
    // Clicking (2,2) raises EnterCell, which copies "2.50" into the box, then Click, which shows
    // and focuses the box.
    clickCell(g, 2, 2);
    EXPECT_TRUE(f.txt.Visible());
    EXPECT_EQ(f.txt.Text(), "2.50");
    retype(f.txt, "7.25");
    // LeaveCell runs while Col is still 2, so "7.25" reaches cell (2,2) and the box is hidden.
    g.setCol(0);
    EXPECT_EQ(g.TextMatrix(2, 2), "7.25");
    EXPECT_FALSE(f.txt.Visible());
}

TEST_F(Grid, ScrollIsRaisedForTheUsersScrollingOnly)
{
    auto& f = fresh();
    FlexGrid& g = f.grd;
    QTableView* v = viewOf(g);
    // Inserting 200 rows from code raises no Scroll.
    fill(g, 200);
    EXPECT_EQ(g.TopRow(), 1);
    EXPECT_TRUE(log.isEmpty());

    scrollGrid(g, 50);
    EXPECT_EQ(g.TopRow(), 50);
    EXPECT_EQ(log, QStringList({"Scroll 50"}));

    log.clear();
    // Setting TopRow from code also raises Scroll, with the new top row.
    g.setTopRow(10);
    EXPECT_EQ(log, QStringList({"Scroll 10"}));

    log.clear();
    // A single step down moves the top row by one, from 10 to 11.
    v->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(log, QStringList({"Scroll 11"}));
    log.clear();
    v->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    // Going to the top raises Scroll 1. The step up that follows changes nothing and raises
    // nothing, so the log holds one entry.
    v->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); // already at the top
    EXPECT_EQ(log, QStringList({"Scroll 1"}));

    // rows removed by code move the view without Scroll
    g.setTopRow(190);
    log.clear();
    // Removing 150 of the 202 rows leaves 52. TopRow must fall back inside the rows, and that move
    // raises no Scroll.
    for (int i = 0; i < 150; ++i)
        g.RemoveItem(1);
    EXPECT_LT(g.TopRow(), g.Rows());
    EXPECT_TRUE(log.isEmpty());

    // a key that moves the current cell out of view scrolls after EnterCell
    g.setTopRow(1);
    focus(g);
    log.clear();
    const QRegularExpression scroll("Scroll \\d+");
    // Presses Down until some Scroll appears, or the last row is reached. An index above 0 proves
    // Scroll was not the first entry, so an EnterCell precedes it and a KeyUp follows.
    while (!log.contains(scroll) && g.Row() < g.Rows() - 1)
        pressKey(g, vbKeyDown);
    const int at = int(log.indexOf(scroll));
    ASSERT_GT(at, 0);
    EXPECT_TRUE(log[at - 1].startsWith("EnterCell"));
    EXPECT_TRUE(log[at + 1].startsWith("KeyUp"));
    EXPECT_GT(g.TopRow(), 1);
}

TEST_F(Grid, TheCellGeometryLiesOverTheViewsCell)
{
    auto& f = fresh();
    FlexGrid& g = f.grd;
    QTableView* v = viewOf(g);
    fill(g, 40);
    // Unequal widths make a wrong column offset show up as a wrong left edge.
    g.setColWidth(0, 700);
    g.setColWidth(1, 3000);

    auto expectOver = [&](int r, int c) {
        SCOPED_TRACE(QStringLiteral("cell %1,%2").arg(r).arg(c).toStdString());
        g.setRow(r);
        g.setCol(c);
        QRect px;
        // A title cell is measured from the horizontal header section of model column c -
        // FixedCols. Each header section is shrunk by one pixel in width and height before the
        // comparison.
        if (r < g.FixedRows()) {
            QHeaderView* hh = v->horizontalHeader();
            const int mc = c - g.FixedCols();
            px = QRect(hh->x() + hh->sectionViewportPosition(mc), hh->y(), hh->sectionSize(mc) - 1,
                       hh->height() - 1);
        } else if (c < g.FixedCols()) {
            // A cell in a fixed column is measured from the vertical header section of model row r
            // - FixedRows.
            QHeaderView* vh = v->verticalHeader();
            const int mr = r - g.FixedRows();
            px = QRect(vh->x(), vh->y() + vh->sectionViewportPosition(mr), vh->width() - 1,
                       vh->sectionSize(mr) - 1);
        } else {
            // visualRect is in viewport coordinates. Shifting it by the viewport's position gives
            // coordinates in the view's own frame, which the Cell* properties are expected to use.
            px = v->visualRect(v->model()->index(r - g.FixedRows(), c - g.FixedCols()))
                     .translated(v->viewport()->pos());
        }
        EXPECT_EQ(cellRect(g), twipsRect(px));
        // a text box laid over the cell as the forms do lies exactly on it
        f.txt.Move(g.Left() + g.CellLeft(), g.Top() + g.CellTop(), g.CellWidth(), g.CellHeight());
        // The box's geometry is relative to the form, so the view's position is added. This holds
        // only if the grid's Left and Top match the view's position within the form.
        EXPECT_EQ(f.txt.widget()->geometry(), px.translated(v->pos()));
        // Halves are integer-divided before conversion. A 64 by 21 pixel cell at (10,30) gives a
        // centre of (42,40) pixels.
        EXPECT_EQ(g.cellCentre(r, c),
                  QPoint(toTwips(px.x() + px.width() / 2), toTwips(px.y() + px.height() / 2)));
    };
    expectOver(1, 0);
    expectOver(3, 1);
    expectOver(5, 3);
    expectOver(0, 2);
    // After scrolling, rows 22 and 24 are in view, and the data-cell rectangles are measured
    // within the scrolled viewport.
    scrollGrid(g, 20);
    expectOver(22, 2);
    // With column 0 fixed, cell (24,0) takes the vertical header branch, and (24,1) becomes model
    // column 0.
    g.setFixedCols(1);
    expectOver(24, 0);
    expectOver(24, 1);
}

// Widths are given in twips for fonts other than ours: a shown column is widened to
// show its headings, numbers and dates whole, as captions widen their controls, while
// ColWidth keeps the width set. Other texts may be cut; a hidden column stays hidden.
TEST_F(Grid, AColumnWidensToShowItsHeadingsNumbersAndDatesWhole)
{
    auto& f = fresh();
    FlexGrid& g = f.grd;
    QTableView* v = viewOf(g);
    // Headings are measured with the header's font and cells with the view's font, since the two
    // may differ.
    const QFontMetrics head(v->horizontalHeader()->font());
    const QFontMetrics cell(v->font());
    // Maps a grid column to the view column it is drawn in.
    const auto shownPx = [&](int c) { return v->columnWidth(c - g.FixedCols()); };
    g.setFormatString(QStringLiteral("ID|<Description|>Market Rate|Unit"));
    for (int c = 0; c < 4; ++c)
        g.setColWidth(c, 150);
    // Column 3 is hidden from the start. Its text must not show it.
    g.setColWidth(3, 0);
    g.AddItem(QStringLiteral("100001\tA description longer than its column\t12345678.50\t1234567"), 1);
    struct Case {
        int col;
        QString widest;      // what the column must show whole
        const QFontMetrics& fm;
    };
    const Case cases[] = {
        {0, QStringLiteral("100001"), cell},
        {1, QStringLiteral("Description"), head},
        {2, QStringLiteral("12345678.50"), cell},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widest.toStdString());
        // The shown width covers the widest text plus 6 pixels, while ColWidth still reads the 150
        // twips that were set.
        EXPECT_GE(shownPx(c.col), c.fm.horizontalAdvance(c.widest) + 6);
        EXPECT_EQ(g.ColWidth(c.col), 150);
    }
    // the description is cut, not widened for
    EXPECT_LT(shownPx(1), cell.horizontalAdvance(QStringLiteral("A description longer than its column")));
    EXPECT_TRUE(v->isColumnHidden(3));
    // a number another column has shown widens this one too; a text like a number
    // that does not convert widens nothing
    const int before = shownPx(1);
    // This text does not convert as a number, like "1e400" in the general-column table, so column
    // 1 keeps its width.
    g.setTextMatrix(1, 1, QStringLiteral("1e400000000000000000000"));
    EXPECT_EQ(shownPx(1), before);
    // A number written into column 0 widens column 0 to show it whole.
    g.setTextMatrix(1, 0, QStringLiteral("12345678.50"));
    EXPECT_GE(shownPx(0), cell.horizontalAdvance(QStringLiteral("12345678.50")) + 6);
    // a dated line's date shows whole; a text shaped otherwise is cut
    g.setTextMatrix(1, 1, QStringLiteral("05-03-2026-12-12-12"));
    EXPECT_EQ(shownPx(1), before);
    g.setTextMatrix(1, 1, QStringLiteral("05-03/2026"));
    EXPECT_EQ(shownPx(1), before);
    // A date in the hidden column keeps it hidden. Once given a width, the column widens to show
    // the date whole.
    g.setTextMatrix(1, 3, QStringLiteral("05-03-2026"));
    EXPECT_TRUE(v->isColumnHidden(3));
    g.setColWidth(3, 150);
    EXPECT_GE(shownPx(3), cell.horizontalAdvance(QStringLiteral("05-03-2026")) + 6);
    // a heading written later, and a wider column than the heading needs, stay as set
    g.setTextMatrix(0, 0, QStringLiteral("Labour or Machine"));
    EXPECT_GE(shownPx(0), head.horizontalAdvance(QStringLiteral("Labour or Machine")) + 6);
    // A width already larger than the text needs is shown exactly as set.
    g.setColWidth(2, 4000);
    EXPECT_EQ(shownPx(2), toPixels(4000));
    // the text box the forms lay over a cell covers the widened cell
    g.setRow(1);
    g.setCol(0);
    // CellWidth reports the widened view column, one pixel narrower, in twips, not the 150 twips
    // set.
    EXPECT_EQ(g.CellWidth(), toTwips(shownPx(0) - 1));
}

TEST_F(Grid, FillingThousandsOfRowsInsertsWithoutResettingTheView)
{
    FlexGrid& g = fresh().grd;
    QAbstractItemModel* m = viewOf(g)->model();
    QSignalSpy resets(m, &QAbstractItemModel::modelReset);
    QSignalSpy layouts(m, &QAbstractItemModel::layoutChanged);
    QSignalSpy inserts(m, &QAbstractItemModel::rowsInserted);
    QSignalSpy changes(m, &QAbstractItemModel::dataChanged);
    // With Redraw off, the 3000 inserts go into the model one by one. No reset or layout change is
    // emitted, and one rowsInserted is emitted per AddItem.
    g.setRedraw(false);
    fill(g, 3000);
    g.setRedraw(true);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(layouts.count(), 0);
    EXPECT_EQ(inserts.count(), 3000);
    // 3000 filled rows plus the empty last row. The title row is not in the model.
    EXPECT_EQ(m->rowCount(), 3001);
    EXPECT_EQ(g.TextMatrix(1500, 1), "Work 1500");
    EXPECT_EQ(g.TextMatrix(3001, 1), "");
    // a cell written from code changes that cell only
    g.setTextMatrix(1500, 2, "0.00");
    EXPECT_EQ(changes.count(), 1);
    // Grid cell (1500,2) is model index (1499,2), and only that index is reported changed.
    EXPECT_EQ(changes.first().at(0).value<QModelIndex>(), m->index(1499, 2));
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(Grid, AddItemsPutsItsRowsWhereToldInOneInsertion)
{
    FlexGrid& g = fresh().grd;
    QTableView* v = viewOf(g);
    QAbstractItemModel* m = v->model();
    fill(g, 2); // rows 1 and 2, the empty row 3
    const int unitPx = v->columnWidth(2);
    QSignalSpy resets(m, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(m, &QAbstractItemModel::rowsInserted);
    // Three rows go in at grid row 2 in one insertion. A short row is padded with empty cells, a
    // tab inside a field stays in the text (AddItem would split on it), the fifth field is
    // dropped, and an empty list gives an all-empty row.
    g.AddItems({{"7", "Seven"}, {"8", "Eight\tand a tab", "123456789012.50", "m", "past the last column"}, {}}, 2);
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(inserts.count(), 1);
    // rowsInserted reports model rows 1 to 3, which are grid rows 2 to 4.
    EXPECT_EQ(inserts.first().at(1).toInt(), 1);
    EXPECT_EQ(inserts.first().at(2).toInt(), 3);
    ASSERT_EQ(g.Rows(), 7);
    EXPECT_EQ(m->rowCount(), 6);
    const QStringList want[] = {{"1", "Work 1", "1.50", "m"},
                                {"7", "Seven", "", ""},
                                {"8", "Eight\tand a tab", "123456789012.50", "m"},
                                {"", "", "", ""},
                                {"2", "Work 2", "2.50", "m"},
                                {"", "", "", ""}};
    for (int r = 1; r < 7; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(g.TextMatrix(r, c), want[r - 1][c]) << r << "," << c;
    EXPECT_EQ(m->data(m->index(2, 1)).toString(), "Eight\tand a tab");
    // the rows widen their columns as AddItem's do
    EXPECT_GT(v->columnWidth(2), unitPx);
    EXPECT_GE(v->columnWidth(2), QFontMetrics(v->font()).horizontalAdvance(QStringLiteral("123456789012.50")) + 6);
    // at the end; nothing; out of the grid
    g.AddItems({{"9"}});
    EXPECT_EQ(g.TextMatrix(7, 0), "9");
    // An empty list inserts nothing and emits no rowsInserted. The out-of-range index is refused
    // with 381, which leaves two insertions in all.
    g.AddItems({}, 1);
    EXPECT_EQ(errorOf([&] { g.AddItems({{"x"}}, 99); }), 381);
    EXPECT_EQ(g.Rows(), 8);
    EXPECT_EQ(inserts.count(), 2);
}

// ---- the real widget --------------------------------------------------------------

class RealGrid : public Grid {
protected:
    void SetUp() override
    {
        Grid::SetUp();
        // Showing the windows lets real Qt mouse, key and wheel events reach the view.
        runtime.setShowWindows(true);
    }
    frmGrid& shown()
    {
        auto& f = fresh();
        f.Show();
        // 30 rows are filled after Show, and the log is cleared so only the events of each action
        // are seen.
        fill(f.grd, 30);
        log.clear();
        return f;
    }
    static QPoint centreOf(QTableView* v, int r, int c)
    {
        // Uses model row r - 1 and column c directly, which holds only while there is no fixed
        // column.
        return v->visualRect(v->model()->index(r - 1, c)).center();
    }
};

TEST_F(RealGrid, AMouseClickGoesThroughTheSameEvents)
{
    auto& f = shown();
    FlexGrid& g = f.grd;
    QTableView* v = viewOf(g);
    focus(f.txt);
    log.clear();
    // A real click at the cell's centre gives the same sequence as the clickCell helper.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, centreOf(v, 3, 2));
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(log, QStringList({"txt LostFocus", "grd GotFocus", "LeaveCell 1,0", "EnterCell 3,2",
                                "MouseDown 1", "Click 3,2", "MouseUp 1"}));

    log.clear();
    QTest::keyClick(v, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 4);
    // Qt's Down key reaches the handlers as key code 40.
    EXPECT_EQ(log, QStringList({"KeyDown 40", "LeaveCell 3,2", "EnterCell 4,2", "KeyUp 40"}));

    // the title row: no cell change
    log.clear();
    QHeaderView* hh = v->horizontalHeader();
    // A click 5 pixels into header section 1 is a title-row click. The current cell stays 4,2, and
    // Click reports it.
    QTest::mouseClick(hh->viewport(), Qt::LeftButton, {}, QPoint(hh->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(log, QStringList({"MouseDown 1", "Click 4,2", "MouseUp 1"}));

    log.clear();
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, centreOf(v, 2, 1));
    EXPECT_EQ(g.Row(), 2);
    EXPECT_TRUE(log.contains("DblClick 2,1"));
    // EnterCell follows LeaveCell at index 1, so the first press of the double click already moved
    // the cell.
    EXPECT_EQ(log.indexOf("EnterCell 2,1"), 1);
}

TEST_F(RealGrid, ADragSelectsRowsAndTheCellGeometryMatchesTheWidget)
{
    auto& f = shown();
    FlexGrid& g = f.grd;
    QTableView* v = viewOf(g);
    // The press, move and release drag from row 5 up to row 2. Row keeps the start and RowSel
    // takes the end.
    QTest::mousePress(v->viewport(), Qt::LeftButton, {}, centreOf(v, 5, 1));
    QTest::mouseMove(v->viewport(), centreOf(v, 2, 1));
    QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, centreOf(v, 2, 1));
    EXPECT_EQ(g.Row(), 5);
    EXPECT_EQ(g.RowSel(), 2);

    // a click where CellLeft/CellTop say the cell is lands on that cell
    g.setRow(4);
    g.setCol(3);
    // The cell's centre is converted from twips in the grid's frame to view pixels, then mapped
    // into the viewport below.
    const QPoint inGrid(toPixels(g.CellLeft() + g.CellWidth() / 2), toPixels(g.CellTop() + g.CellHeight() / 2));
    // Moving the current row away means only the click itself can make row 4 current again.
    g.setRow(1);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->viewport()->mapFrom(v, inGrid));
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.Col(), 3);

    // the wheel scrolls the grid as the user's scrolling
    log.clear();
    // An angle delta of -120 is one wheel notch downward. sendEvent delivers it at once, before
    // the checks run.
    QWheelEvent wheel(QPointF(10, 10), v->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(v->viewport(), &wheel);
    EXPECT_GT(g.TopRow(), 1);
    // Exactly one Scroll is raised, carrying the top row where the wheel left the grid.
    EXPECT_EQ(log, QStringList({QStringLiteral("Scroll %1").arg(g.TopRow())}));
}

} // namespace
