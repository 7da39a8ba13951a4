// The measurement book's dated sheets of lengths, areas and counts: typed dated lines,
// corrected in their row editors, saved with the work's quantity, description, rates
// and the day of the save, and written back into the measured works grid.
#include "MeasurementBookFixture.h"

#include "sheets/frmEdLBMB.h"
#include "sheets/frmPWL1.h"
#include "sheets/frmPWLB1.h"
#include "sheets/frmPWLH1.h"
#include "sheets/frmPWNos1.h"

// Drives the undated-kind line sheets (lengths, L-B, L-H and counts) through the shared fixture.
class MeasurementBookLineSheet : public MeasurementBookSheet {
protected:
    // The sheet of that name, driven as the sheet it is.
    void openLines(const char* name, long workId, const QString& gridQuantity,
                   const std::function<void(sheets::GridSheet&)>& body, const QString& project = QStringLiteral("P"))
    {
        // Any name other than the three checked here opens frmPWNos1.
        const QLatin1String n(name);
        if (n == QLatin1String("frmPWL1"))
            open<frmPWL1>(name, workId, gridQuantity, [&](frmPWL1& s) { body(s); }, project);
        else if (n == QLatin1String("frmPWLB1"))
            open<frmPWLB1>(name, workId, gridQuantity, [&](frmPWLB1& s) { body(s); }, project);
        else if (n == QLatin1String("frmPWLH1"))
            open<frmPWLH1>(name, workId, gridQuantity, [&](frmPWLH1& s) { body(s); }, project);
        else
            open<frmPWNos1>(name, workId, gridQuantity, [&](frmPWNos1& s) { body(s); }, project);
    }
    // Picks a row by its position in segs, not by its SegmentID.
    static QString lineOf(long w, int seg = 1)
    {
        return segs(w).section(QLatin1Char(';'), seg - 1, seg - 1);
    }
    // ISO form, to match the strftime date that workOf returns.
    static QString day() { return Now().date().toString(Qt::ISODate); }
};

