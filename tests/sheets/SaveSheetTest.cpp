// Saving a sheet: the lines, the work's row and the steel work in one transaction,
// then the works grid row; a failed save leaves every table and the grid row as
// they were.
#include "SheetsFixture.h"

#include "sheets/frmPWL.h"

#include <vector>

using namespace ui;

class SaveSheet : public SheetTest {
protected:
    // Types a line's description, Nos and L, then clicks Command1, which adds the line to the
    // sheet's grid.
    static void enter(frmPWL& s, const QString& desc, const QString& nos, const QString& l)
    {
        retype(s.txtDesc, desc);
        retype(s.txtNos, nos);
        retype(s.cmbL, l);
        click(s.Command1);
    }
    static QString workRow(long workId)
    {
        // Reads the work row's quantity, both description columns and the rate columns, joined by
        // '|' with nulls as "<null>".
        return rows(QStringLiteral("select Quantity, WorkDescription, DDesc, BDesc, MarketRate, CustomerRate, PWDRate, "
                                   "ConfRate, LRate from [Project Works] where ProjectID = 'P' and SectionID = 1 and "
                                   "WorkID = ?"),
                    {workId});
    }
    static QString floorState()
    {
        // A snapshot of both tables in rowid order. Comparing it before and after a save shows
        // whether anything at all was written.
        return rows(QStringLiteral("select * from [PWork Segments] order by rowid")) + "#" +
               rows(QStringLiteral("select * from [Project Works] order by rowid"));
    }
};

TEST_F(SaveSheet, TheLinesAreStoredNumberedAndTheRowIsWrittenBackInEitherDescription)
{
    // Runs once detailed and once with the brief option chosen. The expected rows differ only in
    // whether the description goes into DDesc or BDesc.
    for (const bool detailed : {true, false}) {
        SCOPED_TRACE(detailed);
        // The tables are emptied so that each pass starts from the same rows.
        gConn.execute(QStringLiteral("delete from [Project Works]"));
        gConn.execute(QStringLiteral("delete from [Works]"));
        gConn.execute(QStringLiteral("delete from [PWork Segments]"));
        work(24010, "L", 4);
        edit<frmPWL>(24010, [&](frmPWL& s, frmPWorks& f) {
            if (!detailed)
                click(f.optBrf);
            enter(s, "Hall", "3", "2.5");
            // "2.5.1" is no plain number. It is stored as typed, and the line counts 2.5, giving a
            // quantity of 2.50.
            enter(s, "Odd", "1", "2.5.1");
            // an empty row between lines
            s.grd.AddItem(QString(), 1);
            retype(s.lblDesc, "skirting");
            retype(s.txtRate1, "120");
            retype(s.txtRate4, "10");
            runtime.expectMessage(QStringLiteral("Works Saved.."));
            click(s.cmdOK);
            const int r = rowOf(f, 24010);
            // The total is 3 × 2.5 + 1 × 2.5 = 10, the rate is 120 and the amount is 10 × 120 =
            // 1200. Column 12 shows 10 × the rate 10 typed in txtRate4.
            EXPECT_EQ(f.grd.TextMatrix(r, 2), "10.00");
            EXPECT_EQ(f.grd.TextMatrix(r, 4), "120.00");
            EXPECT_EQ(f.grd.TextMatrix(r, 9), "1200.00");
            EXPECT_EQ(f.grd.TextMatrix(r, 12), "100.00");
            // a typed total is what is stored and written back
            retype(s.lblTot, "7.5");
            runtime.expectMessage(QStringLiteral("Works Saved.."));
            click(s.cmdOK);
            EXPECT_EQ(f.grd.TextMatrix(r, 2), "7.50");
            EXPECT_EQ(f.grd.TextMatrix(r, 9), "900.00");
        });
        EXPECT_EQ(linesOf(24010), "1|Hall|3.00|2.50|-|-|7.50;2|Odd|1.00|2.5.1|-|-|2.50");
        // txtRate1 is stored as MarketRate and txtRate4 as ConfRate. The other rates stay 0.
        EXPECT_EQ(workRow(24010), detailed ? "7.5|skirting|skirting|<null>|120|0|0|10|0"
                                           : "7.5|skirting|<null>|skirting|120|0|0|10|0");
    }
}

TEST_F(SaveSheet, ABlankDescriptionSavesNothing)
{
    work(24010, "L", 4);
    // Taken before the sheet opens, so a blank description must leave both tables exactly as
    // seeded.
    const QString before = floorState();
    edit<frmPWL>(24010, [&](frmPWL& s, frmPWorks&) {
        enter(s, "Hall", "3", "2.5");
        s.lblDesc.setText(QString());
        runtime.expectMessage(QStringLiteral("Work Description can't be blank."));
        click(s.cmdOK);
        // After the message, focus goes back to the blank description box.
        EXPECT_EQ(runtime.focused(), &s.lblDesc);
    });
    EXPECT_EQ(floorState(), before);
}

