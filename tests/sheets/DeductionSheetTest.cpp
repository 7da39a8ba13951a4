// The sheets by length, breadth and height: lines and deductions, their menus and
// editors, and the layout a save stores.
#include "SheetsFixture.h"

#include "sheets/frmEdLBH.h"
#include "sheets/frmEdLBH2.h"
#include "sheets/frmPWLBD.h"
#include "sheets/frmPWLBH.h"
#include "sheets/frmPWLBHD.h"
#include "sheets/frmPWLHD.h"

using namespace ui;

// Helpers that fill a sheet's main boxes or its second (deduction) boxes, and that run saves and
// grid menus with the expected messages queued first.
class DeductionSheet : public SheetTest {
protected:
    // Types each box's text; an empty text empties the box.
    template <class Box>
    static void put(Box& box, const QString& text)
    {
        // An empty text is set directly, so the box ends empty. Any other text goes through retype
        // as typed input.
        if (text.isEmpty())
            box.setText(text);
        else
            retype(box, text);
    }
    // With second true, the deduction boxes (names ending in 2) are filled instead of the main
    // ones.
    static void enter(sheets::GridSheet& s, bool second, const QString& desc, const QString& nos, const QString& l,
                      const QString& b, const QString& h)
    {
        put(second ? s.txtDesc2 : s.txtDesc, desc);
        put(second ? s.txtNos2 : s.txtNos, nos);
        put(second ? s.cmbL2 : s.cmbL, l);
        // B and H are filled only when the sheet's sizes string holds those letters. An LBD sheet
        // therefore never gets a height, and an LHD sheet never gets a breadth.
        if (s.sizes().contains('B'))
            put(second ? s.cmbB2 : s.cmbB, b);
        if (s.sizes().contains('H'))
            put(second ? s.cmbH2 : s.cmbH, h);
    }
    // The message is queued before the click, because cmdOK shows it while saving.
    void save(sheets::SheetBase& s)
    {
        runtime.expectMessage(QStringLiteral("Works Saved.."));
        click(s.cmdOK);
    }
    // Queues the popup choice, and any message it raises, before the click that shows the popup on
    // that row.
    void menu(FlexGrid& g, int row, const char* item, const char* message = nullptr)
    {
        runtime.choosePopup(QLatin1String(item));
        if (message)
            runtime.expectMessage(QLatin1String(message));
        clickCell(g, row, 0);
    }
};

TEST_F(DeductionSheet, AWorkOpensWithItsLinesAndDeductionsAndTheNetIsTheirDifference)
{
    // The stored layout is: lines, a "----" separator, a Total marker, the "Deduction for
    // Openings" marker, the deductions, another separator and another Total.
    work(9001, "LBHD", 3);
    line(9001, 1, "Wall A", "1.00", "5.00", "0.23", "3.00", "3.45");
    line(9001, 2, "Wall B", "2.00", "4.00", "0.23", "3.00", "5.52");
    marker(9001, 3, "----", "----");
    marker(9001, 4, "Total", "8.97");
    marker(9001, 5, "Deduction for Openings");
    line(9001, 6, "D1", "2.00", "1.00", "0.23", "2.10", "0.97");
    marker(9001, 7, "----", "----");
    marker(9001, 8, "Total", "0.97");
    // a layout cut short after its separator still shows the main lines
    work(9002, "LBHD", 3);
    line(9002, 1, "Wall A", "1.00", "5.00", "0.23", "3.00", "3.45");
    marker(9002, 2, "----", "----");
    edit<frmPWLBHD>(9001, [&](frmPWLBHD& s, frmPWorks&) {
        // Lines before the deduction marker fill grd and those after it fill grd2. Each grid ends
        // with its blank entry row.
        EXPECT_EQ(gridRows(s.grd), "Wall A|1.00|5.00|0.23|3.00|3.45;Wall B|2.00|4.00|0.23|3.00|5.52;|||||");
        EXPECT_EQ(gridRows(s.grd2), "D1|2.00|1.00|0.23|2.10|0.97;|||||");
        EXPECT_EQ(s.lblTot.Text(), "8.97");
        EXPECT_EQ(s.lblTot2.Caption(), "0.97");
        // The net shown is 8.97 − 0.97 = 8.
        EXPECT_EQ(s.lblTotX.Text(), "8");
        // This sheet's grid menu is named mnuGrd1, while the LBH sheet's is mnugrd.
        EXPECT_EQ(s.mnuGrd.Name(), "mnuGrd1");
        EXPECT_EQ(s.mnuUpdate.Caption(), "Update");
        // The deduction height list has 22 entries, the first of them empty.
        EXPECT_EQ(s.cmbH2.ListCount(), 22);
        EXPECT_EQ(s.cmbH2.List(0), "");
    });
    edit<frmPWLBHD>(9002, [&](frmPWLBHD& s, frmPWorks&) {
        EXPECT_EQ(gridRows(s.grd), "Wall A|1.00|5.00|0.23|3.00|3.45;|||||");
        // The second grid holds only its header and blank row, since 9002 stores nothing after the
        // separator.
        EXPECT_EQ(s.grd2.Rows(), 2);
    });
}

