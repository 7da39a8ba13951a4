/*
 * Base of the per-floor works windows, shaped by a Config that sets the caption, layout, rate
 * bases, column widths and the number of total boxes. Choosing a project refills its floors.
 * Choosing a floor loads that floor's material and labour factors, the works list and the grid,
 * while category and type narrow the works list. The down arrow moves the marked works into grid
 * rows and hands them to workAdd. Deletions and clears run inside inTransaction and refill the
 * window when it fails. matFactor and labFactor price every row built from the master. justAdded_
 * carries the new works into workAdd. floorRefused_ links the floor box's LostFocus check to
 * floorChosen.
 */
#include "works/FloorWorks.h"

#include "core/KeyRoutines.h"
#include "core/Openers.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "masters/RateRows.h"
#include "masters/frmWorks.h"
#include "sheets/Sheets.h"
#include "works/ProjectEstimate.h"
#include "works/WorkLists.h"

#include <QSet>

#include <algorithm>
#include <optional>

using namespace ui;
using base::format00;
using base::val;

namespace works {

namespace {

// The amount column each total box adds up.
constexpr int kFloorWorksTotalCols[8] = {9, 10, 11, 12, 13, 15, 17, 19};
// Bounds the totals array in calcTot; a Config asking for more total boxes gets only the first
// eight summed.
constexpr int kFloorWorksMaxTotals = 8;
// The rate and amount columns the rate box chooses among.
constexpr int kFloorWorksFirstRateCol = 4, kFloorWorksLastRateCol = 19;

} // namespace

FloorWorks::FloorWorks(const char* name, Config config) : Form(name), cfg_(std::move(config))
{
    cmbProjectID.Click = on(&FloorWorks::cmbProjectID_Click);
    cmbSectionID.Click = on(&FloorWorks::cmbSectionID_Click);
    cmbSectionID.LostFocus = on(&FloorWorks::cmbSectionID_LostFocus);
    cmbCatID.Click = on(&FloorWorks::cmbCatID_Click);
    cmbCatID.Change = on(&FloorWorks::cmbCatID_Click);
    cmbTypeID.Click = on(&FloorWorks::cmbTypeID_Click);
    cmbTypeID.Change = on(&FloorWorks::cmbTypeID_Click);
    cmbPrice.Click = on(&FloorWorks::cmbPrice_Click);
    // Each combo box gets comboMatch type-ahead on its keys.
    for (ComboBox* box : {&cmbProjectID, &cmbSectionID, &cmbPrice, &cmbCatID, &cmbTypeID})
        box->KeyPress = [](int& key) { comboMatch(key); };
    // A list box is no combo box: the type-ahead leaves its keys to the list.
    cmbWorks.KeyPress = [](int& key) { comboMatch(key); };
    cmdElipse.Click = on(&FloorWorks::cmdElipse_Click);
    cmdDown.Click = on(&FloorWorks::cmdDown_Click);
    cmdCancel.Click = on(&FloorWorks::cmdCancel_Click);
}

void FloorWorks::design()
{
    setCaption(cfg_.caption);
    // The controls sit in three rows at r1, r2 and r3; each label is lowered by lo so that its
    // text lines up with its box.
    constexpr int left = 120, h = 315, lh = 255, lo = 30, r1 = 120, r2 = 540, r3 = 960;
    constexpr int gridHeight = 3600, bw = 1300, step = 1400, bh = 390;
    // The buttons sit 180 below the grid; the grid's top and width vary by Config.
    const int gridTop = cfg_.gridTop, buttonTop = gridTop + gridHeight + 180;
    build({
        {Label1, "Label1", QStringLiteral("&Project ID"), {left, r1 + lo, 1600, lh}, 0},
        {cmbProjectID, "cmbProjectID", {}, {1800, r1, 1600, h}, 10, Sorted},
        {Label2, "Label2", QStringLiteral("&Floor ID"), {3550, r1 + lo, 850, lh}, 20},
        {cmbSectionID, "cmbSectionID", {}, {4450, r1, 1000, h}, 30, FillOrder},
        {Label3, "Label3", QStringLiteral("&Rate"), cfg_.priceLabel, 40},
        {cmbPrice, "cmbPrice", {}, cfg_.priceBox, 50, Sorted},
        {Label4, "Label4", QStringLiteral("Work  &Category"), {left, r2 + lo, 1600, lh}, 60},
        {cmbCatID, "cmbCatID", {}, {1800, r2, 2400, h}, 70, Sorted},
        {Label5, "Label5", QStringLiteral("Work &Type"), {4350, r2 + lo, 1100, lh}, 80},
        {cmbTypeID, "cmbTypeID", {}, {5500, r2, 2700, h}, 90, Sorted},
        {cmdElipse, "cmdElipse", QStringLiteral("..."), {8300, r2, 400, h}, 100},
        {Label6, "Label6", QStringLiteral("&Work ID"), {left, r3 + lo, 1600, lh}, 110},
        {cmbWorks, "cmbWorks", {}, {1800, r3, 3900, 1200}, 120, (cfg_.sortedWorks ? Sorted : 0u) | MultiExtended},
        {cmdDown, "cmdDown", QString(QChar(0x2193)), {5800, r3, 450, 450}, 130},
        {Frame1, "Frame1", QStringLiteral("Description"), {6450, r3, 2250, 1100}, 140},
        {optDet, "optDet", QStringLiteral("&Detailed"), {150, 300, 1800, 300}, 150, Checked, {}, &Frame1},
        {optBrf, "optBrf", QStringLiteral("&Brief"), {150, 680, 1800, 300}, 160, 0, {}, &Frame1},
        {grd, "grd", cfg_.format, {left, gridTop, cfg_.gridWidth, gridHeight}, 170},
        {cmdOK, "cmdOK", QStringLiteral("&Save"), {left, buttonTop, bw, bh}, 180},
        {cmdReports, "cmdReports", cfg_.reportsCaption, {left + 2 * step, buttonTop, bw, bh}, 200},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {left + 3 * step, buttonTop, bw, bh}, 210, Cancel},
    });
    // Every total box is placed at the same spot, right-aligned with the grid's right edge, so
    // they overlap; cmbPrice_Click brings the chosen one to the front.
    const int totLeft = left + cfg_.gridWidth - 2520;
    for (int k = 0; k < cfg_.totals; ++k)
        build({{lblTot(k), "lblTot", {}, {totLeft, buttonTop, 2520, h}, 220 + k, Locked | AlignRight}});
    // The member's own button takes the free slot between Save (left) and Reports (left + 2 *
    // step).
    designMember({left + step, buttonTop, bw, bh});
    setClientSize(left + cfg_.gridWidth + 240, buttonTop + bh + 240);
}

