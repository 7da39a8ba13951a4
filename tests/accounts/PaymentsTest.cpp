// The payment voucher: the account's name and what is still due to a supplier or
// contractor on the project, the checks in order, the voucher numbered across projects
// and stored whole or not at all, then printed by the same button.
#include "works/WorksFixture.h"

#include "accounts/frmPayments.h"
#include "core/Openers.h"
#include "core/ReportSelection.h"

#include <functional>

using namespace ui;

// Fixture for the payment voucher: two projects, accounts in four party tables and a fixed clock,
// with helpers that write rows straight into the tables and a runner that opens the form through
// its menu command.
class Payments : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        // Two projects whose ids sort as text with "10" before "P", which is the order the project
        // list is checked against.
        addProject("P");
        addProject("10");
        party("Contractors", "ContractorID", "C1", "First");
        party("Contractors", "ContractorID", "C2", "Second");
        party("Suppliers", "SupplierID", "S1", "Steel Co");
        party("Suppliers", "SupplierID", "S2", "Sand Co");
        party("Engineers", "EngineerID", "E1", "Eng One");
        party("Customers", "CustomerID", "K2", "Client Two"); // listed in the table's order
        party("Customers", "CustomerID", "K1", "Client One");
        // A fixed clock, so the date picker's first value and the stored voucher date are the same
        // on every run.
        runtime.setNow(QDateTime(QDate(2009, 3, 7), QTime(9, 0)));
    }
    static void party(const char* table, const char* key, const char* id, const char* name)
    {
        TestData::insert(table, {{key, id}, {"CName", name}});
    }
    // Writes a payment row directly, without the form, so a test can set what was already paid and
    // which voucher numbers are taken.
    static void paid(long voucher, const char* project, const char* category, const char* account, double amount)
    {
        TestData::insert("Payments", {{"ProjectID", project}, {"VoucherNo", voucher}, {"AccountType", category},
                                      {"AccountID", account}, {"Amount", amount}});
    }
    // The bill table and its id column are both parameters, so one helper fills CB, SB and AB; the
    // AB rows in this file are keyed by SBID.
    static void bill(const char* table, const char* idColumn, long id, const char* project, const char* contractor,
                     double net)
    {
        TestData::insert(table, {{idColumn, id}, {"ProjectID", project}, {"ContractorID", contractor}, {"Net", net}});
    }
    // A goods reception with a net, which counts toward what is due to a supplier: S1 on P is due
    // 500 + 200.25 - 100 = 600.25.
    static void reception(long id, const char* project, const char* supplier, double net)
    {
        TestData::insert("Purchase",
                         {{"PurchaseID", id}, {"ProjectID", project}, {"SupplierID", supplier}, {"Net", net}});
    }

    // The form is modal, so the body runs inside the onModal hook while the window is open;
    // `shown` fails the test if the command never opened it.
    void payments(const std::function<void(frmPayments&)>& body)
    {
        // An unavailable command stops the test here, before any hook is set.
        ASSERT_TRUE(commands::available(QStringLiteral("mnuPayments")));
        bool shown = false;
        runtime.onModal<frmPayments>([&](frmPayments& f) {
            shown = true;
            body(f);
            // Cancel is clicked only if the form is still loaded, so a body that already ended the
            // form is not followed by a second close.
            if (f.loaded())
                click(f.cmdCancel);
        });
        commands::openWindow(QStringLiteral("frmPayments"));
        EXPECT_TRUE(shown);
    }
    // The order matters: a category pick refills the account list, so the account can only be
    // chosen after its category.
    static void pick(frmPayments& f, const char* project, const char* category, const char* account)
    {
        choose(f.cmbProjectID, QString::fromLatin1(project));
        choose(f.cmbCat, QString::fromLatin1(category));
        choose(f.cmbID, QString::fromLatin1(account));
    }
    // Saves with the given amounts and checks that the same button now reads "&Print"; an omitted
    // cheque is typed as an empty box.
    void saveAs(frmPayments& f, const char* cash, const char* cheque = "")
    {
        type(f.txtCash, QString::fromLatin1(cash));
        type(f.txtCheque, QString::fromLatin1(cheque));
        runtime.expectMessage("Saved..");
        click(f.cmdOK);
        EXPECT_EQ(f.cmdOK.Caption(), "&Print");
    }
    // Returns the entries as a QStringList, so a list compares in one expectation with its order
    // kept.
    static QStringList listOf(const ComboBox& box)
    {
        QStringList items;
        for (int i = 0; i < box.ListCount(); ++i)
            items << box.List(i);
        return items;
    }
};

