/*
 * Holds the shared body of a rate-analysis window. It has three sections of lines (materials,
 * labours, machines), each with an item picker, a quantity, an add button, a grid and a total.
 * Below them a build-up takes a net cost through the percentage charges E to H to a total and
 * draws the parts as a pie. Config sets the captions, whether items are priced at a project's
 * rates, whether copy and paste show on the materials menu, and which viewer Print opens. Adding
 * or updating a line prices the item through priceItem, and each ends in calcTot, which recomputes
 * every total from the grids and boxes as they are shown.
 */
#include "rateanalysis/RateAnalysisForm.h"

#include "core/Openers.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "masters/RateRows.h"
#include "rateanalysis/frmRAEdLab.h"
#include "rateanalysis/frmRAEdLab0.h"
#include "rateanalysis/frmRAEdMac.h"
#include "rateanalysis/frmRAEdMac0.h"
#include "rateanalysis/frmRAEdMat.h"
#include "rateanalysis/frmRAEdMat0.h"

#include <QApplication>
#include <QStyle>

#include <exception>

namespace {

// Six line columns: ID, description, quantity, unit, rate, amount; 6600 of the grid's 7000 twips.
constexpr int kColumnWidths[RateAnalysisForm::lineColumns] = {600, 2000, 1000, 1000, 1000, 1000};
constexpr int kGridWidth = 7000;
// The only entry of the other-expense picker.
const QString kOtherExpense = QStringLiteral("Other Expense");
// Used as the tooltip of every build-up figure.
const QString kNetCost = QStringLiteral("Net Cost");

// The form's columns, in twips.
constexpr int kLabelLeft = 60, kLabelWidth = 880;
// Worked columns: labels 60 to 940, boxes 960 to 3960, picker and add buttons 4080 to 4665, total
// captions 4725 to 6060, totals from 6085 at the box column width of 1020.
constexpr int kBoxLeft = 960, kBoxWidth = 3000;
constexpr int kButtonLeft = 4080, kButtonWidth = 585;
constexpr int kTotalLabelLeft = 4725, kTotalLabelWidth = 1335;
constexpr int kTotalLeft = 6085;
// The percentages stand a little right of where the amounts' gap would put them, so
// that the charges' captions have room in the fonts we have.
constexpr int kChargeLabelLeft = 7110, kChargeLabelWidth = 1290;
// Percentages from 8415 to 9435 and amounts from 9480 to 10500, inside the 10605 client width.
constexpr int kPercentLeft = 8415, kAmountLeft = 9480;
constexpr int kBoxHeight = 315, kBoxColumnWidth = 1020, kLabelHeight = 255;

} // namespace

