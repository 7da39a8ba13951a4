// Lines entering the grids of both rate analyses: an item and its quantity added,
// priced at the master or the project's rate; and the master analysis of one work
// copied onto another.
#include "RateAnalysisFixture.h"

#include "masters/frmMaterials.h"

using namespace ui;

namespace {

constexpr int kWall = 501;
constexpr int kSlab = 502;

} // namespace

class AddingLines : public RateAnalysisTest {
protected:
    // One item of each kind at 37.25 in its master and at 40 on P1's list, and one
    // of each kind at 10 only in its master.
    void addItems()
    {
        for (const ResourceNames* k : {&kMaterials, &kLabours, &kMachines}) {
            addResource(*k, k->first, QStringLiteral("LISTED %1").arg(s(k->what)), "Nos", 37.25);
            addResource(*k, k->first + 1, QStringLiteral("UNLISTED %1").arg(s(k->what)), "Kg", 10.0);
        }
        addProject("P1");
        addListRate(kMaterials, "P1", kMaterials.first, 40.0);
        addListRate(kLabours, "P1", kLabours.first, 40.0);
        addListRate(kMachines, "P1", kMachines.first, 40.0);
        addWork({.id = kWall, .name = "BRICK WALL", .unit = "Cu.M", .oeRate = 5, .macPer = 10, .lRate = 450.5,
                 .oeSpec = "Scaffolding"});
        addWork({.id = kSlab, .name = "RCC SLAB", .unit = "Sq.M", .oeRate = 1, .macPer = 2, .lRate = 20,
                 .oeSpec = "Props"});
        addLine(kMaterials, kWall, kMaterials.first, 2);
        addLine(kLabours, kWall, kLabours.first, 0.5);
        addLine(kMaterials, kSlab, kMaterials.first + 1, 3);
    }

    static QString listed(const ResourceNames& k) { return QStringLiteral("LISTED %1").arg(s(k.what)); }
    static QString unlisted(const ResourceNames& k) { return QStringLiteral("UNLISTED %1").arg(s(k.what)); }
};

// ---- adding ---------------------------------------------------------------------------------

TEST_F(AddingLines, AQuantityIsReadInFullAndTheAmountRoundedToCents)
{
    addItems();
    struct Case {
        const char* typed;
        const char* line; // quantity, unit, rate, amount
    };
    const Case cases[] = {
        {"2", "2|Nos|37.25|74.5"},
        {"0.333", "0.333|Kg|10|3.33"},
        {"-1.5", "-1.5|Kg|10|-15"},
        {"1.2.3", "1.2|Kg|10|12"},
        {"2x", "2|Nos|37.25|74.5"}, // a key that is no figure never reaches the box
    };
    for (const ResourceNames* k : {&kMaterials, &kLabours, &kMachines}) {
        SCOPED_TRACE(k->what);
        openMaster("BRICK WALL", [&](frmRA& f) {
            const Section sec = sectionOf(f, k->kind);
            QStringList expected = gridRows(sec.grid);
            expected.removeLast();
            for (const Case& c : cases) {
                const bool atList = QString::fromLatin1(c.line).contains("Nos");
                const QString item = atList ? listed(*k) : unlisted(*k);
                addLine(f, k->kind, item, QString::fromLatin1(c.typed));
                expected << QStringLiteral("%1|%2|%3").arg(atList ? k->first : k->first + 1).arg(item, c.line);
                // above the empty last row; the item and the quantity stay for the next
                EXPECT_EQ(gridRows(sec.grid), expected + QStringList{"|||||"}) << c.typed;
                EXPECT_EQ(sec.item.Text(), item);
                EXPECT_EQ(runtime.focused(), &sec.add);
            }
            // the totals follow: 74.5 + 3.33 - 15 + 12 + 74.5 and what was loaded
            double total = 0;
            for (int r = 1; r < sec.grid.Rows(); ++r)
                total += sec.grid.TextMatrix(r, 5).toDouble();
            EXPECT_EQ(sec.total.Text(), QString::number(total, 'f', 2));
            // the same item twice is two lines, and two rows when saved
            runtime.expectMessage("Saved..");
            click(f.cmdOK);
        });
        EXPECT_EQ(count(s(k->lines), QStringLiteral("WorkID = %1 and [%2] = %3").arg(kWall).arg(s(k->item)).arg(k->first + 1)),
                  3);
    }
}

