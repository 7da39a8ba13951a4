/*
 * Runs a dialog that builds one material line for the grid named grd on the calling form gCaller.
 * A MaterialLineKind shapes it: whether it is priced or dated, which stock figures it shows and
 * how its cells are laid out. Choosing a category narrows the materials. Clicking or leaving the
 * material runs lookUp, which fills the ID, unit, figures and balance for the caller's project
 * and, on priced lines, the supplier's rate. OK turns the controls into cells in layout order and
 * either overwrites the row held in the hidden lblrow or inserts a new row; showLine loads a grid
 * row back into the controls.
 */
#include "stores/MaterialLine.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Runtime.h"
#include "masters/frmMaterials.h"

#include <cmath>
#include <stdexcept>

using namespace ui;
using base::numText;
using base::val;

namespace stores {

// Only priced lines get key filtering on rate and tax and a live amount; a change to quantity,
// rate or tax recalculates it.
MaterialLine::MaterialLine(const char* name, MaterialLineKind kind) : Form(name), kind_(std::move(kind))
{
    // Typing a category and picking one both refill the material list.
    cmbCategory.Change = on(&MaterialLine::cmbCategory_Change);
    cmbCategory.Click = on(&MaterialLine::cmbCategory_Change);
    cmbCategory.KeyPress = [](int& key) { comboMatch(key); };
    txtDesc.Click = on(&MaterialLine::txtDesc_Click);
    txtDesc.LostFocus = on(&MaterialLine::txtDesc_LostFocus);
    txtDesc.KeyPress = [](int& key) { comboMatch(key); };
    txtQty.KeyPress = [](int& key) { keyNumeric(key); };
    if (kind_.priced) {
        txtRate.KeyPress = [](int& key) { keyNumeric(key); };
        txtTax.KeyPress = [](int& key) { keyNumeric(key); };
        txtQty.Change = on(&MaterialLine::txtQty_Change);
        txtRate.Change = on(&MaterialLine::txtQty_Change);
        txtTax.Change = on(&MaterialLine::txtQty_Change);
    }
    cmdEl.Click = on(&MaterialLine::cmdEl_Click);
    cmdOK.Click = on(&MaterialLine::cmdOK_Click);
    cmdCancel.Click = on(&MaterialLine::cmdCancel_Click);
}

void MaterialLine::design()
{
    setCaption(kind_.caption);
    constexpr int left = 120, lw = 1500, field = 1740, fw = 3600, h = 315, lh = 255, lo = 30, pitch = 420;
    // Gives the top of row k: row(3) is 120 + 3 × 420 = 1380.
    auto row = [](int k) { return 120 + k * pitch; };
    const unsigned categoryOrder = kind_.sortedLists ? 0u : FillOrder;
    // The category box takes FillOrder whenever lists are unsorted. The material box takes it only
    // when lists are unsorted and are either filled at load or kept in query order.
    const unsigned listOrder = !kind_.sortedLists && (kind_.listsAtLoad || kind_.listInQueryOrder) ? FillOrder : 0u;
    // A priced line's four rows take the date's place.
    const int buttons = kind_.priced ? (kind_.dated ? 12 : 11) : 8;
    // Entry controls take tab indexes 0 to 9 and labels take 20 and up, so the entry controls come
    // first in tab order.
    build({
        {Label1, "Label1", QStringLiteral("&Category"), {left, row(0) + lo, lw, lh}, 20},
        {cmbCategory, "cmbCategory", {}, {field, row(0), fw, h}, 0, categoryOrder},
        {Label2, "Label2", QStringLiteral("&Material"), {left, row(1) + lo, lw, lh}, 21},
        {txtDesc, "txtDesc", {}, {field, row(1), fw, h}, 1, listOrder},
        {Label3, "Label3", QStringLiteral("&ID"), {left, row(2) + lo, lw, lh}, 22},
        {lblID, "lblID", {}, {field, row(2), 1200, h}, 23},
        {Label4, "Label4", QStringLiteral("&Unit"), {field + 1320, row(2) + lo, 600, lh}, 24},
        {lblUnit, "lblUnit", {}, {field + 1980, row(2), fw - 1980, h}, 25},
        {Label8, "Label8", QStringLiteral("&Quantity"), {left, row(6) + lo, lw, lh}, 35},
        {txtQty, "txtQty", {}, {field, row(6), 1500, h}, 2, AlignRight},
        {cmdOK, "cmdOK", QStringLiteral("&OK"), {field + fw - 2550, row(buttons) + 60, 1215, 390}, 4, Default},
        {cmdCancel, "cmdCancel", QStringLiteral("&Cancel"), {field + fw - 1215, row(buttons) + 60, 1215, 390}, 5,
         Cancel},
        {lblrow, "lblrow", QStringLiteral("dont delete"), {left, row(buttons) + 60, 600, lh}, 37, Hidden},
    });
    if (kind_.priced)
        build({
            {Label11, "Label11", QStringLiteral("&Specification"), {left, row(7) + lo, lw, lh}, 38},
            {txtSpec, "txtSpec", {}, {field, row(7), fw, h}, 3},
            {Label12, "Label12", QStringLiteral("&Rate"), {left, row(8) + lo, lw, lh}, 39},
            {txtRate, "txtRate", {}, {field, row(8), 1500, h}, 7, AlignRight},
            {Label13, "Label13", QStringLiteral("&Tax"), {left, row(9) + lo, lw, lh}, 40},
            {txtTax, "txtTax", {}, {field, row(9), 1500, h}, 8, AlignRight},
            {Label14, "Label14", QStringLiteral("&Amount"), {left, row(10) + lo, lw, lh}, 41},
            {lblAmount, "lblAmount", {}, {field, row(10), 1500, h}, 42, AlignRight},
        });
    if (!kind_.priced || kind_.dated) {
        // The date row goes under the amount row (11) on priced lines and under the quantity row
        // (7) otherwise.
        const int at = kind_.priced ? 11 : 7;
        build({
            {Label9, "Label9", QStringLiteral("Required &Date"), {left, row(at) + lo, lw, lh}, 36},
            {dtpdod, "dtpdod", QStringLiteral("dd MMMM yyyy"), {field, row(at), 2200, h}, kind_.priced ? 9 : 3},
        });
    }
    if (kind_.masterButton)
        build({{cmdEl, "cmdEl", QStringLiteral("..."), {field + fw + 60, row(1), 400, h}, 6}});
    // The figures one under another, the balance beside the first.
    Label* captions[] = {&Label5, &Label6, &Label10};
    const char* captionNames[] = {"Label5", "Label6", "Label10"};
    // At most three figures get rows 3 to 5, with tab pairs 26-27, 28-29 and 30-31; the quantity
    // stays at row 6.
    for (std::size_t k = 0; k < kind_.figures.size() && k < 3; ++k) {
        const LineFigure& f = kind_.figures[k];
        const int top = row(3 + int(k)), tab = 26 + 2 * int(k);
        build({
            {*captions[k], captionNames[k], f.caption, {left, top + lo, lw, lh}, tab},
            {this->*f.label, f.name, {}, {field, top, 1500, h}, tab + 1, AlignRight},
        });
    }
    build({
        {Label7, "Label7", QStringLiteral("&Balance"), {left + 3300, row(3) + lo, 900, lh}, 33},
        {lblBalance, "lblBalance", {}, {left + 4260, row(3), 1200, h}, 34, AlignRight},
    });
    // Mnemonics are off so that an ampersand in a shown value is not taken as an access key.
    for (const LineFigure& f : kind_.figures) {
        (this->*f.label).setUseMnemonic(false);
        (this->*f.label).setBackColor(vbWhite);
    }
    for (Label* l : {&lblID, &lblUnit, &lblBalance, &lblAmount}) {
        l->setUseMnemonic(false);
        l->setBackColor(vbWhite);
    }
    // The height ends 240 below the buttons, which are 390 high.
    setClientSize(field + fw + 600, row(buttons) + 60 + 390 + 240);
}

void MaterialLine::Form_Load()
{
    // With listsAtLoad the lists are filled once here; otherwise Form_Activate refills them on
    // every activation.
    if (kind_.listsAtLoad) {
        matFill();
        catFill();
    }
}

void MaterialLine::Form_Activate()
{
    if (!kind_.listsAtLoad) {
        // The category box empties with its list, so the materials listed are all of them.
        catFill();
        matFill();
        // The date row exists only on unpriced or dated lines; it is reset to today on each
        // activation.
        if (!kind_.priced || kind_.dated)
            dtpdod.setValue(Now().date());
    }
    if (kind_.masterButton && !gRightMasters)
        cmdEl.setEnabled(false);
    // Without master rights, rate and tax cannot be typed in; they come only from proposeRate or a
    // row loaded by showLine.
    if (kind_.ratesNeedMasters) {
        txtRate.setLocked(!gRightMasters);
        txtTax.setLocked(!gRightMasters);
    }
    setBackColor(gBgColor);
}

namespace {
// Selects the materials the chosen supplier quotes at a nonzero rate; the ? takes the supplier.
const QString kQuotedBySupplier = QStringLiteral("MaterialID in (select MaterialID from [SRates] where SupplierID = ? and Rate <> 0)");
}

void MaterialLine::matFill()
{
    const QString category = cmbCategory.Text();
    QStringList where;
    std::vector<db::Value> params;
    // An empty category adds no filter. Each clause's parameter is pushed in the same order as its
    // ?.
    if (!category.isEmpty()) {
        where << QStringLiteral("Category = ?");
        params.emplace_back(category);
    }
    if (kind_.quotedOnly) {
        where << kQuotedBySupplier;
        params.emplace_back(supplier());
    }
    const QString filter = where.isEmpty() ? QString() : QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    // With no clauses, the query lists every material in stored order.
    const QStringList names = db::texts(QStringLiteral("select [Desc] from [Materials]%1 order by rowid").arg(filter), params);
    txtDesc.Clear();
    txtDesc.AddItems(names);
}

void MaterialLine::catFill()
{
    std::vector<db::Value> params;
    if (kind_.quotedOnly)
        params.emplace_back(supplier());
    // Each category appears once, ordered by the position of its first material.
    const QStringList categories =
        db::texts(QStringLiteral("select Category from [Materials] where Category is not null%1 group by Category "
                                 "order by min(rowid)")
                      .arg(kind_.quotedOnly ? QStringLiteral(" and ") + kQuotedBySupplier : QString()),
                  params);
    cmbCategory.Clear();
    cmbCategory.AddItems(categories);
}

void MaterialLine::cmbCategory_Change()
{
    matFill();
}

void MaterialLine::txtDesc_Click()
{
    lookUp();
}

void MaterialLine::txtDesc_LostFocus()
{
    lookUp();
}

QString MaterialLine::project() const
{
    // The project is the text of the caller's cmbProjectID combo, and is empty when there is no
    // caller or no such combo.
    auto* box = gCaller ? dynamic_cast<ComboBox*>(gCaller->control(QStringLiteral("cmbProjectID"))) : nullptr;
    return box ? box->Text() : QString();
}

QString MaterialLine::supplier() const
{
    // The supplier is read from the caller's cmbSupID combo in the same way.
    auto* box = gCaller ? dynamic_cast<ComboBox*>(gCaller->control(QStringLiteral("cmbSupID"))) : nullptr;
    return box ? box->Text() : QString();
}

// Without a rate of the supplier the boxes keep what was typed.
void MaterialLine::proposeRate(long material)
{
    db::Recordset rs;
    // Takes the supplier's first stored rate for the material; a null rate or tax is shown as 0.
    rs.open(QStringLiteral("select a.Rate, a.Tax from [SRates] a join [Materials] b on a.MaterialID = b.MaterialID "
                           "where a.SupplierID = ? and a.MaterialID = ? order by a.rowid limit 1"),
            {supplier(), material}, db::Recordset::ForwardOnly);
    if (rs.eof())
        return;
    const db::Value rate = rs.field(0), tax = rs.field(1);
    rs.close();
    txtRate.setText(base::format00(rate.isNull() ? 0.0 : rate.toDouble()));
    txtTax.setText(base::format00(tax.isNull() ? 0.0 : tax.toDouble()));
}

FlexGrid& MaterialLine::grid() const
{
    auto* g = gCaller ? dynamic_cast<FlexGrid*>(gCaller->control(QStringLiteral("grd"))) : nullptr;
    // Throws when the caller has no FlexGrid named grd, since OK has nowhere to place the line.
    if (!g)
        throw std::logic_error("The material line dialog was opened by a window without a grid.");
    return *g;
}

// A text that names no material keeps the material shown; its figures are worked out
// again all the same, for the project as it now stands.
void MaterialLine::lookUp()
{
    db::Recordset rs;
    rs.open(QStringLiteral("select MaterialID, Unit from [Materials] where [Desc] = ?"), {txtDesc.Text()},
            db::Recordset::ForwardOnly);
    if (!rs.eof()) {
        lblID.setCaption(rs.field(0).toString());
        lblUnit.setCaption(rs.field(1).toString());
        // A newly found material clears the quantity unless the kind keeps it.
        if (!kind_.keepsQuantity)
            txtQty.setText(QString());
    }
    rs.close();
    std::vector<Store> sums;
    for (const LineFigure& f : kind_.figures)
        sums.push_back(f.sum);
    // The ID shown, whether newly found or kept, selects the figures.
    const long material = base::toWhole(val(lblID.Caption()));
    // The sums are asked for in the kind's figure order, and the results are read back in that
    // order.
    const std::vector<db::Value> figures = storeQuantities(project(), material, sums);
    double from = 0, less = 0;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const LineFigure& f = kind_.figures[i];
        Label& shown = this->*f.label;
        // Plain figures are reformatted as numbers before they are shown.
        shown.setCaption(f.plain ? numText(val(storeText(figures[i]))) : storeText(figures[i]));
        // The balance is worked from the figures as shown.
        if (f.sum == kind_.balanceFrom)
            from = val(shown.Caption());
        if (f.sum == kind_.balanceLess)
            less = val(shown.Caption());
    }
    // A from-figure of 100 and a less-figure of 35 give 65; a sum the kind does not show counts as
    // 0.
    lblBalance.setCaption(numText(from - less));
    // keepsRate leaves a typed rate alone.
    if (kind_.priced && !kind_.keepsRate)
        proposeRate(material);
}

