// A project copied under a new ID, every per-project table of its take-off, estimate,
// rate lists and analyses in one transaction, and a project exported to a data file
// of its own.
#include "ProjectsFixture.h"

#include "core/DataFile.h"
#include "core/Desktop.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "projects/frmCopyProjects.h"
#include "projects/frmExportProjects.h"
#include "projects/frmProjects.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace ui;

// Fixture for the copy and export tests: it fills projects with rows that can be told apart, reads
// a project's rows back as one string and drives the copy dialog through the projects window.
class CopyProject : public ProjectsTest {
protected:
    // Two rows of the project in every copied table, and in the measured works, which
    // stay behind; each column holds a value of its type that tells the rows apart.
    static void fill(const char* project, int seed)
    {
        // The two measured-works tables are filled too but are not in the copied list, so the test
        // can check that the copy leaves them behind.
        QStringList tables = frmCopyProjects::copiedTables();
        tables << "Project Works1" << "PWork Segments1";
        for (const QString& table : tables) {
            // Projects gets a single row per project, so each filled project adds one entry to the
            // project lists and to count("Projects").
            const int rowsOf = table == QLatin1String("Projects") ? 1 : 2;
            for (int r = 0; r < rowsOf; ++r) {
                std::vector<std::pair<QString, db::Value>> fields;
                // The counter starts from the seed and row and goes up by one per column, so every
                // column holds its own value: with seed 1, row 0 gives 12, 13, 14 to its first
                // columns and row 1 gives 13, 14, 15.
                int n = seed * 10 + r;
                for (const db::ColumnDef& c : db::findTable(table)->columns) {
                    ++n;
                    // The ID column takes the project itself, yet the counter has already moved
                    // on, so the columns after it keep their numbering.
                    if (c.name == QLatin1String("ProjectID")) {
                        fields.emplace_back(c.name, QString::fromLatin1(project));
                        continue;
                    }
                    switch (c.type) {
                    case db::ColumnType::Text:
                    case db::ColumnType::Memo: fields.emplace_back(c.name, QStringLiteral("t%1").arg(n)); break;
                    case db::ColumnType::Long: fields.emplace_back(c.name, n); break;
                    case db::ColumnType::Double: fields.emplace_back(c.name, n + 0.25); break;
                    // Only the first row of each table gets a true flag, so the two rows differ in
                    // their yes/no columns as well.
                    case db::ColumnType::YesNo: fields.emplace_back(c.name, r == 0); break;
                    case db::ColumnType::Date: fields.emplace_back(c.name, QDate(2020, 1, 1).addDays(n)); break;
                    }
                }
                TestData::insert(table, fields);
            }
        }
    }
    // Every row of a table of a project without its ID, in stored order.
    static QString rowsOf(const QString& table, const QString& project, db::Connection& conn = gConn)
    {
        // The first column is dropped, so a copy's rows compare equal to the source's; ordering by
        // rowid means the copy must also write its rows in the source's order.
        const QStringList cols = db::columnsOf(table).mid(1);
        db::Recordset rs(conn);
        rs.open(QStringLiteral("select [%1] from [%2] where ProjectID = ? order by rowid")
                    .arg(cols.join(QStringLiteral("], [")), table),
                {project}, db::Recordset::ReadOnly);
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList c;
            for (int i = 0; i < rs.fieldCount(); ++i)
                c << (rs.field(i).isNull() ? QStringLiteral("<null>") : rs.field(i).toString());
            out << c.join(QLatin1Char('|'));
        }
        // Fields are joined by '|' and rows by ';'; a project with no rows in the table gives an
        // empty string.
        return out.join(QLatin1Char(';'));
    }
    // Both modal handlers are registered before openWindow, because the projects window and then
    // the copy dialog only run once openWindow is called at the end.
    void copyDialog(const std::function<void(frmCopyProjects&)>& inside)
    {
        runtime.onModal<frmProjects>([&](frmProjects& p) {
            EXPECT_TRUE(p.cmdCopy.Enabled());
            EXPECT_EQ(p.cmdCopy.ToolTipText(), "");
            bool shown = false;
            runtime.onModal<frmCopyProjects>([&](frmCopyProjects& f) {
                shown = true;
                inside(f);
                // The dialog is closed with Exit only when `inside` has left it open, so a test
                // may unload it itself.
                if (f.loaded())
                    click(f.cmdExit);
            });
            click(p.cmdCopy);
            // Fails when the Copy button did not open the dialog, since `inside` would then never
            // have run.
            EXPECT_TRUE(shown);
            click(p.cmdCancel);
        });
        commands::openWindow("frmProjects");
    }
};

