// The grid menus of both rate analyses: a line edited, re-priced from the entry
// controls, deleted, or every line of a grid cleared; on screen only.
#include "RateAnalysisFixture.h"

using namespace ui;

namespace {

constexpr int kWall = 501;

const ResourceNames* const kAllKinds[] = {&kMaterials, &kLabours, &kMachines};

} // namespace

class LineMenus : public RateAnalysisTest {
protected:
    // Each kind: item A at 10.5 in its master and 11 on P1's list, item B at 20 and
    // 21, item C at 30 only in its master. The wall has a line of A (2) and of B (1)
    // of each kind, in the master and on floor 1 of P1.
    void addExample()
    {
        addProject("P1");
        addWork({.id = kWall, .name = "BRICK WALL"});
        for (const ResourceNames* k : kAllKinds) {
            const int a = k->first, b = k->first + 1, c = k->first + 2;
            addResource(*k, a, itemName(*k, 'A'), "Nos", 10.5);
            addResource(*k, b, itemName(*k, 'B'), "Kg", 20.0);
            addResource(*k, c, itemName(*k, 'C'), "Ton", 30.0);
            addListRate(*k, "P1", a, 11.0);
            addListRate(*k, "P1", b, 21.0);
            addLine(*k, kWall, a, 2);
            addLine(*k, kWall, b, 1);
            addProjectLine(*k, "P1", 1, kWall, a, 2);
            addProjectLine(*k, "P1", 1, kWall, b, 1);
        }
    }

    static QString itemName(const ResourceNames& k, char letter)
    {
        return QStringLiteral("%1 %2").arg(QLatin1Char(letter)).arg(s(k.what).toUpper());
    }

    // Runs fn on the master window showing the wall, then on the project window
    // showing the wall on floor 1 of P1; project tells which.
    void onBoth(const std::function<void(RateAnalysisForm&, bool project)>& fn)
    {
        {
            SCOPED_TRACE("master window");
            openMaster("BRICK WALL", [&](frmRA& f) { fn(f, false); });
        }
        {
            SCOPED_TRACE("project window");
            openProject("P1", 1, kWall, "BRICK WALL", [&](frmRAEst& f) { fn(f, true); });
        }
    }

    // Every stored line and rate, for "nothing was written".
    static QString everything()
    {
        QStringList out;
        for (const char* t : {"WMaterials", "WLabours", "WMachines", "WMaterials0", "WLabours0", "WMachines0",
                              "PMaterials", "PLabours", "PMachines", "Works"})
            out << rows(QStringLiteral("select * from [%1] order by rowid").arg(QLatin1String(t)));
        return out.join('#');
    }
};

TEST_F(LineMenus, OnlyTheLeftButtonOpensTheMenuOverAnyRow)
{
    addExample();
    onBoth([&](RateAnalysisForm& f, bool) {
        for (const ResourceNames* k : kAllKinds) {
            const Section sec = sectionOf(f, k->kind);
            const int before = int(runtime.popupsShown().size());
            clickCell(sec.grid, 1, 1, vbRightButton);
            clickCell(sec.grid, 1, 1, vbMiddleButton);
            EXPECT_EQ(runtime.popupsShown().size(), before);
            // over the title row and the empty last row too, every item offered
            for (int row : {0, sec.grid.Rows() - 1, 1}) {
                runtime.dismissPopup();
                clickCell(sec.grid, row, 2);
            }
            EXPECT_EQ(runtime.popupsShown().mid(before),
                      QStringList({sec.menu, sec.menu, sec.menu}));
        }
        // Cancel Menu does nothing
        const QStringList lines = gridRows(f.grd);
        chooseFromGridMenu(f.grd, 1, "mnuC1");
        chooseFromGridMenu(f.grd2, 1, "mnuC2");
        chooseFromGridMenu(f.grd3, 1, "mnuC3");
        EXPECT_EQ(gridRows(f.grd), lines);
    });
}