double MaterialLine::lineAmount() const
{
    const double q = val(txtQty.Text()), r = val(txtRate.Text()), t = val(txtTax.Text());
    // Tax is a percentage of the rate: a quantity of 10 at a rate of 50 with a tax of 18 gives 10
    // × (9 + 50) = 590.
    return q * (t * r * 0.01 + r);
}

void MaterialLine::txtQty_Change()
{
    lblAmount.setCaption(numText(lineAmount()));
}

void MaterialLine::cmdEl_Click()
{
    form<frmMaterials>().showModal();
}

std::vector<LineCell> MaterialLine::layout() const
{
    // A layout given by the kind takes the place of the default one.
    if (!kind_.layout.empty())
        return kind_.layout;
    // Builds the default order: two figures on an unpriced line give ID, Material, Unit, Figure1,
    // Figure2, Balance, Quantity, Date.
    std::vector<LineCell> cells{LineCell::ID, LineCell::Material, LineCell::Unit};
    const LineCell figureCells[] = {LineCell::Figure1, LineCell::Figure2, LineCell::Figure3};
    for (std::size_t k = 0; k < kind_.figures.size() && k < 3; ++k)
        cells.push_back(figureCells[k]);
    cells.insert(cells.end(), {LineCell::Balance, LineCell::Quantity});
    if (kind_.priced)
        cells.insert(cells.end(), {LineCell::Spec, LineCell::Rate, LineCell::Tax, LineCell::Amount});
    else
        cells.push_back(LineCell::Date);
    return cells;
}

