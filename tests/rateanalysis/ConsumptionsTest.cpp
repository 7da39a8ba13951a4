// What a measured work consumed: the window as the measurement book hands a work
// over, lines added, changed and deleted, the totals, the save and its costs per unit,
// and the dated row editors.
#include "RateAnalysisFixture.h"

#include "contracts/frmRA1.h"
#include "contracts/frmRAEdLab1.h"
#include "contracts/frmRAEdMac1.h"
#include "contracts/frmRAEdMat1.h"
#include "core/db/Connection.h"
#include "core/db/Value.h"
#include "core/globals.h"
#include "masters/frmMaterials.h"

#include <QDate>

using namespace ui;

namespace {

const QString kProject = QStringLiteral("P1");
constexpr int kFloor = 2;
constexpr int kWork = 9001;

} // namespace

// Fixture that seeds a small priced catalogue and one measured work, then drives the consumptions
// form the way the measurement book opens it; every test reaches the form through openWork.
class Consumptions : public RateAnalysisTest {
protected:
    // A few items of each kind, a work analysed into two of them, and the work
    // measured on a floor of a project.
    void addExample(double measured = 10)
    {
        // MASON sorts before Mason's labour, so the labour picker's second entry carries 100002;
        // the quote in the second name is kept so the editors meet it too.
        addResource(kMaterials, 1, "CEMENT", "Bag", 350.0);
        addResource(kMaterials, 2, "SAND", "Cu.M", 40.0);
        addResource(kLabours, 100001, "MASON", "Day", 500.0);
        addResource(kLabours, 100002, "Mason's labour", "Day", 300.0);
        addResource(kMachines, 200001, "MIXER", "Hr", 30.0);
        addWork({kWork, "Brick work"});
        // Only CEMENT is analysed into the work, at 0.0125 per unit of work, so only a CEMENT pick
        // proposes a quantity; SAND, MASON and MIXER come with their master rate alone.
        addLine(kMaterials, kWork, 1, 0.0125);
        addProject(kProject);
        // Ten units by default, so the CEMENT proposal is 0.0125 × 10 = 0.125.
        addMeasured(kProject, kFloor, kWork, measured);
    }

    // The measured row's per-unit costs start as 1, 2, 3 and 4 in MLRate, MRate, LRate and ERate,
    // so any test that expects nothing saved checks for "1|2|3|4".
    static void addMeasured(const QString& project, int floor, int work, double qty)
    {
        TestData::insert(QStringLiteral("Project Works1"), {{"ProjectID", project},
                                                            {"SectionID", floor},
                                                            {"WorkID", work},
                                                            {"SlNo", 1},
                                                            {"Quantity", qty},
                                                            {"MLRate", 1.0},
                                                            {"MRate", 2.0},
                                                            {"LRate", 3.0},
                                                            {"ERate", 4.0}});
    }

    // Each consumption table names its item, quantity and rate columns differently (MaterialID,
    // UMPerUW and Rate against LabourID, ULperUW and Wage), so the caller passes them; every
    // stored line gets the same fixed date, which the grids show once it is loaded.
    static void addConsumed(const char* table, const char* item, const char* qty, const char* rate,
                            const QString& project, int floor, int work, int id, double q, double r)
    {
        TestData::insert(QString::fromLatin1(table), {{"ProjectID", project},
                                                      {"SectionID", floor},
                                                      {"WorkID", work},
                                                      {item, id},
                                                      {"CDate", QDate(2026, 3, 5)},
                                                      {qty, q},
                                                      {rate, r}});
    }

    // Shows the consumptions as the measurement book does: gCaller the main window,
    // the work in the labels, the labour contract in its box.
    void openWork(const QString& qty, const QString& contract, const std::function<void(frmRA1&)>& fn,
                  int work = kWork)
    {
        // Set before the form shows; the first test checks it is still the main window once the
        // form is up.
        gCaller = ui::mainForm();
        auto& f = ui::form<frmRA1>();
        f.lblPID.setCaption(kProject);
        f.lblSID.setCaption(QString::number(kFloor));
        f.lblWorkID.setCaption(QString::number(work));
        f.lblWork.setCaption(QStringLiteral("Brick work"));
        f.lblQty.setCaption(qty);
        f.lblUnit.setCaption(QStringLiteral("Cu.M"));
        // The labour contract goes in as the text of a box the user may type into, not as a
        // caption, and is shown back exactly as given.
        f.lblTot3.setText(contract);
        f.lblrow.setCaption(QStringLiteral("3"));
        // The handler is registered before showModal so that it runs while the form is modal;
        // shown fails the test if the form never came up and fn was skipped.
        bool shown = false;
        runtime.onModal<frmRA1>([&](frmRA1& g) {
            shown = true;
            fn(g);
        });
        f.showModal();
        EXPECT_TRUE(shown);
    }