TEST_F(DeductionSheet, SavingWritesTheLinesTheMarkersAndTheDeductions)
{
    work(9001, "LBHD", 3);
    edit<frmPWLBHD>(9001, [&](frmPWLBHD& s, frmPWorks&) {
        // empty grids still write the five markers
        s.lblTotX.setText(QStringLiteral("3"));
        // Even with no lines, the save writes two separators, two Totals of 0.00 and the deduction
        // marker.
        save(s);
        EXPECT_EQ(linesOf(9001), "1|----|<null>|<null>|<null>|<null>|----;2|Total|<null>|<null>|<null>|<null>|0.00;"
                                 "3|Deduction for Openings|<null>|<null>|<null>|<null>|<null>;"
                                 "4|----|<null>|<null>|<null>|<null>|----;5|Total|<null>|<null>|<null>|<null>|0.00");
        // Worked quantities: A is 1 × 5 × 0.23 × 3 = 3.45, and each B is 2 × 0.5 × 0.25 × 1 =
        // 0.25. The lines total 3.95.
        enter(s, false, "A", "1", "5", "0.23", "3");
        click(s.Command1);
        enter(s, false, "B", "2", "0.5", "0.25", "1");
        click(s.Command1);
        click(s.Command1); // the boxes keep their texts: a like line at once
        // D1 is 2 × 1 × 0.23 × 2.1 = 0.966, shown as 0.97, and D2 is 1. The net is 3.95 − 1.97 =
        // 1.98.
        enter(s, true, "D1", "2", "1", "0.23", "2.1");
        click(s.Command2);
        enter(s, true, "D2", "1", "1", "1", "1");
        click(s.Command2);
        EXPECT_EQ(s.lblTot.Text(), "3.95");
        EXPECT_EQ(s.lblTotX.Text(), "1.98");
        save(s);
    });
    // Segment numbers run on through the whole layout. The three lines are 1–3, the markers 4–6,
    // the deductions 7–8 and the closing markers 9–10.
    EXPECT_EQ(linesOf(9001), "1|A|1.00|5.00|0.23|3.00|3.45;2|B|2.00|0.50|0.25|1.00|0.25;3|B|2.00|0.50|0.25|1.00|0.25;"
                             "4|----|<null>|<null>|<null>|<null>|----;5|Total|<null>|<null>|<null>|<null>|3.95;"
                             "6|Deduction for Openings|<null>|<null>|<null>|<null>|<null>;"
                             "7|D1|2.00|1.00|0.23|2.10|0.97;8|D2|1.00|1.00|1.00|1.00|1.00;"
                             "9|----|<null>|<null>|<null>|<null>|----;10|Total|<null>|<null>|<null>|<null>|1.97");
    // The work's quantity takes the net shown in lblTotX.
    EXPECT_EQ(rows(QStringLiteral("select Quantity from [Project Works] where WorkID = 9001")), "1.98");
}

TEST_F(DeductionSheet, EachKindStoresOnlyItsOwnSizes)
{
    work(16001, "LBD");
    work(48001, "LHD");
    edit<frmPWLBD>(16001, [&](frmPWLBD& s, frmPWorks&) {
        // The LBD grid has five columns: description, Nos, L, B and quantity.
        EXPECT_EQ(s.grd.Cols(), 5);
        enter(s, false, "Wall", "1", "2", "0.5", "");
        click(s.Command1);
        save(s);
    });
    edit<frmPWLHD>(48001, [&](frmPWLHD& s, frmPWorks&) {
        enter(s, false, "Face", "2", "3", "", "1.5");
        click(s.Command1);
        save(s);
    });
    // Only the first stored row is compared. The size a kind lacks is stored as "-", and the
    // quantity is 1 × 2 × 0.5 = 1.00, or 2 × 3 × 1.5 = 9.00 for the second work.
    EXPECT_EQ(linesOf(16001).section(';', 0, 0), "1|Wall|1.00|2.00|0.50|-|1.00");
    EXPECT_EQ(linesOf(48001).section(';', 0, 0), "1|Face|2.00|3.00|-|1.50|9.00");
}

