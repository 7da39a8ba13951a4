// The row editors of both rate analyses: one line looked up by its description,
// re-priced at the master or the project's rate, and written back into the opener's
// grid on OK; nothing reaches the database.
#include "RateAnalysisFixture.h"

#include "masters/frmMaterials.h"
#include "rateanalysis/frmRAEdLab.h"
#include "rateanalysis/frmRAEdLab0.h"
#include "rateanalysis/frmRAEdMac.h"
#include "rateanalysis/frmRAEdMac0.h"
#include "rateanalysis/frmRAEdMat.h"
#include "rateanalysis/frmRAEdMat0.h"

using namespace ui;

namespace {

// The WorkID of the single work, BRICK WALL, that every analysis line in these tests belongs to
// and that both windows are opened on.
constexpr int kWall = 501;

// The three kinds in one order so a test can loop over them; their first numbers (1, 100001,
// 200001) keep the items of different kinds apart in the rows the loops add.
const ResourceNames* const kAllKinds[] = {&kMaterials, &kLabours, &kMachines};

} // namespace

// Adds one shared example and drives the row editor that the grid menu's Edit item opens, for
// either the master analysis or the project one.
class RowEditors : public RateAnalysisTest {
protected:
    // Each kind: A at 12.34 in its master and on no list; B at 5 in its master, at
    // 12.34 on P1's list and at 7 on P2's. The wall has a line of A (0.4) and of B
    // (1) in the master, and of B (0.4) on floor 1 of P1 and of P2.
    void addExample()
    {
        // The projects go in first because the list rates and project lines below name them.
        for (const char* p : {"P1", "P2"})
            addProject(p);
        // Every rate and percentage of the work stays at its default 0, so the section totals come
        // from the lines alone.
        addWork({.id = kWall, .name = "BRICK WALL"});
        for (const ResourceNames* k : kAllKinds) {
            // For labours, for example, A is 100001 and B is 100002.
            const int a = k->first, b = k->first + 1;
            addResource(*k, a, nameOf(*k, 'A'), "Nos", 12.34);
            addResource(*k, b, nameOf(*k, 'B'), "Kg", 5.0);
            // B differs between the two lists so a project editor's rate shows which project it
            // read; A is on neither list, which forces the fall-back to the master rate.
            addListRate(*k, "P1", b, 12.34);
            addListRate(*k, "P2", b, 7.0);
            // In the master the A line is 0.4 × 12.34 = 4.936, shown as 4.94, and the B line is 1
            // × 5 = 5, so the section total is 9.936.
            addLine(*k, kWall, a, 0.4);
            addLine(*k, kWall, b, 1);
            // The project floors hold only B: 0.4 × 12.34 = 4.936 at P1 and 0.4 × 7 = 2.8 at P2.
            addProjectLine(*k, "P1", 1, kWall, b, 0.4);
            addProjectLine(*k, "P2", 1, kWall, b, 0.4);
        }
        // The update runs after the loop, so only materials added so far carry this category; rows
        // added later by a test have none until that test sets one.
        gConn.execute(QStringLiteral("update Materials set Category = 'BINDERS'"));
    }

    static QString nameOf(const ResourceNames& k, char letter)
    {
        // nameOf(kLabours, 'B') gives "B LABOURS".
        return QStringLiteral("%1 %2").arg(QLatin1Char(letter)).arg(s(k.what).toUpper());
    }

    static const char* editItem(ResourceKind kind)
    {
        // Gives the same menu item names that sectionOf puts in Section::edit.
        return kind == ResourceKind::Material ? "mnuEdit" : kind == ResourceKind::Labour ? "mnuEdit2" : "mnuEdit3";
    }

    // "&Edit" on a row of a grid with the editor driven by fn while it is shown.
    void edit(RateAnalysisForm& f, ResourceKind kind, int row, bool project,
              const std::function<void(RateRowEditor&)>& fn)
    {
        // Set by whichever editor appears, so the check below fails if the menu item opened none.
        bool shown = false;
        auto drive = [&](RateRowEditor& e) {
            shown = true;
            fn(e);
        };
        // All three editors of one analysis are registered because only the one for the row's kind
        // will be shown; the master and project editors are separate window types.
        if (project) {
            runtime.onModal<frmRAEdMat0>(drive);
            runtime.onModal<frmRAEdLab0>(drive);
            runtime.onModal<frmRAEdMac0>(drive);
        } else {
            runtime.onModal<frmRAEdMat>(drive);
            runtime.onModal<frmRAEdLab>(drive);
            runtime.onModal<frmRAEdMac>(drive);
        }
        // The click on column 1 of the row pops the grid's menu, and the item queued here is the
        // one chosen from it.
        chooseFromGridMenu(sectionOf(f, kind).grid, row, editItem(kind));
        EXPECT_TRUE(shown);
    }

