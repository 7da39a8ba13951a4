// Data files for tests. A template data file is made once per test program (making one
// is slow); each test gets its own copy under $CORVANTIS_HOME and gConn opened on it.
//
//   TestDataFile data;                        // copy + gConn open
//   TestData::insert("Materials", {{"MaterialID", 7}, {"Desc", "CEMENT"}});
//   EXPECT_EQ(TestData::count("Materials"), 1);
#pragma once

#include "core/db/Connection.h"
#include "core/db/Value.h"

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

class TestDataFile {
public:
    // Copies the template to folder/fileName and opens gConn on it. An empty folder
    // means the running test's own folder, $CORVANTIS_HOME/<Suite>.<Test>.
    explicit TestDataFile(const QString& folder = {}, const QString& fileName = QStringLiteral("estimate.mdb"),
                          bool openConnection = true);
    // Closes gConn when it is still open on this file.
    ~TestDataFile();
    TestDataFile(const TestDataFile&) = delete;
    TestDataFile& operator=(const TestDataFile&) = delete;

    QString path() const { return path_; }
    QString folder() const;

    // The running test's own folder (created when missing).
    static QString testFolder();
    // The template, made on first use with the default password.
    static QString templatePath();
    // A fresh copy of the template at destPath (folders created, an old file replaced).
    static void copyTemplateTo(const QString& destPath);

private:
    QString path_;
};

namespace TestData {

using Fields = std::initializer_list<std::pair<QString, db::Value>>;

// Adds one row through an editable recordset, so the layer's conversions apply.
void insert(const QString& table, Fields fields, db::Connection& conn = gConn);
void insert(const QString& table, const std::vector<std::pair<QString, db::Value>>& fields,
            db::Connection& conn = gConn);
// Rows of a table, optionally under a WHERE condition with bound values.
long long count(const QString& table, const QString& where = {}, std::initializer_list<db::Value> params = {},
                db::Connection& conn = gConn);
// First column of the first row of a query (Null when none).
db::Value value(const QString& sql, std::initializer_list<db::Value> params = {}, db::Connection& conn = gConn);

} // namespace TestData
