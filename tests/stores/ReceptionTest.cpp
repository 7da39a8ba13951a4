// Receptions of goods: the lines offered for a project and supplier (and one of its
// orders), the line dialogs that price them at the supplier's rate, and the save that
// stores the reception with its invoice and lists the reduced balances afterwards.
#include "RequestsFixture.h"

#include "stores/frmPRec.h"
#include "stores/frmPRecInfo.h"
#include "stores/frmPRecInfoEd.h"
#include "stores/frmPRecSaveInfo.h"
#include "core/ReportSelection.h"
#include "masters/frmSuppliers.h"

using namespace ui;

// Every reception test starts from the orders, receptions, rate and request set up here; the
// ordered, received and balance figures below are sums over these rows.
class ReceptionTest : public RequestsTest {
protected:
    void SetUp() override
    {
        RequestsTest::SetUp();
        supplier("ACME");
        supplier("BOLT");
        // ACME: cement 8 in order 1 and 2 in order 2, sand 4 and lime 5 in order 1
        savedOrder("P", 1, {{1, 8}, {2, 4}, {4, 5}}, "ACME");
        savedOrder("P", 2, {{1, 2}}, "ACME");
        savedOrder("P", 3, {{1, 7}, {2, 1}}, "BOLT");
        savedOrder("O'NEIL", 4, {{3, 9}}, "ACME");
        // ACME delivered 6 cement and all the lime; BOLT 2 cement
        reception("P", 1, "ACME", {{1, 5}, {4, 5}});
        reception("P", 2, "ACME", {{1, 1}});
        reception("P", 3, "BOLT", {{1, 2}});
        // ACME's rate for cement: 12.5 with 10 tax, shown in the grid as rate 12.5 and 10 percent.
        rate("ACME", 1, 12.5, 10);
        // P's request of 20 cement is the requested figure that follows the unit in each grid
        // line.
        savedRequest("P", 1, {{1, 20}});
    }

    // Stores a reception: a header whose MRNo is its number as text, then lines numbered from 1 in
    // the order given.
    static void reception(const char* project, long id, const char* supplier,
                          std::initializer_list<std::pair<long, double>> lines)
    {
        TestData::insert("Purchase", {{"ProjectID", project}, {"PurchaseID", id}, {"SupplierID", supplier},
                                      {"MRNo", QString::number(id)}});
        long sl = 0;
        for (const auto& [materialId, qty] : lines)
            TestData::insert("Purchase Details", {{"ProjectID", project}, {"PurchaseID", id}, {"SlNo", ++sl},
                                                  {"MaterialID", materialId}, {"Quantity", qty}});
    }
    void receive(const std::function<void(frmPRec&)>& body) { document<frmPRec>("mnuPRec", "frmPRec", body); }
    // Opens the reception form with the project and supplier chosen. An empty supplier id leaves
    // none chosen, as the tests that pass it expect.
    void receiveFrom(const char* project, const char* supplierId, const std::function<void(frmPRec&)>& body)
    {
        documentFor<frmPRec>("mnuPRec", "frmPRec", project, supplierId, body);
    }
    void addDialog(frmPRec& f, const std::function<void(frmPRecInfo&)>& body)
    {
        dialog<frmPRecInfo>([&] { click(f.cmdAdd); }, body);
    }
    void editDialog(frmPRec& f, int row, const std::function<void(frmPRecInfoEd&)>& body)
    {
        dialog<frmPRecInfoEd>([&] { gridMenu(f, "mnuEdit", row); }, body);
    }
    // All 12 columns, 0 to 11, joined per row.
    static QString lines(const frmPRec& f) { return gridOf(f.grd, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}); }
};

// ---- the reception form --------------------------------------------------------------------

