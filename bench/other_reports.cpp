// The contract rates list by contractor on 50 contractors quoting for each of 2,000
// works, a fifth of the quotes with both rates zero (100,000 rate rows, 80,000
// printed): the window opened as the Reports menu opens it (rows selected and read
// through the list's five tables, laid out) and written to PDF, against one prepared
// query of the same selected rows drawn with a plain QPainter into a QPdfWriter. The
// list should stay within twice the plain drawing.
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "estimate/frmEstCr.h"
#include "reports/ResourceReports.h"
#include "engine/Pages.h"
#include "reports/frmCRCRAtes.h"
#include "reports/frmCrAcPMat.h"
#include "reports/frmCrAcPayments.h"
#include "reports/BoundReportWindows.h"
#include "reports/frmCrMLesc.h"
#include "core/ui/ComboBox.h"
#include "core/ReportSelection.h"
#include "support/AnalysedProjects.h"
#include "support/BenchSession.h"
#include "support/DataFiles.h"
#include "support/PdfRounds.h"
#include "support/PlainListPages.h"

#include <benchmark/benchmark.h>

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <map>
#include <optional>

namespace otherreports {

namespace {

constexpr int kContractors = 50;
// 2,000 works at size factor 1; CORVANTIS_BENCH_SCALE multiplies them
int works() { return 2000 * bench::scale(); }
constexpr int kTypes = 40;
constexpr int kCategories = 8;

QString contractor(int c) { return QStringLiteral("C%1").arg(c, 3, 10, QLatin1Char('0')); }

void makeData(const QString& path)
{
    bench::newDataFile(path);
    db::Transaction t;
    for (int c = 1; c <= kCategories; ++c)
        gConn.execute(QStringLiteral("insert into WCats (CatID, CatName) values (?, ?)"),
                      {c, QStringLiteral("CATEGORY %1").arg(c)});
    for (int ty = 1; ty <= kTypes; ++ty)
        gConn.execute(QStringLiteral("insert into [Work Types] (TypeID, TypeName, CatID) values (?, ?, ?)"),
                      {ty, QStringLiteral("TYPE %1").arg(ty), (ty - 1) % kCategories + 1});
    for (int w = 1; w <= works(); ++w)
        gConn.execute(QStringLiteral("insert into Works (WorkID, WorkName, WorkDescription, Unit, Measurement, TypeID) "
                                     "values (?, ?, ?, 'Cum', 'LBH', ?)"),
                      {w, QStringLiteral("WORK NUMBER %1").arg(w), QStringLiteral("Description %1").arg(w),
                       (w - 1) % kTypes + 1});
    for (int c = 1; c <= kContractors; ++c) {
        gConn.execute(QStringLiteral("insert into Contractors (ContractorID, CName) values (?, ?)"),
                      {contractor(c), QStringLiteral("CONTRACTOR NUMBER %1").arg(c)});
        for (int w = 1; w <= works(); ++w) {
            const bool zero = (w + c) % 5 == 0;
            gConn.execute(QStringLiteral("insert into CRates (ContractorID, WorkID, ItemRate, LRate) values (?, ?, ?, ?)"),
                          {contractor(c), w, zero ? 0.0 : 1000.0 + w * 1.25 + c, zero ? 0.0 : (w % 3 ? 150.0 + c : 0.0)});
        }
    }
    t.commit();
    bench::setReportFooters();
}

void ContractRatesWindowToPdf(benchmark::State& state)
{
    bench::windowToPdf<frmCRCRAtes>(state, QStringLiteral("engine-crates.pdf"));
}

// The list drawn by hand, with what the window prints: the title on the first page;
// on every page the shaded column headings, the outer box down to the page footer, and
// the footer lines with "Page x of N"; each contractor's ID and name as a heading
// (again at the top of a page it runs onto), then its works with unit, type, category
// and the two rates, a text too long for its column wrapping within it; a rule at the
// end. The same band heights, so the same pages. Laid out once to count the pages,
// then again to draw them.
class PlainContractRates : public bench::PlainListPages {
public:
    struct Row {
        QString contractor, name, work, workName, unit, type, category;
        std::optional<double> itemRate, labourRate;
    };

    static std::vector<Row> read()
    {
        db::Recordset rs;
        rs.open(QStringLiteral(
                    "select c.ContractorID, c.CName, w.WorkID, w.WorkName, w.Unit, wt.TypeName, wc.CatName, "
                    "r.ItemRate, r.LRate from Contractors c join CRates r on r.ContractorID = c.ContractorID "
                    "join Works w on w.WorkID = r.WorkID left join [Work Types] wt on wt.TypeID = w.TypeID "
                    "left join WCats wc on wc.CatID = wt.CatID where r.ItemRate <> ? or r.LRate <> ? "
                    "order by c.ContractorID, r.WorkID"),
                {0.0, 0.0}, db::Recordset::ForwardOnly);
        std::vector<Row> rows;
        const auto rate = [&](int i) {
            const db::Value v = rs.field(i);
            return v.isNull() ? std::optional<double>() : std::optional<double>(v.toDouble());
        };
        for (; !rs.eof(); rs.moveNext())
            rows.push_back({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                            rs.field(3).toString(), rs.field(4).toString(), rs.field(5).toString(),
                            rs.field(6).toString(), rate(7), rate(8)});
        return rows;
    }

    // Counts the pages when `pdf` is null, else draws `pages` pages into it.
    PlainContractRates(QPdfWriter* pdf, int pages)
        : PlainListPages(pdf, pages, "Arial",
                         {{"Work ID", 0, 800, Qt::AlignRight},
                          {"Work", 800, 3000, Qt::AlignLeft},
                          {"Unit", 3800, 700, Qt::AlignLeft},
                          {"Type", 4500, 1800, Qt::AlignLeft},
                          {"Category", 6300, 1766, Qt::AlignLeft},
                          {"Item Rate", 8066, 1200, Qt::AlignRight},
                          {"Labour Rate", 9266, 1200, Qt::AlignRight}}),
          party(font("Arial", 9, true)), partyMetrics(party)
    {
    }

