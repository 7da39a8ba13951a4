// The purchase order: what a project requested and has not ordered yet, listed for a
// supplier with its rates, totalled, saved in one transaction under the project's next
// number and printed; once the saved dialog is left the form shows what remains.
#include "RequestsFixture.h"

#include "stores/frmPO.h"
#include "stores/frmPOInfo.h"
#include "stores/frmPOInfoEd.h"
#include "stores/frmPOSaveInfo.h"
#include "core/ReportSelection.h"
#include "masters/frmSuppliers.h"

using namespace ui;

// Rates are given as supplier, material, price and tax percent. A line's amount is its quantity x
// (price + price x tax / 100).
class PurchaseOrder : public RequestsTest {
protected:
    void SetUp() override
    {
        RequestsTest::SetUp();
        supplier("S1");
        supplier("S2");
        rate("S1", 1, 10, 5);  // cement
        rate("S1", 4, 2.5, 0); // lime
        // A zero price counts as no quote. For S1, sand appears only once chklst is checked, and
        // then at 0.00.
        rate("S1", 2, 0, 0);   // sand: no quote
        rate("S2", 2, 7, 10);
        // P requested 10 cement and 5 sand, then 2 cement and 3 lime; 4 cement and
        // 3 lime are ordered. O'NEIL's order 1 must never count for P.
        savedRequest("P", 1, {{1, 10}, {2, 5}});
        savedRequest("P", 2, {{1, 2}, {4, 3}});
        TestData::insert("PReq Details", {{"ProjectID", "P"}, {"PReqID", 1}, {"SlNo", 3}, {"MaterialID", 2},
                                          {"Quantity", 0.004}, {"ReqDate", QDate(2009, 4, 1)}});
        savedOrder("P", 1, {{1, 4}, {4, 3}});
        savedOrder("O'NEIL", 1, {{1, 100}, {2, 100}});
    }

    // order opens the form from the menu with nothing chosen. orderFor also picks the project and
    // the supplier before body runs.
    void order(const std::function<void(frmPO&)>& body) { document<frmPO>("mnuPo", "frmPO", body); }
    void orderFor(const char* project, const char* supplierId, const std::function<void(frmPO&)>& body)
    {
        documentFor<frmPO>("mnuPo", "frmPO", project, supplierId, body);
    }
    // lines leaves out column 8, the date, because its text depends on the short date format.
    // Dates are compared through day instead.
    static QString lines(const frmPO& f) { return gridOf(f.grd, {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12}); }
    static QString ids(const frmPO& f) { return gridOf(f.grd, {0}); }
    // The date is formatted with the application's own short format, so the expected text follows
    // that setting.
    static QString day(int m, int d) { return db::formatShortDate(QDate(2009, m, d)); }
};

TEST_F(PurchaseOrder, TheFormListsWhatIsRequestedAndNotOrdered)
{
    orderFor("P", "", [&](frmPO& f) {
        EXPECT_EQ(f.Caption(), "Purchase Order");
        // Cement reads requested 10 + 2 = 12, ordered 4, and a balance and proposed quantity of 12
        // - 4 = 8. Lime, with 3 requested and 3 ordered, has a balance of 0 and no line.
        EXPECT_EQ(f.grd.Cols(), 13);
        // without a supplier every requested material, no rates; lime is fully ordered
        EXPECT_EQ(lines(f), "1|CEMENT|Bag|6|12|4|8|8|0|0|0|;"
                            "2|SAND|CUM|0|5|0|5|5|0|0|0|");
        // the latest date of a request line, else today
        EXPECT_EQ(gridOf(f.grd, {8}), day(3, 7) + ";" + day(4, 1));
        EXPECT_EQ(f.lblTot.Caption(), "0");
        choose(f.cmbSupID, "S1");
        // only what the supplier quotes, at its rate and tax: 8 x (10 + 0.5)
        EXPECT_EQ(lines(f), "1|CEMENT|Bag|6|12|4|8|8|10.00|5.00|84|");
        EXPECT_EQ(f.lblTot.Caption(), "84");
        f.chklst.setValue(vbChecked);
        EXPECT_EQ(lines(f), "1|CEMENT|Bag|6|12|4|8|8|10.00|5.00|84|;"
                            "2|SAND|CUM|0|5|0|5|5|0.00|0.00|0|");
        // With chklst still checked, cement stays listed unpriced as plain 0. Sand is priced at
        // S2's rate: 5 x (7 + 0.7) = 38.5.
        choose(f.cmbSupID, "S2");
        EXPECT_EQ(lines(f), "1|CEMENT|Bag|6|12|4|8|8|0|0|0|;"
                            "2|SAND|CUM|0|5|0|5|5|7.00|10.00|38.5|");
        EXPECT_EQ(f.lblTot.Caption(), "38.5");
    });
}