TEST_F(ReceptionTest, TheSupplierListsWhatItStillOwesWithItsRateAndAmount)
{
    receive([&](frmPRec& f) {
        EXPECT_EQ(f.Caption(), "Purchase Reception");
        EXPECT_EQ(f.grd.Cols(), 12);
        EXPECT_EQ(f.grd.ColWidth(1), 2000);
        EXPECT_EQ(f.grd.ColWidth(8), 1000);
        EXPECT_EQ(f.grd.TextMatrix(0, 7), "Now Receiving");
        // Both suppliers of the setup are listed.
        EXPECT_EQ(f.cmbSupID.ListCount(), 2);
        choose(f.cmbProjectID, "P");
        // without a supplier nothing is owed
        EXPECT_EQ(lines(f), "");
        EXPECT_EQ(f.lblTot.Caption(), "0");
        choose(f.cmbSupID, "ACME");
        // ACME's orders on P are 1 and 2; its order 4 on O'NEIL is not offered.
        EXPECT_EQ(f.cmbPOid.ListCount(), 2);
        // cement 10 ordered, 6 received, 4 at 12.5 and 10%: 55; sand never received, no rate,
        // no request; lime fully received is left out
        EXPECT_EQ(lines(f), "1|CEMENT|Bag|20|10|6|4|4||12.5|10|55;2|SAND|CUM|0|4|0|4|4||0|0|0");
        EXPECT_EQ(f.lblTot.Caption(), "55");
        // The header, two lines and the blank row.
        EXPECT_EQ(f.grd.Rows(), 4);
        // the second order holds cement alone; its figures are the supplier's over all orders
        choose(f.cmbPOid, "2");
        EXPECT_EQ(lines(f), "1|CEMENT|Bag|20|10|6|4|4||12.5|10|55");
        // An empty or 0 order number lists every order of the supplier again.
        for (const char* none : {"", "0"}) {
            f.cmbPOid.setText(QString::fromLatin1(none));
            EXPECT_EQ(gridOf(f.grd, {0}), "1;2") << none;
        }
        choose(f.cmbSupID, "BOLT");
        // Changing the supplier clears the chosen order.
        EXPECT_EQ(f.cmbPOid.Text(), "");
        // BOLT: cement ordered 7, received 2, balance 5. BOLT has no rate, so rate, tax and amount
        // are 0.
        EXPECT_EQ(lines(f), "1|CEMENT|Bag|20|7|2|5|5||0|0|0;2|SAND|CUM|0|1|0|1|1||0|0|0");
    });
}

// The schema removes a deleted reception's lines with it, so a later reception under the
// same number counts only its own.
TEST_F(ReceptionTest, ADeletedReceptionsLinesCountNoLonger)
{
    gConn.execute(QStringLiteral("delete from [Purchase] where ProjectID = ? and PurchaseID = ?"), {"P", 1});
    // The new reception 1 holds only 1 of sand.
    reception("P", 1, "ACME", {{2, 1}});
    receiveFrom("P", "ACME", [&](frmPRec& f) {
        // Id, ordered, received, balance: cement 10 - 1 = 9 from reception 2 alone, sand 4 - 1 =
        // 3, and lime, no longer fully received, is back with 5.
        EXPECT_EQ(gridOf(f.grd, {0, 4, 5, 6}), "1|10|1|9;2|4|1|3;4|5|0|5");
    });
}

