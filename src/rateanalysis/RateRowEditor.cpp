/*
 * A dialog that edits one line of an opener's grid. design lays out the controls and moves the
 * lower rows down for a dated line. Load and every activation refill the description list from the
 * kind's master, and activation re-prices the named item. Typing a quantity or a dated rate keeps
 * the amount equal to quantity times rate. OK writes the cells back into the opener's row named by
 * lblrow and has the opener recompute its totals. The opener is gCaller seen as a
 * RateAnalysisHost; when there is none, OK only closes the dialog.
 */
#include "rateanalysis/RateRowEditor.h"

#include "rateanalysis/RateAnalysisHost.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Runtime.h"
#include "masters/RateRows.h"
#include "masters/frmLabours.h"
#include "masters/frmMachines.h"
#include "masters/frmMaterials.h"

#include <exception>

namespace {

// The texts that change with the kind of line: the caption, the item label, the rate label and the
// message OK shows when no item is named.
struct KindTexts {
    const char* caption;
    const char* itemLabel;
    const char* rateLabel;
    const char* noItem;
};

// Machine breaks out of the switch to the shared return, so that return also serves any value the
// switch does not name.
KindTexts textsOf(ResourceKind kind)
{
    switch (kind) {
    case ResourceKind::Material: return {"Edit Material Info", "&Material", "Rate", "Select a Material"};
    case ResourceKind::Labour: return {"Edit Labour Info", "&Labour", "Wage", "Select a Labour"};
    case ResourceKind::Machine: break;
    }
    return {"Edit Machine Info", "&Machine", "Rate", "Select a Machine"};
}

constexpr ui::Color kWhite = 0x00FFFFFF;

} // namespace

RateRowEditor::RateRowEditor(const char* name, Config config) : ui::Form(name), cfg_(config)
{
    txtDesc.Click = on(&RateRowEditor::txtDesc_Click);
    txtDesc.KeyPress = on(&RateRowEditor::txtDesc_KeyPress);
    txtDesc.LostFocus = on(&RateRowEditor::txtDesc_LostFocus);
    txtQty.Change = on(&RateRowEditor::txtQty_Change);
    txtQty.KeyPress = on(&RateRowEditor::txtQty_KeyPress);
    lblRate.Change = on(&RateRowEditor::lblRate_Change);
    lblRate.KeyPress = on(&RateRowEditor::lblRate_KeyPress);
    cmdEl.Click = on(&RateRowEditor::cmdEl_Click);
    cmdOK.Click = on(&RateRowEditor::cmdOK_Click);
    cmdCancel.Click = on(&RateRowEditor::cmdCancel_Click);
}

