// The area and wall-area sheets: their boxes and grid, the checks and products of a
// line, what an add leaves for the next one, the row editor and what a save stores.
#include "SheetsFixture.h"

#include "sheets/frmEdLB.h"
#include "sheets/frmEdLH.h"
#include "sheets/frmPWLB.h"
#include "sheets/frmPWLH.h"

using namespace ui;

namespace {

// One line to type and its expected outcome: desc, nos, l and size are typed as given; message is
// the refusal the add must show, or nullptr when the line is accepted; focus names the control
// that must hold focus afterwards; quantity is the text the new grid line must show.
struct LineCase {
    const char *desc = nullptr, *nos = nullptr, *l = nullptr, *size = nullptr, *message = nullptr, *focus = nullptr,
               *quantity = nullptr;
};

} // namespace

// Drives the area sheet (B as its second size) and the wall-area sheet (H) through the same
// checks, using the SheetTest helpers for stored works, lines and the parent works form.
class AreaSheet : public SheetTest {
protected:
    // Types one line into the entry boxes, as a user tabbing through them.
    static void enter(sheets::GridSheet& s, ComboBox& size, const LineCase& c)
    {
        // The second size box differs by sheet (cmbB or cmbH), so it is passed in rather than
        // taken from the sheet.
        retype(s.txtDesc, QString::fromLatin1(c.desc));
        retype(s.txtNos, QString::fromLatin1(c.nos));
        retype(s.cmbL, QString::fromLatin1(c.l));
        retype(size, QString::fromLatin1(c.size));
    }
    // Adds each case and checks the outcome; `kept` is whether Nos outlives an add.
    void addAll(sheets::GridSheet& s, ComboBox& size, std::initializer_list<LineCase> cases, bool nosKept)
    {
        double total = 0;
        for (const LineCase& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.desc, c.nos, c.l, c.size).toStdString());
            // Row count before the add; the grid keeps a trailing empty row, so an accepted line
            // lands at rows - 1 and the count grows by exactly one.
            const int rows = s.grd.Rows();
            enter(s, size, c);
            // The refusal is shown modally during the click, so it has to be expected before
            // Command1 is clicked.
            if (c.message)
                runtime.expectMessage(QString::fromLatin1(c.message));
            click(s.Command1);
            EXPECT_EQ(runtime.focused()->Name(), QLatin1String(c.focus));
            // A refused line leaves the grid as it was and keeps what was typed, so the user can
            // correct it.
            if (c.message) {
                EXPECT_EQ(s.grd.Rows(), rows);
                EXPECT_EQ(s.txtDesc.Text(), QLatin1String(c.desc)); // nothing emptied
                continue;
            }
            EXPECT_EQ(s.grd.Rows(), rows + 1);
            EXPECT_EQ(QStringList({s.grd.TextMatrix(rows - 1, 1), s.grd.TextMatrix(rows - 1, 2),
                                   s.grd.TextMatrix(rows - 1, 3), s.grd.TextMatrix(rows - 1, 4)})
                          .join('|'),
                      QStringLiteral("%1|%2|%3|%4").arg(c.nos, c.l, c.size, c.quantity));
            // An accepted add empties the segment, description, length and size boxes.
            EXPECT_TRUE(s.cmbSegID.Text().isEmpty() && s.txtDesc.Text().isEmpty() && s.cmbL.Text().isEmpty() &&
                        size.Text().isEmpty());
            // The area sheet also empties Nos; the wall-area sheet keeps it for the next line.
            EXPECT_EQ(s.txtNos.Text(), nosKept ? QLatin1String(c.nos) : QString());
            // The total adds the quantities as the grid shows them: 15.75 + 0.12 - 2 gives 13.87,
            // not 13.875.
            total += QString::fromLatin1(c.quantity).toDouble();
            EXPECT_DOUBLE_EQ(s.lblTot.Text().toDouble(), total);
        }
    }
    // Reads the stored work row as Quantity|WorkDescription|MarketRate, for example "15.75|work
    // 22010|10".
    static QString workRow(long workId)
    {
        return rows(QStringLiteral("select Quantity, WorkDescription, MarketRate from [Project Works] where "
                                   "ProjectID = 'P' and SectionID = 1 and WorkID = ?"),
                    {workId});
    }
    // The confirmation is modal during the OK click, so it is expected first.
    void save(sheets::SheetBase& s)
    {
        runtime.expectMessage(QStringLiteral("Works Saved.."));
        click(s.cmdOK);
    }
};