TEST_F(CopyProject, EveryTableIsCopiedUnderTheNewIdInUpperCase)
{
    fill("P1", 1);
    fill("P2", 5);
    copyDialog([&](frmCopyProjects& f) {
        EXPECT_EQ(f.Caption(), "Copy Projects");
        EXPECT_EQ(f.Label1.Caption(), "&Project ID");
        EXPECT_EQ(f.Label2.Caption(), "&New ProjectID");
        EXPECT_EQ(f.cmdSave.Caption(), "&Copy");
        EXPECT_EQ(f.cmdExit.Caption(), "E&xit");
        // Both boxes list the stored projects, the new-ID box included.
        EXPECT_EQ(listOf(f.cmbProjectID), "P1|P2");
        EXPECT_EQ(listOf(f.cmbNProjectID), "P1|P2");
        // The lower-case input is completed to the stored ID in capitals, and a new ID is also
        // turned into capitals.
        type(f.cmbProjectID, "p1");
        EXPECT_EQ(f.cmbProjectID.Text(), "P1");
        type(f.cmbNProjectID, "copy");
        EXPECT_EQ(f.cmbNProjectID.Text(), "COPY");
        runtime.expectMessage("Project Copied..");
        click(f.cmdSave);
        // The dialog stays open after a copy, so the second save is refused by the same dialog.
        EXPECT_TRUE(f.loaded());
        // again: the check reads the data file
        runtime.expectMessage("ProjectID already exists.");
        click(f.cmdSave);
    });
    // The count is fixed so that a table added to or dropped from the copied list makes this test
    // fail.
    ASSERT_EQ(frmCopyProjects::copiedTables().size(), 25);
    for (const QString& table : frmCopyProjects::copiedTables()) {
        EXPECT_FALSE(rowsOf(table, "P1").isEmpty()) << table.toStdString();
        EXPECT_EQ(rowsOf(table, "COPY"), rowsOf(table, "P1")) << table.toStdString();
    }
    // The lower-case lookup finds the new row, and it reads back in capitals.
    EXPECT_EQ(value("select ProjectID from [Projects] where ProjectID = 'copy'").toString(), "COPY");
    EXPECT_EQ(count("Project Works1", "ProjectID = 'COPY'"), 0);
    EXPECT_EQ(count("PWork Segments1", "ProjectID = 'COPY'"), 0);
    // P1, P2 and COPY.
    EXPECT_EQ(count("Projects"), 3);
}

