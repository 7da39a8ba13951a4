// What the log-in, users and settings tests share: a fresh data file and shared
// variables for each test, the cheapest password hashes, the data home pointed at the
// test's own folder, and small helpers to put accounts in and read rights out.
#pragma once

#include "core/Passwords.h"
#include "core/Settings.h"
#include "core/db/Recordset.h"
#include "core/globals.h"

#include "support/app/WindowTest.h"

#include <QByteArray>
#include <QString>

#include <memory>

// Ten rights as a text of 0 and 1, in the order of the login table: projects, masters,
// purchase, reports, reprints, admin, DelData, tenders, contracts, subcontracts.
inline const QString allRights = QStringLiteral("1111111111");
inline const QString noRights = QStringLiteral("0000000000");

class LogonTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // nobody is logged in yet
        grantAllRights(false);
        homeInTestFolder();
    }

    static void addUser(const QString& uid, const QString& password, const QString& rights = allRights)
    {
        std::vector<std::pair<QString, db::Value>> fields{{"UID", uid}, {"PWD", pw::hashPassword(password)}};
        for (std::size_t i = 0; i < pw::rightColumns().size(); ++i)
            fields.emplace_back(QString::fromLatin1(pw::rightColumns()[i].column), rights[int(i)] == QLatin1Char('1'));
        TestData::insert(QStringLiteral("login"), fields);
    }

    static QString storedHash(const QString& uid)
    {
        return TestData::value(QStringLiteral("select PWD from login where UID = ?"), {uid}).toString();
    }

    static QString storedRights(const QString& uid)
    {
        db::Recordset rs;
        rs.open(QStringLiteral("select * from login where UID = ?"), {uid});
        if (rs.eof())
            return QStringLiteral("no row");
        QString out;
        for (const auto& r : pw::rightColumns())
            out += rs.field(r.column).toBool() ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }

    static QString globalRights()
    {
        QString out;
        for (const auto& r : pw::rightColumns())
            out += *r.variable ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }

    static void setGlobalRights(const QString& rights)
    {
        for (std::size_t i = 0; i < pw::rightColumns().size(); ++i)
            *pw::rightColumns()[i].variable = rights[int(i)] == QLatin1Char('1');
    }

    static QStringList loginIDs()
    {
        QStringList out;
        db::Recordset rs;
        for (rs.open(QStringLiteral("select UID from login order by rowid")); !rs.eof(); rs.moveNext())
            out << rs.field("UID").toString();
        return out;
    }

    static db::Value settingsValue(const char* column)
    {
        return TestData::value(QStringLiteral("select [%1] from cnt").arg(QLatin1String(column)));
    }
};