long FloorWorks::floorNumber() const
{
    return base::toWhole<long>(val(cmbSectionID.Text()));
}

const PriceBasis& FloorWorks::basisOf(const QString& text) const
{
    // Text that matches no basis name, for example typed text, falls back to the Config's initial
    // basis.
    for (const PriceBasis& b : cfg_.bases)
        if (text == QLatin1String(b.name))
            return b;
    return cfg_.bases[size_t(cfg_.initial)];
}

// Each step of the opening runs on its own: a database error in one is shown and the
// window opens with what the others filled.
void FloorWorks::Form_Load()
{
    // Both factors start at 1 until a floor's factors are loaded.
    matFactor = labFactor = 1;
    QStringList bases;
    for (const PriceBasis& b : cfg_.bases)
        bases << QLatin1String(b.name);
    cmbPrice.AddItems(bases);
    cmbPrice.setText(QLatin1String(cfg_.bases[size_t(cfg_.initial)].name));
    dispatch(this, [this] {
        catFill();
        typeFill();
    });
    // The columns must exist before cmbPrice_Click, which only sets widths of rate columns below
    // grd.Cols() and overrides the Config widths of columns 4 to 19.
    grd.setCols(int(cfg_.widths.size()));
    for (int c = 0; c < int(cfg_.widths.size()); ++c)
        grd.setColWidth(c, cfg_.widths[size_t(c)]);
    cmbPrice_Click();
    grd.setWidth(cfg_.gridWidth);
    // Fills the total boxes from the still-empty grid.
    calcTot();
    dispatch(this, [this] { prjFill(); });
    // A project or floor already open elsewhere is preselected, and its click handler is called to
    // fill what depends on it.
    if (!gOpenProjectID.isEmpty()) {
        cmbProjectID.setText(gOpenProjectID);
        dispatch(this, [this] { cmbProjectID_Click(); });
    }
    if (!gOpenSectionID.isEmpty()) {
        cmbSectionID.setText(gOpenSectionID);
        dispatch(this, [this] { cmbSectionID_Click(); });
    }
    // Cleared so the first activation does not treat a leftover value as a work just picked.
    gPickWork.clear();
}

