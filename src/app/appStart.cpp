#include "app/appStart.h"

#include "admin/frmContactInfo.h"
#include "app/Commands.h"
#include "app/MDIMain.h"
#include "app/frmLogin.h"
#include "app/frmSplash1.h"
#include "core/DataFile.h"
#include "core/Desktop.h"
#include "core/Settings.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "core/ui/Form.h"
#include "core/ui/Runtime.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace {

bool blank(const db::Recordset& row, const char* column)
{
    return row.field(column).toString().trimmed().isEmpty();
}

// The first-run window saves through a recordset of its own; the row is read afresh
// once it closes, so what the user entered is what start-up takes.
void runFirstRunWindow(db::Recordset& row)
{
    row.close();
    ui::form<frmContactInfo>().showModal();
    settings::openRow(row);
}

void setStartValues()
{
    for (QString* label : {&gRptLabel1, &gRptLabel2, &gRptLabel3, &gRptLabel4, &gRptLabel5, &gRptLabel6, &gRptLabel7})
        *label = QString();
    gBgColor = ui::vbButtonFace;
    gAppTitle = QStringLiteral("Corvantis 2.0");
    gAppTitleTM = QStringLiteral("Corvantis\u2122 2.0");
    gOptTitle = true;
    gOptPerCost = false;
    gOptTypeDesc = false;
    gOptClr = false;
}

} // namespace

void prepareDataHome()
{
    const QString home = dataHome();
    if (!QDir().mkpath(home))
        throw db::Error(db::ErrFileNotFound, QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(home)));
    const QString lock = QFileInfo(instanceLockPath()).fileName();
    QStringList entries = QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    entries.removeAll(lock);
    if (entries.isEmpty())
        db::createDataFile(home + QStringLiteral("/estimate.mdb"));
}

void appStart()
{
    commands::installBuiltWindows();
    try {
        // Before anything is touched: a second copy would back up, compact and
        // replace the file the first one has open.
        if (!acquireInstanceLock()) {
            ui::MsgBox(QStringLiteral("Another instance of Corvantis is already running."), ui::vbOKOnly);
            ui::End();
        }
        prepareDataHome();
        registerFileType();
        setDefaultDB();
        // The file must be ours and whole before the backup and the compaction touch
        // it: a file that is not is left as it is, and start-up ends on its error.
        {
            db::Connection probe;
            openDataFile(probe, gDBPath, gDBPassword);
        }
        autoBackupDB();
        compactDB();
        checkGridVersion();
        setStartValues();

        // Checked whole above; the compaction only ever puts a copy of it in its place.
        gConn.open(gDBPath, gDBPassword);
        cn1.open(gDBPath, gDBPassword);
        copyTmpBackup();
        setAppHelpFile(shareFolder() + QStringLiteral("/corvantis.chm"));

        db::Recordset row;
        settings::openRow(row);
        if (blank(row, "CName"))
            runFirstRunWindow(row);
        // Options, colour and company texts. A Null bgClr gives the button face
        // rather than ending the start-up: the colour is only a look.
        settings::loadIntoGlobals(row);
        if (blank(row, "lisensedTo")) {
            runFirstRunWindow(row);
            settings::loadIntoGlobals(row);
        }
        row.close();

        ui::form<frmSplash1>().showModal();
        ui::form<frmLogin>().showModal();
        ui::form<MDIMain>().Show();
    } catch (const std::exception& e) {
        ui::MsgBox(db::describe(e));
        ui::MsgBox(QStringLiteral("Program Terminated Abnormally."));
        ui::End();
    }
}
