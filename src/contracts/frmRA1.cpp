/*
 * Edits a work's material, labour and machine consumptions on one floor and stores them together
 * with the work's costs per unit. The three sections follow one pattern: section(kind) bundles a
 * kind's controls, the constructor and design wire and lay out all three alike, and lines reach
 * each grid from the stored table, the entry row or the line editors. Totals follow the lines
 * through calcTot, and the net adds the material cost, the labour contract and the machine charge.
 * The caller fills the hidden labels and the labour contract before showModal, the first
 * activation loads the lines, and Save replaces all three tables' lines for the work in one
 * transaction and updates its rates in [Project Works1].
 */
#include "contracts/frmRA1.h"

#include "contracts/frmRAEdLab1.h"
#include "contracts/frmRAEdMac1.h"
#include "contracts/frmRAEdMat1.h"

#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "masters/RateRows.h"
#include "rateanalysis/ItemLookup.h"

#include <QApplication>
#include <QDate>
#include <QStyle>

#include <cmath>
#include <exception>
#include <stdexcept>
#include <vector>

namespace {

// One width per grid column, in the header's order ID, Description, Date, Quantity, Unit, Rate,
// Amount; together they take 6600 of the grid's 7000.
constexpr int kConsumptionWidths[frmRA1::lineColumns] = {600, 2000, 1000, 1000, 500, 500, 1000};
constexpr int kConsumptionGridWidth = 7000;

// What one section shows and is called, in the order of the kinds.
struct ConsumptionTexts {
    const char* itemCaption;
    const char* totalCaption;
    const char* lines;    // the consumption table
    const char* quantity; // its quantity column
    const char* rate;     // its rate column
};

// Machine, and any value outside the switch, falls to the last return, so every kind gets texts.
ConsumptionTexts consumptionTextsOf(ResourceKind kind)
{
    switch (kind) {
    case ResourceKind::Material: return {"&Material", "Material &Cost", "WMaterials1", "UMPerUW", "Rate"};
    case ResourceKind::Labour: return {"&Labour", "Labour C&harge", "WLabours1", "ULperUW", "Wage"};
    case ResourceKind::Machine: break;
    }
    return {"&Machines", "Machine C&harge", "WMachines1", "UeperUW", "Rate"};
}

QString consumptionLine(const QStringList& cells)
{
    // Cells joined by tabs make one AddItem line, one cell per grid column in the header's order.
    return cells.join(QLatin1Char('\t'));
}

// The amounts of a grid's lines added up, but for one row (-1: none); a sum past what a
// number holds is refused rather than shown as a total that starts again from 0.
double linesSum(const ui::FlexGrid& grid, int skipped = -1)
{
    double sum = 0;
    // updateLine passes the row it replaces, so that row's old amount is not counted beside its
    // new one; the default -1 matches no row.
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (r != skipped)
            sum = base::finite(sum + base::val(grid.TextMatrix(r, frmRA1::colAmount)));
    return sum;
}

// A shown total as the save reads it: one past what a number holds is refused, not read as 0.
double shownTotal(const ui::TextBox& box)
{
    const QString t = box.Text().trimmed();
    // endsWith catches both Infinity and -Infinity. The overflow_error is caught in cmdOK_Click,
    // which shows it and writes nothing.
    if (t.endsWith(QLatin1String("Infinity")) || t == QLatin1String("NaN"))
        throw std::overflow_error("Overflow");
    return base::val(t);
}

} // namespace