    int run(const std::vector<Row>& rows)
    {
        title(QStringLiteral("CONTRACT RATES - CONTRACTORWISE"));
        QString current;
        for (const Row& r : rows) {
            if (r.contractor != current) {
                current = r.contractor;
                id = r.contractor;
                name = r.name;
                // the heading moves on with its first line when they do not fit
                if (y + 340 + 260 > footerTop) newPage();
                else partyHeading();
            }
            const QString* texts[] = {&r.workName, &r.unit, &r.type, &r.category};
            bool wraps[4];
            const double h = lineHeight(texts, 1, wraps);
            if (y + h > footerTop) newPage();
            if (pdf) {
                cell(0, r.work);
                wrappedCells(texts, 1, wraps, h);
                cell(5, money(r.itemRate));
                cell(6, money(r.labourRate));
            }
            y += h;
        }
        band(120, [&] { line(0, y + 60, kWidth, y + 60); });
        return finish();
    }

private:
    static QString money(const std::optional<double>& x) { return x ? PlainDrawing::money(*x) : QString(); }
    void partyHeading()
    {
        idAndName(party, partyMetrics, 90, id, name);
        y += 340;
    }
    void headingsAgain() override { partyHeading(); }

    QFont party;
    QFontMetricsF partyMetrics;
    QString id, name;
};

void PreparedRatesDrawnPlain(benchmark::State& state)
{
    bench::plainToPdf<PlainContractRates>(state, QStringLiteral("plain-crates.pdf"));
}

} // namespace

static bench::Suite suite("other_reports", makeData, {{"ContractRatesWindowToPdf", "PreparedRatesDrawnPlain"}});

CORVANTIS_BENCHMARK(suite, ContractRatesWindowToPdf)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, PreparedRatesDrawnPlain)->Unit(benchmark::kMillisecond);

} // namespace otherreports

// A project's receptions by material: one project of 2,000 receptions of 10 lines each,
// in a file of 20 such projects (400,000 lines), opened as the material statement
// window's "&Material Wise" opens it and written to PDF, against one prepared query of
// the same project's lines drawn with a plain QPainter into a QPdfWriter: the same
// bands (title, shaded headings and the outer box on every page, each material's
// heading, again at the top of a page it runs onto, its lines, its total of quantity
// and amount, the grand total, the footer lines with "Page x of N"), so the same
// pages. The window should stay within twice the plain drawing.
namespace storestatements {

namespace {

constexpr int kProjects = 20;
int receptions() { return 2000 * bench::scale(); }
constexpr int kLines = 10;
constexpr int kMaterials = 200;
constexpr int kSuppliers = 50;
const QString kProject = QStringLiteral("PRJ07");

QString projectID(int p) { return QStringLiteral("PRJ%1").arg(p, 2, 10, QLatin1Char('0')); }

// The launcher: the project its combo shows.
class frmRMS : public ui::Form, public ReportSelectionSource {
public:
    frmRMS() : Form("frmRMS") {}
    ReportSelection reportSelection() const override
    {
        ReportSelection s;
        s.project = kProject;
        return s;
    }
};

void makeData(const QString& path)
{
    bench::newDataFile(path);
    db::Transaction t;
    for (int m = 1; m <= kMaterials; ++m)
        gConn.execute(QStringLiteral("insert into Materials (MaterialID, [Desc], Unit, Rate) values (?, ?, ?, ?)"),
                      {m, QStringLiteral("MATERIAL %1").arg(m), m % 2 ? QStringLiteral("Bag") : QStringLiteral("Cum"),
                       10.0 + m});
    for (int s = 1; s <= kSuppliers; ++s)
        gConn.execute(QStringLiteral("insert into Suppliers (SupplierID, CName) values (?, ?)"),
                      {QStringLiteral("S%1").arg(s), QStringLiteral("SUPPLIER NUMBER %1").arg(s)});
    for (int p = 1; p <= kProjects; ++p) {
        const QString prj = projectID(p);
        gConn.execute(QStringLiteral("insert into Projects (ProjectID, ProjectName) values (?, ?)"),
                      {prj, QStringLiteral("Project %1").arg(p)});
        for (int r = 1; r <= receptions(); ++r) {
            double net = 0;
            for (int l = 1; l <= kLines; ++l) {
                const int material = (r * 7 + l * 13) % kMaterials + 1;
                const double qty = 1 + (r + l) % 40, rate = 10.0 + material * 1.5, tax = l % 3 ? 5.0 : 12.5;
                net += qty * (tax * rate * 0.01 + rate);
                gConn.execute(QStringLiteral("insert into [Purchase Details] (PurchaseID, SlNo, MaterialID, UnitPrice, "
                                             "Quantity, QtyPre, QtyReq, Tax, ProjectID) values (?, ?, ?, ?, ?, 0, 0, ?, ?)"),
                              {r, l, material, rate, qty, tax, prj});
            }
            gConn.execute(QStringLiteral("insert into Purchase (PurchaseID, ProjectID, MRNo, POID, SupplierID, "
                                         "PurchaseDate, Net) values (?, ?, ?, '1', ?, ?, ?)"),
                          {r, prj, QStringLiteral("MR%1").arg(r), QStringLiteral("S%1").arg(r % kSuppliers + 1),
                           db::Value(QDate(2008, 1, 1).addDays(r % 365)), net});
        }
    }
    t.commit();
    bench::setReportFooters();
}

void MaterialStatementWindowToPdf(benchmark::State& state)
{
    ui::form<frmRMS>();
    bench::windowToPdf<frmCrAcPMat>(state, QStringLiteral("engine-acpmat.pdf"));
}

// The statement drawn by hand, band by band, laid out once to count the pages and
// again to draw them.
class PlainMaterialStatement : public bench::PlainListPages {
public:
    struct Row {
        QString date, mrNo, supplier;
        int material;
        QString desc, unit;
        double qty, rate, tax;
    };

    static std::vector<Row> read()
    {
        db::Recordset rs;
        rs.open(QStringLiteral(
                    "select p.PurchaseDate, p.MRNo, s.CName, d.MaterialID, m.[Desc], m.Unit, d.Quantity, d.UnitPrice, "
                    "d.Tax from Purchase p join [Purchase Details] d on d.PurchaseID = p.PurchaseID and d.ProjectID = "
                    "p.ProjectID left join Projects pr on pr.ProjectID = p.ProjectID left join Materials m on "
                    "m.MaterialID = d.MaterialID left join Suppliers s on s.SupplierID = p.SupplierID where "
                    "pr.ProjectID = ? order by d.MaterialID, p.PurchaseDate, p.PurchaseID, d.SlNo"),
                {kProject}, db::Recordset::ForwardOnly);
        std::vector<Row> rows;
        for (; !rs.eof(); rs.moveNext())
            rows.push_back({rs.field(0).toDateTime().toString(QStringLiteral("dd-MM-yyyy")), rs.field(1).toString(),
                            rs.field(2).toString(), int(rs.field(3).toLongLong()), rs.field(4).toString(),
                            rs.field(5).toString(), rs.field(6).toDouble(), rs.field(7).toDouble(),
                            rs.field(8).toDouble()});
        return rows;
    }