TEST_F(ReceptionTest, MenusActOnLinesOnlyAndTheSaveNeedsAProjectAndALine)
{
    receive([&](frmPRec& f) {
        runtime.expectMessage("Select a Project");
        // Saving without a project focuses the project box.
        click(f.cmdOK);
        EXPECT_EQ(runtime.focused(), &f.cmbProjectID);
        runtime.expectMessage("Select a Project");
        click(f.cmdAdd);
        choose(f.cmbProjectID, "P");
        runtime.expectMessage("No Items selected.");
        click(f.cmdOK);
        choose(f.cmbSupID, "ACME");
        // the blank row: neither Delete nor Edit does anything
        gridMenu(f, "mnuDel", 3);
        // The popup choice is set before the click that opens it, here on the blank row 3.
        runtime.choosePopup(QStringLiteral("mnuEdit"));
        clickCell(f.grd, 3, 1);
        EXPECT_EQ(gridOf(f.grd, {0}), "1;2");
        // Deleting cement drops the total to 0, since sand's amount is 0.
        gridMenu(f, "mnuDel", 1, {{"Deleted.", vbOK}});
        EXPECT_EQ(gridOf(f.grd, {0}), "2");
        EXPECT_EQ(f.lblTot.Caption(), "0");
        // Answering No keeps sand.
        gridMenu(f, "mnuDelAll", 1, {{"Are you sure ?", vbNo}});
        EXPECT_EQ(gridOf(f.grd, {0}), "2");
        runtime.expectMessage("Are you sure ?", vbYes);
        runtime.expectMessage("Deleted");
        click(f.cmdDelAll);
        EXPECT_EQ(lines(f), "");
        // With every line deleted, the save refuses just as it does with none.
        runtime.expectMessage("No Items selected.");
        click(f.cmdOK);
    });
}

TEST_F(ReceptionTest, TheSupplierMasterNeedsTheMastersRight)
{
    // Both the form's master button and the add dialog's follow gRightMasters.
    for (bool right : {true, false}) {
        gRightMasters = right;
        receiveFrom("P", "", [&](frmPRec& f) {
            EXPECT_EQ(f.cmdEl.Enabled(), right);
            addDialog(f, [&](frmPRecInfo& d) { EXPECT_EQ(d.cmdEl.Enabled(), right); });
        });
    }
    // The right is set again so the button below is enabled.
    gRightMasters = true;
    receive([&](frmPRec& f) {
        bool shown = false;
        // This checks only that the suppliers master opens.
        runtime.onModal<frmSuppliers>([&](frmSuppliers&) { shown = true; });
        click(f.cmdEl);
        EXPECT_TRUE(shown);
    });
}

// ---- the line dialogs ----------------------------------------------------------------------

TEST_F(ReceptionTest, TheAddDialogShowsTheProjectsFiguresAndPricesTheLine)
{
    receiveFrom("P", "", [&](frmPRec& f) {
        addDialog(f, [&](frmPRecInfo& d) {
            EXPECT_EQ(d.Caption(), "Material Info");
            EXPECT_EQ(d.txtDesc.List(0), "CEMENT"); // query order
            // never ordered in the project
            choose(d.txtDesc, "O'BRIEN TILE");
            // A material never ordered in P shows 0 ordered, and having no request leaves the
            // requested and received figures blank.
            EXPECT_EQ(d.lblQtyOrd.Caption(), "0");
            EXPECT_EQ(d.lblQE.Caption(), "");
            EXPECT_EQ(d.lblQtyPre.Caption(), "");
            // requested 20.00, ordered over every supplier, received 8.00
            choose(d.txtDesc, "CEMENT");
            EXPECT_EQ(d.lblQE.Caption(), "20.00");
            // 17 = ACME's 10 + BOLT's 7, and 8.00 = 6 + 2 received; balance 12 = 20 - 8.
            EXPECT_EQ(d.lblQtyOrd.Caption(), "17");
            EXPECT_EQ(d.lblQtyPre.Caption(), "8.00");
            EXPECT_EQ(d.lblBalance.Caption(), "12");
            // without a supplier the rate is what is typed
            type(d.txtRate, "12.50x");
            type(d.txtTax, "4");
            type(d.txtQty, "2");
            // 26 = 2 × 12.50 × 1.04.
            EXPECT_EQ(d.lblAmount.Caption(), "26");
            type(d.txtSpec, "grey");
            click(d.cmdOK);
            // OK clears the dialog for another line.
            EXPECT_EQ(d.txtRate.Text(), "");
            EXPECT_EQ(d.lblQtyOrd.Caption(), "");
            // received 6 of sand, nothing requested; an empty quantity gives 1
            choose(d.txtDesc, "SAND");
            EXPECT_EQ(d.lblBalance.Caption(), "0");
            runtime.expectMessage("Select a Material");
            // Emptying the material after choosing it makes OK refuse and puts the focus on the
            // material box.
            d.txtDesc.setText(QString());
            click(d.cmdOK);
            EXPECT_EQ(runtime.focused(), &d.txtDesc);
            choose(d.txtDesc, "LIME");
            // Lime: nothing requested and 5 received, so the balance is 0 - 5.
            EXPECT_EQ(d.lblBalance.Caption(), "-5");
            // Each quantity, empty, 0 or -2, is stored as 1. Lime is chosen again each time
            // because OK clears the dialog.
            for (const char* q : {"", "0", "-2"}) {
                retype(d.txtQty, QString::fromLatin1(q));
                choose(d.txtDesc, "LIME");
                click(d.cmdOK);
            }
        });
        // The lime lines have no rate, so their amounts are 0 and the total stays the cement
        // line's 26. Lines from the dialog keep its two-decimal figures.
        EXPECT_EQ(lines(f), "1|CEMENT|Bag|20.00|17|8.00|12|2|grey|12.50|4|26;"
                            "4|LIME|Kg||5|5.00|-5|1||||0;4|LIME|Kg||5|5.00|-5|1||||0;4|LIME|Kg||5|5.00|-5|1||||0");
        EXPECT_EQ(f.lblTot.Caption(), "26");
    });
}