RateAnalysisForm::RateAnalysisForm(const char* name, Config config) : ui::Form(name), cfg_(std::move(config))
{
    txtOE.Change = on(&RateAnalysisForm::txtOE_Change);
    txtMac.Change = on(&RateAnalysisForm::txtMac_Change);
    txtContigencies.Change = on(&RateAnalysisForm::txtContigencies_Change);
    txtWater.Change = on(&RateAnalysisForm::txtWater_Change);
    txtOH.Change = on(&RateAnalysisForm::txtOH_Change);
    lblTot3.Change = on(&RateAnalysisForm::lblTot3_Change);
    // Every figure box, the locked totals included, shares the one numeric key filter.
    for (ui::TextBox* box : {&txtUM, &txtUL, &txtUE, &txtOE, &txtMac, &txtContigencies, &txtWater, &txtOH, &lblTot,
                             &lblTot1, &lblTot2, &lblTot3, &lblTot4})
        box->KeyPress = on(&RateAnalysisForm::numeric_KeyPress);
    txtOESpec.KeyPress = on(&RateAnalysisForm::txtOESpec_KeyPress);
    cmdOK.Click = on(&RateAnalysisForm::cmdOK_Click);
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    cmdCancel.Click = on(&RateAnalysisForm::cmdCancel_Click);

    cmbMaterials.Click = on(&RateAnalysisForm::cmbMaterials_Click);
    cmbLabours.Click = on(&RateAnalysisForm::cmbLabours_Click);
    cmbMachines.Click = on(&RateAnalysisForm::cmbMachines_Click);
    cmbMaterials.KeyPress = on(&RateAnalysisForm::cmbMaterials_KeyPress);
    cmbLabours.KeyPress = on(&RateAnalysisForm::cmbLabours_KeyPress);
    cmbMachines.KeyPress = on(&RateAnalysisForm::cmbMachines_KeyPress);
    cmdDown.Click = on(&RateAnalysisForm::cmdDown_Click);
    cmdDown2.Click = on(&RateAnalysisForm::cmdDown2_Click);
    cmdDown3.Click = on(&RateAnalysisForm::cmdDown3_Click);
    cmdElipse.Click = on(&RateAnalysisForm::cmdElipse_Click);
    cmdEllipse2.Click = on(&RateAnalysisForm::cmdEllipse2_Click);
    cmdEllipse3.Click = on(&RateAnalysisForm::cmdEllipse3_Click);

    grd.MouseUp = on(&RateAnalysisForm::grd_MouseUp);
    grd2.MouseUp = on(&RateAnalysisForm::grd2_MouseUp);
    grd3.MouseUp = on(&RateAnalysisForm::grd3_MouseUp);
    mnuEdit.Click = on(&RateAnalysisForm::mnuEdit_Click);
    mnuEdit2.Click = on(&RateAnalysisForm::mnuEdit2_Click);
    mnuEdit3.Click = on(&RateAnalysisForm::mnuEdit3_Click);
    mnuUpdate.Click = on(&RateAnalysisForm::mnuUpdate_Click);
    mnuUpdate2.Click = on(&RateAnalysisForm::mnuUpdate2_Click);
    mnuUpdate3.Click = on(&RateAnalysisForm::mnuUpdate3_Click);
    mnuDel.Click = on(&RateAnalysisForm::mnuDel_Click);
    mnuDel2.Click = on(&RateAnalysisForm::mnuDel2_Click);
    mnuDel3.Click = on(&RateAnalysisForm::mnuDel3_Click);
    mnuDelAll.Click = on(&RateAnalysisForm::mnuDelAll_Click);
    mnuDelAll2.Click = on(&RateAnalysisForm::mnuDelAll2_Click);
    mnuDelAll3.Click = on(&RateAnalysisForm::mnuDelAll3_Click);
}

// ---- the design ------------------------------------------------------------------------

