#include "rateanalysis/RateAnalysisForm.h"

#include "core/Commands.h"
#include "core/KeyRoutines.h"
#include "core/MDIMain.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "masters/RateRows.h"

#include <QApplication>
#include <QStyle>

#include <exception>

namespace {

constexpr int kColumnWidths[RateAnalysisForm::lineColumns] = {600, 2000, 1000, 1000, 1000, 1000};
constexpr int kGridWidth = 7000;
const QString kOtherExpense = QStringLiteral("Other Expense");
const QString kNetCost = QStringLiteral("Net Cost");

// The form's columns, in twips.
constexpr int kLabelLeft = 60, kLabelWidth = 880;
constexpr int kBoxLeft = 960, kBoxWidth = 3000;
constexpr int kButtonLeft = 4080, kButtonWidth = 585;
constexpr int kTotalLabelLeft = 4725, kTotalLabelWidth = 1335;
constexpr int kTotalLeft = 6085;
// The percentages stand a little right of where the amounts' gap would put them, so
// that the charges' captions have room in the fonts we have.
constexpr int kChargeLabelLeft = 7110, kChargeLabelWidth = 1290;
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
    for (ui::TextBox* box : {&txtUM, &txtUL, &txtUE, &txtOE, &txtMac, &txtContigencies, &txtWater, &txtOH, &lblTot,
                             &lblTot1, &lblTot2, &lblTot3, &lblTot4})
        box->KeyPress = on(&RateAnalysisForm::numeric_KeyPress);
    txtOESpec.KeyPress = on(&RateAnalysisForm::txtOESpec_KeyPress);
    cmdOK.Click = on(&RateAnalysisForm::cmdOK_Click);
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    cmdCancel.Click = on(&RateAnalysisForm::cmdCancel_Click);
}

// ---- the design ------------------------------------------------------------------------

