/*
 * Base of the concrete member volume calculators. design places the description and count boxes,
 * lets the subclass lay out its own entries from 1020, then places the volume box, buttons and
 * hidden row label below what it returns. Form_Activate paints the form and the subclass's
 * containers before calling activated. cmdOK_Click multiplies the count by the volume, asks the
 * subclass for the cells, and writes them into frmPConcretes' grid. It either overwrites row
 * lblSrow or inserts a new line before the last row.
 */
#include "components/VolumeCalculator.h"

#include "components/frmPConcretes.h"
#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/globals.h"

#include <QStringList>

namespace components {

using base::numText;
using base::val;

VolumeCalculator::VolumeCalculator(const char* name, Config config) : ui::Form(name), cfg_(std::move(config))
{
    cmdOK.Click = on(&VolumeCalculator::cmdOK_Click);
    cmdCancel.Click = on(&VolumeCalculator::cmdCancel_Click);
    numeric({&txtVolume});
}

void VolumeCalculator::entry(ui::Label& label, const char* labelName, const QString& caption, ui::TextBox& box,
                             const char* boxName, int top, int tab, int left, ui::Control* container)
{
    // The label is 30 lower than the box and the box starts 1800 to its right. The label takes tab
    // index tab and the box tab + 1, inside container when one is given.
    build({
        {label, labelName, caption, {left, top + 30, 1700, 255}, tab, 0, {}, container},
        {box, boxName, {}, {left + 1800, top, 1200, 315}, tab + 1, ui::AlignRight, {}, container},
    });
}

void VolumeCalculator::numeric(std::initializer_list<ui::Control*> boxes)
{
    for (ui::Control* c : boxes)
        c->KeyPress = [](int& key) { keyNumeric(key); };
}

QString VolumeCalculator::number(const QString& text)
{
    return numText(val(text));
}

void VolumeCalculator::design()
{
    setCaption(cfg_.caption);
    build({
        {lblDesc, "lblDesc", QStringLiteral("&Description"), {120, 150, 1700, 255}, 0},
        {txtDesc, "txtDesc", cfg_.desc, {1920, 120, 3000, 315}, 1},
        {lblNos, "lblNos", QStringLiteral("&Nos"), {120, 570, 1700, 255}, 2},
        {txtNos, "txtNos", cfg_.nos, {1920, 540, 1200, 315}, 3, ui::AlignRight},
    });
    // The subclass returns the bottom of its entries; frmCyl returns 1020 + 840 = 1860, so the
    // volume row starts at 1980.
    const int top = designEntries(1020) + 120;
    build({
        {lblVolume, "lblVolume", cfg_.volumeCaption, {120, top + 30, 1700, 255}, 90},
        {txtVolume, "txtVolume", {}, {1920, top, 1200, 315}, 91, ui::AlignRight},
        {cmdOK, "cmdOK", QStringLiteral("&OK"), {cfg_.width - 2430, top + 480, 1095, 375}, 92, ui::Default},
        {cmdCancel, "cmdCancel", QStringLiteral("&Cancel"), {cfg_.width - 1215, top + 480, 1095, 375}, 93,
         ui::Cancel},
        {lblSrow, "lblSrow", QStringLiteral("Dont Delete"), {120, top + 480, 1000, 255}, 94, ui::Hidden},
    });
    setClientSize(cfg_.width, top + 480 + 375 + 180);
}

void VolumeCalculator::Form_Activate()
{
    setBackColor(gBgColor);
    for (ui::Control* c : painted())
        c->setBackColor(gBgColor);
    // Subclass activation runs only after the dialog and its containers are painted.
    activated();
}

int VolumeCalculator::targetRow() const
{
    return base::toWhole<int>(val(lblSrow.Caption()));
}

void VolumeCalculator::cmdOK_Click()
{
    // For example, a count of 3 and a volume of 0.333 give 0.999, stored as 1 after rounding.
    const double total = base::Round(val(txtNos.Text()) * val(txtVolume.Text()), 2);
    const int row = targetRow();
    frmPConcretes& members = ui::form<frmPConcretes>();
    ui::FlexGrid& grid = members.grd;
    const Cells c = cells(row != 0, total);
    // An edit row outside the grid's member rows writes nothing, yet the dialog still closes.
    if (row != 0) {
        // only a member row is written over, never the titles
        if (row >= grid.FixedRows() && row < grid.Rows())
            for (int col = colDesc; col < memberColumns; ++col)
                if (c[col])
                    grid.setTextMatrix(row, col, *c[col]);
    } else {
        // Column 0 of a new line is the member type chosen in the members window; unset cells
        // become empty.
        QStringList line{QString::number(members.chosenType())};
        for (int col = colDesc; col < memberColumns; ++col)
            line << c[col].value_or(QString());
        // The tab-joined line goes in at index Rows() - 1, which keeps the grid's last row last.
        grid.AddItem(line.join(QLatin1Char('\t')), grid.Rows() - 1);
    }
    Unload();
}

void VolumeCalculator::cmdCancel_Click()
{
    Unload();
}

} // namespace components