frmRA1::frmRA1() : ui::Form("frmRA1")
{
    cmdOK.Click = on(&frmRA1::cmdOK_Click);
    cmdCancel.Click = on(&frmRA1::cmdCancel_Click);
    lblTot1.Change = on(&frmRA1::lblTot1_Change);
    lblTot3.Change = on(&frmRA1::lblTot3_Change);
    // lblTot1 and lblTot3 are text boxes, not labels, and share the quantities' and rates' key
    // handler because both totals can be typed.
    for (ui::TextBox* box : {&txtUM, &txtRate, &txtUL, &txtWage, &txtUE, &txtRent, &lblTot1, &lblTot3})
        box->KeyPress = on(&frmRA1::numeric_KeyPress);
    for (ResourceKind kind : resourceKinds) {
        // The section is built here only to reach its controls; each lambda captures only the kind
        // and calls section(kind) when it runs, so no handler keeps this temporary.
        Section s = section(kind);
        s.item.KeyPress = on(&frmRA1::picker_KeyPress);
        s.item.Click = [this, kind] { pickItem(kind); };
        s.grid.MouseUp = [this, kind](int button, int, float, float) { section(kind).popUp(*this, button); };
        // Leaving a cell and scrolling both recompute the current row's amount, so an edit is
        // taken in even when the grid scrolls instead of moving to another cell.
        s.grid.LeaveCell = [this, kind] { leaveCell(kind); };
        s.grid.Scroll = [this, kind] { leaveCell(kind); };
        s.edit.Click = [this, kind] { editLine(kind); };
        s.update.Click = [this, kind] { updateLine(kind); };
        s.del.Click = [this, kind] { section(kind).deleteLine(*this); };
        s.delAll.Click = [this, kind] { section(kind).deleteAll(*this); };
        s.add.Click = [this, kind] { addLine(kind); };
        // the master opens over the unsaved lines, which stay
        s.master.Click = [kind] { LineSection::openMaster(kind); };
    }
}

// ---- the design --------------------------------------------------------------------------------

