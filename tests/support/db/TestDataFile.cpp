/*
 * Gives each test its own copy of one template data file, made once per program, along with small
 * helpers that write rows to a connection and count or read them. The constructor picks the
 * folder, copies the template there and opens gConn. When no folder is given, it uses the running
 * test's folder under the data home. The destructor closes gConn only while it is still open on
 * this copy, so a connection moved to another file is left alone.
 */
#include "support/db/TestDataFile.h"

#include "core/db/Recordset.h"
#include "core/db/Schema.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QString dataHome()
{
    // An unset or empty CORVANTIS_HOME falls back to a corvantis-tests folder in the system temp
    // folder.
    const QString home = qEnvironmentVariable("CORVANTIS_HOME");
    return home.isEmpty() ? QDir::temp().filePath(QStringLiteral("corvantis-tests")) : home;
}

QString safeName(QString s)
{
    // Every character but letters, digits, dot, underscore and hyphen becomes an underscore: suite
    // P/Suite and test Case/0 give the folder P_Suite.Case_0.
    for (QChar& c : s) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('_') || c == QLatin1Char('-')))
            c = QLatin1Char('_');
    }
    return s;
}

} // namespace

TestDataFile::TestDataFile(const QString& folder, const QString& fileName, bool openConnection)
{
    const QString dir = folder.isEmpty() ? testFolder() : folder;
    path_ = QDir(dir).filePath(fileName);
    copyTemplateTo(path_);
    if (openConnection)
        gConn.open(path_);
}

TestDataFile::~TestDataFile()
{
    if (gConn.isOpen() && gConn.path() == path_)
        gConn.close();
}

QString TestDataFile::folder() const
{
    return QFileInfo(path_).absolutePath();
}

QString TestDataFile::testFolder()
{
    QString name = QStringLiteral("no-test");
    // Outside a running test, the folder is named no-test.
    if (const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info())
        name = QString::fromUtf8(info->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(info->name());
    const QString dir = QDir(dataHome()).filePath(safeName(name));
    QDir().mkpath(dir);
    return dir;
}

QString TestDataFile::templatePath()
{
    // Made once per test program; the folder goes when the program ends.
    static QTemporaryDir dir;
    // Function-local statics are initialised once, so the slow createDataFile runs only on the
    // first call. The temporary folder is declared first, so it exists before the file is made in
    // it.
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("template.mdb"));
        db::createDataFile(p);
        return p;
    }();
    return path;
}

void TestDataFile::copyTemplateTo(const QString& destPath)
{
    const QString src = templatePath();
    QDir().mkpath(QFileInfo(destPath).absolutePath());
    // QFile::copy does not overwrite, so an old file that cannot be removed is reported here
    // rather than as a failed copy.
    if (QFileInfo::exists(destPath) && !QFile::remove(destPath))
        throw std::runtime_error("cannot replace " + destPath.toStdString());
    if (!QFile::copy(src, destPath))
        throw std::runtime_error("cannot copy the template data file to " + destPath.toStdString());
    QFile::setPermissions(destPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

namespace TestData {

void insert(const QString& table, const std::vector<std::pair<QString, db::Value>>& fields, db::Connection& conn)
{
    db::Recordset rs(conn);
    rs.open(table, db::Recordset::Editable);
    rs.addNew();
    for (const auto& [name, value] : fields)
        rs.setField(name, value);
    rs.update();
    rs.close();
}

void insert(const QString& table, Fields fields, db::Connection& conn)
{
    insert(table, std::vector<std::pair<QString, db::Value>>(fields), conn);
}

long long count(const QString& table, const QString& where, std::initializer_list<db::Value> params,
                db::Connection& conn)
{
    QString name = table;
    // A known table takes its schema name. Otherwise, surrounding brackets are stripped so that
    // [PO Details] and PO Details build the same query.
    if (const db::TableDef* t = db::findTable(table))
        name = t->name;
    else if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    QString sql = QStringLiteral("SELECT count(*) FROM [%1]").arg(name);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return conn.scalar(sql, params).toLongLong();
}

db::Value value(const QString& sql, std::initializer_list<db::Value> params, db::Connection& conn)
{
    return conn.scalar(sql, params);
}

} // namespace TestData