namespace {

int figureIndex(LineCell c)
{
    // Figure1 gives 0. The result indexes kind_.figures through at(), which throws for a figure
    // cell that has no figure.
    return int(c) - int(LineCell::Figure1);
}

} // namespace

QStringList MaterialLine::lineCells() const
{
    // plainCells rewrites figures, rate and tax as numbers; otherwise the text is copied as shown.
    auto number = [this](const QString& text) { return kind_.plainCells ? numText(val(text)) : text; };
    QStringList cells;
    for (LineCell c : layout()) {
        switch (c) {
        case LineCell::ID: cells << lblID.Caption(); break;
        case LineCell::Material: cells << txtDesc.Text(); break;
        case LineCell::Unit: cells << lblUnit.Caption(); break;
        case LineCell::Figure1:
        case LineCell::Figure2:
        case LineCell::Figure3: cells << number((this->*kind_.figures.at(figureIndex(c)).label).Caption()); break;
        case LineCell::Balance: cells << lblBalance.Caption(); break;
        case LineCell::Quantity: cells << numText(val(txtQty.Text())); break;
        case LineCell::Date: {
            const std::optional<QDate> date = dtpdod.Value();
            // A missing date leaves the cell empty.
            cells << (date ? db::formatShortDate(*date) : QString());
            break;
        }
        case LineCell::Spec: cells << txtSpec.Text(); break;
        case LineCell::Rate: cells << number(txtRate.Text()); break;
        case LineCell::Tax: cells << number(txtTax.Text()); break;
        case LineCell::Amount: cells << numText(lineAmount()); break;
        }
    }
    return cells;
}

