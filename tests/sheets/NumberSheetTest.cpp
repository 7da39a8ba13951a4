// The number sheet: lines that are a number each, their total, the row editor, what a
// save stores and hands back, and work 35002 whose lines and quantity stay as stored.
#include "SheetsFixture.h"

#include "sheets/frmEdNos.h"
#include "sheets/frmPWNos.h"

using namespace ui;

// Fixture for the number sheet, opened on a work in the estimate tables on project P, section 1.
class NumberSheet : public SheetTest {
protected:
    static void enter(frmPWNos& s, const QString& desc, const QString& nos)
    {
        retype(s.txtDesc, desc);
        retype(s.txtNos, nos);
    }
    void menu(frmPWNos& s, int row, const char* item, std::initializer_list<std::pair<const char*, int>> answers = {})
    {
        // The menu item and the answers to its message boxes are queued before the click on column
        // 0 that opens the grid menu on that row.
        runtime.choosePopup(QLatin1String(item));
        for (const auto& [text, answer] : answers)
            runtime.expectMessage(QString::fromUtf8(text), answer);
        clickCell(s.grd, row, 0);
    }
    static QString workRow(long workId)
    {
        // Reads the estimate row that the number sheet saves into.
        return rows(QStringLiteral("select Quantity, WorkDescription, MarketRate, CustomerRate from [Project Works] "
                                   "where ProjectID = 'P' and SectionID = 1 and WorkID = ?"),
                    {workId});
    }
    static QString gridRow(frmPWorks& f, long workId)
    {
        const int r = rowOf(f, workId);
        QStringList cells;
        // The quantity, the first two rates and their amounts, e.g. 5.50 × 120 = 660.00.
        for (int c : {2, 4, 5, 9, 10})
            cells << f.grd.TextMatrix(r, c);
        return cells.join(QLatin1Char('|'));
    }
};

TEST_F(NumberSheet, AddedLinesShowTheirNumberRoundedAndBadOnesAreRefused)
{
    work(31001, "Nos", 4);
    // Each case either adds a line and empties the boxes, or is refused with a message. On refusal
    // the focus moves to the named box and the typed segment text stays. total is the running
    // total after the case.
    const struct {
        const char *desc, *nos, *message, *focus, *row;
        double total;
    } cases[] = {
        {"Doors", "3", nullptr, "txtDesc", "Doors|3|3", 3},
        {"Vents", "2.5", nullptr, "txtDesc", "Vents|2.5|2.5", 5.5},
        {"Hooks", "0.125", nullptr, "txtDesc", "Hooks|0.125|0.12", 5.62},
        {"Less", "-2", nullptr, "txtDesc", "Less|-2|-2", 3.62},
        {"", "1", "Description can't be blank", "txtDesc", nullptr, 3.62},
        {"Zero", "0", "Nos can't be zero", "txtNos", nullptr, 3.62},
        {"Empty", "", "Nos can't be zero", "txtNos", nullptr, 3.62},
        {"Word", "abc", "Nos can't be zero", "txtNos", nullptr, 3.62},
    };
    edit<frmPWNos>(31001, [&](frmPWNos& s, frmPWorks&) {
        EXPECT_EQ(s.Caption(), "Work Details");
        EXPECT_EQ(s.grd.Cols(), 3);
        EXPECT_EQ(QStringList({s.grd.TextMatrix(0, 0), s.grd.TextMatrix(0, 1), s.grd.TextMatrix(0, 2)}).join('|'),
                  "Description | Nos| Quantity");
        EXPECT_EQ(QList<int>({s.grd.ColWidth(0), s.grd.ColWidth(1), s.grd.ColWidth(2)}), QList<int>({2000, 1000, 1000}));
        EXPECT_EQ(s.grd.Width(), 4500);
        EXPECT_EQ(s.control(QStringLiteral("cmbL")), nullptr);
        EXPECT_EQ(s.cmbSegID.ListCount(), 0);
        // a work without lines shows the quantity it has
        EXPECT_EQ(s.lblTot.Text(), "4");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.desc);
            const int rows = s.grd.Rows();
            // A typed segment text shows whether a refused add left the boxes alone.
            s.cmbSegID.setText(QStringLiteral("typed"));
            s.txtDesc.setText(QString::fromLatin1(c.desc));
            s.txtNos.setText(QString::fromLatin1(c.nos));
            if (c.message)
                runtime.expectMessage(QString::fromLatin1(c.message));
            click(s.Command1);
            EXPECT_EQ(runtime.focused()->Name(), QLatin1String(c.focus));
            if (c.message) {
                EXPECT_EQ(s.grd.Rows(), rows);
                EXPECT_EQ(s.cmbSegID.Text(), "typed");
                continue;
            }
            EXPECT_EQ(s.grd.Rows(), rows + 1);
            // The grid ends with a blank row, so the new line is second-last, at index rows - 2 of
            // the joined rows.
            EXPECT_EQ(gridRows(s.grd).split(';').at(rows - 2), QLatin1String(c.row));
            EXPECT_TRUE(s.cmbSegID.Text().isEmpty() && s.txtDesc.Text().isEmpty() && s.txtNos.Text().isEmpty());
            // The total shows two decimals, so 3 + 2.5 + 0.125 reads 5.62.
            EXPECT_DOUBLE_EQ(s.lblTot.Text().toDouble(), c.total);
        }
        // keys that are not numbers never reach the number box
        s.txtNos.setText({});
        type(s.txtNos, "x7-.y");
        EXPECT_EQ(s.txtNos.Text(), "7-.");
        // an emptied segment box empties the description and the number
        retype(s.txtDesc, "Gates");
        focus(s.cmbSegID);
        s.cmbSegID.setText({});
        leave(s.cmbSegID);
        EXPECT_TRUE(s.txtDesc.Text().isEmpty() && s.txtNos.Text().isEmpty());
    });
}