void FloorWorks::Form_Activate()
{
    // A pending gPickWork makes activation rebuild the works list and drop works already in the
    // grid, matched by name in column 1.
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
        // The search uses the picked name minus its last character: a pick of "Plaster" searches
        // for "Plaste".
        const int found = cmbWorks.findPrefix(gPickWork.left(gPickWork.size() - 1));
        if (found >= 0) {
            cmbWorks.setListIndex(found);
            cmbWorks.setSelected(found, true); // ready for the arrow
        }
        gPickWork.clear();
    }
    // Without gRightMasters the button that opens the works master stays disabled.
    if (!gRightMasters)
        cmdElipse.setEnabled(false);
    // The grid is refilled on every activation, not only after a pick.
    dispatch(this, [this] { grdFill(); });
    setBackColor(gBgColor);
    Frame1.setBackColor(gBgColor);
    optDet.setBackColor(gBgColor);
    optBrf.setBackColor(gBgColor);
    grd.setBackColorBkg(gBgColor);
}

// ---- the lists ---------------------------------------------------------------------------

void FloorWorks::prjFill()
{
    fillProjects(cmbProjectID);
}

void FloorWorks::catFill()
{
    fillCategories(cmbCatID);
}

void FloorWorks::typeFill()
{
    fillTypes(cmbTypeID, cmbCatID.Text(), SameName::First);
}

void FloorWorks::workFill()
{
    std::vector<db::Value> params;
    // typeCondition appends its parameters to params; an empty condition means the list is not
    // narrowed by type.
    const QString type =
        typeCondition(QStringLiteral("TypeID"), cmbTypeID.Text(), cmbCatID.Text(), SameName::First, params);
    QString sql = QStringLiteral("select WorkName, WorkID from [Works] where ");
    if (!type.isEmpty())
        sql += type + QStringLiteral(" and ");
    // Discontinued works are left out, and the rest are listed in rowid order.
    fillWorks(cmbWorks, sql + QStringLiteral("Discontinued = 0 order by rowid"), params);
}

// ---- the steps ---------------------------------------------------------------------------

void FloorWorks::cmbProjectID_Click()
{
    // Floors are refilled first, then projectChosen runs, then the floor click reloads for
    // whatever the floor box now shows.
    fillFloors(cmbSectionID, cmbProjectID.Text());
    projectChosen();
    cmbSectionID_Click();
}

void FloorWorks::loadFactors(long sectionId)
{
    const MarginFactors f = marginFactors(sectionId);
    matFactor = f.mat;
    labFactor = f.lab;
}

void FloorWorks::cmbSectionID_Click()
{
    // The factors are loaded first, so every later pricing in this step that uses matFactor and
    // labFactor gets this floor's values.
    loadFactors(floorNumber());
    workFill();
    grdFill();
    floorShown();
}

void FloorWorks::cmbCatID_Click()
{
    // A new category changes the type list, so the type step runs after it.
    typeFill();
    cmbTypeID_Click();
}

void FloorWorks::cmbTypeID_Click()
{
    workFill();
    grdFill();
}

// ---- the grid ----------------------------------------------------------------------------

void FloorWorks::grdClear()
{
    clearKeyedRows(grd);
}