TEST_F(ReceptionTest, TheSuppliersRateIsProposedAndEditingKeepsTheQuantity)
{
    receiveFrom("P", "ACME", [&](frmPRec& f) {
        addDialog(f, [&](frmPRecInfo& d) {
            type(d.txtRate, "3");
            choose(d.txtDesc, "SAND"); // no rate of ACME: the typed one stays
            EXPECT_EQ(d.txtRate.Text(), "3");
            choose(d.txtDesc, "CEMENT");
            EXPECT_EQ(d.txtRate.Text(), "12.50");
            // ACME's rate and tax for cement replace the typed 3.
            EXPECT_EQ(d.txtTax.Text(), "10.00");
        });
        // The add dialog was closed without OK, so the grid still holds the two lines listed for
        // ACME.
        const QString before = lines(f);
        editDialog(f, 2, [&](frmPRecInfoEd& d) {
            EXPECT_EQ(d.Caption(), "Edit Material Info");
            // The edit dialog has no master button.
            EXPECT_EQ(d.control(QStringLiteral("cmdEl")), nullptr);
            retype(d.txtQty, "9");
            choose(d.txtDesc, "CEMENT");
            // Cancel discards the new quantity and material.
            click(d.cmdCancel);
        });
        EXPECT_EQ(lines(f), before);
        editDialog(f, 2, [&](frmPRecInfoEd& d) {
            // Row 2 is the sand line, whose balance of 4 filled its quantity.
            EXPECT_EQ(d.txtQty.Text(), "4");
            retype(d.txtQty, "3");
            choose(d.txtDesc, "CEMENT");
            // Choosing a material in the edit dialog keeps the typed quantity, whereas the add
            // dialog empties it.
            EXPECT_EQ(d.txtQty.Text(), "3");
            click(d.cmdOK);
        });
        // Row 2 now holds cement with the dialog's figures: 3 × 12.50 × 1.10 = 41.25.
        EXPECT_EQ(lines(f), "1|CEMENT|Bag|20|10|6|4|4||12.5|10|55;"
                            "1|CEMENT|Bag|20.00|17|8.00|12|3||12.50|10.00|41.25");
        // 96.25 = 55 + 41.25.
        EXPECT_EQ(f.lblTot.Caption(), "96.25");
    });
}

// ---- the save --------------------------------------------------------------------------------