TEST_F(LineMenus, EditUpdateAndDeleteOnTheEmptyRowDoNothing)
{
    addExample();
    const QString stored = everything();
    onBoth([&](RateAnalysisForm& f, bool) {
        for (const ResourceNames* k : kAllKinds) {
            const Section sec = sectionOf(f, k->kind);
            const QStringList lines = gridRows(sec.grid);
            const QStringList shown = summary(f);
            choose(sec.item, itemName(*k, 'C'));
            retype(sec.qty, "5");
            gCaller = nullptr;
            const int empty = sec.grid.Rows() - 1;
            for (const char* item : {sec.edit, sec.update, sec.del})
                chooseFromGridMenu(sec.grid, empty, item);
            // Edit takes the opener's place first of all
            EXPECT_EQ(gCaller, static_cast<FormBase*>(&f));
            EXPECT_EQ(gridRows(sec.grid), lines);
            EXPECT_EQ(summary(f), shown);
        }
        EXPECT_TRUE(runtime.messages().empty());
    });
    EXPECT_EQ(everything(), stored);
}

TEST_F(LineMenus, UpdateRePricesTheRowFromTheEntryControlsWithoutRounding)
{
    addExample();
    const QString stored = everything();
    onBoth([&](RateAnalysisForm& f, bool project) {
        for (const ResourceNames* k : kAllKinds) {
            SCOPED_TRACE(k->what);
            const Section sec = sectionOf(f, k->kind);
            const int a = k->first, b = k->first + 1, c = k->first + 2;
            const QString A = itemName(*k, 'A'), B = itemName(*k, 'B'), C = itemName(*k, 'C');
            // the same item at a new quantity: 0.333 x 10.5 unrounded
            choose(sec.item, A);
            retype(sec.qty, "0.333");
            chooseFromGridMenu(sec.grid, 1, sec.update);
            EXPECT_EQ(gridRows(sec.grid).at(0), project ? QStringLiteral("%1|%2|0.333|Nos|11|3.663").arg(a).arg(A)
                                                        : QStringLiteral("%1|%2|0.333|Nos|10.5|3.4965").arg(a).arg(A));
            // the totals are formed from that amount
            EXPECT_EQ(sec.total.Text(), project ? "24.66" : "23.50");

            // another item: its number, unit and rate; in the project window its
            // list's rate, else its master's
            choose(sec.item, C);
            retype(sec.qty, "2");
            chooseFromGridMenu(sec.grid, 2, sec.update);
            EXPECT_EQ(gridRows(sec.grid).at(1), QStringLiteral("%1|%2|2|Ton|30|60").arg(c).arg(C));
            choose(sec.item, B);
            chooseFromGridMenu(sec.grid, 1, sec.update);
            EXPECT_EQ(gridRows(sec.grid).at(0),
                      QStringLiteral("%1|%2|2|Kg|%3").arg(b).arg(B).arg(project ? "21|42" : "20|40"));

            // an empty quantity box writes 0 and 0
            retype(sec.qty, "");
            chooseFromGridMenu(sec.grid, 1, sec.update);
            EXPECT_EQ(gridRows(sec.grid).at(0), QStringLiteral("%1|%2|0|Kg|%3|0").arg(b).arg(B).arg(project ? 21 : 20));
            EXPECT_EQ(sec.total.Text(), "60.00");

            // a text that names no item of the list keeps the number, unit and rate
            focus(sec.item);
            sec.item.userEdited("SOMETHING ELSE", 14, 0);
            retype(sec.qty, "3");
            chooseFromGridMenu(sec.grid, 1, sec.update);
            EXPECT_EQ(gridRows(sec.grid).at(0),
                      QStringLiteral("%1|SOMETHING ELSE|3|Kg|%2").arg(b).arg(project ? "21|63" : "20|60"));

            // an empty item box: the row stays, the box is asked for
            const QStringList before = gridRows(sec.grid);
            type(sec.item, "\b");
            runtime.choosePopup(QString::fromLatin1(sec.update));
            runtime.expectMessage(k == &kMaterials  ? "Material can't be blank"
                                  : k == &kLabours ? "Labour can't be blank"
                                                   : "Machines can't be blank");
            clickCell(sec.grid, 1, 1);
            EXPECT_EQ(gridRows(sec.grid), before);
            EXPECT_EQ(runtime.focused(), &sec.item);
        }
    });
    EXPECT_EQ(everything(), stored);
}