    PlainMaterialStatement(QPdfWriter* pdf, int pages)
        : PlainListPages(pdf, pages, "Arial",
                         {{"Date", 0, 1100, Qt::AlignLeft},
                          {"MR No", 1100, 1200, Qt::AlignLeft},
                          {"Supplier", 2300, 3066, Qt::AlignLeft},
                          {"Quantity", 5366, 1300, Qt::AlignRight},
                          {"Rate", 6666, 1200, Qt::AlignRight},
                          {"Tax (%)", 7866, 900, Qt::AlignRight},
                          {"Amount", 8766, 1700, Qt::AlignRight}}),
          group(font("Arial", 9, true))
    {
    }

    int run(const std::vector<Row>& rows)
    {
        title(QStringLiteral("MATERIAL STATEMENT - MATERIALWISE"));
        double groupQty = 0, groupAmount = 0, amount = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            if (i == 0 || r.material != rows[i - 1].material) {
                material = &r;
                groupQty = groupAmount = 0;
                if (y + 340 + 260 > footerTop) newPage();
                else groupHeading();
            }
            if (y + 260 > footerTop) newPage();
            const double a = r.qty * (r.tax * r.rate * 0.01 + r.rate);
            groupQty += r.qty;
            groupAmount += a;
            amount += a;
            if (pdf) {
                cell(0, r.date);
                cell(1, r.mrNo);
                cell(2, r.supplier);
                cell(3, money(r.qty));
                cell(4, money(r.rate));
                cell(5, money(r.tax));
                cell(6, money(a));
            }
            y += 260;
            if (i + 1 == rows.size() || rows[i + 1].material != r.material) {
                if (y + 380 > footerTop) newPage();
                figures(30, QStringLiteral("Total"), 3, {{3, groupQty}, {6, groupAmount}});
                y += 380;
            }
        }
        if (y + 420 > footerTop) newPage();
        line(0, y + 60, kWidth, y + 60);
        figures(130, QStringLiteral("Grand Total"), 6, {{6, amount}});
        y += 420;
        return finish();
    }

private:
    void figures(double at, const QString& label, int first, std::initializer_list<std::pair<int, double>> values)
    {
        line(column(first).x, y + at, kWidth, y + at);
        text(bold, 60, y + at + 50, column(first).x - 120, 220, Qt::AlignRight, label);
        for (auto [c, v] : values)
            text(bold, column(c).x + 60, y + at + 50, column(c).w - 120, 220, Qt::AlignRight, money(v));
    }
    void groupHeading()
    {
        text(group, 60, y + 90, 980, 230, Qt::AlignLeft, QString::number(material->material));
        text(group, 1160, y + 90, 4880, 230, Qt::AlignLeft, material->desc);
        text(group, 6160, y + 90, 1380, 230, Qt::AlignLeft, material->unit);
        y += 340;
    }
    void headingsAgain() override { groupHeading(); }

    QFont group;
    const Row* material = nullptr;
};

void PreparedMaterialStatementDrawnPlain(benchmark::State& state)
{
    bench::plainToPdf<PlainMaterialStatement>(state, QStringLiteral("plain-acpmat.pdf"));
}

} // namespace

static bench::Suite suite("store_statements", makeData,
                          {{"MaterialStatementWindowToPdf", "PreparedMaterialStatementDrawnPlain"}});

CORVANTIS_BENCHMARK(suite, MaterialStatementWindowToPdf)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, PreparedMaterialStatementDrawnPlain)->Unit(benchmark::kMillisecond);

} // namespace storestatements

// The statement of a project's payments: 20,000 vouchers of one project in a file of
// 100,000 (five projects), under five categories of 40 accounts each, opened as the
// payment reprints' "&Summary" opens it and written to PDF, against one prepared query
// of the same vouchers drawn with a plain QPainter into a QPdfWriter: the same bands
// (title, shaded headings and the outer box on every page, each category's and
// account's heading, again at the top of a page they run onto, the vouchers, the
// account's and the category's totals of cash, cheque and amount, the grand total,
// the footer lines with "Page x of N"), so the same pages. The window should stay
// within twice the plain drawing.
namespace paymentstatements {

namespace {

constexpr int kProjects = 5;
int vouchers() { return 20000 * bench::scale(); }
const QString kProject = QStringLiteral("PRJ3");
const char* const kCategories[] = {"Clients", "Contractors", "Engineers", "Others", "Suppliers"};
constexpr int kAccounts = 40;

class frmRPayments : public ui::Form, public ReportSelectionSource {
public:
    frmRPayments() : Form("frmRPayments") {}
    ReportSelection reportSelection() const override
    {
        ReportSelection s;
        s.project = kProject;
        return s;
    }
};

void makeData(const QString& path)
{
    bench::newDataFile(path);
    db::Transaction t;
    long voucher = 0;
    for (int p = 1; p <= kProjects; ++p) {
        const QString prj = QStringLiteral("PRJ%1").arg(p);
        gConn.execute(QStringLiteral("insert into Projects (ProjectID, ProjectName) values (?, ?)"),
                      {prj, QStringLiteral("Project %1").arg(p)});
        for (int v = 1; v <= vouchers(); ++v) {
            const QString category = QString::fromLatin1(kCategories[v % 5]);
            const QString account = QStringLiteral("A%1").arg(v % kAccounts + 1, 2, 10, QLatin1Char('0'));
            const double cash = (v % 7) * 100.0, cheque = (v % 11) * 250.0;
            gConn.execute(QStringLiteral("insert into Payments (ProjectID, VoucherNo, AccountType, AccountID, CName, "
                                         "Date, Particulars, Cash, Cheque, Discount, Amount) "
                                         "values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                          {prj, ++voucher, category, account, QStringLiteral("ACCOUNT HOLDER ") + account,
                           db::Value(QDate(2009, 1, 1).addDays(v % 365)), QStringLiteral("On account"), cash, cheque,
                           cash + cheque});
        }
    }
    t.commit();
    bench::setReportFooters();
}

void PaymentStatementWindowToPdf(benchmark::State& state)
{
    ui::form<frmRPayments>();
    bench::windowToPdf<frmCrAcPayments>(state, QStringLiteral("engine-acpayments.pdf"));
}

class PlainPaymentStatement : public bench::PlainListPages {
public:
    struct Row {
        long voucher;
        QString date, category, account, name, particulars;
        double cash, cheque, amount;
    };