class ReceptionSave : public ReceptionTest {
protected:
    // The reception of ACME's goods on P, then its save dialog driven by body.
    void saveDialog(const std::function<void(frmPRecSaveInfo&)>& body,
                    const std::function<void(frmPRec&)>& before = {},
                    const std::function<void(frmPRec&)>& afterwards = {})
    {
        receiveFrom("P", "ACME", [&](frmPRec& f) {
            if (before)
                before(f);
            dialog<frmPRecSaveInfo>([&] { click(f.cmdOK); }, body, false);
            if (afterwards)
                afterwards(f);
        });
    }
    void save(frmPRecSaveInfo& d)
    {
        runtime.expectMessage("Saved..");
        click(d.cmdOK);
    }
    // Columns as selected: line, material, spec, requested, received before, quantity, price, tax.
    static QString storedLines(long id)
    {
        return rows("select SlNo, MaterialID, Description, QtyReq, QtyPre, Quantity, UnitPrice, Tax "
                    "from [Purchase Details] where ProjectID = 'P' and PurchaseID = ? order by SlNo",
                    {id});
    }
};

TEST_F(ReceptionSave, TheReceptionIsStoredWithItsInvoiceAndNumberedPerProject)
{
    gUserID = "STORES";
    saveDialog(
        [&](frmPRecSaveInfo& d) {
            EXPECT_EQ(d.Caption(), "Save Info");
            // P already has receptions 1 to 3, so 4 is proposed and the three existing MR numbers
            // are listed.
            EXPECT_EQ(d.cmbMRNo.Text(), "4");
            EXPECT_EQ(d.cmbMRNo.ListCount(), 3);
            // The order chosen on the form, 1, is carried over as the PO number.
            EXPECT_EQ(d.txtPONo.Text(), "1");
            // The amount starts at the form's total: 3 × 3.33 × 1.07 = 10.6893, from the cells set
            // below.
            EXPECT_EQ(d.txtAmt.Text(), "10.6893");
            EXPECT_EQ(d.dtpdob.Value(), QDate(2009, 3, 7));
            retype(d.cmbMRNo, "mr-1");
            EXPECT_EQ(d.cmbMRNo.Text(), "MR-1");
            type(d.txtInvoice, "INV-9");
            type(d.txtDC, "DC-3");
            type(d.txtREM, "dry");
            type(d.txtAmt, "a");
            // The letter is refused, leaving the amount unchanged.
            EXPECT_EQ(d.txtAmt.Text(), "10.6893");
            save(d);
            EXPECT_EQ(d.cmdOK.Caption(), "&Print");
            EXPECT_EQ(d.cmdCancel.Caption(), "E&xit");
        },
        [&](frmPRec& f) {
            // This runs before the save dialog opens, so the dialog sees these cells.
            choose(f.cmbPOid, "1");
            // cement: 3 at 3.33 and 7%; sand: nothing received now
            f.grd.setTextMatrix(1, 7, "3");
            f.grd.setTextMatrix(1, 8, "bags");
            f.grd.setTextMatrix(1, 9, "3.33");
            f.grd.setTextMatrix(1, 10, "7");
            f.grd.setTextMatrix(1, 11, "10.6893");
            // Sand gets 0 now receiving and is left out of the save.
            f.grd.setTextMatrix(2, 7, "0");
            addDialog(f, [&](frmPRecInfo& d) {
                choose(d.txtDesc, "LIME");
                type(d.txtQty, "2");
                click(d.cmdOK);
            });
        });
    // POID 1 comes from the chosen order, and PReqID stays null.
    EXPECT_EQ(rows("select PurchaseID, Login, ProjectID, POID, MRNo, SupplierID, InvoiceNo, DCNo, Net, PurchaseDate, "
                   "REM, PReqID from [Purchase] where ProjectID = 'P' and PurchaseID = 4"),
              "4|STORES|P|1|MR-1|ACME|INV-9|DC-3|10.6893|07-03-2009|dry|<null>");
    EXPECT_EQ(storedLines(4), "1|1|bags|20|6|3|3.33|7;2|4||0|5|2|0|0");
    // a repeated number is accepted, an empty amount stores 0
    saveDialog([&](frmPRecSaveInfo& d) {
        EXPECT_EQ(d.cmbMRNo.Text(), "5");
        EXPECT_GE(d.cmbMRNo.findExact("MR-1"), 0);
        retype(d.cmbMRNo, "MR-1");
        // QChar(8) is a backspace, which empties the amount.
        retype(d.txtAmt, QString(QChar(8)));
        save(d);
    });
    EXPECT_EQ(rows("select PurchaseID, MRNo, Net from [Purchase] where PurchaseID = 5"), "5|MR-1|0");
}

