// A new data file against the table reference; what the file itself enforces.
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "support/db/TestDataFile.h"

#include "TablesReference.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <functional>
#include <string>

#include <sqlite3.h>

using db::Value;

namespace {

// One column as the table reference lists it. Size is set only for Text columns and stays 0 for
// every other type.
struct RefColumn {
    QString name;
    QString type;   // Text, Memo, Long, Double, YesNo, Date
    int size = 0;
};

// A table's name and its columns, in the order the reference gives them.
struct RefTable {
    QString name;
    std::vector<RefColumn> columns;
};

// Parses kTablesReference with one table per non-empty line, in the form "Name: column Type,
// column Type, ...". Pieces are split at ", ", and each column's name runs up to its first space.
// A piece such as "Desc Text50" gives the name Desc, the type Text and the size 50.
std::vector<RefTable> reference()
{
    std::vector<RefTable> out;
    for (const QString& line : QString::fromUtf8(kTablesReference).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        RefTable t;
        // The table name is everything before the first ": ", so it may contain spaces, as Project
        // Sections does.
        t.name = line.section(QStringLiteral(": "), 0, 0);
        for (const QString& col : line.section(QStringLiteral(": "), 1).split(QStringLiteral(", "))) {
            RefColumn c;
            // Column names are cut at the first space, so in this format, unlike table names, they
            // cannot contain one.
            c.name = col.section(QLatin1Char(' '), 0, 0);
            QString type = col.section(QLatin1Char(' '), 1);
            if (type.startsWith(QLatin1String("Text"))) {
                // The digits after "Text" are the size. "Text" with no digits gives 0 from toInt.
                c.size = type.mid(4).toInt();
                type = QStringLiteral("Text");
            }
            c.type = type;
            t.columns.push_back(c);
        }
        out.push_back(t);
    }
    return out;
}

// Spells a ColumnType the way the reference does, so the schema's types can be compared with the
// reference as strings. A value outside the enum gives an empty string.
QString typeName(db::ColumnType t)
{
    switch (t) {
    case db::ColumnType::Text: return QStringLiteral("Text");
    case db::ColumnType::Memo: return QStringLiteral("Memo");
    case db::ColumnType::Long: return QStringLiteral("Long");
    case db::ColumnType::Double: return QStringLiteral("Double");
    case db::ColumnType::YesNo: return QStringLiteral("YesNo");
    case db::ColumnType::Date: return QStringLiteral("Date");
    }
    return {};
}

struct TableInfoRow {
    QString name;
    QString declared;
    QString dflt;
};

std::vector<TableInfoRow> tableInfo(const QString& table)
{
    std::vector<TableInfoRow> out;
    db::Recordset rs;
    rs.open(QStringLiteral("SELECT name, type, dflt_value FROM pragma_table_info(?) ORDER BY cid"), {table});
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.field("name").toString(), rs.field("type").toString(), rs.field("dflt_value").toString()});
    return out;
}

// Brackets a name, so that names with spaces such as Project Sections can be used as identifiers
// in SQL.
QString q(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// Columns that start at 0 in a new row besides every Yes/No column.
bool zeroByDefault(const QString& table, int position, const RefColumn& c)
{
    // Position counts from 1, as the caller passes it. Yes/No columns start at 0 in every table.
    // The other rules apply to one table each: Project Sections by column position, the rest by
    // column type or name.
    if (c.type == QLatin1String("YesNo"))
        return true;
    if (table == QLatin1String("Works"))
        return c.type == QLatin1String("Double");
    if (table == QLatin1String("Project Sections"))
        return (position >= 3 && position <= 36) || (position >= 39 && position <= 42);
    if (table == QLatin1String("Project Ceilings"))
        return QStringList{"l", "b", "nos", "Area"}.contains(c.name);
    if (table == QLatin1String("Project Works2"))
        return c.name == QLatin1String("Quantity");
    return false;
}

// Each test in this group gets a fresh TestDataFile through the fixture. The DataFileUpgrade tests
// further down do not use it; they open gConn on a file of their own and close it at the end.
class NewDataFile : public ::testing::Test {
protected:
    TestDataFile data;
};

} // namespace

