// The sub-contract sheets of kinds L, LB, LH, Nos and LBH: lines and shares per
// contractor, the work's quantity as the sum of the shares.
#include "SubContractFixture.h"

#include "sheets/frmPWL2.h"
#include "sheets/frmPWLB2.h"
#include "sheets/frmPWLBH2.h"
#include "sheets/frmPWLH2.h"
#include "sheets/frmPWNos2.h"

namespace {

// Collects a combo box's items in list order, so a test can compare the whole list as one joined
// string.
QStringList listOf(const ComboBox& c)
{
    QStringList out;
    for (int i = 0; i < c.ListCount(); ++i)
        out << c.List(i);
    return out;
}

} // namespace

TEST_F(SubContractSheet, SharesOfTheContractorsMakeTheWorksQuantity)
{
    worksRow(1001);
    openSub<frmPWLB2>("frmPWLB2", 1001, [&](frmPWLB2& s) {
        // typed totals become the shares
        choose(s, "a");
        // With no lines, a typed total is what the save stores for that contractor, so the work
        // gets 12.5 + 7.25 = 19.75.
        s.lblTot.setText("12.5");
        save(s);
        choose(s, "C");
        s.lblTot.setText("7.25");
        save(s);
        EXPECT_EQ(workQty(1001), "19.75");
        // Field 0 of subGridRow is the grid's quantity cell.
        EXPECT_EQ(subGridRow().section('|', 0, 0), "19.75");

        // lines: A at 3, C at 2.5 with the item rate 100
        choose(s, "a");
        EXPECT_EQ(s.txtRate4.Text(), "100");
        EXPECT_EQ(s.lblTot.Text(), "0"); // no lines yet: the typed share is not shown
        add(s, false, "wall a", "1", "3", "1", "");
        save(s);
        choose(s, "C");
        add(s, false, "wall c1", "1", "2", "1", "");
        add(s, false, "wall c2", "1", "0.5", "1", "");
        save(s);
        EXPECT_EQ(workQty(1001), "5.5");
        // The quantity 5.5 times each rate 1, 2, 3, 100 and 25 gives the amounts 5.50, 11.00,
        // 16.50, 550.00 and 137.50.
        EXPECT_EQ(subGridRow(), "5.50|1.00|2.00|3.00|100.00|25.00|5.50|11.00|16.50|550.00|137.50");
        // each contractor's lines are numbered from 1 and kept apart
        EXPECT_EQ(subSegs(1001, "a"), QStringLiteral("1|wall a|%1|1.00|3.00|1.00|-|3.00").arg(Now().date().toString(Qt::ISODate)));
        EXPECT_EQ(subSegs(1001, "C").count(';'), 1);
        EXPECT_TRUE(subSegs(1001, "C").startsWith("1|wall c1|"));
        EXPECT_TRUE(subSegs(1001, "C").contains(";2|wall c2|"));

        // A again: his line reloads, his total overtyped to 4
        choose(s, "a");
        // Dropping field 0 skips the date. After the one line comes the empty entry row.
        EXPECT_EQ(gridRows(s.grd).section('|', 1), "wall a|1.00|3.00|1.00|3.00;|||||");
        s.lblTot.setText("4");
        save(s);
        // The work quantity becomes a's typed 4 plus C's 2.5 = 6.5.
        EXPECT_EQ(workQty(1001), "6.5");

        // an empty grid keeps a share of 0
        menu(s.grd, 1, "mnuDelAll", "Are you sure ?", vbYes, "Deleted");
        save(s);
        EXPECT_EQ(subSegs(1001, "a"), "");
        EXPECT_EQ(shares(1001), "a|0|100|25;C|2.5|100|25");
        EXPECT_EQ(workQty(1001), "2.5");
    });
}