TEST_F(Payments, ListsOfProjectsCategoriesAndTheCategorysAccounts)
{
    payments([&](frmPayments& f) {
        EXPECT_EQ(f.Caption(), "Payments");
        EXPECT_EQ(listOf(f.cmbProjectID), QStringList({"10", "P"}));
        EXPECT_EQ(listOf(f.cmbCat), QStringList({"Contractors", "Suppliers", "Engineers", "Clients", "Others"}));
        EXPECT_EQ(listOf(f.cmbID), QStringList({"K2", "K1"})); // no category yet: the customers
        EXPECT_EQ(f.dtpDt.Value(), QDate(2009, 3, 7));
        // Clients and Others both list the customers, in the table's order.
        const std::pair<const char*, QStringList> lists[] = {
            {"Contractors", {"C1", "C2"}}, {"Suppliers", {"S1", "S2"}}, {"Engineers", {"E1"}},
            {"Clients", {"K2", "K1"}},     {"Others", {"K2", "K1"}},
        };
        for (const auto& [category, ids] : lists) {
            choose(f.cmbCat, QString::fromLatin1(category));
            EXPECT_EQ(listOf(f.cmbID), ids) << category;
        }
    });
}

// What is due: the nets billed to the account on the project less what was paid to it
// under its category there, shown as money, with its two decimals.
TEST_F(Payments, TheNameAndWhatIsStillDueToTheAccount)
{
    // C1 on P: bills 600 + 400 + 250.5 + 100 = 1350.5, less the 300 paid under Contractors, gives
    // 1050.50; the Suppliers payment and project 10's payment are not taken off.
    bill("CB", "CBID", 1, "P", "C1", 600);
    bill("CB", "CBID", 2, "P", "C1", 400);
    bill("SB", "SBID", 1, "P", "C1", 250.5);
    bill("AB", "SBID", 1, "P", "C1", 100);
    bill("CB", "CBID", 1, "10", "C1", 5000); // another project
    // C2 on P: 10 billed and 25 paid, so the due goes negative and shows -15.00.
    bill("CB", "CBID", 3, "P", "C2", 10);
    bill("SB", "SBID", 1, "10", "C2", 154246.1);
    reception(1, "P", "S1", 500);
    reception(2, "P", "S1", 200.25);
    reception(1, "10", "S1", 999);
    paid(1, "P", "Contractors", "C1", 300);
    paid(2, "P", "Suppliers", "C1", 50);     // another category
    paid(3, "10", "Contractors", "C1", 70);  // another project
    paid(4, "P", "Contractors", "C2", 25);   // more than billed
    paid(5, "P", "Suppliers", "S1", 100);
    payments([&](frmPayments& f) {
        choose(f.cmbProjectID, "P");
        choose(f.cmbCat, "Contractors");
        EXPECT_EQ(f.lblDue.Caption(), "0.00"); // no account yet
        EXPECT_EQ(f.lblCName.Caption(), "");
        // Engineers, Clients and Others show an empty due, while S2 with no bills or payments
        // shows 0.00.
        const struct {
            const char* category;
            const char* account;
            const char* name;
            const char* due;
        } cases[] = {
            {"Contractors", "C1", "First", "1050.50"},  {"Contractors", "C2", "Second", "-15.00"},
            {"Suppliers", "S1", "Steel Co", "600.25"}, {"Suppliers", "S2", "Sand Co", "0.00"},
            {"Engineers", "E1", "Eng One", ""},        {"Clients", "K1", "Client One", ""},
            {"Others", "K2", "Client Two", ""},
        };
        for (const auto& c : cases) {
            pick(f, "P", c.category, c.account);
            EXPECT_EQ(f.lblCName.Caption(), c.name) << c.account;
            EXPECT_EQ(f.lblDue.Caption(), c.due) << c.account;
        }
        // another project: only its own bills and payments
        pick(f, "10", "Contractors", "C1");
        // C1 on project 10: 5000 billed less the 70 paid there gives 4930.00.
        EXPECT_EQ(f.lblDue.Caption(), "4930.00");
        pick(f, "10", "Contractors", "C2");
        // Only an SB bill and no payment: the net keeps its single decimal as money with two.
        EXPECT_EQ(f.lblDue.Caption(), "154246.10");
    });
}