    // One section's picker, quantity box, rate box, add button and grid, so the three kinds of
    // resource can be driven by one code path.
    struct Entry {
        ui::ComboBox& item;
        ui::TextBox& qty;
        ui::TextBox& rate;
        ui::CommandButton& add;
        ui::FlexGrid& grid;
    };
    // Machines are handled by the return after the switch, so every path returns and an enumerator
    // value outside the three cases also lands on the machine controls.
    static Entry entry(frmRA1& f, ResourceKind kind)
    {
        switch (kind) {
        case ResourceKind::Material: return {f.cmbMaterials, f.txtUM, f.txtRate, f.cmdDown, f.grd};
        case ResourceKind::Labour: return {f.cmbLabours, f.txtUL, f.txtWage, f.cmdDown2, f.grd2};
        case ResourceKind::Machine: break;
        }
        return {f.cmbMachines, f.txtUE, f.txtRent, f.cmdDown3, f.grd3};
    }

    // An item picked, its quantity and rate typed over the proposal, added.
    static void add(frmRA1& f, ResourceKind kind, const QString& item, const QString& qty, const QString& rate)
    {
        // The pick comes first because it fills in the proposed quantity and rate; typing the
        // quantity and rate afterwards overwrites that proposal.
        Entry e = entry(f, kind);
        choose(e.item, item);
        retype(e.qty, qty);
        retype(e.rate, rate);
        click(e.add);
    }

    // In the order material cost, labour charge, labour contract, machine charge and net, as the
    // captions run from Label8 to Label17.
    static QStringList totals(frmRA1& f)
    {
        return {f.lblTot1.Text(), f.lblTot2.Text(), f.lblTot3.Text(), f.lblTot4.Text(), f.lblTot.Text()};
    }

    // A line added without touching the date picker carries today's date, in the short form the
    // grids use.
    static QString today() { return db::formatShortDate(ui::Now().date()); }

    // Ordered by rowid, so rows come back in insertion order; the expectations show columns joined
    // by ':' and rows by '|'.
    static QString stored(const char* table, const QString& project = kProject, int floor = kFloor, int work = kWork)
    {
        return rows(QStringLiteral("select * from [%1] where ProjectID = ? and SectionID = ? and WorkID = ? "
                                   "order by rowid")
                        .arg(QString::fromLatin1(table)),
                    {project, floor, work});
    }

    // The four per-unit costs of the measured row, joined by '|'.
    static QString perUnit(int floor = kFloor)
    {
        return row(QStringLiteral("select MLRate, MRate, LRate, ERate from [Project Works1] where ProjectID = ? and "
                                  "SectionID = ? and WorkID = ?"),
                   {kProject, floor, kWork});
    }
};

TEST_F(Consumptions, AnEmptyWorkAsHandedOver)
{
    // The net is 0 + 0 + 200 + 0 = 200.00; the contract stays "200" as typed while the computed
    // totals carry two decimals.
    addExample();
    openWork("10", "200", [&](frmRA1& f) {
        EXPECT_EQ(f.Caption(), "Consumptions");
        EXPECT_EQ(gCaller, static_cast<FormBase*>(ui::mainForm()));
        for (FlexGrid* g : {&f.grd, &f.grd2, &f.grd3}) {
            EXPECT_EQ(titles(*g), QStringList({" ID ", " Description", "Date", "Quantity", "Unit", "Rate", "Amount"}));
            // Each grid opens with a single empty row, which is where added lines go.
            EXPECT_EQ(gridRows(*g), QStringList({"||||||"}));
            QList<int> widths;
            for (int c = 0; c < g->Cols(); ++c)
                widths << g->ColWidth(c);
            EXPECT_EQ(widths, QList<int>({600, 2000, 1000, 1000, 500, 500, 1000}));
        }
        EXPECT_EQ(totals(f), QStringList({"0.00", "0.00", "200", "0.00", "200.00"}));
        // the pickers sorted, each item with its number
        EXPECT_EQ(f.cmbLabours.List(0), "MASON");
        // The second labour entry is Mason's labour, so its item data is its number.
        EXPECT_EQ(f.cmbLabours.ItemData(1), 100002);
        EXPECT_EQ(f.dtpdoc.Value(), ui::Now().date());
        EXPECT_EQ(f.dtpdoc.CustomFormat(), "dd MMMM yyyy");
        // the captions and which boxes take typing
        EXPECT_EQ(f.Label8.Caption(), "Material &Cost");
        EXPECT_EQ(f.Label9.Caption(), "Labour C&harge");
        EXPECT_EQ(f.Label10.Caption(), "Labour &Contract");
        EXPECT_EQ(f.Label11.Caption(), "Machine C&harge");
        EXPECT_EQ(f.Label17.Caption(), "&Net");
        // Only the material cost and the labour contract take typing; the labour charge, the
        // machine charge and the net are locked and come from the lines.
        EXPECT_FALSE(f.lblTot1.Locked());
        EXPECT_FALSE(f.lblTot3.Locked());
        EXPECT_TRUE(f.lblTot2.Locked());
        EXPECT_TRUE(f.lblTot4.Locked());
        EXPECT_TRUE(f.lblTot.Locked());
        EXPECT_EQ(f.cmdOK.Caption(), "&Save");
        // Save is not the default button, so Enter in a box does not save; Exit is the cancel
        // button, so Escape leaves.
        EXPECT_FALSE(f.cmdOK.Default());
        EXPECT_EQ(f.cmdCancel.Caption(), "E&xit");
        EXPECT_TRUE(f.cmdCancel.Cancel());
        // a change of the labour contract recomputes the net
        retype(f.lblTot3, "250");
        EXPECT_EQ(f.lblTot.Text(), "250.00");
    });
}