TEST_F(AreaSheet, LinesAreLengthTimesBreadthTimesNosAndBadBreadthsAreRefusedInTurn)
{
    // The third argument is the stored quantity, which the sheet shows as its total when there are
    // no lines.
    work(22010, "LB", 3);
    edit<frmPWLB>(22010, [&](frmPWLB& s, frmPWorks&) {
        EXPECT_EQ(s.Caption(), "Work Details");
        EXPECT_EQ(s.grd.Cols(), 5);
        EXPECT_EQ(s.grd.TextMatrix(0, 3).trimmed(), "B");
        EXPECT_EQ(s.grd.TextMatrix(0, 4).trimmed(), "Quantity");
        EXPECT_EQ(s.grd.Width(), 6500);
        EXPECT_EQ(s.grd.ColWidth(0), 2000);
        EXPECT_EQ(s.cmbB.ListCount(), 21);
        EXPECT_EQ(s.cmbB.List(0), "0.10");
        EXPECT_EQ(s.cmbB.List(20), "1.00");
        // Rates 1 to 3 share one row
        EXPECT_EQ(s.txtRate1.Top(), s.txtRate3.Top());
        EXPECT_LT(s.txtRate3.Top(), s.txtRate4.Top());
        // The refusals show the order of the checks: description, then length, then breadth, then
        // Nos, so "Bed 0 1 0" is refused for its breadth first. A breadth that is not a number, or
        // is empty, counts as zero. Negative sizes are accepted and give negative quantities.
        addAll(s, s.cmbB,
               {
                   {"Hall", "2", "3.5", "2.25", nullptr, "cmbSegID", "15.75"},
                   {"Sill", "1", "0.125", "1", nullptr, "cmbSegID", "0.12"},
                   {"Cut", "1", "2", "-1", nullptr, "cmbSegID", "-2"},
                   {"", "1", "1", "1", "Description can't be blank", "txtDesc", nullptr},
                   {"Bed", "1", "0", "0", "Length can't be zero", "cmbL", nullptr},
                   {"Bed", "0", "1", "0", "Bredth can't be zero", "cmbB", nullptr},
                   {"Bed", "1", "1", "abc", "Bredth can't be zero", "cmbB", nullptr},
                   {"Bed", "1", "1", "", "Bredth can't be zero", "cmbB", nullptr},
                   {"Bed", "0", "1", "1", "Nos can't be zero", "txtNos", nullptr},
               },
               false);
        // 15.75 + 0.12 - 2 = 13.87.
        EXPECT_EQ(s.lblTot.Text(), "13.87");
        // Insert puts the line at the current row and starts the next at the segment box
        enter(s, s.cmbB, {"Porch", "2", "1", "1.5"});
        // The popup choice is queued before the click that opens the grid's popup menu.
        runtime.choosePopup(QStringLiteral("mnuUpdate"));
        clickCell(s.grd, 1, 0);
        // Porch is inserted at row 1, which pushes Hall down to row 2, where it is edited next.
        EXPECT_EQ(s.grd.TextMatrix(1, 0), "Porch");
        EXPECT_EQ(runtime.focused(), &s.cmbSegID);
        EXPECT_TRUE(s.txtNos.Text().isEmpty() && s.cmbB.Text().isEmpty());
        // the row editor reads B from column 3 and its OK counts in the total
        runtime.onModal<frmEdLB>([&](frmEdLB& e) {
            EXPECT_EQ(e.cmbB.Text(), "2.25");
            EXPECT_EQ(e.cmbL.Text(), "3.5");
            retype(e.cmbB, "1");
            click(e.cmdOK);
        });
        runtime.choosePopup(QStringLiteral("mnuEdit"));
        clickCell(s.grd, 2, 0);
        // Hall becomes 2 x 3.5 x 1 = 7, and the total becomes 13.87 + 3 (Porch, 2 x 1 x 1.5) -
        // 15.75 + 7 = 8.12.
        EXPECT_EQ(s.grd.TextMatrix(2, 4), "7");
        EXPECT_EQ(s.lblTot.Text(), "8.12");
    });
}