    static std::vector<Row> read()
    {
        db::Recordset rs;
        rs.open(QStringLiteral("select p.VoucherNo, p.Date, p.AccountType, p.AccountID, p.CName, p.Particulars, "
                               "p.Cash, p.Cheque, p.Amount from Payments p left join Projects pr on pr.ProjectID = "
                               "p.ProjectID where pr.ProjectID = ? order by p.AccountType, p.AccountID, p.Date, "
                               "p.VoucherNo"),
                {kProject}, db::Recordset::ForwardOnly);
        std::vector<Row> rows;
        for (; !rs.eof(); rs.moveNext())
            rows.push_back({long(rs.field(0).toLongLong()), rs.field(1).toDateTime().toString(QStringLiteral("dd-MM-yyyy")),
                            rs.field(2).toString(), rs.field(3).toString(), rs.field(4).toString(),
                            rs.field(5).toString(), rs.field(6).toDouble(), rs.field(7).toDouble(),
                            rs.field(8).toDouble()});
        return rows;
    }

    PlainPaymentStatement(QPdfWriter* pdf, int pages)
        : PlainListPages(pdf, pages, "Arial",
                         {{"Voucher No", 0, 1200, Qt::AlignRight},
                          {"Date", 1200, 1050, Qt::AlignLeft},
                          {"Name", 2250, 2050, Qt::AlignLeft},
                          {"Particulars", 4300, 2066, Qt::AlignLeft},
                          {"Cash", 6366, 1350, Qt::AlignRight},
                          {"Cheque", 7716, 1350, Qt::AlignRight},
                          {"Amount", 9066, 1400, Qt::AlignRight}}),
          group1(font("Arial", 9, true)), group2(font("Arial", 8, true, true)), group2Metrics(group2)
    {
    }

    int run(const std::vector<Row>& rows)
    {
        title(QStringLiteral("ACCOUNT STATEMENT - PAYMENTS"));
        Sums category, account, all;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            const bool newCategory = i == 0 || r.category != rows[i - 1].category;
            const bool newAccount = newCategory || r.account != rows[i - 1].account;
            current = &r;
            if (newCategory) {
                category = {};
                // the headings move on with the first line when they do not fit; a new
                // page prints both
                if (y + 340 + 300 + 260 > footerTop) {
                    newPage();
                    headed = true;
                } else {
                    categoryHeading();
                }
            }
            if (newAccount) {
                account = {};
                if (!headed) {
                    if (y + 300 + 260 > footerTop) newPage();
                    else accountHeading();
                }
            }
            headed = false;
            const QString* texts[] = {&r.date, &r.name, &r.particulars};
            bool wraps[3];
            const double h = lineHeight(texts, 1, wraps);
            if (y + h > footerTop) newPage();
            if (pdf) {
                cell(0, QString::number(r.voucher));
                wrappedCells(texts, 1, wraps, h);
                cell(4, money(r.cash));
                cell(5, money(r.cheque));
                cell(6, money(r.amount));
            }
            for (Sums* s : {&category, &account, &all}) s->add(r);
            y += h;
            const bool lastOfCategory = i + 1 == rows.size() || rows[i + 1].category != r.category;
            const bool lastOfAccount = lastOfCategory || rows[i + 1].account != r.account;
            if (lastOfAccount) {
                if (y + 380 > footerTop) newPage();
                figures(30, QStringLiteral("Total"), account);
                y += 380;
            }
            if (lastOfCategory) {
                if (y + 380 > footerTop) newPage();
                figures(30, QStringLiteral("Category Total"), category);
                y += 380;
            }
        }
        if (y + 420 > footerTop) newPage();
        line(0, y + 60, kWidth, y + 60);
        figures(130, QStringLiteral("Grand Total"), all);
        y += 420;
        return finish();
    }

private:
    struct Sums {
        double cash = 0, cheque = 0, amount = 0;
        void add(const Row& r)
        {
            cash += r.cash;
            cheque += r.cheque;
            amount += r.amount;
        }
    };
    void figures(double at, const QString& label, const Sums& s)
    {
        line(column(4).x, y + at, kWidth, y + at);
        text(bold, 60, y + at + 50, column(4).x - 120, 220, Qt::AlignRight, label);
        const double figures[] = {s.cash, s.cheque, s.amount};
        for (int c = 4; c < 7; ++c)
            text(bold, column(c).x + 60, y + at + 50, column(c).w - 120, 220, Qt::AlignRight, money(figures[c - 4]));
    }
    void categoryHeading()
    {
        text(group1, 60, y + 90, 7880, 230, Qt::AlignLeft, current->category);
        y += 340;
    }
    void accountHeading()
    {
        idAndName(group2, group2Metrics, 60, current->account, current->name);
        y += 300;
    }
    void headingsAgain() override
    {
        categoryHeading();
        accountHeading();
    }

    QFont group1, group2;
    QFontMetricsF group2Metrics;
    const Row* current = nullptr;
    bool headed = false;
};

void PreparedPaymentStatementDrawnPlain(benchmark::State& state)
{
    bench::plainToPdf<PlainPaymentStatement>(state, QStringLiteral("plain-acpayments.pdf"));
}

} // namespace

static bench::Suite suite("payment_statements", makeData,
                          {{"PaymentStatementWindowToPdf", "PreparedPaymentStatementDrawnPlain"}});

CORVANTIS_BENCHMARK(suite, PaymentStatementWindowToPdf)->Unit(benchmark::kMillisecond);
CORVANTIS_BENCHMARK(suite, PreparedPaymentStatementDrawnPlain)->Unit(benchmark::kMillisecond);

} // namespace paymentstatements