TEST_F(ReceptionSave, TheFirstReceptionOfAProjectIsNumberOne)
{
    // With no reception stored, the next number is 1 and the list is empty.
    gConn.execute(QStringLiteral("delete from [Purchase]"));
    saveDialog([&](frmPRecSaveInfo& d) {
        EXPECT_EQ(d.cmbMRNo.Text(), "1");
        EXPECT_EQ(d.cmbMRNo.ListCount(), 0);
        save(d);
    });
    // Net 137.5 = cement's 10 × 12.5 × 1.10, the only priced line now that nothing has been
    // received.
    EXPECT_EQ(rows("select PurchaseID, MRNo, Net from [Purchase]"), "1|1|137.5");
    // Every line is offered whole: cement 10, sand 4 and lime 5, each with 0 received before.
    EXPECT_EQ(storedLines(1), "1|1||20|0|10|12.5|10;2|2||0|0|4|0|0;3|4||0|0|5|0|0");
}

TEST_F(ReceptionSave, AFailedSaveOrAnOverlongNumberStoresNothingAndKeepsTheEntries)
{
    gConn.execute(QStringLiteral("create trigger refuse_second before insert on [Purchase Details] when new.SlNo = 2 "
                                 "begin select raise(abort, 'line refused'); end"));
    saveDialog([&](frmPRecSaveInfo& d) {
        type(d.txtInvoice, "kept");
        runtime.expectMessageContaining("ine refused");
        click(d.cmdOK);
        // Still the setup's 3 receptions and their 4 lines (2 + 1 + 1).
        EXPECT_EQ(count("Purchase"), 3);
        EXPECT_EQ(count("Purchase Details"), 4);
        EXPECT_EQ(d.cmdOK.Caption(), "&Save");
        EXPECT_EQ(d.txtInvoice.Text(), "kept");
        gConn.execute(QStringLiteral("drop trigger refuse_second"));
        // After the failed save, an overlong number is refused by name and nothing is stored.
        retype(d.cmbMRNo, QString(51, QLatin1Char('A')));
        runtime.expectMessageContaining("MR No");
        click(d.cmdOK);
        EXPECT_EQ(count("Purchase"), 3);
        EXPECT_EQ(d.cmbMRNo.Text(), QString(51, QLatin1Char('A')));
        EXPECT_EQ(runtime.focused(), &d.cmbMRNo);
        // The DC box keeps 40 of the 45 characters typed.
        type(d.txtDC, QString(45, QLatin1Char('D')));
        EXPECT_EQ(d.txtDC.Text().size(), 40);
        retype(d.cmbMRNo, "7");
        save(d);
    });
    EXPECT_EQ(rows("select PurchaseID, MRNo, InvoiceNo from [Purchase] where PurchaseID = 4"), "4|7|kept");
    // Cement and sand, the two lines offered, are stored.
    EXPECT_EQ(count("Purchase Details", "PurchaseID = 4"), 2);
}

// The invoice amount starts from the total shown, which reads 0 past what a number holds.
TEST_F(ReceptionSave, AReceptionWhoseAmountsOverflowIsRefused)
{
    // The form's total for 1E+308 bags at 13.75 each is past what a double holds, so the save is
    // refused with Overflow and the dialog stays in its Save state.
    saveDialog(
        [&](frmPRecSaveInfo& d) {
            runtime.expectMessage("Overflow");
            click(d.cmdOK);
            EXPECT_EQ(d.cmdOK.Caption(), "&Save");
        },
        [&](frmPRec& f) { f.grd.setTextMatrix(1, 7, QStringLiteral("1E+308")); }); // cement at 13.75
    EXPECT_EQ(count("Purchase"), 3);
    EXPECT_EQ(count("Purchase Details"), 4);
}

