// The length sheet: its lines, total and grid menu, and what a save stores and hands
// back to the works window.
#include "SheetsFixture.h"

#include "sheets/frmEdL.h"
#include "sheets/frmPWL.h"

using namespace ui;

// Helpers to fill the length sheet's boxes, to run grid menus with their message answers queued,
// and to double click a row.
class LengthSheet : public SheetTest {
protected:
    static void enter(frmPWL& s, const QString& desc, const QString& nos, const QString& l)
    {
        retype(s.txtDesc, desc);
        retype(s.txtNos, nos);
        retype(s.cmbL, l);
    }
    // Each pair queues an expected message and the button that answers it, in the order the
    // messages appear.
    void menu(frmPWL& s, int row, const char* item, std::initializer_list<std::pair<const char*, int>> answers = {})
    {
        runtime.choosePopup(QLatin1String(item));
        for (const auto& [text, answer] : answers)
            runtime.expectMessage(QString::fromUtf8(text), answer);
        clickCell(s.grd, row, 0);
    }
    // Each release of the double click shows the menu; it is closed unused.
    void dblClick(frmPWL& s, int row, const char* message = nullptr)
    {
        // The order is: the popup of the first release, then the optional message, then the popup
        // of the second release.
        runtime.dismissPopup();
        if (message)
            runtime.expectMessage(QLatin1String(message));
        runtime.dismissPopup();
        dblClickCell(s.grd, row, 0);
    }
};

TEST_F(LengthSheet, AddedLinesTakeTheRoundedProductAndBadSizesAreRefused)
{
    work(24010, "L", 4);
    // Cases for added lines and refusals. "2.5.1" is used as 2.5 for the quantity, and 0.125 shows
    // as 0.12. A negative Nos is accepted. With both Nos and length bad, the length is reported,
    // because length is checked before Nos.
    const struct {
        const char *desc, *nos, *l, *message, *focus, *quantity;
    } cases[] = {
        {"Hall", "3", "2.5", nullptr, "txtDesc", "7.5"},
        {"Rail", "1", "0.125", nullptr, "txtDesc", "0.12"},
        {"Back", "-2", "1", nullptr, "txtDesc", "-2"},
        {"Odd", "1", "2.5.1", nullptr, "txtDesc", "2.5"},
        {"", "1", "1", "Description can't be blank", "txtDesc", nullptr},
        {"Abc", "1", "abc", "Length can't be zero", "cmbL", nullptr},
        {"Zero", "1", "0", "Length can't be zero", "cmbL", nullptr},
        {"Nos", "0", "2", "Nos can't be zero", "txtNos", nullptr},
        {"Nos", "", "0", "Length can't be zero", "cmbL", nullptr},
    };
    edit<frmPWL>(24010, [&](frmPWL& s, frmPWorks&) {
        EXPECT_EQ(s.Caption(), "Work Details");
        EXPECT_EQ(s.grd.TextMatrix(0, 0).trimmed(), "Description");
        // The length list has 21 entries, starting at 0.10.
        EXPECT_EQ(s.cmbL.ListCount(), 21);
        EXPECT_EQ(s.cmbL.List(0), "0.10");
        double total = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.desc);
            // The new line takes the old blank row, rows − 1, and a new blank row is added after
            // it.
            const int rows = s.grd.Rows();
            s.txtDesc.setText(QString::fromLatin1(c.desc));
            s.txtNos.setText(QString::fromLatin1(c.nos));
            s.cmbL.setText(QString::fromLatin1(c.l));
            if (c.message)
                runtime.expectMessage(QString::fromLatin1(c.message));
            click(s.Command1);
            // On success the focus returns to txtDesc; on a refusal it goes to the offending box.
            EXPECT_EQ(runtime.focused()->Name(), QLatin1String(c.focus));
            if (c.message) {
                EXPECT_EQ(s.grd.Rows(), rows);
                continue;
            }
            EXPECT_EQ(s.grd.Rows(), rows + 1);
            EXPECT_EQ(s.grd.TextMatrix(rows - 1, 3), QLatin1String(c.quantity));
            // The length column keeps the text as typed, such as "2.5.1", while the quantity uses
            // the parsed value.
            EXPECT_EQ(s.grd.TextMatrix(rows - 1, 2), QLatin1String(c.l)); // as typed
            EXPECT_TRUE(s.grd.TextMatrix(s.grd.Rows() - 1, 0).isEmpty());
            // the description, Nos and length are emptied; the segment box keeps its text
            EXPECT_TRUE(s.txtDesc.Text().isEmpty() && s.txtNos.Text().isEmpty() && s.cmbL.Text().isEmpty());
            // The running total checks each addition. After the four accepted lines it is 7.5 +
            // 0.12 − 2 + 2.5 = 8.12.
            total += QString::fromLatin1(c.quantity).toDouble();
            EXPECT_DOUBLE_EQ(s.lblTot.Text().toDouble(), total);
        }
        // the first line alone gave the total 7.5
    });
}

