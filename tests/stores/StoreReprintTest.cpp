// The material statements window and the reprint windows of orders, receptions and
// requests (the family's tables take the payments' window in too): the lists each
// fills and when, what its buttons hand the viewers, and the delete of a document with
// its lines.
#include "StoreReprintsFixture.h"

// ---- material statements ------------------------------------------------------------

namespace {

// One button of the statements window: the member it is, the opener its click must call, and
// whether that click sets gCaller to the window.
struct StatementButton {
    CommandButton frmRMS::*button;
    const char* viewer;
    bool setsCaller;
};

// Only cmdAcMat and cmdAcSup leave gCaller alone; their viewers find the window by its name
// instead.
const StatementButton kStatementButtons[] = {
    {&frmRMS::cmdOK, "frmCrMS1", true},        {&frmRMS::cmdAcMat, "frmCrAcPMat", false},
    {&frmRMS::cmdAcSup, "frmCrAcPSup", false}, {&frmRMS::cmdReqPnd, "frmCrReqPnd", true},
    {&frmRMS::cmdOrdOut, "frmCrOrdOut", true},
};

} // namespace

TEST_F(StoreReprints, MaterialStatementsOpenEachViewerWithTheProjectInTheBoxThen)
{
    // Both menu commands must open the same window with the same behaviour.
    for (const char* command : {"mnuRMS", "mnuRMS1"}) {
        fromMenu<frmRMS>(command, [&](frmRMS& f) {
            EXPECT_EQ(f.Caption(), "Material Statement");
            // Projects are sorted as text, so "10" comes first; no project is chosen when the
            // window opens.
            EXPECT_EQ(itemsOf(f.cmbProjectID), QStringList({"10", "O'NEIL", "P"}));
            EXPECT_EQ(f.cmbProjectID.Text(), "");
            for (const StatementButton& b : kStatementButtons) {
                QStringList seen;
                // The opener stands in for the viewer and records the project that a viewer
                // reading the loaded window named "frmRMS" would see at the moment of the click.
                commands::setOpener(QString::fromLatin1(b.viewer), [&] {
                    // what the viewer reads: the window of that name, loaded
                    for (const FormBase* w : allForms())
                        if (w->loaded() && w->Name() == "frmRMS")
                            seen << reportSelectionOf(w).value_or(ReportSelection{}).project;
                    // gCaller is cleared before each click, so this sees only what that click set.
                    EXPECT_EQ(gCaller == &f, b.setsCaller) << b.viewer;
                });
                // Three projects in turn, one with a quote and one made of digits, must each reach
                // the viewer exactly as chosen and in this order.
                for (const char* project : {"P", "O'NEIL", "10"}) {
                    gCaller = nullptr;
                    choose(f.cmbProjectID, QString::fromLatin1(project));
                    click(f.*b.button);
                }
                EXPECT_EQ(seen, QStringList({"P", "O'NEIL", "10"})) << b.viewer;
                commands::setOpener(QString::fromLatin1(b.viewer), {});
            }
        });
    }
}

// The viewer itself, opened by the button: its selection is the project of the box.
TEST_F(StoreReprints, MaterialWiseStatementSelectsTheChosenProject)
{
    QStringList formulas;
    // Here the real viewer opens, and its selection formula is recorded when it is shown.
    runtime.onModal("frmCrAcPMat", [&](FormBase& v) {
        formulas << dynamic_cast<ReportViewerForm&>(v).reportObject()->selectionFormula();
    });
    fromMenu<frmRMS>("mnuRMS1", [&](frmRMS& f) {
        choose(f.cmbProjectID, QStringLiteral("O'NEIL"));
        click(f.cmdAcMat);
        choose(f.cmbProjectID, QStringLiteral("P"));
        click(f.cmdAcMat);
    });
    // The quote in O'NEIL is doubled inside the formula's quoted string.
    EXPECT_EQ(formulas, QStringList({"{Projects.ProjectID} = 'O''NEIL'", "{Projects.ProjectID} = 'P'"}));
}

// ---- the reprint windows ---------------------------------------------------------------

