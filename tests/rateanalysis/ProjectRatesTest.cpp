// A project's own rates of materials, labours and machines: one window configured
// three ways. Each case runs on all three; saving re-rates the project's estimate.
#include "RateAnalysisFixture.h"

#include "app/Commands.h"
#include "rateanalysis/frmPLabRates.h"
#include "rateanalysis/frmPMacRates.h"
#include "rateanalysis/frmPMatRates.h"

using namespace ui;

class ProjectRates : public RateAnalysisTest, public ::testing::WithParamInterface<const ResourceNames*> {
protected:
    const ResourceNames& k = *GetParam();
    // The kind's three items: Z (ZINC SHEET), A (alpha bar) and G (GONE, no longer in
    // its master).
    const int Z = k.first, A = k.first + 1, G = k.first + 2;

    ProjectRatesForm& list()
    {
        switch (k.kind) {
        case ResourceKind::Material: return form<frmPMatRates>();
        case ResourceKind::Labour: return form<frmPLabRates>();
        case ResourceKind::Machine: break;
        }
        return form<frmPMacRates>();
    }

    // Z at 10 and A at 1 for P1, Z at 99 for P2; projects P1, P2, O'NEIL and O'NEILL.
    void addLists()
    {
        addResource(k, Z, "ZINC SHEET", "Sq.M", 1.0);
        addResource(k, A, "alpha bar", "Kg", 2.0);
        for (const char* p : {"P2", "P1", "O'NEILL", "O'NEIL"})
            addProject(p);
        addListRate(k, "P1", Z, 10.0);
        addListRate(k, "P1", A, 1.0);
        addListRate(k, "P2", Z, 99.0);
    }

    // The project's list as stored, "item:rate" in stored order.
    QString listOf(const QString& project)
    {
        return rows(QStringLiteral("select [%1], [%2] from [%3] where ProjectID = ? order by rowid")
                        .arg(s(k.item), s(k.listRate), s(k.list)),
                    {project});
    }

    // A work's costs and build-up: own cost, the two others, OERate, MLRate, Mac, Cont,
    // Wat, OH, TEFRate.
    QString costsOf(const QString& project, int floor, int work)
    {
        return row(QStringLiteral("select [%1], [%2], [%3], OERate, MLRate, Mac, Cont, Wat, OH, TEFRate "
                                  "from [Project Works] where ProjectID = ? and SectionID = ? and WorkID = ?")
                       .arg(s(k.cost), s(k.others[0]), s(k.others[1])),
                   {project, floor, work});
    }

    // Every column of every estimate row, for "nothing changed".
    static QString everyWork()
    {
        return rows(QStringLiteral("select * from [Project Works] order by rowid"));
    }

    int rowOf(ProjectRatesForm& f, int item)
    {
        for (int r = 1; r < f.grd.Rows(); ++r)
            if (f.grd.TextMatrix(r, 0) == QString::number(item))
                return r;
        throw std::runtime_error("item not listed");
    }

    // Types a rate into its cell as a user does: the click opens the editor, the
    // text replaces what it shows.
    void typeRate(ProjectRatesForm& f, int item, const QString& text)
    {
        clickCell(f.grd, rowOf(f, item), ProjectRatesForm::colRate);
        ASSERT_TRUE(f.txt.Visible());
        typeHere(f, text);
    }

    void save(ProjectRatesForm& f)
    {
        runtime.expectMessage("Saved..");
        click(f.cmdOK);
    }
};

INSTANTIATE_TEST_SUITE_P(Kinds, ProjectRates, ::testing::Values(&kMaterials, &kLabours, &kMachines),
                         [](const auto& info) { return std::string(info.param->what); });

// ---- the window ------------------------------------------------------------------------