// A project's rate analysis in total quantities: one project of 50 floors of 100 works
// with 10 material lines each (50,000 lines), in a file of 20 such projects (1,000,000
// lines), opened as the estimate criteria's "Rate &Analysis" opens it (the command
// executed for that project, its rows flattened and laid out) and written to PDF,
// against hand-written prepared queries of that project's levels drawn with a plain
// QPainter into a QPdfWriter: the same bands (title, shaded headings and the outer box
// on every page, the project, type and work headings, again at the top of a page they
// run onto, each floor's heading, lines and build-up, the footer lines with "Page x of
// N"). The window should stay within twice the plain drawing.
namespace projectanalysis {

namespace {

const QString kProject = bench::analysedProjectID(7);

// The criteria window: the project its combo shows.
class Criteria : public ui::Form {
public:
    Criteria() : Form("frmEstCr") {}
    ui::ComboBox cmbProjectID;

protected:
    void design() override { build({{cmbProjectID, "cmbProjectID", {}, {0, 0, 3000, 315}, 0}}); }
};

void makeData(const QString& path) { bench::makeAnalysedProjects(path, {.floors = 50 * bench::scale()}); }

void ProjectAnalysisWindowToPdf(benchmark::State& state)
{
    auto& criteria = ui::form<Criteria>();
    criteria.cmbProjectID.setText(kProject);
    bench::windowToPdf<frmCrMLesc>(state, QStringLiteral("engine-mlesc.pdf"), [&] { gCaller = &criteria; });
}

// The analysis drawn by hand from the project's levels, laid out once to count the
// pages and again to draw them.
class PlainAnalysis : public bench::PlainListPages {
public:
    struct Line {
        QString id, desc, unit;
        double tqty, rate, trate, nrate, xrate, frate, zrate;
    };
    struct Floor {
        QString name;
        double qty;
        double buildUp[11];
        std::vector<Line> lines;
    };
    struct Work {
        int slNo;
        QString name, unit;
        std::vector<Floor> floors;
    };
    struct Type {
        QString name;
        std::vector<Work> works;
    };
    struct Data {
        QString project, projectName;
        std::vector<Type> types;
    };

    static Data read()
    {
        Data d;
        db::Recordset rs;
        rs.open(QStringLiteral("select ProjectID, ProjectName from Projects where ProjectID = ?"), {kProject},
                db::Recordset::ForwardOnly);
        d.project = rs.field(0).toString();
        d.projectName = rs.field(1).toString();
        // lines by floor and work
        std::map<std::pair<long long, long long>, std::vector<Line>> lines;
        rs.open(QStringLiteral("select C.SectionID, C.WorkID, A.MaterialID, A.[Desc], A.Unit, F.Rate, "
                               "C.Quantity*B.UMperUW, (select Rate1 from Rates order by rowid limit 1) from Materials A "
                               "join WMaterials0 B on A.MaterialID = B.MaterialID join [Project Works] C on "
                               "B.ProjectID = C.ProjectID and B.SectionID = C.SectionID and B.WorkID = C.WorkID join "
                               "PMaterials F on F.MaterialID = A.MaterialID and F.ProjectID = C.ProjectID where "
                               "C.ProjectID = ? order by A.MaterialID"),
                {kProject}, db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext()) {
            const double rate = rs.field(5).toDouble(), tqty = rs.field(6).toDouble(), r1 = rs.field(7).toDouble();
            const double trate = tqty * rate, xrate = trate, frate = xrate * r1 / 100;
            lines[{rs.field(0).toLongLong(), rs.field(1).toLongLong()}].push_back(
                {rs.field(2).toString(), rs.field(3).toString(), rs.field(4).toString(), tqty, rate, trate, 0, xrate,
                 frate, xrate + frate});
        }
        std::map<long long, std::vector<Floor>> floorsOf;
        rs.open(QStringLiteral("select A.WorkID, A.SectionID, D.SectionName, A.Quantity, A.MRate+A.LRate+A.ERate, "
                               "A.OERate, A.Mac, A.Cont, A.Wat, A.OH, A.MLRate from [Project Works] A join Sections D "
                               "on D.SectionID = A.SectionID where A.ProjectID = ? order by D.SectionID"),
                {kProject}, db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext()) {
            Floor f;
            f.name = rs.field(2).toString();
            const double q = rs.field(3).toDouble(), j = rs.field(4).toDouble(), oe = rs.field(5).toDouble(),
                         mac = rs.field(6).toDouble(), cont = rs.field(7).toDouble(), wat = rs.field(8).toDouble(),
                         oh = rs.field(9).toDouble(), ml = rs.field(10).toDouble();
            f.qty = q;
            const double sub = q * (j + oe);
            const double b[11] = {q * j, q * oe, sub, q * mac, sub + q * mac, q * cont, sub + q * mac + q * cont,
                                  q * wat, sub + q * mac + q * cont + q * wat, q * oh, q * ml};
            std::copy(std::begin(b), std::end(b), f.buildUp);
            f.lines = lines[{rs.field(1).toLongLong(), rs.field(0).toLongLong()}];
            floorsOf[rs.field(0).toLongLong()].push_back(std::move(f));
        }
        std::map<long long, std::vector<Work>> worksOf;
        rs.open(QStringLiteral("select A.WorkID, A.SlNo, B.Workname, B.Unit, B.TypeID from [TP Works] A join Works B "
                               "on A.WorkID = B.WorkID where A.ProjectID = ? order by A.SlNo"),
                {kProject}, db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext())
            worksOf[rs.field(4).toLongLong()].push_back({int(rs.field(1).toLongLong()), rs.field(2).toString(),
                                                         rs.field(3).toString(),
                                                         std::move(floorsOf[rs.field(0).toLongLong()])});
        rs.open(QStringLiteral("select B.TypeID, B.TypeName from [TPWork Types] A join [Work Types] B on A.TypeID = "
                               "B.TypeID where A.ProjectID = ? order by B.CatID, A.TypeID"),
                {kProject}, db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext())
            d.types.push_back({rs.field(1).toString(), std::move(worksOf[rs.field(0).toLongLong()])});
        return d;
    }

    PlainAnalysis(QPdfWriter* pdf, int pages)
        : PlainListPages(pdf, pages, "Arial",
                         {{"ID", 0, 800, Qt::AlignRight},
                          {"Description", 800, 2600, Qt::AlignLeft},
                          {"Unit", 3400, 700, Qt::AlignLeft},
                          {"Quantity", 4100, 1000, Qt::AlignRight},
                          {"Rate", 5100, 900, Qt::AlignRight},
                          {"Amount", 6000, 1100, Qt::AlignRight},
                          {"Margin", 7100, 800, Qt::AlignRight},
                          {"Total", 7900, 850, Qt::AlignRight},
                          {"Rate 1", 8750, 800, Qt::AlignRight},
                          {"Net", 9550, 916, Qt::AlignRight}}),
          group(font("Arial", 9, true)), italic(font("Arial", 8, false, true))
    {
    }