TEST_F(SaveSheet, AnRccWorkWeighsTheSteelWorkWithReadyMixedConcreteAndOtherWorksLeaveIt)
{
    work(35000, "Nos", 1);
    work(12010, "L", 2);
    work(13020, "L", 2.5);
    work(55030, "L", 4);
    work(24010, "L", 4);
    // Steel ratios in percent of volume, one per structure type. They are used in the steel lines'
    // descriptions and weights below.
    TestData::insert("Project SR", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 10},
                                    {"Desc", "ROOF SLAB"}, {"SR", 1.0}});
    TestData::insert("Project SR", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 20},
                                    {"Desc", "beam"}, {"SR", 0.8}});
    TestData::insert("Project SR", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 30},
                                    {"Desc", "column"}, {"SR", 1.0}});
    // An existing steel line. The non-RCC save keeps it, and the RCC save replaces it.
    line(35000, 1, "old", "1.00", "-", "-", "-", "1.00");
    // a non-RCC work leaves the steel work alone
    edit<frmPWL>(24010, [&](frmPWL& s, frmPWorks&) {
        runtime.expectMessage(QStringLiteral("Works Saved.."));
        click(s.cmdOK);
    });
    EXPECT_EQ(linesOf(35000), "1|old|1.00|-|-|-|1.00");
    edit<frmPWL>(12010, [&](frmPWL& s, frmPWorks&) {
        retype(s.lblTot, "10");
        runtime.expectMessage(QStringLiteral("Works Saved.."));
        click(s.cmdOK);
    });
    // Each weight is volume × SR % × 7850, for example 10 × 0.01 × 7850 = 785 and 2.5 × 0.008 ×
    // 7850 = 157. The volumes 10, 2.5 and 4 are the typed total of 12010 and the quantities of
    // 13020 and 55030, and the names are shown title-cased.
    EXPECT_EQ(linesOf(35000),
              "1|Steel Requirements for Roof Slab @1 % of vol. for 10 m3 of RCC.|785.00|-|-|-|785.00;"
              "2|Steel Requirements for Beam @0.8 % of vol. for 2.5 m3 of RCC.|157.00|-|-|-|157.00;"
              "3|Steel Requirements for Column @1 % of vol. for 4 m3 of RCC.|314.00|-|-|-|314.00");
    // The steel work's quantity is the sum of its lines: 785 + 157 + 314 = 1256.
    EXPECT_EQ(rows(QStringLiteral("select Quantity from [Project Works] where WorkID = 35000")), "1256");
}

TEST_F(SaveSheet, AFailedSaveChangesNoTableAndNoGridRow)
{
    work(24010, "L", 4, 5);
    line(24010, 1, "Hall", "3.00", "2.50", "-", "-", "7.50");
    const QString before = floorState();
    edit<frmPWL>(24010, [&](frmPWL& s, frmPWorks& f) {
        const int r = rowOf(f, 24010);
        // The grid row's quantity, rate and amount before the failing save, kept for comparison
        // afterwards.
        const QString row = QStringList{f.grd.TextMatrix(r, 2), f.grd.TextMatrix(r, 4), f.grd.TextMatrix(r, 9)}.join('|');
        // a Nos whose "0.00" text is longer than its column
        retype(s.txtDesc, "Long");
        // Fifty-five nines as Nos: the line is added to the grid, but its "0.00" text does not fit
        // the stored column, so the save fails with a message about Nos.
        s.txtNos.setText(QString(55, QLatin1Char('9')));
        retype(s.cmbL, "1");
        click(s.Command1);
        retype(s.txtRate1, "99");
        runtime.expectMessageContaining(QStringLiteral("Nos"));
        click(s.cmdOK);
        // The typed rate 99 never reaches the works grid row, because the save failed.
        EXPECT_EQ(QStringList({f.grd.TextMatrix(r, 2), f.grd.TextMatrix(r, 4), f.grd.TextMatrix(r, 9)}).join('|'), row);
        EXPECT_EQ(s.grd.Rows(), 4); // the sheet keeps its lines
        // a product too large for a number adds nothing
        retype(s.txtDesc, "Huge");
        // 1e300 × 1e300 overflows a double: "Overflow" is shown and the grid keeps its row count.
        s.txtNos.setText(QStringLiteral("1") + QString(300, QLatin1Char('0')));
        s.cmbL.setText(QStringLiteral("1") + QString(300, QLatin1Char('0')));
        runtime.expectMessage(QStringLiteral("Overflow"));
        click(s.Command1);
        EXPECT_EQ(s.grd.Rows(), 4);
    });
    EXPECT_EQ(floorState(), before);
}