TEST_F(NewDataFile, HoldsEveryTableWithItsColumnsInOrder)
{
    const std::vector<RefTable> ref = reference();
    // The reference must list 86 tables, and the schema must define as many. The file must hold as
    // many too, not counting dbmeta, which the schema does not list.
    ASSERT_EQ(ref.size(), 86u);
    EXPECT_EQ(db::schema().size(), ref.size());
    EXPECT_EQ(TestData::value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name <> "
                                             "'dbmeta'"))
                  .toLongLong(),
              86);
    for (const RefTable& t : ref) {
        SCOPED_TRACE(t.name.toStdString());
        const std::vector<TableInfoRow> info = tableInfo(t.name);
        // The column counts are compared first, so that indexing info[i] and def->columns[i] below
        // stays in range.
        ASSERT_EQ(info.size(), t.columns.size());
        const db::TableDef* def = db::findTable(t.name);
        ASSERT_NE(def, nullptr);
        QStringList names;
        for (size_t i = 0; i < t.columns.size(); ++i) {
            const RefColumn& c = t.columns[i];
            names << c.name;
            EXPECT_EQ(info[i].name, c.name) << "position " << i + 1;
            // Declared types are checked by prefix, in upper case. Long and YesNo are stored as
            // INTEGER, Double as REAL, and Text, Memo and Date as TEXT.
            const QString declared = info[i].declared.toUpper();
            if (c.type == QLatin1String("Long") || c.type == QLatin1String("YesNo"))
                EXPECT_TRUE(declared.startsWith(QLatin1String("INTEGER"))) << c.name.toStdString();
            else if (c.type == QLatin1String("Double"))
                EXPECT_TRUE(declared.startsWith(QLatin1String("REAL"))) << c.name.toStdString();
            else
                EXPECT_TRUE(declared.startsWith(QLatin1String("TEXT"))) << c.name.toStdString();
            // The schema's own definition, and not only the file, must match the reference in type
            // and in Text size.
            EXPECT_EQ(typeName(def->columns[i].type), c.type) << c.name.toStdString();
            EXPECT_EQ(def->columns[i].size, c.size) << c.name.toStdString();
            // i counts from 0, while zeroByDefault counts from 1.
            const bool zero = zeroByDefault(t.name, static_cast<int>(i) + 1, c);
            // A column that starts at 0 must have the default "0", and every other column must
            // have no default at all.
            EXPECT_EQ(info[i].dflt, zero ? QStringLiteral("0") : QString()) << c.name.toStdString();
        }
        EXPECT_EQ(db::columnsOf(t.name), names);
        // columnsOf accepts a bracketed name in any letter case: "[PROJECT SECTIONS]" gives the
        // same list as "Project Sections".
        EXPECT_EQ(db::columnsOf(q(t.name.toUpper())), names);   // brackets and any letter case
    }
}

TEST_F(NewDataFile, CarriesTheSettingsRowAndTheRatesRowOnly)
{
    db::Recordset rs;
    rs.open(QStringLiteral("cnt"));
    ASSERT_EQ(rs.recordCount(), 1);
    // The settings row starts with set values in bgClr and Title. Each flag below must come back
    // typed as Bool with the value false, and each text below must be null.
    EXPECT_EQ(rs.field("bgClr"), Value(15790320));
    EXPECT_EQ(rs.field("Title"), Value(true));
    for (const char* flag : {"PerCost", "TypeDesc", "Clr", "Header", "cat", "clientinfo", "WName", "LH", "noLines",
                             "noOuterBox"}) {
        EXPECT_EQ(rs.field(flag).type(), Value::Bool) << flag;
        EXPECT_FALSE(rs.field(flag).toBool()) << flag;
    }
    for (const char* text : {"lisensedTo", "ph1", "ph2", "ph3", "ph4", "pf1", "pf2", "CName", "address", "pin",
                             "phone", "email"})
        EXPECT_TRUE(rs.field(text).isNull()) << text;
    rs.close();

    rs.open(QStringLiteral("[Rates]"));
    // Rates holds exactly one row, with each of its four rates at 0.0.
    ASSERT_EQ(rs.recordCount(), 1);
    for (const char* rate : {"Rate1", "Rate2", "Rate3", "Rate4"})
        EXPECT_EQ(rs.field(rate), Value(0.0)) << rate;
    rs.close();

    // Every table in the schema except cnt and Rates must start empty.
    for (const db::TableDef& t : db::schema()) {
        const long long expected = (t.name == QLatin1String("cnt") || t.name == QLatin1String("Rates")) ? 1 : 0;
        EXPECT_EQ(TestData::count(t.name), expected) << t.name.toStdString();
    }
    // dbmeta is not in the schema list and holds one row of its own.
    EXPECT_EQ(TestData::count(QStringLiteral("dbmeta")), 1);
    // SQLite's user_version carries the current schema version. The upgrade tests below lower it
    // to make a file look older.
    EXPECT_EQ(TestData::value(QStringLiteral("PRAGMA user_version")), Value(db::schemaVersion()));
    EXPECT_EQ(TestData::value(QStringLiteral("PRAGMA journal_mode")), Value("delete"));
}