TEST_F(Consumptions, APickProposesTheAnalysedQuantityForTheMeasuredOne)
{
    addExample();
    openWork("10", "0", [&](frmRA1& f) {
        choose(f.cmbMaterials, "CEMENT");
        // 0.0125 x 10 is 0.125, which goes to the even cent
        EXPECT_EQ(f.txtUM.Text(), "0.12");
        EXPECT_EQ(f.lblu1.Caption(), "Bag");
        EXPECT_EQ(f.txtRate.Text(), "350");
        // SAND is not in the work's analysis, so the quantity is cleared while its master rate of
        // 40 is still proposed.
        choose(f.cmbMaterials, "SAND");
        EXPECT_EQ(f.txtUM.Text(), "");
        EXPECT_EQ(f.txtRate.Text(), "40");
        // Messages are queued before the click that raises them.
        runtime.expectMessage("Please enter the Quantity.");
        click(f.cmdDown);
        EXPECT_EQ(runtime.focused(), &f.txtUM);
        // Two rows means the header and the empty row only: nothing was added.
        EXPECT_EQ(f.grd.Rows(), 2);
    });
}

TEST_F(Consumptions, AddedLinesAndTheirAmounts)
{
    addExample();
    openWork("10", "0", [&](frmRA1& f) {
        // 1.333 × 3 = 3.999, which the new row shows as 4 and the material cost as 4.00.
        add(f, ResourceKind::Material, "CEMENT", "1.333", "3");
        EXPECT_EQ(gridRows(f.grd), QStringList({"1|CEMENT|" + today() + "|1.333|Bag|3|4", "||||||"}));
        EXPECT_EQ(f.lblTot1.Text(), "4.00");
        // leaving the quantity cell gives the amount in full
        runtime.dismissPopup();
        clickCell(f.grd, 1, 3);
        runtime.dismissPopup();
        clickCell(f.grd, 1, 4);
        // Once the quantity cell is left, the amount is recomputed without rounding; the total
        // still shows two decimals.
        EXPECT_EQ(f.grd.TextMatrix(1, 6), "3.999");
        EXPECT_EQ(f.lblTot1.Text(), "4.00");

        // a negative quantity is taken and lowers the totals; an empty rate counts 0
        add(f, ResourceKind::Machine, "MIXER", "-5", "2");
        add(f, ResourceKind::Machine, "MIXER", "3", "");
        EXPECT_EQ(gridRows(f.grd3), QStringList({"200001|MIXER|" + today() + "|-5|Hr|2|-10",
                                                  "200001|MIXER|" + today() + "|3|Hr|0|0", "||||||"}));
        // The net is 4 + 0 + 0 - 10 = -6.00, with the contract left at "0".
        EXPECT_EQ(totals(f), QStringList({"4.00", "0.00", "0", "-10.00", "-6.00"}));
    });
}

TEST_F(Consumptions, RefusedEntriesSayWhatIsMissing)
{
    addExample();
    openWork("10", "0", [&](frmRA1& f) {
        struct Case {
            ResourceKind kind;
            const char* item;
            const char* noItem;
            const char* blank;
            const char* update;
        };
        // For each section: the message when nothing is picked, the message when Update finds an
        // empty picker, and the name of that section's Update menu item.
        const Case cases[] = {
            {ResourceKind::Material, "CEMENT", "Please select the Material.", "Material can't be blank", "mnuUpdate"},
            {ResourceKind::Labour, "MASON", "Please select the Labour.", "Labour can't be blank", "mnuUpdate2"},
            {ResourceKind::Machine, "MIXER", "Please select the Machine.", "Machines can't be blank", "mnuUpdate3"},
        };
        for (const Case& c : cases) {
            Entry e = entry(f, c.kind);
            runtime.expectMessage(QString::fromLatin1(c.noItem));
            // With nothing picked, the message is shown and focus returns to the picker.
            click(e.add);
            EXPECT_EQ(runtime.focused(), &e.item);
            choose(e.item, QString::fromLatin1(c.item));
            // A quantity of 0 is refused like an empty one, and focus goes to the quantity box.
            retype(e.qty, "0");
            runtime.expectMessage("Please enter the Quantity.");
            click(e.add);
            EXPECT_EQ(runtime.focused(), &e.qty);
            retype(e.qty, "2");
            click(e.add);
            // Three rows are the header, the one line and the empty row; the steps below work on
            // row 1, so the test stops here if that line is missing.
            ASSERT_EQ(e.grid.Rows(), 3);
            // Update with an empty picker changes nothing
            const QStringList before = gridRows(e.grid);
            // The picker is emptied directly, then Update is queued for the left click on row 1.
            e.item.setText(QString());
            runtime.choosePopup(QString::fromLatin1(c.update));
            runtime.expectMessage(QString::fromLatin1(c.blank));
            clickCell(e.grid, 1, 1);
            EXPECT_EQ(runtime.focused(), &e.item);
            EXPECT_EQ(gridRows(e.grid), before);
        }
    });
}