TEST_F(AddingLines, NoItemNoQuantityOrNoWorkAddsNothing)
{
    addItems();
    struct Case {
        const ResourceNames& k;
        const char* noItem;
    };
    for (const Case& c : {Case{kMaterials, "Please select the Material."}, Case{kLabours, "Please select the Labour."},
                          Case{kMachines, "Please select the Machine."}}) {
        SCOPED_TRACE(c.k.what);
        openMaster("BRICK WALL", [&](frmRA& f) {
            const Section sec = sectionOf(f, c.k.kind);
            const QStringList before = gridRows(sec.grid);
            runtime.expectMessage(QString::fromLatin1(c.noItem));
            addLine(f, c.k.kind, {}, "2");
            EXPECT_EQ(runtime.focused(), &sec.item);
            for (const char* qty : {"", "0", "-", ".", "0.000", "-0"}) {
                runtime.expectMessage("Please enter the Quantity.");
                addLine(f, c.k.kind, listed(c.k), QString::fromLatin1(qty));
                EXPECT_EQ(runtime.focused(), &sec.qty) << qty;
            }
            EXPECT_EQ(gridRows(sec.grid), before);
        });
        // with no work chosen the work is asked for first, item and quantity given
        openMaster({}, [&](frmRA& f) {
            runtime.expectMessage("Please select the Work.");
            addLine(f, c.k.kind, listed(c.k), "2");
            EXPECT_EQ(runtime.focused(), &f.cmbWorks);
            EXPECT_EQ(gridRows(sectionOf(f, c.k.kind).grid), QStringList({"|||||"}));
        });
    }
    // the project window has its work from the opener
    openProject("P1", 1, kWall, "BRICK WALL", [&](frmRAEst& f) {
        runtime.expectMessage("Please select the Material.");
        addLine(f, ResourceKind::Material, {}, "2");
    });
}

TEST_F(AddingLines, TheProjectWindowPricesAtTheProjectsRateElseTheMasters)
{
    addItems();
    for (const ResourceNames* k : {&kMaterials, &kLabours, &kMachines}) {
        SCOPED_TRACE(k->what);
        openProject("P1", 1, kWall, "BRICK WALL", [&](frmRAEst& f) {
            addLine(f, k->kind, listed(*k), "2");
            addLine(f, k->kind, unlisted(*k), "2");
            EXPECT_EQ(gridRows(sectionOf(f, k->kind).grid),
                      QStringList({QStringLiteral("%1|%2|2|Nos|40|80").arg(k->first).arg(listed(*k)),
                                   QStringLiteral("%1|%2|2|Kg|10|20").arg(k->first + 1).arg(unlisted(*k)), "|||||"}));
        });
    }
    // another project's list prices nothing here
    addProject("P2");
    addListRate(kMaterials, "P2", kMaterials.first + 1, 99.0);
    openProject("P2", 1, kWall, "BRICK WALL", [&](frmRAEst& f) {
        addLine(f, ResourceKind::Material, listed(kMaterials), "1");
        addLine(f, ResourceKind::Material, unlisted(kMaterials), "1");
        EXPECT_EQ(gridRows(f.grd).mid(0, 2), QStringList({QStringLiteral("1|%1|1|Nos|37.25|37.25").arg(listed(kMaterials)),
                                                          QStringLiteral("2|%1|1|Kg|99|99").arg(unlisted(kMaterials))}));
    });
}

TEST_F(AddingLines, AnItemGoneFromItsMasterAddsNothingSaysNothingAndStillRecomputes)
{
    addItems();
    openProject("P1", 1, kWall, "BRICK WALL", [&](frmRAEst& f) {
        choose(f.cmbMaterials, listed(kMaterials));
        // deleted in another window after the list was filled; its project rate stays
        gConn.execute(QStringLiteral("delete from Materials where MaterialID = 1"));
        f.grd.AddItem("9\tPUT IN\t1\tNos\t5\t5", f.grd.Rows() - 1);
        EXPECT_EQ(f.lblTot1.Text(), "0.00");
        retype(f.txtUM, "2");
        click(f.cmdDown);
        EXPECT_EQ(gridRows(f.grd), QStringList({"9|PUT IN|1|Nos|5|5", "|||||"}));
        EXPECT_EQ(f.lblTot1.Text(), "5.00");
    });
}

