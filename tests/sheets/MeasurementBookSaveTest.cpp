// Saving a measured work's dated sheet: its lines and deductions stored in the layout
// the readers split, its row in the measured works with quantity, description, rates
// and the day of the save, and the row of the measured works grid written back.
#include "MeasurementBookFixture.h"

class MeasurementBookSave : public MeasurementBookSheet {};

TEST_F(MeasurementBookSave, LinesAndDeductionsAreStoredInTheirLayoutWithTheirOwnDates)
{
    // The clock is fixed so the day of the save is known; its 15:30 time part must not reach the
    // stored row.
    runtime.setNow(QDateTime(QDate(2026, 5, 7), QTime(15, 30)));
    workRow(1001);
    open<frmPWLBHD1>("frmPWLBHD1", 1001, QStringLiteral("0"), [&](frmPWLBHD1& s) {
        // Each line takes the picker's date when it is added. A gets 3 Jan; B, C and both
        // deductions get 4 Feb because the picker is not moved again.
        pickDate(s.dtpdom, QDate(2025, 1, 3));
        add(s, false, "A", "1", "1", "1", "1");
        pickDate(s.dtpdom, QDate(2025, 2, 4));
        add(s, false, "B", "2", "1.5", "1", "1");
        // 1 × 0.5 × 0.5 × 0.5 = 0.125 is stored as 0.12, and the Total row adds that cell: 1 + 3 +
        // 0.12 = 4.12.
        add(s, false, "C", "1", "0.5", "0.5", "0.5");
        // This goes to the deductions grid; "12" is only a description here.
        add(s, true, "12", "1", "1", "1", "0.5");
        add(s, true, "D", "1", "0.2", "1", "1");
        s.txtRate1.setText(QStringLiteral("10")); // handed over by the opener
        save(s);
        EXPECT_TRUE(s.loaded());
    });
    EXPECT_EQ(segs(1001), QStringList({"1|A|2025-01-03|1.00|1.00|1.00|1.00|1.00",
                                       "2|B|2025-02-04|2.00|1.50|1.00|1.00|3.00",
                                       "3|C|2025-02-04|1.00|0.50|0.50|0.50|0.12", markerRow(4, "----", "----"),
                                       markerRow(5, "Total", "4.12"), markerRow(6, "Deduction for Openings", "<null>"),
                                       "7|12|2025-02-04|1.00|1.00|1.00|0.50|0.50",
                                       "8|D|2025-02-04|1.00|0.20|1.00|1.00|0.20", markerRow(9, "----", "----"),
                                       markerRow(10, "Total", "0.70")})
                              .join(QLatin1Char(';')));
    // the day of the save, without its time
    EXPECT_EQ(workOf(1001), "3.42|measured work|measured work|old brief|10|0|on 2026-05-07 00:00:00");
    // The net is 4.12 − 0.70 = 3.42, and at rate 10 the seventh field, the amount, is 3.42 × 10 =
    // 34.20.
    EXPECT_EQ(gridRow(), "3.42|10.00|0.00|0.00|0.00|0.00|34.20|0.00|0.00|0.00|0.00");
}

TEST_F(MeasurementBookSave, EmptyGridsStoreTheMarkersAndTheLengthsSheetItsLinesOnly)
{
    workRow(1001);
    workRow(1002);
    // With nothing added, both parts still store their "----" and Total 0.00 rows and the
    // deduction header: five rows.
    open<frmPWLBHD1>("frmPWLBHD1", 1001, QStringLiteral("0"), [&](frmPWLBHD1& s) { save(s); });
    EXPECT_EQ(segs(1001), QStringList({markerRow(1, "----", "----"), markerRow(2, "Total", "0.00"),
                                       markerRow(3, "Deduction for Openings", "<null>"), markerRow(4, "----", "----"),
                                       markerRow(5, "Total", "0.00")})
                              .join(QLatin1Char(';')));
    // The lengths sheet has no deductions and stores no markers, only its three lines of 1 × 2 × 1
    // × 1 = 2.00 each.
    open<frmPWLBH1>("frmPWLBH1", 1002, QStringLiteral("0"), [&](frmPWLBH1& s) {
        for (const char* d : {"A", "B", "C"})
            add(s, false, d, "1", "2", "1", "1");
        save(s);
    });
    EXPECT_EQ(rows(QStringLiteral("select SegmentID, SegmentDesc, Quantity from [PWork Segments1] where WorkID = 1002 "
                                  "order by SegmentID")),
              "1|A|2.00;2|B|2.00;3|C|2.00");
    // The work takes 2 + 2 + 2 = 6.
    EXPECT_EQ(workOf(1002).section(QLatin1Char('|'), 0, 0), "6");
}