namespace {

using accounts::ReprintForm;

// A reprint window of this file: its command, caption, whether it has a period, how a
// test picks the project's documents, what it then lists (text and internal numbers),
// its buttons and viewers.
struct ReprintCase {
    const char* command;
    const char* caption;
    bool period;
    // Chooses the boxes that make the window list documents: project alone, or with a category and
    // account, or with a supplier.
    std::function<void(ReprintForm&)> pick;
    // listed and ids are the list's texts and item data joined with '|' in list order; here they
    // are equal, so the text shown is the internal number.
    const char* listed;
    const char* ids;
    // Together with idColumn it lets the delete test count the lines of one document.
    const char* highestTable; // where the highest listed document's lines are, if any
    const char* idColumn;
    const char* party; // the party the viewers read: "category/account", a supplier, none
    // Each button is paired with the viewer its click must open: its caption, its window name and
    // whether it sets gCaller.
    std::vector<std::pair<CommandButton ReprintForm::*, ReprintForm::Viewer>> buttons;
};

// Four windows are built on each call: payments, which pick a category and account, orders and
// receptions, which pick a supplier, and requests, which pick only a project and have no period or
// summary button.
std::vector<ReprintCase> reprintCases()
{
    using V = ReprintForm::Viewer;
    return {
        {"mnuRPay", "Reprints -Payments", true,
         [](ReprintForm& f) {
             choose(f.cmbProjectID, QStringLiteral("P"));
             choose(f.cmbCat, QStringLiteral("Contractors"));
             choose(f.cmbID, QStringLiteral("C1"));
         },
         "2|5|9", "2|5|9", "Payments", "VoucherNo", "Contractors/C1",
         {{&ReprintForm::cmdOK, V{"&Vouchers", "frmCrPayments", true}},
          {&ReprintForm::cmdAc, V{"&Summary", "frmCrAcPayments", false}}}},
        {"mnuRPO", "Reprints - Purchase Order", true,
         [](ReprintForm& f) {
             choose(f.cmbProjectID, QStringLiteral("P"));
             choose(f.cmbCntID, QStringLiteral("S1"));
         },
         "1|3", "1|3", "PO Details", "POID", "S1",
         {{&ReprintForm::cmdOK, V{"&PO", "frmCrPO", true}},
          {&ReprintForm::cmdAc, V{"&Summary", "frmCrAcPO", false}}}},
        {"mnuRPRec", "Reprints -Receiving List", true,
         [](ReprintForm& f) {
             choose(f.cmbProjectID, QStringLiteral("P"));
             choose(f.cmbCntID, QStringLiteral("S1"));
         },
         "1|2", "1|2", "Purchase Details", "PurchaseID", "S1",
         {{&ReprintForm::cmdOK, V{"&Receiving List", "frmCrPRec", true}},
          {&ReprintForm::cmdAc, V{"&Summary", "frmCrAcPRec", false}}}},
        {"mnuRPReq", "Reprints - Purchase Requests", false,
         [](ReprintForm& f) { choose(f.cmbProjectID, QStringLiteral("P")); }, "1|2", "1|2", "PReq Details", "PReqID", "",
         {{&ReprintForm::cmdOK, V{"&Purchase Requests", "frmCrPReq", true}}}},
    };
}

} // namespace

TEST_F(StoreReprints, EachWindowOpensEmptyWithTheLastSevenDaysAndListsTheChosenDocuments)
{
    for (const ReprintCase& c : reprintCases()) {
        fromMenu<ReprintForm>(c.command, [&](ReprintForm& f) {
            EXPECT_EQ(f.Caption(), c.caption);
            EXPECT_EQ(listOf(f.cmbProjectID), "10|O'NEIL|P") << c.command;
            EXPECT_EQ(f.lblBNo.ListCount(), 0) << c.command;
            // ASSERT ends the case before dtpstdt is touched on a window that has no period.
            ASSERT_EQ(f.control("dtpstdt") != nullptr, c.period) << c.command;
            ASSERT_EQ(f.control("dtpendt") != nullptr, c.period) << c.command;
            if (c.period) {
                // Start and end are seven days apart, the end being the day the test runs on.
                EXPECT_EQ(f.dtpstdt.Value(), QDate(2009, 2, 28)) << c.command;
                EXPECT_EQ(f.dtpendt.Value(), QDate(2009, 3, 7)) << c.command;
                EXPECT_EQ(f.dtpstdt.CustomFormat(), "dd MMMM yyyy");
            }
            // Delete is enabled with the rights the fixture leaves; the test without the delete
            // right is further below.
            EXPECT_TRUE(f.cmdDel.Enabled());
            // Once picked, the documents are listed but none is selected, so the box text stays
            // empty.
            c.pick(f);
            EXPECT_EQ(listOf(f.lblBNo), c.listed) << c.command;
            EXPECT_EQ(itemData(f.lblBNo), c.ids) << c.command;
            EXPECT_EQ(f.lblBNo.Text(), "") << c.command;
        });
    }
}