TEST_F(SubContractSheet, AFreshSheetShowsTheOpenersItemRateAndEveryContractor)
{
    // No works row is inserted here; the sheet shows only what openSub handed over, with the item
    // rate as the one visible rate.
    openSub<frmPWL2>("frmPWL2", 1001, [&](frmPWL2& s) {
        EXPECT_EQ(s.Caption(), "Work Details");
        // The two rows are the header and the empty entry row.
        EXPECT_EQ(s.grd.Rows(), 2);
        EXPECT_EQ(gridRows(s.grd), "||||");
        EXPECT_EQ(s.grd.TextMatrix(0, 0), "Date");
        EXPECT_EQ(s.lblTot.Text(), "0");
        EXPECT_EQ(s.dtpdom.Value(), Now().date());
        EXPECT_EQ(s.cmbCntID.Text(), "");
        // sorted without regard to case, the discontinued one too
        EXPECT_EQ(listOf(s.cmbCntID).join(','), "a,B,C");
        EXPECT_TRUE(s.txtRate4.Visible());
        EXPECT_EQ(s.Label5.Caption(), "&Item Rate");
        EXPECT_EQ(s.txtRate4.Text(), "100");
        for (const TextBox* b : {&s.txtRate1, &s.txtRate2, &s.txtRate3, &s.txtLRate})
            EXPECT_FALSE(b->Visible());
        EXPECT_EQ(s.lblCntID.Caption(), "Contractor &ID");
    });
}

// Each kind: what is typed, the new row's quantity as shown, and the line as stored
// (Nos, L, B, H, quantity).
struct KindCase {
    // Sheet kind, opened by name.
    const char* sheet;
    // The typed Nos; this and the next three are typed as given, and an empty string leaves the
    // box empty.
    const char* nos;
    const char* l;
    const char* b;
    const char* h;
    // The quantity expected in the new row's last column and in lblTot.
    const char* shown;
    // The stored Nos|L|B|H|quantity, with '-' where the field is empty.
    const char* stored;
};

TEST_F(SubContractSheet, EachKindWorksOutAndStoresItsLine)
{
    // 3×0.125 = 0.375 shows 0.38 and 1×0.125 shows 0.12, while L is stored as 0.13 in both. 7×0.10
    // shows 0.7 and stores 0.70. The rest are 2×4.5×0.3 = 2.7, 2×42.6×3 = 255.6, Nos alone −3, and
    // 3×2×0.3×0.45 = 0.81.
    const KindCase cases[] = {
        {"frmPWL2", "3", "0.125", "", "", "0.38", "3.00|0.13|-|-|0.38"},
        {"frmPWL2", "1", "0.125", "", "", "0.12", "1.00|0.13|-|-|0.12"},
        {"frmPWL2", "7", "0.10", "", "", "0.7", "7.00|0.10|-|-|0.70"},
        {"frmPWLB2", "2", "4.5", "0.3", "", "2.7", "2.00|4.50|0.30|-|2.70"},
        {"frmPWLH2", "2", "42.6", "", "3", "255.6", "2.00|42.60|-|3.00|255.60"},
        {"frmPWNos2", "-3", "", "", "", "-3", "-3.00|-|-|-|-3.00"},
        {"frmPWLBH2", "3", "2", "0.3", "0.45", "0.81", "3.00|2.00|0.30|0.45|0.81"},
    };
    // Each case gets its own work number from 1001 up, so stored lines never mix.
    long w = 1000;
    for (const KindCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.sheet, c.l).toStdString());
        ++w;
        worksRow(w);
        bool drove = false;
        // One lambda serves every kind through the GridSheet base. The dispatch below picks the
        // concrete type openSub needs.
        auto drive = [&](sheets::GridSheet& s) {
            drove = true;
            choose(s, "C");
            add(s, false, "line", c.nos, c.l, c.b, c.h);
            EXPECT_EQ(s.grd.TextMatrix(1, s.grd.Cols() - 1), QLatin1String(c.shown));
            EXPECT_EQ(s.lblTot.Text(), QLatin1String(c.shown));
            save(s);
            // Fields from 3 on skip the number, description and date.
            EXPECT_EQ(subSegs(w, "C").section('|', 3), QLatin1String(c.stored));
            // reloaded, the line shows what was stored
            choose(s, "a");
            choose(s, "C");
            // Switching away and back reloads from the store, so the last column shows the stored
            // quantity field.
            EXPECT_EQ(s.grd.TextMatrix(1, s.grd.Cols() - 1), QString::fromLatin1(c.stored).section('|', 4));
        };
        const QLatin1String n(c.sheet);
        if (n == QLatin1String("frmPWL2"))
            openSub<frmPWL2>(c.sheet, w, drive);
        else if (n == QLatin1String("frmPWLB2"))
            openSub<frmPWLB2>(c.sheet, w, drive);
        else if (n == QLatin1String("frmPWLH2"))
            openSub<frmPWLH2>(c.sheet, w, drive);
        else if (n == QLatin1String("frmPWNos2"))
            openSub<frmPWNos2>(c.sheet, w, drive);
        else
            openSub<frmPWLBH2>(c.sheet, w, drive);
        EXPECT_TRUE(drove);
    }
}