void frmRA1::design()
{
    setCaption(QStringLiteral("Consumptions"));
    using ui::AlignRight;
    using ui::Locked;
    // h is a box's height and lh a label's; a label placed 30 below its box's top is centred on
    // it, since 315 - 255 leaves 30 above and 30 below.
    constexpr int h = 315, lh = 255;
    constexpr int labelLeft = 60, labelWidth = 880, boxLeft = 960, boxWidth = 2700;
    constexpr int dotsLeft = 3720, dotsWidth = 420;
    constexpr int qtyLabelLeft = 4200, qtyLabelWidth = 780, qtyLeft = 5000, qtyWidth = 900;
    constexpr int unitLeft = 5940, unitWidth = 600;
    constexpr int rateLabelLeft = 6580, rateLabelWidth = 480, rateLeft = 7080, rateWidth = 900;
    constexpr int addLeft = 8040, addWidth = 480;
    // Totals align on the right edge: totalLeft = 11400 - 120 - 1200 = 10080, and their labels
    // start at 10080 - 60 - 1800 = 8220.
    constexpr int formWidth = 11400, totalWidth = 1200, totalLeft = formWidth - 120 - totalWidth;
    constexpr int totalLabelWidth = 1800, totalLabelLeft = totalLeft - 60 - totalLabelWidth;

    // The hidden labels hold the project, floor, work ID and grid row the caller sets;
    // fillSection, pickItem and the save read them back.
    build({
        {lblPID, "lblPID", {}, {0, 0, 100, lh}, -1, ui::Hidden},
        {lblSID, "lblSID", {}, {0, 0, 100, lh}, -1, ui::Hidden},
        {lblWorkID, "lblWorkID", {}, {0, 0, 100, lh}, -1, ui::Hidden},
        {lblrow, "lblrow", {}, {0, 0, 100, lh}, -1, ui::Hidden},
        {Label1, "Label1", QStringLiteral("Work"), {labelLeft, 150, labelWidth, lh}, 0},
        {lblWork, "lblWork", {}, {boxLeft, 120, 5000, h}, 1},
        {Label12, "Label12", QStringLiteral("&Quantity"), {6060, 150, 900, lh}, 2},
        {lblQty, "lblQty", {}, {7000, 120, 1100, h}, 3, AlignRight},
        {lblUnit, "lblUnit", {}, {8160, 120, 700, h}, 4},
        // the date serves every section; it stands at the end of the first input row
        {Label13, "Label13", QStringLiteral("&Date"), {addLeft + addWidth + 120, 570, 540, lh}, 5},
        {dtpdoc, "dtpdoc", QStringLiteral("dd MMMM yyyy"), {formWidth - 120 - 2100, 540, 2100, h}, 6},
    });

    // One block per kind names the controls the form holds directly and gives the names of those
    // reached through section(kind).
    struct Block {
        ResourceKind kind;
        ui::Label& itemLabel;
        const char* itemLabelName;
        ui::CommandButton& dots;
        const char* dotsName;
        const char* itemName;
        ui::Label& qtyLabel;
        const char* qtyLabelName;
        const char* qtyName;
        const char* unitName;
        ui::Label& rateLabel;
        const char* rateLabelName;
        const char* rateName;
        ui::CommandButton& add;
        const char* addName;
        const char* gridName;
        ui::Label& totalLabel;
        const char* totalLabelName;
        ui::TextBox& total;
        const char* totalName;
        int top;
        int tab;
    };
    // The blocks stand 2100 apart, at 540, 2640 and 4740, and their tab indexes start at 10, 30
    // and 50, each block using twelve (tab to tab + 11).
    const Block blocks[] = {
        {ResourceKind::Material, Label2, "Label2", cmdElipse, "cmdElipse", "cmbMaterials", Label3, "Label3", "txtUM",
         "lblu1", Label14, "Label14", "txtRate", cmdDown, "cmdDown", "grd", Label8, "Label8", lblTot1, "lblTot1", 540,
         10},
        {ResourceKind::Labour, Label4, "Label4", cmdEllipse2, "cmdEllipse2", "cmbLabours", Label5, "Label5", "txtUL",
         "lblu2", Label15, "Label15", "txtWage", cmdDown2, "cmdDown2", "grd2", Label9, "Label9", lblTot2, "lblTot2",
         2640, 30},
        {ResourceKind::Machine, Label6, "Label6", cmdEllipse3, "cmdEllipse3", "cmbMachines", Label7, "Label7", "txtUE",
         "lblu3", Label16, "Label16", "txtRent", cmdDown3, "cmdDown3", "grd3", Label11, "Label11", lblTot4, "lblTot4",
         4740, 50},
    };
    for (const Block& b : blocks) {
        Section s = section(b.kind);
        const ConsumptionTexts t = consumptionTextsOf(b.kind);
        // For the material block at 540 the grid spans 960 to 2460, and its total sits at 960 +
        // 1500 - 720 = 1740, beside the grid on its right.
        const int gridTop = b.top + 420, gridHeight = 1500;
        // the material cost may be typed; the labour and machine charges only follow the lines
        const unsigned totalFlags = b.kind == ResourceKind::Material ? unsigned(AlignRight) : unsigned(Locked | AlignRight);
        build({
            {b.itemLabel, b.itemLabelName, QString::fromLatin1(t.itemCaption), {labelLeft, b.top + 30, labelWidth, lh},
             b.tab},
            {s.item, b.itemName, {}, {boxLeft, b.top, boxWidth, h}, b.tab + 1, ui::Sorted},
            {b.dots, b.dotsName, QStringLiteral("..."), {dotsLeft, b.top, dotsWidth, h}, b.tab + 2},
            {b.qtyLabel, b.qtyLabelName, QStringLiteral("&Quantity"), {qtyLabelLeft, b.top + 30, qtyLabelWidth, lh},
             b.tab + 3, AlignRight},
            {s.qty, b.qtyName, {}, {qtyLeft, b.top, qtyWidth, h}, b.tab + 4, AlignRight},
            {s.unit, b.unitName, {}, {unitLeft, b.top + 30, unitWidth, lh}, b.tab + 5},
            {b.rateLabel, b.rateLabelName, QStringLiteral("&Rate"), {rateLabelLeft, b.top + 30, rateLabelWidth, lh},
             b.tab + 6, AlignRight},
            {s.rate, b.rateName, {}, {rateLeft, b.top, rateWidth, h}, b.tab + 7, AlignRight},
            {b.add, b.addName, {}, {addLeft, b.top, addWidth, h}, b.tab + 8},
            {s.grid, b.gridName, QStringLiteral(" ID | Description|Date|Quantity|Unit|Rate|Amount"),
             {105, gridTop, kConsumptionGridWidth, gridHeight}, b.tab + 9},
            {b.totalLabel, b.totalLabelName, QString::fromLatin1(t.totalCaption),
             {totalLabelLeft, gridTop + gridHeight - 720 + 30, totalLabelWidth, lh}, b.tab + 10, AlignRight},
            {b.total, b.totalName, {}, {totalLeft, gridTop + gridHeight - 720, totalWidth, h}, b.tab + 11, totalFlags},
        });
        // The add button shows a standard down arrow and no caption.
        b.add.setPicture(QApplication::style()->standardPixmap(QStyle::SP_ArrowDown));
    }
    // The labour contract at 4200 sits under the labour total at 3840 and takes tabs 42 and 43,
    // between the labour and machine blocks. The net at 6300 sits under the machine total at 5940
    // and is locked, because showNet writes it.
    build({
        {Label10, "Label10", QStringLiteral("Labour &Contract"), {totalLabelLeft, 4200 + 30, totalLabelWidth, lh}, 42,
         AlignRight},
        {lblTot3, "lblTot3", {}, {totalLeft, 4200, totalWidth, h}, 43, AlignRight},
        {Label17, "Label17", QStringLiteral("&Net"), {totalLabelLeft, 6300 + 30, totalLabelWidth, lh}, 62, AlignRight},
        {lblTot, "lblTot", {}, {totalLeft, 6300, totalWidth, h}, 63, Locked | AlignRight},
        {cmdOK, "cmdOK", QStringLiteral("&Save"), {totalLeft - 1260, 6780, 1140, 390}, 70},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {totalLeft + totalWidth - 1140, 6780, 1140, 390}, 71,
         ui::Cancel},
    });

    // The builder lets each section add its own grid menu through this form's buildMenus.
    const LineSection::MenuBuilder menus = [this](std::initializer_list<ui::MenuSpec> specs) { buildMenus(specs); };
    for (ResourceKind kind : resourceKinds)
        section(kind).buildMenu(menus);
    // The client height leaves room under the buttons, which end at 6780 + 390 = 7170.
    setClientSize(formWidth, 7320);
}