TEST_F(AreaSheet, SavingStoresTheBreadthAndLeavesEveryOtherWorkAlone)
{
    work(35000, "Nos", 1);
    work(12150, "LB", 2);
    work(22010, "LB", 3);
    work(40100, "LB", 5);
    TestData::insert("Project SR", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 150},
                                    {"Desc", "slab"}, {"SR", 1.0}});
    // Lines of other works that the save must leave untouched.
    line(35000, 1, "old", "1.00", "-", "-", "-", "1.00");
    line(40100, 1, "steel", "1.00", "5.00", "1.00", "-", "5.00");
    edit<frmPWLB>(22010, [&](frmPWLB& s, frmPWorks& f) {
        enter(s, s.cmbB, {"Hall", "2", "3.5", "2.25"});
        click(s.Command1);
        retype(s.txtRate1, "10");
        save(s);
        // The parent grid gets the new quantity in column 2 and the amount in column 9: 15.75 x
        // rate 10 = 157.50.
        EXPECT_EQ(f.grd.TextMatrix(rowOf(f, 22010), 2), "15.75");
        EXPECT_EQ(f.grd.TextMatrix(rowOf(f, 22010), 9), "157.50");
    });
    // A stored line reads number|desc|Nos|L|B|H|quantity, with '-' in the size slot the sheet
    // lacks.
    EXPECT_EQ(linesOf(22010), "1|Hall|2.00|3.50|2.25|-|15.75");
    EXPECT_EQ(workRow(22010), "15.75|work 22010|10");
    // an RCC work saved here weighs no steel
    edit<frmPWLB>(12150, [&](frmPWLB& s, frmPWorks&) {
        enter(s, s.cmbB, {"Slab", "1", "4", "3"});
        click(s.Command1);
        save(s);
    });
    // 1 x 4 x 3 = 12, and the market rate stays 0.
    EXPECT_EQ(workRow(12150), "12|work 12150|0");
    EXPECT_EQ(linesOf(35000), "1|old|1.00|-|-|-|1.00");
    EXPECT_EQ(workRow(35000), "1|work 35000|0");
    // a steel work's painting keeps its lines
    edit<frmPWLB>(40100, [&](frmPWLB& s, frmPWorks&) {
        EXPECT_EQ(gridRows(s.grd), "steel|1.00|5.00|1.00|5.00;||||");
        // This work's sheet refuses new lines, but a retyped description is still saved as
        // WorkDescription.
        EXPECT_FALSE(s.Command1.Enabled());
        retype(s.lblDesc, "painting");
        save(s);
    });
    EXPECT_EQ(linesOf(40100), "1|steel|1.00|5.00|1.00|-|5.00");
    EXPECT_EQ(workRow(40100), "5|painting|0");
}

TEST_F(AreaSheet, AWorkWithoutLinesKeepsItsQuantity)
{
    work(22011, "LB", 6.25);
    edit<frmPWLB>(22011, [&](frmPWLB& s, frmPWorks&) {
        // With no lines, the total shows the stored quantity, and saving keeps it.
        EXPECT_EQ(s.lblTot.Text(), "6.25");
        save(s);
    });
    EXPECT_EQ(workRow(22011), "6.25|work 22011|0");
    EXPECT_EQ(linesOf(22011), "");
}