TEST_F(SubContractSheet, TheKindsHaveTheirColumnsListsAndMenus)
{
    openSub<frmPWLH2>("frmPWLH2", 1001, [&](frmPWLH2& s) {
        // The LH grid has six columns. The widths pinned per kind are 6500, 5500, 7500 and 4500.
        EXPECT_EQ(s.grd.Cols(), 6);
        EXPECT_EQ(s.grd.Width(), 6500);
        EXPECT_EQ(s.cmbL.List(0), "");
        EXPECT_EQ(s.cmbL.ListCount(), 22);
        // the empty item reads as no length
        choose(s, "C");
        retype(s.txtDesc, "x");
        retype(s.txtNos, "2");
        // Choosing the empty first item leaves no length, so Add refuses and focuses cmbL.
        s.cmbL.setListIndex(0);
        retype(s.cmbH, "3");
        runtime.expectMessage("Length can't be zero");
        click(s.Command1);
        EXPECT_EQ(runtime.focused(), &s.cmbL);
    });
    openSub<frmPWL2>("frmPWL2", 1002, [&](frmPWL2& s) {
        EXPECT_EQ(s.grd.Width(), 5500);
        // The L sheet's list has 21 items and starts at 0.10, with no empty item.
        EXPECT_EQ(s.cmbL.ListCount(), 21);
        EXPECT_EQ(s.cmbL.List(0), "0.10");
    });
    openSub<frmPWLBH2>("frmPWLBH2", 1003, [&](frmPWLBH2& s) {
        EXPECT_EQ(s.grd.Width(), 7500);
        QStringList items;
        for (const char* m : {"mnuEdit", "mnuUpdate", "mnuDel", "mnuDelAll", "mnuSepC1", "mnuC1"})
            items << dynamic_cast<Menu*>(s.control(QLatin1String(m)))->Caption();
        EXPECT_EQ(items.join('|'), "Edit|Update|Delete|Delete All|-|&Cancel Menu");
        // the height is checked after the breadth
        choose(s, "C");
        // A breadth given with no height raises the height message.
        enter(s, false, "x", "3", "2", "0.3", "");
        runtime.expectMessage("Height can't be zero");
        click(s.Command1);
        EXPECT_EQ(runtime.focused(), &s.cmbH);
        enter(s, false, "x", "3", "2", "", "");
        runtime.expectMessage("Bredth can't be zero");
        click(s.Command1);
        EXPECT_EQ(runtime.focused(), &s.cmbB);
    });
    openSub<frmPWNos2>("frmPWNos2", 1004, [&](frmPWNos2& s) { EXPECT_EQ(s.grd.Width(), 4500); });
}