    // Reads, in order, ID, description, category, quantity, unit, rate and amount, the order the
    // expected lists in the tests follow.
    static QStringList labels(RateRowEditor& e)
    {
        return {e.lblID.Caption(), e.txtDesc.Text(), e.lblCat.Caption(), e.txtQty.Text(),
                e.lblUnit.Caption(), e.lblRate.Text(), e.lblAmt.Caption()};
    }
};

// Each of the six editor windows is opened from row 1 of its own analysis and checked against its
// designed captions, colours, focus order and list.
TEST_F(RowEditors, TheSixEditorsAsDesigned)
{
    addExample();
    // Lower-case, so a list that ignores case puts it between A MATERIALS and B MATERIALS.
    addResource(kMaterials, 9, "apple", "Nos", 1.0); // sorts among the capitals
    struct Case {
        const ResourceNames& k;
        bool project;
        const char* name;
        const char* caption;
        const char* item;
        const char* rate;
    };
    const Case cases[] = {
        {kMaterials, false, "frmRAEdMat", "Edit Material Info", "&Material", "Rate"},
        {kLabours, false, "frmRAEdLab", "Edit Labour Info", "&Labour", "Wage"},
        {kMachines, false, "frmRAEdMac", "Edit Machine Info", "&Machine", "Rate"},
        {kMaterials, true, "frmRAEdMat0", "Edit Material Info", "&Material", "Rate"},
        {kLabours, true, "frmRAEdLab0", "Edit Labour Info", "&Labour", "Wage"},
        {kMachines, true, "frmRAEdMac0", "Edit Machine Info", "&Machine", "Rate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto check = [&](RateAnalysisForm& f) {
            edit(f, c.k.kind, 1, c.project, [&](RateRowEditor& e) {
                EXPECT_EQ(e.Name(), c.name);
                EXPECT_EQ(e.Caption(), c.caption);
                EXPECT_EQ(e.Label2.Caption(), c.item);
                EXPECT_EQ(e.Label6.Caption(), c.rate);
                QStringList captions;
                for (Label* l : {&e.Label1, &e.Label3, &e.Label4, &e.Label5, &e.Label7})
                    captions << l->Caption();
                EXPECT_EQ(captions, QStringList({"&ID", "&Category", "&Quantity", "&Unit", "Amount"}));
                EXPECT_EQ(e.cmdEl.Caption(), "...");
                EXPECT_EQ(e.cmdOK.Caption(), "&OK");
                EXPECT_TRUE(e.cmdOK.Default());
                EXPECT_EQ(e.cmdCancel.Caption(), "&Cancel");
                EXPECT_TRUE(e.cmdCancel.Cancel());
                EXPECT_FALSE(e.lblrow.Visible());
                // The hidden label carries the number of the grid row being edited, here 1.
                EXPECT_EQ(e.lblrow.Caption(), "1");
                for (Control* l : std::initializer_list<Control*>{&e.lblID, &e.lblCat, &e.lblUnit, &e.lblRate, &e.lblAmt})
                    EXPECT_EQ(l->BackColor(), 0x00FFFFFFu) << l->Name().toStdString();
                // the category is a material's only
                EXPECT_EQ(e.lblCat.Caption(), c.k.kind == ResourceKind::Material ? "BINDERS" : "");
                // the focus goes description, "...", quantity, OK, Cancel
                focus(e.txtDesc);
                QStringList order;
                // Each leave moves the focus on, so five steps trace the whole tab order from the
                // description.
                for (int i = 0; i < 5; ++i) {
                    order << runtime.focused()->Name();
                    leave(*runtime.focused());
                }
                EXPECT_EQ(order, QStringList({"txtDesc", "cmdEl", "txtQty", "cmdOK", "cmdCancel"}));
                // the list: every item of the kind, ignoring case
                if (c.k.kind == ResourceKind::Material)
                    EXPECT_EQ(listOf(e.txtDesc), "A MATERIALS|apple|B MATERIALS");
                else
                    EXPECT_EQ(listOf(e.txtDesc), QStringLiteral("%1|%2").arg(nameOf(c.k, 'A'), nameOf(c.k, 'B')));
                // Cancel leaves the grid untouched, so the next case starts from the same rows.
                click(e.cmdCancel);
            });
        };
        if (c.project)
            openProject("P1", 1, kWall, "BRICK WALL", [&](frmRAEst& f) { check(f); });
        else
            openMaster("BRICK WALL", [&](frmRA& f) { check(f); });
    }
}