TEST_F(MeasurementBookLineSheet, TheFormsAreSetAsTheirKindsAsk)
{
    const struct {
        const char* name;
        int cols;
        const char* format; // the titles after "Date|Description | Nos|"
        int width;
        int sizeItems;
    } cases[] = {
        {"frmPWL1", 5, " L | Quantity", 5500, 21},
        {"frmPWLB1", 6, " L | B | Quantity", 6500, 21},
        {"frmPWLH1", 6, " L | H | Quantity", 6500, 23},
        {"frmPWNos1", 4, " Quantity", 4500, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openLines(c.name, 1001, QStringLiteral("0"), [&](sheets::GridSheet& s) {
            EXPECT_EQ(s.Caption(), "Work Details");
            EXPECT_EQ(s.grd.Cols(), c.cols);
            EXPECT_EQ(s.grd.Width(), c.width);
            QStringList titles;
            for (int col = 0; col < c.cols; ++col) {
                EXPECT_EQ(s.grd.ColWidth(col), 1000);
                titles << s.grd.TextMatrix(0, col);
            }
            // Every title row starts with date, description and Nos; each kind then adds its own
            // sizes and the quantity.
            EXPECT_EQ(titles.join(QLatin1Char('|')), QStringLiteral("Date|Description | Nos|") + c.format);
            EXPECT_FALSE(s.hasDeductions());
            // These sheets have one grid, no segment picker and no deductions.
            EXPECT_EQ(s.control(QStringLiteral("cmbSegID")), nullptr);
            EXPECT_EQ(s.control(QStringLiteral("grd2")), nullptr);
            EXPECT_FALSE(s.lblTot.Locked());
            EXPECT_EQ(s.txtDesc.MaxLength(), 250);
            EXPECT_EQ(s.mnuGrd.Name(), "mnugrd");
            QStringList menu;
            for (Menu* m : {&s.mnuEdit, &s.mnuUpdate, &s.mnuDel, &s.mnuDelAll, &s.mnuSepC1, &s.mnuC1})
                menu << m->Caption();
            EXPECT_EQ(menu.join(QLatin1Char('|')), "Edit|Update|&Delete|Delete &All|-|&Cancel Menu");
            EXPECT_EQ(s.dtpdom.Value(), Now().date());
            // the hidden rates leave no gap under the description
            EXPECT_LT(s.dtpdom.Top(), s.lblDesc.Top() + s.lblDesc.Height() + 300);
            EXPECT_TRUE(s.cmdOK.Enabled() && s.mnuEdit.Enabled());
            for (const QChar size : s.sizes()) {
                ComboBox& box = size == QLatin1Char('L') ? s.cmbL : size == QLatin1Char('B') ? s.cmbB : s.cmbH;
                EXPECT_EQ(box.ListCount(), c.sizeItems);
                // The last item is always "1.00", but the height list of frmPWLH1 has 23 items
                // against 21 for the others.
                EXPECT_EQ(box.List(c.sizeItems - 1), "1.00");
            }
        });
    }
    open<frmPWLH1>("frmPWLH1", 1001, QStringLiteral("0"), [&](frmPWLH1& s) {
        // The height list starts with an empty item and repeats 0.35, which is why it has two more
        // items.
        EXPECT_EQ(s.cmbH.List(0), "");
        EXPECT_EQ(s.cmbH.List(8), "0.35");
        EXPECT_EQ(s.cmbH.List(9), "0.35");
        EXPECT_EQ(s.cmbH.List(10), "0.40");
    });
}

TEST_F(MeasurementBookLineSheet, ALinelessWorkKeepsItsQuantityAndStoresNoLine)
{
    workRow(1001);
    // The work has no stored lines, so the total shows the quantity handed over in the grid, 12.5.
    open<frmPWL1>("frmPWL1", 1001, QStringLiteral("12.5"), [&](frmPWL1& s) {
        EXPECT_EQ(s.lblTot.Text(), "12.5");
        save(s);
    });
    // Save keeps that quantity and stores no line.
    EXPECT_EQ(segs(1001), "");
    EXPECT_EQ(workOf(1001).section(QLatin1Char('|'), 0, 0), "12.5");
}

TEST_F(MeasurementBookLineSheet, EachKindStoresItsSizesAndADashForTheOthers)
{
    const struct {
        const char* name;
        const char *nos, *l, *b, *h;
        const char* shown;
        const char* stored; // Nos|L|B|H|Quantity
    } cases[] = {
        {"frmPWL1", "3", "2.5", "", "", "7.5", "3.00|2.50|-|-|7.50"},
        {"frmPWLB1", "1", "3", "0.333", "", "1", "1.00|3.00|0.33|-|1.00"},
        {"frmPWLB1", "1", "2.5.1", ".23", "", "0.58", "1.00|2.5.1|0.23|-|0.58"},
        {"frmPWLH1", "2", "2.5", "", "1.2", "6", "2.00|2.50|-|1.20|6.00"},
        {"frmPWLH1", "1", "3", "", "0.333", "1", "1.00|3.00|-|0.33|1.00"},
        {"frmPWNos1", "3", "", "", "", "3", "3.00|-|-|-|3.00"},
        {"frmPWNos1", "1.125", "", "", "", "1.12", "1.13|-|-|-|1.12"},
        {"frmPWL1", "-3", "2", "", "", "-6", "-3.00|2.00|-|-|-6.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.name), QLatin1String(c.shown)).toStdString());
        // Both tables are emptied for each case, so every saved line is segment 1 and the work row
        // is fresh.
        for (const char* table : {"Project Works1", "PWork Segments1"})
            gConn.execute(QStringLiteral("delete from [%1]").arg(QLatin1String(table)));
        workRow(1001);
        openLines(c.name, 1001, QStringLiteral("0"), [&](sheets::GridSheet& s) {
            pickDate(s.dtpdom, QDate(2025, 1, 3));
            enter(s, false, "Line", c.nos, c.l, c.b, c.h);
            click(s.Command1);
            // the boxes keep what was typed; the focus goes back to the description
            EXPECT_EQ(runtime.focused(), &s.txtDesc);
            EXPECT_EQ(s.txtNos.Text(), QLatin1String(c.nos));
            EXPECT_EQ(s.grd.TextMatrix(1, 2), QLatin1String(c.nos));
            EXPECT_EQ(s.grd.TextMatrix(1, s.grd.Cols() - 1), QLatin1String(c.shown));
            EXPECT_EQ(s.lblTot.Text(), QLatin1String(c.shown));
            save(s);
        });
        EXPECT_EQ(lineOf(1001), QStringLiteral("1|Line|2025-01-03|") + c.stored);
        EXPECT_EQ(workOf(1001).section(QLatin1Char('|'), 0, 0), QLatin1String(c.shown));
        // MDate is the day of the save at midnight.
        EXPECT_EQ(workOf(1001).section(QLatin1Char('|'), 6, 6), QStringLiteral("on ") + day() + " 00:00:00");
    }
}

TEST_F(MeasurementBookLineSheet, ATypedTotalIsStoredRoundedAndItsAmountsUseItAsTyped)
{
    const struct {
        const char *typed, *stored, *shown, *amount;
    } cases[] = {{"10.456", "10.46", "10.46", "1045.60"}, {"0.125", "0.12", "0.13", "12.50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        for (const char* table : {"Project Works1", "PWork Segments1"})
            gConn.execute(QStringLiteral("delete from [%1]").arg(QLatin1String(table)));
        workRow(1001);
        open<frmPWL1>("frmPWL1", 1001, QStringLiteral("0"), [&](frmPWL1& s) {
            s.txtRate1.setText(QStringLiteral("100")); // handed over by the opener
            enter(s, false, "Line", "1", "2", "", "");
            click(s.Command1);
            retype(s.lblTot, QLatin1String(c.typed));
            save(s);
            // After the save the label still holds the total as typed.
            EXPECT_EQ(s.lblTot.Text(), QLatin1String(c.typed));
        });
        EXPECT_EQ(workOf(1001).section(QLatin1Char('|'), 0, 0), QLatin1String(c.stored));
        EXPECT_EQ(gridRow().section(QLatin1Char('|'), 0, 0), QLatin1String(c.shown));
        EXPECT_EQ(gridRow().section(QLatin1Char('|'), 6, 6), QLatin1String(c.amount));
    }
}

TEST_F(MeasurementBookLineSheet, LinesAfterASeparatorAreHiddenAndSavingTwiceRenumbers)
{
    workRow(1001);
    const QDate jan3(2025, 1, 3);
    // The lines are segments 1 and 5, then a "----" marker at 6 and a line at 7 after it.
    mbLine(1001, 1, jan3, "A", "1.00");
    mbLine(1001, 5, jan3, "B", "2.00");
    mbMarker(1001, 6, "----", "----");
    mbLine(1001, 7, jan3, "Hidden", "9.00");
    open<frmPWL1>("frmPWL1", 1001, QStringLiteral("0"), [&](frmPWL1& s) {
        // The header, lines A and B, and the empty last row make 4 rows; the hidden line adds only
        // to nothing, so the total is 1 + 2 = 3.
        EXPECT_EQ(s.grd.Rows(), 4);
        EXPECT_EQ(s.lblTot.Text(), "3");
        save(s);
        const QString first = segs(1001);
        // The save writes only the shown lines, numbered 1 and 2, and drops the marker and the
        // hidden line. Saving again gives the same rows.
        EXPECT_EQ(first, "1|A|2025-01-03|1.00|1.00|-|-|1.00;2|B|2025-01-03|1.00|1.00|-|-|2.00");
        save(s);
        EXPECT_EQ(segs(1001), first);
        // a double click deletes at once; on the empty row it does nothing
        runtime.dismissPopup();
        runtime.expectMessage(QStringLiteral("Deleted."));
        runtime.dismissPopup();
        // Double-clicking line A deletes it with no confirmation, so the rows drop to 3 and the
        // total to 2.
        dblClickCell(s.grd, 1, 0);
        EXPECT_EQ(s.grd.Rows(), 3);
        EXPECT_EQ(s.lblTot.Text(), "2");
        runtime.dismissPopup();
        runtime.dismissPopup();
        // Row 2 is now the empty last row, so the double click deletes nothing and raises no
        // message.
        dblClickCell(s.grd, 2, 0);
        EXPECT_EQ(s.grd.Rows(), 3);
    });
}

TEST_F(MeasurementBookLineSheet, UpdateKeepsTheDateAndEmptiesTheBoxesAndOnTheEmptyRowDoesNothing)
{
    open<frmPWLB1>("frmPWLB1", 1001, QStringLiteral("0"), [&](frmPWLB1& s) {
        pickDate(s.dtpdom, QDate(2025, 1, 3));
        enter(s, false, "A", "1", "2", "3", "");
        click(s.Command1);
        pickDate(s.dtpdom, QDate(2025, 2, 4));
        enter(s, false, "B", "2", "1", "0.5", "");
        menu(s.grd, 1, "mnuUpdate");
        // Update writes B's values into row 1 but keeps row 1's date of Jan 3, not the Feb 4
        // shown. The quantity is 2 × 1 × 0.5 = 1.
        EXPECT_EQ(gridRows(s.grd), db::formatShortDate(QDate(2025, 1, 3)) + "|B|2|1|0.5|1;|||||");
        EXPECT_TRUE(s.txtDesc.Text().isEmpty() && s.txtNos.Text().isEmpty() && s.cmbL.Text().isEmpty() &&
                    s.cmbB.Text().isEmpty());
        EXPECT_EQ(runtime.focused(), &s.txtDesc);
        EXPECT_EQ(s.lblTot.Text(), "1");
        // the empty last row makes no line that counts but is never stored
        enter(s, false, "C", "1", "1", "1", "");
        menu(s.grd, 2, "mnuUpdate");
        EXPECT_EQ(gridRows(s.grd), db::formatShortDate(QDate(2025, 1, 3)) + "|B|2|1|0.5|1;|||||");
        EXPECT_EQ(s.lblTot.Text(), "1");
        // the checks in order, with the breadth's own spelling
        const struct {
            const char *desc, *nos, *l, *b, *message, *focus;
        } checks[] = {{"", "0", "0", "0", "Description can't be blank", "txtDesc"},
                      {"A", "0", "-", "0", "Length can't be zero", "cmbL"},
                      {"A", "0", "1", ".", "Bredth can't be zero", "cmbB"},
                      {"A", "", "1", "1", "Nos can't be zero", "txtNos"}};
        for (const auto& c : checks) {
            SCOPED_TRACE(c.message);
            enter(s, false, c.desc, c.nos, c.l, c.b, "");
            runtime.expectMessage(QLatin1String(c.message));
            click(s.Command1);
            EXPECT_EQ(runtime.focused()->Name(), QLatin1String(c.focus));
        }
        // No failed check added a row, so there are still the header, line B and the empty row.
        EXPECT_EQ(s.grd.Rows(), 3);
    });
    open<frmPWLH1>("frmPWLH1", 1001, QStringLiteral("0"), [&](frmPWLH1& s) {
        enter(s, false, "A", "1", "2", "", "");
        // Item 0 of the height list is the empty one, so choosing it fails the height check.
        choose(s.cmbH, 0);
        runtime.expectMessage(QStringLiteral("Height can't be zero"));
        click(s.Command1);
        EXPECT_EQ(runtime.focused(), &s.cmbH);
    });
}

TEST_F(MeasurementBookLineSheet, EachSheetEditsItsLinesInItsOwnEditor)
{
    const struct {
        const char* sheet;
        const char* editor;
        const char* nos;
        const char* written; // cells 2 onward after OK without changes
    } cases[] = {
        {"frmPWL1", "frmEdLMB", "2.50", "2.5|2|5"},
        {"frmPWLB1", "frmEdLBMB", "2.50", "2.5|2|2|10"},
        {"frmPWLH1", "frmEdLHMB", "2.50", "2.5|2|2|10"},
        {"frmPWNos1", "frmEdNosMB", "1.125", "1.125|1.12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        openLines(c.sheet, 1001, QStringLiteral("0"), [&](sheets::GridSheet& s) {
            pickDate(s.dtpdom, QDate(2025, 1, 3));
            enter(s, false, "Line", c.nos, "2.00", "2", "2");
            click(s.Command1);
            bool opened = false;
            runtime.onModal(QLatin1String(c.editor), [&](FormBase& f) {
                auto& e = dynamic_cast<sheets::LineEditor&>(f);
                opened = true;
                EXPECT_EQ(e.dtpdom.Value(), QDate(2025, 1, 3));
                EXPECT_EQ(e.txtNos.Text(), QLatin1String(c.nos));
                click(e.cmdOK);
            });
            menu(s.grd, 1, "mnuEdit");
            EXPECT_TRUE(opened);
            QStringList cells;
            for (int col = 2; col < s.grd.Cols(); ++col)
                cells << s.grd.TextMatrix(1, col);
            EXPECT_EQ(cells.join(QLatin1Char('|')), QLatin1String(c.written));
            EXPECT_EQ(s.lblTot.Text(), cells.last());
            // the empty row opens nothing
            runtime.onModal(QLatin1String(c.editor), [](FormBase&) { ADD_FAILURE() << "an editor opened"; });
            menu(s.grd, 2, "mnuEdit");
        });
    }
}

TEST_F(MeasurementBookLineSheet, PaintingWorksKeepTheirLinesExceptOnTheNumberSheetWhichKeepsTheUndatedOnes)
{
    // 40500 of kind LB: its stored lines stay whatever the grid shows; its row takes the total
    workRow(40500);
    mbLine(40500, 1, QDate(2025, 1, 3), "Stored", "2.00");
    const QString kept = segs(40500);
    open<frmPWLB1>("frmPWLB1", 40500, QStringLiteral("0"), [&](frmPWLB1& s) {
        // Work 40500 allows no added or deleted lines, but its total can still be typed.
        EXPECT_FALSE(s.Command1.Enabled());
        EXPECT_FALSE(s.mnuDel.Enabled());
        EXPECT_FALSE(s.lblTot.Locked());
        retype(s.lblTot, "4");
        save(s);
    });
    EXPECT_EQ(segs(40500), kept);
    // The stored lines stay as they were, and the work takes the typed total of 4.
    EXPECT_EQ(workOf(40500).section(QLatin1Char('|'), 0, 0), "4");
    // a painting work's number sheet replaces its lines, keeping those the steel sheet
    // wrote without a date, as they were stored
    workRow(40001);
    // This stored row has no date, sizes kept as they were written, and a Remarks value.
    TestData::insert("PWork Segments1", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 40001}, {"SegmentID", 1},
                                         {"SegmentDesc", "Painting of truss T1"}, {"L", "2.5"}, {"B", "0.3"},
                                         {"H", "-"}, {"Nos", "4"}, {"Quantity", "3"}, {"Remarks", "T1 only"}});
    open<frmPWNos1>("frmPWNos1", 40001, QStringLiteral("0"), [&](frmPWNos1& s) {
        EXPECT_TRUE(s.Command1.Enabled());
        EXPECT_EQ(s.lblTot.Text(), "3");
        pickDate(s.dtpdom, QDate(2025, 1, 3));
        enter(s, false, "Touch-up", "2", "", "", "");
        click(s.Command1);
        // the undated row is no line: Edit, Delete and Update leave it
        menu(s.grd, 1, "mnuDel");
        enter(s, false, "X", "9", "", "", "");
        menu(s.grd, 1, "mnuUpdate");
        EXPECT_EQ(s.grd.TextMatrix(1, 1), "Painting of truss T1");
        save(s);
    });
    // The undated row is saved as stored, Remarks included, and the new line follows as segment 2.
    // The work's quantity is 3 + 2 = 5.
    EXPECT_EQ(segs(40001), "1|Painting of truss T1|<null>|4|2.5|0.3|-|3;2|Touch-up|2025-01-03|2.00|-|-|-|2.00");
    EXPECT_EQ(rows(QStringLiteral("select Remarks from [PWork Segments1] where WorkID = 40001 order by SegmentID")),
              "T1 only;<null>");
    EXPECT_EQ(workOf(40001).section(QLatin1Char('|'), 0, 0), "5");
}