void RateAnalysisForm::design()
{
    setCaption(cfg_.caption);
    using ui::AlignRight;
    using ui::Locked;
    const int h = kBoxHeight, lh = kLabelHeight, w = kBoxColumnWidth;

    // The unit-of-work label and the chart come before the work's own controls, which designWork
    // builds.
    build({{lblUnit, "lblUnit", {}, {6520, 0, 585, h}, 9, 0, QStringLiteral("Unit of Work")},
           {crtRA, "crtRA", {}, {7200, 60, 3285, 1800}}});
    designWork();

    // one block per kind of line: item, picker, quantity, add button, grid, total
    struct Block {
        ui::Label& itemLabel;
        const char* itemLabelName;
        const char* itemCaption;
        ui::ComboBox& item;
        const char* itemName;
        ui::CommandButton& picker;
        const char* pickerName;
        ui::Label& qtyLabel;
        const char* qtyLabelName;
        ui::TextBox& qty;
        const char* qtyName;
        ui::CommandButton& add;
        const char* addName;
        ui::FlexGrid& grid;
        const char* gridName;
        const char* format;
        ui::Rect gridRect;
        ui::Label& totalLabel;
        const char* totalLabelName;
        const char* totalCaption;
        ui::TextBox& total;
        const char* totalName;
        const char* totalTip;
        int top;      // of the item row
        int totalTop; // of the total box
        int totalLabelHeight; // two lines where the picker button of the next block is beside it
        // Each block uses tab indexes tab to tab + 8, so 10, 20 and 30 give 10–18, 20–28 and
        // 30–38, which leaves 29 for the labour-contract pair and 40 onward for the build-up.
        int tab;
    };
    const Block blocks[] = {
        {Label2, "Label2", "&Material", cmbMaterials, "cmbMaterials", cmdElipse, "cmdElipse", Label3, "Label3", txtUM,
         "txtUM", cmdDown, "cmdDown", grd, "grd", " ID | Description|Quantity|Unit|Rate|Amount",
         {105, 1080, kGridWidth, 1500}, Label8, "Label8", "A.Material &Cost", lblTot1, "lblTot1", "Material Cost",
         360, 2655, 420, 10},
        {Label4, "Label4", "&Labour", cmbLabours, "cmbLabours", cmdEllipse2, "cmdEllipse2", Label5, "Label5", txtUL,
         "txtUL", cmdDown2, "cmdDown2", grd2, "grd2", " ID | Description|Quantity|Unit|Wage|Amount",
         {100, 3360, 7005, 1500}, Label9, "Label9", "B.Labour C&harge", lblTot2, "lblTot2", "Labour Charge", 2640,
         4890, 420, 20},
        {Label6, "Label6", "&Machines", cmbMachines, "cmbMachines", cmdEllipse3, "cmdEllipse3", Label7, "Label7", txtUE,
         "txtUE", cmdDown3, "cmdDown3", grd3, "grd3", " ID | Description|Quantity|Unit|Rate|Amount",
         {100, 5640, 7005, 1200}, Label11, "Label11", "C.Machine C&harge", lblTot4, "lblTot4", "Machine Cost", 4920,
         6900, lh, 30},
    };
    for (const Block& b : blocks) {
        // Worked for materials: item row at 360, quantity row at 720, grid at 1080.
        const int qtyTop = b.top + 360;
        build({
            {b.itemLabel, b.itemLabelName, QString::fromLatin1(b.itemCaption), {kLabelLeft, b.top + 30, kLabelWidth, lh},
             b.tab},
            {b.item, b.itemName, {}, {kBoxLeft, b.top, kBoxWidth, h}, b.tab + 1},
            {b.picker, b.pickerName, QStringLiteral("..."), {kButtonLeft, b.top, kButtonWidth, h}, b.tab + 2},
            {b.qtyLabel, b.qtyLabelName, QStringLiteral("&Quantity"), {kLabelLeft, qtyTop + 30, kLabelWidth, lh},
             b.tab + 3},
            {b.qty, b.qtyName, {}, {kBoxLeft, qtyTop, kBoxWidth, h}, b.tab + 4},
            {b.add, b.addName, {}, {kButtonLeft, qtyTop, kButtonWidth, h}, b.tab + 5},
            {b.grid, b.gridName, QString::fromLatin1(b.format), b.gridRect, b.tab + 6},
            {b.totalLabel, b.totalLabelName, QString::fromLatin1(b.totalCaption),
             b.totalLabelHeight == lh
                 ? ui::Rect{kTotalLeft - 60 - 2 * kTotalLabelWidth, b.totalTop + 30, 2 * kTotalLabelWidth, lh}
                 : ui::Rect{kTotalLabelLeft, b.totalTop + 30, kTotalLabelWidth, b.totalLabelHeight},
             b.tab + 7, AlignRight},
            {b.total, b.totalName, {}, {kTotalLeft, b.totalTop, w, h}, b.tab + 8, Locked | AlignRight,
             QString::fromLatin1(b.totalTip)},
        });
        // The add buttons show the style's down-arrow instead of a caption.
        b.add.setPicture(QApplication::style()->standardPixmap(QStyle::SP_ArrowDown));
    }
    // The labour-contract caption and total are built hidden and share tab index 29.
    build({
        {Label10, "Label10", QStringLiteral("Labour &Contract"), {kTotalLabelLeft, 5265, kTotalLabelWidth, lh}, 29,
         AlignRight | ui::Hidden},
        {lblTot3, "lblTot3", {}, {kTotalLeft, 5235, w, h}, 29, Locked | AlignRight | ui::Hidden, kNetCost},
    });

    // the build-up: D, Net, then E to H with their running net costs, and the total
    struct Charge {
        ui::Label& label;
        const char* labelName;
        QString caption;
        ui::TextBox& percent;
        const char* percentName;
        ui::TextBox& amount;
        const char* amountName;
        ui::TextBox& running;
        const char* runningName;
        // The percentage row; the running net sits 420 below it.
        int top;
    };
    const Charge charges[] = {
        {Label16, "Label16", QStringLiteral("&E.Machinery"), txtMac, "txtMac", txtMac1, "txtMac1", txtTMac, "txtTMac",
         2940},
        {Label17, "Label17", QStringLiteral("&F.Sundries && Contingencies"), txtContigencies, "txtContigencies",
         txtContigencies1, "txtContigencies1", txtTC, "txtTC", 3780},
        {Label18, "Label18", cfg_.waterCaption, txtWater, "txtWater", txtWater1, "txtWater1", txtTW, "txtTW", 4620},
        {Label19, "Label19", QStringLiteral("&H.Profit && Overhead "), txtOH, "txtOH", txtOH1, "txtOH1", txtTO, "txtTO",
         5520},
    };
    build({
        {Label12, "Label12", cfg_.otherExpenseCaption, {7200, 1950, 360, lh}, 40},
        {txtOESpec, "txtOESpec", kOtherExpense, {7575, 1920, 1800, h}, 41, 0, kNetCost},
        {txtOE, "txtOE", {}, {kAmountLeft, 1920, w, h}, 42, AlignRight, kNetCost},
        {Label13, "Label13", QStringLiteral("&Net"), {kPercentLeft, 2325, w, lh}, 43, AlignRight},
        {lblTot, "lblTot", {}, {kAmountLeft, 2295, w, h}, 44, Locked | AlignRight, kNetCost},
        {Label14, "Label14", QStringLiteral("&%"), {kPercentLeft, 2655, w, lh}, 45, ui::AlignCenter},
    });
    // Each charge takes five tab indexes, so E, F, G and H start at 46, 51, 56 and 61, and the
    // total row starts at 66.
    int tab = 46;
    for (const Charge& c : charges) {
        build({
            // two lines beside the boxes for the long captions
            {c.label, c.labelName, c.caption, {kChargeLabelLeft, c.top + 30, kChargeLabelWidth, 630}, tab},
            {c.percent, c.percentName, {}, {kPercentLeft, c.top, w, h}, tab + 1, AlignRight, kNetCost},
        });
        // The Amount header is built once, with E, at tab + 2 (48), between E's percentage and E's
        // amount.
        if (&c == &charges[0])
            build({{Label15, "Label15", QStringLiteral("&Amount"), {kAmountLeft, 2655, w, lh}, tab + 2,
                    ui::AlignCenter}});
        build({
            {c.amount, c.amountName, {}, {kAmountLeft, c.top, w, h}, tab + 3, Locked | AlignRight, kNetCost},
            {c.running, c.runningName, {}, {kAmountLeft, c.top + 420, w, h}, tab + 4, Locked | AlignRight, kNetCost},
        });
        tab += 5;
    }
    build({
        {Label20, "Label20", QStringLiteral("&Total"), {kPercentLeft, 6390, w, lh}, tab, AlignRight},
        {lblTotN, "lblTotN", {}, {kAmountLeft, 6360, w, h}, tab + 1, Locked | AlignRight, kNetCost},
        {cmdOK, "cmdOK", QStringLiteral("&Save"), {7260, 6840, w, 390}, tab + 2, ui::Default},
        {cmdPrint, "cmdPrint", QStringLiteral("&Print"), {8340, 6840, w, 390}, tab + 3},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {9420, 6840, w, 390}, tab + 4, ui::Cancel},
    });

    // The grid menus; the materials menu also copies and pastes the analysis (shown
    // where the window says so), and here the machines' Update has no access key.
    const LineSection::MenuBuilder menus = [this](std::initializer_list<ui::MenuSpec> specs) { buildMenus(specs); };
    section(ResourceKind::Material)
        .buildMenu(menus, {
                              {mnuSep1, "mnuSep1", QStringLiteral("-"), &mnuGrd},
                              {mnuCopy, "mnuCopy", QStringLiteral("Copy"), &mnuGrd},
                              {mnuPaste, "mnuPaste", QStringLiteral("Paste"), &mnuGrd},
                          });
    section(ResourceKind::Labour).buildMenu(menus);
    section(ResourceKind::Machine).buildMenu(menus, {}, QStringLiteral("Update"));
    setClientSize(10605, 7320);
}