TEST_F(NewDataFile, TextLongerThanItsColumnIsRefusedOnInsertAndUpdate)
{
    // Counted from the reference, so the loop below has to reach every Text column the reference
    // lists; a schema that had lost one would check fewer.
    int textColumns = 0;
    for (const RefTable& t : reference()) {
        for (const RefColumn& c : t.columns)
            textColumns += c.type == QLatin1String("Text") ? 1 : 0;
    }
    // The rollback at the end undoes every insert below, so the file keeps no rows from this test.
    db::Transaction tx;
    int checked = 0;
    for (const db::TableDef& t : db::schema()) {
        for (const db::ColumnDef& c : t.columns) {
            if (c.type != db::ColumnType::Text)
                continue;
            SCOPED_TRACE((t.name + QLatin1Char('.') + c.name).toStdString());
            // Only the one column is named, so the rest of the row takes its defaults.
            const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(t.sqlName(), q(c.name));
            // A text exactly as long as the column is stored; one character more, for example 51
            // for a column of 50, must be refused.
            const QString fits(c.size, QLatin1Char('x'));
            const QString tooLong(c.size + 1, QLatin1Char('y'));
            EXPECT_EQ(gConn.execute(insert, {fits}), 1);
            try {
                gConn.execute(insert, {tooLong});
                ADD_FAILURE() << "a text one character too long was stored";
            } catch (const db::Error& e) {
                EXPECT_EQ(e.number(), db::ErrTextTooLong);
                EXPECT_TRUE(e.description().contains(c.name));
                EXPECT_TRUE(e.description().contains(QString::number(c.size)));
                // what a window needs to name its own box instead
                EXPECT_EQ(e.column(), c.name);
                EXPECT_EQ(e.limit(), c.size);
            }
            // The WHERE finds the row just inserted. Setting it to the long text must fail, and
            // the count after shows the row still holds the text that fits.
            const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(t.sqlName(), q(c.name));
            EXPECT_THROW(gConn.execute(update, {tooLong, fits}), db::Error);
            EXPECT_EQ(TestData::count(t.name, q(c.name) + QStringLiteral(" = ?"), {fits}), 1);
            // The row is removed before the next column, so each check starts without this
            // column's row in the table.
            gConn.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.sqlName(), q(c.name)), {fits});
            ++checked;
        }
    }
    // Every Text column of the reference was reached through the schema.
    EXPECT_EQ(checked, textColumns);
    tx.rollback();
}

TEST_F(NewDataFile, NoTextColumnHoldsANulWhereverItStands)
{
    // A NUL once hid the rest of a text from the size check: 82 characters went into
    // a column of 50. Every text and memo column refuses a NUL, on insert and update.
    const QString behindNul = QStringLiteral("A") + QChar(0) + QString(80, QLatin1Char('B'));
    // A NUL as the very last character must be caught too, even though nothing follows it.
    const QString atEnd = QStringLiteral("AB") + QChar(0);
    db::Transaction tx;
    int checked = 0;
    for (const db::TableDef& t : db::schema()) {
        for (const db::ColumnDef& c : t.columns) {
            if (c.type != db::ColumnType::Text && c.type != db::ColumnType::Memo)
                continue;
            SCOPED_TRACE((t.name + QLatin1Char('.') + c.name).toStdString());
            const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(t.sqlName(), q(c.name));
            // Both texts must be refused on insert with ErrTextHasNul, in an error that names the
            // column.
            for (const QString& text : {behindNul, atEnd}) {
                try {
                    gConn.execute(insert, {text});
                    ADD_FAILURE() << "a text with a NUL was stored";
                } catch (const db::Error& e) {
                    EXPECT_EQ(e.number(), db::ErrTextHasNul);
                    EXPECT_EQ(e.column(), c.name);
                    EXPECT_TRUE(e.description().contains(c.name));
                }
            }
            // Plain "AB" is stored. Updating it to "AB" plus a NUL must fail, and the count shows
            // "AB" is still in place.
            EXPECT_EQ(gConn.execute(insert, {QStringLiteral("AB")}), 1);
            const QString update = QStringLiteral("UPDATE %1 SET %2 = ?").arg(t.sqlName(), q(c.name));
            EXPECT_THROW(gConn.execute(update, {atEnd}), db::Error);
            EXPECT_EQ(TestData::count(t.name, q(c.name) + QStringLiteral(" = 'AB'")), 1);
            gConn.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = 'AB'").arg(t.sqlName(), q(c.name)));
            ++checked;
        }
    }
    // More than 100 Text and Memo columns in the schema are checked this way.
    EXPECT_GT(checked, 100);
    tx.rollback();

    // through a recordset too, and nothing is left behind
    db::Recordset rs;
    // The same rule through a recordset, outside the rolled-back transaction: update refuses the
    // row, and cancelUpdate drops the pending new row, so Materials stays empty.
    rs.open(QStringLiteral("Materials"));
    rs.addNew();
    rs.setField("MaterialID", 1);
    rs.setField("Desc", behindNul);
    EXPECT_THROW(rs.update(), db::Error);
    rs.cancelUpdate();
    EXPECT_EQ(TestData::count("Materials"), 0);
}