// The print button hands its viewer the chosen entry's internal number through gCaller;
// a statement reads the window by its name and leaves gCaller alone.
TEST_F(StoreReprints, EachButtonOpensItsViewerWithTheChosenDocument)
{
    for (const ReprintCase& c : reprintCases()) {
        fromMenu<ReprintForm>(c.command, [&](ReprintForm& f) {
            c.pick(f);
            // Index 1 is the second listed entry, so the expected internal number is the second
            // field of ids.
            choose(f.lblBNo, 1);
            for (const auto& [button, viewer] : c.buttons) {
                EXPECT_EQ((f.*button).Caption(), viewer.caption) << c.command;
                std::optional<ReportSelection> seen;
                commands::setOpener(viewer.window, [&] {
                    EXPECT_EQ(gCaller == &f, viewer.setsCaller) << viewer.window.toStdString();
                    // The selection is read at the moment the viewer would open, not after the
                    // click returns.
                    seen = reportSelectionOf(&f);
                });
                gCaller = nullptr;
                click(f.*button);
                ASSERT_TRUE(seen.has_value()) << viewer.window.toStdString();
                EXPECT_EQ(seen->project, "P");
                // With a category the party is compared as "category/account", otherwise as the
                // supplier, which is empty for requests.
                const QString party = seen->category.isEmpty() ? seen->party : seen->category + "/" + seen->account;
                EXPECT_EQ(party, c.party) << viewer.window.toStdString();
                // the second listed document's own internal number
                EXPECT_EQ(seen->document, QString::fromLatin1(c.ids).section(QLatin1Char('|'), 1, 1).toLong())
                    << viewer.window.toStdString();
                // Only windows with a period hand their dates to the viewer.
                if (c.period) {
                    EXPECT_EQ(seen->from, QDate(2009, 2, 28));
                    EXPECT_EQ(seen->to, QDate(2009, 3, 7));
                }
            }
        });
    }
}

TEST_F(StoreReprints, DeleteAsksWithTheCriticalIconAndNoDeletesNothing)
{
    for (const ReprintCase& c : reprintCases()) {
        const QString lines = QString::fromLatin1(c.highestTable);
        // The document number is a bound parameter, and only project P's rows are counted.
        const QString where = QStringLiteral("ProjectID = 'P' and [%1] = ?").arg(QString::fromLatin1(c.idColumn));
        fromMenu<ReprintForm>(c.command, [&](ReprintForm& f) {
            c.pick(f);
            // nothing chosen: nothing asked, nothing deleted
            const long long before = count(lines);
            const size_t shown = runtime.messages().size();
            // With no entry chosen, delete shows no message, and lines and list stay as they were.
            click(f.cmdDel);
            EXPECT_EQ(runtime.messages().size(), shown) << c.command;

            // The last entry holds the highest number, and its item data is kept to count that
            // document's lines later.
            choose(f.lblBNo, f.lblBNo.ListCount() - 1);
            const long highest = f.lblBNo.ItemData(f.lblBNo.ListCount() - 1);
            // Answering No must leave lines and list untouched; the question carries Yes/No
            // buttons and the critical icon.
            runtime.expectMessage(ReprintForm::itemQuestion(), vbNo);
            click(f.cmdDel);
            ASSERT_EQ(runtime.messages().size(), shown + 1);
            EXPECT_EQ(runtime.messages().back().buttons, vbYesNo + vbCritical) << c.command;
            EXPECT_EQ(count(lines), before) << c.command;
            EXPECT_EQ(listOf(f.lblBNo), c.listed);

            // Answering Yes deletes and then shows "Deleted..".
            runtime.expectMessage(ReprintForm::itemQuestion(), vbYes);
            runtime.expectMessage("Deleted..");
            click(f.cmdDel);
            EXPECT_EQ(count(lines, where, {highest}), 0) << c.command;
            EXPECT_LT(count(lines), before) << c.command;
            // the number is gone and the box is empty
            EXPECT_EQ(listOf(f.lblBNo) + "|" + QString::number(highest), c.listed) << c.command;
            EXPECT_EQ(f.lblBNo.Text(), "") << c.command;
        });
    }
    // the other project's document of the same number keeps its lines
    EXPECT_EQ(count("PReq Details", "ProjectID = 'O''NEIL'"), 1);
    EXPECT_EQ(count("PO Details", "ProjectID = 'O''NEIL'"), 1);
    EXPECT_EQ(count("Purchase Details", "ProjectID = 'O''NEIL'"), 2);
}

