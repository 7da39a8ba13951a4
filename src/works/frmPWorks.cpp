#include "works/frmPWorks.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "masters/RateUpdate.h"
#include "masters/frmWorks.h"
#include "works/ProjectEstimate.h"

#include <QSet>
#include <QStringList>

using namespace ui;
using base::format00;
using base::numText;
using base::val;

namespace {

constexpr int kCols = 20;
constexpr int kGridWidth = 9000;
constexpr int kFixedWidths[] = {650, 4500, 1000, 500}; // ID, Work, Quantity, Unit
constexpr int kShownWidth = 1000;
const QString kNotYet = QStringLiteral("Not available in this version");

// What a price basis shows: its rate column, its amount column and its total box.
struct PriceBasis {
    const char* name;
    int rateCol, amountCol, total;
};
constexpr PriceBasis kBases[] = {
    {"Rate 1", 4, 9, 0},         {"Rate 2", 5, 10, 1}, {"Rate 3", 6, 11, 2},         {"Market Rate", 7, 12, 3},
    {"Labour Rate", 8, 13, 4},   {"Cost", 14, 15, 5},  {"Material Cost", 16, 17, 6}, {"Machinery Cost", 18, 19, 7},
};
constexpr const PriceBasis& kMarketRate = kBases[3];

const PriceBasis& basisOf(const QString& text)
{
    for (const PriceBasis& b : kBases)
        if (text == QLatin1String(b.name))
            return b;
    return kMarketRate;
}

// The amount column each total box adds up.
constexpr int kTotalCols[8] = {9, 10, 11, 12, 13, 15, 17, 19};

QString rateText(const db::Value& v)
{
    return v.isNull() ? QString() : format00(v.toDouble());
}

QString amountText(const db::Value& quantity, const db::Value& rate)
{
    return quantity.isNull() || rate.isNull() ? QString() : format00(quantity.toDouble() * rate.toDouble());
}

} // namespace

frmPWorks::frmPWorks() : Form("frmPWorks")
{
    cmbProjectID.Click = on(&frmPWorks::cmbProjectID_Click);
    cmbSectionID.Click = on(&frmPWorks::cmbSectionID_Click);
    cmbCatID.Click = on(&frmPWorks::cmbCatID_Click);
    cmbCatID.Change = on(&frmPWorks::cmbCatID_Click);
    cmbTypeID.Click = on(&frmPWorks::cmbTypeID_Click);
    cmbTypeID.Change = on(&frmPWorks::cmbTypeID_Click);
    cmbPrice.Click = on(&frmPWorks::cmbPrice_Click);
    for (ComboBox* box : {&cmbProjectID, &cmbSectionID, &cmbPrice, &cmbCatID, &cmbTypeID})
        box->KeyPress = [](int& key) { comboMatch(key); };
    // A list box is no combo box: the type-ahead leaves its keys to the list.
    cmbWorks.KeyPress = [](int& key) { comboMatch(key); };
    cmdElipse.Click = on(&frmPWorks::cmdElipse_Click);
    cmdReports.Click = on(&frmPWorks::cmdReports_Click);
    cmdCancel.Click = on(&frmPWorks::cmdCancel_Click);
}

