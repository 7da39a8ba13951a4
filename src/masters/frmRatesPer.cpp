/*
 * Edits the machinery, contingency, water and overhead percentages of works, chosen by work-type
 * name or all at once. design lays out and wires the controls, Form_Load fills the type list, and
 * Save asks for confirmation, rounds the four inputs, updates the Works rows and re-rates every
 * work from its stored parts. The update and the re-rating run in one transaction that commits
 * only when both succeed.
 */
#include "masters/frmRatesPer.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "masters/RateUpdate.h"

#include <exception>

using namespace ui;

namespace {
// Added ahead of the type names; Save compares the box text with it to pick the update that has no
// type filter.
const QString kAllItems = QStringLiteral("All Items");
}

frmRatesPer::frmRatesPer() : Form("frmRatesPer") {}

void frmRatesPer::design()
{
    setCaption(QStringLiteral("Rates"));
    // Rows are pitch units apart: row 2's box top is 240 + 2 × 420 = 1080, and its label sits 30
    // lower so it lines up with the 315-high box.
    constexpr int left = 240, labelWidth = 2295, boxLeft = 2655, boxWidth = 2535, pitch = 420;
    auto top = [](int row) { return 240 + row * pitch; };
    // The two buttons are right-aligned to the boxes: Exit spans 4095 to 5190, the boxes' right
    // edge, and Save spans 2880 to 3975, leaving a 120 gap.
    build({
        {Label1, "Label1", QStringLiteral("Work &Type"), {left, top(0) + 30, labelWidth, 255}, 0},
        {cmbTypeID, "cmbTypeID", {}, {boxLeft, top(0), boxWidth, 315}, 1, Sorted},
        {Label2, "Label2", QStringLiteral("&Machinery"), {left, top(1) + 30, labelWidth, 255}, 2},
        {txtMac, "txtMac", {}, {boxLeft, top(1), boxWidth, 315}, 3},
        {Label3, "Label3", QStringLiteral("&Sundries && Contingencies"), {left, top(2) + 30, labelWidth, 255}, 4},
        {txtContigencies, "txtContigencies", {}, {boxLeft, top(2), boxWidth, 315}, 5},
        {Label4, "Label4", QStringLiteral("&Water && Electricty"), {left, top(3) + 30, labelWidth, 255}, 6},
        {txtWater, "txtWater", {}, {boxLeft, top(3), boxWidth, 315}, 7},
        {Label5, "Label5", QStringLiteral("&OH && CP"), {left, top(4) + 30, labelWidth, 255}, 8},
        {txtOH, "txtOH", {}, {boxLeft, top(4), boxWidth, 315}, 9},
        {cmdSave, "cmdSave", QStringLiteral("&Save"), {boxLeft + boxWidth - 2 * 1095 - 120, top(5) + 120, 1095, 375},
         10, Default},
        {cmdExit, "cmdExit", QStringLiteral("E&xit"), {boxLeft + boxWidth - 1095, top(5) + 120, 1095, 375}, 11,
         Cancel},
    });
    // Width 2655 + 2535 + 240 = 5430 repeats the left margin on the right; height 2340 + 120 + 375
    // + 240 = 3075 leaves 240 below the buttons.
    setClientSize(boxLeft + boxWidth + left, top(5) + 120 + 375 + 240);
    cmbTypeID.KeyPress = on(&frmRatesPer::cmbTypeID_KeyPress);
    cmdSave.Click = on(&frmRatesPer::cmdSave_Click);
    cmdExit.Click = on(&frmRatesPer::cmdExit_Click);
}

void frmRatesPer::Form_Load()
{
    typeFill();
}

void frmRatesPer::Form_Activate()
{
    // gBgColor is read again on each activation, not only once on load.
    setBackColor(gBgColor);
}

void frmRatesPer::typeFill()
{
    db::Recordset rs;
    // The query has no distinct, so two work types that share a name both appear in the list.
    rs.open(QStringLiteral("select TypeName from [Work Types]"), db::Recordset::ForwardOnly);
    // Clearing first keeps a repeated call from listing each type twice.
    cmbTypeID.Clear();
    cmbTypeID.AddItem(kAllItems);
    for (; !rs.eof(); rs.moveNext())
        cmbTypeID.AddItem(rs.field(0).toString());
}

void frmRatesPer::rateUpdate()
{
    rerateWorksFromStoredParts();
}

void frmRatesPer::cmbTypeID_KeyPress(int& key)
{
    comboMatch(key);
}

void frmRatesPer::cmdSave_Click()
{
    // Any answer other than Yes returns with no change to any work.
    if (MsgBox(QStringLiteral("Are You Sure?"), vbYesNo | vbCritical) != vbYes)
        return;
    try {
        // Each percentage is parsed with val and rounded to two places, e.g. "7.456" is stored as
        // 7.46.
        const double mac = base::Round(base::val(txtMac.Text()), 2);
        const double cont = base::Round(base::val(txtContigencies.Text()), 2);
        const double wat = base::Round(base::val(txtWater.Text()), 2);
        const double oh = base::Round(base::val(txtOH.Text()), 2);
        // The text is used as typed, so a name that matches no work type updates no rows but the
        // re-rating below still runs and commits.
        const QString type = cmbTypeID.Text();

        // The percentages and the re-rating stand or fall together: a failure
        // leaves every work as it was.
        db::Transaction trans;
        // QString comparison is case-sensitive, so typing "all items" takes the filtered branch
        // and matches only a type of that exact name.
        if (type != kAllItems)
            // every type of that name: a renamed type may share it
            gConn.execute(QStringLiteral("update [Works] set MacPer = ?, ContPer = ?, WatPer = ?, OHPer = ? "
                                         "where TypeID in (select TypeID from [Work Types] where TypeName = ?)"),
                          {mac, cont, wat, oh, type});
        else
            gConn.execute(QStringLiteral("update [Works] set MacPer = ?, ContPer = ?, WatPer = ?, OHPer = ?"),
                          {mac, cont, wat, oh});
        // Runs after the update inside the same transaction, so the re-rating sees the new
        // percentages.
        rateUpdate();
        trans.commit();
    } catch (const std::exception& e) {
        // The error text is shown and the function returns before the "Data Saved" message.
        MsgBox(db::describe(e));
        return;
    }
    MsgBox(QStringLiteral("Data Saved.."));
}

void frmRatesPer::cmdExit_Click()
{
    Unload();
}