TEST_F(Consumptions, UpdateDeleteAndDeleteAll)
{
    addExample();
    openWork("10", "0", [&](frmRA1& f) {
        // 2 × 500 + 1 × 500 gives a labour charge of 1500.
        add(f, ResourceKind::Labour, "MASON", "2", "500");
        add(f, ResourceKind::Labour, "MASON", "1", "500");
        choose(f.cmbLabours, "Mason's labour");
        retype(f.txtUL, "4");
        retype(f.txtWage, "12.5");
        // Update on row 2 replaces its item, quantity and rate: 4 × 12.5 = 50, so the total is
        // 1000 + 50 = 1050.00.
        runtime.choosePopup("mnuUpdate2");
        clickCell(f.grd2, 2, 1);
        EXPECT_EQ(gridRows(f.grd2)[1], "100002|Mason's labour|" + today() + "|4|Day|12.5|50");
        EXPECT_EQ(f.lblTot2.Text(), "1050.00");
        // Deleting row 1 removes its 1000 and leaves 50.00.
        runtime.choosePopup("mnuDel2");
        runtime.expectMessage("Deleted.");
        clickCell(f.grd2, 1, 1);
        EXPECT_EQ(f.lblTot2.Text(), "50.00");
        runtime.choosePopup("mnuDelAll2");
        // Answered No, both lines stay: header, line and empty row make three.
        runtime.expectMessage("Are you sure ?", vbNo);
        clickCell(f.grd2, 1, 1);
        EXPECT_EQ(f.grd2.Rows(), 3);
        runtime.choosePopup("mnuDelAll2");
        // Answered Yes, a second message confirms the deletion and the grid is back to its single
        // empty row.
        runtime.expectMessage("Are you sure ?", vbYes);
        runtime.expectMessage("Deleted");
        clickCell(f.grd2, 1, 1);
        EXPECT_EQ(gridRows(f.grd2), QStringList({"||||||"}));
        EXPECT_EQ(f.lblTot2.Text(), "0.00");
    });
}

TEST_F(Consumptions, EachGridMenuEditsDeletesAndClearsOnlyItsOwnLines)
{
    addExample();
    const std::pair<ResourceKind, const char*> cases[] = {
        {ResourceKind::Material, "CEMENT"}, {ResourceKind::Labour, "MASON"}, {ResourceKind::Machine, "MIXER"}};
    openWork("10", "0", [&](frmRA1& f) {
        for (const auto& [kind, item] : cases) {
            // Every section gets a line of 2 × 10 and one of 1 × 10, a total of 30 each.
            add(f, kind, QString::fromLatin1(item), "2", "10");
            add(f, kind, QString::fromLatin1(item), "1", "10");
        }
        for (const ResourceKind kind : {ResourceKind::Material, ResourceKind::Labour, ResourceKind::Machine}) {
            const Section c = sectionOf(f, kind);
            SCOPED_TRACE(c.menu);
            // A snapshot of the other two sections' rows and totals, compared at the end to show
            // this section's menu touched nothing of theirs.
            const auto others = [&] {
                QStringList out;
                for (const auto& o : cases)
                    if (o.first != kind)
                        out << gridRows(sectionOf(f, o.first).grid) << sectionOf(f, o.first).total.Text();
                return out;
            };
            const QStringList untouched = others();
            // Counts only real lines; the empty row's first cell is blank, so its text starts with
            // '|'.
            const auto lines = [&] {
                int n = 0;
                for (const QString& r : gridRows(c.grid))
                    n += r.startsWith('|') ? 0 : 1;
                return n;
            };

            // only the left button opens the menu, and it is the grid's own
            const int before = int(runtime.popupsShown().size());
            // A right click must open no menu; only the following left click may add an entry to
            // popupsShown.
            clickCell(c.grid, 1, 1, vbRightButton);
            runtime.dismissPopup();
            clickCell(c.grid, 1, 1);
            EXPECT_EQ(runtime.popupsShown().mid(before), QStringList({c.menu}));

            // Edit, Update and Delete on the empty last row do nothing
            const QStringList shown = gridRows(c.grid);
            // Any editor opening here fails the test, since Edit on the empty last row must do
            // nothing.
            runtime.onModal<frmRAEdMat1>([](frmRAEdMat1&) { ADD_FAILURE() << "an editor opened"; });
            runtime.onModal<frmRAEdLab1>([](frmRAEdLab1&) { ADD_FAILURE() << "an editor opened"; });
            runtime.onModal<frmRAEdMac1>([](frmRAEdMac1&) { ADD_FAILURE() << "an editor opened"; });
            for (const char* menuItem : {c.edit, c.update, c.del})
                chooseFromGridMenu(c.grid, c.grid.Rows() - 1, menuItem);
            EXPECT_EQ(gridRows(c.grid), shown);

            // Deleting the 2 × 10 line leaves the 1 × 10 line, a total of 10.00.
            chooseFromGridMenu(c.grid, 1, c.del, {{"Deleted."}});
            EXPECT_EQ(lines(), 1);
            EXPECT_EQ(c.total.Text(), "10.00");
            // answered No, Delete All keeps the lines
            chooseFromGridMenu(c.grid, 1, c.delAll, {{"Are you sure ?", vbNo}});
            EXPECT_EQ(lines(), 1);
            EXPECT_EQ(c.total.Text(), "10.00");
            chooseFromGridMenu(c.grid, 1, c.delAll, {{"Are you sure ?", vbYes}, {"Deleted"}});
            EXPECT_EQ(lines(), 0);
            EXPECT_EQ(c.total.Text(), "0.00");
            EXPECT_EQ(others(), untouched);
        }
        // With all three sections cleared and the contract at 0, the net is 0.00.
        EXPECT_EQ(f.lblTot.Text(), "0.00");
    });
}