TEST_F(MeasurementBookSave, TheSizeTheKindLacksIsStoredAsADash)
{
    workRow(1001);
    workRow(1002);
    // Both sheets store the same row apart from B and H: 2 × 1.5 × 2 = 6.00, dated today because
    // the picker is untouched.
    const QString line = QStringLiteral("1|A|%1|2.00|1.50|%2|%3|6.00").arg(Now().date().toString(Qt::ISODate));
    open<frmPWLBD1>("frmPWLBD1", 1001, QStringLiteral("0"), [&](frmPWLBD1& s) {
        // On this sheet the empty last size is H, which the sheet lacks.
        add(s, false, "A", "2", "1.5", "2", "");
        save(s);
    });
    EXPECT_EQ(segs(1001).section(QLatin1Char(';'), 0, 0), line.arg("2.00", "-"));
    open<frmPWLHD1>("frmPWLHD1", 1002, QStringLiteral("0"), [&](frmPWLHD1& s) {
        // Here B is the size the sheet lacks.
        add(s, false, "A", "2", "1.5", "", "2");
        save(s);
    });
    EXPECT_EQ(segs(1002).section(QLatin1Char(';'), 0, 0), line.arg("-", "2.00"));
}

TEST_F(MeasurementBookSave, TheWorkTakesTheNetRoundedAndTheGridTheNetAsItStands)
{
    // stored is the work's quantity, shown is the grid's first field, and amount is the grid's
    // seventh field at a rate of 1000.
    const struct {
        const char* name;
        const char* net;
        const char* stored;
        const char* shown;
        const char* amount;
    } cases[] = {
        {"frmPWLBHD1", "1.004", "1", "1.00", "1004.00"},
        {"frmPWLBHD1", "1.125", "1.12", "1.13", "1125.00"},
        {"frmPWLBH1", "1.125", "1.12", "1.13", "1125.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.name), QLatin1String(c.net)).toStdString());
        // Clearing the works lets workRow insert 1001 afresh for each case.
        gConn.execute(QStringLiteral("delete from [Project Works1]"));
        workRow(1001);
        openAny(c.name, 1001, [&](sheets::GridSheet& s) {
            s.txtRate1.setText(QStringLiteral("1000")); // handed over by the opener
            // Sheets with deductions keep the net in lblTotX and the lengths sheet keeps it in
            // lblTot; retyping it sets the net directly.
            retype(s.hasDeductions() ? s.lblTotX : s.lblTot, QLatin1String(c.net));
            save(s);
        });
        // 1.004 is stored as "1" and 1.125 as "1.12".
        EXPECT_EQ(workOf(1001).section(QLatin1Char('|'), 0, 0), QLatin1String(c.stored));
        // The grid shows the same nets as 1.00 and 1.13.
        EXPECT_EQ(gridRow().section(QLatin1Char('|'), 0, 0), QLatin1String(c.shown));
        // The amount uses the unrounded net: 1.125 × 1000 = 1125.00, not 1120 from the stored
        // 1.12.
        EXPECT_EQ(gridRow().section(QLatin1Char('|'), 6, 6), QLatin1String(c.amount));
    }
}

TEST_F(MeasurementBookSave, BriefStoresTheBriefDescriptionAndKeepsTheDetailedOne)
{
    workRow(1001);
    // Brief on the works form decides which description fields the save writes.
    click(form<frmPWorks1>().optBrf);
    open<frmPWLBHD1>("frmPWLBHD1", 1001, QStringLiteral("0"), [&](frmPWLBHD1& s) {
        // Spaces alone do not count as blank, so this save goes through.
        retype(s.lblDesc, "  ");
        save(s);
    });
    // Fields 1 and 3 take the typed "  " while field 2 keeps "old detailed".
    EXPECT_EQ(workOf(1001).section(QLatin1Char('|'), 1, 3), "  |old detailed|  ");
}

TEST_F(MeasurementBookSave, ABlankDescriptionStopsTheSaveAtTheDescription)
{
    // The work's row starts with 2 as its first field.
    workRow(1001, 2);
    open<frmPWLBHD1>("frmPWLBHD1", 1001, QStringLiteral("7"), [&](frmPWLBHD1& s) {
        add(s, false, "A", "1", "1", "1", "1");
        // Only an empty description stops the save.
        s.lblDesc.setText({});
        runtime.expectMessage(QStringLiteral("Work Description can't be blank."));
        click(s.cmdOK);
        EXPECT_EQ(runtime.focused(), &s.lblDesc);
    });
    // No line is stored, the work keeps 2 and a null, and the grid keeps the opener's "7".
    EXPECT_EQ(segs(1001), "");
    EXPECT_EQ(workOf(1001).section(QLatin1Char('|'), 0, 1), "2|<null>");
    EXPECT_EQ(gridRow().section(QLatin1Char('|'), 0, 0), "7");
}

TEST_F(MeasurementBookSave, ThePaintingWorksKeepTheirLinesWhileTheirRowIsSaved)
{
    const struct {
        long work;
        bool kept;
    } cases[] = {{39999, false}, {40000, true}, {40999, true}, {41000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.work);
        workRow(c.work);
        mbLine(c.work, 1, QDate(2025, 1, 3), "Old", "2.00");
        const QString before = segs(c.work);
        open<frmPWLBHD1>("frmPWLBHD1", c.work, QStringLiteral("0"), [&](frmPWLBHD1& s) {
            // Adding lines is disabled only on the kept works.
            EXPECT_EQ(s.Command1.Enabled(), !c.kept);
            retype(s.lblTotX, "5");
            save(s);
        });
        // A rewritten sheet stores the "Old" line plus five markers: six rows, so five separators.
        if (c.kept)
            EXPECT_EQ(segs(c.work), before);
        else
            EXPECT_EQ(segs(c.work).count(QLatin1Char(';')), 5);
        // The row still takes the typed net of 5 in every case.
        EXPECT_EQ(workOf(c.work).section(QLatin1Char('|'), 0, 0), "5");
        EXPECT_EQ(gridRow().section(QLatin1Char('|'), 0, 0), "5.00");
    }
}

// The project, floor or work's row deleted by another copy of the program while the
// sheet is open: the save names the first one gone, stores nothing and keeps the sheet.
TEST_F(MeasurementBookSave, ASaveUnderAProjectFloorOrWorkGoneStoresNothing)
{
    // each case deletes more than the one before
    const struct {
        const char* gone;
        const char* message;
    } cases[] = {
        {"delete from [Project Works1]", "The work can't be found; nothing was saved."},
        {"delete from [Project Sections]", "The floor can't be found; nothing was saved."},
        {"delete from [Projects]", "The project can't be found; nothing was saved."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gone);
        // Each case starts from a freshly inserted work 1001.
        gConn.execute(QStringLiteral("delete from [Project Works1]"));
        workRow(1001);
        open<frmPWLBHD1>("frmPWLBHD1", 1001, QStringLiteral("0"), [&](frmPWLBHD1& s) {
            // The grid row is read before the deletion so it can be compared afterwards.
            const QString grid = gridRow();
            add(s, false, "Kept line", "1", "2", "1", "1");
            // The rows vanish while the sheet is open, as if removed elsewhere.
            gConn.execute(QLatin1String(c.gone));
            const QString lines = segs(1001), work = workOf(1001);
            runtime.expectMessage(QLatin1String(c.message));
            click(s.cmdOK);
            EXPECT_EQ(segs(1001), lines);
            EXPECT_EQ(workOf(1001), work);
            EXPECT_EQ(gridRow(), grid);
            EXPECT_TRUE(s.loaded());
            // The unsaved line is still in the sheet exactly once, ready for another save.
            EXPECT_EQ(gridRows(s.grd).count(QLatin1String("Kept line")), 1);
        });
    }
}

TEST_F(MeasurementBookSave, AStoredRowWithoutADateKeepsItsPlaceAndCountsAndASecondSaveStoresTheSame)
{
    workRow(1001);
    const QDate jan3(2025, 1, 3);
    mbLine(1001, 1, jan3, "A", "1.00");
    // The extra "1.5" is the Nos. This undated row keeps "4" and "1.5" as the raw text stored,
    // while dated rows are written formatted.
    mbLine(1001, 2, QDate(), "Undated", "4", QStringLiteral("1.5")); // kept as it stands
    mbLine(1001, 3, jan3, "----", "2.00"); // a dated "----" is a line
    mbMarker(1001, 4, "----", "----");
    mbMarker(1001, 5, "Total", "7.00");
    mbMarker(1001, 6, "Deduction for Openings");
    // With no Nos given, the stored Nos stays null.
    TestData::insert("PWork Segments1", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 1001}, {"SegmentID", 7},
                                         {"SegmentDesc", "Undated opening"}, {"L", "1.00"}, {"B", "1.00"},
                                         {"H", "1.00"}, {"Quantity", "0.50"}}); // no Nos
    mbMarker(1001, 8, "----", "----");
    mbMarker(1001, 9, "Total", "0.50");
    const QString expected =
        QStringList({"1|A|2025-01-03|1.00|1.00|1.00|1.00|1.00", "2|Undated|<null>|1.5|1.00|1.00|1.00|4",
                     "3|----|2025-01-03|1.00|1.00|1.00|1.00|2.00", markerRow(4, "----", "----"),
                     markerRow(5, "Total", "7.00"), markerRow(6, "Deduction for Openings", "<null>"),
                     "7|Undated opening|<null>|<null>|1.00|1.00|1.00|0.50", markerRow(8, "----", "----"),
                     markerRow(9, "Total", "0.50")})
            .join(QLatin1Char(';'));
    open<frmPWLBHD1>("frmPWLBHD1", 1001, QStringLiteral("0"), [&](frmPWLBHD1& s) {
        save(s);
        EXPECT_EQ(segs(1001), expected);
        // Saving again writes the same rows, so reading them back loses nothing.
        save(s);
        EXPECT_EQ(segs(1001), expected);
    });
    // 1 + 4 + 2 − 0.5 = 6.5; the undated rows count in both totals.
    EXPECT_EQ(workOf(1001).section(QLatin1Char('|'), 0, 0), "6.5");
}

