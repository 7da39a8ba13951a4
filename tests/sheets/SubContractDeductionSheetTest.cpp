// The sub-contract sheets with deductions (kinds LBHD, LBD and LHD): main lines and
// openings per contractor, the net as his share.
#include "SubContractFixture.h"

#include "sheets/frmPWLBD2.h"
#include "sheets/frmPWLBHD2.h"
#include "sheets/frmPWLHD2.h"
#include "sheets/frmEdLH2MB.h"
#include "sheets/frmEdLHMB.h"

TEST_F(SubContractSheet, TheNetOfLinesLessOpeningsIsTheShareAndTheLayoutIsStored)
{
    worksRow(1001);
    opening("W1", 4, 1.5, 0.23, 1.2);
    openSub<frmPWLBHD2>("frmPWLBHD2", 1001, [&](frmPWLBHD2& s) {
        // The length list on this kind holds 23 items, one more than the 22 of the LHD sheet in
        // the next test.
        EXPECT_EQ(s.cmbL.ListCount(), 23);
        choose(s, "C");
        add(s, false, "wall 1", "2", "2.5", "1.2", "3");
        add(s, false, "----", "1", "1", "1", "1");
        // Picking W1 fills the deduction boxes from the stored opening. Command2 then adds them as
        // a line of the deduction grid, which lblTot2 totals.
        ui::choose(s.cmbSegID2, QStringLiteral("W1"));
        click(s.Command2);
        EXPECT_EQ(s.lblTot.Text(), "19");
        EXPECT_EQ(s.lblTot2.Caption(), "1.66");
        EXPECT_EQ(s.lblTotX.Text(), "17.34");
        save(s);
        // Only the dated lines carry today's date in MDate1. The separators, totals and heading of
        // the stored layout are written without one.
        const QString day = Now().date().toString(Qt::ISODate);
        EXPECT_EQ(subSegs(1001, "C"),
                  QStringLiteral("1|wall 1|%1|2.00|2.50|1.20|3.00|18.00;2|----|%1|1.00|1.00|1.00|1.00|1.00;"
                                 "3|----|<null>|<null>|<null>|<null>|<null>|----;4|Total|<null>|<null>|<null>|<null>|<null>|19.00;"
                                 "5|Deduction for Openings|<null>|<null>|<null>|<null>|<null>|<null>;"
                                 "6|W1|%1|4.00|1.50|0.23|1.20|1.66;7|----|<null>|<null>|<null>|<null>|<null>|----;"
                                 "8|Total|<null>|<null>|<null>|<null>|<null>|1.66")
                      .arg(day));
        // The share takes the net, together with the item rate 100 and the labour rate 25 that
        // openSub handed the sheet.
        EXPECT_EQ(shares(1001), "C|17.34|100|25");
        // reloaded, the dated "----" stays a line of the main grid
        choose(s, "a");
        // Contractor a has nothing stored, so switching to him clears the net to 0. Choosing C
        // again must reload everything from the store.
        EXPECT_EQ(s.lblTotX.Text(), "0");
        choose(s, "C");
        // The four rows are the header, the two main lines and the empty entry row. The undated
        // marker rows are not loaded as lines.
        EXPECT_EQ(s.grd.Rows(), 4);
        EXPECT_EQ(s.grd.TextMatrix(2, 1), "----");
        EXPECT_EQ(s.grd2.TextMatrix(1, 1), "W1");
        EXPECT_EQ(s.lblTotX.Text(), "17.34");
    });
    // After the cancel the work's quantity holds the one share saved, 17.34.
    EXPECT_EQ(workQty(1001), "17.34");
}