TEST_F(AddingLines, TheItemListsTakeOnlyTheTextsTheyHoldAndAFailingLookUpAddsNothing)
{
    addItems();
    addResource(kMaterials, 7, "O'BRIEN'S MIX", "Bag", 12.0);
    openMaster("BRICK WALL", [&](frmRA& f) {
        // typing selects the first item the text begins; other keys go nowhere
        type(f.cmbMaterials, "o'x");
        EXPECT_EQ(f.cmbMaterials.Text(), "O'BRIEN'S MIX");
        EXPECT_EQ(f.cmbMaterials.ListIndex(), 1);
        retype(f.txtUM, "1");
        click(f.cmdDown);
        EXPECT_EQ(gridRows(f.grd).at(1), "7|O'BRIEN'S MIX|1|Bag|12|12");
        // Backspace empties the box
        type(f.cmbMaterials, "\b");
        EXPECT_EQ(f.cmbMaterials.Text(), "");
        EXPECT_EQ(f.cmbMaterials.ListIndex(), -1);

        // the database fails while the item is looked up: its message, no line
        choose(f.cmbMaterials, listed(kMaterials));
        gConn.execute(QStringLiteral("alter table Materials rename to Materials_away"));
        const QStringList before = gridRows(f.grd);
        runtime.expectMessageContaining("Materials");
        click(f.cmdDown);
        EXPECT_EQ(gridRows(f.grd), before);
        gConn.execute(QStringLiteral("alter table Materials_away rename to Materials"));
    });
}

// ---- the picker buttons of the master window --------------------------------------------------

TEST_F(AddingLines, APickerButtonSavesTheWorkSilentlyThenOpensTheMaster)
{
    addItems();
    openMaster("BRICK WALL", [&](frmRA& f) {
        addLine(f, ResourceKind::Material, unlisted(kMaterials), "4");
        runtime.onModal<frmMaterials>([&](frmMaterials& m) {
            EXPECT_EQ(count("WMaterials", "WorkID = 501"), 2);
            click(m.cmdExit);
        });
        click(f.cmdElipse);
        // back at the rates of the master, from what was saved
        EXPECT_EQ(gridRows(f.grd), QStringList({"1|LISTED materials|2|Nos|37.25|74.5",
                                                "2|UNLISTED materials|4|Kg|10|40", "|||||"}));
    });
    // with no work chosen the save says so, and the master opens all the same
    openMaster({}, [&](frmRA& f) {
        bool opened = false;
        runtime.onModal<frmMaterials>([&](frmMaterials& m) {
            opened = true;
            click(m.cmdExit);
        });
        runtime.expectMessage("Please select the Work once again.");
        click(f.cmdElipse);
        EXPECT_TRUE(opened);
    });
}

// ---- copy and paste -----------------------------------------------------------------------------

TEST_F(AddingLines, PasteLoadsTheCopiedWorksStoredAnalysisOverWhatIsOnScreen)
{
    addItems();
    openMaster("BRICK WALL", [&](frmRA& f) {
        // from the window's own menu, released over the window's surface
        runtime.choosePopup("mnuWC");
        f.userMouse(1, vbRightButton, 0, 100, 100);
        // the copy is the work: its lines changed on screen do not go with it
        addLine(f, ResourceKind::Material, unlisted(kMaterials), "9");
        retype(f.txtMac, "50");
        runtime.choosePopup("mnuPaste");
        clickCell(f.grd, 1, 1);
        EXPECT_EQ(gridRows(f.grd), QStringList({"1|LISTED materials|2|Nos|37.25|74.5", "|||||"}));
        EXPECT_EQ(f.txtMac.Text(), "10");
        EXPECT_EQ(f.cmbMaterials.Text(), "");
        EXPECT_EQ(f.txtUM.Text(), "");
        click(f.cmdCancel);
    });
    // the copy outlives the window: pasted onto another work, saved under it
    openMaster("RCC SLAB", [&](frmRA& f) {
        EXPECT_EQ(f.lblUnit.Caption(), "Sq.M");
        runtime.choosePopup("mnuWP");
        f.userMouse(1, vbLeftButton, 0, 100, 100);
        EXPECT_EQ(f.cmbWorks.Text(), "RCC SLAB");
        EXPECT_EQ(gridRows(f.grd), QStringList({"1|LISTED materials|2|Nos|37.25|74.5", "|||||"}));
        EXPECT_EQ(gridRows(f.grd2), QStringList({"100001|LISTED labours|0.5|Nos|37.25|18.62", "|||||"}));
        EXPECT_EQ(gridRows(f.grd3), QStringList({"|||||"}));
        EXPECT_EQ(f.lblUnit.Caption(), "Cu.M");
        EXPECT_EQ(f.lblTot3.Text(), "450.50");
        EXPECT_EQ(f.txtOE.Text(), "5.00");
        EXPECT_EQ(f.txtOESpec.Text(), "Scaffolding");
        EXPECT_EQ(f.lblTot1.Text(), "74.50");
        runtime.expectMessage("Saved..");
        click(f.cmdOK);
    });
    EXPECT_EQ(rows("select MaterialID, UMperUW from WMaterials where WorkID = 502"), "1:2");
    EXPECT_EQ(rows("select MaterialID, UMperUW from WMaterials where WorkID = 501"), "1:2");
    EXPECT_EQ(row("select MacPer, OESpec from Works where WorkID = 502"), "10|Scaffolding");
}

