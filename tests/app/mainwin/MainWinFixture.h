// What the main window tests share: a data home of the test's own with a data file
// open on both connections, as start-up leaves it; a logged-in user; a set clock; and
// openers for the windows that record which one a command reached.
#pragma once

#include "app/Commands.h"
#include "core/DataFile.h"
#include "core/Desktop.h"
#include "app/MDIMain.h"
#include "core/Passwords.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"

#include "support/app/WindowTest.h"
#include "support/db/TestDataFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

// Rights as a text of 0 and 1, in the order of the log-in row: projects, masters,
// purchase, reports, reprints, admin, delete, tenders, contracts, subcontracts.
inline void setRights(const QString& rights)
{
    const auto& columns = pw::rightColumns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        *columns[i].variable = rights[int(i)] == QLatin1Char('1');
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

class MainWinTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        home = homeInTestFolder();
        // as start-up leaves the program: the default file open on both connections
        gDBPath = data_->path();
        gDataSource = dataSourceFor(gDBPath);
        gDBPassword = db::defaultPassword();
        gDataDir = home;
        cn1.open(gDBPath);
        gAppTitle = QStringLiteral("Corvantis 2.0");
        gAppTitleTM = QStringLiteral("Corvantis\u2122 2.0");
        gBgColor = ui::vbButtonFace;
        gUserID = QStringLiteral("ANITA");
        gOrgName = QStringLiteral("Hillside Builders");
        runtime.setNow(QDateTime(QDate(2026, 3, 7), QTime(9, 15, 42)));
        MDIMain::setCommandLine(QString());
        opened.clear();
    }

    void TearDown() override
    {
        WindowTest::TearDown();
        MDIMain::setCommandLine(QString());
        setReplaceHook({});
        closeDB();
    }

public:
    // Every window the command table names opens as a recorder, built or not.
    void recordEveryWindow()
    {
        for (const commands::Command& c : commands::all())
            if (!c.window.isEmpty())
                recordWindow(c.window);
    }
    void recordWindow(const QString& window)
    {
        commands::setOpener(window, [this, window] { opened << window; });
    }

    // The main window, loaded and shown as start-up shows it.
    MDIMain& showMain()
    {
        auto& m = ui::form<MDIMain>();
        m.Show();
        return m;
    }

    // Another data file of ours.
    QString makeDataFile(const QString& path)
    {
        TestDataFile::copyTemplateTo(path);
        return path;
    }

    static QString openPath() { return gConn.isOpen() ? QFileInfo(gConn.path()).canonicalFilePath() : QString(); }
    static QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

    QString home;
    QStringList opened;
};