    int run(const Data& d)
    {
        static const char* const captions[11] = {
            "Material, labour and machinery", "Other expenses", "Sub total", "Machinery", "Total with machinery",
            "Contingencies", "Total with contingencies", "Water and electricity", "Total with water and electricity",
            "Overheads and profit", "Rate"};
        title(QStringLiteral("PROJECT RATE ANALYSIS"));
        band(340, [&] { projectHeading(d); });
        for (const Type& t : d.types) {
            type = &t;
            band(300, [&] { text(bold, 60, y + 60, kWidth - 120, 230, Qt::AlignLeft, t.name); });
            for (const Work& w : t.works) {
                work = &w;
                band(300, [&] { workHeading(); });
                for (const Floor& f : w.floors) {
                    band(280, [&] {
                        text(italic, 860, y + 40, 2940, 220, Qt::AlignLeft, f.name);
                        text(italic, 4000, y + 40, 1000, 220, Qt::AlignRight, QStringLiteral("Quantity:"));
                        text(italic, 5000, y + 40, 1200, 220, Qt::AlignRight, qty(f.qty));
                    });
                    for (const Line& l : f.lines)
                        band(260, [&] {
                            cell(0, l.id);
                            cell(1, l.desc);
                            cell(2, l.unit);
                            cell(3, qty(l.tqty));
                            cell(4, money(l.rate));
                            cell(5, money(l.trate));
                            cell(6, money(l.nrate));
                            cell(7, money(l.xrate));
                            cell(8, money(l.frate));
                            cell(9, money(l.zrate));
                        });
                    band(60 + 230 * 11 + 60, [&] {
                        for (int i = 0; i < 11; ++i) {
                            text(body, 4100, y + 40 + 230 * i, 3700, 220, Qt::AlignRight, QString::fromLatin1(captions[i]));
                            text(bold, 7900, y + 40 + 230 * i, 2500, 220, Qt::AlignRight, money(f.buildUp[i]));
                        }
                        line(800, y + 40 + 230 * 11 + 20, kWidth, y + 40 + 230 * 11 + 20);
                    });
                }
            }
        }
        band(120, [&] { line(0, y + 60, kWidth, y + 60); });
        return finish();
    }

private:
    void projectHeading(const Data& d)
    {
        text(group, 60, y + 90, 1880, 230, Qt::AlignLeft, d.project);
        text(group, 2060, y + 90, kWidth - 2120, 230, Qt::AlignLeft, d.projectName);
        project = &d;
    }
    void workHeading()
    {
        text(bold, 60, y + 60, 740, 230, Qt::AlignRight, QString::number(work->slNo));
        text(bold, 860, y + 60, 6000, 230, Qt::AlignLeft, work->name);
        text(bold, 7000 - left + left, y + 60, 1500, 230, Qt::AlignLeft, work->unit);
    }
    void headingsAgain() override
    {
        if (project) {
            projectHeading(*project);
            y += 340;
        }
        if (type) {
            text(bold, 60, y + 60, kWidth - 120, 230, Qt::AlignLeft, type->name);
            y += 300;
        }
        if (work) {
            workHeading();
            y += 300;
        }
    }