// ---- load ------------------------------------------------------------------------------

void RateAnalysisForm::Form_Load()
{
    // Each of the three grids gets the same column widths and the 7000 width.
    for (ResourceKind kind : resourceKinds)
        section(kind).shapeGrid(kColumnWidths, kGridWidth);
    // the unit comes from data and shows as typed
    lblUnit.setUseMnemonic(false);
    txtOESpec.AddItem(kOtherExpense);
    // The separator, Copy and Paste items show or hide together, by config.
    for (ui::Menu* m : {&mnuSep1, &mnuCopy, &mnuPaste})
        m->setVisible(cfg_.copyAndPaste);

    matFill();
    // The shared material and labour picks are cleared after their lists fill; no machine pick is
    // cleared here.
    gPickMaterial.clear();
    labFill();
    gPickLabour.clear();
    macFill();

    // Print works only when the configured viewer command is built; otherwise the button is
    // disabled and its tooltip says why.
    const bool viewer = commands::built(cfg_.viewer);
    cmdPrint.setEnabled(viewer);
    cmdPrint.setToolTipText(viewer ? QString() : commands::notAvailableText());

    gCaller = ui::mainForm();
    gRefreshRA = flagTrue;
}

// ---- the lines -----------------------------------------------------------------------------

void RateAnalysisForm::fillLines(ui::FlexGrid& grid, const QString& sql, const std::vector<db::Value>& params)
{
    putLines(grid, readLines(sql, params));
}