// describeAs turns an error about a column into one about the input box the caller names, using
// the caller's limit in place of the column's own. Here every case is told as the box Description
// holding 36 characters.
TEST_F(NewDataFile, AFieldErrorCanBeToldAboutTheBoxTheValueCameFrom)
{
    struct Case {
        const char* what;
        std::function<void()> write;
        int number;
        const char* column;
        const char* asTheBox;   // told as the box "Description" holding at most 36
    };
    const Case cases[] = {
        {"too long", [] { gConn.execute(QStringLiteral("INSERT INTO Works (WorkName) VALUES (?)"),
                                        {QString(51, QLatin1Char('W'))}); },
         db::ErrTextTooLong, "WorkName",
         "The text is too long for the field Description, which holds at most 36 characters."},
        {"a NUL", [] { gConn.execute(QStringLiteral("INSERT INTO Works (WorkName) VALUES (?)"),
                                     {QStringLiteral("A") + QChar(0)}); },
         db::ErrTextHasNul, "WorkName", "The field Description cannot hold a NUL character."},
        {"not a number", [] {
             // The recordset refuses "12-" already in setField, before any update, and its message
             // quotes the value.
             db::Recordset rs;
             rs.open(QStringLiteral("Works"));
             rs.addNew();
             rs.setField("WorkID", "12-");
         },
         db::ErrNotANumber, "WorkID", "The field Description takes only a number; \"12-\" is not a number."},
        {"not a number, past the recordset", [] {
             // Through execute, the same value gives the same error number and column, but the
             // message has no value to quote.
             gConn.execute(QStringLiteral("INSERT INTO Works (WorkID) VALUES (?)"), {"12-"}); },
         db::ErrNotANumber, "WorkID", "The field Description takes only a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.write();
            ADD_FAILURE() << "stored";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.column(), QLatin1String(c.column));
            EXPECT_TRUE(e.description().contains(QLatin1String(c.column))) << e.description().toStdString();
            EXPECT_EQ(e.describeAs(QStringLiteral("Description"), 36), QString::fromUtf8(c.asTheBox));
        }
    }
    // an error about no one column is told as it is
    try {
        // An error that is not about one column has an empty column, and describeAs returns its
        // description unchanged.
        gConn.execute(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)"));
        ADD_FAILURE() << "ran";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.column().isEmpty());
        EXPECT_EQ(e.describeAs(QStringLiteral("Description"), 36), e.description());
    }
}

TEST_F(NewDataFile, NumberAndDateColumnsRefuseOtherTextOnEveryPath)
{
    // An error of 0 means the value must be stored, and storedType is then what SQLite's typeof
    // must report for it.
    struct Case {
        const char* table;
        const char* column;
        Value value;
        int error;          // 0: stored
        const char* storedType;
    };
    // A number written as text, such as "12", is converted, while an empty text is refused. A
    // Yes/No column takes true but not "yes". A date column takes only a date value: neither text,
    // even in ISO form, nor an integer. A Text column stores a number as text.
    const Case cases[] = {
        {"Materials", "MaterialID", Value("abc"), db::ErrNotANumber, nullptr},
        {"Materials", "MaterialID", Value(""), db::ErrNotANumber, nullptr},
        {"Materials", "MaterialID", Value("12"), 0, "integer"},
        {"Materials", "Rate", Value("12.5x"), db::ErrNotANumber, nullptr},
        {"Materials", "Rate", Value("12.5"), 0, "real"},
        {"Materials", "Rate", Value(7), 0, "real"},
        {"Materials", "Discontinued", Value("yes"), db::ErrNotANumber, nullptr},
        {"Materials", "Discontinued", Value(true), 0, "integer"},
        {"Materials", "dt", Value("05-03-2024"), db::ErrNotADate, nullptr},
        {"Materials", "dt", Value(20240305), db::ErrNotADate, nullptr},
        {"Materials", "dt", Value(QDate(2024, 3, 5)), 0, "text"},
        {"Materials", "Desc", Value(12.5), 0, "text"},
        {"Payments", "Date", Value("2024-03-05"), db::ErrNotADate, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const QString sql = QStringLiteral("INSERT INTO [%1] ([%2]) VALUES (?)").arg(c.table, c.column);
        if (c.error) {
            try {
                gConn.execute(sql, {c.value});
                ADD_FAILURE() << "stored " << c.value;
            } catch (const db::Error& e) {
                EXPECT_EQ(e.number(), c.error);
                EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.column)));
            }
            // A refused value leaves the table empty.
            EXPECT_EQ(TestData::count(QString::fromLatin1(c.table)), 0);
        } else {
            gConn.execute(sql, {c.value});
            EXPECT_EQ(TestData::value(QStringLiteral("SELECT typeof([%2]) FROM [%1]").arg(c.table, c.column)),
                      Value(c.storedType));
            // Each stored case clears the table, so the next typeof query reads a single row.
            gConn.execute(QStringLiteral("DELETE FROM [%1]").arg(c.table));
        }
    }
    // A date value is stored with a time of midnight. The brackets around it show there is no
    // padding on either side.
    gConn.execute(QStringLiteral("INSERT INTO Materials (MaterialID, dt) VALUES (1, ?)"), {QDate(2024, 3, 5)});
    EXPECT_EQ(TestData::value(QStringLiteral("SELECT '[' || dt || ']' FROM Materials")), Value("[2024-03-05 00:00:00]"));
}