TEST_F(CopyProject, BlankExistingOrTooLongIdsAndLateFailuresWriteNothing)
{
    fill("P1", 1);
    // Counts rows of any project but P1 across the copied tables, so a partial copy under any ID
    // would show.
    auto nothingOfTheCopy = [&] {
        long long n = 0;
        for (const QString& table : frmCopyProjects::copiedTables())
            n += count(table, "ProjectID <> 'P1'");
        return n;
    };
    // The trigger aborts inserts into one copied table for the ID LATE only, so that copy passes
    // every check of the dialog and fails while it is being written.
    gConn.execute("create temp trigger refuse before insert on [WMachines0] when new.ProjectID = 'LATE' begin "
                  "select raise(abort, 'refused'); end");
    copyDialog([&](frmCopyProjects& f) {
        runtime.expectMessage("Project ID can't be blank");
        click(f.cmdSave);
        EXPECT_EQ(runtime.focused(), &f.cmbProjectID);
        // With only P1 stored, "P" is completed to it.
        type(f.cmbProjectID, "P");
        EXPECT_EQ(f.cmbProjectID.Text(), "P1");
        runtime.expectMessage("ProjectID can't be blank");
        click(f.cmdSave);
        EXPECT_EQ(runtime.focused(), &f.cmbNProjectID);
        // completed to the stored ID, or the source itself
        type(f.cmbNProjectID, "p");
        EXPECT_EQ(f.cmbNProjectID.Text(), "P1");
        runtime.expectMessage("ProjectID already exists.");
        click(f.cmdSave);
        // Fifty-one characters, one more than the limit the message names.
        retype(f.cmbNProjectID, QString(51, QLatin1Char('X')));
        runtime.expectMessageContaining("at most 50 characters");
        click(f.cmdSave);
        // a pasted line break would reach the export's folder name
        f.cmbNProjectID.setText(QStringLiteral("NEW\nID"));
        runtime.expectMessage("An ID can't contain a line break, a tab or any other control character.");
        click(f.cmdSave);
        EXPECT_EQ(runtime.focused(), &f.cmbNProjectID);
        retype(f.cmbNProjectID, "LATE");
        // The trigger's 'refused' reaches the user as "Refused.".
        runtime.expectMessage("Refused.");
        click(f.cmdSave);
        EXPECT_TRUE(f.loaded());
    });
    // Zero shows that nothing any refusal or the failed copy wrote survived, so the failed copy's
    // earlier tables were undone too.
    EXPECT_EQ(nothingOfTheCopy(), 0);
}

// Adds the export dialog, which opens straight from openWindow, and a temporary folder for the
// exported files.
class ExportProject : public CopyProject {
protected:
    void exportDialog(const std::function<void(frmExportProjects&)>& inside)
    {
        bool shown = false;
        runtime.onModal<frmExportProjects>([&](frmExportProjects& f) {
            shown = true;
            inside(f);
            if (f.loaded())
                click(f.cmdExit);
        });
        commands::openWindow("frmExportProjects");
        EXPECT_TRUE(shown);
    }
    // Chooses the project, answers the save dialog with `file` and expects `message`.
    void exportAs(frmExportProjects& f, const char* project, const QString& file, const QString& message)
    {
        retype(f.cmbProjectID, QLatin1String(project));
        runtime.expectFile(file);
        runtime.expectMessage(message);
        click(f.cmdSave);
    }
    // Every per-project table of the exported file holds only the project's rows.
    static void expectOnly(const QString& path, const char* project)
    {
        db::Connection conn;
        openDataFile(conn, path);
        for (const char* table : {"Projects", "Project Sections", "Project Masonries", "Project Works",
                                  "Project Works1", "PWork Segments1", "PMaterials", "WMachines0", "TP Works"}) {
            EXPECT_EQ(TestData::count(QLatin1String(table), "ProjectID <> ?", {QString::fromLatin1(project)}, conn), 0)
                << table;
            EXPECT_EQ(rowsOf(QLatin1String(table), QLatin1String(project), conn),
                      rowsOf(QLatin1String(table), QLatin1String(project)))
                << table;
        }
    }
    QTemporaryDir out;
};