TEST_F(SaveSheet, AWorkWhoseRowWentWhileTheSheetWasOpenSavesNothingAndKeepsTheSheet)
{
    // Each case changes the database behind the open sheet in a different way before OK is
    // clicked.
    struct Case {
        const char* what;
        std::vector<QString> statements;
    } cases[] = {
        {"the row deleted", {QStringLiteral("delete from [Project Works] where WorkID = 24010")}},
        {"the project deleted",
         {QStringLiteral("delete from [Project Works] where ProjectID = 'P'"),
          QStringLiteral("delete from [Project Sections] where ProjectID = 'P'"),
          QStringLiteral("delete from [Projects] where ProjectID = 'P'")}},
        {"the row moved to another floor by another copy of the program",
         {QStringLiteral("update [Project Works] set SectionID = 2 where WorkID = 24010")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All five tables are cleared and the project is reseeded, so each case starts from the
        // same rows.
        for (const char* table : {"Projects", "Project Sections", "Project Works", "Works", "PWork Segments"})
            gConn.execute(QStringLiteral("delete from [%1]").arg(QLatin1String(table)));
        TestData::insert("Projects", {{"ProjectID", "P"}});
        TestData::insert("Project Sections", {{"ProjectID", "P"}, {"SectionID", 1}});
        work(24010, "L", 4, 5);
        line(24010, 1, "Hall", "3.00", "2.50", "-", "-", "7.50");
        edit<frmPWL>(24010, [&](frmPWL& s, frmPWorks& f) {
            const int r = rowOf(f, 24010);
            const QString row = QStringList{f.grd.TextMatrix(r, 2), f.grd.TextMatrix(r, 4)}.join('|');
            enter(s, "Store", "2", "1.5");
            retype(s.txtRate1, "99");
            // The sheet's lines are captured before the outside change so they can be compared
            // after the refused save.
            const QString sheet = gridRows(s.grd);
            for (const QString& sql : c.statements)
                gConn.execute(sql);
            // Taken after the outside statements ran, so the comparison proves that the save
            // itself wrote nothing.
            const QString before = floorState();
            runtime.expectMessage(QStringLiteral("This work is no longer on the floor; the sheet was not saved."));
            click(s.cmdOK);
            EXPECT_EQ(floorState(), before);
            // The sheet stays open with its lines and its typed rate, so the user loses nothing.
            EXPECT_TRUE(s.loaded());
            EXPECT_EQ(gridRows(s.grd), sheet);
            EXPECT_EQ(s.txtRate1.Text(), "99");
            EXPECT_EQ(QStringList({f.grd.TextMatrix(r, 2), f.grd.TextMatrix(r, 4)}).join('|'), row);
        });
    }
}

TEST_F(SaveSheet, ASizePastWhatIsKeptIsRefusedWhenTheLineIsAdded)
{
    const QString digits = QStringLiteral("The size in L has more than 15 significant digits.");
    const QString tooLong = QStringLiteral("The size in L is longer than 50 characters.");
    // Significant digits are counted past 15 and the length past 50 characters. "999999999999999"
    // and "12345678901234.5" have exactly 15 digits and pass. The dotted case is 3 + 29 + 20 = 52
    // characters long.
    struct Case {
        QString l;
        QString message; // empty: the line is added
    } cases[] = {
        {QStringLiteral("1") + QString(30, QLatin1Char('0')), digits},
        {QStringLiteral("1") + QString(200, QLatin1Char('0')), digits},
        {QStringLiteral("12345678901234567.89"), digits},
        {QStringLiteral("-12345678901234567"), digits},
        {QStringLiteral("123456789012345.67"), digits},
        {QStringLiteral("1.2") + QString(29, QLatin1Char('.')) + QString(20, QLatin1Char('3')), tooLong},
        {QStringLiteral("999999999999999"), {}},
        {QStringLiteral("12345678901234.5"), {}},
        {QStringLiteral("-2.5"), {}}, // a negative size lowers the total
        {QStringLiteral("0.123456789012345678"), {}},
    };
    work(24010, "L", 4);
    edit<frmPWL>(24010, [&](frmPWL& s, frmPWorks&) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.l.toStdString());
            // The row count before the click, so each case checks that exactly one line was added,
            // or none.
            const int rows = s.grd.Rows();
            retype(s.txtDesc, "Line");
            retype(s.txtNos, "1");
            retype(s.cmbL, c.l);
            if (!c.message.isEmpty())
                runtime.expectMessage(c.message);
            click(s.Command1);
            if (c.message.isEmpty()) {
                EXPECT_EQ(s.grd.Rows(), rows + 1);
            } else {
                EXPECT_EQ(s.grd.Rows(), rows);
                // A refused size puts focus back in L and keeps the typed text for correcting.
                EXPECT_EQ(runtime.focused(), &s.cmbL);
                EXPECT_EQ(s.cmbL.Text(), c.l);
            }
        }
    });
}