TEST_F(NewDataFile, TextComparesWithoutRegardToCase)
{
    // "Cement" starts with a capital and "brick" does not, so each check below only passes if case
    // is ignored.
    TestData::insert(QStringLiteral("Materials"), {{"MaterialID", 1}, {"Desc", "Cement"}, {"Unit", "Bag"}});
    TestData::insert(QStringLiteral("Materials"), {{"MaterialID", 2}, {"Desc", "brick"}, {"Unit", "Nos"}});
    EXPECT_EQ(TestData::count("Materials", QStringLiteral("[Desc] = ?"), {"CEMENT"}), 1);
    EXPECT_EQ(TestData::count("Materials", QStringLiteral("[Desc] LIKE ?"), {"ce%"}), 1);
    EXPECT_EQ(TestData::count("Materials", QStringLiteral("[Desc] IN (?, ?)"), {"BRICK", "cement"}), 2);
    // In byte order "Cement" would come first, since 'C' (0x43) sorts before 'b' (0x62). Compared
    // without regard to case, "brick" comes first.
    EXPECT_EQ(TestData::value(QStringLiteral("SELECT [Desc] FROM Materials ORDER BY [Desc] LIMIT 1")), Value("brick"));
    // keys of text compare the same way
    TestData::insert(QStringLiteral("Contractors"), {{"ContractorID", "ABC"}, {"CName", "A B C"}});
    // A key differing only in case is refused as ErrDuplicateKey, with a message naming the table
    // and the key column. Only the first row stays.
    try {
        TestData::insert(QStringLiteral("Contractors"), {{"ContractorID", "abc"}, {"CName", "other"}});
        ADD_FAILURE() << "a key differing only in case was stored twice";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::ErrDuplicateKey);
        EXPECT_TRUE(e.description().contains(QLatin1String("Contractors")));
        EXPECT_TRUE(e.description().contains(QLatin1String("ContractorID")));
    }
    EXPECT_EQ(TestData::count("Contractors"), 1);
}

TEST_F(NewDataFile, LogicalKeysTakeDuplicatesUniqueKeysDoNot)
{
    struct Case {
        const char* table;
        TestData::Fields row;
        // Whether the same row may be inserted a second time.
        bool duplicateAllowed;
    };
    const Case cases[] = {
        {"WMaterials", {{"WorkID", 1}, {"MaterialID", 5}, {"UMperUW", 1.5}}, true},
        {"SRates", {{"SupplierID", "S1"}, {"MaterialID", 5}, {"Rate", 10}}, true},
        {"CRates", {{"ContractorID", "C1"}, {"WorkID", 5}}, true},
        {"Project Concretes", {{"ProjectID", "P1"}, {"SectionID", 0}, {"Desc", "BEAM"}}, true},
        {"Materials", {{"MaterialID", 5}, {"Desc", "SAND"}}, false},
        {"Project Works", {{"ProjectID", "P1"}, {"SectionID", 0}, {"WorkID", 7}}, false},
        {"PTRates",
         {{"ProjectID", "P1"}, {"TenderID", "T"}, {"ContractorID", "C"}, {"SectionID", 0}, {"WorkID", 7}},
         false},
    };
    // Each case inserts its row and then the same row again. A table whose key is only logical
    // takes it and holds two rows; a table with a unique key refuses it and keeps one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        TestData::insert(QString::fromLatin1(c.table), c.row);
        if (c.duplicateAllowed) {
            TestData::insert(QString::fromLatin1(c.table), c.row);
            EXPECT_EQ(TestData::count(QString::fromLatin1(c.table)), 2);
        } else {
            EXPECT_THROW(TestData::insert(QString::fromLatin1(c.table), c.row), db::Error);
            EXPECT_EQ(TestData::count(QString::fromLatin1(c.table)), 1);
        }
    }
}