TEST_P(ProjectRates, TheWindowAsDesigned)
{
    addLists();
    gBgColor = 0x00C0FFEE;
    runtime.onModal(QString::fromLatin1(k.window), [&](FormBase& form) {
        auto& f = dynamic_cast<ProjectRatesForm&>(form);
        EXPECT_EQ(f.Caption(), "Project Rates");
        EXPECT_EQ(f.Label8.Caption(), "&Project ID");
        EXPECT_EQ(titles(f.grd), QStringList({"ID", "Description ", "Rate"}));
        EXPECT_EQ(f.grd.ColAlignment(2), gridAlignRightCenter);
        EXPECT_EQ((std::vector<int>{f.grd.ColWidth(0), f.grd.ColWidth(1), f.grd.ColWidth(2)}),
                  std::vector<int>({700, 1500, 1600}));
        EXPECT_EQ(f.grd.Width(), 4100);
        EXPECT_EQ(f.grd.Rows(), 2);
        EXPECT_EQ(RateAnalysisTest::listOf(f.cmbProjectID), "O'NEIL|O'NEILL|P1|P2");
        EXPECT_EQ(f.cmbProjectID.Text(), "");
        EXPECT_EQ(f.cmdOK.Caption(), "&Save");
        EXPECT_TRUE(f.cmdOK.Default());
        EXPECT_EQ(f.cmdCancel.Caption(), "E&xit");
        EXPECT_TRUE(f.cmdCancel.Cancel());
        EXPECT_FALSE(f.txt.Visible());
        EXPECT_EQ(f.BackColor(), 0x00C0FFEEu);
        EXPECT_EQ(f.grd.BackColorBkg(), 0x00C0FFEEu);
    });
    list().showModal();
}

TEST_P(ProjectRates, ChoosingAProjectListsItsRatesByDescription)
{
    addLists();
    addResource(k, G, "GONE", "Nos", 1.0);
    addListRate(k, "P1", G, 3.0);
    gConn.execute(QStringLiteral("delete from [%1] where [%2] = ?").arg(s(k.master), s(k.item)), {G});

    auto& f = list();
    type(f.cmbProjectID, "P1");
    EXPECT_EQ(f.cmbProjectID.Text(), "P1");
    // the item whose master row is gone is not listed
    EXPECT_EQ(gridRows(f.grd), QStringList({QStringLiteral("%1|Alpha Bar /Kg|1").arg(A),
                                            QStringLiteral("%1|Zinc Sheet /Sq.M|10").arg(Z), "||"}));
    // only what begins a project can be typed
    retype(f.cmbProjectID, "X");
    EXPECT_EQ(f.cmbProjectID.Text(), "P1");
    retype(f.cmbProjectID, "P2");
    EXPECT_EQ(gridRows(f.grd), QStringList({QStringLiteral("%1|Zinc Sheet /Sq.M|99").arg(Z), "||"}));

    // saving P1 as listed drops the item whose master row is gone
    retype(f.cmbProjectID, "P1");
    save(f);
    EXPECT_EQ(listOf("P1"), QStringLiteral("%1:1|%2:10").arg(A).arg(Z));
    EXPECT_EQ(listOf("P2"), QStringLiteral("%1:99").arg(Z));
}

TEST_P(ProjectRates, AQuoteInAProjectCodeFindsThatProjectExactly)
{
    addLists();
    addListRate(k, "O'NEIL", Z, 1.5);
    addListRate(k, "O'NEILL", Z, 2.5);
    auto& f = list();
    type(f.cmbProjectID, "O'NEIL");
    EXPECT_EQ(f.cmbProjectID.Text(), "O'NEIL");
    EXPECT_EQ(gridRows(f.grd), QStringList({QStringLiteral("%1|Zinc Sheet /Sq.M|1.5").arg(Z), "||"}));
    typeRate(f, Z, "4");
    save(f);
    EXPECT_EQ(listOf("O'NEIL"), QStringLiteral("%1:4").arg(Z));
    EXPECT_EQ(listOf("O'NEILL"), QStringLiteral("%1:2.5").arg(Z));
}

// ---- saving and re-rating -----------------------------------------------------------------