TEST_F(PurchaseOrder, APickedRequestListsItsMaterialsWithTheProjectsFigures)
{
    // Request 10 is added so the request list can be checked for text order, where 10 comes
    // between 1 and 2.
    savedRequest("P", 10, {{3, 1}});
    orderFor("P", "S1", [&](frmPO& f) {
        EXPECT_EQ(listOf(f.cmbPRid), "1|10|2");
        // The request picks which materials are listed, but the figures stay the project's totals:
        // cement still reads 12, 4 and 8.
        choose(f.cmbPRid, "2");
        // lime of request 2 is fully ordered and gets no line
        EXPECT_EQ(lines(f), "1|CEMENT|Bag|6|12|4|8|8|10.00|5.00|84|");
        // a new supplier empties the request
        choose(f.cmbSupID, "S2");
        EXPECT_EQ(f.cmbPRid.Text(), "");
        // The reload keeps only S2's quoted sand, because chklst is unchecked again.
        EXPECT_EQ(ids(f), "2");
    });
}

TEST_F(PurchaseOrder, AProjectWithoutRequestsListsNothingAndHasNothingToSave)
{
    // O'NEIL has orders but no requests, so nothing is listed and OK has no lines to save.
    orderFor("O'NEIL", "S1", [&](frmPO& f) {
        EXPECT_EQ(lines(f), "");
        runtime.expectMessage("No Items selected.");
        click(f.cmdOK);
    });
}

TEST_F(PurchaseOrder, TheChecksComeInOrder)
{
    order([&](frmPO& f) {
        // cmdOK and cmdAdd are both checked. Each refuses first for a missing project and puts the
        // focus on it.
        for (CommandButton* b : {&f.cmdOK, &f.cmdAdd}) {
            runtime.expectMessage("Select a Project");
            click(*b);
            EXPECT_EQ(runtime.focused(), &f.cmbProjectID);
        }
        choose(f.cmbProjectID, "P");
        // Once a project is chosen, the next refusal is for the supplier.
        for (CommandButton* b : {&f.cmdOK, &f.cmdAdd}) {
            runtime.expectMessage("Select a Supplier");
            click(*b);
            EXPECT_EQ(runtime.focused(), &f.cmbSupID);
        }
    });
}

TEST_F(PurchaseOrder, DeletingLinesUpdatesTheTotal)
{
    orderFor("P", "S2", [&](frmPO& f) {
        f.chklst.setValue(vbChecked);
        EXPECT_EQ(f.lblTot.Caption(), "38.5");
        // Deleting sand, which has an amount of 38.5, leaves only unpriced cement, so the total
        // drops to 0.
        gridMenu(f, "mnuDel", 2, {{"Deleted.", vbOK}});
        EXPECT_EQ(ids(f), "1");
        EXPECT_EQ(f.lblTot.Caption(), "0");
        gridMenu(f, "mnuDelAll", 1, {{"Are you sure ?", vbYes}, {"Deleted", vbOK}});
        EXPECT_EQ(ids(f), "");
        // Once every line is deleted, the grid is back to two rows and saving is refused.
        EXPECT_EQ(f.grd.Rows(), 2);
        runtime.expectMessage("No Items selected.");
        click(f.cmdOK);
    });
}

TEST_F(PurchaseOrder, TheSupplierMasterHandsItsSupplierBackAndItsButtonNeedsTheRight)
{
    // gRightMasters is global state. It is set before the form opens and is reset at the end so
    // later tests don't inherit it.
    gRightMasters = true;
    orderFor("P", "S1", [&](frmPO& f) {
        EXPECT_TRUE(f.cmdEl.Enabled());
        // The supplier master is closed with its close box after S2 is typed. The form takes S2
        // through gPickSupplier, empties that global, and reloads S2's quoted lines.
        runtime.onModal<frmSuppliers>([&](frmSuppliers& s) {
            type(s.cmbSupID, "S2");
            closeBox(s);
        });
        click(f.cmdEl);
        EXPECT_EQ(f.cmbSupID.Text(), "S2");
        EXPECT_EQ(gPickSupplier, "");
        EXPECT_EQ(ids(f), "2");
    });
    gRightMasters = false;
    order([&](frmPO& f) { EXPECT_FALSE(f.cmdEl.Enabled()); });
}

