/*
 * Runs the rate-picker window. Form_Activate() refills the grid each time the window is shown,
 * binding the item ID read from the hidden label the opener set to cfg_.query. A double-click or
 * Select hands the current row to the member's pickRow(), then unloads the picker. setCallerText()
 * is how a member writes a value into a named text box or combo box of the window in gCaller.
 */
#include "masters/RatePicker.h"

#include "masters/RateRows.h"

#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

namespace {

constexpr int kPickerWidth = 6100;

} // namespace

RatePicker::RatePicker(const char* name) : ui::Form(name)
{
    grd.DblClick = on(&RatePicker::grd_DblClick);
    cmdOK.Click = on(&RatePicker::cmdOK_Click);
    cmdCancel.Click = on(&RatePicker::cmdCancel_Click);
}

void RatePicker::design()
{
    setCaption(cfg_.caption);
    constexpr int left = 240, gridTop = 660, gridHeight = 3615, gap = 120;
    constexpr int buttonWidth = 1095, buttonHeight = 375;
    const int right = left + kPickerWidth;
    const int buttons = gridTop + gridHeight + gap;
    // The hidden ID label sits where Label1 does. Only its caption is used, as grdFill()'s bound
    // value.
    build({
        {grd, "grd", cfg_.format, {left, gridTop, kPickerWidth, gridHeight}, 0},
        {cmdOK, "cmdOK", QStringLiteral("&Select"), {right - 2 * buttonWidth - gap, buttons, buttonWidth, buttonHeight},
         1, ui::Default},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {right - buttonWidth, buttons, buttonWidth, buttonHeight}, 2,
         ui::Cancel},
        {Label1, "Label1", cfg_.itemCaption, {left, 270, 1095, 255}, 3},
        {*cfg_.item, cfg_.itemName, {}, {left + 1215, 270, kPickerWidth - 1215, 255}, 4},
        {*cfg_.itemID, cfg_.itemIDName, {}, {left, 270, 1095, 255}, 5, ui::Hidden},
    });
    // the item's name shows as the data holds it
    cfg_.item->setUseMnemonic(false);
    setClientSize(right + left, buttons + buttonHeight + 240);
}

void RatePicker::Form_Load()
{
    grd.setCols(4);
    for (int c = 0; c < 4; ++c)
        grd.setColWidth(c, cfg_.widths[c]);
    grd.setWidth(kPickerWidth);
}

void RatePicker::Form_Activate()
{
    // The grid is refilled on every activation, so a new item set by the opener shows that item's
    // parties.
    grdFill();
    setBackColor(gBgColor);
    grd.setBackColorBkg(gBgColor);
}

void RatePicker::grdFill()
{
    grdClear();
    db::Recordset rs;
    // The ID caption goes through base::val, so the one bound value is a number.
    rs.open(cfg_.query, {base::val(cfg_.itemID->Caption())}, db::Recordset::ForwardOnly);
    const QChar tab = QLatin1Char('\t');
    for (; !rs.eof(); rs.moveNext())
        grd.AddItem(rs.field(0).toString() + tab + base::properCase(rs.field(1).toString()) + tab + figureText(rs.field(2))
                        + tab + figureText(rs.field(3)),
                    grd.Rows() - 1);
}

void RatePicker::grdClear()
{
    clearKeyedRows(grd);
}

void RatePicker::pick()
{
    const int row = grd.Row();
    // A row in the titles, or a row without a party, picks nothing, and the window stays open.
    if (row < grd.FixedRows() || grd.TextMatrix(row, 0).isEmpty())
        return;
    pickRow(row);
    Unload();
}

void RatePicker::grd_DblClick()
{
    pick();
}

void RatePicker::cmdOK_Click()
{
    pick();
}

void RatePicker::cmdCancel_Click()
{
    Unload();
}

void RatePicker::setCallerText(const char* control, const QString& text)
{
    // A null gCaller, or a control that is neither a text box nor a combo box, ends in UiError
    // 424.
    ui::Control* c = gCaller ? gCaller->control(QString::fromLatin1(control)) : nullptr;
    if (auto* box = dynamic_cast<ui::TextBox*>(c))
        box->setText(text);
    else if (auto* combo = dynamic_cast<ui::ComboBox*>(c))
        combo->setText(text);
    else
        throw ui::UiError(424, QStringLiteral("Object required"));
}