void FloorWorks::showRows(const std::vector<QStringList>& rows)
{
    QSet<QString> onFloor;
    // New rows go in before the last row, which stays the empty row at the bottom.
    grd.AddItems(rows, grd.Rows() - 1);
    for (const QStringList& cells : rows)
        onFloor.insert(cells.value(1));
    // Walking backwards keeps indexes not yet visited valid while items are removed.
    for (int i = cmbWorks.ListCount() - 1; i >= 0; --i)
        if (onFloor.contains(cmbWorks.List(i)))
            cmbWorks.RemoveItem(i);
    calcTot();
}

// Each total adds the amounts as the grid shows them, re-rounded after every addition.
void FloorWorks::calcTot()
{
    double totals[kFloorWorksMaxTotals] = {};
    const int boxes = std::min(cfg_.totals, kFloorWorksMaxTotals);
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r)
        for (int k = 0; k < boxes; ++k) {
            // An empty cell adds nothing to a total already rounded.
            const QString cell = grd.TextMatrix(r, kFloorWorksTotalCols[k]);
            if (!cell.isEmpty())
                totals[k] = val(format00(totals[k] + val(cell)));
        }
    for (int k = 0; k < boxes; ++k)
        lblTot(k).setText(format00(totals[k]));
}

void FloorWorks::cmbPrice_Click()
{
    const PriceBasis& basis = basisOf(cmbPrice.Text());
    // Every rate and amount column from 4 to 19 gets width 0 except the chosen basis's rate and
    // amount columns; the bound on grd.Cols() covers narrower grids.
    for (int c = kFloorWorksFirstRateCol; c <= kFloorWorksLastRateCol && c < grd.Cols(); ++c)
        grd.setColWidth(c, c == basis.rateCol || c == basis.amountCol ? cfg_.shownWidth : 0);
    frontTotal_ = basis.total;
    // Because the total boxes overlap, ZOrder(0) shows the chosen basis's total; frontTotal_
    // records which one it is.
    lblTot(basis.total).ZOrder(0);
}

// ---- the buttons -------------------------------------------------------------------------

void FloorWorks::openSheet(const QString& sheetForm, int row, const QString& desc)
{
    // An unknown sheet name yields null, and the user gets the not-available message instead of a
    // sheet.
    sheets::SheetBase* sheet = sheets::sheetByName(sheetForm);
    if (!sheet) {
        MsgBox(commands::notAvailableText());
        return;
    }
    sheet->lblrow.setCaption(QString::number(row));
    sheet->lblPID.setCaption(cmbProjectID.Text());
    sheet->lblSID.setCaption(cmbSectionID.Text());
    sheet->lblWorkID.setCaption(grd.TextMatrix(row, 0));
    sheet->lblWork.setCaption(grd.TextMatrix(row, 1));
    sheet->lblDesc.setText(desc);
    TextBox* rates[] = {&sheet->txtRate1, &sheet->txtRate2, &sheet->txtRate3, &sheet->txtRate4, &sheet->txtLRate};
    // Grid columns 4 to 8 go, in order, to the four rate boxes and the labour rate box.
    for (int i = 0; i < 5; ++i)
        rates[i]->setText(grd.TextMatrix(row, 4 + i));
    sheet->showModal();
}

void FloorWorks::cmdElipse_Click()
{
    form<frmWorks>().showModal();
}

void FloorWorks::cmdCancel_Click()
{
    Unload();
}

QString FloorWorks::rateText(const db::Value& rate)
{
    // A null rate shows blank, not as a zero.
    return rate.isNull() ? QString() : format00(rate.toDouble());
}

QString FloorWorks::amountText(const db::Value& quantity, const db::Value& rate)
{
    // The amount is blank when either value is null, so a missing quantity never reads as a zero
    // amount.
    return quantity.isNull() || rate.isNull() ? QString() : format00(quantity.toDouble() * rate.toDouble());
}

std::optional<QStringList> FloorWorks::marginRow(long workId, const QString& name) const
{
    // Priced with the current floor's factors; no priced master means no row.
    const std::optional<PricedMaster> m = pricedMaster(workId, {matFactor, labFactor});
    if (!m)
        return std::nullopt;
    // Cells: work ID, name, quantity "0", unit, one cell per rate level, then the labour rate.
    QStringList cells{base::numText(workId), name, QStringLiteral("0"), m->unit};
    for (const double level : m->rates.levels)
        cells << format00(level);
    cells << format00(m->rates.labour);
    return cells;
}