TEST_F(PurchaseOrder, TheLineDialogPricesALineAtTheSuppliersRate)
{
    gRightMasters = true;
    orderFor("P", "S1", [&](frmPO& f) {
        // The form's own lines are cleared first, so the grid afterwards holds only what the
        // dialog writes.
        gridMenu(f, "mnuDelAll", 1, {{"Are you sure ?", vbYes}, {"Deleted", vbOK}});
        bool shown = false;
        runtime.onModal<frmPOInfo>([&](frmPOInfo& d) {
            shown = true;
            EXPECT_EQ(d.Caption(), "Material Info");
            EXPECT_TRUE(d.cmdEl.Enabled());
            EXPECT_FALSE(d.txtRate.Locked());
            // the supplier's quoted materials in the table's order, or all of them
            EXPECT_EQ(listOf(d.txtDesc), "CEMENT|LIME");
            EXPECT_EQ(listOf(d.cmbCategory), "BINDERS");
            choose(d.txtDesc, "CEMENT");
            EXPECT_EQ(d.lblQE.Caption(), "6.00");
            EXPECT_EQ(d.lblQtyPre.Caption(), "12.00");
            EXPECT_EQ(d.lblQtyOrd.Caption(), "4.00");
            EXPECT_EQ(d.lblBalance.Caption(), "8");
            EXPECT_EQ(d.txtRate.Text(), "10.00");
            EXPECT_EQ(d.txtTax.Text(), "5.00");
            type(d.txtQty, "3");
            // The amount is 3 x (10 + 10 x 5 / 100) = 3 x 10.5 = 31.5.
            EXPECT_EQ(d.lblAmount.Caption(), "31.5");
            type(d.txtSpec, "OPC 53");
            click(d.cmdOK);
            // the date carries over, a quantity of -2 becomes 1, the same material twice is two lines
            EXPECT_EQ(d.dtpdod.Value(), QDate(2009, 3, 7));
            choose(d.txtDesc, "CEMENT");
            type(d.txtQty, "-2");
            click(d.cmdOK);
            d.chklst.setValue(vbChecked);
            // With chklst checked, every material is listed, tile and brick included, in the
            // table's order rather than by name.
            EXPECT_EQ(listOf(d.txtDesc), "CEMENT|SAND|O'BRIEN TILE|LIME");
            choose(d.txtDesc, "O'BRIEN TILE");
            EXPECT_EQ(d.lblQtyPre.Caption(), "");
            EXPECT_EQ(d.lblQtyOrd.Caption(), "");
            EXPECT_EQ(d.lblBalance.Caption(), "0");
            runtime.expectMessage("Select a Material");
            // Emptying the material makes OK refuse the line. The handler then returns with the
            // dialog still open.
            d.txtDesc.setText(QString());
            click(d.cmdOK);
        });
        click(f.cmdAdd);
        EXPECT_TRUE(shown);
        // Both cement lines carry the first line's date. The second one, from -2, became quantity
        // 1, with an amount of 1 x 10.5 = 10.5. The total is 31.5 + 10.5 = 42.
        EXPECT_EQ(gridOf(f.grd, {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
                  "1|6|12|4|8|3|" + day(3, 7) + "|10|5|31.5|OPC 53;"
                  "1|6|12|4|8|1|" + day(3, 7) + "|10|5|10.5|");
        EXPECT_EQ(f.lblTot.Caption(), "42");
    });
    gRightMasters = false;
    orderFor("P", "S1", [&](frmPO& f) {
        runtime.onModal<frmPOInfo>([&](frmPOInfo& d) {
            EXPECT_FALSE(d.cmdEl.Enabled());
            EXPECT_TRUE(d.txtRate.Locked());
            EXPECT_TRUE(d.txtTax.Locked());
            // the look-up still fills them
            choose(d.txtDesc, "LIME");
            EXPECT_EQ(d.txtRate.Text(), "2.50");
            click(d.cmdCancel);
        });
        click(f.cmdAdd);
    });
}

// The fixture adds brick, tile and brick rates, and more lime for P. Lime's balance is then 120 -
// 45.5 = 74.5, priced at 2.50 for 186.25, which is added to cement's 84 for a total of 270.25.
class PurchaseOrderEdit : public PurchaseOrder {
protected:
    void SetUp() override
    {
        PurchaseOrder::SetUp();
        material(5, "BRICK", "No", "BLOCKS");
        rate("S1", 3, 4, 0); // tile: in no estimate, request or order
        rate("S1", 5, 6, 12);
        // P requests 117 more lime (120 in all) and orders 42.5 more (45.5); O'NEIL's
        // request and order of the same numbers must not count for P.
        savedRequest("P", 3, {{4, 117}});
        savedOrder("P", 2, {{4, 42.5}});
        savedRequest("O'NEIL", 3, {{4, 50}});
        savedOrder("O'NEIL", 2, {{4, 1000}});
    }
    // Edit on a row of the order grid, the editor driven by body and cancelled if left open.
    void edit(frmPO& f, int row, const std::function<void(frmPOInfoEd&)>& body)
    {
        // dialog opens the editor through mnuEdit on the given row, then hands it to body. The
        // editor is cancelled if body leaves it open.
        dialog<frmPOInfoEd>([&] { gridMenu(f, "mnuEdit", row); }, body);
    }
    // Every column is joined, the date and the specification included, so a row can be compared
    // whole.
    static QString row(const frmPO& f, int r)
    {
        QStringList cells;
        for (int c = 0; c < f.grd.Cols(); ++c)
            cells << f.grd.TextMatrix(r, c);
        return cells.join(QLatin1Char('|'));
    }
    // Requested is 3 + 117 = 120 and ordered is 3 + 42.5 = 45.5. O'NEIL's lime of the same request
    // and order numbers adds nothing.
    static inline const QString kLime = "4|LIME|Kg|0|120|45.5|74.5|74.5|" + day(3, 7) + "|2.50|0.00|186.25|";
};

TEST_F(PurchaseOrderEdit, TheEditorShowsTheLineAndListsTheSuppliersMaterialsSorted)
{
    gRightMasters = true;
    orderFor("P", "S1", [&](frmPO& f) {
        EXPECT_EQ(ids(f), "1;4");
        EXPECT_EQ(row(f, 2), kLime);
        EXPECT_EQ(f.lblTot.Caption(), "270.25");
        edit(f, 2, [&](frmPOInfoEd& d) {
            EXPECT_EQ(d.Caption(), "Edit Material Info");
            // Unlike the add dialog, the editor lists S1's priced materials sorted by name.
            // Zero-priced sand is left out.
            EXPECT_EQ(listOf(d.txtDesc), "BRICK|CEMENT|LIME|O'BRIEN TILE");
            EXPECT_EQ(listOf(d.cmbCategory), "BINDERS|BLOCKS|FINISHES");
            EXPECT_EQ(d.lblrow.Caption(), "2");
            EXPECT_EQ(d.txtDesc.Text(), "LIME");
            const QString shown = QStringList{d.lblID.Caption(), d.lblUnit.Caption(), d.lblQE.Caption(),
                                              d.lblQtyPre.Caption(), d.lblQtyOrd.Caption(), d.lblBalance.Caption(),
                                              d.txtQty.Text(), d.txtRate.Text(), d.txtTax.Text(),
                                              d.lblAmount.Caption(), d.txtSpec.Text()}
                                      .join(QLatin1Char('|'));
            EXPECT_EQ(shown, "4|Kg|0|120|45.5|74.5|74.5|2.50|0.00|186.25|");
            EXPECT_EQ(d.txtSpec.MaxLength(), 240);
            EXPECT_FALSE(d.txtRate.Locked());
            // a material no estimate, request or order names
            choose(d.txtDesc, "O'BRIEN TILE");
            EXPECT_EQ(d.lblQE.Caption(), "");
            EXPECT_EQ(d.lblQtyPre.Caption(), "");
            EXPECT_EQ(d.lblQtyOrd.Caption(), "");
            EXPECT_EQ(d.lblBalance.Caption(), "0");
            type(d.txtSpec, "hydrated");
            // Cancel throws away both the material choice and the typed specification. The row
            // check after the dialog relies on this.
            click(d.cmdCancel);
        });
        // Cancel leaves the row; an empty row opens nothing
        EXPECT_EQ(row(f, 2), kLime);
        // No handler is registered for this call, because the empty last row must not open the
        // editor.
        gridMenu(f, "mnuEdit", f.grd.Rows() - 1);
    });
}

TEST_F(PurchaseOrderEdit, ACategoryPickEmptiesTheMaterialAndAnotherMaterialBringsOnlyItsFigures)
{
    gRightMasters = true;
    orderFor("P", "S1", [&](frmPO& f) {
        const QString cement = row(f, 1);
        edit(f, 1, [&](frmPOInfoEd& d) {
            type(d.txtSpec, "OPC 53");
            // The category pick empties the chosen material, and the list narrows to that
            // category.
            choose(d.cmbCategory, "BINDERS");
            EXPECT_EQ(d.txtDesc.Text(), "");
            EXPECT_EQ(listOf(d.txtDesc), "CEMENT|LIME");
            runtime.expectMessage("Select a Material");
            click(d.cmdOK);
            EXPECT_TRUE(d.loaded());
            EXPECT_EQ(runtime.focused(), &d.txtDesc);
            EXPECT_EQ(row(f, 1), cement);
            // P's own request and order figures only, with O'NEIL's of the same numbers left out
            choose(d.txtDesc, "LIME");
            EXPECT_EQ(d.lblQtyPre.Caption(), "120.00");
            EXPECT_EQ(d.lblQtyOrd.Caption(), "45.50");
            EXPECT_EQ(d.lblBalance.Caption(), "74.5");
            // the line's quantity, rate, tax and amount stay
            EXPECT_EQ(d.txtQty.Text(), "8");
            EXPECT_EQ(d.txtRate.Text(), "10.00");
            EXPECT_EQ(d.txtTax.Text(), "5.00");
            EXPECT_EQ(d.lblAmount.Caption(), "84");
            // OK writes lime's id and figures into row 1 over cement, but keeps cement's quantity
            // 8, its price, its amount of 84 and the specification. The total stays 84 + 186.25 =
            // 270.25.
            click(d.cmdOK);
            EXPECT_FALSE(d.loaded());
        });
        EXPECT_EQ(row(f, 1), "4|LIME|Kg|0|120|45.5|74.5|8|" + day(3, 7) + "|10|5|84|OPC 53");
        EXPECT_EQ(row(f, 2), kLime);
        EXPECT_EQ(f.lblTot.Caption(), "270.25");
    });
}

TEST_F(PurchaseOrderEdit, RateAndTaxNeedTheMastersRightAndTheAmountFollowsTheQuantity)
{
    struct Case {
        bool right;
        const char* written; // columns 7, 9, 10, 11 of the line
        const char* total;
    };
    // With the right, a rate of 12 and a quantity of -2 (which becomes 1) give 1 x (12 + 0.6) =
    // 12.6, for a total of 12.6 + 186.25 = 198.85. Without the right, the locked rate stays 10,
    // giving 10.5 and a total of 196.75.
    for (const Case& c : {Case{true, "1|12|5|12.6", "198.85"}, Case{false, "1|10|5|10.5", "196.75"}}) {
        gRightMasters = c.right;
        orderFor("P", "S1", [&](frmPO& f) {
            edit(f, 1, [&](frmPOInfoEd& d) {
                EXPECT_EQ(d.txtRate.Locked(), !c.right);
                EXPECT_EQ(d.txtTax.Locked(), !c.right);
                retype(d.txtRate, "12");
                retype(d.txtQty, "-2");
                click(d.cmdOK);
            });
            // The first section of the grid text is row 1, the edited cement line.
            EXPECT_EQ(gridOf(f.grd, {7, 9, 10, 11}).section(QLatin1Char(';'), 0, 0), c.written) << c.right;
            EXPECT_EQ(f.lblTot.Caption(), c.total) << c.right;
        });
    }
}

TEST_F(PurchaseOrderEdit, AnUnquotedMaterialKeepsItsTextAndIsWrittenBackUnchanged)
{
    orderFor("P", "S1", [&](frmPO& f) {
        // chklst brings in S1's zero-priced sand as row 2, between cement and lime.
        f.chklst.setValue(vbChecked);
        EXPECT_EQ(ids(f), "1;2;4");
        edit(f, 2, [&](frmPOInfoEd& d) {
            EXPECT_EQ(d.txtDesc.Text(), "SAND");
            EXPECT_FALSE(listOf(d.txtDesc).split(QLatin1Char('|')).contains("SAND"));
            EXPECT_EQ(d.dtpdod.Value(), QDate(2009, 4, 1));
            // Leaving the box doesn't clear a text that is missing from the list. The material id
            // stays 2, so the line is written back as it was.
            leave(d.txtDesc);
            EXPECT_EQ(d.txtDesc.Text(), "SAND");
            EXPECT_EQ(d.lblID.Caption(), "2");
            click(d.cmdOK);
        });
        // Written back, the sand line's price, tax and amount read as plain 0 rather than 0.00.
        EXPECT_EQ(row(f, 2), "2|SAND|CUM|0|5|0|5|5|" + day(4, 1) + "|0|0|0|");
    });
}

// A line either dialog writes reads as the form lists its own lines: the figures as
// plain numbers, none counting 0, however the dialog shows them.
TEST_F(PurchaseOrderEdit, AWrittenLineShowsItsFiguresAsTheFormsOwnLinesDo)
{
    for (bool editor : {false, true}) {
        orderFor("P", "S1", [&](frmPO& f) {
            // value returns an empty string for a row that isn't there, so a missing line fails
            // the comparison instead of crashing.
            auto figures = [&](int r) { return gridOf(f.grd, {0, 1, 2, 3, 4, 5, 6}).split(QLatin1Char(';')).value(r - 1); };
            const QString listed = figures(2);
            EXPECT_EQ(listed, "4|LIME|Kg|0|120|45.5|74.5");
            auto write = [&](stores::MaterialLine& d) {
                choose(d.txtDesc, "LIME");
                click(d.cmdOK);
            };
            if (editor)
                dialog<frmPOInfoEd>([&] { gridMenu(f, "mnuEdit", 2); }, write);
            else
                dialog<frmPOInfo>([&] { click(f.cmdAdd); }, write);
            // The add dialog appends its line as row 3, after cement and lime. The editor rewrites
            // row 2 in place.
            EXPECT_EQ(figures(editor ? 2 : 3), listed) << editor;
        });
    }
}

// An amount past what a number holds would be listed as "Infinity" and total as 0.
TEST_F(PurchaseOrderEdit, ALineWhoseAmountOverflowsIsRefused)
{
    gRightMasters = true;
    for (bool editor : {false, true}) {
        orderFor("P", "S1", [&](frmPO& f) {
            const QString before = gridOf(f.grd, {0, 7, 11});
            auto write = [&](stores::MaterialLine& d) {
                choose(d.txtDesc, "CEMENT");
                // This is 1 followed by 308 zeros, that is 1e308. Multiplied by 10.5, it is past
                // the largest double.
                retype(d.txtQty, QStringLiteral("1") + QString(308, QLatin1Char('0')));
                runtime.expectMessage("Overflow");
                click(d.cmdOK);
                EXPECT_TRUE(d.loaded()) << editor;
                EXPECT_EQ(runtime.focused(), &d.txtQty) << editor;
            };
            if (editor)
                dialog<frmPOInfoEd>([&] { gridMenu(f, "mnuEdit", 1); }, write);
            else
                dialog<frmPOInfo>([&] { click(f.cmdAdd); }, write);
            // A refused line leaves the grid's ids, quantities and amounts untouched.
            EXPECT_EQ(gridOf(f.grd, {0, 7, 11}), before) << editor;
        });
    }
}

// The add dialog proposes a fresh quantity for the material found again; the editor
// keeps the line's.
TEST_F(PurchaseOrderEdit, LeavingTheMaterialBoxEmptiesTheQuantityOnlyWhenAdding)
{
    gRightMasters = true;
    struct Case {
        bool editor;
        const char* quantity;
    };
    for (const Case& c : {Case{false, ""}, Case{true, "3"}}) {
        orderFor("P", "S1", [&](frmPO& f) {
            bool shown = false;
            auto drive = [&](stores::MaterialLine& d) {
                shown = true;
                choose(d.txtDesc, "CEMENT");
                retype(d.txtQty, "3");
                // The quantity is typed before the material box is left. The add dialog then
                // empties it, while the editor keeps the 3.
                leave(d.txtDesc);
                EXPECT_EQ(d.txtQty.Text(), c.quantity) << c.editor;
                click(d.cmdCancel);
            };
            if (c.editor) {
                runtime.onModal<frmPOInfoEd>(drive);
                gridMenu(f, "mnuEdit", 1);
            } else {
                runtime.onModal<frmPOInfo>(drive);
                click(f.cmdAdd);
            }
            EXPECT_TRUE(shown) << c.editor;
        });
    }
}

// The saves use S2 with chklst checked: cement unpriced with quantity 8, and sand at 5 x 7.7 =
// 38.5.
class PurchaseOrderSave : public PurchaseOrder {
protected:
    // The order form on P for S2 with every material, then its save dialog driven by body.
    void saveDialog(const std::function<void(frmPOSaveInfo&)>& body, const std::function<void(frmPO&)>& prepare = {},
                    const std::function<void(frmPO&)>& afterwards = {})
    {
        orderFor("P", "S2", [&](frmPO& f) {
            f.chklst.setValue(vbChecked);
            if (prepare)
                prepare(f);
            // The form's OK opens the save dialog, which body drives. afterwards then sees the
            // order form once the dialog is gone.
            dialog<frmPOSaveInfo>([&] { click(f.cmdOK); }, body, false);
            if (afterwards)
                afterwards(f);
        });
    }
    void save(frmPOSaveInfo& d)
    {
        runtime.expectMessage("Saved..");
        click(d.cmdOK);
    }
    static QString storedLines(long id)
    {
        // The POID is bound as a parameter. Lines are read in their stored SlNo order.
        return rows("select SlNo, MaterialID, Description, Quantity, UnitPrice, Tax, ReqDate from [PO Details] "
                    "where ProjectID = 'P' and POID = ? order by SlNo",
                    {id});
    }
};

TEST_F(PurchaseOrderSave, TheOrderIsNumberedPerProjectAndStoredWithItsLines)
{
    gUserID = "STORES";
    saveDialog(
        [&](frmPOSaveInfo& d) {
            EXPECT_EQ(d.Caption(), "Save Info");
            // The proposed number is 2, because P already has order 1. O'NEIL's order 1 is counted
            // under its own project.
            EXPECT_EQ(d.cmbONo.Text(), "2");
            EXPECT_EQ(d.txtPRNo.Text(), "");
            EXPECT_EQ(d.cmbProjectID.Caption(), "P");
            EXPECT_EQ(d.dtpdob.Value(), QDate(2009, 3, 7));
            retype(d.cmbONo, "po-9");
            EXPECT_EQ(d.cmbONo.Text(), "PO-9");
            type(d.txtREM, "30 days");
            save(d);
            // After a successful save the buttons become Print and Exit, and OK then prints
            // instead of saving again.
            EXPECT_EQ(d.cmdOK.Caption(), "&Print");
            EXPECT_EQ(d.cmdCancel.Caption(), "E&xit");
        },
        [&](frmPO& f) {
            f.grd.setTextMatrix(1, 7, QStringLiteral("0")); // cement: nothing ordered now
            f.grd.setTextMatrix(2, 12, QStringLiteral("washed"));
            // The lime line is inserted before the last, empty row. Its amount is 2 x 2.5 = 5, and
            // the total is 38.5 + 5 = 43.5.
            f.grd.AddItem(QStringLiteral("4\tLIME\tKg\t\t3\t3\t0\t2\t%1\t2.5\t0\t5\t").arg(day(3, 9)), f.grd.Rows() - 1);
            f.calcTot();
            EXPECT_EQ(f.lblTot.Caption(), "43.5");
        });
    // Order 1 holds only the columns that savedOrder filled. The new order stores the user,
    // supplier, uppercased number, date, remark and total.
    EXPECT_EQ(rows("select POID, login, ProjectID, SupplierID, ONo, PRNo, PODate, rem, Net from [PO] "
                   "where ProjectID = 'P' order by POID"),
              "1|<null>|P|<null>|1|<null>|<null>|<null>|<null>;"
              "2|STORES|P|S2|PO-9||07-03-2009|30 days|43.5");
    // the row ordering nothing takes no line number
    EXPECT_EQ(storedLines(2), "1|2|washed|5|7|10|01-04-2009;2|4||2|2.5|0|09-03-2009");
}

TEST_F(PurchaseOrderSave, APickedRequestIsTheDefaultRequestNumber)
{
    orderFor("O'NEIL", "S1", [&](frmPO&) {});
    saveDialog([&](frmPOSaveInfo& d) {
        EXPECT_EQ(d.txtPRNo.Text(), "1");
        retype(d.txtPRNo, "r-1");
        EXPECT_EQ(d.txtPRNo.Text(), "R-1");
        EXPECT_EQ(d.txtPRNo.MaxLength(), 40);
        EXPECT_EQ(d.txtREM.MaxLength(), 250);
        save(d);
    }, [&](frmPO& f) { choose(f.cmbPRid, "1"); });
    EXPECT_EQ(rows("select POID, PRNo from [PO] where ProjectID = 'P' and POID = 2"), "2|R-1");
}

TEST_F(PurchaseOrderSave, AFailedSaveStoresNothingAndKeepsTheEntries)
{
    // An SQLite trigger aborts the insert of the second line. Counts of 2 orders and 4 lines
    // afterwards show that the header and the first line were rolled back too.
    gConn.execute(QStringLiteral("create trigger refuse_second before insert on [PO Details] when new.SlNo = 2 "
                                 "begin select raise(abort, 'line refused'); end"));
    saveDialog([&](frmPOSaveInfo& d) {
        retype(d.txtREM, "kept");
        runtime.expectMessageContaining("ine refused");
        click(d.cmdOK);
        EXPECT_EQ(count("PO"), 2);
        EXPECT_EQ(count("PO Details"), 4);
        EXPECT_EQ(d.cmdOK.Caption(), "&Save");
        EXPECT_EQ(d.txtREM.Text(), "kept");
        // an order number too long is refused by its name
        gConn.execute(QStringLiteral("drop trigger refuse_second"));
        // Fifty-one characters is more than the order number column takes. The text is kept and
        // the focus is put back on it.
        retype(d.cmbONo, QString(51, QLatin1Char('A')));
        runtime.expectMessageContaining("Order No");
        click(d.cmdOK);
        EXPECT_EQ(count("PO"), 2);
        EXPECT_EQ(d.cmdOK.Caption(), "&Save");
        EXPECT_EQ(d.cmbONo.Text(), QString(51, QLatin1Char('A')));
        EXPECT_EQ(runtime.focused(), &d.cmbONo);
        retype(d.cmbONo, "2");
        save(d);
    });
    // Cement is stored with S2's missing rate as 0, next to priced sand.
    EXPECT_EQ(storedLines(2), "1|1||8|0|0|07-03-2009;2|2||5|7|10|01-04-2009");
}

// The total shown reads 0 once it is past what a number holds; the order's is its lines'.
TEST_F(PurchaseOrderSave, AnOrderWhoseTotalOverflowsIsRefused)
{
    saveDialog(
        [&](frmPOSaveInfo& d) {
            runtime.expectMessage("Overflow");
            click(d.cmdOK);
            EXPECT_EQ(d.cmdOK.Caption(), "&Save");
        },
        [&](frmPO& f) { f.grd.setTextMatrix(2, 7, QStringLiteral("1E+308")); }); // sand at 7.70
    // A quantity of 1e308 times 7.7 is past the largest double, so neither the order nor any line
    // is stored.
    EXPECT_EQ(count("PO"), 2);
    EXPECT_EQ(count("PO Details"), 4);
}

TEST_F(PurchaseOrderSave, PrintCanBePressedAgainAndAgain)
{
    int prints = 0;
    QString label;
    std::optional<ReportSelection> printed;
    // Opening the report is replaced, so each print is counted. The selection handed through
    // gCaller and the dialog's number label are captured.
    commands::setOpener(QStringLiteral("frmCrPO"), [&] {
        ++prints;
        printed = reportSelectionOf(gCaller);
        label = form<frmPOSaveInfo>().lblBNo.Caption();
    });
    saveDialog([&](frmPOSaveInfo& d) {
        retype(d.cmbONo, "77");
        save(d);
        // Each further OK prints the saved order again. The count of three orders shows it is
        // saved only once.
        click(d.cmdOK);
        click(d.cmdOK);
    });
    EXPECT_EQ(prints, 2);
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->project, "P");
    EXPECT_EQ(printed->document, 2);
    EXPECT_EQ(label, "2");
    EXPECT_EQ(count("PO"), 3);
}

// The same lines left on screen could be ordered twice.
TEST_F(PurchaseOrderSave, LeavingAfterASaveEitherWayShowsWhatRemains)
{
    for (bool closeBoxUsed : {false, true}) {
        saveDialog(
            [&](frmPOSaveInfo& d) {
                save(d);
                if (closeBoxUsed)
                    closeBox(d);
                else
                    click(d.cmdCancel);
            },
            [&](frmPO& f) { f.grd.setTextMatrix(2, 7, QStringLiteral("2")); }, // 2 of the 5 sand
            [&](frmPO& f) {
                // The cement line is gone: its 8 are now ordered, which brings ordered to 12 and
                // the balance to 0. Sand shows 5 - 2 = 3 at 3 x 7.7 = 23.1.
                EXPECT_EQ(lines(f), "2|SAND|CUM|0|5|2|3|3|7.00|10.00|23.1|") << closeBoxUsed;
                EXPECT_EQ(f.cmbSupID.Text(), "S2");
            });
        // Removing order 2 and its lines lets the second pass save the same order against the same
        // data.
        gConn.execute(QStringLiteral("delete from [PO Details] where POID = 2"));
        gConn.execute(QStringLiteral("delete from [PO] where POID = 2"));
    }
}