// The cases fix the order of the checks: description, length, breadth, height and then Nos. A zero
// Nos is reported only once the sizes pass, and a height of "abc" counts as zero.
TEST_F(DeductionSheet, ZeroSizesAreRefusedInOrderOnEveryPathAndUpdatePassesOverEmptyRows)
{
    work(9001, "LBHD");
    const struct {
        const char *desc, *nos, *l, *b, *h, *message, *focus;
    } cases[] = {
        {"", "0", "0", "0", "0", "Description can't be blank", "txtDesc"},
        {"A", "0", "0", "0", "0", "Length can't be zero", "cmbL"},
        {"A", "0", "1", "0", "0", "Bredth can't be zero", "cmbB"},
        {"A", "0", "1", "1", "abc", "Height can't be zero", "cmbH"},
        {"A", "0", "1", "1", "1", "Nos can't be zero", "txtNos"},
    };
    edit<frmPWLBHD>(9001, [&](frmPWLBHD& s, frmPWorks&) {
        // A first line is added so that row 1 exists for Update and Edit to act on.
        enter(s, false, "First", "1", "1", "1", "1");
        click(s.Command1);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.message);
            enter(s, false, c.desc, c.nos, c.l, c.b, c.h);
            runtime.expectMessage(QLatin1String(c.message));
            click(s.Command1);
            EXPECT_EQ(runtime.focused()->Name(), QLatin1String(c.focus));
            // Update refuses the same entries with the same message, and it leaves the focus on
            // the same box.
            menu(s.grd, 1, "mnuUpdate", c.message);
            EXPECT_EQ(runtime.focused()->Name(), QLatin1String(c.focus));
            // the row editor checks in the same order
            runtime.onModal<frmEdLBH>([&](frmEdLBH& e) {
                e.txtDesc.setText(QLatin1String(c.desc));
                e.txtNos.setText(QLatin1String(c.nos));
                e.cmbL.setText(QLatin1String(c.l));
                e.cmbB.setText(QLatin1String(c.b));
                e.cmbH.setText(QLatin1String(c.h));
                runtime.expectMessage(QLatin1String(c.message));
                click(e.cmdOK);
                EXPECT_EQ(runtime.focused()->Name(), QLatin1String(c.focus));
                click(e.cmdCancel);
            });
            // Edit opens frmEdLBH, handled above. After the refusal it is cancelled, so row 1
            // stays as it was.
            menu(s.grd, 1, "mnuEdit");
        }
        // None of the refused entries reached the grid. A line added from the boxes shows its
        // sizes as typed.
        EXPECT_EQ(gridRows(s.grd), "First|1|1|1|1|1;|||||");
        // Update on the empty row does nothing; on a line it overwrites it and empties the boxes
        enter(s, false, "Second", "2", "0.5", "0.5", "0.5");
        // Row 2 is the blank entry row.
        menu(s.grd, 2, "mnuUpdate");
        EXPECT_EQ(gridRows(s.grd), "First|1|1|1|1|1;|||||");
        menu(s.grd, 1, "mnuUpdate");
        // 2 × 0.5 × 0.5 × 0.5 = 0.25.
        EXPECT_EQ(gridRows(s.grd), "Second|2|0.5|0.5|0.5|0.25;|||||");
        EXPECT_TRUE(s.txtDesc.Text().isEmpty() && s.cmbL.Text().isEmpty() && s.txtNos.Text().isEmpty());
        EXPECT_EQ(s.lblTotX.Text(), "0.25");
        // any button shows the menu here
        runtime.dismissPopup();
        clickCell(s.grd, 1, 0, vbRightButton);
    });
}