// The menus over the grids of the three windows of lines, each item as its name and
// caption, "!" after an item the window hides.
TEST_F(Consumptions, TheGridMenusOfTheWindowsOfLines)
{
    addExample();
    // Each item is written as its name, '=' and its caption, with '!' when hidden; items are
    // joined by spaces.
    const auto menu = [](const Menu& m) {
        QStringList out;
        for (const Menu* i : m.items())
            out << i->Name() + '=' + i->Caption() + (i->Visible() ? "" : "!");
        return out.join(' ');
    };
    const QString copyAndPaste = QStringLiteral("mnuSep1=- mnuCopy=Copy mnuPaste=Paste ");
    const QString hiddenCopyAndPaste = QStringLiteral("mnuSep1=-! mnuCopy=Copy! mnuPaste=Paste! ");
    // The given piece is spliced in between Delete All and the cancel separator.
    const auto materials = [](const QString& own) {
        return "mnuEdit=&Edit mnuUpdate=&Update mnuDel=&Delete mnuDelAll=Delete &All " + own +
               "mnuSepC1=- mnuC1=&Cancel Menu";
    };
    // The labour menu has no access keys on Update, Delete and Delete All in any of the three
    // windows.
    const QString labours =
        QStringLiteral("mnuEdit2=&Edit mnuUpdate2=Update mnuDel2=Delete mnuDelAll2=Delete All mnuSepC2=- "
                       "mnuC2=&Cancel Menu");
    const auto machines = [](const char* update) {
        return QStringLiteral("mnuEdit3=&Edit mnuUpdate3=%1 mnuDel3=&Delete mnuDelAll3=Delete &All mnuSepC3=- "
                              "mnuC3=&Cancel Menu")
            .arg(QLatin1String(update));
    };
    struct Case {
        const char* window;
        QString materials, labours, machines;
    };
    // the analyses' machine Update has no access key; only the master analysis copies
    // and pastes
    const Case cases[] = {
        {"frmRA", materials(copyAndPaste), labours, machines("Update")},
        {"frmRAEst", materials(hiddenCopyAndPaste), labours, machines("Update")},
        {"frmRA1", materials({}), labours, machines("&Update")},
    };
    // The menu objects themselves are hidden; they only appear as popups over the grids.
    const auto check = [&](const Case& c, const Menu& m1, const Menu& m2, const Menu& m3) {
        SCOPED_TRACE(c.window);
        for (const Menu* m : {&m1, &m2, &m3})
            EXPECT_FALSE(m->Visible()) << m->Name().toStdString();
        EXPECT_EQ(menu(m1), c.materials);
        EXPECT_EQ(menu(m2), c.labours);
        EXPECT_EQ(menu(m3), c.machines);
    };
    // The master analysis and the project analysis are opened through fixture helpers, and the
    // consumptions form through openWork, so that each window's three menus can be read.
    openMaster({}, [&](frmRA& f) { check(cases[0], f.mnuGrd, f.mnugrd2, f.mnuGrd3); });
    openProject(kProject, kFloor, kWork, "Brick work",
                [&](frmRAEst& f) { check(cases[1], f.mnuGrd, f.mnugrd2, f.mnuGrd3); });
    openWork("10", "0", [&](frmRA1& f) { check(cases[2], f.mnuGrd, f.mnugrd2, f.mnuGrd3); });
}