// Numbering, reprint and the second voucher after a pick, all in one window.
TEST_F(Payments, VouchersNumberedAcrossProjectsAndPrintedWithoutASecondRow)
{
    payments([&](frmPayments& f) {
        pick(f, "P", "Contractors", "C1");
        type(f.cmbParticular, "advance");
        // Cash 1000 plus cheque 500.5 stores an amount of 1500.5, as the final row check shows.
        saveAs(f, "1000", "500.5");
        EXPECT_EQ(f.lblBNo.Caption(), "1");
        // changed amounts and a print store nothing more: the viewer gets the voucher
        retype(f.txtCash, "7");
        // Holds the selection the viewer read from gCaller; the opener replaces the real viewer so
        // nothing is displayed.
        std::optional<ReportSelection> seen;
        commands::setOpener("frmCrPayments", [&] { seen = reportSelectionOf(gCaller); });
        click(f.cmdOK);
        ASSERT_TRUE(seen.has_value());
        // The voucher's number travels as the document and again as the number text.
        EXPECT_EQ(seen->document, 1);
        EXPECT_EQ(seen->number, "1");
        EXPECT_EQ(f.cmdOK.Caption(), "&Print");
        // The changed cash was not stored: the print stored no second row.
        EXPECT_EQ(TestData::count("Payments"), 1);

        // a pick turns the button back; the particulars and the date stay
        pickDate(f.dtpDt, QDate(2009, 2, 1));
        // Picking a project, category and account after a save turns the button back to "&Save".
        pick(f, "10", "Others", "K1");
        EXPECT_EQ(f.cmdOK.Caption(), "&Save");
        EXPECT_EQ(f.cmbParticular.Text(), "advance");
        EXPECT_EQ(f.dtpDt.Value(), QDate(2009, 2, 1));
        EXPECT_EQ(f.txtCash.Text(), "");
        EXPECT_EQ(f.txtCheque.Text(), "");
        // Empty amount boxes store 0 in Cash, Cheque and Amount.
        saveAs(f, ""); // empty amounts store 0
        // Number 2 though the project changed: vouchers are numbered across projects, not per
        // project.
        EXPECT_EQ(f.lblBNo.Caption(), "2");
        seen.reset();
        click(f.cmdOK);
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ(seen->document, 2);
    });
    EXPECT_EQ(rows("select ProjectID, VoucherNo, AccountType, AccountID, CName, [Date], Particulars, Cash, Cheque, "
                   "Discount, Amount from [Payments] order by VoucherNo"),
              "P|1|Contractors|C1|First|07-03-2009|advance|1000|500.5|0|1500.5;"
              "10|2|Others|K1|Client One|01-02-2009|advance|0|0|0|0");
    // the highest voucher deleted, its number is given again
    gConn.execute("delete from [Payments] where VoucherNo = 2");
    // With voucher 2 removed from the table, the next save gets number 2 again.
    payments([&](frmPayments& f) {
        pick(f, "P", "Engineers", "E1");
        saveAs(f, "5");
        EXPECT_EQ(f.lblBNo.Caption(), "2");
    });
    EXPECT_EQ(rows("select VoucherNo, AccountType, Amount from [Payments] order by VoucherNo"),
              "1|Contractors|1500.5;2|Engineers|5");
}