TEST_F(StoreReprints, WithoutTheDeleteRightDeleteIsDisabledAndPrintingStays)
{
    // Cleared before any window opens, so each window reads the missing right when it loads.
    gRightDelete = false;
    for (const ReprintCase& c : reprintCases()) {
        fromMenu<ReprintForm>(c.command, [&](ReprintForm& f) {
            EXPECT_FALSE(f.cmdDel.Enabled()) << c.command;
            for (const auto& [button, viewer] : c.buttons)
                EXPECT_TRUE((f.*button).Enabled()) << viewer.window.toStdString();
        });
    }
}

// The viewers themselves, as the buttons open them: a document by its internal number,
// a statement from the window read by its name.
TEST_F(StoreReprints, TheViewersSelectWhatTheWindowChose)
{
    QStringList formulas;
    // Formulas are collected in the order the viewers open: document, then summary, for payments
    // and then for orders.
    for (const char* viewer : {"frmCrPayments", "frmCrAcPayments", "frmCrPO", "frmCrAcPO"})
        runtime.onModal(viewer, [&](FormBase& v) {
            formulas << dynamic_cast<ReportViewerForm&>(v).reportObject()->selectionFormula();
        });
    fromMenu<ReprintForm>("mnuRPay", [&](ReprintForm& f) {
        choose(f.cmbProjectID, QStringLiteral("P"));
        choose(f.cmbCat, QStringLiteral("Contractors"));
        choose(f.cmbID, QStringLiteral("C1"));
        choose(f.lblBNo, QStringLiteral("5"));
        click(f.cmdOK);
        click(f.cmdAc);
    });
    fromMenu<ReprintForm>("mnuRPO", [&](ReprintForm& f) {
        choose(f.cmbProjectID, QStringLiteral("O'NEIL"));
        choose(f.cmbCntID, QStringLiteral("S1"));
        choose(f.lblBNo, QStringLiteral("2"));
        click(f.cmdOK);
        click(f.cmdAc);
    });
    ASSERT_EQ(formulas.size(), 4);
    EXPECT_EQ(formulas[0], "{Payments.VoucherNo} = 5");
    // Only the start is compared; the date range follows "in ".
    EXPECT_TRUE(formulas[1].startsWith("{Projects.ProjectID} = 'P' and {Payments.AccountType} = 'Contractors' and "
                                       "{Payments.AccountID} = 'C1' and {Payments.Date} in "))
        << formulas[1].toStdString();
    // The order is selected by project and POID together, since order 2 exists under more than one
    // project.
    EXPECT_EQ(formulas[2], "{PO.ProjectID} = 'O''NEIL' and {PO.POID} = 2");
    EXPECT_TRUE(formulas[3].startsWith("{Projects.ProjectID} = 'O''NEIL' and {Suppliers.SupplierID} = 'S1' and "
                                       "{PO.PODate} in "))
        << formulas[3].toStdString();
}

// ---- purchase orders ----------------------------------------------------------------------

TEST_F(StoreReprints, OrdersAreListedOnceBothProjectAndSupplierAreChosen)
{
    fromMenu<ReprintForm>("mnuRPO", [&](ReprintForm& f) {
        // Both suppliers are listed from the start, but no order appears until project and
        // supplier are both chosen.
        EXPECT_EQ(listOf(f.cmbCntID), "S1|S2");
        choose(f.cmbProjectID, QStringLiteral("P"));
        EXPECT_EQ(f.lblBNo.ListCount(), 0);
        choose(f.cmbCntID, QStringLiteral("S1"));
        EXPECT_EQ(listOf(f.lblBNo), "1|3");
        choose(f.cmbCntID, QStringLiteral("S2"));
        EXPECT_EQ(listOf(f.lblBNo), "2");
        // After the project changes the list is empty until a supplier is chosen again.
        choose(f.cmbProjectID, QStringLiteral("O'NEIL"));
        EXPECT_EQ(f.lblBNo.ListCount(), 0);
        choose(f.cmbCntID, QStringLiteral("S1"));
        EXPECT_EQ(listOf(f.lblBNo), "2");
    });
}