void RateAnalysisForm::design()
{
    setCaption(cfg_.caption);
    using ui::AlignRight;
    using ui::Locked;
    const int h = kBoxHeight, lh = kLabelHeight, w = kBoxColumnWidth;
    // The add and picker buttons wait for their handlers.
    const unsigned waiting = ui::Disabled;
    const QString notYet = commands::notAvailableText();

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
        const int qtyTop = b.top + 360;
        build({
            {b.itemLabel, b.itemLabelName, QString::fromLatin1(b.itemCaption), {kLabelLeft, b.top + 30, kLabelWidth, lh},
             b.tab},
            {b.item, b.itemName, {}, {kBoxLeft, b.top, kBoxWidth, h}, b.tab + 1},
            {b.picker, b.pickerName, QStringLiteral("..."), {kButtonLeft, b.top, kButtonWidth, h}, b.tab + 2, waiting,
             notYet},
            {b.qtyLabel, b.qtyLabelName, QStringLiteral("&Quantity"), {kLabelLeft, qtyTop + 30, kLabelWidth, lh},
             b.tab + 3},
            {b.qty, b.qtyName, {}, {kBoxLeft, qtyTop, kBoxWidth, h}, b.tab + 4},
            {b.add, b.addName, {}, {kButtonLeft, qtyTop, kButtonWidth, h}, b.tab + 5, waiting, notYet},
            {b.grid, b.gridName, QString::fromLatin1(b.format), b.gridRect, b.tab + 6},
            {b.totalLabel, b.totalLabelName, QString::fromLatin1(b.totalCaption),
             b.totalLabelHeight == lh
                 ? ui::Rect{kTotalLeft - 60 - 2 * kTotalLabelWidth, b.totalTop + 30, 2 * kTotalLabelWidth, lh}
                 : ui::Rect{kTotalLabelLeft, b.totalTop + 30, kTotalLabelWidth, b.totalLabelHeight},
             b.tab + 7, AlignRight},
            {b.total, b.totalName, {}, {kTotalLeft, b.totalTop, w, h}, b.tab + 8, Locked | AlignRight,
             QString::fromLatin1(b.totalTip)},
        });
        b.add.setPicture(QApplication::style()->standardPixmap(QStyle::SP_ArrowDown));
    }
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
    int tab = 46;
    for (const Charge& c : charges) {
        build({
            // two lines beside the boxes for the long captions
            {c.label, c.labelName, c.caption, {kChargeLabelLeft, c.top + 30, kChargeLabelWidth, 630}, tab},
            {c.percent, c.percentName, {}, {kPercentLeft, c.top, w, h}, tab + 1, AlignRight, kNetCost},
        });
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

    buildMenus({
        {mnuGrd, "mnuGrd", QString(), nullptr, {}, ui::Hidden},
        {mnuEdit, "mnuEdit", QStringLiteral("&Edit"), &mnuGrd},
        {mnuUpdate, "mnuUpdate", QStringLiteral("&Update"), &mnuGrd},
        {mnuDel, "mnuDel", QStringLiteral("&Delete"), &mnuGrd},
        {mnuDelAll, "mnuDelAll", QStringLiteral("Delete &All"), &mnuGrd},
        {mnuSep1, "mnuSep1", QStringLiteral("-"), &mnuGrd},
        {mnuCopy, "mnuCopy", QStringLiteral("Copy"), &mnuGrd},
        {mnuPaste, "mnuPaste", QStringLiteral("Paste"), &mnuGrd},
        {mnuSepC1, "mnuSepC1", QStringLiteral("-"), &mnuGrd},
        {mnuC1, "mnuC1", QStringLiteral("&Cancel Menu"), &mnuGrd},
        {mnugrd2, "mnugrd2", QString(), nullptr, {}, ui::Hidden},
        {mnuEdit2, "mnuEdit2", QStringLiteral("&Edit"), &mnugrd2},
        {mnuUpdate2, "mnuUpdate2", QStringLiteral("Update"), &mnugrd2},
        {mnuDel2, "mnuDel2", QStringLiteral("Delete"), &mnugrd2},
        {mnuDelAll2, "mnuDelAll2", QStringLiteral("Delete All"), &mnugrd2},
        {mnuSepC2, "mnuSepC2", QStringLiteral("-"), &mnugrd2},
        {mnuC2, "mnuC2", QStringLiteral("&Cancel Menu"), &mnugrd2},
        {mnuGrd3, "mnuGrd3", QString(), nullptr, {}, ui::Hidden},
        {mnuEdit3, "mnuEdit3", QStringLiteral("&Edit"), &mnuGrd3},
        {mnuUpdate3, "mnuUpdate3", QStringLiteral("Update"), &mnuGrd3},
        {mnuDel3, "mnuDel3", QStringLiteral("&Delete"), &mnuGrd3},
        {mnuDelAll3, "mnuDelAll3", QStringLiteral("Delete &All"), &mnuGrd3},
        {mnuSepC3, "mnuSepC3", QStringLiteral("-"), &mnuGrd3},
        {mnuC3, "mnuC3", QStringLiteral("&Cancel Menu"), &mnuGrd3},
    });
    setClientSize(10605, 7320);
}

// ---- load ------------------------------------------------------------------------------

void RateAnalysisForm::Form_Load()
{
    for (ui::FlexGrid* g : {&grd, &grd2, &grd3}) {
        g->setCols(lineColumns);
        for (int c = 0; c < lineColumns; ++c)
            g->setColWidth(c, kColumnWidths[c]);
        g->setWidth(kGridWidth);
    }
    // the unit comes from data and shows as typed
    lblUnit.setUseMnemonic(false);
    txtOESpec.AddItem(kOtherExpense);

    matFill();
    gPickMaterial.clear();
    labFill();
    gPickLabour.clear();
    macFill();

    const bool viewer = commands::built(cfg_.viewer);
    cmdPrint.setEnabled(viewer);
    cmdPrint.setToolTipText(viewer ? QString() : commands::notAvailableText());

    gCaller = ui::existing<MDIMain>();
    gRefreshRA = flagTrue;
}

// ---- the item lists ----------------------------------------------------------------------

namespace {

// A combo filled with a table's rows: text the description, item data the number.
void fillItems(ui::ComboBox& box, const QString& sql)
{
    db::Recordset rs;
    rs.open(sql, db::Recordset::ForwardOnly);
    box.Clear();
    for (; !rs.eof(); rs.moveNext()) {
        box.AddItem(rs.field(1).toString());
        box.setItemData(box.NewIndex(), long(rs.field(0).toLongLong()));
    }
}

} // namespace

void RateAnalysisForm::matFill()
{
    fillItems(cmbMaterials, QStringLiteral("select MaterialID, [Desc] from [Materials]"));
}