void frmPWorks::design()
{
    setCaption(QStringLiteral("Project Works"));
    constexpr int left = 120, h = 315, lh = 255, lo = 30, r1 = 120, r2 = 540, r3 = 960;
    constexpr int gridTop = 2340, gridHeight = 3600, buttonTop = gridTop + gridHeight + 180, bw = 1215, bh = 390;
    build({
        {Label1, "Label1", QStringLiteral("&Project ID"), {left, r1 + lo, 1600, lh}, 0},
        {cmbProjectID, "cmbProjectID", {}, {1800, r1, 1600, h}, 1, Sorted},
        {Label2, "Label2", QStringLiteral("&Floor ID"), {3550, r1 + lo, 850, lh}, 2},
        {cmbSectionID, "cmbSectionID", {}, {4450, r1, 1000, h}, 3, FillOrder},
        {Label3, "Label3", QStringLiteral("&Rate"), {5600, r1 + lo, 600, lh}, 4},
        {cmbPrice, "cmbPrice", {}, {6250, r1, 1950, h}, 5, Sorted},
        {Label4, "Label4", QStringLiteral("Work  &Category"), {left, r2 + lo, 1600, lh}, 6},
        {cmbCatID, "cmbCatID", {}, {1800, r2, 2400, h}, 7, Sorted},
        {Label5, "Label5", QStringLiteral("Work &Type"), {4350, r2 + lo, 1100, lh}, 8},
        {cmbTypeID, "cmbTypeID", {}, {5500, r2, 2700, h}, 9, Sorted},
        {cmdElipse, "cmdElipse", QStringLiteral("..."), {8300, r2, 400, h}, 10},
        {Label6, "Label6", QStringLiteral("&Work ID"), {left, r3 + lo, 1600, lh}, 11},
        {cmbWorks, "cmbWorks", {}, {1800, r3, 3900, 1200}, 12, Sorted | MultiExtended},
        {cmdDown, "cmdDown", QString(QChar(0x2193)), {5800, r3, 450, 450}, 13, Disabled, kNotYet},
        {Frame1, "Frame1", QStringLiteral("Description"), {6450, r3, 2250, 1100}, 14},
        {optDet, "optDet", QStringLiteral("&Detailed"), {150, 300, 1800, 300}, 15, Checked, {}, &Frame1},
        {optBrf, "optBrf", QStringLiteral("&Brief"), {150, 680, 1800, 300}, 16, 0, {}, &Frame1},
        {grd, "grd",
         QStringLiteral(" ID |< Work | Quantity | Unit | Rate 1 | Rate 2 | Rate 3 | Market Rate|Labour Rate | Amount "
                        "| Amount | Amount | Amount | Amount | Cost | Amount | Material Cost | Amount | Machinery "
                        "Cost | Amount"),
         {left, gridTop, kGridWidth, gridHeight}, 17},
        {cmdOK, "cmdOK", QStringLiteral("&Save"), {left, buttonTop, bw, bh}, 18, Disabled, kNotYet},
        {cmdCopy, "cmdCopy", QStringLiteral("&Copy"), {left + 1335, buttonTop, bw, bh}, 19, Disabled, kNotYet},
        {cmdReports, "cmdReports", QStringLiteral("&Estimates"), {left + 2670, buttonTop, bw, bh}, 20, Disabled,
         kNotYet},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {left + 4005, buttonTop, bw, bh}, 21, Cancel},
        {lblTot(0), "lblTot", {}, {6600, buttonTop, 2520, h}, 22, Locked | AlignRight},
        {lblTot(1), "lblTot", {}, {6600, buttonTop, 2520, h}, 23, Locked | AlignRight},
        {lblTot(2), "lblTot", {}, {6600, buttonTop, 2520, h}, 24, Locked | AlignRight},
        {lblTot(3), "lblTot", {}, {6600, buttonTop, 2520, h}, 25, Locked | AlignRight},
        {lblTot(4), "lblTot", {}, {6600, buttonTop, 2520, h}, 26, Locked | AlignRight},
        {lblTot(5), "lblTot", {}, {6600, buttonTop, 2520, h}, 27, Locked | AlignRight},
        {lblTot(6), "lblTot", {}, {6600, buttonTop, 2520, h}, 28, Locked | AlignRight},
        {lblTot(7), "lblTot", {}, {6600, buttonTop, 2520, h}, 29, Locked | AlignRight},
    });
    setClientSize(left + kGridWidth + 240, buttonTop + bh + 240);
}

long frmPWorks::floorNumber() const
{
    return long(val(cmbSectionID.Text()));
}

// Each step of the opening runs on its own: a database error in one is shown and the
// window opens with what the others filled.
void frmPWorks::Form_Load()
{
    matFactor = labFactor = 1;
    copiedWorkID = 0;
    curRow = 0;
    QStringList bases;
    for (const PriceBasis& b : kBases)
        bases << QLatin1String(b.name);
    cmbPrice.AddItems(bases);
    cmbPrice.setText(QLatin1String(kMarketRate.name));
    dispatch(this, [this] {
        catFill();
        typeFill();
    });
    grd.setCols(kCols);
    cmbPrice_Click();
    grd.setWidth(kGridWidth);
    calcTot();
    dispatch(this, [this] { prjFill(); });
    if (!gOpenProjectID.isEmpty()) {
        cmbProjectID.setText(gOpenProjectID);
        dispatch(this, [this] { cmbProjectID_Click(); });
    }
    if (!gOpenSectionID.isEmpty()) {
        cmbSectionID.setText(gOpenSectionID);
        dispatch(this, [this] { cmbSectionID_Click(); });
    }
    gPickWork.clear();
}

