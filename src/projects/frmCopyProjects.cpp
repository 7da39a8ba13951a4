/*
 * Copies a whole project under a new ID. Both combos list existing projects in insertion order,
 * and the new ID is typed in capitals. Copy checks that both IDs are non-blank, passes the new one
 * through idWithoutControls, and refuses an ID already in Projects. It then copies the rows of
 * every listed table inside one transaction, committed only after the last table, and any
 * exception is shown as a message.
 */
#include "projects/frmCopyProjects.h"

#include "core/KeyRoutines.h"
#include "core/db/Recordset.h"
#include "core/db/RowCopy.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

using namespace ui;

frmCopyProjects::frmCopyProjects() : Form("frmCopyProjects")
{
    cmbProjectID.KeyPress = [](int& key) { comboMatch(key); };
    cmbNProjectID.KeyPress = on(&frmCopyProjects::cmbNProjectID_KeyPress);
    cmdSave.Click = on(&frmCopyProjects::cmdSave_Click);
    cmdExit.Click = on(&frmCopyProjects::cmdExit_Click);
}

void frmCopyProjects::design()
{
    setCaption(QStringLiteral("Copy Projects"));
    build({
        {Label1, "Label1", QStringLiteral("&Project ID"), {240, 270, 1400, 255}, 0},
        {cmbProjectID, "cmbProjectID", {}, {1700, 240, 2880, 315}, 1, FillOrder},
        {Label2, "Label2", QStringLiteral("&New ProjectID"), {240, 720, 1400, 255}, 2},
        {cmbNProjectID, "cmbNProjectID", {}, {1700, 690, 2880, 315}, 3, FillOrder},
        {cmdSave, "cmdSave", QStringLiteral("&Copy"), {2100, 1260, 1215, 390}, 4},
        {cmdExit, "cmdExit", QStringLiteral("E&xit"), {3365, 1260, 1215, 390}, 5},
    });
    setClientSize(4820, 1890);
}

const QStringList& frmCopyProjects::copiedTables()
{
    // The masonry items follow their floors: without them the wall take-off of the
    // copy would come out wrong.
    static const QStringList tables{
        "Projects",        "Project Sections", "Project Masonries", "PSCL",          "PSSCL",
        "Project Rooms",   "Project Structures", "Project Concretes", "PSA",         "PSB",
        "PSC",             "Project Ceilings", "Project TWalls",     "Project SR",    "Project Works",
        "PWork Segments",  "PWork Types",      "TP Works",           "TPWork Types",  "PMaterials",
        "PLabours",        "PMachines",        "WMaterials0",        "WLabours0",     "WMachines0",
    };
    return tables;
}

void frmCopyProjects::prjFill()
{
    // Ordering by rowid gives insertion order. Both combos get the same IDs, so the new-ID box
    // also shows which IDs are taken.
    const QStringList ids = db::texts(QStringLiteral("select ProjectID from [Projects] order by rowid"));
    cmbProjectID.Clear();
    cmbProjectID.AddItems(ids);
    cmbNProjectID.Clear();
    cmbNProjectID.AddItems(ids);
}

void frmCopyProjects::Form_Load()
{
    prjFill();
}

void frmCopyProjects::Form_Activate()
{
    setBackColor(gBgColor);
}

void frmCopyProjects::cmbNProjectID_KeyPress(int& key)
{
    // The key is upper-cased before completion, so the typed new ID is matched and stored in
    // capitals.
    keyUpper(key);
    comboComplete(key);
}

void frmCopyProjects::cmdSave_Click()
{
    const QString source = cmbProjectID.Text();
    const QString target = cmbNProjectID.Text();
    // Neither box may be blank: a copy of nothing, or a project without an ID, is no copy.
    if (source.isEmpty()) {
        MsgBox(QStringLiteral("Project ID can't be blank"));
        cmbProjectID.SetFocus();
        return;
    }
    if (target.isEmpty()) {
        MsgBox(QStringLiteral("ProjectID can't be blank"));
        cmbNProjectID.SetFocus();
        return;
    }
    // A false result stops the copy before any database work.
    if (!idWithoutControls(cmbNProjectID))
        return;
    try {
        {
            // The recordset lives in its own block, so it is destroyed before the transaction
            // begins. Copying onto any existing project, including the source itself, stops here.
            db::Recordset rs;
            rs.open(QStringLiteral("select 1 from [Projects] where ProjectID = ?"), {target}, db::Recordset::ForwardOnly);
            if (!rs.eof()) {
                MsgBox(QStringLiteral("ProjectID already exists."));
                return;
            }
        }
        db::Transaction tx;
        // For each of the 25 tables, copyRows copies the rows whose ProjectID is the source, with
        // ProjectID set to the target. For example, copying P1 to P2 gives every P1 row in those
        // tables a counterpart under P2.
        for (const QString& table : copiedTables())
            db::copyRows(gConn, table, {{QStringLiteral("ProjectID"), target}}, QStringLiteral("ProjectID = ?"),
                         {source});
        // Commit is reached only after every table is copied; an exception from any table skips it
        // and goes to the catch.
        tx.commit();
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    // This is reached only on success, since the blank-ID, ID-check, existing-ID and exception
    // paths all return earlier.
    MsgBox(QStringLiteral("Project Copied.."));
}

void frmCopyProjects::cmdExit_Click()
{
    // Closes the window; nothing is kept between openings, and Form_Load fills both lists again.
    Unload();
}