TEST_F(MeasurementBookLineSheet, AFailedSaveChangesNoTableAndNoGridCell)
{
    workRow(1001, 2);
    mbLine(1001, 1, QDate(2025, 1, 3), "Old", "2.00");
    const QString lines = segs(1001), work = workOf(1001);
    open<frmPWLH1>("frmPWLH1", 1001, QStringLiteral("2"), [&](frmPWLH1& s) {
        const QString grid = gridRow();
        s.txtRate1.setText(QStringLiteral("7")); // handed over by the opener
        // a Nos whose "0.00" text is longer than its column
        enter(s, false, "Long", QString(55, QLatin1Char('9')), "1", "", "1");
        click(s.Command1);
        runtime.expectMessageContaining(QStringLiteral("Nos"));
        click(s.cmdOK);
        // After the failure, neither table nor the grid row differs from before.
        EXPECT_EQ(segs(1001), lines);
        EXPECT_EQ(workOf(1001), work);
        EXPECT_EQ(gridRow(), grid);
        // a product too large adds nothing
        const QString huge = QStringLiteral("1") + QString(200, QLatin1Char('0'));
        enter(s, false, "Huge", "1", "1", "", "1");
        s.cmbL.setText(huge);
        s.cmbH.setText(huge);
        runtime.expectMessage(QStringLiteral("Overflow"));
        click(s.Command1);
        // The rows are the header, Old, Long and the empty row; the Overflow added nothing, and
        // the sheet stays open.
        EXPECT_EQ(s.grd.Rows(), 4);
        EXPECT_TRUE(s.loaded());
    });
}

