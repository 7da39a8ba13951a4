/*
 * Edits the five footer notes of a project, which are columns FN1 to FN5 of its [Projects] row.
 * notes() and kColumns pair each box with its column by index. Form_Load lists the projects and
 * shows any handed-in gOpenProjectID. Each activation and each project click reload the five
 * boxes, and Save writes all five back in one update of the existing row.
 */
#include "projects/frmPNotes.h"

#include "core/KeyRoutines.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

using namespace ui;

namespace {
// Entry i is the column for notes()[i], so the order here must match txtFN1 to txtFN5.
const char* const kColumns[] = {"FN1", "FN2", "FN3", "FN4", "FN5"};
}

frmPNotes::frmPNotes() : Form("frmPNotes") {}

void frmPNotes::design()
{
    setCaption(QStringLiteral("Footer Notes"));
    // Note i sits at 660 + 735·i, and the buttons sit at top(5) = 4335. The client size comes to
    // 7020 by 4965.
    constexpr int label = 240, field = 1380, width = 5400, h = 630, pitch = 735;
    auto top = [&](int i) { return 660 + i * pitch; };
    build({
        {lblProjectID, "lblProjectID", QStringLiteral("Project &ID"), {label, 270, 1080, 255}, 0},
        {cmbProjectID, "cmbProjectID", {}, {field, 240, 2880, 315}, 1, Sorted},
        {lblFN1, "lblFN1", QStringLiteral("Note &1"), {label, top(0) + 30, 1080, 255}, 2},
        {txtFN1, "txtFN1", {}, {field, top(0), width, h}, 3, MultiLine | VScroll},
        {lblFN2, "lblFN2", QStringLiteral("Note &2"), {label, top(1) + 30, 1080, 255}, 4},
        {txtFN2, "txtFN2", {}, {field, top(1), width, h}, 5, MultiLine | VScroll},
        {lblFN3, "lblFN3", QStringLiteral("Note &3"), {label, top(2) + 30, 1080, 255}, 6},
        {txtFN3, "txtFN3", {}, {field, top(2), width, h}, 7, MultiLine | VScroll},
        {lblFN4, "lblFN4", QStringLiteral("Note &4"), {label, top(3) + 30, 1080, 255}, 8},
        {txtFN4, "txtFN4", {}, {field, top(3), width, h}, 9, MultiLine | VScroll},
        {lblFN5, "lblFN5", QStringLiteral("Note &5"), {label, top(4) + 30, 1080, 255}, 10},
        {txtFN5, "txtFN5", {}, {field, top(4), width, h}, 11, MultiLine | VScroll},
        {cmdSave, "cmdSave", QStringLiteral("&Save"), {field + width - 2550, top(5), 1215, 390}, 12, Default},
        {cmdExit, "cmdExit", QStringLiteral("E&xit"), {field + width - 1215, top(5), 1215, 390}, 13, Cancel},
    });
    setClientSize(field + width + 240, top(5) + 390 + 240);
    // Each note holds at most 250 characters.
    for (TextBox* t : notes())
        t->setMaxLength(250);

    cmbProjectID.Click = on(&frmPNotes::cmbProjectID_Click);
    cmbProjectID.KeyPress = on(&frmPNotes::cmbProjectID_KeyPress);
    // handingIn_ keeps the handed-in ID as it was handed, even if it is not listed.
    cmbProjectID.Change = [this] {
        if (!handingIn_)
            comboListed(cmbProjectID);
    };
    cmdSave.Click = on(&frmPNotes::cmdSave_Click);
    cmdExit.Click = on(&frmPNotes::cmdExit_Click);
}

std::array<TextBox*, 5> frmPNotes::notes()
{
    return {&txtFN1, &txtFN2, &txtFN3, &txtFN4, &txtFN5};
}

void frmPNotes::prjFill()
{
    db::Recordset rs;
    rs.open(QStringLiteral("select [ProjectID] from [Projects] order by rowid"), db::Recordset::ForwardOnly);
    cmbProjectID.Clear();
    for (; !rs.eof(); rs.moveNext())
        cmbProjectID.AddItem(rs.field(0).toString());
}

void frmPNotes::Form_Load()
{
    prjFill();
    if (!gOpenProjectID.isEmpty()) {
        handingIn_ = true;
        cmbProjectID.setText(gOpenProjectID);
        handingIn_ = false;
    }
}

void frmPNotes::Form_Activate()
{
    setBackColor(gBgColor);
    // Reloading on every activation makes the notes follow whatever ID shows, including one set
    // during Form_Load.
    cmbProjectID_Click();
}

void frmPNotes::cmbProjectID_Click()
{
    db::Recordset rs;
    rs.open(QStringLiteral("select [FN1], [FN2], [FN3], [FN4], [FN5] from [Projects] where [ProjectID] = ?"),
            {cmbProjectID.Text()}, db::Recordset::ReadOnly);
    // An unknown ID empties all five boxes, so the previous project's notes don't linger.
    const bool found = !rs.eof();
    const auto boxes = notes();
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(found ? rs.field(kColumns[i]).toString() : QString());
}

void frmPNotes::cmbProjectID_KeyPress(int& key)
{
    comboMatch(key);
}

void frmPNotes::cmdSave_Click()
{
    const QString id = cmbProjectID.Text();
    if (id.isEmpty()) {
        MsgBox(QStringLiteral("Project ID can't be blank"));
        cmbProjectID.SetFocus();
        return;
    }
    try {
        db::Recordset rs;
        rs.open(QStringLiteral("select * from [Projects] where [ProjectID] = ?"), {id}, db::Recordset::Editable);
        // Save never adds a row: an ID that is not stored is refused.
        if (rs.eof()) {
            MsgBox(QStringLiteral("Invalid Project ID"));
            cmbProjectID.SetFocus();
            return;
        }
        const auto boxes = notes();
        // All five columns are written every time, whether or not a box changed.
        for (size_t i = 0; i < boxes.size(); ++i)
            rs.setField(kColumns[i], boxes[i]->Text()); // an emptied note is an empty text
        rs.update();
    } catch (const std::exception& e) {
        // Any exception ends the save with its message, and "Saved.." is not shown.
        MsgBox(QString::fromUtf8(e.what()));
        return;
    }
    MsgBox(QStringLiteral("Saved.."));
}

void frmPNotes::cmdExit_Click()
{
    Unload();
}