TEST_F(LengthSheet, KeysThatAreNotNumbersNeverReachTheSizeBoxes)
{
    work(24010, "L", 4);
    edit<frmPWL>(24010, [&](frmPWL& s, frmPWorks&) {
        // Keys that are not numbers are dropped as typed: "a2.5b" leaves 2.5 and "x3" leaves 3,
        // giving 3 × 2.5 = 7.5.
        type(s.cmbL, "a2.5b");
        type(s.txtNos, "x3");
        EXPECT_EQ(s.cmbL.Text(), "2.5");
        EXPECT_EQ(s.txtNos.Text(), "3");
        type(s.txtDesc, "Hall");
        click(s.Command1);
        EXPECT_EQ(s.lblTot.Text(), "7.5");
    });
}

// A paste into a size box goes through the box's key filter: one holding a character
// the filter refuses is refused whole, with a beep, and the box keeps its text; one
// it allows goes in as typed and counts as typed.
TEST_F(LengthSheet, APasteIntoASizeBoxGoesInWholeOrNotAtAll)
{
    work(24010, "L", 4);
    const struct {
        const char* pasted;
        bool taken;
    } cases[] = {{"12\n34", false}, {"12\r\n34", false}, {"1 2", false}, {"1,5", false}, {"12.5", true}};
    edit<frmPWL>(24010, [&](frmPWL& s, frmPWorks&) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.pasted);
            const QString pasted = QString::fromLatin1(c.pasted);
            for (auto* box : std::initializer_list<TextEditing*>{&s.cmbL, &s.txtNos}) {
                // The 3 is selected, start 0 and length 1, so an accepted paste replaces it whole.
                retype(dynamic_cast<Control&>(*box), "3"); // pasted over the 3
                box->setSelStart(0);
                box->setSelLength(1);
                const int beeps = runtime.beeps();
                // txtNos is a TextBox. The length box is not, so its paste goes through cmbL's own
                // userEdited.
                if (auto* t = dynamic_cast<TextBox*>(box))
                    t->userEdited(pasted, int(pasted.size()), 0);
                else
                    s.cmbL.userEdited(pasted, int(pasted.size()), 0);
                EXPECT_EQ(box->Text(), c.taken ? pasted : QStringLiteral("3"));
                EXPECT_EQ(runtime.beeps() - beeps, c.taken ? 0 : 1);
            }
        }
        // both boxes hold 12.5, as typed
        retype(s.txtDesc, "Hall");
        click(s.Command1);
        // The new line sits just above the blank row, and its quantity is 12.5 × 12.5 = 156.25.
        EXPECT_EQ(s.grd.TextMatrix(s.grd.Rows() - 2, 2), "12.5");
        EXPECT_EQ(s.lblTot.Text(), "156.25");
    });
}

TEST_F(LengthSheet, ATypedTotalLastsUntilTheLinesChange)
{
    work(24010, "L", 4);
    edit<frmPWL>(24010, [&](frmPWL& s, frmPWorks&) {
        enter(s, "Hall", "3", "2.5");
        click(s.Command1);
        // A typed total holds until a line is added, and the total is then recomputed: 7.5 + 1 =
        // 8.5.
        retype(s.lblTot, "9");
        EXPECT_EQ(s.lblTot.Text(), "9");
        enter(s, "Hall", "1", "1");
        click(s.Command1);
        EXPECT_EQ(s.lblTot.Text(), "8.5");
        retype(s.lblTot, "9");
        // Delete All answered No still recomputes
        menu(s, 1, "mnuDelAll", {{"Are you sure ?", vbNo}});
        EXPECT_EQ(s.lblTot.Text(), "8.5");
        // Four rows: the header, two lines and the blank row.
        EXPECT_EQ(s.grd.Rows(), 4);
        // With the answer Yes and then the Deleted notice, only the header and the blank row are
        // left, and the total is 0.
        menu(s, 1, "mnuDelAll", {{"Are you sure ?", vbYes}, {"Deleted", vbOK}});
        EXPECT_EQ(s.lblTot.Text(), "0");
        EXPECT_EQ(s.grd.Rows(), 2);
    });
}

