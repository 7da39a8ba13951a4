/*
 * Exports one project to a data file of its own. The user picks a project ID, and a folder named
 * from that ID is made under the data home's Projects folder. A save dialog offers a file in that
 * folder. exportDataFile is then given a callback that deletes every other project from the copy.
 * Before that, fileKey compares the chosen target with the open file so the open file is never
 * picked. Folder, dialog and export errors all reach one catch and show as a message box.
 */
#include "projects/frmExportProjects.h"

#include "core/DataFile.h"
#include "core/Desktop.h"
#include "core/KeyRoutines.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

using namespace ui;

namespace {

// Both names of one file on disk, links followed; a file not there yet by its
// absolute path.
QString fileKey(const QString& path)
{
    // canonicalFilePath is empty for a file that does not exist yet. The absolute path is the
    // fallback, so a new target can still be compared with the open file's path.
    const QFileInfo f(path);
    const QString canonical = f.canonicalFilePath();
    return canonical.isEmpty() ? f.absoluteFilePath() : canonical;
}

} // namespace

frmExportProjects::frmExportProjects() : Form("frmExportProjects")
{
    cmbProjectID.KeyPress = [](int& key) { comboMatch(key); };
    cmdSave.Click = on(&frmExportProjects::cmdSave_Click);
    cmdExit.Click = on(&frmExportProjects::cmdExit_Click);
}

void frmExportProjects::design()
{
    setCaption(QStringLiteral("Export Projects"));
    build({
        {Label1, "Label1", QStringLiteral("&Project ID"), {240, 270, 1200, 255}, 0},
        {cmbProjectID, "cmbProjectID", {}, {1500, 240, 2880, 315}, 1, FillOrder},
        {cmdSave, "cmdSave", QStringLiteral("E&xport"), {1900, 810, 1215, 390}, 2},
        {cmdExit, "cmdExit", QStringLiteral("E&xit"), {3165, 810, 1215, 390}, 3},
        {cdc, "cdc"},
    });
    setClientSize(4620, 1440);
}

// Slashes would split the ID into nested folders, and a leading dot could name the Projects folder
// itself or its parent. Examples: "A/B\\C" gives "A_B_C", ".." gives "_.", and "P1" stays "P1".
QString frmExportProjects::folderName(const QString& projectId)
{
    QString name = projectId;
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (name.startsWith(QLatin1Char('.')))
        name[0] = QLatin1Char('_');
    return name;
}

void frmExportProjects::prjFill()
{
    cmbProjectID.Clear();
    // Listed in stored row order, not sorted.
    cmbProjectID.AddItems(db::texts(QStringLiteral("select ProjectID from [Projects] order by rowid")));
}

void frmExportProjects::Form_Load()
{
    prjFill();
}

void frmExportProjects::Form_Activate()
{
    setBackColor(gBgColor);
}

void frmExportProjects::cmdSave_Click()
{
    const QString project = cmbProjectID.Text();
    // A blank ID stops here, before any folder is made.
    if (project.isEmpty()) {
        MsgBox(QStringLiteral("Project ID can't be blank"));
        cmbProjectID.SetFocus();
        return;
    }
    try {
        const QString folder = dataHome() + QStringLiteral("/Projects/") + folderName(project);
        // mkpath also returns true when the folder already exists, so exporting the same project
        // again reuses its folder.
        if (!QDir().mkpath(folder))
            throw std::runtime_error(QStringLiteral("The folder %1 could not be created.")
                                         .arg(QDir::toNativeSeparators(folder))
                                         .toStdString());
        cdc.DialogTitle = QStringLiteral("Export As");
        cdc.InitDir = folder;
        cdc.DefaultExt = QStringLiteral("mdb");
        cdc.Filter = QStringLiteral("MS Access Files|*.mdb");
        cdc.FileName = QStringLiteral("estimate");
        cdc.CancelError = true;
        cdc.ShowSave();
        QString target = cdc.FileName;
        // An empty file name ends the export quietly, with no message.
        if (target.isEmpty())
            return;
        // The check is case-sensitive. "estimate" becomes "estimate.mdb", and a name ending ".MDB"
        // also gets ".mdb" added.
        if (!target.endsWith(QLatin1String(".mdb")))
            target += QStringLiteral(".mdb");
        // The copy loses every other project: it must never be the file in use.
        if (fileKey(target) == fileKey(gConn.path())) {
            MsgBox(QStringLiteral("The file %1 is the open data file. Choose another file to export the project to.")
                       .arg(QDir::toNativeSeparators(target)));
            return;
        }
        // The callback runs on the copy's connection, so only the copy loses rows. In SQLite, "is
        // not" also matches a NULL ProjectID, so such rows are deleted too.
        exportDataFile(target, [&](db::Connection& copy) {
            copy.execute(QStringLiteral("delete from [Projects] where ProjectID is not ?"), {project});
        });
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    // Reached only when every step above finished without a return or an exception.
    MsgBox(QStringLiteral("Project Exported.."));
}

void frmExportProjects::cmdExit_Click()
{
    Unload();
}