void frmPWorks::Form_Activate()
{
    if (!gPickWork.isEmpty()) {
        workFill();
        if (cmbWorks.ListCount() > 0) {
            QSet<QString> onFloor;
            for (int r = grd.FixedRows(); r < grd.Rows(); ++r)
                if (!grd.TextMatrix(r, 0).isEmpty())
                    onFloor.insert(grd.TextMatrix(r, 1));
            for (int i = cmbWorks.ListCount() - 1; i >= 0; --i)
                if (onFloor.contains(cmbWorks.List(i)))
                    cmbWorks.RemoveItem(i);
            if (onFloor.contains(gPickWork))
                gPickWork.clear();
        }
        cmbWorks.SetFocus();
        // The picked work is on the floor already: nothing to show anew.
        if (gPickWork.isEmpty())
            return;
        const int found = cmbWorks.findPrefix(gPickWork.left(gPickWork.size() - 1));
        if (found >= 0)
            cmbWorks.setListIndex(found);
        gPickWork.clear();
    }
    if (!gRightMasters)
        cmdElipse.setEnabled(false);
    dispatch(this, [this] { grdFill(); });
    setBackColor(gBgColor);
    Frame1.setBackColor(gBgColor);
    optDet.setBackColor(gBgColor);
    optBrf.setBackColor(gBgColor);
    grd.setBackColorBkg(gBgColor);
}

// ---- the lists ---------------------------------------------------------------------------

void frmPWorks::prjFill()
{
    db::Recordset rs;
    rs.open(QStringLiteral("select ProjectID from [Projects] order by rowid"), db::Recordset::ForwardOnly);
    QStringList ids;
    for (; !rs.eof(); rs.moveNext())
        ids << rs.field(0).toString();
    cmbProjectID.Clear();
    cmbProjectID.AddItems(ids);
}

void frmPWorks::catFill()
{
    db::Recordset rs;
    rs.open(QStringLiteral("select CatName from [WCats] order by rowid"), db::Recordset::ForwardOnly);
    QStringList names;
    for (; !rs.eof(); rs.moveNext())
        names << rs.field(0).toString();
    cmbCatID.Clear();
    cmbCatID.AddItems(names);
}

void frmPWorks::typeFill()
{
    db::Recordset rs;
    rs.open(QStringLiteral("select TypeName from [Work Types] where CatID = (select CatID from [WCats] where "
                           "CatName = ?) order by rowid"),
            {cmbCatID.Text()}, db::Recordset::ForwardOnly);
    QStringList names;
    for (; !rs.eof(); rs.moveNext())
        names << rs.field(0).toString();
    cmbTypeID.Clear();
    cmbTypeID.AddItems(names);
}

void frmPWorks::workFill()
{
    QString sql = QStringLiteral("select WorkName, WorkID from [Works] where");
    std::vector<db::Value> params;
    if (!cmbTypeID.Text().isEmpty()) {
        sql += QStringLiteral(" TypeID = (select TypeID from [Work Types] where TypeName = ?) and");
        params.emplace_back(cmbTypeID.Text());
    } else if (!cmbCatID.Text().isEmpty()) {
        sql += QStringLiteral(" TypeID in (select TypeID from [Work Types] where CatID = (select CatID from [WCats] "
                              "where CatName = ?)) and");
        params.emplace_back(cmbCatID.Text());
    }
    sql += QStringLiteral(" Discontinued = 0 order by rowid");
    db::Recordset rs;
    rs.open(sql, params, db::Recordset::ForwardOnly);
    cmbWorks.Clear();
    for (; !rs.eof(); rs.moveNext()) {
        cmbWorks.AddItem(rs.field(0).toString());
        cmbWorks.setItemData(cmbWorks.NewIndex(), long(rs.field(1).toLongLong()));
    }
}

// ---- the steps ---------------------------------------------------------------------------

void frmPWorks::cmbProjectID_Click()
{
    db::Recordset rs;
    rs.open(QStringLiteral("select SectionID from [Project Sections] where ProjectID = ? order by SectionID + 0"),
            {cmbProjectID.Text()}, db::Recordset::ForwardOnly);
    QStringList floors;
    for (; !rs.eof(); rs.moveNext())
        floors << rs.field(0).toString();
    rs.close();
    cmbSectionID.Clear();
    cmbSectionID.AddItems(floors);
    if (cmbSectionID.ListCount() > 0)
        cmbSectionID.setText(cmbSectionID.List(0));
    cmbSectionID_Click();
}

void frmPWorks::loadFactors(long sectionId)
{
    const works::MarginFactors f = works::marginFactors(sectionId);
    matFactor = f.mat;
    labFactor = f.lab;
}

void frmPWorks::cmbSectionID_Click()
{
    loadFactors(floorNumber());
    workFill();
    grdFill();
    copiedWorkID = 0;
}

void frmPWorks::cmbCatID_Click()
{
    typeFill();
    cmbTypeID_Click();
}