TEST_F(MeasurementBookLineSheet, AProjectWithAQuoteInItsNameTouchesOnlyItsOwnRows)
{
    const QString villa = QStringLiteral("O'Neil Villa");
    // This project name has a quote in it, and work 1001 also exists under "P" with its own line.
    TestData::insert("Projects", {{"ProjectID", villa}});
    TestData::insert("Project Sections", {{"ProjectID", villa}, {"SectionID", 1}});
    workRow(1001, 9);
    TestData::insert("Project Works1", {{"ProjectID", villa}, {"SectionID", 1}, {"WorkID", 1001}, {"Quantity", 1.0}});
    mbLine(1001, 1, QDate(2025, 1, 3), "P's line", "9.00");
    TestData::insert("PWork Segments1", {{"ProjectID", villa}, {"SectionID", 1}, {"WorkID", 1001}, {"SegmentID", 1},
                                         {"SegmentDesc", "Villa line"}, {"Nos", "1.00"}, {"L", "1.00"},
                                         {"Quantity", "1.00"}, {"MDate1", QDate(2025, 1, 3)}});
    const QString others = segs(1001), otherWork = workOf(1001);
    open<frmPWL1>(
        "frmPWL1", 1001, QStringLiteral("0"),
        [&](frmPWL1& s) {
            EXPECT_EQ(s.grd.TextMatrix(1, 1), "Villa line");
            enter(s, false, "Second", "1", "2", "", "");
            click(s.Command1);
            save(s);
        },
        villa);
    // Only the villa's rows change. Its work quantity becomes 1 + 2 = 3, and the rows under "P"
    // are untouched.
    EXPECT_EQ(segs(1001), others);
    EXPECT_EQ(workOf(1001), otherWork);
    EXPECT_EQ(rows(QStringLiteral("select SegmentID, SegmentDesc, Quantity from [PWork Segments1] where ProjectID = ? "
                                  "order by SegmentID"),
                   {villa}),
              "1|Villa line|1.00;2|Second|2.00");
    EXPECT_EQ(rows(QStringLiteral("select Quantity from [Project Works1] where ProjectID = ?"), {villa}), "3");
}