frmRA1::Section frmRA1::section(ResourceKind kind)
{
    switch (kind) {
    // Each kind pairs its lines with its own unit label and rate box; Machine, and any other
    // value, gets the machine pair.
    case ResourceKind::Material: return {linesOf(*this, kind), lblu1, txtRate};
    case ResourceKind::Labour: return {linesOf(*this, kind), lblu2, txtWage};
    case ResourceKind::Machine: break;
    }
    return {linesOf(*this, kind), lblu3, txtRent};
}

ui::FlexGrid& frmRA1::linesGrid(ResourceKind kind)
{
    return section(kind).grid;
}

// ---- load and activation -------------------------------------------------------------------------

void frmRA1::Form_Load()
{
    gCaller = ui::mainForm();
    for (ResourceKind kind : resourceKinds) {
        const Section s = section(kind);
        s.shapeGrid(kConsumptionWidths, kConsumptionGridWidth);
        s.grid.setFixedCols(0);
    }
    // the work's name and unit come from data and show as stored
    for (ui::Label* l : {&lblWork, &lblQty, &lblUnit, &lblu1, &lblu2, &lblu3})
        l->setUseMnemonic(false);
    // The three item lists are filled on load and again on every activation.
    matFill();
    labFill();
    macFill();
    gPickMaterial.clear();
    gPickLabour.clear();
    // Cleared on every load, so a reopened form reads anew the lines of the work it was given.
    linesLoaded_ = false;
}

void frmRA1::Form_Activate()
{
    setBackColor(gBgColor);
    for (ui::FlexGrid* g : {&grd, &grd2, &grd3})
        g->setBackColorBkg(gBgColor);
    // items added in a master meanwhile can be picked
    matFill();
    labFill();
    macFill();
    // Lines load only on the first activation after a load. Returning from a line editor or a
    // master activates the form again and must not overwrite lines that are not saved yet; the
    // date is set to today only at that first activation.
    if (!linesLoaded_) {
        linesLoaded_ = true;
        grdFill();
        grdFill2();
        grdFill3();
        dtpdoc.setValue(ui::Now().date());
    }
}

// ---- the lines ------------------------------------------------------------------------------------