TEST_F(RowEditors, AMasterEditorRoundsTheLookedUpAmountAndTheLiveAmountNot)
{
    addExample();
    for (const ResourceNames* k : kAllKinds) {
        SCOPED_TRACE(k->what);
        openMaster("BRICK WALL", [&](frmRA& f) {
            const Section sec = sectionOf(f, k->kind);
            // Row 0 is the A line: 0.4 × 12.34 = 4.936 shown as 4.94.
            EXPECT_EQ(gridRows(sec.grid).at(0), QStringLiteral("%1|%2|0.4|Nos|12.34|4.94").arg(k->first).arg(nameOf(*k, 'A')));
            edit(f, k->kind, 1, false, [&](RateRowEditor& e) {
                EXPECT_EQ(e.lblAmt.Caption(), "4.94");
                // Retyping the quantity recomputes the amount live, and this one is not rounded:
                // 0.40 × 12.34 = 4.936.
                retype(e.txtQty, "0.40");
                EXPECT_EQ(e.lblAmt.Caption(), "4.936");
                type(e.txtQty, "x"); // no such key reaches the box
                EXPECT_EQ(e.txtQty.Text(), "0.40");
                click(e.cmdOK);
                EXPECT_FALSE(e.loaded());
            });
            // written back as it stood, the quantity as a number, and the totals follow
            EXPECT_EQ(gridRows(sec.grid).at(0),
                      QStringLiteral("%1|%2|0.4|Nos|12.34|4.936").arg(k->first).arg(nameOf(*k, 'A')));
            // The section total adds the unrounded amount to B's: 4.936 + 5 = 9.936, shown as
            // 9.94.
            EXPECT_EQ(sec.total.Text(), "9.94");
        });
    }
}

TEST_F(RowEditors, AProjectEditorPricesAtTheProjectsListElseTheMaster)
{
    addExample();
    for (const ResourceNames* k : kAllKinds) {
        SCOPED_TRACE(k->what);
        const QString a = nameOf(*k, 'A'), b = nameOf(*k, 'B');
        openProject("P1", 1, kWall, "BRICK WALL", [&](frmRAEst& f) {
            const Section sec = sectionOf(f, k->kind);
            // The project floor has only the B line, so row 0 carries B's number, first + 1.
            EXPECT_EQ(gridRows(sec.grid).at(0), QStringLiteral("%1|%2|0.4|Kg|12.34|4.94").arg(k->first + 1).arg(b));
            edit(f, k->kind, 1, true, [&](RateRowEditor& e) {
                // on the project's list: the amount in full
                EXPECT_EQ(e.lblRate.Text(), "12.34");
                // Rate 12.34 from P1's list, and 0.4 × 12.34 is shown in full as 4.936.
                EXPECT_EQ(e.lblAmt.Caption(), "4.936");
                // not on it: the master's rate, the amount in cents
                choose(e.txtDesc, a);
                // A is on no list, so the master's 12.34 is used and 0.4 × 12.34 is rounded to
                // 4.94.
                EXPECT_EQ(labels(e), QStringList({QString::number(k->first), a,
                                                  k->kind == ResourceKind::Material ? "BINDERS" : "", "0.4", "Nos",
                                                  "12.34", "4.94"}));
                click(e.cmdOK);
            });
            EXPECT_EQ(gridRows(sec.grid).at(0), QStringLiteral("%1|%2|0.4|Nos|12.34|4.94").arg(k->first).arg(a));
        });
        // the same line in another project takes that project's rate
        openProject("P2", 1, kWall, "BRICK WALL", [&](frmRAEst& f) {
            edit(f, k->kind, 1, true, [&](RateRowEditor& e) {
                // P2 lists B at 7, so the amount is 0.4 × 7 = 2.8.
                EXPECT_EQ(e.lblRate.Text(), "7");
                EXPECT_EQ(e.lblAmt.Caption(), "2.8");
                click(e.cmdCancel);
            });
        });
    }
    // the item only the master has does not enter the list until the analysis is saved
    EXPECT_EQ(count("PMaterials", "MaterialID = 1"), 0);
}