TEST_F(LengthSheet, TheEmptyRowIgnoresEditDeleteAndDoubleClickAndALineGoesWithItsMessage)
{
    work(24010, "L", 4);
    line(24010, 1, "Hall", "3.00", "2.50", "-", "-", "7.50");
    line(24010, 2, "Room", "1.00", "2.00", "-", "-", "2.00");
    edit<frmPWL>(24010, [&](frmPWL& s, frmPWorks&) {
        // The total is 7.5 + 2 = 9.5.
        EXPECT_EQ(s.lblTot.Text(), "9.5");
        // The blank entry row is always the last one.
        const int empty = s.grd.Rows() - 1;
        menu(s, empty, "mnuEdit");
        menu(s, empty, "mnuDel");
        dblClick(s, empty);
        EXPECT_EQ(s.grd.Rows(), 4);
        // On the blank row no message appeared and no row editor opened.
        EXPECT_TRUE(runtime.messages().empty());
        EXPECT_EQ(runtime.modalRuns().count(QStringLiteral("frmEdL")), 0);
        // a right click shows no menu on this sheet
        const auto shown = runtime.popupsShown().size();
        clickCell(s.grd, 1, 0, vbRightButton);
        EXPECT_EQ(runtime.popupsShown().size(), shown);
        dblClick(s, 1, "Deleted.");
        // In this grid the deleted row is removed. The deduction grid leaves a blank row in its
        // place instead.
        EXPECT_EQ(gridRows(s.grd), "Room|1.00|2.00|2.00;|||");
        EXPECT_EQ(s.lblTot.Text(), "2");
        // Insert puts the entered line at the current row
        enter(s, "Porch", "2", "1.5");
        menu(s, 1, "mnuUpdate");
        // Porch is 2 × 1.5 = 3 and goes in above Room, at row 1.
        EXPECT_EQ(gridRows(s.grd), "Porch|2|1.5|3;Room|1.00|2.00|2.00;|||");
        // Edit hands the row to the row editor, and the total follows it
        runtime.onModal<frmEdL>([&](frmEdL& e) {
            // The row editor is told which grid row it edits.
            EXPECT_EQ(e.lblSrow.Caption(), "2");
            EXPECT_EQ(e.txtDesc.Text(), "Room");
            EXPECT_EQ(e.cmbL.Text(), "2.00");
            retype(e.txtNos, "4");
            click(e.cmdOK);
        });
        menu(s, 2, "mnuEdit");
        // The new Nos gives 4 × 2 = 8, and the total becomes 3 + 8 = 11.
        EXPECT_EQ(gridRows(s.grd), "Porch|2|1.5|3;Room|4|2|8;|||");
        EXPECT_EQ(s.lblTot.Text(), "11");
    });
}

TEST_F(LengthSheet, LinesAfterTheSeparatorStayHiddenAndAWorkWithoutLinesShowsItsQuantity)
{
    work(24010, "L", 4);
    work(24011, "L", 6.25);
    line(24010, 1, "Hall", "3.00", "2.50", "-", "-", "7.50");
    marker(24010, 2, "----", "----");
    marker(24010, 3, "Total", "7.50");
    line(24010, 4, "Hidden", "1.00", "1.00", "-", "-", "1.00");
    edit<frmPWL>(24010, [&](frmPWL& s, frmPWorks&) {
        // The line stored after the Total marker is not loaded, and the total counts only Hall.
        EXPECT_EQ(gridRows(s.grd), "Hall|3.00|2.50|7.50;|||");
        EXPECT_EQ(s.lblTot.Text(), "7.5");
    });
    edit<frmPWL>(24011, [&](frmPWL& s, frmPWorks&) {
        EXPECT_EQ(s.grd.Rows(), 2);
        // With no lines, lblTot shows the work's stored quantity.
        EXPECT_EQ(s.lblTot.Text(), "6.25");
        EXPECT_EQ(s.lblWorkID.Caption(), "24011");
        EXPECT_EQ(s.lblDesc.Text(), "work 24011");
    });
}
