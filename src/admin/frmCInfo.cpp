/*
 * Edits the seven company texts kept in the settings row. On activation each text is read as plain
 * text into its box. Save writes every box back scrambled and then copies the plain values into
 * the variables the program reads them from.
 */
#include "admin/frmCInfo.h"

#include "core/Settings.h"
#include "core/base/Codec.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

using namespace ui;

frmCInfo::frmCInfo() : Form("frmCInfo") {}

void frmCInfo::design()
{
    setCaption(QStringLiteral("Company Info"));
    setClientSize(7200, 4860);
    build({
        {Label1, "Label1", QStringLiteral("&Licensed To"), {180, 240, 1500, 255}, 0},
        {txtLTo, "txtLTo", {}, {1800, 180, 5220, 315}, 1},
        {Label2, "Label2", QStringLiteral("Page Header &1"), {180, 660, 1500, 255}, 2},
        {txtH1, "txtH1", {}, {1800, 600, 5220, 315}, 3},
        {Label3, "Label3", QStringLiteral("Page Header &2"), {180, 1080, 1500, 255}, 4},
        {txtH2, "txtH2", {}, {1800, 1020, 5220, 315}, 5},
        {Label4, "Label4", QStringLiteral("Page Header &3"), {180, 1500, 1500, 255}, 6},
        {txtH3, "txtH3", {}, {1800, 1440, 5220, 315}, 7},
        {Label5, "Label5", QStringLiteral("Page Header &4"), {180, 1920, 1500, 255}, 8},
        {txtH4, "txtH4", {}, {1800, 1860, 5220, 315}, 9},
        {Label6, "Label6", QStringLiteral("Line &1"), {180, 2340, 1500, 255}, 10},
        {txtF1, "txtF1", {}, {1800, 2280, 5220, 780}, 11, MultiLine | VScroll},
        {Label7, "Label7", QStringLiteral("Line &2"), {180, 3180, 1500, 255}, 12},
        {txtF2, "txtF2", {}, {1800, 3120, 5220, 780}, 13, MultiLine | VScroll},
        {cmdSave, "cmdSave", QStringLiteral("&Save"), {4470, 4260, 1215, 390}, 14, Default},
        {cmdExit, "cmdExit", QStringLiteral("E&xit"), {5805, 4260, 1215, 390}, 15, Cancel},
    });
    txtLTo.setMaxLength(50);
    txtH1.setMaxLength(90);
    txtH2.setMaxLength(50);
    txtH3.setMaxLength(50);
    txtH4.setMaxLength(50);
    txtF1.setMaxLength(100);
    txtF2.setMaxLength(100);

    cmdSave.Click = on(&frmCInfo::cmdSave_Click);
    cmdExit.Click = on(&frmCInfo::cmdExit_Click);
}

// The order must match settings::companyTexts(), because loading and saving pair boxes with
// columns by index. Reordering either list would store texts under the wrong columns.
std::array<TextBox*, 7> frmCInfo::textBoxes()
{
    return {&txtLTo, &txtH1, &txtH2, &txtH3, &txtH4, &txtF1, &txtF2};
}

void frmCInfo::Form_Activate()
{
    db::Recordset rs;
    settings::openRow(rs);
    const auto boxes = textBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(settings::plainText(rs, settings::companyTexts()[i].column));
    rs.close();
    setBackColor(gBgColor);
}

void frmCInfo::cmdSave_Click()
{
    // Only the licensed name is required; blank header and footer lines are saved as they are.
    if (txtLTo.Text().isEmpty()) {
        MsgBox(QStringLiteral("Licensed To can't be blank."));
        txtLTo.SetFocus();
        return;
    }
    const auto boxes = textBoxes();
    const auto& columns = settings::companyTexts();
    db::Recordset rs;
    settings::openRow(rs);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        rs.setField(columns[i].column, base::scrambleText(boxes[i]->Text()));
    rs.update();
    rs.close();
    // The in-memory copies change only after update() returns. A write that throws leaves them as
    // they were.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        *columns[i].variable = boxes[i]->Text();
    MsgBox(QStringLiteral("Saved.."));
}

void frmCInfo::cmdExit_Click()
{
    Unload();
}
