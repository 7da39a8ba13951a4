/*
 * Records a payment voucher to an account of a project. The category picks the master the accounts
 * come from, and for contractors and suppliers the form also shows what is still due. Choosing a
 * project, category or account refreshes the name and due and starts a new voucher; cash and
 * cheque add up to the amount. Save checks the choices, then inserts the voucher with its next
 * number in one transaction. After that the same button prints, and reportSelection tells the
 * report window which voucher to show.
 */
#include "accounts/frmPayments.h"

#include "accounts/DocumentForm.h"
#include "accounts/DocumentSave.h"
#include "core/KeyRoutines.h"
#include "core/Openers.h"
#include "core/SaveChecks.h"
#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "works/WorkLists.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

using namespace ui;
using base::numText;
using base::val;

namespace {

// A payment category: the master its accounts come from, and the documents billed to
// an account when the form shows what is still due to it.
struct Category {
    // The text shown in the category list, stored as AccountType and matched against payments.
    const char* name;
    // Table that the accounts and their CName come from.
    const char* master;
    // Column holding the account's ID, both in the master and in the billed tables.
    const char* key;
    std::vector<const char*> billed; // tables whose Net is billed to the account
};

// Only Contractors and Suppliers have billed tables. For Engineers, Clients and Others only the
// name is shown, and Clients and Others share the customers master.
const std::array<Category, 5> kCategories{{
    {"Contractors", "Contractors", "ContractorID", {"CB", "SB", "AB"}},
    {"Suppliers", "Suppliers", "SupplierID", {"Purchase"}},
    {"Engineers", "Engineers", "EngineerID", {}},
    {"Clients", "Customers", "CustomerID", {}},
    {"Others", "Customers", "CustomerID", {}},
}};

// The category of a text; any other text (the empty one included) lists the customers.
const Category& categoryOf(const QString& text)
{
    for (const Category& c : kCategories)
        if (text == QLatin1String(c.name))
            return c;
    // Index 3 is Clients, the customers entry.
    return kCategories[3];
}

} // namespace

frmPayments::frmPayments() : Form("frmPayments")
{
    cmbCat.Click = on(&frmPayments::cmbCat_Click);
    cmbProjectID.Click = on(&frmPayments::cmbProjectID_Click);
    cmbID.Click = on(&frmPayments::cmbID_Click);
    // Key presses in the three lists go through comboMatch; cash and cheque take only the keys
    // keyNumeric lets through and update the amount.
    for (ComboBox* box : {&cmbProjectID, &cmbCat, &cmbID})
        box->KeyPress = [](int& key) { comboMatch(key); };
    for (TextBox* box : {&txtCash, &txtCheque}) {
        box->Change = on(&frmPayments::txtCash_Change);
        box->KeyPress = [](int& key) { keyNumeric(key); };
    }
    cmdOK.Click = on(&frmPayments::cmdOK_Click);
    cmdCancel.Click = on(&frmPayments::cmdCancel_Click);
}

void frmPayments::design()
{
    setCaption(QStringLiteral("Payments"));
    constexpr int left = 120, lw = 1300, field = 1560, fw = 3000, h = 315, lh = 255, lo = 30, pitch = 420;
    auto row = [](int k) { return 240 + k * pitch; };
    build({
        {Label1, "Label1", QStringLiteral("&Project ID"), {left, row(0) + lo, lw, lh}, 20},
        {cmbProjectID, "cmbProjectID", {}, {field, row(0), fw, h}, 0},
        {Label2, "Label2", QStringLiteral("Category"), {left, row(1) + lo, lw, lh}, 21},
        {cmbCat, "cmbCat", {}, {field, row(1), fw, h}, 1, FillOrder},
        {Label3, "Label3", QStringLiteral("Account ID"), {left, row(2) + lo, lw, lh}, 22},
        {cmbID, "cmbID", {}, {field, row(2), fw, h}, 2, FillOrder},
        {Label4, "Label4", QStringLiteral("Name"), {left, row(3) + lo, lw, lh}, 23},
        {lblCName, "lblCName", {}, {field, row(3), fw, h}, 3},
        {Label5, "Label5", QStringLiteral("Due"), {left, row(4) + lo, lw, lh}, 24},
        {lblDue, "lblDue", {}, {field, row(4), fw, h}, 4, AlignRight},
        {Label6, "Label6", QStringLiteral("Date"), {left, row(5) + lo, lw, lh}, 25},
        {dtpDt, "dtpDt", {}, {field, row(5), fw, h}, 5},
        {Label7, "Label7", QStringLiteral("Particular"), {left, row(6) + lo, lw, lh}, 26},
        {cmbParticular, "cmbParticular", {}, {field, row(6), fw, h}, 6, FillOrder},
        {Label8, "Label8", QStringLiteral("Cash"), {left, row(7) + lo, lw, lh}, 27},
        {txtCash, "txtCash", {}, {field, row(7), fw, h}, 7, AlignRight},
        {Label9, "Label9", QStringLiteral("Cheque"), {left, row(8) + lo, lw, lh}, 28},
        {txtCheque, "txtCheque", {}, {field, row(8), fw, h}, 8, AlignRight},
        {Label10, "Label10", QStringLiteral("Amount"), {left, row(9) + lo, lw, lh}, 29},
        {lblNet, "lblNet", {}, {field, row(9), fw, h}, 9, AlignRight},
        {cmdOK, "cmdOK", QStringLiteral("&Save"), {field + fw - 2 * 1215 - 120, row(10) + 120, 1215, 390}, 10,
         Default},
        {cmdCancel, "cmdCancel", QStringLiteral("&Cancel"), {field + fw - 1215, row(10) + 120, 1215, 390}, 11,
         Cancel},
        {lblBNo, "lblBNo", {}, {left, row(10) + 120, 900, 255}, 30, Hidden},
    });
    for (Label* box : {&lblCName, &lblDue, &lblNet})
        box->setBackColor(vbWhite);
    // row(10) is 4440, so the buttons start at 4560. Adding their 390 height and a 240 margin
    // gives 5190 high; the width is 1560 + 3000 + 240 = 4800.
    setClientSize(field + fw + 240, row(10) + 120 + 390 + 240);
}