TEST_F(AreaSheet, WallAreaLinesAreHeightTimesLengthTimesNosAndNosOutlivesAnAdd)
{
    work(16010, "LH", 0);
    edit<frmPWLH>(16010, [&](frmPWLH& s, frmPWorks&) {
        EXPECT_EQ(s.grd.TextMatrix(0, 3).trimmed(), "H");
        EXPECT_EQ(s.grd.Width(), 6500);
        EXPECT_EQ(s.mnuGrd.Name(), "mnugrd");
        EXPECT_EQ(s.cmbL.List(0), "");
        EXPECT_EQ(s.cmbH.List(0), "");
        // Unlike cmbB, the height list starts with an empty item.
        EXPECT_EQ(s.cmbH.ListCount(), 22);
        // 2 x 3 x 1.25 = 7.5 and 1 x 2 x -0.5 = -1. The area sheet's description check is not
        // repeated here.
        addAll(s, s.cmbH,
               {
                   {"Wall", "2", "3", "1.25", nullptr, "cmbSegID", "7.5"},
                   {"Back", "1", "2", "-0.5", nullptr, "cmbSegID", "-1"},
                   {"Bed", "1", "0", "1", "Length can't be zero", "cmbL", nullptr},
                   {"Bed", "0", "1", "0", "Height can't be zero", "cmbH", nullptr},
                   {"Bed", "1", "1", "x", "Height can't be zero", "cmbH", nullptr},
                   {"Bed", "0", "1", "1", "Nos can't be zero", "txtNos", nullptr},
               },
               true);
        // the empty list item is no height either
        retype(s.txtDesc, "Bed");
        retype(s.txtNos, "1");
        retype(s.cmbL, "1");
        choose(s.cmbH, 0);
        runtime.expectMessage(QStringLiteral("Height can't be zero"));
        click(s.Command1);
        EXPECT_EQ(runtime.focused(), &s.cmbH);
        // after an add Nos stays until the empty segment box is left
        retype(s.cmbH, "1");
        click(s.Command1);
        EXPECT_EQ(s.txtNos.Text(), "1");
        EXPECT_EQ(runtime.focused(), &s.cmbSegID);
        leave(s.cmbSegID);
        EXPECT_EQ(s.txtNos.Text(), "");
        runtime.onModal<frmEdLH>([&](frmEdLH& e) {
            EXPECT_EQ(e.cmbH.Text(), "1.25");
            click(e.cmdCancel);
        });
        runtime.choosePopup(QStringLiteral("mnuEdit"));
        clickCell(s.grd, 1, 0);
    });
}

TEST_F(AreaSheet, SavingAWallAreaStoresTheHeightAndDropsStoredDeductions)
{
    work(35000, "Nos", 1);
    work(13010, "LH", 0);
    work(16010, "LH", 0);
    TestData::insert("Project SR", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 10},
                                    {"Desc", "slab"}, {"SR", 1.0}});
    line(35000, 1, "old", "1.00", "-", "-", "-", "1.00");
    line(16010, 1, "Wall", "1.00", "4.00", "-", "3.00", "12.00");
    // Markers and a deduction line stored after Wall; the grid loads only Wall.
    marker(16010, 2, "----", "----");
    marker(16010, 3, "Total", "12.00");
    marker(16010, 4, "Deduction for Openings");
    line(16010, 5, "D1", "1.00", "1.00", "-", "2.00", "2.00");
    edit<frmPWLH>(16010, [&](frmPWLH& s, frmPWorks&) {
        EXPECT_EQ(gridRows(s.grd), "Wall|1.00|4.00|3.00|12.00;||||");
        enter(s, s.cmbH, {"Pier", "2", "3", "1.25"});
        click(s.Command1);
        save(s);
    });
    EXPECT_EQ(linesOf(16010), "1|Wall|1.00|4.00|-|3.00|12.00;2|Pier|2.00|3.00|-|1.25|7.50");
    // 12 + 7.5 = 19.5; the stored deduction of 2.00 is not subtracted.
    EXPECT_EQ(workRow(16010), "19.5|work 16010|0");
    edit<frmPWLH>(13010, [&](frmPWLH& s, frmPWorks&) {
        enter(s, s.cmbH, {"Beam", "1", "3", "2"});
        click(s.Command1);
        save(s);
    });
    // 1 x 3 x 2 = 6.
    EXPECT_EQ(workRow(13010), "6|work 13010|0");
    EXPECT_EQ(linesOf(35000), "1|old|1.00|-|-|-|1.00");
}