// The amount boxes take the keys of a number, pasted ones too; the amount shows what
// will be stored, and an amount too large to hold stores nothing.
TEST_F(Payments, TheAmountIsTheNumbersTyped)
{
    // What the amount boxes accept and how the net is read from them.
    payments([&](frmPayments& f) {
        pick(f, "P", "Suppliers", "S1");
        // In the third row the boxes keep "12.5.3" and "-2.5", and the net of 10 matches 12.5 plus
        // -2.5; a backspace alone empties a box.
        const std::array<std::array<const char*, 4>, 4> cases{{
            // typed cash, typed cheque, the boxes then, the amount
            {"1,500", "", "1500|", "1500"},
            {" 2 5", "abc", "25|", "25"},
            {"12.5.3", "-2.5", "12.5.3|-2.5", "10"},
            {"\b", "\b", "|", "0"},
        }};
        for (const auto& [cash, cheque, boxes, net] : cases) {
            retype(f.txtCash, cash);
            retype(f.txtCheque, cheque);
            EXPECT_EQ(f.txtCash.Text() + "|" + f.txtCheque.Text(), boxes) << cash;
            EXPECT_EQ(f.lblNet.Caption(), net) << cash;
        }
        focus(f.txtCash);
        f.txtCash.userEdited("12\n34", 5, 0); // a pasted line break is refused whole
        EXPECT_EQ(f.txtCash.Text(), "");
        // A 1 followed by 308 zeros is 1e308, which a double holds, but two of them sum to 2e308,
        // beyond its largest value, so the second box reports "Overflow" and the net is emptied.
        const QString largest = QStringLiteral("1") + QString(308, QLatin1Char('0'));
        f.txtCash.userEdited(largest, 309, 0);
        focus(f.txtCheque);
        runtime.expectMessage("Overflow");
        f.txtCheque.userEdited(largest, 309, 0);
        EXPECT_EQ(f.lblNet.Caption(), "");
        runtime.expectMessage("Overflow");
        // The save reports the same overflow, keeps "&Save" and writes no row.
        click(f.cmdOK);
        EXPECT_EQ(f.cmdOK.Caption(), "&Save");
        EXPECT_EQ(TestData::count("Payments"), 0);
        retype(f.txtCheque, "\b");
        retype(f.txtCash, "\b");
        // The comma and the letter are refused as typed, so 1500 and 0 are stored.
        saveAs(f, "1,500", "x");
    });
    EXPECT_EQ(rows("select Cash, Cheque, Amount from [Payments]"), "1500|0|1500");
}

