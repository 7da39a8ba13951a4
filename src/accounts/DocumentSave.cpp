/*
 * Runs the save dialog that a document form opens for one kind of document, as described by
 * DocumentNumbering. On load it offers the next internal number for the owner's project. The first
 * button saves and, after a save, prints. Leaving after a save refills the owner's grid. The
 * internal number is computed once for the offer and again inside the transaction, so the number
 * written is the one the database gives at save time, not the one shown. saved_ decides both the
 * first button's role and whether unloading refills the owner, and documentId_ carries the number
 * to printing and to the report selection.
 */
#include "accounts/DocumentSave.h"

#include "accounts/DocumentForm.h"
#include "core/KeyRoutines.h"
#include "core/Openers.h"
#include "core/SaveChecks.h"
#include "core/db/Connection.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

using namespace ui;

namespace accounts {

DocumentSave::DocumentSave(const char* name, DocumentNumbering numbering)
    : Form(name), numbering_(std::move(numbering))
{
    cmdOK.Click = on(&DocumentSave::cmdOK_Click);
    cmdCancel.Click = on(&DocumentSave::cmdCancel_Click);
}

// Only one of cmbTenderID and cmbCntID is built, chosen by numbering_.tenderParty; partyLabel and
// reportSelection read the same flag, so they always use the label that exists.
void DocumentSave::designCommon(const ui::Rect& okButton, const ui::Rect& cancelButton, int okTab, int cancelTab)
{
    const QString dontDelete = QStringLiteral("dont delete");
    build({
        {cmdOK, "cmdOK", QStringLiteral("&Save"), okButton, okTab},
        {cmdCancel, "cmdCancel", QStringLiteral("&Cancel"), cancelButton, cancelTab},
        {cmbProjectID, "cmbProjectID", dontDelete, {120, 0, 900, 255}, 90, Hidden},
        {lblBNo, "lblBNo", dontDelete, {2040, 0, 900, 255}, 92, Hidden},
    });
    if (numbering_.tenderParty)
        build({{cmbTenderID, "cmbTenderID", dontDelete, {1080, 0, 900, 255}, 91, Hidden}});
    else
        build({{cmbCntID, "cmbCntID", dontDelete, {1080, 0, 900, 255}, 91, Hidden}});
}

// The table and column are spliced into the SQL text; only the project is bound. With no rows for
// the project, max is null and null + 1 stays null, so the result is 1. Ids 3 and 7 give 8, and
// gaps are never reused.
long DocumentSave::nextDocID(const QString& table, const QString& column, const QString& project)
{
    const db::Value next =
        gConn.scalar(QStringLiteral("select max([%1]) + 1 from [%2] where ProjectID = ?").arg(column, table), {project});
    return next.isNull() ? 1 : long(next.toLongLong());
}

long DocumentSave::nextDocID(const QString& table, const QString& column)
{
    const db::Value next = gConn.scalar(QStringLiteral("select max([%1]) + 1 from [%2]").arg(column, table));
    return next.isNull() ? 1 : long(next.toLongLong());
}

ui::Label& DocumentSave::partyLabel()
{
    return numbering_.tenderParty ? cmbTenderID : cmbCntID;
}

// While the document form is loaded, its cmbProjectID is read live, so a project changed after the
// dialog opened is followed. If that control is missing or is not a ComboBox, the caption the form
// wrote into the hidden label is used.
QString DocumentSave::ownerProject() const
{
    const DocumentForm* form = owner();
    const auto* box =
        form && form->loaded() ? dynamic_cast<const ComboBox*>(form->control(QStringLiteral("cmbProjectID"))) : nullptr;
    return box ? box->Text() : cmbProjectID.Caption();
}

QString DocumentSave::numberText() const
{
    return QString::number(documentId_);
}

ReportSelection DocumentSave::reportSelection() const
{
    ReportSelection s;
    s.project = cmbProjectID.Caption();
    if (numbering_.tenderParty)
        s.tender = cmbTenderID.Caption();
    else
        s.party = cmbCntID.Caption();
    s.document = documentId_;
    s.number = lblBNo.Caption();
    return s;
}

void DocumentSave::Form_Load()
{
    // Resetting both on each load lets a reopened dialog start unsaved, with the button still
    // saving rather than printing.
    saved_ = false;
    documentId_ = 0;
    offerNumber(nextDocID(numbering_.table, numbering_.idColumn, ownerProject()));
}

// Leaving after a save, whichever way, shows the saved document among the earlier
// ones: a grid left as it was would offer the same lines for billing again.
void DocumentSave::Form_Unload(int&)
{
    if (!saved_)
        return;
    // Cleared before the refill, so a later unload without a new save leaves the owner's grid
    // alone.
    saved_ = false;
    DocumentForm* form = owner();
    if (form && form->loaded())
        form->grdFill();
}

// A line break is named as such, blank or not; blanks alone are no number.
bool DocumentSave::numberGiven(ui::ComboBox& box, const QString& name)
{
    // oneLineText reports a multi-line entry itself and refuses it. Only then is the trimmed text
    // tested, so "   " counts as blank.
    if (!oneLineText(box, name))
        return false;
    if (box.Text().trimmed().isEmpty()) {
        MsgBox(name + QStringLiteral(" can't be blank."));
        box.SetFocus();
        return false;
    }
    return true;
}

void DocumentSave::requireMaterial(long material, const QString& name)
{
    requireRow({QStringLiteral("material ") + name, QStringLiteral("Materials"), {QStringLiteral("MaterialID")},
                {material}});
}

void DocumentSave::cmdOK_Click()
{
    if (!entriesComplete())
        return;
    // The same button saves first and prints afterwards. entriesComplete guards both roles.
    if (saved_)
        print();
    else
        save();
}

void DocumentSave::cmdCancel_Click()
{
    Unload();
}

void DocumentSave::save()
{
    long id = 0;
    try {
        // commit is reached only when write returns. An exception from numbering or writing leaves
        // the scope without it.
        db::Transaction transaction;
        id = nextDocID(numbering_.table, numbering_.idColumn, ownerProject());
        write(id);
        transaction.commit();
    } catch (const std::exception& e) {
        saveFailed(e);
        return;
    }
    // State changes only after the commit, so a failed save keeps saved_ false, documentId_ 0 and
    // the user's entries for another try.
    documentId_ = id;
    saved_ = true;
    MsgBox(QStringLiteral("Saved.."));
    cmdOK.setCaption(numbering_.printCaption);
    cmdCancel.setCaption(QStringLiteral("E&xit"));
}

void DocumentSave::saveFailed(const std::exception& e)
{
    MsgBox(db::describe(e));
}

// The viewer selects the document by its internal number: two documents the users
// numbered alike stay apart.
void DocumentSave::print()
{
    // The viewer reads this dialog through gCaller and reportSelection, with lblBNo holding the
    // internal number rather than the user's number.
    lblBNo.setCaption(numberText());
    gCaller = this;
    commands::openWindow(numbering_.viewer);
}

} // namespace accounts