TEST_F(SubContractSheet, LinesAreShownForTheContractorChosenOnly)
{
    worksRow(1001);
    const QDate d(2026, 3, 2);
    subLine(1001, "C", 1, d, "stored", "2.50", "1.00", "2.50");
    // A line stored under an empty contractor.
    subLine(1001, "", 1, d, "nobody's", "9.00");
    openSub<frmPWL2>("frmPWL2", 1001, [&](frmPWL2& s) {
        // kind L loads nothing until a contractor is chosen
        EXPECT_EQ(gridRows(s.grd), "||||");
        choose(s, "C");
        EXPECT_EQ(gridRows(s.grd), db::formatShortDate(d) + "|stored|1.00|2.50|2.50;||||");
        add(s, false, "new", "1", "2.5", "", "");
        // The new line is 1×2.5 = 2.5, and with the stored 2.5 the total is 5.
        EXPECT_EQ(s.grd.TextMatrix(2, 4), "2.5");
        EXPECT_EQ(s.lblTot.Text(), "5");
        // another contractor drops the unsaved line, and back again it is gone
        choose(s, "a");
        EXPECT_EQ(gridRows(s.grd), "||||");
        choose(s, "C");
        // The rows are the header, the stored line and the entry row. The unsaved line is gone and
        // the total is back to 2.5.
        EXPECT_EQ(s.grd.Rows(), 3);
        EXPECT_EQ(s.lblTot.Text(), "2.5");
    });
    openSub<frmPWLB2>("frmPWLB2", 1001, [&](frmPWLB2& s) {
        // the other kinds load on activation, for no contractor yet
        EXPECT_EQ(s.grd.TextMatrix(1, 1), "nobody's");
        EXPECT_EQ(s.lblTot.Text(), "9");
    });
}

TEST_F(SubContractSheet, ASaveWithoutAContractorStoresNothing)
{
    worksRow(1001, 3);
    openSub<frmPWLB2>("frmPWLB2", 1001, [&](frmPWLB2& s) {
        // adding asks for the contractor first
        runtime.expectMessage("Contractor can't be blank");
        click(s.Command1);
        EXPECT_EQ(runtime.focused(), &s.cmbCntID);
        s.lblTot.setText("4");
        runtime.expectMessage("Contractor can't be blank");
        click(s.cmdOK);
        EXPECT_EQ(runtime.focused(), &s.cmbCntID);
        // the description is checked before it
        s.lblDesc.setText("");
        runtime.expectMessage("Work Description can't be blank.");
        click(s.cmdOK);
    });
    // Nothing is stored, and the work keeps its quantity 3.
    EXPECT_EQ(shares(1001), "");
    EXPECT_EQ(rows("select count(*) from [PWork Segments2]"), "0");
    EXPECT_EQ(workQty(1001), "3");
}

TEST_F(SubContractSheet, AContractorWithoutAShareGetsTheLabourRateHandedOver)
{
    worksRow(1001);
    share(1001, "a", 2, 80, 40);
    openSub<frmPWLB2>("frmPWLB2", 1001, [&](frmPWLB2& s) {
        choose(s, "a");
        // a's stored share brings its own rates, 80 and 40.
        EXPECT_EQ(s.txtRate4.Text() + "|" + s.txtLRate.Text(), "80|40");
        choose(s, "C");
        // the item rate, shown, carries over; the hidden labour rate does not
        EXPECT_EQ(s.txtRate4.Text() + "|" + s.txtLRate.Text(), "80|25");
        save(s);
    });
    // C's new share is 0, with the rates 80 and 25.
    EXPECT_EQ(shares(1001), "a|2|80|40;C|0|80|25");
}

