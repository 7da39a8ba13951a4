#include "works/frmPWorks.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "estimate/frmEstCr.h"
#include "masters/RateRows.h"
#include "masters/RateUpdate.h"
#include "masters/frmWorks.h"
#include "works/ProjectEstimate.h"

#include <QSet>
#include <QStringList>

#include <optional>

using namespace ui;
using base::format00;
using base::numText;
using base::val;

namespace {

constexpr int kCols = 20;
constexpr int kGridWidth = 9000;
constexpr int kFixedWidths[] = {650, 4500, 1000, 500}; // ID, Work, Quantity, Unit
constexpr int kShownWidth = 1000;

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

double num(const db::Value& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// The material cost of one unit of a work at the project's rates: lines whose
// material the project's list lacks add nothing. Summed in stored order, rounded once.
double materialCost(const QString& projectId, long workId)
{
    db::Recordset rs;
    rs.open(QStringLiteral("select A.UMperUW, B.Rate from [WMaterials] A join [PMaterials] B on A.MaterialID = "
                           "B.MaterialID where A.WorkID = ? and B.ProjectID = ? order by A.rowid, B.rowid"),
            {workId, projectId}, db::Recordset::ForwardOnly);
    double sum = 0;
    for (; !rs.eof(); rs.moveNext())
        sum += num(rs.field(0)) * num(rs.field(1));
    return base::Round(sum, 2);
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
    cmbSectionID.LostFocus = on(&frmPWorks::cmbSectionID_LostFocus);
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
    cmdDown.Click = on(&frmPWorks::cmdDown_Click);
    cmdOK.Click = on(&frmPWorks::cmdOK_Click);
    cmdReports.Click = on(&frmPWorks::cmdReports_Click);
    cmdCancel.Click = on(&frmPWorks::cmdCancel_Click);
    cmdCopy.Click = on(&frmPWorks::cmdCopy_Click);
    grd.MouseUp = on(&frmPWorks::grd_MouseUp);
    mnuDet.Click = on(&frmPWorks::mnuDet_Click);
    mnura.Click = on(&frmPWorks::mnura_Click);
    mnuDel.Click = on(&frmPWorks::mnuDel_Click);
    mnuDelAll.Click = on(&frmPWorks::mnuDelAll_Click);
    mnuReload.Click = on(&frmPWorks::mnuReload_Click);
    mnurAll.Click = on(&frmPWorks::mnurAll_Click);
    mnuCopy.Click = on(&frmPWorks::mnuCopy_Click);
    mnuPaste.Click = on(&frmPWorks::mnuPaste_Click);
    mnurRA.Click = on(&frmPWorks::mnurRA_Click);
    mnuraRA.Click = on(&frmPWorks::mnuraRA_Click);
    mnuRR.Click = on(&frmPWorks::mnuRR_Click);
    mnuCT.Click = on(&frmPWorks::mnuCT_Click);
    mnuCRT.Click = on(&frmPWorks::mnuCRT_Click);
    mnuAR.Click = on(&frmPWorks::mnuAR_Click);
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
        {cmdDown, "cmdDown", QString(QChar(0x2193)), {5800, r3, 450, 450}, 13},
        {Frame1, "Frame1", QStringLiteral("Description"), {6450, r3, 2250, 1100}, 14},
        {optDet, "optDet", QStringLiteral("&Detailed"), {150, 300, 1800, 300}, 15, Checked, {}, &Frame1},
        {optBrf, "optBrf", QStringLiteral("&Brief"), {150, 680, 1800, 300}, 16, 0, {}, &Frame1},
        {grd, "grd",
         QStringLiteral(" ID |< Work | Quantity | Unit | Rate 1 | Rate 2 | Rate 3 | Market Rate|Labour Rate | Amount "
                        "| Amount | Amount | Amount | Amount | Cost | Amount | Material Cost | Amount | Machinery "
                        "Cost | Amount"),
         {left, gridTop, kGridWidth, gridHeight}, 17},
        {cmdOK, "cmdOK", QStringLiteral("&Save"), {left, buttonTop, bw, bh}, 18},
        {cmdCopy, "cmdCopy", QStringLiteral("&Copy"), {left + 1335, buttonTop, bw, bh}, 19},
        {cmdReports, "cmdReports", QStringLiteral("&Estimates"), {left + 2670, buttonTop, bw, bh}, 20},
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
    buildMenus({
        {mnugrd, "mnugrd", QString(), nullptr, {}, Hidden},
        {mnuDet, "mnuDet", QStringLiteral("&Edit"), &mnugrd},
        {mnura, "mnura", QStringLiteral("Rate Analysis"), &mnugrd},
        {mnus9, "mnus9", QStringLiteral("-"), &mnugrd},
        {mnuDel, "mnuDel", QStringLiteral("De&lete"), &mnugrd},
        {mnuDelAll, "mnuDelAll", QStringLiteral("Delete &All"), &mnugrd},
        {mnusp0, "mnusp0", QStringLiteral("-"), &mnugrd},
        {mnuReload, "mnuReload", QStringLiteral("&Reload [Quantities]"), &mnugrd},
        {mnurAll, "mnurAll", QStringLiteral("Reload All [Quantities]"), &mnugrd},
        {mnusep, "mnusep", QStringLiteral("-"), &mnugrd},
        {mnuCopy, "mnuCopy", QStringLiteral("&Copy"), &mnugrd},
        {mnuPaste, "mnuPaste", QStringLiteral("&Paste"), &mnugrd},
        {mnusp5, "mnusp5", QStringLiteral("-"), &mnugrd},
        {mnurRA, "mnurRA", QStringLiteral("Reload [Rate Analysis]"), &mnugrd},
        {mnuraRA, "mnuraRA", QStringLiteral("Reload All [Rate Analysis]"), &mnugrd},
        {mnuSepC, "mnuSepC", QStringLiteral("-"), &mnugrd},
        {mnuRR, "mnuRR", QStringLiteral("Reload Rates"), &mnugrd},
        {mnus90, "mnus90", QStringLiteral("-"), &mnugrd},
        {mnuCT, "mnuCT", QStringLiteral("Copy Items To"), &mnugrd},
        {mnuCRT, "mnuCRT", QStringLiteral("Copy Rates To"), &mnugrd},
        {mnuAR, "mnuAR", QStringLiteral("Adjust Rates"), &mnugrd},
        {mnusep6, "mnusep6", QStringLiteral("-"), &mnugrd},
        {mnuC, "mnuC", QStringLiteral("&Cancel Menu"), &mnugrd},
    });
    setClientSize(left + kGridWidth + 240, buttonTop + bh + 240);
}

long frmPWorks::floorNumber() const
{
    return base::toWhole(val(cmbSectionID.Text()));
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
    const QStringList ids = db::texts(QStringLiteral("select ProjectID from [Projects] order by rowid"));
    cmbProjectID.Clear();
    cmbProjectID.AddItems(ids);
}

void frmPWorks::catFill()
{
    const QStringList names = db::texts(QStringLiteral("select CatName from [WCats] order by rowid"));
    cmbCatID.Clear();
    cmbCatID.AddItems(names);
}

void frmPWorks::typeFill()
{
    const QStringList names = db::texts(
        QStringLiteral("select TypeName from [Work Types] where CatID = (select CatID from [WCats] where "
                       "CatName = ?) order by rowid"),
        {cmbCatID.Text()});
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
    QStringList names;
    std::vector<long> ids;
    for (; !rs.eof(); rs.moveNext()) {
        names << rs.field(0).toString();
        ids.push_back(long(rs.field(1).toLongLong()));
    }
    cmbWorks.Clear();
    cmbWorks.AddItems(names, ids);
}

// ---- the steps ---------------------------------------------------------------------------

void frmPWorks::cmbProjectID_Click()
{
    const QStringList floors = db::texts(
        QStringLiteral("select SectionID from [Project Sections] where ProjectID = ? order by SectionID + 0"),
        {cmbProjectID.Text()});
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
    clearKeyedRows(grd);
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
    // loaded first, so that its project list is filled before the texts are set
    auto& criteria = form<frmEstCr>();
    criteria.cmbProjectID.setText(cmbProjectID.Text());
    criteria.cmbPrice.setText(cmbPrice.Text());
    criteria.showModal();
}

void frmPWorks::cmdCancel_Click()
{
    Unload();
}

// ---- the estimate behind the grid --------------------------------------------------------

void frmPWorks::addRA(long sectionId)
{
    works::addAnalysis(cmbProjectID.Text(), sectionId, base::toWhole(val(grd.TextMatrix(curRow, 0))));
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
    works::mirrorDescriptions(cmbProjectID.Text(), sectionId, base::toWhole(val(grd.TextMatrix(curRow, 0))), curDDesc,
                              curBDesc, optDet.Value());
}

// ---- adding works and saving -------------------------------------------------------------

bool frmPWorks::floorChosen()
{
    if (cmbProjectID.Text().isEmpty()) {
        MsgBox(QStringLiteral("Project can't be blank"));
        cmbProjectID.SetFocus();
        return false;
    }
    if (cmbSectionID.Text().isEmpty()) {
        MsgBox(QStringLiteral("Floor can't be blank"));
        cmbSectionID.SetFocus();
        return false;
    }
    // Leaving the box for the button has told the user already.
    const bool told = floorRefused_;
    floorRefused_ = false;
    return floorListed(!told);
}

bool frmPWorks::floorListed(bool tell)
{
    // A pasted "1.9" or "2abc" would save to floor 1 or 2, and "7" to a floor the
    // project lacks: the box keeps only an entry of its list.
    const QString text = cmbSectionID.Text();
    if (text.isEmpty() || cmbSectionID.findExact(text) >= 0)
        return true;
    if (tell)
        MsgBox(QStringLiteral("Floor can't be found"));
    cmbSectionID.SetFocus();
    return false;
}

void frmPWorks::cmbSectionID_LostFocus()
{
    floorRefused_ = !floorListed(true);
}

void frmPWorks::cmdDown_Click()
{
    if (!floorChosen())
        return;
    const QString project = cmbProjectID.Text();
    try {
        // Each marked work becomes a row before the empty last row, in list order.
        for (int i = 0; i < cmbWorks.ListCount();) {
            if (!cmbWorks.Selected(i)) {
                ++i;
                continue;
            }
            const long work = cmbWorks.ItemData(i);
            const double mat = materialCost(project, work);
            db::Recordset rs;
            rs.open(QStringLiteral("select LRate, ConfRate, Unit from [Works] where WorkID = ?"), {work},
                    db::Recordset::ReadOnly);
            if (rs.eof()) {
                ++i;
                continue;
            }
            const double lRate = num(rs.field(0)), confRate = num(rs.field(1));
            const double labour = base::Round(lRate * labFactor, 2);
            const double market =
                confRate == 0 ? 0 : base::Round(confRate - lRate - mat + lRate * labFactor + mat * matFactor, 2);
            const QStringList cells{numText(work), cmbWorks.List(i), QStringLiteral("0"), rs.field(2).toString(),
                                    QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
                                    format00(market), format00(labour)};
            grd.AddItem(cells.join(QLatin1Char('\t')), grd.Rows() - 1);
            cmbWorks.RemoveItem(i);
        }
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    if (!workAdd(floorNumber()))
        workFill(); // the works not saved are offered again
    dispatch(this, [this] { grdFill(); });
}

void frmPWorks::cmdOK_Click()
{
    if (!floorChosen())
        return;
    if (!workAdd(floorNumber()))
        return;
    try {
        rateUpdate1();
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    MsgBox(QStringLiteral("Data Saved.."));
}

void frmPWorks::popCL(long sectionId)
{
    floorData = works::floorData(cmbProjectID.Text(), sectionId);
}

void frmPWorks::setSteels(long sectionId)
{
    if (!works::isRccWork(base::toWhole(val(grd.TextMatrix(curRow, 0)))))
        return;
    ++lastSlNo;
    works::rebuildSteelWork(cmbProjectID.Text(), sectionId, works::kSteelRebuild);
}

bool frmPWorks::workAdd(long sectionId)
{
    const QString project = cmbProjectID.Text();
    const bool detailed = optDet.Value();
    std::optional<db::Transaction> tx;
    try {
        loadFactors(sectionId);
        popCL(sectionId);
        tx.emplace();
        // Rows of a project or floor deleted meanwhile would be listed by no window.
        const char* missing = nullptr;
        if (gConn.scalar(QStringLiteral("select 1 from [Projects] where ProjectID = ?"), {project}).isNull())
            missing = "Project can't be found";
        else if (gConn.scalar(QStringLiteral("select 1 from [Project Sections] where ProjectID = ? and SectionID = ?"),
                              {project, sectionId})
                     .isNull())
            missing = "Floor can't be found";
        if (missing) {
            tx.reset();
            MsgBox(QLatin1String(missing));
            return false;
        }
        for (const char* table : {"PWork Types", "PWork Types1"})
            gConn.execute(QStringLiteral("delete from [%1] where ProjectID = ? and SectionID = ?").arg(QLatin1String(table)),
                          {project, sectionId});
        {
            std::vector<long long> ids;
            db::Recordset rs;
            rs.open(QStringLiteral("select rowid from [Project Works] where ProjectID = ? and SectionID = ? order by "
                                   "SlNo, rowid"),
                    {project, sectionId}, db::Recordset::ForwardOnly);
            for (; !rs.eof(); rs.moveNext())
                ids.push_back(rs.field(0).toLongLong());
            rs.close();
            for (long long id : ids)
                gConn.execute(QStringLiteral("update [Project Works] set SlNo = ? where rowid = ?"), {++lastSlNo, id});
        }
        // Work 35000 is weighed once after the loop when an RCC work is saved after
        // its own lines were written: the last rebuild the row order asks for.
        int lastRccRow = 0, steelWorkRow = 0, rccSaved = 0;
        const int rows = grd.Rows();
        for (curRow = grd.FixedRows(); curRow < rows; ++curRow) {
            if (grd.TextMatrix(curRow, 0).isEmpty())
                continue;
            const long id = base::toWhole(val(grd.TextMatrix(curRow, 0)));
            // The project's rate lists get the work's materials and machines they lack.
            gConn.execute(QStringLiteral("insert into [PMaterials] (ProjectID, MaterialID, Rate) select ?, A.MaterialID, "
                                         "(select M.Rate from [Materials] M where M.MaterialID = A.MaterialID) from "
                                         "(select distinct MaterialID from [WMaterials] where WorkID = ?) A where not "
                                         "exists (select 1 from [PMaterials] P where P.ProjectID = ? and P.MaterialID = "
                                         "A.MaterialID)"),
                          {project, id, project});
            gConn.execute(QStringLiteral("insert into [PMachines] (ProjectID, MID, Rate) select ?, A.MID, (select M.Rate "
                                         "from [Machines] M where M.MID = A.MID) from (select distinct MID from "
                                         "[WMachines] where WorkID = ?) A where not exists (select 1 from [PMachines] P "
                                         "where P.ProjectID = ? and P.MID = A.MID)"),
                          {project, id, project});
            const double curMRate = materialCost(project, id);
            double curERate = 0;
            {
                db::Recordset rs;
                rs.open(QStringLiteral("select A.UeperUW, B.Rate from [WMachines] A join [PMachines] B on A.MID = B.MID "
                                       "where A.WorkID = ? and B.ProjectID = ? order by A.rowid, B.rowid"),
                        {id, project}, db::Recordset::ForwardOnly);
                for (; !rs.eof(); rs.moveNext())
                    curERate += num(rs.field(0)) * num(rs.field(1));
                curERate = base::Round(curERate, 2);
            }
            db::Recordset w;
            w.open(QStringLiteral("select * from [Works] where WorkID = ?"), {id}, db::Recordset::ReadOnly);
            // A row whose work has gone from the master is skipped, never priced with
            // another row's values.
            if (w.eof())
                continue;
            const long typeId = long(w.field("TypeID").toLongLong());
            const QString measurement = w.field("Measurement").toString();
            curDDesc = w.field("WorkDescription").toString();
            curBDesc = w.field("BDesc").toString();
            const double masterL = num(w.field("LRate"));
            const auto atMargins = [&](const char* col) {
                const double r = num(w.field(col));
                return r == 0 ? 0.0
                              : base::Round(r - masterL - curMRate + masterL * labFactor + curMRate * matFactor, 2);
            };
            const double curLRate = base::Round(masterL * labFactor, 2);
            double tef = 0;
            for (const char* col : {"MRate", "LRate", "ERate", "OERate", "Mac", "Cont", "Wat", "OH"})
                tef += num(w.field(col));
            const db::Value oeSpec = w.field("OESpec");
            std::vector<std::pair<const char*, db::Value>> priced{
                {"MarketRate", atMargins("MarketRate")},
                {"CustomerRate", atMargins("CustomerRate")},
                {"PWDRate", atMargins("PWDRate")},
                {"ConfRate", atMargins("ConfRate")},
                {"LRate", curLRate},
                {"MRate", curMRate},
                {"ERate", curERate},
                {"OERate", base::Round(num(w.field("OERate")), 2)},
                {"OESpec", oeSpec},
            };
            for (const char* col : {"MacPer", "Mac", "ContPer", "Cont", "WatPer", "Wat", "OHPer", "OH"})
                priced.emplace_back(col, base::Round(num(w.field(col)), 2));
            priced.emplace_back("TEFRate", tef);
            priced.emplace_back("MLRate", base::Round(tef, 2));
            w.close();

            for (const char* table : {"PWork Types", "PWork Types1"})
                gConn.execute(QStringLiteral("insert into [%1] (ProjectID, SectionID, TypeID) select ?, ?, ? where not "
                                             "exists (select 1 from [%1] where ProjectID = ? and SectionID = ? and "
                                             "TypeID = ?)")
                                  .arg(QLatin1String(table)),
                              {project, sectionId, typeId, project, sectionId, typeId});

            // A new row: the rates at the floor's margins and the master descriptions.
            const auto insertRow = [&](const char* table, long slNo) {
                QStringList cols{"ProjectID", "SectionID", "WorkID", "DDesc", "BDesc", "WorkDescription", "SlNo"};
                std::vector<db::Value> values{project, sectionId, id, curDDesc, curBDesc,
                                              detailed ? curDDesc : curBDesc, slNo};
                for (const auto& [col, v] : priced) {
                    cols << QLatin1String(col);
                    values.push_back(v);
                }
                QStringList marks;
                for (qsizetype i = 0; i < cols.size(); ++i)
                    marks << QStringLiteral("?");
                gConn.execute(QStringLiteral("insert into [%1] (%2) values (%3)")
                                  .arg(QLatin1String(table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                              values);
            };
            // A stored row keeps its descriptions; an empty one is filled from the master.
            const auto fillDescriptions = [&](const char* table) {
                return gConn.execute(
                    QStringLiteral("update [%1] set DDesc = case when DDesc is null or DDesc = '' then ? else DDesc end, "
                                   "BDesc = case when BDesc is null or BDesc = '' then ? else BDesc end where ProjectID = "
                                   "? and SectionID = ? and WorkID = ?")
                        .arg(QLatin1String(table)),
                    {curDDesc, curBDesc, project, sectionId, id});
            };
            const auto showDescription = [&](const char* table) {
                gConn.execute(QStringLiteral("update [%1] set WorkDescription = %2 where ProjectID = ? and SectionID = ? "
                                             "and WorkID = ?")
                                  .arg(QLatin1String(table), QLatin1String(detailed ? "DDesc" : "BDesc")),
                              {project, sectionId, id});
            };
            if (fillDescriptions("Project Works1") == 0)
                insertRow("Project Works1", lastSlNo);
            showDescription("Project Works1");

            if (fillDescriptions("Project Works") > 0) {
                showDescription("Project Works");
                db::Recordset rs;
                rs.open(QStringLiteral("select DDesc, BDesc from [Project Works] where ProjectID = ? and SectionID = ? "
                                       "and WorkID = ?"),
                        {project, sectionId, id}, db::Recordset::ReadOnly);
                curDDesc = rs.field(0).toString();
                curBDesc = rs.field(1).toString();
                rs.close();
                mbDesc(sectionId);
                continue;
            }

            // A new work: lines or analysis left on the floor from before are removed,
            // so the lines number from 1 and the build-up counts nothing twice.
            for (const char* table : {"PWork Segments", "WMaterials0", "WLabours0", "WMachines0"})
                gConn.execute(QStringLiteral("delete from [%1] where ProjectID = ? and SectionID = ? and WorkID = ?")
                                  .arg(QLatin1String(table)),
                              {project, sectionId, id});
            insertRow("Project Works", ++lastSlNo);
            works::LineWriter writer(project, sectionId, id);
            works::generateLines(writer, id, floorData);
            segID = writer.segID;
            addQty = writer.addQty;
            dedQty = writer.dedQty;
            double quantity = base::Round(base::Round(addQty, 2) - base::Round(dedQty, 2), 2);
            if (measurement == QLatin1String("L.S."))
                quantity = 1;
            gConn.execute(QStringLiteral("update [Project Works] set Quantity = ? where ProjectID = ? and SectionID = ? "
                                         "and WorkID = ?"),
                          {quantity, project, sectionId, id});
            grd.setTextMatrix(curRow, 2, numText(quantity));
            for (int k = 0; k < 5; ++k)
                grd.setTextMatrix(curRow, 9 + k, format00(quantity * val(grd.TextMatrix(curRow, 4 + k))));
            if (id == 35000)
                steelWorkRow = curRow;
            if (works::isRccWork(id)) {
                lastRccRow = curRow;
                ++rccSaved;
            }
            addRA(sectionId);
        }
        // Each new RCC work raises the serial number as its own rebuild would.
        lastSlNo += rccSaved;
        if (lastRccRow > steelWorkRow)
            works::rebuildSteelWork(project, sectionId, works::kSteelRebuild);
        ordRows(sectionId);
        rateUpdate1();
        tx->commit();
        return true;
    } catch (const std::exception& e) {
        tx.reset(); // rolls back, when it was begun
        MsgBox(db::describe(e));
        return false;
    }
}