TEST_F(Consumptions, SavingWritesTheLinesAndTheCostsPerUnit)
{
    addExample(4);
    // another floor and another work keep theirs
    addConsumed("WMaterials1", "MaterialID", "UMPerUW", "Rate", kProject, kFloor + 1, kWork, 2, 7, 8);
    addConsumed("WMaterials1", "MaterialID", "UMPerUW", "Rate", kProject, kFloor, kWork + 1, 2, 7, 8);
    // A stored labour line of 9 × 9 = 81 is loaded when the form opens.
    addConsumed("WLabours1", "LabourID", "ULperUW", "Wage", kProject, kFloor, kWork, 100001, 9, 9);
    openWork("4", "200", [&](frmRA1& f) {
        // the stored labour line is loaded, then replaced
        EXPECT_EQ(gridRows(f.grd2), QStringList({"100001|MASON|05-03-2026|9|Day|9|81", "||||||"}));
        runtime.choosePopup("mnuDelAll2");
        runtime.expectMessage("Are you sure ?", vbYes);
        runtime.expectMessage("Deleted");
        clickCell(f.grd2, 1, 1);

        // 2 × 12.3456 = 24.6912 and 2 × 37.6544 = 75.3088, so the material cost comes to exactly
        // 100.00.
        add(f, ResourceKind::Material, "CEMENT", "2", "12.3456");
        add(f, ResourceKind::Material, "CEMENT", "2", "37.6544");
        add(f, ResourceKind::Labour, "MASON", "0.1", "500");
        add(f, ResourceKind::Machine, "MIXER", "1", "30");
        // The net is 100 + 50 + 200 + 30 = 330.00.
        EXPECT_EQ(totals(f), QStringList({"100.00", "50.00", "200", "30.00", "330.00"}));
        runtime.expectMessage("Saved..");
        click(f.cmdOK);
        EXPECT_EQ(f.grd.Rows(), 4); // the form stays as it was
        // saving again gives the same rows
        runtime.expectMessage("Saved..");
        click(f.cmdOK);
    });
    // Each figure is divided by the measured 4: the net 330 / 4 = 82.5, materials 100 / 4 = 25,
    // the contract 200 / 4 = 50 and machines 30 / 4 = 7.5.
    EXPECT_EQ(perUnit(), "82.5|25|50|7.5");
    const QString date = today();
    // Rates are stored to the cent, so 12.3456 becomes 12.35 and 37.6544 becomes 37.65.
    EXPECT_EQ(stored("WMaterials1"), QString("P1:2:9001:1:%1:2:12.35|P1:2:9001:1:%1:2:37.65").arg(date));
    EXPECT_EQ(stored("WLabours1"), QString("P1:2:9001:100001:%1:0.1:500").arg(date));
    EXPECT_EQ(stored("WMachines1"), QString("P1:2:9001:200001:%1:1:30").arg(date));
    EXPECT_EQ(count("WMaterials1", "SectionID = ?", {kFloor + 1}), 1);
    EXPECT_EQ(count("WMaterials1", "WorkID = ?", {kWork + 1}), 1);

    // reloaded: the rate as stored, the amount from it
    ui::form<frmRA1>().Unload();
    openWork("4", "200", [&](frmRA1& f) {
        // The amounts are recomputed from the stored rates: 2 × 12.35 = 24.7 and 2 × 37.65 = 75.3.
        EXPECT_EQ(gridRows(f.grd)[0], "1|CEMENT|" + today() + "|2|Bag|12.35|24.7");
        EXPECT_EQ(gridRows(f.grd)[1], "1|CEMENT|" + today() + "|2|Bag|37.65|75.3");
    });
}

TEST_F(Consumptions, ATypedMaterialCostIsWhatTheNetAndTheSaveUse)
{
    addExample(4);
    openWork("4", "200", [&](frmRA1& f) {
        add(f, ResourceKind::Material, "CEMENT", "1", "100");
        // The typed 120 replaces the lines' 100, giving a net of 120 + 0 + 200 + 0 = 320.00.
        retype(f.lblTot1, "120");
        EXPECT_EQ(f.lblTot.Text(), "320.00");
        runtime.expectMessage("Saved..");
        click(f.cmdOK);
    });
    // 320 / 4 = 80, 120 / 4 = 30, 200 / 4 = 50, and 0 for machines.
    EXPECT_EQ(perUnit(), "80|30|50|0");
}

TEST_F(Consumptions, AWorkMeasuredAsNothingKeepsItsCostsPerUnit)
{
    // Measured as zero, so there is nothing to divide the costs by.
    addExample(0);
    openWork("0", "0", [&](frmRA1& f) {
        add(f, ResourceKind::Material, "SAND", "3", "40");
        runtime.expectMessage("Saved..");
        click(f.cmdOK);
    });
    // The per-unit costs keep their seeded values, while the line itself is still stored.
    EXPECT_EQ(perUnit(), "1|2|3|4");
    EXPECT_EQ(count("WMaterials1"), 1);
}

TEST_F(Consumptions, AFailedSaveLeavesEveryTableAsItWas)
{
    addExample(4);
    addConsumed("WMaterials1", "MaterialID", "UMPerUW", "Rate", kProject, kFloor, kWork, 2, 7, 8);
    addConsumed("WLabours1", "LabourID", "ULperUW", "Wage", kProject, kFloor, kWork, 100001, 9, 9);
    // Snapshots of both tables before the save, compared after the failure.
    const QString materials = stored("WMaterials1"), labours = stored("WLabours1");
    openWork("4", "200", [&](frmRA1& f) {
        add(f, ResourceKind::Material, "CEMENT", "1", "100");
        // a date the database cannot read, on the second table written
        f.grd2.setTextMatrix(1, 2, "31-02-2026");
        // The failure message mentions the date column.
        runtime.expectMessageContaining("CDate");
        click(f.cmdOK);
        // After the failure the form still holds the loaded line and the added one.
        EXPECT_EQ(gridRows(f.grd), QStringList({"2|SAND|05-03-2026|7|Cu.M|8|56", "1|CEMENT|" + today() + "|1|Bag|100|100", "||||||"}));
    });
    // The materials table, written before the labours table, is back as it was, so the earlier
    // write was undone along with the failed one.
    EXPECT_EQ(stored("WMaterials1"), materials);
    EXPECT_EQ(stored("WLabours1"), labours);
    EXPECT_EQ(perUnit(), "1|2|3|4");
}