void RateRowEditor::design()
{
    const KindTexts t = textsOf(cfg_.kind);
    setCaption(QString::fromLatin1(t.caption));
    constexpr int labelLeft = 120, labelWidth = 1100, left = 1320, wide = 3300, narrow = 1500;
    constexpr int h = 315, lh = 255, step = 420, top = 120;
    // a dated line has its date below the category; what follows moves down a row
    const int dateRow = cfg_.dated ? 1 : 0;
    // Rows 0 to 2 (ID, item, category) keep their place, and from row 3 on a dated line adds one
    // step. For example, a dated quantity row sits at 120 + 4 * 420 = 1800 instead of 1380, which
    // leaves 1380 for the date.
    auto row = [dateRow](int i) { return top + (i > 2 ? i + dateRow : i) * step; };
    // An undated line's rate is locked and skipped by Tab; a dated line's rate stays open to
    // typing.
    const unsigned rateFlags = cfg_.dated ? 0u : unsigned(ui::Locked | ui::NoTabStop);
    build({
        {Label1, "Label1", QStringLiteral("&ID"), {labelLeft, row(0) + 30, labelWidth, lh}, 0},
        {lblID, "lblID", {}, {left, row(0), narrow, h}, 1},
        {Label2, "Label2", QString::fromLatin1(t.itemLabel), {labelLeft, row(1) + 30, labelWidth, lh}, 2},
        {txtDesc, "txtDesc", {}, {left, row(1), wide, h}, 3},
        {cmdEl, "cmdEl", QStringLiteral("..."), {left + wide + 60, row(1), 420, h}, 4},
        {Label3, "Label3", QStringLiteral("&Category"), {labelLeft, row(2) + 30, labelWidth, lh}, 5},
        {lblCat, "lblCat", {}, {left, row(2), wide, h}, 6},
        {Label4, "Label4", QStringLiteral("&Quantity"), {labelLeft, row(3) + 30, labelWidth, lh}, 7},
        {txtQty, "txtQty", {}, {left, row(3), narrow, h}, 8},
        {Label5, "Label5", QStringLiteral("&Unit"), {labelLeft, row(4) + 30, labelWidth, lh}, 9},
        {lblUnit, "lblUnit", {}, {left, row(4), narrow, h}, 10},
        {Label6, "Label6", QString::fromLatin1(t.rateLabel), {labelLeft, row(5) + 30, labelWidth, lh}, 11},
        {lblRate, "lblRate", {}, {left, row(5), narrow, h}, 12, rateFlags},
        {Label7, "Label7", QStringLiteral("Amount"), {labelLeft, row(6) + 30, labelWidth, lh}, 13},
        {lblAmt, "lblAmt", {}, {left, row(6), narrow, h}, 14},
        {cmdOK, "cmdOK", QStringLiteral("&OK"), {left + wide + 480 - 2 * 1095 - 120, row(7) + 120, 1095, 375}, 15,
         ui::Default},
        {cmdCancel, "cmdCancel", QStringLiteral("&Cancel"), {left + wide + 480 - 1095, row(7) + 120, 1095, 375}, 16,
         ui::Cancel},
        {lblrow, "lblrow", QStringLiteral("dont delete"), {labelLeft, row(7) + 120, labelWidth, lh}, 17, ui::Hidden},
        {Label8, "Label8", QStringLiteral("&Date"), {labelLeft, top + 3 * step + 30, labelWidth, lh}, 6,
         cfg_.dated ? 0u : unsigned(ui::Hidden)},
        {dtpdoc, "dtpdoc", QStringLiteral("dd MMMM yyyy"), {left, top + 3 * step, wide, h}, 7,
         cfg_.dated ? 0u : unsigned(ui::Hidden)},
    });
    // The width is the buttons' right edge plus the left margin: 1320 + 3300 + 480 + 120 = 5220.
    // Undated, the height is row(7) = 3060 plus the 120 gap, the 375 button and 180 below, giving
    // 3735.
    setClientSize(left + wide + 480 + labelLeft, row(7) + 120 + 375 + 180);
}

// ---- load and activation ----------------------------------------------------------------

void RateRowEditor::Form_Load()
{
    // the values come from data and show as stored, on white
    for (ui::Label* l : {&lblID, &lblCat, &lblUnit, &lblAmt}) {
        l->setUseMnemonic(false);
        l->setBackColor(kWhite);
    }
    lblRate.setBackColor(kWhite);
    // Load only fills the list; the item is priced on activation, through lookup.
    fillList();
}

void RateRowEditor::Form_Activate()
{
    // items added or changed in the master meanwhile, and their current values
    const QString kept = txtDesc.Text();
    // The description is kept across the refill so that lookup prices the same item again.
    fillList();
    txtDesc.setText(kept);
    lookup();
    setBackColor(gBgColor);
}

void RateRowEditor::fillList()
{
    // Every description of the kind's master table, in the order the query returns them; no sort
    // is asked for.
    const QStringList descs = db::texts(QStringLiteral("select [Desc] from [%1]").arg(tablesOf(cfg_.kind).master));
    txtDesc.Clear();
    txtDesc.AddItems(descs);
}

RateAnalysisHost* RateRowEditor::host() const
{
    // Null when the caller is not a RateAnalysisHost. lookup then prices with an empty source, and
    // OK writes nothing back.
    return dynamic_cast<RateAnalysisHost*>(gCaller);
}

// ---- the item ------------------------------------------------------------------------------