TEST_F(NewDataFile, DeletedDocumentsTakeTheirLinesWithThem)
{
    struct Case {
        const char* header;
        const char* lines;
        const char* number;
    };
    // Each header table is paired with its lines table and the number column they share; AB
    // numbers its documents in SBID.
    const Case cases[] = {
        {"CB", "CB Details", "CBID"},         {"SB", "SB Details", "SBID"},     {"AB", "AB Details", "SBID"},
        {"PReq", "PReq Details", "PReqID"},   {"PO", "PO Details", "POID"},
        {"Purchase", "Purchase Details", "PurchaseID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const QString header = QString::fromLatin1(c.header), lines = QString::fromLatin1(c.lines);
        const QString number = QString::fromLatin1(c.number);
        // Two projects with two documents each and two lines per document make 4 headers and 8
        // lines in each case.
        for (const char* project : {"P1", "P2"}) {
            for (int doc : {1, 2}) {
                TestData::insert(header, {{"ProjectID", project}, {number, doc}});
                for (int line : {1, 2})
                    TestData::insert(lines, {{"ProjectID", project}, {number, doc}, {"SlNo", line}});
            }
        }
        // lower case: the project key compares without regard to case
        EXPECT_EQ(gConn.execute(QStringLiteral("DELETE FROM [%1] WHERE ProjectID = ? AND [%2] = ?").arg(header, number),
                                {"p1", 1}),
                  1);
        // Both lines of P1 document 1 go with it, and 6 of the 8 lines remain; the delete above
        // counts only the one header row.
        EXPECT_EQ(TestData::count(lines, QStringLiteral("ProjectID = 'P1' AND [%1] = 1").arg(number)), 0);
        EXPECT_EQ(TestData::count(lines), 6);
        // a new document numbered like the deleted one starts with no lines
        TestData::insert(header, {{"ProjectID", "P1"}, {number, 1}});
        EXPECT_EQ(TestData::count(lines, QStringLiteral("ProjectID = 'P1' AND [%1] = 1").arg(number)), 0);
    }
}

TEST_F(NewDataFile, DeletedProjectTakesEveryRowOfItsOwn)
{
    // Counts the tables with a ProjectID column other than Projects itself. Each gets one row for
    // P1 and one for P2, holding only the project key.
    int perProject = 0;
    for (const db::TableDef& t : db::schema()) {
        if (t.columnIndex(QStringLiteral("ProjectID")) < 0)
            continue;
        for (const char* p : {"P1", "P2"})
            gConn.execute(QStringLiteral("INSERT INTO %1 ([ProjectID]) VALUES (?)").arg(t.sqlName()), {p});
        if (t.name != QLatin1String("Projects"))
            ++perProject;
    }
    // There are 54 such tables besides Projects, and each must lose its P1 row along with the
    // project.
    EXPECT_EQ(perProject, 54);
    // A row in a table without a ProjectID column must survive the delete.
    TestData::insert(QStringLiteral("Materials"), {{"MaterialID", 1}});
    // Only the Projects row counts in the result; the rows removed along with it are not counted.
    EXPECT_EQ(gConn.execute(QStringLiteral("DELETE FROM Projects WHERE ProjectID = ?"), {"P1"}), 1);
    for (const db::TableDef& t : db::schema()) {
        if (t.columnIndex(QStringLiteral("ProjectID")) < 0)
            continue;
        EXPECT_EQ(TestData::count(t.name, QStringLiteral("ProjectID = 'P1'")), 0) << t.name.toStdString();
        EXPECT_EQ(TestData::count(t.name, QStringLiteral("ProjectID = 'P2'")), 1) << t.name.toStdString();
    }
    EXPECT_EQ(TestData::count("Materials"), 1);
}

TEST(DataFileUpgrade, AnOlderFileGetsWhatItLacksAndKeepsItsRows)
{
    // A copy made by copyTemplateTo is changed below through the SQLite C interface directly, not
    // through db::Connection.
    const QString path = QDir(TestDataFile::testFolder()).filePath(QStringLiteral("old.mdb"));
    TestDataFile::copyTemplateTo(path);
    {
        // make it look like a file of an earlier version
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
        // Each step takes away something the current version has: a column, a table, an index and
        // a trigger. The inserted row must survive the upgrade, and user_version 0 makes the file
        // look like an earlier version.
        const char* steps[] = {
            "ALTER TABLE [Works] DROP COLUMN [SchNo]",
            "DROP TABLE [Purchase Details]",
            "DROP INDEX [ix_Materials_1]",
            "DROP TRIGGER [trg_CB_lines]",
            "INSERT INTO Works (WorkID, WorkName) VALUES (1001, 'EXCAVATION')",
            "PRAGMA user_version = 0",
        };
        for (const char* s : steps)
            ASSERT_EQ(sqlite3_exec(raw, s, nullptr, nullptr, nullptr), SQLITE_OK) << s;
        sqlite3_close(raw);
    }
    // Opening the file is what upgrades it, so every check after this runs on the upgraded file.
    gConn.open(path);
    QStringList restored;
    for (const TableInfoRow& r : tableInfo(QStringLiteral("Purchase Details")))
        restored << r.name;
    // The dropped table comes back with all 11 of its columns, in the schema's order.
    EXPECT_EQ(restored.size(), 11);
    EXPECT_EQ(restored, db::columnsOf("Purchase Details"));
    // SchNo comes back as the last column of Works, which is where SQLite places a column added to
    // an existing table.
    EXPECT_EQ(tableInfo(QStringLiteral("Works")).back().name, QStringLiteral("SchNo"));
    EXPECT_EQ(TestData::value(QStringLiteral("SELECT WorkName FROM Works WHERE WorkID = 1001")), Value("EXCAVATION"));
    EXPECT_EQ(TestData::value(QStringLiteral("PRAGMA user_version")), Value(db::schemaVersion()));
    TestData::insert(QStringLiteral("Materials"), {{"MaterialID", 1}});
    // A second MaterialID 1 is refused, so the unique index is back.
    EXPECT_THROW(TestData::insert(QStringLiteral("Materials"), {{"MaterialID", 1}}), db::Error);
    TestData::insert(QStringLiteral("CB"), {{"ProjectID", "P"}, {"CBID", 1}});
    TestData::insert(QStringLiteral("CB Details"), {{"ProjectID", "P"}, {"CBID", 1}, {"SlNo", 1}});
    // Deleting the header removes its lines, so the CB trigger is back.
    gConn.execute(QStringLiteral("DELETE FROM CB"));
    EXPECT_EQ(TestData::count("CB Details"), 0);
    // the settings row is not added twice
    EXPECT_EQ(TestData::count("cnt"), 1);
    gConn.close();
}

// A file of the version before a work's measurement lines were indexed by work gets
// the index and keeps its lines.
TEST(DataFileUpgrade, AFileWithoutTheWorkLinesIndexGetsIt)
{
    const QString path = QDir(TestDataFile::testFolder()).filePath(QStringLiteral("lines.mdb"));
    TestDataFile::copyTemplateTo(path);
    // Gives 1 only if an index of that name exists on PWork Segments.
    const QString index = QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                         "name = 'ix_PWork_Segments_2' AND tbl_name = 'PWork Segments'");
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
        const char* steps[] = {
            "DROP INDEX [ix_PWork_Segments_2]",
            "INSERT INTO [PWork Segments] (ProjectID, SectionID, WorkID, SegmentID, SegmentDesc) "
            "VALUES ('P', 1, 7, 1, 'line')",
            "PRAGMA user_version = 2",
        };
        for (const char* s : steps)
            ASSERT_EQ(sqlite3_exec(raw, s, nullptr, nullptr, nullptr), SQLITE_OK) << s << ": " << sqlite3_errmsg(raw);
        sqlite3_close(raw);
    }
    gConn.open(path);
    // Opening made the index again, and the line stored before the upgrade is still there.
    EXPECT_EQ(TestData::value(index), Value(1));
    EXPECT_EQ(TestData::value(QStringLiteral("PRAGMA user_version")), Value(db::schemaVersion()));
    EXPECT_EQ(TestData::value(QStringLiteral("SELECT SegmentDesc FROM [PWork Segments] WHERE WorkID = 7")),
              Value("line"));
    gConn.close();
}

