// The measurement book's dated sheets: opened on a measured work's row, they show its
// dated lines and deductions with their totals, take new lines dated from the sheet's
// date, and take deduction lines from the floor's openings.
#include "MeasurementBookFixture.h"

TEST_F(MeasurementBookSheet, TheFormsAreSetAsTheirKindsAsk)
{
    const struct {
        const char* name;
        int cols;
        const char* title;
        const char* menu;
        bool deductions;
    } cases[] = {
        {"frmPWLBHD1", 7, " H ", "mnuGrd1", true},
        {"frmPWLBD1", 6, " B ", "mnugrd1", true},
        {"frmPWLHD1", 6, " H ", "mnugrd1", true},
        {"frmPWLBH1", 7, " H ", "mnugrd", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openAny(c.name, 1001, [&](sheets::GridSheet& s) {
            EXPECT_EQ(s.Caption(), "Work Details");
            // Sheets with only one of B or H have six columns: Date, description, Nos, L, that
            // size and the quantity.
            EXPECT_EQ(s.grd.Cols(), c.cols);
            // Every column is 1000 wide, plus 500: 7 × 1000 + 500 = 7500 for the seven-column
            // sheets.
            EXPECT_EQ(s.grd.Width(), c.cols * 1000 + 500);
            for (int col = 0; col < c.cols; ++col)
                EXPECT_EQ(s.grd.ColWidth(col), 1000);
            EXPECT_EQ(s.grd.TextMatrix(0, 0), "Date");
            // The second-last header names the last size: " H ", or " B " on the L-and-B sheet.
            EXPECT_EQ(s.grd.TextMatrix(0, c.cols - 2), QLatin1String(c.title));
            // The menu names differ in case from sheet to sheet, so each is checked as it stands.
            EXPECT_EQ(s.mnuGrd.Name(), QLatin1String(c.menu));
            EXPECT_EQ(s.hasDeductions(), c.deductions);
            EXPECT_EQ(s.dtpdom.Value(), Now().date());
            EXPECT_EQ(s.txtDesc.MaxLength(), 250);
            EXPECT_FALSE(s.txtRate4.Visible());
            EXPECT_TRUE(s.cmdOK.Enabled());
            EXPECT_TRUE(s.mnuEdit.Enabled());
            // main lines are typed: no segment box, the description in its place
            EXPECT_EQ(s.control(QStringLiteral("cmbSegID")), nullptr);
            EXPECT_EQ(s.control(QStringLiteral("Label7")), nullptr);
            EXPECT_EQ(s.txtDesc.Left(), s.Label8.Left() + 1100);
            EXPECT_EQ(s.Label8.Left(), s.Label21.Left());
            // The opening picker exists only on sheets with deductions.
            EXPECT_EQ(s.control(QStringLiteral("cmbSegID2")) != nullptr, c.deductions);
        });
    }
    open<frmPWLBD1>("frmPWLBD1", 1001, QStringLiteral("0"), [&](frmPWLBD1& s) {
        // The L-and-B sheet reuses cmbH for the breadth, relabelled "&B".
        EXPECT_EQ(s.Label12.Caption(), "&B");
        EXPECT_TRUE(s.cmbH.Visible());
    });
    open<frmPWLBH1>("frmPWLBH1", 1001, QStringLiteral("0"), [&](frmPWLBH1& s) {
        EXPECT_EQ(s.mnuDel.Caption(), "Delete");
        EXPECT_EQ(s.mnuDelAll.Caption(), "Delete All");
    });
}

TEST_F(MeasurementBookSheet, LinesAndDeductionsAreReadIntoTheirGridsAndTotalledRaw)
{
    const QDate jan3(2025, 1, 3);
    // no lines, and lines netting 0: the grid's quantity is the net
    open<frmPWLBHD1>("frmPWLBHD1", 1001, QStringLiteral("7.50"), [&](frmPWLBHD1& s) {
        EXPECT_EQ(s.lblTot.Text(), "0");
        EXPECT_EQ(s.lblTot2.Caption(), "0");
        // With no lines, the net stays at the opener's 7.50.
        EXPECT_EQ(s.lblTotX.Text(), "7.50");
    });
    mbLine(1002, 1, jan3, "A", "2.00");
    mbMarker(1002, 2, "----", "----");
    mbMarker(1002, 3, "Total", "2.00");
    mbMarker(1002, 4, "Deduction for Openings");
    mbLine(1002, 5, jan3, "D", "2.00");
    mbMarker(1002, 6, "----", "----");
    mbMarker(1002, 7, "Total", "2.00");
    open<frmPWLBHD1>("frmPWLBHD1", 1002, QStringLiteral("4"), [&](frmPWLBHD1& s) {
        EXPECT_EQ(s.lblTot.Text(), "2");
        // The lines net 2 − 2 = 0, so the net keeps the opener's "4".
        EXPECT_EQ(s.lblTotX.Text(), "4");
        // The deductions grid ends with an empty row for the next entry.
        EXPECT_EQ(gridRows(s.grd2), db::formatShortDate(jan3) + "|D|1.00|1.00|1.00|1.00|2.00;||||||");
    });
    // raw sums, a negative net, a cell read by its leading number
    mbLine(1003, 1, jan3, "A", "1.1");
    mbLine(1003, 2, jan3, "B", "2.2");
    mbMarker(1003, 3, "----", "----");
    // The two rows after the first separator are taken as the Total row and the deduction header
    // by their place, whatever their text.
    mbMarker(1003, 4, "ignored by place", "99");
    mbMarker(1003, 5, "ignored by place", "99");
    // "12abc" is read by its leading number as 12.
    mbLine(1003, 6, jan3, "D", "12abc");
    mbMarker(1003, 7, "----", "----");
    mbMarker(1003, 8, "Total", "12.00");
    open<frmPWLBHD1>("frmPWLBHD1", 1003, QStringLiteral("0"), [&](frmPWLBHD1& s) {
        // The raw cells are summed without reformatting: 1.1 + 2.2 = 3.3.
        EXPECT_EQ(s.lblTot.Text(), "3.3");
        EXPECT_EQ(s.lblTot2.Caption(), "12");
        // 3.3 − 12 = −8.7; a negative net is shown as it is.
        EXPECT_EQ(s.lblTotX.Text(), "-8.7");
        // Header, D and the empty row.
        EXPECT_EQ(s.grd2.Rows(), 3);
    });
    mbLine(1004, 1, jan3, "A", "1.00");
    mbMarker(1004, 2, "----", "----");
    mbMarker(1004, 3, "Total", "1.00");
    mbMarker(1004, 4, "Deduction for Openings");
    // No closing separator is needed after the deductions.
    mbLine(1004, 5, jan3, "D", "3.50");
    open<frmPWLBD1>("frmPWLBD1", 1004, QStringLiteral("0"), [&](frmPWLBD1& s) {
        // 1 − 3.5 = −2.5.
        EXPECT_EQ(s.lblTotX.Text(), "-2.5");
        EXPECT_EQ(s.grd.TextMatrix(1, 4), "1.00"); // the B column
    });
}

TEST_F(MeasurementBookSheet, SeparatorsAreDatelessAndUndatedRowsCountButAreNotLines)
{
    const QDate jan3(2025, 1, 3);
    // no separator: every row is a main line; a dated "----" is a line too
    mbLine(1001, 1, jan3, "A", "1.00");
    mbLine(1001, 2, jan3, "----", "2.00");
    mbLine(1001, 3, QDate(), "Undated", "4.00");
    open<frmPWLBHD1>("frmPWLBHD1", 1001, QStringLiteral("0"), [&](frmPWLBHD1& s) {
        // Header, three lines and an empty row: with no separator the dated "----" counts as a
        // line.
        EXPECT_EQ(s.grd.Rows(), 5);
        EXPECT_EQ(s.grd.TextMatrix(2, 1), "----");
        EXPECT_EQ(s.grd.TextMatrix(3, 0), "");
        // 1 + 2 + 4 = 7; the undated row counts toward the total.
        EXPECT_EQ(s.lblTotX.Text(), "7");
        // With no separator there are no deductions, only the header and an empty row.
        EXPECT_EQ(s.grd2.Rows(), 2);
        // the undated row is no line: Delete and Delete All leave it
        menu(s.grd, 3, "mnuDel");
        EXPECT_EQ(s.grd.Rows(), 5);
        // Delete All keeps the undated row, and the total drops to its 4.
        menu(s.grd, 1, "mnuDelAll", "Are you sure ?", vbYes, "Deleted");
        EXPECT_EQ(gridRows(s.grd), "|Undated|1.00|1.00|1.00|1.00|4.00;||||||");
        EXPECT_EQ(s.lblTotX.Text(), "4");
        // Update on it changes nothing
        enter(s, false, "X", "1", "1", "1", "1");
        menu(s.grd, 1, "mnuUpdate");
        EXPECT_EQ(s.grd.TextMatrix(1, 1), "Undated");
        // an activation after the sheet opened reads nothing again
        enter(s, false, "New", "1", "2", "1", "1");
        click(s.Command1);
        gCaller = &s;
        s.Form_Activate();
        // Header, Undated, New and an empty row: the activation did not read the stored rows in
        // again, and the net is 4 + 2 = 6.
        EXPECT_EQ(s.grd.Rows(), 4);
        EXPECT_EQ(s.lblTotX.Text(), "6");
    });
    // the lengths sheet ignores what follows a separator; a short layout fails nothing
    mbLine(1002, 1, jan3, "A", "1.00");
    mbMarker(1002, 2, "----", "----");
    mbLine(1002, 3, jan3, "After", "5.00");
    open<frmPWLBH1>("frmPWLBH1", 1002, QStringLiteral("0"), [&](frmPWLBH1& s) {
        // "After" follows the separator, so the lengths sheet shows only A and the empty row,
        // totalling 1.
        EXPECT_EQ(s.grd.Rows(), 3);
        EXPECT_EQ(s.lblTot.Text(), "1");
    });
    open<frmPWLBHD1>("frmPWLBHD1", 1002, QStringLiteral("0"), [&](frmPWLBHD1& s) {
        EXPECT_EQ(s.grd.Rows(), 3);
        // "After" sits where the Total row is expected and no deduction header follows, so the
        // deductions grid stays empty.
        EXPECT_EQ(s.grd2.Rows(), 2);
        EXPECT_EQ(s.lblTot.Text(), "1");
    });
}

TEST_F(MeasurementBookSheet, AStoredDescriptionHoldingATabStaysInItsCell)
{
    // as another program may have stored it: the sizes and quantity keep their columns
    const QDate jan3(2025, 1, 3);
    // The extra "2.00" is the Nos.
    mbLine(1001, 1, jan3, "Beam\tB1", "2.00", "2.00");
    mbLine(1001, 2, jan3, "Slab", "3.00");
    open<frmPWLBHD1>("frmPWLBHD1", 1001, QStringLiteral("0"), [&](frmPWLBHD1& s) {
        EXPECT_EQ(s.grd.TextMatrix(1, 1), "Beam\tB1");
        // The tab does not shift the later cells: the Nos and quantity stay in their columns.
        EXPECT_EQ(s.grd.TextMatrix(1, 2), "2.00");
        EXPECT_EQ(s.grd.TextMatrix(1, 6), "2.00");
        EXPECT_EQ(s.grd.TextMatrix(2, 1), "Slab");
        // 2 + 3 = 5.
        EXPECT_EQ(s.lblTot.Text(), "5");
    });
}

TEST_F(MeasurementBookSheet, StoredDatesReadBackWhateverTheLocale)
{
    const QLocale before;
    // A US locale changes the short date format the sheet writes into the grid.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    mbLine(1001, 1, QDate(2025, 1, 3), "A", "1.00");
    open<frmPWLBH1>("frmPWLBH1", 1001, QStringLiteral("0"), [&](frmPWLBH1& s) {
        EXPECT_EQ(db::parseShortDate(s.grd.TextMatrix(1, 0)), QDate(2025, 1, 3));
    });
    // The earlier default is restored so later tests see their own locale.
    QLocale::setDefault(before);
}

TEST_F(MeasurementBookSheet, LinesAreCheckedInOrderAndAddedWithTheSheetsDate)
{
    struct Check {
        const char *desc, *nos, *l, *b, *h, *message, *focus;
    };
    const struct {
        const char* name;
        std::vector<Check> checks;
        const char* updateBreadth; // Update's text for a zero breadth, where it differs
    } sheetsToCheck[] = {
        {"frmPWLBHD1",
         {{"", "0", "0", "0", "0", "Description can't be blank", "txtDesc"},
          {"A", "0", "0", "0", "0", "Length can't be zero", "cmbL"},
          {"A", "0", "1", "0.00", "0", "Bredth can't be zero", "cmbB"},
          {"A", "0", "1", "1", "abc", "Height can't be zero", "cmbH"},
          {"A", "", "1", "1", "1", "Nos can't be zero", "txtNos"}},
         nullptr},
        {"frmPWLBD1",
         {{"", "0", "0", "0", "0", "Description can't be blank", "txtDesc"},
          {"A", "0", "0", "0", "0", "Length can't be zero", "cmbL"},
          {"A", "0", "1", "", "", "Breadth can't be zero", "cmbH"},
          {"A", "0", "1", "1", "", "Nos can't be zero", "txtNos"}},
         "Bredth can't be zero"},
        {"frmPWLHD1",
         {{"", "0", "0", "0", "0", "Description can't be blank", "txtDesc"},
          {"A", "0", "0", "0", "0", "Length can't be zero", "cmbL"},
          {"A", "0", "1", "", "x", "Height can't be zero", "cmbH"},
          {"A", "0", "1", "", "1", "Nos can't be zero", "txtNos"}},
         nullptr},
        {"frmPWLBH1",
         {{"", "0", "0", "0", "0", "Description can't be blank", "txtDesc"},
          {"A", "0", "0", "0", "0", "Length can't be zero", "cmbL"},
          {"A", "0", "1", "0", "0", "Bredth can't be zero", "cmbB"},
          {"A", "0", "1", "1", "0", "Height can't be zero", "cmbH"},
          {"A", "0", "1", "1", "1", "Nos can't be zero", "txtNos"}},
         nullptr},
    };
    for (const auto& sheet : sheetsToCheck) {
        SCOPED_TRACE(sheet.name);
        openAny(sheet.name, 1001, [&](sheets::GridSheet& s) {
            for (bool second : {false, true}) {
                if (second && !s.hasDeductions())
                    continue;
                FlexGrid& g = second ? s.grd2 : s.grd;
                enter(s, second, "First", "1", "1", "1", "1");
                click(second ? s.Command2 : s.Command1);
                // The checks run in order: the description comes first even when every size is
                // zero, then L, B, H and Nos. Texts such as "0.00", "abc" and "" all count as
                // zero.
                for (const Check& c : sheet.checks) {
                    SCOPED_TRACE(c.message);
                    // On the deductions grid each box's name ends in "2".
                    const QString focus = QLatin1String(c.focus) + (second ? "2" : "");
                    enter(s, second, c.desc, c.nos, c.l, c.b, c.h);
                    runtime.expectMessage(QLatin1String(c.message));
                    click(second ? s.Command2 : s.Command1);
                    EXPECT_EQ(runtime.focused()->Name(), focus);
                    // On the L-and-B sheet, Add says "Breadth" but Update says "Bredth".
                    const bool breadth = sheet.updateBreadth && QString::fromLatin1(c.message).startsWith(QLatin1String("Breadth"));
                    menu(g, 1, second ? "mnuUpdate2" : "mnuUpdate", breadth ? sheet.updateBreadth : c.message);
                    EXPECT_EQ(runtime.focused()->Name(), focus);
                }
                // Failed adds and updates leave only the header, First and the empty row.
                EXPECT_EQ(g.Rows(), 3);
                EXPECT_EQ(g.TextMatrix(1, 1), "First");
            }
        });
    }
    open<frmPWLBHD1>("frmPWLBHD1", 1001, QStringLiteral("0"), [&](frmPWLBHD1& s) {
        // a rounded quantity; two like adds; a pasted number read by its lead
        enter(s, false, "Cube", "1", "0.5", "0.5", "0.5");
        click(s.Command1);
        // The same entry added twice makes two rows, because the boxes keep their text.
        click(s.Command1);
        // 1 × 0.5 × 0.5 × 0.5 = 0.125 is shown as 0.12.
        EXPECT_EQ(s.grd.TextMatrix(1, 6), "0.12");
        EXPECT_EQ(s.grd.TextMatrix(2, 1), "Cube");
        EXPECT_EQ(runtime.focused()->Name(), "txtDesc");
        pickDate(s.dtpdom, QDate(2025, 1, 3));
        // A negative Nos is taken, and "2.5.1" is read as 2.5, giving −1 × 2.5 = −2.5.
        enter(s, false, "Odd", "-1", "2.5.1", "1", "1");
        click(s.Command1);
        // Only the line added after the pick carries 3 Jan; the first line keeps today.
        EXPECT_EQ(s.grd.TextMatrix(3, 0), db::formatShortDate(QDate(2025, 1, 3)));
        EXPECT_EQ(s.grd.TextMatrix(1, 0), today());
        EXPECT_EQ(s.grd.TextMatrix(3, 3), "2.5.1");
        EXPECT_EQ(s.grd.TextMatrix(3, 6), "-2.5");
        // The total sums the shown cells: 0.12 + 0.12 − 2.5 = −2.26.
        EXPECT_EQ(s.lblTot.Text(), "-2.26");
        // a product too large adds nothing
        const QString huge = QStringLiteral("1") + QString(200, QLatin1Char('0'));
        // 10^200 × 10^200 overflows, so nothing is added and the rows stay at five.
        enter(s, false, "Huge", "1", huge, huge, "1");
        runtime.expectMessage(QStringLiteral("Overflow"));
        click(s.Command1);
        EXPECT_EQ(s.grd.Rows(), 5);
        // Update keeps the date and empties the boxes; on grd2 the picker takes the focus
        enter(s, false, "Changed", "2", "1", "1", "1");
        menu(s.grd, 1, "mnuUpdate");
        // Update keeps the row's date and replaces its quantity with 2 × 1 × 1 × 1 = 2.
        EXPECT_EQ(s.grd.TextMatrix(1, 0), today());
        EXPECT_EQ(s.grd.TextMatrix(1, 6), "2");
        EXPECT_TRUE(s.txtDesc.Text().isEmpty() && s.cmbB.Text().isEmpty() && s.txtNos.Text().isEmpty());
        enter(s, true, "D", "1", "1", "1", "1");
        click(s.Command2);
        enter(s, true, "D2", "1", "1", "1", "2");
        menu(s.grd2, 1, "mnuUpdate2");
        // On the deductions grid, Update puts the focus on the opening picker.
        EXPECT_EQ(runtime.focused()->Name(), "cmbSegID2");
        EXPECT_EQ(s.grd2.TextMatrix(1, 1), "D2");
    });
}

TEST_F(MeasurementBookSheet, DeletionsLeaveEmptyRowsAsEachPathDoes)
{
    open<frmPWLBHD1>("frmPWLBHD1", 1001, QStringLiteral("0"), [&](frmPWLBHD1& s) {
        enter(s, false, "A", "1", "1", "1", "1");
        click(s.Command1);
        click(s.Command1);
        enter(s, true, "D", "1", "1", "1", "0.5");
        click(s.Command2);
        // the empty row: nothing, nothing shown
        menu(s.grd, 3, "mnuDel");
        runtime.dismissPopup();
        runtime.dismissPopup();
        // A double click on the empty row does nothing either.
        dblClickCell(s.grd, 3, 0);
        EXPECT_EQ(s.grd.Rows(), 4);
        // Delete shortens the grid; a double click keeps its rows
        menu(s.grd, 1, "mnuDel", "Deleted.");
        EXPECT_EQ(s.grd.Rows(), 3);
        runtime.dismissPopup();
        runtime.expectMessage(QStringLiteral("Deleted."));
        runtime.dismissPopup();
        // A double click empties the row and says "Deleted.", but keeps the row count: two empty
        // rows remain.
        dblClickCell(s.grd, 1, 0);
        EXPECT_EQ(gridRows(s.grd), "||||||;||||||");
        // 0 − 0.5 = −0.5.
        EXPECT_EQ(s.lblTotX.Text(), "-0.5");
        // Delete All answered No recomputes; on grd it leaves grd2 alone
        enter(s, false, "B", "1", "2", "1", "1");
        click(s.Command1);
        // A stale net shows that answering No still recomputes it.
        s.lblTotX.setText(QStringLiteral("99"));
        menu(s.grd, 1, "mnuDelAll", "Are you sure ?", vbNo);
        // 2 − 0.5 = 1.5.
        EXPECT_EQ(s.lblTotX.Text(), "1.5");
        menu(s.grd, 1, "mnuDelAll", "Are you sure ?", vbYes, "Deleted");
        // Delete All on grd leaves the deduction D in grd2.
        EXPECT_EQ(s.grd2.TextMatrix(1, 1), "D");
        EXPECT_EQ(s.lblTotX.Text(), "-0.5");
    });
}

TEST_F(MeasurementBookSheet, DeductionsArePickedFromTheFloorsOpenings)
{
    // The arguments are the description, Nos, L, B and H; a sixth argument, as in the "Other
    // floor" case, gives floor 2.
    opening("D1", 2, 1, 0.23, 2.1);
    opening("D1", 5, 5, 5, 5);
    opening("O'Brien", db::Value(), db::Value(), 1, 1);
    opening("Other floor", 1, 1, 1, 1, 2);
    // A concrete member on the same floor, which must not be offered as an opening.
    TestData::insert("Project Concretes", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 300},
                                           {"Desc", "Beam"}, {"Nos", 1}, {"L", 1}, {"B", 1}, {"H", 1}});
    // Types into the picker and leaves it.
    auto pick = [](sheets::GridSheet& s, const char* text) {
        s.cmbSegID2.SetFocus();
        s.cmbSegID2.setText(QLatin1String(text));
        s.txtDesc2.SetFocus();
    };
    open<frmPWLBHD1>("frmPWLBHD1", 1001, QStringLiteral("0"), [&](frmPWLBHD1& s) {
        // Only the floor's three openings are listed, in order and with the duplicate D1 kept.
        EXPECT_EQ(s.cmbSegID2.ListCount(), 3);
        EXPECT_EQ(s.cmbSegID2.List(0), "D1");
        EXPECT_EQ(s.cmbSegID2.List(1), "D1");
        EXPECT_EQ(s.cmbSegID2.List(2), "O'Brien");
        // The lowercase text still matches, and the first D1 is the one taken.
        pick(s, "d1");
        EXPECT_EQ(QStringList({s.txtDesc2.Text(), s.txtNos2.Text(), s.cmbL2.Text(), s.cmbB2.Text(), s.cmbH2.Text()}),
                  QStringList({"D1", "2", "1", "0.23", "2.1"}));
        // leaving again undoes edits; an empty picker empties the boxes
        s.cmbL2.setText(QStringLiteral("9"));
        // Leaving the picker again reloads the opening and undoes the typed 9.
        pick(s, "D1");
        EXPECT_EQ(s.cmbL2.Text(), "1");
        pick(s, "");
        EXPECT_TRUE(s.txtDesc2.Text().isEmpty() && s.cmbL2.Text().isEmpty() && s.txtNos2.Text().isEmpty());
        pick(s, "O'Brien");
        // The null Nos and L show as 0.
        EXPECT_EQ(QStringList({s.txtNos2.Text(), s.cmbL2.Text()}), QStringList({"0", "0"}));
        // nothing found changes nothing; the members are not openings
        pick(s, "Beam");
        // "Beam" finds no opening, so the boxes keep O'Brien.
        EXPECT_EQ(s.txtDesc2.Text(), "O'Brien");
    });
    open<frmPWLBD1>("frmPWLBD1", 1001, QStringLiteral("0"), [&](frmPWLBD1& s) {
        pick(s, "D1");
        // The L-and-B sheet puts the opening's B, 0.23, in cmbH2.
        EXPECT_EQ(QStringList({s.cmbL2.Text(), s.cmbH2.Text()}), QStringList({"1", "0.23"}));
    });
    open<frmPWLHD1>("frmPWLHD1", 1001, QStringLiteral("0"), [&](frmPWLHD1& s) {
        pick(s, "D1");
        // The L-and-H sheet puts the opening's H, 2.1, in cmbH2.
        EXPECT_EQ(QStringList({s.cmbL2.Text(), s.cmbH2.Text()}), QStringList({"1", "2.1"}));
    });
    // work 103: the height is 0.15 after any pick, found or not
    open<frmPWLBHD1>("frmPWLBHD1", 103, QStringLiteral("0"), [&](frmPWLBHD1& s) {
        pick(s, "D1");
        EXPECT_EQ(s.cmbH2.Text(), "0.15");
        s.cmbH2.setText(QStringLiteral("3"));
        s.cmbL2.setText(QStringLiteral("7"));
        // Even a pick that finds nothing resets H to 0.15, while L keeps its 7.
        pick(s, "nothing");
        EXPECT_EQ(s.cmbH2.Text(), "0.15");
        EXPECT_EQ(s.cmbL2.Text(), "7");
    });
    open<frmPWLHD1>("frmPWLHD1", 103, QStringLiteral("0"), [&](frmPWLHD1& s) {
        pick(s, "D1");
        // On the L-and-H sheet, work 103 takes the opening's own H of 2.1.
        EXPECT_EQ(s.cmbH2.Text(), "2.1");
    });
}