TEST_F(RowEditors, OKNeedsADescriptionAndTakesAQuantityNotAboveNoughtAsOne)
{
    addExample();
    struct Case {
        const ResourceNames& k;
        const char* noItem;
    };
    for (const Case& c : {Case{kMaterials, "Select a Material"}, Case{kLabours, "Select a Labour"},
                          Case{kMachines, "Select a Machine"}}) {
        SCOPED_TRACE(c.k.what);
        openMaster("BRICK WALL", [&](frmRA& f) {
            const Section sec = sectionOf(f, c.k.kind);
            const QStringList before = gridRows(sec.grid);
            // Row 2 is the B line, quantity 1 at rate 5.
            edit(f, c.k.kind, 2, false, [&](RateRowEditor& e) {
                // After a backspace in the description, OK must show the kind's message, keep the
                // editor open with the focus on the description and leave the grid as it was.
                type(e.txtDesc, "\b");
                runtime.expectMessage(QString::fromLatin1(c.noItem));
                click(e.cmdOK);
                EXPECT_TRUE(e.loaded());
                EXPECT_EQ(runtime.focused(), &e.txtDesc);
                EXPECT_EQ(gridRows(sec.grid), before);
                click(e.cmdCancel);
            });
            // Empty, zero, negative and a lone minus sign each come back as quantity 1, so B's row
            // reads 1 × 5 = 5 again.
            for (const char* qty : {"", "0", "-3", "-"}) {
                edit(f, c.k.kind, 2, false, [&](RateRowEditor& e) {
                    retype(e.txtQty, QString::fromLatin1(qty));
                    click(e.cmdOK);
                });
                EXPECT_EQ(gridRows(sec.grid).at(1),
                          QStringLiteral("%1|%2|1|Kg|5|5").arg(c.k.first + 1).arg(nameOf(c.k, 'B')))
                    << qty;
            }
        });
    }
}

TEST_F(RowEditors, CancelEscAndTheCloseBoxChangeNothing)
{
    addExample();
    openProject("P1", 1, kWall, "BRICK WALL", [&](frmRAEst& f) {
        const QStringList lines = gridRows(f.grd);
        const QStringList shown = summary(f);
        // 0 closes by Cancel, 1 by Esc typed in the quantity, 2 by the close box; each follows a
        // changed description and quantity.
        for (int way = 0; way < 3; ++way) {
            edit(f, ResourceKind::Material, 1, true, [&](RateRowEditor& e) {
                choose(e.txtDesc, nameOf(kMaterials, 'A'));
                retype(e.txtQty, "9");
                if (way == 0)
                    click(e.cmdCancel);
                else if (way == 1)
                    type(e.txtQty, "\x1b");
                else
                    closeBox(e);
                EXPECT_FALSE(e.loaded());
            });
            EXPECT_EQ(gridRows(f.grd), lines) << way;
            EXPECT_EQ(summary(f), shown) << way;
        }
    });
}