// A file of the version before a project's bills, purchases and payments were indexed
// by account gets those indexes, keeps its rows, and an account's sums on a project
// search them instead of reading the whole table.
TEST(DataFileUpgrade, AFileWithoutTheAccountIndexesGetsThemAndTheSumsSearchThem)
{
    struct Case {
        const char* table;
        const char* index;
        const char* sum;
    };
    // Each case names a table, the index the upgrade must restore on it, and an account-sum query
    // that must search through that index.
    const Case cases[] = {
        {"CB", "ix_CB_2", "SELECT total(Net) FROM [CB] WHERE ContractorID = ? AND ProjectID = ?"},
        {"SB", "ix_SB_2", "SELECT total(Net) FROM [SB] WHERE ContractorID = ? AND ProjectID = ?"},
        {"AB", "ix_AB_2", "SELECT total(Net) FROM [AB] WHERE ContractorID = ? AND ProjectID = ?"},
        {"Purchase", "ix_Purchase_2", "SELECT total(Net) FROM [Purchase] WHERE SupplierID = ? AND ProjectID = ?"},
        {"Payments", "ix_Payments_3",
         "SELECT total(Amount) FROM [Payments] WHERE AccountType = ? AND AccountID = ? AND ProjectID = ?"},
    };
    const QString path = QDir(TestDataFile::testFolder()).filePath(QStringLiteral("accounts.mdb"));
    TestDataFile::copyTemplateTo(path);
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
        QStringList steps;
        for (const Case& c : cases)
            steps << QStringLiteral("DROP INDEX [%1]").arg(QLatin1String(c.index));
        // With user_version 4 and all five indexes gone, the file looks like one made before they
        // existed.
        steps << QStringLiteral("INSERT INTO [CB] (ProjectID, CBID, ContractorID, Net) VALUES ('P', 1, 'C', 250)")
              << QStringLiteral("PRAGMA user_version = 4");
        for (const QString& s : steps)
            ASSERT_EQ(sqlite3_exec(raw, s.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
                << s.toStdString() << ": " << sqlite3_errmsg(raw);
        sqlite3_close(raw);
    }
    gConn.open(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(TestData::value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                                 "name = ? AND tbl_name = ?"),
                                  {c.index, c.table}),
                  Value(1));
    }
    EXPECT_EQ(TestData::value(QStringLiteral("PRAGMA user_version")), Value(db::schemaVersion()));
    // SQLite's total() always returns a real, so the 250 stored reads back as 250.0.
    EXPECT_EQ(TestData::value(QStringLiteral("SELECT total(Net) FROM [CB] WHERE ContractorID = 'C' AND ProjectID = 'P'")),
              Value(250.0));
    gConn.close();

    // The query plans are read through SQLite directly from the upgraded file, after gConn has
    // closed it.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        sqlite3_stmt* st = nullptr;
        // EXPLAIN QUERY PLAN needs no bound values, so the ? placeholders stay unbound.
        ASSERT_EQ(sqlite3_prepare_v2(raw, (std::string("EXPLAIN QUERY PLAN ") + c.sum).c_str(), -1, &st, nullptr),
                  SQLITE_OK);
        std::string plan;
        while (sqlite3_step(st) == SQLITE_ROW)
            plan += reinterpret_cast<const char*>(sqlite3_column_text(st, 3)) + std::string("\n");
        sqlite3_finalize(st);
        EXPECT_NE(plan.find(std::string("USING INDEX ") + c.index + " ("), std::string::npos) << plan;
    }
    sqlite3_close(raw);
}