TEST_F(MeasurementBookLineSheet, UndatedLinesAreSavedAsReadAndOnesNotReadAsTheGridShowsThem)
{
    workRow(1001);
    mbLine(1001, 1, QDate(), "Read", "2.00", QStringLiteral("2"), QStringLiteral("1"));
    open<frmPWL1>("frmPWL1", 1001, QStringLiteral("0"), [&](frmPWL1& s) {
        // what was read is kept, even when another copy of the program takes it away
        gConn.execute(QStringLiteral("delete from [PWork Segments1] where WorkID = 1001"));
        // The row is inserted before the empty last row, with an empty date and cells for
        // description, Nos, L and quantity, split by tabs. calcTot then makes the total 2 + 3 = 5.
        s.grd.AddItem(QStringLiteral("\tPut in\t2\t1.5\t3"), s.grd.Rows() - 1);
        s.calcTot();
        save(s);
    });
    // The read line keeps its stored B and H of 1.00. The added row, which was never read, is
    // stored as the grid shows it, with "-" for B and H.
    EXPECT_EQ(segs(1001), "1|Read|<null>|2|1|1.00|1.00|2.00;2|Put in|<null>|2|1.5|-|-|3");
    EXPECT_EQ(workOf(1001).section(QLatin1Char('|'), 0, 0), "5");
}