// On the LHD sheet, a save with an empty grid still writes five rows for C. That is the count of
// marker rows the first test stores around its lines, and the share is 0.
TEST_F(SubContractSheet, WithNoLinesFiveRowsAreStoredAndTheShareIsZero)
{
    worksRow(1001);
    openSub<frmPWLHD2>("frmPWLHD2", 1001, [&](frmPWLHD2& s) {
        EXPECT_EQ(s.cmbL.ListCount(), 22);
        choose(s, "C");
        save(s);
    });
    EXPECT_EQ(rows("select count(*) from [PWork Segments2] where ContractorID = 'C'"), "5");
    EXPECT_EQ(shares(1001), "C|0|100|25");
}

// On the LBD sheet the third box takes the breadth: 3×2.5×1.2 = 9, with H stored as '-'. Add and
// Update each refuse a breadth of 0, each with its own message text, which the test pins as shown.
TEST_F(SubContractSheet, TheBreadthSheetTellsTheBreadthOnAddAndUpdateApart)
{
    worksRow(1001);
    openSub<frmPWLBD2>("frmPWLBD2", 1001, [&](frmPWLBD2& s) {
        choose(s, "C");
        add(s, false, "floor", "3", "2.5", "1.2", "");
        EXPECT_EQ(s.lblTot.Text(), "9");
        enter(s, false, "floor", "3", "2.5", "0", "");
        runtime.expectMessage("Breadth can't be zero");
        click(s.Command1);
        // Add's refusal puts the focus on cmbH, the box that holds the breadth on this kind.
        EXPECT_EQ(runtime.focused(), &s.cmbH);
        menu(s.grd, 1, "mnuUpdate", "Bredth can't be zero");
        // The net is typed over to 5, and that typed value, not the lines' 9, becomes the share.
        s.lblTotX.setText("5");
        save(s);
    });
    EXPECT_EQ(shares(1001), "C|5|100|25");
    EXPECT_TRUE(subSegs(1001, "C").startsWith(
        QStringLiteral("1|floor|%1|3.00|2.50|1.20|-|9.00").arg(Now().date().toString(Qt::ISODate))));
}

// The stored lines reload with the marker rows as the split. One, two and three give 3 + 2.5 − 1 =
// 4.5, door and window give 1.25, and the net is 4.5 − 1.25 = 3.25.
TEST_F(SubContractSheet, AStoredMeasurementReloadsInPlaceAndItsNetIsTheShare)
{
    worksRow(1001);
    const QDate d(2026, 2, 3);
    // 3 + 2 lines for C: 1-3, 4-6 the layout's, 7-8, 9-10
    subLine(1001, "C", 1, d, "one", "3.00");
    subLine(1001, "C", 2, d, "two", "2.50");
    subLine(1001, "C", 3, d, "three", "-1.00");
    subMarker(1001, "C", 4, "----", "----");
    subMarker(1001, "C", 5, "Total", "4.50");
    subMarker(1001, "C", 6, "Deduction for Openings");
    subLine(1001, "C", 7, d, "door", "1.00");
    subLine(1001, "C", 8, d, "window", "0.25");
    subMarker(1001, "C", 9, "----", "----");
    subMarker(1001, "C", 10, "Total", "1.25");
    openSub<frmPWLHD2>("frmPWLHD2", 1001, [&](frmPWLHD2& s) {
        choose(s, "C");
        EXPECT_EQ(s.lblTot.Text(), "4.5");
        EXPECT_EQ(s.lblTot2.Caption(), "1.25");
        EXPECT_EQ(s.lblTotX.Text(), "3.25");
        // Saving rewrites all ten rows under the same numbers and descriptions.
        save(s);
        EXPECT_EQ(rows("select SegmentID || ' ' || SegmentDesc from [PWork Segments2] where ContractorID = 'C' order "
                       "by SegmentID"),
                  "1 one;2 two;3 three;4 ----;5 Total;6 Deduction for Openings;7 door;8 window;9 ----;10 Total");
        EXPECT_EQ(shares(1001), "C|3.25|100|25");
        // a negative net is stored negative
        s.lblTotX.setText("-2");
        save(s);
        EXPECT_EQ(shares(1001), "C|-2|100|25");
        // back again, everything in its place
        choose(s, "a");
        choose(s, "C");
        // Three separators mean four rows: the three main lines and the empty entry row.
        EXPECT_EQ(gridRows(s.grd).count(';'), 3);
        // The first two deduction rows come back with their stored date, description and values.
        EXPECT_EQ(gridRows(s.grd2).section(';', 0, 1),
                  db::formatShortDate(d) + "|door|1.00|1.00|1.00|1.00;" + db::formatShortDate(d) +
                      "|window|1.00|1.00|1.00|0.25");
    });
}