void frmRA1::fillSection(ResourceKind kind)
{
    const Section s = section(kind);
    // The section is emptied first, so a second fill never doubles its lines.
    s.empty(*this);
    const ResourceTables& r = tablesOf(kind);
    const ConsumptionTexts t = consumptionTextsOf(kind);
    db::Recordset rs;
    // The item column has the same name in the consumption table and in its master. The names of
    // the quantity and rate columns come from the kind's texts.
    rs.open(QStringLiteral("select A.[%1], B.[Desc], A.CDate, A.[%2], B.Unit, A.[%3] from [%4] A inner join [%5] B "
                           "on A.[%1] = B.[%1] where A.ProjectID = ? and A.SectionID = ? and A.WorkID = ?")
                .arg(r.item, QString::fromLatin1(t.quantity), QString::fromLatin1(t.rate),
                     QString::fromLatin1(t.lines), r.master),
            {lblPID.Caption(), base::val(lblSID.Caption()), base::val(lblWorkID.Caption())},
            db::Recordset::ForwardOnly);
    // Redraw stays off while the lines are added and comes back on before the totals are worked
    // out.
    s.grid.setRedraw(false);
    for (; !rs.eof(); rs.moveNext()) {
        const db::Value date = rs.field(2);
        const double qty = rs.field(3).toDouble();
        const db::Value rate = rs.field(5);
        // The quantity shows rounded to cents, but the amount is worked from the stored quantity:
        // 1.234 at a rate of 10 shows 1.23 and 12.34. A null date shows an empty cell.
        s.grid.AddItem(consumptionLine({rs.field(0).toString(), rs.field(1).toString(),
                                        date.isNull() ? QString() : db::formatShortDate(date.toDateTime().date()),
                                        base::numText(base::Round(qty, 2)), rs.field(4).toString(),
                                        figureText(rate), base::numText(base::Round(qty * rate.toDouble(), 2))}),
                       s.grid.Rows() - 1);
    }
    s.grid.setRedraw(true);
    calcTot();
}

// ---- totals --------------------------------------------------------------------------------------

void frmRA1::calcTot()
{
    sumLines(*this);
    showNet();
}

// For example a material cost of 1200.5, a contract of 800 and a machine charge of 150 give
// 2150.5, which format00 then formats; lblTot2 is never read here.
void frmRA1::showNet()
{
    // the labour lines are shown, but the work's labour cost is its contract
    lblTot.setText(base::format00(base::val(lblTot1.Text()) + base::val(lblTot3.Text()) + base::val(lblTot4.Text())));
}

void frmRA1::lblTot1_Change()
{
    // a typed material cost enters the net at once, so that what is saved adds up
    showNet();
}

void frmRA1::lblTot3_Change()
{
    // A changed contract recomputes every total, not only the net.
    calcTot();
}

// ---- adding lines ----------------------------------------------------------------------------------

void frmRA1::pickItem(ResourceKind kind)
{
    Section s = section(kind);
    // The quantity is cleared first, so a failed pick leaves no quantity from the previous item.
    s.qty.setText(QString());
    const int chosen = s.item.ListIndex();
    // A text that matches no entry in the list is wiped, and nothing else changes.
    if (chosen < 0) {
        s.item.setText(QString());
        return;
    }
    const long id = s.item.ItemData(chosen);
    const ResourceTables& t = tablesOf(kind);
    db::Recordset rs;
    // The per-unit consumption is looked up by work and item alone, across every project and
    // floor, and scaled by the work's quantity: 0.35 per unit on 120 gives 42.
    rs.open(QStringLiteral("select [%1] from [%2] where WorkID = ? and [%3] = ?").arg(t.quantity, t.lines, t.item),
            {base::val(lblWorkID.Caption()), id}, db::Recordset::ForwardOnly);
    if (!rs.eof())
        s.qty.setText(base::numText(base::Round(rs.field(0).toDouble() * base::val(lblQty.Caption()), 2)));
    rs.close();
    // the master's own rate: the project's lists are not consulted here
    if (std::optional<PricedItem> item = priceItem(kind, id, std::nullopt)) {
        s.unit.setCaption(item->unit);
        s.rate.setText(figureText(item->rate));
    }
}