TEST_F(SubContractSheet, PaintingOfSteelKeepsItsLinesButTheNumberSheetReplacesThem)
{
    const QDate d(2026, 1, 5);
    // Works 40500 and 40501 each start with one stored line for C.
    for (long w : {40500L, 40501L}) {
        worksRow(w);
        subLine(w, "C", 1, d, "from steel", "4.00");
    }
    openSub<frmPWLB2>("frmPWLB2", 40500, [&](frmPWLB2& s) {
        choose(s, "C");
        // On work 40500 the LB sheet disables Add and Delete. The typed 6 is saved as share and
        // work quantity, while the stored line stays.
        EXPECT_FALSE(s.Command1.Enabled());
        EXPECT_FALSE(s.mnuDel.Enabled());
        s.lblTot.setText("6");
        save(s);
    });
    EXPECT_TRUE(subSegs(40500, "C").startsWith("1|from steel|"));
    EXPECT_EQ(shares(40500), "C|6|100|25");
    EXPECT_EQ(workQty(40500), "6");
    // On 40501 the Nos sheet allows adding. The stored line is saved back as segment 1 with its
    // own date, Nos 1.00, no L and quantity 4.00. The new 2-count line is segment 2, dated today.
    openSub<frmPWNos2>("frmPWNos2", 40501, [&](frmPWNos2& s) {
        choose(s, "C");
        EXPECT_TRUE(s.Command1.Enabled());
        add(s, false, "counted", "2", "", "", "");
        save(s);
    });
    EXPECT_EQ(subSegs(40501, "C"), QStringLiteral("1|from steel|%1|1.00|-|-|-|4.00;2|counted|%2|2.00|-|-|-|2.00")
                                       .arg(d.toString(Qt::ISODate), Now().date().toString(Qt::ISODate)));
}

TEST_F(SubContractSheet, AnErrorMidSaveChangesNothing)
{
    worksRow(1001, 7);
    share(1001, "C", 7, 100, 25);
    subLine(1001, "C", 1, QDate(2026, 1, 5), "kept", "7.00");
    // The trigger aborts any update of the works row, so the save fails partway with the message
    // Refused.
    gConn.execute("create trigger refuse before update on [Project Works2] begin select raise(abort, 'refused'); end");
    openSub<frmPWLB2>("frmPWLB2", 1001, [&](frmPWLB2& s) {
        choose(s, "C");
        add(s, false, "new", "1", "2", "1", "");
        runtime.expectMessage("Refused.");
        click(s.cmdOK);
        // The grid row's quantity cell stays empty.
        EXPECT_EQ(subGridRow().section('|', 0, 0), "");
    });
    // The share, the lines and the quantity all keep their earlier values, so the share and
    // segment writes of the failed save do not stand.
    EXPECT_EQ(shares(1001), "C|7|100|25");
    EXPECT_TRUE(subSegs(1001, "C").startsWith("1|kept|"));
    EXPECT_EQ(subSegs(1001, "C").count(';'), 0);
    EXPECT_EQ(workQty(1001), "7");
}

// With no works row, the share is still stored. The grid row shows quantity 0.00 and zero amounts.
TEST_F(SubContractSheet, WithoutTheWorksRowTheShareIsStoredAndTheGridShowsNothing)
{
    openSub<frmPWNos2>("frmPWNos2", 1001, [&](frmPWNos2& s) {
        choose(s, "C");
        add(s, false, "n", "2", "", "", "");
        save(s);
    });
    EXPECT_EQ(shares(1001), "C|2|100|25");
    EXPECT_EQ(subGridRow(), "0.00|1.00|2.00|3.00|100.00|25.00|0.00|0.00|0.00|0.00|0.00");
}

TEST_F(SubContractSheet, BadInputIsReadAsTheBoxesRead)
{
    worksRow(1001);
    openSub<frmPWL2>("frmPWL2", 1001, [&](frmPWL2& s) {
        // the contractor box takes listed codes only; Backspace empties it
        type(s.cmbCntID, "Z");
        EXPECT_EQ(s.cmbCntID.Text(), "");
        type(s.cmbCntID, "c");
        EXPECT_EQ(s.cmbCntID.Text(), "C");
        type(s.cmbCntID, "\b");
        EXPECT_EQ(s.cmbCntID.Text(), "");
        choose(s, "C");
        // two points read up to the second; a lone minus reads 0
        add(s, false, "x", "2", "2.5.1", "", "");
        EXPECT_EQ(s.grd.TextMatrix(1, 4), "5");
        enter(s, false, "x", "2", "-", "", "");
        runtime.expectMessage("Length can't be zero");
        click(s.Command1);
        // a description of 250 characters is all it takes
        retype(s.txtDesc, QString(300, QLatin1Char('d')));
        EXPECT_EQ(s.txtDesc.Text().size(), 250);
    });
}