// Checks fire in a fixed order, each focusing its box, and a rejected save leaves the entries and
// stores nothing.
TEST_F(Payments, ChecksInOrderAndAFailedSaveStoresNothing)
{
    payments([&](frmPayments& f) {
        const struct {
            ComboBox* box;
            const char* item;
            const char* message;
        } checks[] = {
            {&f.cmbProjectID, "P", "Please select a Project"},
            {&f.cmbCat, "Suppliers", "Please select an Account Type"},
            {&f.cmbID, "S1", "Please select an Account"},
        };
        // Each message must come in turn; choosing its item clears that check so the next one is
        // reached.
        for (const auto& c : checks) {
            runtime.expectMessage(QString::fromLatin1(c.message));
            click(f.cmdOK);
            EXPECT_EQ(runtime.focused(), c.box) << c.message;
            choose(*c.box, QString::fromLatin1(c.item));
        }
        // particulars print on one line of the voucher
        focus(f.cmbParticular);
        // Unlike the amount boxes, the particulars box keeps the pasted line break, and the save
        // is what refuses it.
        f.cmbParticular.userEdited("paid\nin part", 12, 0);
        runtime.expectMessage("Particular can't contain a line break, a tab or any other control character.");
        click(f.cmdOK);
        EXPECT_EQ(runtime.focused(), &f.cmbParticular);
        retype(f.cmbParticular, "\b");
        // 51 characters of particulars: the save is refused, no voucher number is shown and the
        // cash stays typed.
        type(f.cmbParticular, QString(51, QLatin1Char('x')));
        type(f.txtCash, "10");
        runtime.expectMessageContaining("Particular");
        click(f.cmdOK);
        EXPECT_EQ(f.cmdOK.Caption(), "&Save");
        EXPECT_EQ(f.lblBNo.Caption(), "");
        EXPECT_EQ(f.txtCash.Text(), "10");
    });
    EXPECT_EQ(TestData::count("Payments"), 0);

    // a failure while the row is written leaves nothing, and the button saves again
    gConn.execute("create trigger refusePayment before insert on [Payments] when new.Cash = 13 "
                  "begin select raise(abort, 'payment refused'); end");
    // A trigger aborts the insert only for cash 13; after the refusal, the save with 12 still gets
    // voucher 1, so the failed try took no number.
    payments([&](frmPayments& f) {
        pick(f, "P", "Clients", "K1");
        type(f.txtCash, "13");
        runtime.expectMessage("Payment refused.");
        click(f.cmdOK);
        EXPECT_EQ(f.cmdOK.Caption(), "&Save");
        retype(f.txtCash, "12");
        saveAs(f, "");
        EXPECT_EQ(f.lblBNo.Caption(), "1");
    });
    EXPECT_EQ(rows("select VoucherNo, Cash from [Payments]"), "1|12");
}

// The project or the account taken away by another program while the form is open:
// the voucher names it and stores nothing, the entries kept.
TEST_F(Payments, AVoucherUnderAProjectOrAccountGoneStoresNothing)
{
    // Each case renames one key to 'gone', as another program would, and restores it afterwards.
    const struct {
        const char* table;
        const char* column;
        const char* id;
        const char* refusal;
    } cases[] = {
        {"Projects", "ProjectID", "P", "The project can't be found; nothing was saved."},
        {"Customers", "CustomerID", "K1", "The account can't be found; nothing was saved."},
    };
    payments([&](frmPayments& f) {
        pick(f, "P", "Others", "K1");
        EXPECT_EQ(f.lblCName.Caption(), "Client One");
        type(f.txtCash, "3");
        for (const auto& c : cases) {
            // The row vanishes from under the open form; the lists and the shown name are left as
            // they were.
            gConn.execute(QStringLiteral("update [%1] set [%2] = 'gone' where [%2] = ?")
                              .arg(QLatin1String(c.table), QLatin1String(c.column)),
                          {QString::fromLatin1(c.id)});
            runtime.expectMessage(QString::fromLatin1(c.refusal));
            click(f.cmdOK);
            // The refusal keeps "&Save", the typed cash and an empty table.
            EXPECT_EQ(f.cmdOK.Caption(), "&Save") << c.table;
            EXPECT_EQ(f.txtCash.Text(), "3") << c.table;
            EXPECT_EQ(TestData::count("Payments"), 0) << c.table;
            // Restored before the next case, so only one row is missing at a time.
            gConn.execute(QStringLiteral("update [%1] set [%2] = ? where [%2] = 'gone'")
                              .arg(QLatin1String(c.table), QLatin1String(c.column)),
                          {QString::fromLatin1(c.id)});
        }
        // With both rows back, the same entries save and the account's name is stored.
        runtime.expectMessage("Saved..");
        click(f.cmdOK);
    });
    EXPECT_EQ(rows("select AccountType, AccountID, CName, Amount from [Payments]"), "Others|K1|Client One|3");
}