void frmRA1::addLine(ResourceKind kind)
{
    const Section s = section(kind);
    // An empty result from entry() adds no line.
    const std::optional<LineSection::Entry> e = s.entry();
    if (!e)
        return;
    // the line at the rate typed, its amount rounded to cents
    const double rate = base::val(s.rate.Text());
    // For example 2.5 at 13.333 gives 33.3325, stored as 33.33.
    const double amount = base::Round(base::finite(e->qty * rate), 2);
    // The result is dropped; the call only checks the grid's total with this line included before
    // the line goes in.
    base::finite(linesSum(s.grid) + amount);
    // The date comes from the shared picker, or stays empty when the picker holds none; the ID is
    // the picked item's.
    s.grid.AddItem(consumptionLine({QString::number(e->item), s.item.Text(),
                                    dtpdoc.Value() ? db::formatShortDate(*dtpdoc.Value()) : QString(),
                                    base::numText(e->qty), s.unit.Caption(), base::numText(rate),
                                    base::numText(amount)}),
                   s.grid.Rows() - 1);
    calcTot();
}

// ---- the grid menus ----------------------------------------------------------------------------------

RateRowEditor& frmRA1::editorOf(ResourceKind kind)
{
    switch (kind) {
    case ResourceKind::Material: return ui::form<frmRAEdMat1>();
    case ResourceKind::Labour: return ui::form<frmRAEdLab1>();
    case ResourceKind::Machine: break;
    }
    return ui::form<frmRAEdMac1>();
}

void frmRA1::editLine(ResourceKind kind)
{
    gCaller = this;
    const Section s = section(kind);
    if (const std::optional<int> r = s.currentLine())
        s.openEditor(editorOf(kind), *r, true);
}

void frmRA1::updateLine(ResourceKind kind)
{
    const Section s = section(kind);
    const std::optional<LineSection::Update> u = s.lineToUpdate();
    if (!u)
        return;
    // the rest of the line from the entry controls and the date at the rate typed, the
    // amount rounded to cents as an added line's
    ui::FlexGrid& grid = s.grid;
    const int r = u->row;
    const double qty = base::val(s.qty.Text());
    const double rate = base::val(s.rate.Text());
    const double amount = base::Round(base::finite(qty * rate), 2);
    // The row being replaced is left out of the sum, so the check counts only its new amount.
    base::finite(linesSum(grid, r) + amount);
    grid.setTextMatrix(r, colDesc, s.item.Text());
    grid.setTextMatrix(r, colDate, dtpdoc.Value() ? db::formatShortDate(*dtpdoc.Value()) : QString());
    grid.setTextMatrix(r, colQty, base::numText(qty));
    grid.setTextMatrix(r, colUnit, s.unit.Caption());
    grid.setTextMatrix(r, colRate, base::numText(rate));
    grid.setTextMatrix(r, colAmount, base::numText(amount));
    calcTot();
}

void frmRA1::leaveCell(ResourceKind kind)
{
    ui::FlexGrid& grid = section(kind).grid;
    const int r = grid.Row(), c = grid.Col();
    // Only a quantity or rate cell with text in it changes the amount; other cells and emptied
    // cells leave it as it is.
    if ((c != colQty && c != colRate) || grid.TextMatrix(r, c).isEmpty())
        return;
    // not rounded, unlike an added line
    grid.setTextMatrix(r, colAmount, base::numText(base::finite(base::val(grid.TextMatrix(r, colQty)) *
                                                         base::val(grid.TextMatrix(r, colRate)))));
    // The totals take the unrounded amount: 2.5 at 13.333 adds 33.3325.
    calcTot();
}

// ---- save -----------------------------------------------------------------------------------------------