// The query must return ID, description, quantity, unit and rate as fields 0 to 4. A null quantity
// leaves the amount empty; otherwise the amount is roundedAmount of quantity and rate.
QStringList RateAnalysisForm::readLines(const QString& sql, const std::vector<db::Value>& params)
{
    db::Recordset rs;
    rs.open(sql, params, db::Recordset::ForwardOnly);
    QStringList lines;
    for (; !rs.eof(); rs.moveNext()) {
        const db::Value qty = rs.field(2);
        const db::Value rate = rs.field(4);
        const QString amount = qty.isNull() ? QString() : roundedAmount(qty.toDouble(), rate);
        lines << lineText(rs.field(0).toString(), rs.field(1).toString(), figureText(qty), rs.field(3).toString(),
                          figureText(rate), amount);
    }
    return lines;
}

void RateAnalysisForm::putLines(ui::FlexGrid& grid, const QStringList& lines)
{
    grid.setRedraw(false);
    // Inserted above the empty last row, in the order read.
    for (const QString& line : lines)
        grid.AddItem(line, grid.Rows() - 1);
    grid.setRedraw(true);
}

// One entry per grid row with an ID, with the quantity rounded to three places: a shown 2.34567 is
// stored as 2.346.
std::vector<RateAnalysisForm::StoredLine> RateAnalysisForm::storedLines(const ui::FlexGrid& grid)
{
    std::vector<StoredLine> lines;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        const QString id = grid.TextMatrix(r, colID);
        if (id.isEmpty())
            continue;
        lines.push_back({base::toNumber(id), base::Round(base::val(grid.TextMatrix(r, colQty)), 3)});
    }
    return lines;
}

db::Value RateAnalysisForm::shownRate(const ui::FlexGrid& grid, int row)
{
    const QString rate = grid.TextMatrix(row, colRate);
    // An empty rate cell gives a null value rather than 0.
    return rate.isEmpty() ? db::Value() : db::Value(base::toNumber(rate));
}

QString RateAnalysisForm::plainFigure(const db::Value& v)
{
    // Null gives empty text in both this and twoDecimals; otherwise numText here and format00
    // there.
    return v.isNull() ? QString() : base::numText(v.toDouble());
}

QString RateAnalysisForm::twoDecimals(const db::Value& v)
{
    return v.isNull() ? QString() : base::format00(v.toDouble());
}

QString RateAnalysisForm::lineText(const QString& id, const QString& desc, const QString& qty, const QString& unit,
                                   const QString& rate, const QString& amount)
{
    const QChar tab = QLatin1Char('\t');
    // Six cells in the grid's column order, ready for AddItem.
    return id + tab + desc + tab + qty + tab + unit + tab + rate + tab + amount;
}

void RateAnalysisForm::emptySection(ResourceKind kind)
{
    section(kind).empty(*this);
}