TEST_F(ExportProject, TheFileHoldsOnlyTheProjectAndTheOpenFileStaysAsItWas)
{
    fill("P1", 1);
    fill("P2", 5);
    const QString before = rowsOf("Projects", "P1") + rowsOf("Project Works", "P2");
    const QString file = gConn.path();
    const QString dir = out.path();
    exportDialog([&](frmExportProjects& f) {
        EXPECT_EQ(f.Caption(), "Export Projects");
        EXPECT_EQ(f.Label1.Caption(), "&Project ID");
        EXPECT_EQ(f.cmdSave.Caption(), "E&xport");
        EXPECT_EQ(listOf(f.cmbProjectID), "P1|P2");
        // The first export is of P2 and the next two are of P1, so the checks of x.mdb below show
        // that the later export replaced the file.
        exportAs(f, "P2", dir + "/x", "Project Exported..");
        const FileDialogRequest& r = runtime.fileDialogs().back();
        EXPECT_TRUE(r.save);
        EXPECT_EQ(r.title, "Export As");
        // The save dialog starts in the project's own folder under the data home.
        EXPECT_EQ(r.initDir, dataHome() + "/Projects/P2");
        EXPECT_EQ(r.fileName, "estimate");
        EXPECT_EQ(r.defaultExt, "mdb");
        EXPECT_EQ(r.filter, "MS Access Files|*.mdb");
        // an existing file replaced without a question; the capitals get ".mdb" too
        exportAs(f, "P1", dir + "/x.mdb", "Project Exported..");
        exportAs(f, "P1", dir + "/X.MDB", "Project Exported..");
    });
    expectOnly(dir + "/x.mdb", "P1");
    // "X.MDB" does not end in ".mdb" exactly, so ".mdb" is added to it, as it is to "x".
    expectOnly(dir + "/X.MDB.mdb", "P1");
    EXPECT_FALSE(QFile::exists(dir + "/x"));
    EXPECT_FALSE(QFile::exists(dir + "/X.MDB"));
    // Hidden files are counted too, so a leftover file from writing the copies would make more
    // than two.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 2);
    // the open file: the same and still open
    EXPECT_TRUE(gConn.isOpen());
    EXPECT_EQ(gConn.path(), file);
    // The snapshot taken before the exports shows the open file's rows unchanged.
    EXPECT_EQ(rowsOf("Projects", "P1") + rowsOf("Project Works", "P2"), before);
    EXPECT_EQ(count("Projects"), 2);
}

TEST_F(ExportProject, RefusalsCancelAndFailuresLeaveTheTargetAsItWas)
{
    fill("P1", 1);
    fill("P2", 5);
    const QString dir = out.path();
    const QString open = gConn.path();
    const QString target = dir + "/keep.mdb";
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    // An ID holding a parent step and both kinds of path separators, used to check the folder name
    // below.
    TestData::insert("Projects", {{"ProjectID", "../a/b\\c"}});
    exportDialog([&](frmExportProjects& f) {
        runtime.expectMessage("Project ID can't be blank");
        click(f.cmdSave);
        retype(f.cmbProjectID, "P1");
        runtime.expectFileCancelled();
        runtime.expectMessage("Cancel was selected.");
        click(f.cmdSave);
        // The project's folder exists even when the save dialog was cancelled.
        EXPECT_TRUE(QDir(dataHome() + "/Projects/P1").exists());
        // the open data file itself, by its own name or a link to it
        exportAs(f, "P1", open, "The file " + QDir::toNativeSeparators(open) +
                                       " is the open data file. Choose another file to export the project to.");
        // The link's name lacks ".mdb" and is reached through "/link" with ".mdb" added; the
        // message names the path as chosen, not the file it points to.
        ASSERT_TRUE(QFile::link(open, dir + "/link.mdb"));
        exportAs(f, "P1", dir + "/link", "The file " + QDir::toNativeSeparators(dir + "/link.mdb") +
                                             " is the open data file. Choose another file to export the project to.");
        // a failure while the copy is written
        setReplaceHook([](ReplaceStep s) {
            if (s == ReplaceStep::Rename)
                throw db::Error(1, QStringLiteral("Forced failure"));
        });
        exportAs(f, "P1", target, "Forced failure");
        setReplaceHook({});
        // the ID as a folder name
        retype(f.cmbProjectID, "../a/b\\c");
        runtime.expectFileCancelled();
        runtime.expectMessage("Cancel was selected.");
        click(f.cmdSave);
        // "../a/b\c" becomes "_._a_b_c": the separators and the leading dot turn into underscores,
        // so the folder stays one level below Projects.
        EXPECT_EQ(runtime.fileDialogs().back().initDir, dataHome() + "/Projects/_._a_b_c");
    });
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old contents");
    // Only the old target and the link remain: no file from the refused exports and nothing left
    // over from the failed one.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{"keep.mdb", "link.mdb"}));
    EXPECT_TRUE(gConn.isOpen());
    // P1, P2 and the project with the path-like ID.
    EXPECT_EQ(count("Projects"), 3);
    EXPECT_EQ(count("Project Works", "ProjectID = 'P2'"), 2);
}