void RateAnalysisForm::labFill()
{
    fillItems(cmbLabours, QStringLiteral("select LabourID, [Desc] from [Labours]"));
}

void RateAnalysisForm::macFill()
{
    fillItems(cmbMachines, QStringLiteral("select MID, [Desc] from [Machines]"));
}

// ---- the lines -----------------------------------------------------------------------------

void RateAnalysisForm::fillLines(ui::FlexGrid& grid, const QString& sql, const std::vector<db::Value>& params)
{
    db::Recordset rs;
    rs.open(sql, params, db::Recordset::ForwardOnly);
    const QChar tab = QLatin1Char('\t');
    grid.setRedraw(false);
    for (; !rs.eof(); rs.moveNext()) {
        const db::Value qty = rs.field(2);
        const db::Value rate = rs.field(4);
        const QString amount = qty.isNull() || rate.isNull()
            ? QString()
            : base::numText(base::Round(qty.toDouble() * rate.toDouble(), 2));
        grid.AddItem(rs.field(0).toString() + tab + rs.field(1).toString() + tab + figureText(qty) + tab
                         + rs.field(3).toString() + tab + figureText(rate) + tab + amount,
                     grid.Rows() - 1);
    }
    grid.setRedraw(true);
}

void RateAnalysisForm::clearLines(ui::FlexGrid& grid)
{
    clearKeyedRows(grid);
    calcTot();
}

void RateAnalysisForm::grdClear()
{
    clearLines(grd);
}

void RateAnalysisForm::grdClear2()
{
    clearLines(grd2);
}

void RateAnalysisForm::grdClear3()
{
    clearLines(grd3);
}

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

RateAnalysisForm::BuildUp RateAnalysisForm::buildUp() const
{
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

    for (ui::TextBox* box : {&lblTot, &lblTot1, &lblTot2, &lblTot4})
        box->setText(QStringLiteral("0"));
    // Each running sum is kept as its "0.00" text, row by row, the empty last row
    // included; a grid of its title row alone leaves its box at 0.
    auto sumInto = [](const ui::FlexGrid& grid, ui::TextBox& box) {
        QString sum = box.Text();
        for (int r = 1; r < grid.Rows(); ++r)
            sum = format00(val(sum) + val(grid.TextMatrix(r, grid.Cols() - 1)));
        box.setText(sum);
    };
    sumInto(grd, lblTot1);
    sumInto(grd2, lblTot2);
    sumInto(grd3, lblTot4);
    const double a = val(lblTot1.Text()), b = val(lblTot2.Text()), c = val(lblTot4.Text());
    lblTot.setText(format00(Round(val(txtOE.Text()), 2) + (a + b + c)));

    // Each charge: the percentage rounded first, then taken of the net and the charges
    // before it as they are shown, the amount rounded.
    const double net = val(lblTot.Text());
    auto charge = [](const ui::TextBox& percent, double base, ui::TextBox& amount) {
        amount.setText(numText(Round(Round(val(percent.Text()), 2) * base / 100, 2)));
        return val(amount.Text());
    };
    const double e = charge(txtMac, net, txtMac1);
    const double f = charge(txtContigencies, net + e, txtContigencies1);
    const double g = charge(txtWater, net + e + f, txtWater1);
    const double h = charge(txtOH, net + e + f + g, txtOH1);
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
    for (const ui::TextBox* box : {&lblTot1, &lblTot2, &lblTot4, &txtOE, &txtMac1, &txtContigencies1, &txtWater1,
                                   &txtOH1})
        pie.values.push_back({val(box->Text())});
    crtRA.setTable(pie);
}

// ---- keys and buttons ------------------------------------------------------------------------

void RateAnalysisForm::numeric_KeyPress(int& key)
{
    keyNumeric(key);
}

void RateAnalysisForm::txtOESpec_KeyPress(int& key)
{
    comboComplete(key);
}

void RateAnalysisForm::cmdOK_Click()
{
    saveMessage_ = true;
    struct Lower {
        bool& flag;
        ~Lower() { flag = false; }
    } lower{saveMessage_};
    onOk();
}

void RateAnalysisForm::cmdPrint_Click()
{
    gCaller = this;
    commands::openWindow(cfg_.viewer);
}

void RateAnalysisForm::cmdCancel_Click()
{
    Unload();
}