// The amount is shown last: the quantity, rate and tax put in before it work out
// one of their own.
void MaterialLine::showLine(const FlexGrid& g, int r)
{
    // The row is kept so that OK can write back to it when the kind edits rows.
    lblrow.setCaption(QString::number(r));
    const std::vector<LineCell> cells = layout();
    int amountColumn = -1;
    // Grid column col holds the cell at position col of the layout.
    for (int col = 0; col < int(cells.size()); ++col) {
        const QString text = g.TextMatrix(r, col);
        switch (cells[col]) {
        case LineCell::ID: lblID.setCaption(text); break;
        case LineCell::Material: txtDesc.setText(text); break;
        case LineCell::Unit: lblUnit.setCaption(text); break;
        case LineCell::Figure1:
        case LineCell::Figure2:
        case LineCell::Figure3: (this->*kind_.figures.at(figureIndex(cells[col])).label).setCaption(text); break;
        case LineCell::Balance: lblBalance.setCaption(text); break;
        case LineCell::Quantity: txtQty.setText(text); break;
        case LineCell::Date: {
            const QDate date = db::parseShortDate(text);
            // Text that is not a date leaves the picker's value as it was.
            if (date.isValid())
                dtpdod.setValue(date);
            break;
        }
        case LineCell::Spec: txtSpec.setText(text); break;
        case LineCell::Rate: txtRate.setText(text); break;
        case LineCell::Tax: txtTax.setText(text); break;
        case LineCell::Amount: amountColumn = col; break;
        }
    }
    if (amountColumn >= 0)
        lblAmount.setCaption(g.TextMatrix(r, amountColumn));
}