void frmRA1::cmdOK_Click()
{
    // One line to store, read from a grid and held until every grid and every total has been read.
    struct Line {
        db::Value item;
        db::Value date;
        double quantity; // as shown
        double rate;     // rounded to cents
    };
    try {
        // everything is read before anything is written
        const QString project = lblPID.Caption();
        const double floor = base::val(lblSID.Caption());
        const double work = base::val(lblWorkID.Caption());
        // One vector per kind, indexed as resourceKinds is.
        std::vector<Line> lines[std::size(resourceKinds)];
        for (size_t k = 0; k < std::size(resourceKinds); ++k) {
            const ui::FlexGrid& grid = linesGrid(resourceKinds[k]);
            // Checks the grid's total before its lines are read; the sum itself is not kept.
            linesSum(grid);
            for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
                const QString id = grid.TextMatrix(r, colID);
                // Rows without an ID are not stored.
                if (id.isEmpty())
                    continue;
                // a date the layer cannot read goes as typed, and the column refuses it
                const QString dateText = grid.TextMatrix(r, colDate);
                QDate date;
                QTime time;
                const bool readable = db::parseDateText(dateText, date, time);
                const double quantity = base::val(grid.TextMatrix(r, colQty));
                // The rate is rounded to cents for storing, while the quantity is stored exactly
                // as the grid shows it.
                const double rate = base::Round(base::val(grid.TextMatrix(r, colRate)), 2);
                // Only a check that quantity times rate stays a number; the product is not stored.
                base::finite(quantity * rate);
                // An empty date cell stores null, and a readable one stores the parsed date and
                // time.
                lines[k].push_back({base::toNumber(id),
                                    dateText.isEmpty() ? db::Value()
                                    : readable         ? db::Value(date, time)
                                                       : db::Value(dateText),
                                    quantity, rate});
            }
        }
        const double q = base::val(lblQty.Caption());
        // The costs per unit come from the shown totals, not from sums of the lines, so a typed
        // material cost is stored exactly as typed.
        const double net = shownTotal(lblTot), material = shownTotal(lblTot1);
        const double contract = shownTotal(lblTot3), machine = shownTotal(lblTot4);
        // the costs per unit of a quantity near 0 may pass what a number holds too
        const double perUnit[] = {q == 0 ? 0 : base::Round(base::finite(net / q), 2),
                                  q == 0 ? 0 : base::Round(base::finite(material / q), 2),
                                  q == 0 ? 0 : base::Round(base::finite(contract / q), 2),
                                  q == 0 ? 0 : base::Round(base::finite(machine / q), 2)};

        // The costs per unit are final before the transaction starts: a net of 1500 on a quantity
        // of 12 gives 125 for MLRate. The deletes, the inserts and the rate update share this
        // transaction, and leaving through an exception skips commit.
        db::Transaction trans;
        for (size_t k = 0; k < std::size(resourceKinds); ++k) {
            const ResourceTables& r = tablesOf(resourceKinds[k]);
            const ConsumptionTexts t = consumptionTextsOf(resourceKinds[k]);
            const QString table = QString::fromLatin1(t.lines);
            // Each kind's old lines for the work go first, so the grid replaces them whole; a grid
            // without lines leaves the work with none in that table.
            gConn.execute(QStringLiteral("delete from [%1] where ProjectID = ? and SectionID = ? and WorkID = ?")
                              .arg(table),
                          {project, floor, work});
            // One insert text per table, bound once for each line.
            const QString add = QStringLiteral("insert into [%1] (ProjectID, SectionID, WorkID, [%2], CDate, [%3], "
                                               "[%4]) values (?, ?, ?, ?, ?, ?, ?)")
                                    .arg(table, r.item, QString::fromLatin1(t.quantity), QString::fromLatin1(t.rate));
            for (const Line& l : lines[k])
                gConn.execute(add, {project, floor, work, l.item, l.date, l.quantity, l.rate});
        }
        // a work measured as nothing keeps its costs per unit
        if (q != 0)
            gConn.execute(QStringLiteral("update [Project Works1] set MLRate = ?, MRate = ?, LRate = ?, ERate = ? "
                                         "where ProjectID = ? and SectionID = ? and WorkID = ?"),
                          {perUnit[0], perUnit[1], perUnit[2], perUnit[3], project, floor, work});
        trans.commit();
    } catch (const std::exception& e) {
        // Any std::exception, from the checks or from the database, is shown and ends the save
        // without the success message.
        ui::MsgBox(db::describe(e));
        return;
    }
    // Reached only after commit has returned.
    ui::MsgBox(QStringLiteral("Saved.."));
}

void frmRA1::cmdCancel_Click()
{
    // Closes without storing the lines.
    Unload();
}