void frmPayments::Form_Load()
{
    // A fresh load starts unsaved with no voucher number, so the button saves rather than prints.
    saved_ = false;
    voucherNo_ = 0;
    cmbCat.AddItems(categories());
    // idFill uses the category text as it stands after the list is filled; a text that names no
    // category lists customers.
    idFill();
    prjFill();
    dtpDt.setValue(Now().date());
}

void frmPayments::Form_Activate()
{
    setBackColor(gBgColor);
}

void frmPayments::prjFill()
{
    works::fillProjects(cmbProjectID);
}

QStringList frmPayments::categories()
{
    QStringList names;
    for (const Category& c : kCategories)
        names << QString::fromLatin1(c.name);
    return names;
}

void frmPayments::fillAccounts(ComboBox& box, const QString& category)
{
    const Category& c = categoryOf(category);
    accounts::DocumentForm::fillParties(box, QString::fromLatin1(c.master), QString::fromLatin1(c.key));
}

void frmPayments::idFill()
{
    fillAccounts(cmbID, cmbCat.Text());
}

void frmPayments::cmbCat_Click()
{
    // The account list is refilled for the new master before the name and due are read for the
    // account now shown.
    idFill();
    cmbID_Click();
}

void frmPayments::cmbProjectID_Click()
{
    cmbID_Click();
}

// The account's name and, for the categories billed, the bills' nets on the project
// less what was paid to the account under its category there, read in one statement.
// Each label is set once, after the read; a failed read empties them. The due is money
// and shows its two decimals.
void frmPayments::cmbID_Click()
{
    // A new choice clears the amounts and goes back to saving, so a voucher already saved cannot
    // be printed under another account.
    txtCash.setText({});
    txtCheque.setText({});
    saved_ = false;
    cmdOK.setCaption(QStringLiteral("&Save"));

    const QString category = cmbCat.Text(), account = cmbID.Text(), project = cmbProjectID.Text();
    const Category& c = categoryOf(category);
    // For Contractors with account A on project P, the statement becomes: the CName lookup, then
    // total(Net) from CB, SB and AB for A on P added together, less total(Amount) of Payments with
    // AccountType Contractors. Its ten parameters run A, then A and P three times, then
    // Contractors, A and P.
    QString sql = QStringLiteral("select (select CName from [%1] where [%2] = ?)")
                      .arg(QLatin1String(c.master), QLatin1String(c.key));
    std::vector<db::Value> params{account};
    if (!c.billed.empty()) {
        QStringList billed;
        for (const char* table : c.billed) {
            billed << QStringLiteral("(select total(Net) from [%1] where %2 = ? and ProjectID = ?)")
                          .arg(QLatin1String(table), QLatin1String(c.key));
            params.insert(params.end(), {account, project});
        }
        sql += QStringLiteral(", ") + billed.join(QStringLiteral(" + ")) +
               QStringLiteral(" - (select total(Amount) from [Payments] where AccountType = ? and AccountID = ? and "
                              "ProjectID = ?)");
        params.insert(params.end(), {QString::fromLatin1(c.name), account, project});
    }
    QString name, due;
    try {
        db::Recordset rs;
        rs.open(sql, params, db::Recordset::ForwardOnly);
        name = rs.field(0).toString();
        // Categories with no billed tables leave the due empty rather than showing 0.00.
        if (!c.billed.empty())
            due = base::format00(rs.field(1).toDouble());
    } catch (...) {
        lblCName.setCaption({});
        lblDue.setCaption({});
        throw;
    }
    lblCName.setCaption(name);
    lblDue.setCaption(due);
}