void frmPWorks::cmbTypeID_Click()
{
    workFill();
    grdFill();
}

// ---- the grid ----------------------------------------------------------------------------

void frmPWorks::grdClear()
{
    for (;;) {
        int filled = 0;
        for (int r = grd.FixedRows(); r < grd.Rows() && !filled; ++r)
            if (!grd.TextMatrix(r, 0).isEmpty())
                filled = r;
        if (!filled)
            return;
        grd.RemoveItem(filled);
        if (!gNewGrid)
            grd.AddItem(QString(), grd.Rows() - 1);
    }
}

void frmPWorks::grdFill()
{
    grdClear();
    db::Recordset rs;
    rs.open(QStringLiteral("select a.WorkID, b.WorkName, a.Quantity, b.Unit, a.MarketRate, a.CustomerRate, "
                           "a.PWDRate, a.ConfRate, a.LRate, a.MRate, a.ERate, a.OERate, a.Mac, a.Cont, a.Wat, a.OH "
                           "from [Project Works] a join [Works] b on a.WorkID = b.WorkID where a.ProjectID = ? and "
                           "a.SectionID = ? order by b.TypeID, b.WorkID"),
            {cmbProjectID.Text(), floorNumber()}, db::Recordset::ForwardOnly);
    QSet<QString> onFloor;
    grd.setRedraw(false);
    for (; !rs.eof(); rs.moveNext()) {
        const db::Value qty = rs.field(2);
        // MRate, LRate, ERate, OERate, Mac, Cont, Wat, OH; an empty one is 0
        double cost = 0;
        for (int i : {9, 8, 10, 11, 12, 13, 14, 15})
            cost = cost + rs.field(i).toDouble();
        const double q = qty.toDouble();
        const QString name = rs.field(1).toString();
        QStringList cells{numText(rs.field(0).toDouble()), name, qty.isNull() ? QString() : numText(q),
                          rs.field(3).toString()};
        for (int i = 4; i <= 8; ++i)
            cells << rateText(rs.field(i));
        for (int i = 4; i <= 8; ++i)
            cells << amountText(qty, rs.field(i));
        cells << format00(cost) << format00(cost * q) << rateText(rs.field(9)) << amountText(qty, rs.field(9))
              << rateText(rs.field(10)) << amountText(qty, rs.field(10));
        grd.AddItem(cells.join(QLatin1Char('\t')), grd.Rows() - 1);
        onFloor.insert(name);
    }
    grd.setRedraw(true);
    rs.close();
    for (int i = cmbWorks.ListCount() - 1; i >= 0; --i)
        if (onFloor.contains(cmbWorks.List(i)))
            cmbWorks.RemoveItem(i);
    calcTot();
}

// Each total adds the amounts as the grid shows them, re-rounded after every addition.
void frmPWorks::calcTot()
{
    double totals[8] = {};
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r)
        for (int k = 0; k < 8; ++k)
            totals[k] = val(format00(totals[k] + val(grd.TextMatrix(r, kTotalCols[k]))));
    for (int k = 0; k < 8; ++k)
        lblTot(k).setText(format00(totals[k]));
}

void frmPWorks::cmbPrice_Click()
{
    const PriceBasis& basis = basisOf(cmbPrice.Text());
    for (int c = 0; c < kCols; ++c)
        grd.setColWidth(c, c < 4 ? kFixedWidths[c] : (c == basis.rateCol || c == basis.amountCol ? kShownWidth : 0));
    frontTotal_ = basis.total;
    lblTot(basis.total).ZOrder(0);
}

// ---- the buttons -------------------------------------------------------------------------

void frmPWorks::cmdElipse_Click()
{
    form<frmWorks>().showModal();
}

void frmPWorks::cmdReports_Click()
{
    // The estimate criteria window comes later; until then the button stays disabled.
    MsgBox(kNotYet);
}

void frmPWorks::cmdCancel_Click()
{
    Unload();
}

// ---- the estimate behind the grid --------------------------------------------------------

void frmPWorks::addRA(long sectionId)
{
    works::addAnalysis(cmbProjectID.Text(), sectionId, long(val(grd.TextMatrix(curRow, 0))));
}

void frmPWorks::rateUpdate1()
{
    rerateProjectAnalyses(cmbProjectID.Text());
}

void frmPWorks::ordRows(long sectionId)
{
    works::renumber(cmbProjectID.Text(), sectionId);
}

void frmPWorks::mbDesc(long sectionId)
{
    works::mirrorDescriptions(cmbProjectID.Text(), sectionId, long(val(grd.TextMatrix(curRow, 0))), curDDesc,
                              curBDesc, optDet.Value());
}