TEST(DataFileUpgrade, AFileMadeBeforeTextsRefusedANulGetsTheRuleAndLosesItsNuls)
{
    const QString path = QDir(TestDataFile::testFolder()).filePath(QStringLiteral("nul.mdb"));
    TestDataFile::copyTemplateTo(path);
    {
        // the tables as version 1 made them: without the NUL check, so a text with a
        // NUL could be stored, its size counted only up to the NUL
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
        QStringList steps;
        // Each table is dropped and made again from its own stored CREATE statement with the NUL
        // checks cut out, which gives the tables as version 1 made them.
        for (const char* table : {"Materials", "login"}) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(raw, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &st,
                               nullptr);
            sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
            ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
            QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
            // The pattern removes each constraint named "[nul:...]" together with its CHECK that
            // instr(..., x'00') = 0. The assert after it requires that none is left.
            sql.remove(QRegularExpression(QStringLiteral(R"( CONSTRAINT \[nul:[^\]]+\] CHECK \(instr\(CAST\([^)]*\), x'00'\) = 0\))")));
            ASSERT_FALSE(sql.contains(QLatin1String("nul:")));
            steps << QStringLiteral("DROP TABLE [%1]").arg(QLatin1String(table)) << sql;
        }
        // Dropping a table in SQLite drops its indexes too, so the unique index on MaterialID is
        // made again here.
        steps << QStringLiteral("CREATE UNIQUE INDEX [ix_Materials_1] ON [Materials] ([MaterialID])")
              << QStringLiteral("INSERT INTO Materials (rowid, MaterialID, [Desc], Unit) VALUES "
                                "(7, 1, 'A' || char(0) || '%1', 'Kg' || char(0))")
                     .arg(QString(80, QLatin1Char('B')))
              << QStringLiteral("INSERT INTO Materials (rowid, MaterialID, [Desc]) VALUES (9, 2, 'CEMENT')")
              << QStringLiteral("INSERT INTO login (UID, PWD) VALUES ('AD' || char(0) || 'MIN', 'x')")
              << QStringLiteral("PRAGMA user_version = 1");
        for (const QString& sql : steps)
            ASSERT_EQ(sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
                << sql.toStdString() << ": " << sqlite3_errmsg(raw);
        sqlite3_close(raw);
    }
    gConn.open(path);
    EXPECT_EQ(TestData::value(QStringLiteral("PRAGMA user_version")), Value(db::schemaVersion()));
    // the stored texts lose their NULs and are cut to their column's size; row ids stay
    EXPECT_EQ(TestData::value(QStringLiteral("SELECT [Desc] FROM Materials WHERE rowid = 7")),
              Value(QStringLiteral("A") + QString(49, QLatin1Char('B'))));
    // Without its NUL, Desc is 81 characters long, and it is cut to the column's 50: "A" and 49
    // B's. Unit only loses its trailing NUL.
    EXPECT_EQ(TestData::value(QStringLiteral("SELECT Unit FROM Materials WHERE rowid = 7")), Value("Kg"));
    EXPECT_EQ(TestData::value(QStringLiteral("SELECT [Desc] FROM Materials WHERE rowid = 9")), Value("CEMENT"));
    // Removing the NUL joins the parts around it, so "AD", NUL, "MIN" becomes ADMIN.
    EXPECT_EQ(TestData::value(QStringLiteral("SELECT UID FROM login")), Value("ADMIN"));
    // the rule holds from now on, and the keys and triggers are there again
    try {
        gConn.execute(QStringLiteral("UPDATE Materials SET [Desc] = ? WHERE rowid = 9"),
                      {QStringLiteral("C") + QChar(0)});
        ADD_FAILURE() << "a NUL was stored";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::ErrTextHasNul);
    }
    // Row 9 already holds MaterialID 2, so refusing a second one shows the unique index is in
    // force.
    EXPECT_THROW(TestData::insert(QStringLiteral("Materials"), {{"MaterialID", 2}}), db::Error);
    TestData::insert(QStringLiteral("CB"), {{"ProjectID", "P"}, {"CBID", 1}});
    TestData::insert(QStringLiteral("CB Details"), {{"ProjectID", "P"}, {"CBID", 1}, {"SlNo", 1}});
    gConn.execute(QStringLiteral("DELETE FROM CB"));
    EXPECT_EQ(TestData::count("CB Details"), 0);
    // In LIKE, '_' matches any one character, so this finds any name ending in "old" with at least
    // two characters before it; the rebuild must leave no such name behind.
    EXPECT_EQ(TestData::count("sqlite_master", QStringLiteral("name LIKE '%__old'")), 0);
    gConn.close();

    // opened again, nothing more is done to it
    gConn.open(path);
    EXPECT_EQ(TestData::count("Materials"), 2);
    gConn.close();
}