TEST_P(ProjectRates, SavingReplacesTheListAndReratesEveryWorkOfTheProject)
{
    addLists();
    struct Work {
        const char* what;
        QString project;
        int floor, work;
        std::vector<std::pair<int, double>> lines; // item, quantity
        double others0, others1;
        db::Value oeRate;
        double mac, cont, wat, oh; // per cent
        QString after;             // costsOf() after the save
    };
    const Work works[] = {
        {"Net 100.00 with 10, 5, 2 and 15 per cent, at the typed rate 20", "P1", 1, 1, {{Z, 5}}, 0, 0, 0.0, 10, 5, 2,
         15, "100|0|0|0|135.48|10|5.5|2.31|17.67|135.48"},
        {"two lines of 0.125 x 1.00 sum to 0.25 before rounding", "P1", 1, 2, {{A, 0.125}, {A, 0.125}}, 0, 0, 0.0, 0,
         0, 0, 0, "0.25|0|0|0|0.25|0|0|0|0|0.25"},
        {"without lines the cost is 0, the others and an empty other expense as stored", "P1", 2, 3, {}, 5, 2.5,
         db::Value(), 10, 0, 0, 0, "0|5|2.5|0|8.25|0.75|0|0|0|8.25"},
        {"a line whose item the list lacks adds nothing", "P1", 2, 4, {{G, 3}, {A, 2}}, 0, 0, 1.0, 0, 0, 0, 0,
         "2|0|0|1|3|0|0|0|0|3"},
        {"the same work on another floor has lines of its own", "P1", 2, 1, {{Z, 1}}, 0, 0, 0.0, 0, 0, 0, 0,
         "20|0|0|0|20|0|0|0|0|20"},
    };
    for (const Work& w : works) {
        ProjectWork pw{.project = w.project, .floor = w.floor, .work = w.work, .oeRate = w.oeRate, .macPer = w.mac,
                       .contPer = w.cont, .watPer = w.wat, .ohPer = w.oh};
        (k.kind == ResourceKind::Material ? pw.lRate : pw.mRate) = w.others0;
        (k.kind == ResourceKind::Machine ? pw.lRate : pw.eRate) = w.others1;
        addProjectWork(pw);
        for (const auto& [item, qty] : w.lines)
            addProjectLine(k, w.project, w.floor, w.work, item, qty);
    }
    // another project's work of the same number on the same floor
    addProjectWork({.project = "P2", .floor = 1, .work = 1, .mRate = 1, .lRate = 2, .eRate = 3, .macPer = 10});
    addProjectLine(k, "P2", 1, 1, Z, 5);
    const QString otherBefore = rows("select * from [Project Works] where ProjectID = 'P2'");

    auto& f = list();
    type(f.cmbProjectID, "P1");
    typeRate(f, Z, "20");
    save(f);
    // the grid shows the rates as typed and stays
    EXPECT_EQ(f.grd.TextMatrix(rowOf(f, Z), 2), "20");
    EXPECT_TRUE(f.loaded());

    EXPECT_EQ(listOf("P1"), QStringLiteral("%1:1|%2:20").arg(A).arg(Z));
    for (const Work& w : works) {
        SCOPED_TRACE(w.what);
        EXPECT_EQ(costsOf(w.project, w.floor, w.work), w.after);
    }
    // what the re-rating does not write
    EXPECT_EQ(rows("select distinct SlNo, Quantity, MarketRate, OESpec from [Project Works] where ProjectID = 'P1'"),
              "1:10:77:kept");
    EXPECT_EQ(row("select MacPer, ContPer, WatPer, OHPer from [Project Works] where WorkID = 1 and SectionID = 1 "
                  "and ProjectID = 'P1'"),
              "10|5|2|15");
    EXPECT_EQ(rows("select * from [Project Works] where ProjectID = 'P2'"), otherBefore);
    EXPECT_EQ(listOf("P2"), QStringLiteral("%1:99").arg(Z));
}