TEST_F(RowEditors, EditThenOKRePricesAndADescriptionNoLongerStoredKeepsTheLine)
{
    addExample();
    // A description with quotes, added as the third master line with quantity 2 at rate 3.
    addResource(kMaterials, 7, "O'BRIEN'S MIX", "Bag", 3.0);
    addLine(kMaterials, kWall, 7, 2);
    openMaster("BRICK WALL", [&](frmRA& f) {
        // the master changed after the lines were loaded
        gConn.execute(QStringLiteral("update Materials set Rate = 20, Unit = 'Tonne' where MaterialID = 1"));
        edit(f, ResourceKind::Material, 1, false, [&](RateRowEditor& e) {
            // The editor reads the master again, so the new unit and rate show and the amount is
            // 0.4 × 20 = 8.
            EXPECT_EQ(labels(e), QStringList({"1", "A MATERIALS", "BINDERS", "0.4", "Tonne", "20", "8"}));
            click(e.cmdOK);
        });
        EXPECT_EQ(gridRows(f.grd).at(0), "1|A MATERIALS|0.4|Tonne|20|8");
        // 8 for A plus 5 for B plus 2 × 3 = 6 for the mix gives 19.00.
        EXPECT_EQ(f.lblTot1.Text(), "19.00");

        // a description with a quote is found as it is
        gConn.execute(QStringLiteral("update Materials set Rate = 4, Category = 'MIXES' where MaterialID = 7"));
        edit(f, ResourceKind::Material, 3, false, [&](RateRowEditor& e) {
            // The mix's rate is now 4, so the amount is 2 × 4 = 8.
            EXPECT_EQ(labels(e), QStringList({"7", "O'BRIEN'S MIX", "MIXES", "2", "Bag", "4", "8"}));
            click(e.cmdCancel);
        });

        // renamed in the master since: the values copied from the line stay and are written back
        gConn.execute(QStringLiteral("update Materials set [Desc] = 'B RENAMED' where MaterialID = 2"));
        edit(f, ResourceKind::Material, 2, false, [&](RateRowEditor& e) {
            // The lookup by the old description finds no row, so the category stays empty and the
            // unit, rate and amount are the ones copied from the grid line.
            EXPECT_EQ(labels(e), QStringList({"2", "B MATERIALS", "", "1", "Kg", "5", "5"}));
            click(e.cmdOK);
        });
        EXPECT_EQ(gridRows(f.grd).at(1), "2|B MATERIALS|1|Kg|5|5");
    });
}

TEST_F(RowEditors, AFailingLookUpSaysSoAndLeavesTheLabels)
{
    addExample();
    openMaster("BRICK WALL", [&](frmRA& f) {
        edit(f, ResourceKind::Material, 1, false, [&](RateRowEditor& e) {
            const QStringList before = labels(e);
            // Renaming the table makes the next lookup fail, and the failure is expected to be
            // shown in a message that names the table.
            gConn.execute(QStringLiteral("alter table Materials rename to Materials_away"));
            runtime.expectMessageContaining("Materials");
            choose(e.txtDesc, nameOf(kMaterials, 'B'));
            QStringList now = labels(e);
            now[1] = before[1]; // the description chosen
            EXPECT_EQ(now, before);
            // Renamed back before Cancel so the later steps and the next test find the table.
            gConn.execute(QStringLiteral("alter table Materials_away rename to Materials"));
            click(e.cmdCancel);
        });
    });
}

TEST_F(RowEditors, AfterTheMasterTheListHoldsTheNewItemTheTextsStayAndTheLineGivesWayToTheStoredOne)
{
    addExample();
    openMaster("BRICK WALL", [&](frmRA& f) {
        edit(f, ResourceKind::Material, 1, false, [&](RateRowEditor& e) {
            retype(e.txtQty, "3");
            // Clicking "..." opens the materials master, where item 9 is saved and the master
            // closed.
            runtime.onModal<frmMaterials>([&](frmMaterials& m) {
                type(m.cmbID, "9");
                type(m.txtDesc, "zinc sheet");
                type(m.txtUnit, "Kg");
                type(m.txtRate, "7");
                runtime.expectMessage("Saved..");
                click(m.cmdSave);
                click(m.cmdExit);
            });
            click(e.cmdEl);
            // The new item appears upper-cased in the reloaded list.
            EXPECT_EQ(listOf(e.txtDesc), "A MATERIALS|B MATERIALS|ZINC SHEET");
            EXPECT_EQ(e.txtDesc.Text(), "A MATERIALS");
            EXPECT_EQ(e.txtQty.Text(), "3");
            // The typed quantity survives the reload: 3 × 12.34 = 37.02.
            EXPECT_EQ(e.lblAmt.Caption(), "37.02");
            click(e.cmdOK);
        });
        // the master asked for a reload: the line as stored is back
        EXPECT_EQ(gridRows(f.grd).at(0), "1|A MATERIALS|0.4|Nos|12.34|4.94");
        EXPECT_EQ(listOf(f.cmbMaterials), "A MATERIALS|B MATERIALS|ZINC SHEET");
    });
}