TEST_F(SubContractSheet, SharesWithDeductionsAddUpAndSteelPaintingKeepsItsLines)
{
    worksRow(1001);
    openSub<frmPWLBHD2>("frmPWLBHD2", 1001, [&](frmPWLBHD2& s) {
        choose(s, "a");
        add(s, false, "a", "1", "3", "1", "1");
        save(s);
        choose(s, "C");
        add(s, false, "c", "1", "2.5", "1", "1");
        save(s);
        // L 4, B 0.23, H 3, Nos 2
        add(s, false, "wall", "2", "4", "0.23", "3");
        EXPECT_EQ(s.grd.TextMatrix(2, 6), "5.52");
    });
    EXPECT_EQ(workQty(1001), "5.5");
    worksRow(40500);
    subLine(40500, "C", 1, QDate(2026, 1, 5), "from steel", "4.00");
    // For work 40500 with a stored line, both add buttons are disabled, but the net stays open to
    // typing. The save stores the typed 3 and keeps the single stored row, adding no layout
    // markers.
    openSub<frmPWLBD2>("frmPWLBD2", 40500, [&](frmPWLBD2& s) {
        choose(s, "C");
        EXPECT_FALSE(s.Command1.Enabled());
        EXPECT_FALSE(s.Command2.Enabled());
        EXPECT_FALSE(s.lblTotX.Locked());
        s.lblTotX.setText("3");
        save(s);
    });
    EXPECT_EQ(subSegs(40500, "C").count(';'), 0);
    EXPECT_EQ(shares(40500), "C|3|100|25");
}

// Two openings share the name W2, and the test needs the list and the pick to handle that.
TEST_F(SubContractSheet, TheOpeningPickFillsTheDeductionBoxes)
{
    worksRow(1001);
    worksRow(103);
    opening("W2", 1, 2, 0.3, 1.5);
    opening("d1", 2, 0.9, 0.23, 2.1);
    opening("W2", 5, 9, 9, 9);
    openSub<frmPWLHD2>("frmPWLHD2", 1001, [&](frmPWLHD2& s) {
        // sorted without regard to case, duplicates kept
        QStringList list;
        for (int i = 0; i < s.cmbSegID2.ListCount(); ++i)
            list << s.cmbSegID2.List(i);
        EXPECT_EQ(list.join(','), "d1,W2,W2");
        ui::choose(s.cmbSegID2, QStringLiteral("d1"));
        // The LHD sheet fills description, Nos, L and H from d1 (2, 0.9, 2.1) and leaves out its
        // breadth 0.23.
        EXPECT_EQ(QStringList({s.txtDesc2.Text(), s.txtNos2.Text(), s.cmbL2.Text(), s.cmbH2.Text()}).join('|'),
                  "d1|2|0.9|2.1");
        // the first of the same name
        ui::choose(s.cmbSegID2, QStringLiteral("W2"));
        EXPECT_EQ(s.txtNos2.Text(), "1");
        // emptied, the box empties the row
        s.cmbSegID2.setText("");
        leave(s.cmbSegID2);
        EXPECT_EQ(s.txtDesc2.Text() + s.txtNos2.Text() + s.cmbL2.Text() + s.cmbH2.Text(), "");
    });
    openSub<frmPWLBHD2>("frmPWLBHD2", 103, [&](frmPWLBHD2& s) {
        ui::choose(s.cmbSegID2, QStringLiteral("W2"));
        // On work 103 the LBHD sheet's B and H boxes read 0.3 and 0.15 after W2 is picked.
        EXPECT_EQ(s.cmbB2.Text() + "|" + s.cmbH2.Text(), "0.3|0.15");
    });
    openSub<frmPWLBD2>("frmPWLBD2", 1001, [&](frmPWLBD2& s) {
        ui::choose(s.cmbSegID2, QStringLiteral("d1"));
        // The LBD sheet puts d1's breadth 0.23 into cmbH2, whose label reads B.
        EXPECT_EQ(s.cmbL2.Text() + "|" + s.cmbH2.Text(), "0.9|0.23");
        EXPECT_EQ(s.Label12.Caption(), "&B");
    });
}