TEST_F(NumberSheet, SavingStoresTheLinesFormattedAndWritesTheRowBack)
{
    work(31001, "Nos", 4, 1);
    line(31001, 1, "Old", "1.00", "-", "-", "-", "1.00");
    // Lines after a marker line stay hidden, so only Old shows.
    marker(31001, 2, "----", "----");
    line(31001, 3, "Hidden", "9.00", "-", "-", "-", "9.00");
    edit<frmPWNos>(31001, [&](frmPWNos& s, frmPWorks& f) {
        EXPECT_EQ(gridRows(s.grd), "Old|1.00|1.00;||");
        // Deleting Old and adding Doors 3 and Vents 2.5 gives 5.5, and with rate 120 the amount
        // 660.00.
        menu(s, 1, "mnuDel", {{"Deleted.", vbOK}});
        enter(s, "Doors", "3");
        click(s.Command1);
        enter(s, "Vents", "2.5");
        click(s.Command1);
        retype(s.txtRate1, "120");
        s.txtRate2.setText({});
        runtime.expectMessage(QStringLiteral("Works Saved.."));
        click(s.cmdOK);
        EXPECT_EQ(gridRow(f, 31001), "5.50|120.00|0.00|660.00|0.00");
        // Stored lines are renumbered from 1 with two-decimal texts, and the marker and the hidden
        // line are gone.
        EXPECT_EQ(linesOf(31001), "1|Doors|3.00|-|-|-|3.00;2|Vents|2.50|-|-|-|2.50");
        EXPECT_EQ(workRow(31001), "5.5|work 31001|120|0");
        // a typed total is what is stored
        retype(s.lblTot, "7.125");
        runtime.expectMessage(QStringLiteral("Works Saved.."));
        click(s.cmdOK);
        // The grid shows 7.125 as 7.13 with amount 7.125 × 120 = 855.00, while the stored quantity
        // reads 7.12.
        EXPECT_EQ(gridRow(f, 31001), "7.13|120.00|0.00|855.00|0.00");
        EXPECT_EQ(workRow(31001), "7.12|work 31001|120|0");
    });
}

TEST_F(NumberSheet, TheGridMenuInsertsEditsAndDeletesLines)
{
    work(31001, "Nos", 4);
    line(31001, 1, "Doors", "3.00", "-", "-", "-", "3.00");
    line(31001, 2, "Vents", "2.00", "-", "-", "-", "2.00");
    edit<frmPWNos>(31001, [&](frmPWNos& s, frmPWorks&) {
        EXPECT_EQ(s.lblTot.Text(), "5");
        // a right click shows no menu
        const auto shown = runtime.popupsShown().size();
        clickCell(s.grd, 1, 0, vbRightButton);
        EXPECT_EQ(runtime.popupsShown().size(), shown);
        enter(s, "Hooks", "4");
        // Update inserts the entered line above row 2, between Doors and Vents, making the total 3
        // + 4 + 2 = 9.
        menu(s, 2, "mnuUpdate");
        EXPECT_EQ(gridRows(s.grd), "Doors|3.00|3.00;Hooks|4|4;Vents|2.00|2.00;||");
        EXPECT_EQ(s.lblTot.Text(), "9");
        // the row editor: OK writes the line, the total follows it; Cancel writes nothing
        runtime.onModal<frmEdNos>([&](frmEdNos& e) {
            EXPECT_EQ(e.Caption(), "Edit");
            // The editor is given the grid row, 3 for Vents.
            EXPECT_EQ(e.lblSrow.Caption(), "3");
            EXPECT_EQ(e.txtDesc.Text(), "Vents");
            EXPECT_EQ(e.txtNos.Text(), "2.00");
            e.txtNos.setText(QStringLiteral("abc"));
            runtime.expectMessage(QStringLiteral("Nos can't be zero"));
            click(e.cmdOK);
            EXPECT_EQ(runtime.focused(), &e.txtNos);
            retype(e.txtNos, "1.125");
            retype(e.txtDesc, "Vent");
            click(e.cmdOK);
        });
        menu(s, 3, "mnuEdit");
        EXPECT_EQ(gridRows(s.grd), "Doors|3.00|3.00;Hooks|4|4;Vent|1.125|1.12;||");
        // 3 + 4 + 1.125 = 8.125, shown as 8.12.
        EXPECT_EQ(s.lblTot.Text(), "8.12");
        runtime.onModal<frmEdNos>([&](frmEdNos& e) {
            retype(e.txtNos, "50");
            click(e.cmdCancel);
        });
        menu(s, 1, "mnuEdit");
        EXPECT_EQ(gridRows(s.grd), "Doors|3.00|3.00;Hooks|4|4;Vent|1.125|1.12;||");
        // Delete All answered No recomputes a typed total; Yes empties the grid
        retype(s.lblTot, "99");
        menu(s, 1, "mnuDelAll", {{"Are you sure ?", vbNo}});
        EXPECT_EQ(s.lblTot.Text(), "8.12");
        menu(s, 1, "mnuDelAll", {{"Are you sure ?", vbYes}, {"Deleted", vbOK}});
        EXPECT_EQ(gridRows(s.grd), "||");
        EXPECT_EQ(s.lblTot.Text(), "0");
    });
}