void MaterialLine::cmdOK_Click()
{
    if (txtDesc.Text().isEmpty()) {
        MsgBox(QStringLiteral("Select a Material"));
        txtDesc.SetFocus();
        return;
    }
    // A blank, zero or negative quantity is saved as 1.
    if (val(txtQty.Text()) <= 0)
        txtQty.setText(QStringLiteral("1"));
    // An amount past what a number holds would be listed as "Infinity" and total as 0.
    if (kind_.priced && !std::isfinite(lineAmount())) {
        MsgBox(QStringLiteral("Overflow"));
        txtQty.SetFocus();
        return;
    }
    FlexGrid& g = grid();
    const QStringList cells = lineCells();
    if (kind_.editsRow) {
        // The row comes from lblrow, set by showLine; columns beyond either the cells or the grid
        // are skipped.
        const int r = base::toWhole<int>(val(lblrow.Caption()));
        for (int c = 0; c < cells.size() && c < g.Cols(); ++c)
            g.setTextMatrix(r, c, cells[c]);
        Unload();
        return;
    }
    // The new line is inserted before the grid's last row, so that row stays at the bottom.
    g.AddItem(cells.join(QLatin1Char('\t')), g.Rows() - 1);
    // The dialog stays open and is cleared for the next line.
    txtDesc.setText(QString());
    for (const LineFigure& f : kind_.figures)
        (this->*f.label).setCaption(QString());
    for (Label* l : {&lblID, &lblBalance, &lblUnit})
        l->setCaption(QString());
    txtQty.setText(QString());
    if (kind_.priced) {
        for (TextBox* t : {&txtSpec, &txtRate, &txtTax})
            t->setText(QString());
        lblAmount.setCaption(QString());
    }
    txtDesc.SetFocus();
}

void MaterialLine::cmdCancel_Click()
{
    Unload();
}

} // namespace stores