RateAnalysisForm::BuildUp RateAnalysisForm::buildUp() const
{
    // Each figure is read as shown and rounded to two places, in the order of the BuildUp fields.
    auto stored = [](const ui::TextBox& box) { return base::Round(base::val(box.Text()), 2); };
    return {stored(lblTot1), stored(lblTot2), stored(lblTot4),   stored(txtOE),   stored(txtMac),
            stored(txtMac1), stored(txtContigencies),            stored(txtContigencies1),
            stored(txtWater), stored(txtWater1), stored(txtOH),  stored(txtOH1),  stored(lblTotN)};
}

// ---- the build-up ----------------------------------------------------------------------------

void RateAnalysisForm::calcTot()
{
    using base::format00;
    using base::numText;
    using base::Round;
    using base::val;

    // Puts each grid's sum into lblTot1, lblTot2 and lblTot4 first, so the lines below read fresh
    // totals.
    sumLines(*this);
    const double a = val(lblTot1.Text()), b = val(lblTot2.Text()), c = val(lblTot4.Text());
    // Worked: with A 100, B 50.5, C 0 and D typed as 10.004, net = 10.00 + 150.5, shown as 160.50.
    lblTot.setText(format00(Round(val(txtOE.Text()), 2) + (a + b + c)));

    // Each charge: the percentage rounded first, then taken of the net and the charges
    // before it as they are shown, the amount rounded.
    const double net = val(lblTot.Text());
    auto charge = [](const ui::TextBox& percent, double base, ui::TextBox& amount) {
        amount.setText(numText(Round(Round(val(percent.Text()), 2) * base / 100, 2)));
        return val(amount.Text());
    };
    // Worked: E at 12.5 % of 160.50 is 20.0625, which gives 20.06. F is then taken of 180.56, and
    // so on, each charge on the net plus the amounts before it.
    const double e = charge(txtMac, net, txtMac1);
    const double f = charge(txtContigencies, net + e, txtContigencies1);
    const double g = charge(txtWater, net + e + f, txtWater1);
    const double h = charge(txtOH, net + e + f + g, txtOH1);
    // Only the total is rounded; the running nets below are the plain sums.
    lblTotN.setText(numText(Round(net + e + f + g + h, 2)));
    txtTMac.setText(numText(net + e));
    txtTC.setText(numText(net + e + f));
    txtTW.setText(numText(net + e + f + g));
    txtTO.setText(numText(net + e + f + g + h));

    // The pie: one slice per part, A to H; the other expense as typed.
    report::ChartTable pie;
    pie.kind = report::ChartTable::Kind::Pie;
    pie.columns = QStringList{QString()};
    pie.labels = QStringList{"A", "B", "C", "D", "E", "F", "G", "H"};
    // The values follow the labels A to H; D is the other expense as typed, while the net uses it
    // rounded.
    for (const ui::TextBox* box : {&lblTot1, &lblTot2, &lblTot4, &txtOE, &txtMac1, &txtContigencies1, &txtWater1,
                                   &txtOH1})
        pie.values.push_back({val(box->Text())});
    crtRA.setTable(pie);
}

// ---- keys and buttons ------------------------------------------------------------------------

void RateAnalysisForm::cmdOK_Click()
{
    saveMessage_ = true;
    // Lower's destructor resets saveMessage_ when onOk returns or throws, so the flag is raised
    // only while Save's onOk runs; openMaster's onOk runs with it false.
    struct Lower {
        bool& flag;
        ~Lower() { flag = false; }
    } lower{saveMessage_};
    onOk();
}

void RateAnalysisForm::cmdPrint_Click()
{
    // This window is recorded in gCaller before the viewer opens.
    gCaller = this;
    commands::openWindow(cfg_.viewer);
}

void RateAnalysisForm::cmdCancel_Click()
{
    Unload();
}

// ---- the sections ----------------------------------------------------------------------------

ui::FlexGrid& RateAnalysisForm::linesGrid(ResourceKind kind)
{
    return section(kind).grid;
}

RateSource RateAnalysisForm::rateSource() const
{
    // With project rates, the source is the project from pricingProject; otherwise there is none.
    return cfg_.projectRates ? RateSource(pricingProject()) : std::nullopt;
}