// A figure past what a number holds, an amount or a sum of amounts or a cost per unit,
// is refused with "Overflow" rather than shown as "Infinity" and stored as another.
TEST_F(Consumptions, FiguresPastWhatANumberHoldsAreRefusedAndNothingIsStored)
{
    addExample(4);
    // A 1 followed by 200 zeros, 10^200; the next is 10^108.
    const QString e200 = QStringLiteral("1") + QString(200, QLatin1Char('0'));
    const QString e108 = QStringLiteral("1") + QString(108, QLatin1Char('0'));
    const struct {
        const char* what;
        const char* measured;
        std::function<void(frmRA1&)> steps;
    } cases[] = {
        {"a line's amount", "4",
         [&](frmRA1& f) {
             runtime.expectMessage("Overflow");
             // 10^200 × 10^200 = 10^400 is past the largest double, about 1.8 × 10^308, so the
             // line is refused and the grid keeps only its empty row.
             add(f, ResourceKind::Material, "CEMENT", e200, e200);
             EXPECT_EQ(gridRows(f.grd), QStringList({"||||||"}));
         }},
        {"the sum of two amounts", "4",
         [&](frmRA1& f) {
             // 10^200 × 10^108 = 10^308 still fits; a second equal amount would make the sum 2 ×
             // 10^308, which does not.
             add(f, ResourceKind::Material, "CEMENT", e200, e108);
             runtime.expectMessage("Overflow");
             add(f, ResourceKind::Material, "SAND", e200, e108);
             // The refused second line is not added: header, one line and the empty row.
             EXPECT_EQ(f.grd.Rows(), 3);
             // the same sum reached by changing a line's rate in its cell
             add(f, ResourceKind::Material, "SAND", e200, "1");
             f.grd.setTextMatrix(2, frmRA1::colRate, e108);
             f.grd.setTextMatrix(2, frmRA1::colAmount, "1E+308");
             runtime.expectMessage("Overflow");
             click(f.cmdOK);
         }},
        {"a cost per unit", "0.001",
         [&](frmRA1& f) {
             add(f, ResourceKind::Material, "CEMENT", e200, e108);
             runtime.expectMessage("Overflow");
             click(f.cmdOK);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openWork(QLatin1String(c.measured), "0", c.steps);
        // Unloaded between cases so each case opens on a fresh form; after each, nothing is stored
        // and the per-unit costs are unchanged.
        ui::form<frmRA1>().Unload();
        EXPECT_EQ(count("WMaterials1"), 0);
        EXPECT_EQ(perUnit(), "1|2|3|4");
    }
}

TEST_F(Consumptions, AMasterOpenedFirstLosesNoUnsavedLines)
{
    addExample();
    openWork("10", "0", [&](frmRA1& f) {
        add(f, ResourceKind::Material, "CEMENT", "1", "100");
        // The master window closes as soon as it opens.
        runtime.onModal<frmMaterials>([](frmMaterials&) {});
        click(f.cmdElipse);
        // Header, the added line and the empty row: the line survived the master window opening
        // and closing.
        EXPECT_EQ(f.grd.Rows(), 3);
        EXPECT_EQ(f.lblTot1.Text(), "100.00");
    });
}

// ---- the row editors ----------------------------------------------------------------------------

class ConsumptionEditors : public Consumptions {
protected:
    // "&Edit" on a line of a section, the editor driven by fn.
    void edit(frmRA1& f, ResourceKind kind, int row, const std::function<void(RateRowEditor&)>& fn)
    {
        // One driver is registered for all three editor types, since which editor opens depends on
        // the section; shown fails the test if none opened.
        bool shown = false;
        auto drive = [&](RateRowEditor& e) {
            shown = true;
            fn(e);
        };
        runtime.onModal<frmRAEdMat1>(drive);
        runtime.onModal<frmRAEdLab1>(drive);
        runtime.onModal<frmRAEdMac1>(drive);
        const char* item = kind == ResourceKind::Material ? "mnuEdit"
                           : kind == ResourceKind::Labour ? "mnuEdit2"
                                                          : "mnuEdit3";
        // The Edit item is queued, then the left click on the row opens the menu that chooses it.
        runtime.choosePopup(QString::fromLatin1(item));
        clickCell(entry(f, kind).grid, row, 1);
        EXPECT_TRUE(shown);
    }
};

TEST_F(ConsumptionEditors, TheThreeEditorsOpenOnTheLine)
{
    addExample();
    struct Case {
        ResourceKind kind;
        const char* item;
        const char* name;
        const char* caption;
        const char* rateCaption;
    };
    const Case cases[] = {
        {ResourceKind::Material, "SAND", "frmRAEdMat1", "Edit Material Info", "Rate"},
        {ResourceKind::Labour, "MASON", "frmRAEdLab1", "Edit Labour Info", "Wage"},
        {ResourceKind::Machine, "MIXER", "frmRAEdMac1", "Edit Machine Info", "Rate"},
    };
    openWork("10", "0", [&](frmRA1& f) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The date is picked before the line is added, so the line carries it and the editor
            // must open on it.
            pickDate(f.dtpdoc, QDate(2026, 1, 15));
            add(f, c.kind, QString::fromLatin1(c.item), "2", "7");
            edit(f, c.kind, 1, [&](RateRowEditor& e) {
                EXPECT_EQ(e.Name(), c.name);
                EXPECT_EQ(e.Caption(), c.caption);
                EXPECT_EQ(e.Label6.Caption(), c.rateCaption);
                EXPECT_TRUE(e.dtpdoc.Visible());
                EXPECT_EQ(e.dtpdoc.Value(), QDate(2026, 1, 15));
                EXPECT_FALSE(e.lblRate.Locked());
                // While an editor is open, gCaller is the consumptions form that opened it.
                EXPECT_EQ(gCaller, static_cast<FormBase*>(&f));
                pickDate(e.dtpdoc, QDate(2026, 2, 1));
                click(e.cmdOK);
            });
            // The date picked in the editor is written back into the line's date column.
            EXPECT_EQ(entry(f, c.kind).grid.TextMatrix(1, 2), "01-02-2026");
        }
    });
}