TEST_F(DeductionSheet, TheRowEditorsWriteOnlyTheirOwnGrid)
{
    work(9001, "LBHD");
    edit<frmPWLBHD>(9001, [&](frmPWLBHD& s, frmPWorks&) {
        enter(s, false, "A", "1", "1", "1", "1");
        click(s.Command1);
        enter(s, true, "D", "1", "1", "1", "1");
        click(s.Command2);
        // The deduction grid's Edit opens frmEdLBH2 with the row's texts.
        runtime.onModal<frmEdLBH2>([&](frmEdLBH2& e) {
            EXPECT_EQ(e.Caption(), "Edit");
            EXPECT_EQ(e.txtDesc.Text(), "D");
            retype(e.cmbL, "0.5");
            retype(e.cmbB, "0.25");
            click(e.cmdOK);
        });
        menu(s.grd2, 1, "mnuEdit2");
        // 1 × 0.5 × 0.25 × 1 = 0.125, shown as 0.12, so the net is 1 − 0.12 = 0.88. The main grid
        // is untouched.
        EXPECT_EQ(gridRows(s.grd2), "D|1|0.5|0.25|1|0.12;|||||");
        EXPECT_EQ(gridRows(s.grd), "A|1|1|1|1|1;|||||");
        EXPECT_EQ(s.lblTotX.Text(), "0.88");
        // a deletion by double click leaves an empty row in its place
        runtime.dismissPopup();
        runtime.expectMessage(QStringLiteral("Deleted."));
        runtime.dismissPopup();
        dblClickCell(s.grd2, 1, 0);
        EXPECT_EQ(gridRows(s.grd2), "|||||;|||||");
        // With the deduction gone, the net returns to the single line's 1.
        EXPECT_EQ(s.lblTotX.Text(), "1");
    });
}

TEST_F(DeductionSheet, ConcreteWorksWeighTheSteelWorkAndPaintingLinesAreReadOnly)
{
    // Four works are set up. 35000 is the Nos work that the slab save rebuilds. 40005 holds a
    // painting line, and 9001 is an LBD work that is renumbered later. The Project SR row gives
    // structure 10 the description "slab" and SR 1.
    work(35000, "Nos");
    work(12010, "LBH");
    work(40005, "LBH", 2);
    work(9001, "LBD");
    TestData::insert("Project SR", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 10},
                                    {"Desc", "slab"}, {"SR", 1.0}});
    line(40005, 1, "Painting of truss", "1.00", "2.00", "1.00", "1.00", "2.00");
    edit<frmPWLBH>(12010, [&](frmPWLBH& s, frmPWorks&) {
        EXPECT_EQ(s.mnuGrd.Name(), "mnugrd");
        enter(s, false, "Slab", "1", "5", "4", "0.5");
        click(s.Command1);
        save(s);
    });
    // 1 × 5 × 4 × 0.5 = 10.00.
    EXPECT_EQ(linesOf(12010), "1|Slab|1.00|5.00|4.00|0.50|10.00");
    // Saving the LBH work rewrote work 35000's single line from the slab's volume and the Project
    // SR row.
    EXPECT_EQ(linesOf(35000), "1|Steel Requirements for Slab @1 % of vol. for 10 m3 of RCC.|785.00|-|-|-|785.00");
    edit<frmPWLBH>(40005, [&](frmPWLBH& s, frmPWorks&) {
        // For a painting work the Add button and every grid menu item are disabled.
        EXPECT_FALSE(s.Command1.Enabled());
        for (Menu* m : {&s.mnuEdit, &s.mnuUpdate, &s.mnuDel, &s.mnuDelAll})
            EXPECT_FALSE(m->Enabled());
        runtime.dismissPopup();
        runtime.dismissPopup();
        dblClickCell(s.grd, 1, 0);
        // The double click deletes nothing: the header, the line and the blank row remain.
        EXPECT_EQ(s.grd.Rows(), 3);
        // A typed total is stored as the quantity even though the lines stay as they are.
        retype(s.lblTot, "2.5");
        save(s);
    });
    EXPECT_EQ(linesOf(40005), "1|Painting of truss|1.00|2.00|1.00|1.00|2.00");
    EXPECT_EQ(rows(QStringLiteral("select Quantity from [Project Works] where WorkID = 40005")), "2.5");
    // a sheet without the rebuild leaves the steel work as it is
    gConn.execute(QStringLiteral("update [Project Works] set WorkID = 12011 where WorkID = 9001"));
    gConn.execute(QStringLiteral("update [Works] set WorkID = 12011 where WorkID = 9001"));
    gConn.execute(QStringLiteral("update [Project Works] set Quantity = 99 where WorkID = 12010"));
    edit<frmPWLBD>(12011, [&](frmPWLBD& s, frmPWorks&) { save(s); });
    EXPECT_EQ(linesOf(35000), "1|Steel Requirements for Slab @1 % of vol. for 10 m3 of RCC.|785.00|-|-|-|785.00");
}