TEST_F(LineMenus, AFailingUpdateLookUpSaysSoAndKeepsTheRestOfTheRow)
{
    addExample();
    openProject("P1", 1, kWall, "BRICK WALL", [&](frmRAEst& f) {
        choose(f.cmbMaterials, itemName(kMaterials, 'C'));
        retype(f.txtUM, "9");
        const QString shown = f.lblTot1.Text();
        gConn.execute(QStringLiteral("alter table PMaterials rename to PMaterials_away"));
        runtime.choosePopup("mnuUpdate");
        runtime.expectMessageContaining("PMaterials");
        clickCell(f.grd, 1, 1);
        // the number was written before the look-up failed; nothing else changed
        EXPECT_EQ(gridRows(f.grd).at(0), "3|A MATERIALS|2|Nos|11|22");
        EXPECT_EQ(f.lblTot1.Text(), shown);
        gConn.execute(QStringLiteral("alter table PMaterials_away rename to PMaterials"));
    });
}

TEST_F(LineMenus, DeleteRemovesTheLineAndDeleteAllAsksFirst)
{
    addExample();
    const QString stored = everything();
    for (bool newGrid : {true, false}) {
        SCOPED_TRACE(newGrid ? "newer grid" : "older grid");
        gNewGrid = newGrid;
        onBoth([&](RateAnalysisForm& f, bool project) {
            for (const ResourceNames* k : kAllKinds) {
                SCOPED_TRACE(k->what);
                const Section sec = sectionOf(f, k->kind);
                const int rows = sec.grid.Rows();
                const QString last = gridRows(sec.grid).at(1);
                chooseFromGridMenu(sec.grid, 1, sec.del, {{"Deleted."}});
                EXPECT_EQ(gridRows(sec.grid).at(0), last);
                EXPECT_EQ(sec.grid.Rows(), newGrid ? rows - 1 : rows);
                EXPECT_EQ(sec.total.Text(), project ? "21.00" : "20.00");

                // answered No: nothing changes and nothing more is said
                const QStringList before = gridRows(sec.grid);
                chooseFromGridMenu(sec.grid, 1, sec.delAll, {{"Are you sure ?", vbNo}});
                EXPECT_EQ(gridRows(sec.grid), before);
                // Yes: every line goes, also when there is none
                for (int i = 0; i < 2; ++i)
                    chooseFromGridMenu(sec.grid, 1, sec.delAll, {{"Are you sure ?", vbYes}, {"Deleted"}});
                EXPECT_EQ(sec.total.Text(), "0.00");
                for (const QString& r : gridRows(sec.grid))
                    EXPECT_EQ(r, "|||||");
                EXPECT_EQ(sec.grid.Rows(), newGrid ? 2 : rows);
            }
        });
    }
    EXPECT_EQ(everything(), stored);
}

TEST_F(LineMenus, EditInTheMasterWindowNeedsAWork)
{
    addExample();
    openMaster("BRICK WALL", [&](frmRA& f) {
        type(f.cmbWorks, "\b");
        EXPECT_EQ(f.cmbWorks.Text(), "");
        // the lines stay on screen; Edit asks for the work and opens no editor
        EXPECT_EQ(gridRows(f.grd).at(0), "1|A MATERIALS|2|Nos|10.5|21");
        chooseFromGridMenu(f.grd, 1, "mnuEdit", {{"Select a Work"}});
        EXPECT_EQ(runtime.focused(), &f.cmbWorks);
        EXPECT_TRUE(runtime.modalRuns().filter("frmRAEd").isEmpty());
    });
}