TEST_F(ReceptionSave, PrintingResetsTheDateAndAmountAndLeavingListsTheReducedBalances)
{
    std::optional<ReportSelection> printed;
    // The report form is matched by name, and the selection is read from gCaller when it opens.
    runtime.onModal("frmCrPRec", [&](ui::FormBase&) { printed = reportSelectionOf(gCaller); });
    for (bool closeBoxUsed : {false, true}) {
        saveDialog(
            [&](frmPRecSaveInfo& d) {
                save(d);
                // Print resets the date to 07-03-2009 and the amount to the total of 11, whatever
                // had been changed.
                pickDate(d.dtpdob, QDate(2009, 4, 1));
                retype(d.txtAmt, "1");
                click(d.cmdOK);
                EXPECT_EQ(d.dtpdob.Value(), QDate(2009, 3, 7));
                EXPECT_EQ(d.txtAmt.Text(), "11");
                if (closeBoxUsed)
                    closeBox(d);
                else
                    click(d.cmdCancel);
            },
            [&](frmPRec& f) {
                // Cement gets 1 now with amount 11, and sand 0, so only cement is stored.
                f.grd.setTextMatrix(1, 7, "1");
                f.grd.setTextMatrix(1, 11, "11");
                f.grd.setTextMatrix(2, 7, "0");
                // calcTot refreshes the total that the save dialog starts from.
                f.calcTot();
            },
            [&](frmPRec& f) {
                // saving the same lines again would receive the goods twice
                EXPECT_EQ(gridOf(f.grd, {0, 5, 6}), closeBoxUsed ? "1|8|2;2|0|4" : "1|7|3;2|0|4");
            });
        ASSERT_TRUE(printed);
        EXPECT_EQ(printed->project, "P");
        // The first pass stores reception 4 and the second 5. Their received figures add up: 7 = 6
        // + 1, then 8 = 7 + 1.
        EXPECT_EQ(printed->document, closeBoxUsed ? 5 : 4);
    }
}

// A number or invoice on two lines would show so in the reprint lists and reports.
TEST_F(RequestsTest, TheReceptionsNumbersStayOnOneLine)
{
    supplier("S");
    savedOrder("P", 1, {{1, 2}}, "S");
    documentFor<frmPRec>("mnuPRec", "frmPRec", "P", "S", [&](frmPRec& f) {
        dialog<frmPRecSaveInfo>([&] { click(f.cmdOK); }, [&](frmPRecSaveInfo& d) {
            // Each box paired with the name its message uses.
            const std::pair<TextEditing*, const char*> boxes[] = {
                {&d.cmbMRNo, "MR No"}, {&d.txtInvoice, "Invoice No"}, {&d.txtDC, "DC No"}};
            for (const auto& [box, name] : boxes) {
                for (const char* pasted : {"A\nB", "A\tB"}) {
                    auto& control = dynamic_cast<Control&>(*box);
                    retype(control, "1");
                    // TextBox edits go through userEdited as a user's edit; the combo has its text
                    // set directly.
                    if (auto* t = dynamic_cast<TextBox*>(box))
                        t->userEdited(QString::fromLatin1(pasted), 3, 0);
                    else
                        d.cmbMRNo.setText(QString::fromLatin1(pasted));
                    runtime.expectMessage(QString::fromLatin1(name) +
                                          " can't contain a line break, a tab or any other control character.");
                    click(d.cmdOK);
                    EXPECT_EQ(runtime.focused(), &control) << name;
                    EXPECT_EQ(d.cmdOK.Caption(), "&Save") << name;
                    // The box is reset to 1 so it passes while the next box is checked.
                    retype(control, "1");
                }
            }
        });
    });
    // No attempt stored a reception.
    EXPECT_EQ(count("Purchase"), 0);
}