TEST_P(ProjectRates, AnEmptyListSetsEveryWorksCostToNothing)
{
    addLists();
    addProject("P3");
    addProjectWork({.project = "P3", .floor = 1, .work = 1, .mRate = 40, .lRate = 40, .eRate = 40, .ohPer = 10});
    addProjectLine(k, "P3", 1, 1, Z, 2);
    auto& f = list();
    type(f.cmbProjectID, "P3");
    EXPECT_EQ(gridRows(f.grd), QStringList({"||"}));
    save(f);
    EXPECT_EQ(listOf("P3"), "");
    // the other two costs, 80, and 10 per cent on them
    EXPECT_EQ(costsOf("P3", 1, 1), "0|40|40|0|88|0|0|0|8|88");
}

TEST_P(ProjectRates, SaveWithNoProjectIsRefused)
{
    addLists();
    addProjectWork({.project = "P1", .floor = 1, .work = 1, .mRate = 3});
    const QString before = everyWork();
    auto& f = list();
    runtime.expectMessage("Project ID can't be blank");
    click(f.cmdOK);
    EXPECT_EQ(runtime.focused(), &f.cmbProjectID);
    EXPECT_EQ(everyWork(), before);
    EXPECT_EQ(count(s(k.list)), 3);

    // Backspace empties the box; the rows listed are not saved under no project
    type(f.cmbProjectID, "P1");
    type(f.cmbProjectID, "\b");
    EXPECT_EQ(f.cmbProjectID.Text(), "");
    runtime.expectMessage("Project ID can't be blank");
    click(f.cmdOK);
    EXPECT_EQ(count(s(k.list)), 3);
}

// ---- typing rates -------------------------------------------------------------------------

TEST_P(ProjectRates, RatesAreTypedThroughTheCellEditor)
{
    addLists();
    auto& f = list();
    type(f.cmbProjectID, "P1");

    // keys that are no figure do not reach the editor; a second point is typed
    typeRate(f, A, "1.2x.3");
    EXPECT_EQ(f.txt.Text(), "1.2.3");
    // Enter presses Save: the typed rate reaches the grid first
    runtime.expectMessage("Saved..");
    typeHere(f, "\r");
    EXPECT_EQ(f.grd.TextMatrix(rowOf(f, A), 2), "1.2.3");
    EXPECT_FALSE(f.txt.Visible());
    EXPECT_EQ(listOf("P1"), QStringLiteral("%1:1.2|%2:10").arg(A).arg(Z));

    // a leading minus saves a negative rate; an emptied cell saves 0
    typeRate(f, A, "-5");
    typeRate(f, Z, "\b");
    save(f); // the click moves the focus off the editor first
    EXPECT_EQ(listOf("P1"), QStringLiteral("%1:-5|%2:0").arg(A).arg(Z));
    // the emptied cell opens no editor until the list is reloaded
    EXPECT_EQ(f.grd.TextMatrix(rowOf(f, Z), 2), "");
    clickCell(f.grd, rowOf(f, Z), 2);
    EXPECT_FALSE(f.txt.Visible());
    // neither do the other columns nor the empty last row
    clickCell(f.grd, rowOf(f, A), 1);
    EXPECT_FALSE(f.txt.Visible());
    clickCell(f.grd, f.grd.Rows() - 1, 2);
    EXPECT_FALSE(f.txt.Visible());

    // a rate counts by its leading number (a paste of it the key filter refuses)
    clickCell(f.grd, rowOf(f, A), 2);
    f.txt.setText("12 per unit");
    leave(f.txt);
    save(f);
    EXPECT_EQ(listOf("P1"), QStringLiteral("%1:12|%2:0").arg(A).arg(Z));
}

TEST_P(ProjectRates, ChoosingAnotherProjectDropsTheEdits)
{
    addLists();
    auto& f = list();
    type(f.cmbProjectID, "P1");
    typeRate(f, Z, "55");
    retype(f.cmbProjectID, "P2");
    retype(f.cmbProjectID, "P1");
    EXPECT_EQ(f.grd.TextMatrix(rowOf(f, Z), 2), "10");
    EXPECT_FALSE(f.txt.Visible());
}