// What the boxes add up to, as the voucher stores it; too large to hold is refused.
double frmPayments::amount() const
{
    // Cash 1500 and cheque 250.5 give 1750.5.
    return base::finite(val(txtCash.Text()) + val(txtCheque.Text()));
}

void frmPayments::txtCash_Change()
{
    lblNet.setCaption(QString());
    lblNet.setCaption(numText(amount()));
}

void frmPayments::cmdOK_Click()
{
    // After a save the same button prints the saved voucher; cmbID_Click sets it back to saving.
    if (saved_)
        print();
    else if (checksPass())
        save();
}

void frmPayments::cmdCancel_Click()
{
    Unload();
}

bool frmPayments::checksPass()
{
    // The first empty choice in this order is reported and focused, so only one message shows at a
    // time.
    const std::pair<ComboBox*, const char*> checks[] = {
        {&cmbProjectID, "Please select a Project"},
        {&cmbCat, "Please select an Account Type"},
        {&cmbID, "Please select an Account"},
    };
    for (const auto& [box, missing] : checks) {
        if (box->Text().isEmpty()) {
            MsgBox(QString::fromLatin1(missing));
            box->SetFocus();
            return false;
        }
    }
    // The particulars print on one line of the voucher.
    return oneLineText(cmbParticular, QStringLiteral("Particular"));
}

// The number is taken inside the transaction that adds the row, so two saves never
// share one; the highest voucher deleted, its number is given again.
void frmPayments::save()
{
    const std::optional<QDate> date = dtpDt.Value();
    long number = 0;
    try {
        const double cash = val(txtCash.Text()), cheque = val(txtCheque.Text()), total = amount();
        db::Transaction transaction;
        const Category& c = categoryOf(cmbCat.Text());
        // The project must exist, and the account must exist in the master of the chosen category.
        requireRows({{QStringLiteral("project"), QStringLiteral("Projects"), {QStringLiteral("ProjectID")},
                      {cmbProjectID.Text()}},
                     {QStringLiteral("account"), QString::fromLatin1(c.master), {QString::fromLatin1(c.key)},
                      {cmbID.Text()}}});
        number = accounts::DocumentSave::nextDocID(QStringLiteral("Payments"), QStringLiteral("VoucherNo"));
        // Discount is stored as 0 and CName is the name shown on the form.
        gConn.execute(QStringLiteral("insert into [Payments] (ProjectID, VoucherNo, AccountType, AccountID, CName, "
                                     "[Date], Particulars, Cash, Cheque, Discount, Amount) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {cmbProjectID.Text(), number, cmbCat.Text(), cmbID.Text(), lblCName.Caption(),
                       date ? db::Value(*date) : db::Value(), cmbParticular.Text(), cash, cheque, 0.0, total});
        transaction.commit();
    } catch (const std::exception& e) {
        // Any failure, the row checks included, returns before saved_ is set, so the button stays
        // on Save. Only a fault on Particulars is reported under the Particular box's name.
        const auto* error = dynamic_cast<const db::Error*>(&e);
        if (error && error->column().compare(QLatin1String("Particulars"), Qt::CaseInsensitive) == 0)
            MsgBox(error->describeAs(QStringLiteral("Particular")));
        else
            MsgBox(db::describe(e));
        return;
    }
    // The number is kept for reportSelection and shown in the hidden label that reportSelection
    // reads as the number's text.
    voucherNo_ = number;
    saved_ = true;
    lblBNo.setCaption(numText(double(number)));
    MsgBox(QStringLiteral("Saved.."));
    cmdOK.setCaption(QStringLiteral("&Print"));
}

void frmPayments::print()
{
    // The report window finds this form through gCaller, the same global that frmPOInfo's
    // activation reads its caller from.
    gCaller = this;
    commands::openWindow(QStringLiteral("frmCrPayments"));
}

ReportSelection frmPayments::reportSelection() const
{
    // Account and party both carry the account ID; document is the voucher number, and number is
    // its text from the hidden label.
    ReportSelection s;
    s.project = cmbProjectID.Text();
    s.category = cmbCat.Text();
    s.account = cmbID.Text();
    s.party = cmbID.Text();
    s.document = voucherNo_;
    s.number = lblBNo.Caption();
    return s;
}