void FloorWorks::deleteSelected(const RemoveWorks& remove)
{
    const int first = std::min(grd.Row(), grd.RowSel()), last = std::max(grd.Row(), grd.RowSel());
    // The range is taken before the question, from the selection in either direction.
    if (MsgBox(QStringLiteral("You are about to delete the selected works. Are you sure ?"), vbYesNo) == vbNo)
        return;
    const QString project = cmbProjectID.Text();
    const long floor = floorNumber();
    QStringList names;
    std::vector<long> ids;
    for (int r = first; r <= last; ++r) {
        if (grd.TextMatrix(r, 0).isEmpty())
            continue;
        names << grd.TextMatrix(r, 1);
        ids.push_back(base::toWhole<long>(val(grd.TextMatrix(r, 0))));
    }
    // Removal, grid refill and workAdd share one transaction; a false result from workAdd rolls
    // the removal back too.
    const bool ok = inTransaction([&] {
        remove(project, floor, ids);
        // The grid without them, so that the store does not add them again.
        grdFill();
        return workAdd(floor);
    });
    if (!ok) {
        // On failure both the list and the grid are reloaded from the database.
        refill();
        return;
    }
    // The deleted works return to the list with their IDs as item data, which is what
    // cmdDown_Click reads to add them again.
    for (qsizetype i = 0; i < names.size(); ++i) {
        cmbWorks.AddItem(names[i]);
        cmbWorks.setItemData(cmbWorks.NewIndex(), ids[size_t(i)]);
    }
    MsgBox(QStringLiteral("Deleted."));
}

void FloorWorks::deleteAll(int icon, const std::function<void(const QString& project, long floor)>& remove)
{
    // Nothing happens when the current row is empty, for example in an empty grid.
    if (grd.TextMatrix(grd.Row(), 0).isEmpty())
        return;
    if (MsgBox(QStringLiteral("Are you sure ?"), vbYesNo | icon) == vbYes) {
        const QString project = cmbProjectID.Text();
        const long floor = floorNumber();
        if (inTransaction([&] {
                remove(project, floor);
                return true;
            })) {
            grdClear();
            cmbSectionID_Click();
            MsgBox(QStringLiteral("Deleted"));
        } else {
            refill();
        }
    }
    // Runs whatever the answer, so the boxes match the grid.
    calcTot();
}

void FloorWorks::clearWorks(const std::function<void(const QString& project, long floor)>& remove)
{
    const QString project = cmbProjectID.Text();
    const long floor = floorNumber();
    const bool ok = inTransaction([&] {
        remove(project, floor);
        // The workAdd result decides whether the removal commits.
        return workAdd(floor);
    });
    if (!ok) {
        refill();
        return;
    }
    // The grid is refilled only after the commit.
    dispatch(this, [this] { grdFill(); });
    MsgBox(QStringLiteral("Data Saved.."));
}

void FloorWorks::refill()
{
    dispatch(this, [this] {
        workFill();
        grdFill();
    });
}

bool FloorWorks::floorChosen()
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

bool FloorWorks::floorListed(bool tell)
{
    // A pasted "1.9" or "2abc" would save to floor 1 or 2, and "7" to a floor the
    // project lacks: the box keeps only an entry of its list.
    const QString text = cmbSectionID.Text();
    // An empty box passes here because floorChosen has already refused it; on LostFocus an empty
    // box raises no complaint.
    if (text.isEmpty() || cmbSectionID.findExact(text) >= 0)
        return true;
    if (tell)
        MsgBox(QStringLiteral("Floor can't be found"));
    cmbSectionID.SetFocus();
    return false;
}

void FloorWorks::cmbSectionID_LostFocus()
{
    floorRefused_ = !floorListed(true);
}