TEST_F(AddingLines, CopyWithoutAWorkKeepsTheCopyAndPasteBeforeAnyCopyLoadsWorkNought)
{
    addItems();
    addLine(kMachines, 0, kMachines.first, 7); // lines left under number 0
    openMaster("RCC SLAB", [&](frmRA& f) {
        retype(f.txtOE, "3");
        // nothing copied yet: work 0's lines, the boxes as they were (there is no work 0)
        runtime.choosePopup("mnuWP");
        f.userMouse(1, vbLeftButton, 0, 10, 10);
        EXPECT_EQ(gridRows(f.grd), QStringList({"|||||"}));
        EXPECT_EQ(gridRows(f.grd3), QStringList({"200001|LISTED machines|7|Nos|37.25|260.75", "|||||"}));
        EXPECT_EQ(f.txtOE.Text(), "3");
        EXPECT_EQ(f.lblUnit.Caption(), "Sq.M");

        runtime.choosePopup("mnuCopy");
        clickCell(f.grd, 1, 0);
        // no work: the box is emptied and the copy kept
        type(f.cmbWorks, "\b");
        EXPECT_EQ(f.cmbWorks.ListIndex(), -1);
        runtime.choosePopup("mnuWC");
        runtime.expectMessage("Select a Work");
        f.userMouse(1, vbLeftButton, 0, 10, 10);
        EXPECT_EQ(f.cmbWorks.Text(), "");
        runtime.choosePopup("mnuWP");
        f.userMouse(1, vbLeftButton, 0, 10, 10);
        EXPECT_EQ(gridRows(f.grd), QStringList({"2|UNLISTED materials|3|Kg|10|30", "|||||"}));
        EXPECT_EQ(f.txtOESpec.Text(), "Props");
        // the window's menu offers Cancel Menu, which does nothing
        runtime.choosePopup("mnuWCM");
        f.userMouse(1, vbLeftButton, 0, 10, 10);
        EXPECT_EQ(gridRows(f.grd), QStringList({"2|UNLISTED materials|3|Kg|10|30", "|||||"}));
    });
}

TEST_F(AddingLines, AFailingPasteLeavesTheLinesAndTheBoxesAsTheyWere)
{
    addItems();
    openMaster("BRICK WALL", [&](frmRA& f) {
        runtime.choosePopup("mnuCopy");
        clickCell(f.grd, 1, 1);
        addLine(f, ResourceKind::Material, unlisted(kMaterials), "9");
        const QStringList before = gridRows(f.grd);
        const QStringList shown = summary(f);
        gConn.execute(QStringLiteral("alter table WMachines rename to WMachines_away"));
        runtime.choosePopup("mnuPaste");
        runtime.expectMessageContaining("WMachines");
        clickCell(f.grd, 1, 1);
        EXPECT_EQ(gridRows(f.grd), before);
        EXPECT_EQ(summary(f), shown);
        EXPECT_EQ(f.cmbMaterials.Text(), unlisted(kMaterials));
        gConn.execute(QStringLiteral("alter table WMachines_away rename to WMachines"));
    });
}