TEST_F(NumberSheet, Work35002KeepsItsLinesAndQuantityAndSavesItsRates)
{
    work(35002, "Nos", 9, 2);
    line(35002, 1, "Stored", "2.00", "-", "-", "-", "2.00");
    edit<frmPWNos>(35002, [&](frmPWNos& s, frmPWorks& f) {
        EXPECT_EQ(gridRows(s.grd), "Stored|2.00|2.00;||");
        // For this work, adding, editing and deleting lines are all disabled and the total is
        // locked.
        for (Control* c : std::initializer_list<Control*>{&s.Command1, &s.mnuEdit, &s.mnuUpdate, &s.mnuDel,
                                                          &s.mnuDelAll})
            EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
        EXPECT_TRUE(s.lblTot.Locked());
        // a double click deletes nothing
        runtime.dismissPopup();
        runtime.dismissPopup();
        dblClickCell(s.grd, 1, 0);
        EXPECT_EQ(gridRows(s.grd), "Stored|2.00|2.00;||");
        retype(s.lblDesc, "kept lines");
        retype(s.txtRate1, "10");
        runtime.expectMessage(QStringLiteral("Works Saved.."));
        click(s.cmdOK);
        // The stored quantity 9 is used, not the line sum of 2, so 9 × 10 = 90.00.
        EXPECT_EQ(gridRow(f, 35002), "9.00|10.00|0.00|90.00|0.00");
    });
    EXPECT_EQ(linesOf(35002), "1|Stored|2.00|-|-|-|2.00");
    EXPECT_EQ(workRow(35002), "9|kept lines|10|0");
}

TEST_F(NumberSheet, AFailedSaveLeavesEverythingAndTheNextSaveWorks)
{
    work(31001, "Nos", 4, 5);
    line(31001, 1, "Doors", "3.00", "-", "-", "-", "3.00");
    const QString before = rows(QStringLiteral("select * from [PWork Segments]")) + "#" +
                           rows(QStringLiteral("select * from [Project Works]"));
    edit<frmPWNos>(31001, [&](frmPWNos& s, frmPWorks& f) {
        const QString row = gridRow(f, 31001);
        // a number whose "0.00" text is longer than its column
        retype(s.txtDesc, "Long");
        // Fifty-five nines fit the grid but fail the save.
        s.txtNos.setText(QString(55, QLatin1Char('9')));
        click(s.Command1);
        retype(s.txtRate1, "99");
        runtime.expectMessageContaining(QStringLiteral("Nos"));
        click(s.cmdOK);
        EXPECT_EQ(gridRow(f, 31001), row);
        EXPECT_EQ(rows(QStringLiteral("select * from [PWork Segments]")) + "#" +
                      rows(QStringLiteral("select * from [Project Works]")),
                  before);
        // Deleting the over-long line lets the next save through: 3 × 99 = 297.00.
        menu(s, 2, "mnuDel", {{"Deleted.", vbOK}});
        runtime.expectMessage(QStringLiteral("Works Saved.."));
        click(s.cmdOK);
        EXPECT_EQ(gridRow(f, 31001), "3.00|99.00|0.00|297.00|0.00");
    });
    EXPECT_EQ(linesOf(31001), "1|Doors|3.00|-|-|-|3.00");
}