// The project's highest order deleted, the next order saved takes its number; the lines
// of the deleted order went with it, so the order form counts only the new ones.
TEST_F(StoreReprints, AnOrderSavedUnderADeletedNumberCountsOnlyItsOwnLines)
{
    // Gives S1 a rate for cement, material 1, so the order form can order it from S1.
    TestData::insert("SRates", {{"SupplierID", "S1"}, {"MaterialID", 1}, {"Rate", 10.0}, {"Tax", 0.0}});
    // requested 7 cement; ordered 4 in order 1 and 3 in order 3, the project's highest
    fromMenu<ReprintForm>("mnuRPO", [&](ReprintForm& f) {
        choose(f.cmbProjectID, QStringLiteral("P"));
        choose(f.cmbCntID, QStringLiteral("S1"));
        // Order 3 is the project's highest, so its number becomes free for the next save.
        choose(f.lblBNo, QStringLiteral("3"));
        runtime.expectMessage(ReprintForm::itemQuestion(), vbYes);
        runtime.expectMessage("Deleted..");
        click(f.cmdDel);
    });
    QString ordered;
    fromMenu<frmPO>("mnuPo", [&](frmPO& f) {
        choose(f.cmbProjectID, QStringLiteral("P"));
        choose(f.cmbSupID, QStringLiteral("S1"));
        // Columns 0, 5 and 6 are material, quantity ordered and quantity still to order: 7
        // requested minus the 4 of order 1 leaves 3.
        EXPECT_EQ(gridOf(f.grd, {0, 5, 6}), "1|4|3"); // cement: 4 ordered, 3 to order
        // Orders 2 bags on the cement line.
        f.grd.setTextMatrix(1, 7, QStringLiteral("2"));
        runtime.onModal<frmPOSaveInfo>([&](frmPOSaveInfo& d) {
            // The save dialog proposes 3, the number freed by the deletion.
            EXPECT_EQ(d.cmbONo.Text(), "3");
            runtime.expectMessage("Saved..");
            click(d.cmdOK);
            click(d.cmdCancel);
        });
        click(f.cmdOK);
        ordered = gridOf(f.grd, {0, 5, 6});
    });
    EXPECT_EQ(rows("select MaterialID, Quantity from [PO Details] where ProjectID = 'P' and POID = 3"), "1|2");
    // Ordered becomes 4 + 2 = 6, leaving 1 to order; lines of the deleted order 3 still counted
    // would have made 9.
    EXPECT_EQ(ordered, "1|6|1");
}

// ---- receptions and requests ---------------------------------------------------------------

TEST_F(StoreReprints, ReceptionsAreListedOnlyOnceBothProjectAndSupplierAreChosen)
{
    // Whichever box is chosen first, the list stays empty until the other is chosen as well.
    fromMenu<ReprintForm>("mnuRPRec", [&](ReprintForm& f) {
        choose(f.cmbCntID, QStringLiteral("S1"));
        EXPECT_EQ(f.lblBNo.ListCount(), 0);
        choose(f.cmbProjectID, QStringLiteral("P"));
        EXPECT_EQ(listOf(f.lblBNo), "1|2");
    });
    fromMenu<ReprintForm>("mnuRPRec", [&](ReprintForm& f) {
        choose(f.cmbProjectID, QStringLiteral("P"));
        EXPECT_EQ(f.lblBNo.ListCount(), 0);
        choose(f.cmbCntID, QStringLiteral("S2"));
        EXPECT_EQ(listOf(f.lblBNo), "3");
    });
}

TEST_F(StoreReprints, TheRequestWindowHasOnlyAProjectAndANumber)
{
    fromMenu<ReprintForm>("mnuRPReq", [&](ReprintForm& f) {
        // Only the project box, the number list and the print, delete and cancel buttons exist; no
        // supplier, account, period or summary control does.
        for (const char* name : {"cmbProjectID", "lblBNo", "cmdOK", "cmdDel", "cmdCancel"})
            EXPECT_NE(f.control(name), nullptr) << name;
        for (const char* name : {"cmbCntID", "cmbTenderID", "cmbCat", "cmbID", "dtpstdt", "dtpendt", "cmdAc", "cmdAcQty"})
            EXPECT_EQ(f.control(name), nullptr) << name;
        choose(f.cmbProjectID, QStringLiteral("O'NEIL"));
        EXPECT_EQ(listOf(f.lblBNo), "2");
        choose(f.cmbProjectID, QStringLiteral("P"));
        EXPECT_EQ(listOf(f.lblBNo), "1|2");
        // a project named with a quote: its request goes, P's of the same number stays
        choose(f.cmbProjectID, QStringLiteral("O'NEIL"));
        choose(f.lblBNo, QStringLiteral("2"));
        runtime.expectMessage(ReprintForm::itemQuestion(), vbYes);
        runtime.expectMessage("Deleted..");
        click(f.cmdDel);
        EXPECT_EQ(f.lblBNo.ListCount(), 0);
    });
    EXPECT_EQ(rows("select ProjectID, PReqID from [PReq] order by ProjectID, PReqID"), "P|1;P|2");
    EXPECT_EQ(count("PReq Details", "ProjectID = 'O''NEIL'"), 0);
    EXPECT_EQ(count("PReq Details", "ProjectID = 'P' and PReqID = 2"), 2);
}