TEST_F(MeasurementBookSave, AFailedSaveChangesNothingKeepsTheSheetAndTheNextSaveWorks)
{
    workRow(1001, 2);
    mbLine(1001, 1, QDate(2025, 1, 3), "Old", "2.00");
    // These are captured before opening, so the failed saves can be compared against them.
    const QString lines = segs(1001), work = workOf(1001);
    open<frmPWLBHD1>("frmPWLBHD1", 1001, QStringLiteral("2"), [&](frmPWLBHD1& s) {
        const QString grid = gridRow();
        add(s, false, "New", "1", "3", "1", "1");
        s.txtRate1.setText(QStringLiteral("50")); // handed over by the opener
        // the work's row refuses the change
        gConn.execute(QStringLiteral("create trigger refuse before update on [Project Works1] begin select "
                                     "raise(abort, 'row refused'); end"));
        // The database's "row refused" is shown capitalised and with a full stop.
        runtime.expectMessage(QStringLiteral("Row refused."));
        click(s.cmdOK);
        // The lines stay as they were too, so no part of the save remains.
        EXPECT_EQ(segs(1001), lines);
        EXPECT_EQ(workOf(1001), work);
        EXPECT_EQ(gridRow(), grid);
        gConn.execute(QStringLiteral("drop trigger refuse"));
        // a Nos whose "0.00" text is longer than its column
        add(s, true, "Long", QString(55, QLatin1Char('9')), "1", "1", "1");
        // The message only has to name the Nos.
        runtime.expectMessageContaining(QStringLiteral("Nos"));
        click(s.cmdOK);
        EXPECT_EQ(segs(1001), lines);
        EXPECT_EQ(workOf(1001), work);
        EXPECT_EQ(gridRow(), grid);
        EXPECT_TRUE(s.loaded());
        EXPECT_EQ(gridRows(s.grd).count(QLatin1String("New")), 1);
        // the sheet is as it was: without the long line the save goes through
        menu(s.grd2, 1, "mnuDel2", "Deleted.");
        save(s);
        // Seven rows: Old, New and the five markers.
        EXPECT_EQ(segs(1001).count(QLatin1Char(';')), 6);
        // 2 + 3 = 5.00 at a rate of 50.
        EXPECT_EQ(gridRow().section(QLatin1Char('|'), 0, 1), "5.00|50.00");
    });
}