bool RateAnalysisForm::guarded(const std::function<void()>& lookUp)
{
    // Returns true only when lookUp returns normally. A db::Error is caught first so its own
    // description is shown; any other std::exception shows what(); other exception types are not
    // caught here.
    try {
        lookUp();
        return true;
    } catch (const db::Error& e) {
        ui::MsgBox(e.description());
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()));
    }
    return false;
}

// ---- adding lines --------------------------------------------------------------------------

void RateAnalysisForm::itemClick(ResourceKind kind)
{
    ui::ComboBox& item = section(kind).item;
    // A click that leaves nothing selected empties the box, so text that names no listed item does
    // not stay in it.
    if (item.ListIndex() == -1)
        item.setText(QString());
}

void RateAnalysisForm::addLine(ResourceKind kind)
{
    // Nothing is read or priced unless the window allows adding lines; entry() reports what is
    // missing.
    if (!mayAddLines())
        return;
    const LineSection s = section(kind);
    const std::optional<LineSection::Entry> e = s.entry();
    if (!e)
        return;
    std::optional<PricedItem> found;
    // A failed look-up has already shown its message, and the totals are left as they were.
    if (!guarded([&] { found = priceItem(kind, e->item, rateSource()); }))
        return;
    // an item gone from its master adds nothing, and says nothing
    if (found)
        s.grid.AddItem(lineText(QString::number(e->item), s.item.Text(), base::numText(e->qty), found->unit,
                                figureText(found->rate), roundedAmount(e->qty, found->rate)),
                       s.grid.Rows() - 1);
    // The totals are recomputed even when the item was not found.
    calcTot();
}

void RateAnalysisForm::openMaster(ResourceKind kind)
{
    // the master opens over a saved analysis; when it closes the lines come back
    // from the database at the rates then current
    onOk();
    LineSection::openMaster(kind);
}

// ---- the grid menus ----------------------------------------------------------------------------

RateRowEditor& RateAnalysisForm::editorOf(ResourceKind kind)
{
    switch (kind) {
    case ResourceKind::Material:
        // With project rates, each kind opens its project-rate editor; otherwise it opens the
        // plain one.
        return cfg_.projectRates ? static_cast<RateRowEditor&>(ui::form<frmRAEdMat0>()) : ui::form<frmRAEdMat>();
    case ResourceKind::Labour:
        return cfg_.projectRates ? static_cast<RateRowEditor&>(ui::form<frmRAEdLab0>()) : ui::form<frmRAEdLab>();
    case ResourceKind::Machine: break;
    }
    return cfg_.projectRates ? static_cast<RateRowEditor&>(ui::form<frmRAEdMac0>()) : ui::form<frmRAEdMac>();
}

void RateAnalysisForm::editLine(ResourceKind kind)
{
    // gCaller is set even when no editor opens.
    gCaller = this;
    const LineSection s = section(kind);
    const std::optional<int> r = s.currentLine();
    // Opens only on a row that holds a line and only when editing is allowed, and never as a dated
    // line.
    if (r && mayEditLines())
        s.openEditor(editorOf(kind), *r, false);
}

void RateAnalysisForm::updateLine(ResourceKind kind)
{
    const LineSection s = section(kind);
    const std::optional<LineSection::Update> u = s.lineToUpdate();
    if (!u)
        return;
    ui::FlexGrid& grid = s.grid;
    const int r = u->row;
    // The rate and unit are refreshed only when the box names a listed item and priceItem finds
    // it; otherwise the row keeps its old rate and unit.
    if (u->item) {
        std::optional<PricedItem> found;
        // a failing look-up leaves the number written and recomputes nothing
        if (!guarded([&] { found = priceItem(kind, *u->item, rateSource()); }))
            return;
        if (found) {
            grid.setTextMatrix(r, colRate, figureText(found->rate));
            grid.setTextMatrix(r, colUnit, found->unit);
        }
    }
    // The description is written as typed, even when the box names no listed item.
    grid.setTextMatrix(r, colDesc, s.item.Text());
    const double qty = base::val(s.qty.Text());
    grid.setTextMatrix(r, colQty, base::numText(qty));
    // unlike an added line, the amount is not rounded
    grid.setTextMatrix(r, colAmount, base::numText(qty * base::val(grid.TextMatrix(r, colRate))));
    calcTot();
}