    QFont group, italic;
    const Data* project = nullptr;
    const Type* type = nullptr;
    const Work* work = nullptr;
};

void PreparedAnalysisDrawnPlain(benchmark::State& state)
{
    bench::plainToPdf<PlainAnalysis>(state, QStringLiteral("plain-mlesc.pdf"));
}

} // namespace

static bench::Suite suite("project_analysis", makeData, {{"ProjectAnalysisWindowToPdf", "PreparedAnalysisDrawnPlain"}});

CORVANTIS_BENCHMARK(suite, ProjectAnalysisWindowToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
CORVANTIS_BENCHMARK(suite, PreparedAnalysisDrawnPlain)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace projectanalysis

// The estimate compared with the measurement book by material: one project of 50
// floors of 100 works with 10 analysed materials each (50,000 lines), each consumed 3
// times, in a file of 20 such projects. The command executed for that project as the
// comparison criteria execute it, and its report laid out and written to PDF, against
// hand-written prepared queries of that project's rows drawn with a plain QPainter into
// a QPdfWriter: the same bands (title, shaded headings and the outer box on every page,
// type, work and floor headings, again at the top of a page they run onto, the lines,
// each floor's rule, the project's closing band, the footer lines with "Page x of N").
// Each side runs once before it is timed, so neither reads the file cold. The report
// should stay within twice the plain drawing.
namespace materialcomparison {

namespace {

const QString kProject = bench::analysedProjectID(7);

void makeData(const QString& path)
{
    bench::makeAnalysedProjects(path, {.floors = 50 * bench::scale(), .consumptions = 3});
}

void ComparisonReportToPdf(benchmark::State& state)
{
    // the file's pages read once, as for the plain side
    bench::windowToPdf<rptMcmp>(
        state, QStringLiteral("engine-mcmp.pdf"),
        [] { LaunchedEnvironmentViewer::execute(QStringLiteral("cmdMcmp"), kProject); }, true);
}

// The comparison drawn by hand from the project's rows, laid out once to count the
// pages and again to draw them.
class PlainComparison : public bench::PlainListPages {
public:
    struct Line {
        QString desc, unit;
        double estimated, actual;
    };
    struct Floor {
        QString name;
        std::vector<Line> lines;
    };
    struct Work {
        long long slNo;
        QString name, unit;
        std::vector<Floor> floors;
    };
    struct Type {
        QString name;
        std::vector<Work> works;
    };
    struct Data {
        QString projectName;
        std::vector<Type> types;
    };

    static Data read()
    {
        Data d;
        db::Recordset rs;
        rs.open(QStringLiteral("select ProjectName from Projects where ProjectID = ?"), {kProject},
                db::Recordset::ForwardOnly);
        d.projectName = rs.eof() ? QString() : rs.field(0).toString();
        std::map<long long, std::pair<QString, QString>> materials;
        rs.open(QStringLiteral("select MaterialID, [Desc], Unit from Materials"), {}, db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext())
            materials[rs.field(0).toLongLong()] = {rs.field(1).toString(), rs.field(2).toString()};
        // per analysed material of a work on a floor, what was consumed there
        std::map<std::pair<long long, long long>, std::vector<Line>> lines;
        std::map<std::pair<long long, long long>, std::vector<double>> consumed;
        rs.open(QStringLiteral("select a.SectionID, a.WorkID, a.MaterialID, a.UMperUW, sum(coalesce(b.UMperUW, 0)) "
                               "from WMaterials0 a left join WMaterials1 b on b.ProjectID = a.ProjectID and "
                               "b.SectionID = a.SectionID and b.WorkID = a.WorkID and b.MaterialID = a.MaterialID "
                               "where a.ProjectID = ? group by a.SectionID, a.WorkID, a.MaterialID, a.UMperUW"),
                {kProject}, db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext()) {
            const auto key = std::pair{rs.field(0).toLongLong(), rs.field(1).toLongLong()};
            const auto& [desc, unit] = materials[rs.field(2).toLongLong()];
            lines[key].push_back({desc, unit, rs.field(3).toDouble(), 0});
            consumed[key].push_back(rs.field(4).toDouble());
        }
        std::map<long long, std::vector<Floor>> floorsOf;
        rs.open(QStringLiteral("select A.WorkID, A.SectionID, D.SectionName, M.Quantity from [Project Works] A join "
                               "Sections D on D.SectionID = A.SectionID left join [Project Works1] M on M.ProjectID = "
                               "A.ProjectID and M.SectionID = A.SectionID and M.WorkID = A.WorkID where A.ProjectID = ? "
                               "order by A.SectionID"),
                {kProject}, db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext()) {
            const auto key = std::pair{rs.field(1).toLongLong(), rs.field(0).toLongLong()};
            const double measured = rs.field(3).toDouble(); // 0 or none: divided by 1
            Floor f{rs.field(2).toString(), std::move(lines[key])};
            const std::vector<double>& used = consumed[key];
            for (size_t i = 0; i < f.lines.size(); ++i) f.lines[i].actual = used[i] / (measured == 0 ? 1 : measured);
            floorsOf[rs.field(0).toLongLong()].push_back(std::move(f));
        }
        std::map<long long, std::vector<Work>> worksOf;
        rs.open(QStringLiteral("select A.WorkID, A.SlNo, B.WorkName, B.Unit, B.TypeID from [TP Works] A join Works B "
                               "on A.WorkID = B.WorkID where A.ProjectID = ? order by A.SlNo"),
                {kProject}, db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext())
            worksOf[rs.field(4).toLongLong()].push_back({rs.field(1).toLongLong(), rs.field(2).toString(),
                                                         rs.field(3).toString(),
                                                         std::move(floorsOf[rs.field(0).toLongLong()])});
        rs.open(QStringLiteral("select B.TypeID, B.TypeName from [TPWork Types] A join [Work Types] B on A.TypeID = "
                               "B.TypeID where A.ProjectID = ? order by A.TypeID"),
                {kProject}, db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext())
            d.types.push_back({rs.field(1).toString(), std::move(worksOf[rs.field(0).toLongLong()])});
        return d;
    }

    PlainComparison(QPdfWriter* pdf, int pages)
        : PlainListPages(pdf, pages, "Times New Roman",
                         {{"Description", 0, 4400, Qt::AlignLeft},
                          {"Estimated", 4400, 1700, Qt::AlignRight},
                          {"Actual", 6100, 1700, Qt::AlignRight},
                          {"Difference", 7800, 1700, Qt::AlignRight},
                          {"Unit", 9500, 966, Qt::AlignRight}})
    {
    }

    int run(const Data& d)
    {
        title(QStringLiteral("MATERIAL COMPARISON FOR ") + d.projectName);
        for (const Type& t : d.types) {
            // a group's start leaves the headings of the one before
            type = nullptr;
            work = nullptr;
            headed(320, 320 + 300 + 300 + 260, [&] {
                type = &t;
                typeHeading();
            });
            for (const Work& w : t.works) {
                work = nullptr;
                headed(300, 300 + 300 + 260, [&] {
                    work = &w;
                    workHeading();
                });
                for (const Floor& f : w.floors) {
                    headed(300, 300 + 260, [&] { floorHeading(f); });
                    for (const Line& l : f.lines)
                        bodyBand(260, [&] {
                            cell(0, l.desc);
                            cell(1, money(l.estimated));
                            cell(2, money(l.actual));
                            cell(3, money(l.estimated - l.actual));
                            cell(4, l.unit);
                        });
                    bodyBand(80, [&] { line(800, y + 40, kWidth, y + 40); });
                    floor = nullptr;
                }
            }
        }
        bodyBand(60 + 7 * 230 + 60, [] {}); // the seven closing labels, empty
        type = nullptr; // the project's end closes every heading
        work = nullptr;
        bodyBand(120, [&] { line(0, y + 60, kWidth, y + 60); });
        return finish();
    }

private:
    // A heading goes to a new page, with the headings under it and the first line,
    // where they do not fit below what the page holds.
    template <class F> void headed(double h, double chain, F draw)
    {
        if (hasBody && y + chain > footerTop) newPage();
        bodyBand(h, draw);
    }
    template <class F> void bodyBand(double h, F draw)
    {
        band(h, draw);
        hasBody = true;
    }
    void typeHeading() { text(bold, 0, y + 60, kWidth, 230, Qt::AlignHCenter, type->name); }
    void workHeading()
    {
        text(bold, 60, y + 60, 600, 230, Qt::AlignRight, QString::number(work->slNo));
        text(bold, 800, y + 60, kWidth - 860, 230, Qt::AlignLeft, work->name);
    }
    void floorHeading(const Floor& f)
    {
        floor = &f;
        text(body, 800, y + 40, 3000, 220, Qt::AlignLeft, f.name);
        text(body, kWidth - 1400, y + 40, 1340, 220, Qt::AlignRight, work->unit);
        line(800, y + 280, kWidth, y + 280);
    }
    void headingsAgain() override
    {
        hasBody = false;
        if (type) {
            typeHeading();
            y += 320;
        }
        if (work) {
            workHeading();
            y += 300;
        }
        if (floor) {
            floorHeading(*floor);
            y += 300;
        }
    }

    const Type* type = nullptr;
    const Work* work = nullptr;
    const Floor* floor = nullptr;
    bool hasBody = false;
};

void PreparedComparisonDrawnPlain(benchmark::State& state)
{
    // the file's pages read once, as for the program
    bench::plainToPdf<PlainComparison>(state, QStringLiteral("plain-mcmp.pdf"), true);
}

} // namespace

static bench::Suite suite("material_comparison", makeData, {{"ComparisonReportToPdf", "PreparedComparisonDrawnPlain"}});

CORVANTIS_BENCHMARK(suite, ComparisonReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
CORVANTIS_BENCHMARK(suite, PreparedComparisonDrawnPlain)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace materialcomparison

// ---------------------------------------------------------------------------------------
// The material estimate of one project per material: 50 floors of 100 works with 10
// materials analysed on each (50,000 lines) in a file of 20 such projects, opened as the
// estimate criteria open it and written to PDF, against one prepared query of the same
// lines drawn plainly into a PDF with the same headings, group totals and pages. The
// window should stay within twice the plain drawing.
namespace projectmaterials {

namespace {

const QString kProject = bench::analysedProjectID(7);

// The analysed projects, each with its floors.
void makeData(const QString& path)
{
    const bench::AnalysedProjects n{.floors = 50 * bench::scale()};
    bench::makeAnalysedProjects(path, n);
    db::Transaction t;
    for (int p = 1; p <= n.projects; ++p)
        for (int f = 1; f <= n.floors; ++f)
            gConn.execute(QStringLiteral("insert into [Project Sections] (ProjectID, SectionID) values (?, ?)"),
                          {bench::analysedProjectID(p), f});
    t.commit();
}

void MaterialEstimateWindowToPdf(benchmark::State& state)
{
    auto& criteria = ui::form<frmEstCr>();
    criteria.cmbProjectID.setText(kProject);
    bench::windowToPdf<frmCrProjectMaterials>(state, QStringLiteral("engine-materials.pdf"),
                                              [&] { gCaller = &criteria; });
}

// The estimate per material drawn by hand: each material's heading (again at the top of a
// page it runs onto), its lines, its total, then the project's total.
class PlainMaterials : public bench::PlainListPages {
public:
    struct Line {
        QString floor, work;
        long long slNo;
        double workQty, qty, rate, amount;
    };
    struct Material {
        QString desc, unit;
        std::vector<Line> lines;
        double qty = 0, amount = 0;
    };
    struct Data {
        QString projectName;
        std::vector<Material> materials;
        double total = 0;
    };

    static Data read()
    {
        Data d;
        db::Recordset rs;
        rs.open(QStringLiteral("select ProjectName from Projects where ProjectID = ?"), {kProject},
                db::Recordset::ForwardOnly);
        d.projectName = rs.field(0).toString();
        rs.open(QStringLiteral(
                    "select L.MaterialID, M.[Desc], M.Unit, S.SectionName, W.SlNo, coalesce(nullif(W.BDesc, ''), "
                    "K.WorkName), W.Quantity, W.Quantity * L.UMperUW, case when R.MaterialID is null then M.Rate "
                    "else R.Rate end from [Project Sections] F join [Project Works] W on W.ProjectID = F.ProjectID "
                    "and W.SectionID = F.SectionID join WMaterials0 L on L.ProjectID = W.ProjectID and L.SectionID = "
                    "W.SectionID and L.WorkID = W.WorkID left join Sections S on S.SectionID = F.SectionID left join "
                    "Works K on K.WorkID = W.WorkID left join Materials M on M.MaterialID = L.MaterialID left join "
                    "PMaterials R on R.ProjectID = L.ProjectID and R.MaterialID = L.MaterialID where F.ProjectID = ? "
                    "order by L.MaterialID, F.SectionID, W.SlNo, W.WorkID"),
                {kProject}, db::Recordset::ForwardOnly);
        long long last = -1;
        for (; !rs.eof(); rs.moveNext()) {
            const long long id = rs.field(0).toLongLong();
            if (id != last || d.materials.empty()) {
                d.materials.push_back({rs.field(1).toString(), rs.field(2).toString(), {}});
                last = id;
            }
            Material& m = d.materials.back();
            const double qty = rs.field(7).toDouble(), rate = rs.field(8).toDouble();
            const double amount = std::round(qty * rate * 100) / 100;
            m.lines.push_back({rs.field(3).toString(), rs.field(5).toString(), rs.field(4).toLongLong(),
                               rs.field(6).toDouble(), qty, rate, amount});
            m.qty += qty;
            m.amount += amount;
            d.total += amount;
        }
        return d;
    }

    PlainMaterials(QPdfWriter* pdf, int pages)
        : PlainListPages(pdf, pages, "Arial",
                         {{"Floor", 0, 1700, Qt::AlignLeft},
                          {"Sl No", 1700, 600, Qt::AlignRight},
                          {"Work", 2300, 3466, Qt::AlignLeft},
                          {"Work Quantity", 5766, 1200, Qt::AlignRight},
                          {"Quantity", 6966, 1200, Qt::AlignRight},
                          {"Rate", 8166, 1000, Qt::AlignRight},
                          {"Amount", 9166, 1300, Qt::AlignRight}}),
          group(font("Arial", 9, true)), projectFont(font("Arial", 10, true))
    {
    }

    int run(const Data& d)
    {
        text(titleFont, 0, y + 60, kWidth, 420, Qt::AlignHCenter, QStringLiteral("MATERIAL ESTIMATE - MATERIALWISE"));
        text(projectFont, 0, y + 560, kWidth, 300, Qt::AlignHCenter, d.projectName);
        y += 1080 - 780; // the title band is taller by the project's name
        title(QString());
        for (const Material& m : d.materials) {
            material = &m;
            band(340, [&] { heading(); });
            for (const Line& l : m.lines)
                band(260, [&] {
                    cell(0, l.floor);
                    cell(1, QString::number(l.slNo));
                    cell(2, l.work);
                    cell(3, money(l.workQty));
                    cell(4, money(l.qty));
                    cell(5, money(l.rate));
                    cell(6, money(l.amount));
                });
            material = nullptr;
            band(380, [&] {
                line(6966, y + 30, kWidth, y + 30);
                text(bold, 60, y + 80, 6966 - 120, 220, Qt::AlignRight, QStringLiteral("Total"));
                text(bold, 7026, y + 80, 1080, 220, Qt::AlignRight, money(m.qty));
                text(bold, 9226, y + 80, 1180, 220, Qt::AlignRight, money(m.amount));
            });
        }
        band(420, [&] {
            line(0, y + 60, kWidth, y + 60);
            line(9166, y + 130, kWidth, y + 130);
            text(bold, 60, y + 180, 9166 - 120, 220, Qt::AlignRight, QStringLiteral("Total"));
            text(bold, 9226, y + 180, 1180, 220, Qt::AlignRight, money(d.total));
        });
        return finish();
    }

private:
    void heading()
    {
        text(group, 60, y + 90, 6846, 230, Qt::AlignLeft, material->desc);
        text(group, 7026, y + 90, 3380, 230, Qt::AlignLeft, material->unit);
    }
    void headingsAgain() override
    {
        if (!material) return;
        heading();
        y += 340;
    }

    QFont group, projectFont;
    const Material* material = nullptr;
};

void PreparedMaterialsDrawnPlain(benchmark::State& state)
{
    bench::plainToPdf<PlainMaterials>(state, QStringLiteral("plain-materials.pdf"));
}

} // namespace

static bench::Suite suite("project_materials", makeData, {{"MaterialEstimateWindowToPdf", "PreparedMaterialsDrawnPlain"}});

CORVANTIS_BENCHMARK(suite, MaterialEstimateWindowToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
CORVANTIS_BENCHMARK(suite, PreparedMaterialsDrawnPlain)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace projectmaterials