// C starts with a main line of Nos 3.00 and quantity 3 and an opening 'hole' of 1, under a stored
// share of 2.
TEST_F(SubContractSheet, TheDeductionGridsMenusAndEditorsWriteTheirOwnGrid)
{
    worksRow(1001);
    subLine(1001, "C", 1, QDate(2026, 2, 3), "main", "3.00", "3.00");
    subMarker(1001, "C", 2, "----", "----");
    subMarker(1001, "C", 3, "Total", "3.00");
    subMarker(1001, "C", 4, "Deduction for Openings");
    subLine(1001, "C", 5, QDate(2026, 2, 3), "hole", "1.00");
    subMarker(1001, "C", 6, "----", "----");
    subMarker(1001, "C", 7, "Total", "1.00");
    share(1001, "C", 2, 100, 25);
    openSub<frmPWLHD2>("frmPWLHD2", 1001, [&](frmPWLHD2& s) {
        choose(s, "C");
        QStringList items;
        for (const char* m : {"mnuEdit2", "mnuUpdate2", "mnuDel2", "mnuDelAll2", "mnuSepC2", "mnuC2"})
            items << dynamic_cast<Menu*>(s.control(QLatin1String(m)))->Caption();
        // The deduction grid's menu carries the same captions as the main grid's.
        EXPECT_EQ(items.join('|'), "Edit|Update|Delete|Delete All|-|&Cancel Menu");
        // Edit of Nos 3.00 hands back 3, into grd; on grd2 into grd2
        runtime.onModal<frmEdLHMB>([&](frmEdLHMB& e) { click(e.cmdOK); });
        menu(s.grd, 1, "mnuEdit");
        EXPECT_EQ(s.grd.TextMatrix(1, 2), "3");
        runtime.onModal<frmEdLH2MB>([&](frmEdLH2MB& e) {
            retype(e.txtNos, "2");
            click(e.cmdOK);
        });
        menu(s.grd2, 1, "mnuEdit2");
        EXPECT_EQ(s.grd2.TextMatrix(1, 5), "2");
        EXPECT_EQ(s.grd.TextMatrix(1, 1), "main");
        // Update on the empty last row does nothing
        enter(s, false, "ghost", "1", "5", "", "1");
        menu(s.grd, 2, "mnuUpdate");
        EXPECT_EQ(s.grd.TextMatrix(2, 1), "");
        // a double click keeps the rows, Delete takes one
        const int rows = s.grd2.Rows();
        runtime.dismissPopup();
        runtime.expectMessage("Deleted.");
        runtime.dismissPopup();
        dblClickCell(s.grd2, 1, 0);
        EXPECT_EQ(s.grd2.Rows(), rows);
        add(s, true, "hole 2", "1", "1", "", "1");
        EXPECT_EQ(s.grd2.TextMatrix(2, 1), "hole 2"); // after the row the double click left
        menu(s.grd2, 2, "mnuDel2", "Deleted.");
        EXPECT_EQ(s.grd2.Rows(), rows);
        // The net shown, 3, is what the save stores, replacing the earlier share of 2.
        EXPECT_EQ(s.lblTotX.Text(), "3");
        save(s);
    });
    EXPECT_EQ(shares(1001), "C|3|100|25");
}