void FloorWorks::cmdDown_Click()
{
    if (!floorChosen())
        return;
    std::vector<AddedWork> added;
    try {
        // Each marked work becomes a row before the empty last row, in list order.
        for (int i = 0; i < cmbWorks.ListCount();) {
            if (!cmbWorks.Selected(i)) {
                ++i;
                continue;
            }
            // The item data holds the work ID.
            const long work = cmbWorks.ItemData(i);
            // A work that gets no row (nullopt) stays in the list.
            const std::optional<QStringList> cells = newRow(work, cmbWorks.List(i));
            if (!cells) {
                ++i;
                continue;
            }
            grd.AddItem(cells->join(QLatin1Char('\t')), grd.Rows() - 1);
            added.push_back({work, cmbWorks.List(i)});
            cmbWorks.RemoveItem(i);
        }
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    // justAdded_ holds the new works only for the duration of workAdd, then is moved out and
    // emptied.
    justAdded_ = std::move(added);
    const bool stored = workAdd(floorNumber());
    const std::vector<AddedWork> done = std::move(justAdded_);
    justAdded_.clear();
    if (!stored)
        workFill(); // the works not saved are offered again
    // worksAdded runs only when the grid refill succeeded and workAdd stored the works.
    if (dispatch(this, [this] { grdFill(); }) && stored)
        worksAdded(done);
}

bool FloorWorks::inTransaction(const std::function<bool()>& body)
{
    try {
        db::Transaction tx;
        if (!body())
            return false; // rolled back when tx goes
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return false;
    }
}

bool FloorWorks::storeFloor(long sectionId, const std::function<void(const QString& project)>& body)
{
    const QString project = cmbProjectID.Text();
    // Optional, so that the transaction begins only after loadFactors and can be ended early.
    std::optional<db::Transaction> tx;
    try {
        loadFactors(sectionId);
        tx.emplace();
        // Rows of a project or floor deleted meanwhile would be listed by no window.
        const char* missing = nullptr;
        // Both checks run inside the transaction, before any row is written.
        if (gConn.scalar(QStringLiteral("select 1 from [Projects] where ProjectID = ?"), {project}).isNull())
            missing = "Project can't be found";
        else if (gConn.scalar(QStringLiteral("select 1 from [Project Sections] where ProjectID = ? and SectionID = ?"),
                              {project, sectionId})
                     .isNull())
            missing = "Floor can't be found";
        if (missing) {
            // The transaction ends before the message box, so it is not held open while the box
            // waits.
            tx.reset();
            MsgBox(QLatin1String(missing));
            return false;
        }
        body(project);
        tx->commit();
        return true;
    } catch (const std::exception& e) {
        tx.reset(); // rolls back, when it was begun
        MsgBox(db::describe(e));
        return false;
    }
}

std::vector<long> FloorWorks::storeListedWorks(const char* worksTable, const char* typesTable, const QString& project,
                                               long sectionId, bool detailed,
                                               const std::function<void(long id, const PricedMaster& m)>& insert)
{
    // The floor's rows in the types table are deleted and then rebuilt from the works that remain.
    gConn.execute(QStringLiteral("delete from [%1] where ProjectID = ? and SectionID = ?").arg(QLatin1String(typesTable)),
                  {project, sectionId});
    std::vector<long> listed;
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r)
        if (!grd.TextMatrix(r, 0).isEmpty())
            listed.push_back(base::toWhole<long>(val(grd.TextMatrix(r, 0))));
    // Only the grid IDs that worksInMaster returns are used from here on and returned.
    std::vector<long> ids = worksInMaster(workSet(listed));
    const QString set = workSet(ids);
    addFloorTypes(typesTable, project, sectionId, set);
    // insert is called for each ID fillDescriptions returns that has a priced master; the others
    // are passed over.
    for (const long id : fillDescriptions(worksTable, project, sectionId, set))
        if (const std::optional<PricedMaster> m = pricedMaster(id, {matFactor, labFactor}))
            insert(id, *m);
    // The descriptions are shown in detailed or brief form, as the caller's option says.
    showDescriptions(worksTable, project, sectionId, set, detailed);
    return ids;
}

} // namespace works