void RateRowEditor::lookup()
{
    RateSource source;
    // Only an editor with projectRates asks the opener for its project; without an opener the
    // source is empty, as it is for master rates.
    if (cfg_.projectRates) {
        RateAnalysisHost* opener = host();
        source = opener ? opener->pricingProject() : QString();
    }
    std::optional<PricedItem> item;
    try {
        item = priceItemNamed(cfg_.kind, txtDesc.Text(), source);
    } catch (const std::exception& e) {
        ui::MsgBox(db::describe(e));
        return;
    }
    // No item has that description: the ID, unit, category, rate and amount keep what they showed.
    if (!item)
        return;
    lblID.setCaption(QString::number(item->id));
    lblUnit.setCaption(item->unit);
    // Only kinds whose tables have a category fill it; otherwise lblCat keeps its text.
    if (tablesOf(cfg_.kind).hasCategory)
        lblCat.setCaption(item->category);
    lblRate.setText(figureText(item->rate));
    // a project's rate gives the amount in full, a master rate in cents
    const double qty = base::val(txtQty.Text());
    // A Null rate shows no amount at all.
    if (item->rate.isNull())
        lblAmt.setCaption(QString());
    else if (item->projectRate)
        lblAmt.setCaption(base::numText(qty * item->rate.toDouble()));
    else
        lblAmt.setCaption(roundedAmount(qty, item->rate));
}

void RateRowEditor::txtDesc_Click()
{
    lookup();
}

void RateRowEditor::txtDesc_KeyPress(int& key)
{
    comboMatch(key);
}

void RateRowEditor::txtDesc_LostFocus()
{
    lookup();
}

void RateRowEditor::txtQty_Change()
{
    // The amount is recomputed from the text of both boxes; for example, a quantity of 2.5 at a
    // rate of 40 gives 100.
    lblAmt.setCaption(base::numText(base::val(txtQty.Text()) * base::val(lblRate.Text())));
}

void RateRowEditor::lblRate_Change()
{
    // an undated line's rate is only ever set with its amount
    if (cfg_.dated)
        txtQty_Change();
}

void RateRowEditor::lblRate_KeyPress(int& key)
{
    keyNumeric(key);
}

void RateRowEditor::txtQty_KeyPress(int& key)
{
    keyNumeric(key);
}

// ---- buttons ---------------------------------------------------------------------------------

void RateRowEditor::cmdEl_Click()
{
    // The kind's master opens modally; the editor's own list is refreshed by Form_Activate, not
    // here.
    switch (cfg_.kind) {
    case ResourceKind::Material: ui::form<frmMaterials>().showModal(); break;
    case ResourceKind::Labour: ui::form<frmLabours>().showModal(); break;
    case ResourceKind::Machine: ui::form<frmMachines>().showModal(); break;
    }
}

void RateRowEditor::cmdOK_Click()
{
    // An empty description stops OK with the kind's message, and the opener's line is left
    // untouched.
    if (txtDesc.Text().isEmpty()) {
        ui::MsgBox(QString::fromLatin1(textsOf(cfg_.kind).noItem));
        txtDesc.SetFocus();
        return;
    }
    // A quantity that is empty, zero or negative is written back as 1.
    if (!(base::val(txtQty.Text()) > 0))
        txtQty.setText(QStringLiteral("1"));
    if (RateAnalysisHost* opener = host()) {
        ui::FlexGrid& grid = opener->linesGrid(cfg_.kind);
        // The grid row this dialog edits, read from the hidden lblrow.
        const int r = base::toWhole<int>(base::val(lblrow.Caption()));
        // c counts the columns: an undated line fills columns 0 to 5. A dated line fills 0 to 6
        // with the date in column 2, which moves the quantity, unit, rate and amount one column
        // right.
        int c = 0;
        grid.setTextMatrix(r, c++, lblID.Caption());
        grid.setTextMatrix(r, c++, txtDesc.Text());
        if (cfg_.dated)
            grid.setTextMatrix(r, c++, dtpdoc.Value() ? db::formatShortDate(*dtpdoc.Value()) : QString());
        // The quantity goes back in numeric form rather than exactly as typed.
        grid.setTextMatrix(r, c++, base::numText(base::val(txtQty.Text())));
        grid.setTextMatrix(r, c++, lblUnit.Caption());
        grid.setTextMatrix(r, c++, lblRate.Text());
        grid.setTextMatrix(r, c, lblAmt.Caption());
        // The opener's totals are recomputed before the dialog closes; the database is not
        // written.
        opener->calcTot();
    }
    Unload();
}

void RateRowEditor::cmdCancel_Click()
{
    // Cancel closes without touching the opener's grid.
    Unload();
}