TEST_F(ConsumptionEditors, TheRatesTheEditorsFind)
{
    addExample();
    // A project rate for CEMENT, which the editor prefers over the rate typed for the line.
    addListRate(kMaterials, kProject, 1, 12.345);
    openWork("10", "0", [&](frmRA1& f) {
        add(f, ResourceKind::Material, "CEMENT", "3", "100");
        add(f, ResourceKind::Labour, "Mason's labour", "3", "100");
        add(f, ResourceKind::Machine, "MIXER", "3", "100");
        // the project's rate replaces the recorded one, the amount in full
        edit(f, ResourceKind::Material, 1, [&](RateRowEditor& e) {
            // 3 × 12.345 = 37.035, shown in full.
            EXPECT_EQ(e.lblRate.Text(), "12.345");
            EXPECT_EQ(e.lblAmt.Caption(), "37.035");
            click(e.cmdOK);
        });
        EXPECT_EQ(gridRows(f.grd)[0], "1|CEMENT|" + today() + "|3|Bag|12.345|37.035");
        EXPECT_EQ(f.lblTot1.Text(), "37.03"); // 37.035 stands just below the half
        // a master rate comes with the amount in cents; a quote in the name is no fault
        edit(f, ResourceKind::Labour, 1, [&](RateRowEditor& e) {
            // The master wage for Mason's labour replaces the typed 100.
            EXPECT_EQ(e.lblRate.Text(), "300");
            EXPECT_EQ(e.lblID.Caption(), "100002");
            retype(e.txtQty, "");
            // a rate with two points: the amount from its leading number, the cell as typed
            retype(e.lblRate, "1.2.3");
            EXPECT_EQ(e.lblAmt.Caption(), "0");
            click(e.cmdOK);
        });
        EXPECT_EQ(gridRows(f.grd2)[0], "100002|Mason's labour|" + today() + "|1|Day|1.2.3|1.2");
        EXPECT_EQ(f.lblTot2.Text(), "1.20");
    });
}

TEST_F(ConsumptionEditors, ANameInNeitherTableAndTheQuantityRules)
{
    addExample();
    openWork("10", "0", [&](frmRA1& f) {
        add(f, ResourceKind::Machine, "MIXER", "2", "7");
        // the master's name changed since the line was recorded
        gConn.execute(QStringLiteral("update [Machines] set [Desc] = ? where MID = ?"), {"MIXER 2", 200001});
        edit(f, ResourceKind::Machine, 1, [&](RateRowEditor& e) {
            // With the recorded name no longer in the master, the line's own rate of 7 stays, and
            // the amount is 2 × 7 = 14.
            EXPECT_EQ(e.lblRate.Text(), "7");
            EXPECT_EQ(e.lblAmt.Caption(), "14");
            // A zero quantity is saved as 1, giving an amount and machine charge of 7.
            retype(e.txtQty, "0");
            click(e.cmdOK);
        });
        EXPECT_EQ(gridRows(f.grd3)[0], "200001|MIXER|" + today() + "|1|Hr|7|7");
        EXPECT_EQ(f.lblTot4.Text(), "7.00");
        // an empty name is refused; Cancel changes nothing
        const QStringList before = gridRows(f.grd3);
        edit(f, ResourceKind::Machine, 1, [&](RateRowEditor& e) {
            // With the name emptied, OK is refused and focus returns to the name box; the 9 typed
            // afterwards is discarded by Cancel.
            e.txtDesc.setText(QString());
            runtime.expectMessage("Select a Machine");
            click(e.cmdOK);
            EXPECT_EQ(runtime.focused(), &e.txtDesc);
            retype(e.txtQty, "9");
            click(e.cmdCancel);
        });
        EXPECT_EQ(gridRows(f.grd3), before);
        EXPECT_EQ(f.lblTot4.Text(), "7.00");
    });
}

TEST_F(ConsumptionEditors, AnEditorClosingKeepsTheUnsavedLines)
{
    addExample();
    openWork("10", "0", [&](frmRA1& f) {
        add(f, ResourceKind::Material, "SAND", "2", "40");
        // The editor closes with OK before the second line is added and the master window is
        // opened.
        edit(f, ResourceKind::Material, 1, [&](RateRowEditor& e) { click(e.cmdOK); });
        add(f, ResourceKind::Material, "SAND", "1", "40");
        runtime.onModal<frmMaterials>([](frmMaterials&) {});
        click(f.cmdElipse);
        // Header, both lines and the empty row.
        EXPECT_EQ(f.grd.Rows(), 4);
    });
}