TEST_P(ProjectRates, APastedProjectCodeListsThatProjectsRates)
{
    addLists();
    auto& f = list();
    type(f.cmbProjectID, "P1");
    typeRate(f, Z, "55");
    // the grid never shows one project's rates under another's code
    focus(f.cmbProjectID);
    f.cmbProjectID.userEdited("p2", 2, 0);
    EXPECT_EQ(f.cmbProjectID.Text(), "P2");
    EXPECT_EQ(gridRows(f.grd), QStringList({QStringLiteral("%1|Zinc Sheet /Sq.M|99").arg(Z), "||"}));
    save(f);
    EXPECT_EQ(listOf("P1"), QStringLiteral("%1:10|%2:1").arg(Z).arg(A));
    EXPECT_EQ(listOf("P2"), QStringLiteral("%1:99").arg(Z));
    // a code no project has lists nothing, and saves nothing under it
    f.cmbProjectID.userEdited("NOSUCH", 6, 0);
    EXPECT_EQ(gridRows(f.grd), QStringList({"||"}));
}

// ---- failures and leaving ----------------------------------------------------------------------

TEST_P(ProjectRates, AnErrorLeavesTheListTheWorksAndTheGridAsTheyWere)
{
    addLists();
    addProjectWork({.project = "P1", .floor = 1, .work = 1, .macPer = 10});
    addProjectLine(k, "P1", 1, 1, Z, 1);
    addProjectWork({.project = "P1", .floor = 1, .work = 2});
    addProjectLine(k, "P1", 1, 2, Z, 2);
    // the disk fills up while the second work is written
    gConn.execute(QStringLiteral("create trigger full_disk before update on [Project Works] when new.WorkID = 2 "
                                 "begin select raise(abort, 'The disk is full.'); end"));
    const QString before = everyWork();

    auto& f = list();
    type(f.cmbProjectID, "P1");
    typeRate(f, Z, "30");
    runtime.expectMessageContaining("The disk is full.");
    click(f.cmdOK);
    EXPECT_EQ(listOf("P1"), QStringLiteral("%1:10|%2:1").arg(Z).arg(A));
    EXPECT_EQ(everyWork(), before);
    EXPECT_EQ(f.grd.TextMatrix(rowOf(f, Z), 2), "30");
    EXPECT_EQ(gConn.transactionDepth(), 0);

    // once the disk has room, the same save goes through
    gConn.execute(QStringLiteral("drop trigger full_disk"));
    save(f);
    EXPECT_EQ(costsOf("P1", 1, 2), "60|0|0|0|60|0|0|0|0|60");
}

TEST_P(ProjectRates, ExitAsksTheAnalysisToReloadTheCloseBoxDoesNot)
{
    addLists();
    gRefreshRA = flagFalse;
    auto& f = list();
    closeBox(f);
    EXPECT_FALSE(f.loaded());
    EXPECT_EQ(gRefreshRA, flagFalse);

    auto& g = list();
    type(g.cmbProjectID, "P1");
    typeRate(g, Z, "55");
    click(g.cmdCancel);
    EXPECT_FALSE(g.loaded());
    EXPECT_EQ(gRefreshRA, flagTrue);
    // nothing saved
    EXPECT_EQ(listOf("P1"), QStringLiteral("%1:10|%2:1").arg(Z).arg(A));
}

TEST_P(ProjectRates, TheProjectsMenuOpensIt)
{
    const char* id = k.kind == ResourceKind::Material ? "mnuPRM" : k.kind == ResourceKind::Labour ? "mnuPRL" : "mnuPRMac";
    const commands::Command* c = commands::find(QString::fromLatin1(id));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->window, k.window);
    EXPECT_TRUE(commands::available(c->id));
    bool shown = false;
    runtime.onModal(QString::fromLatin1(k.window), [&](FormBase& f) {
        shown = true;
        EXPECT_EQ(f.Caption(), "Project Rates");
    });
    commands::openWindow(c->window);
    EXPECT_TRUE(shown);
}
