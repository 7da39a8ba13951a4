/*
 * Exercises db::Recordset against the fixture's SQLite file, through the shared connection gConn
 * and a few separate connections. Each test fills tables with TestData or raw SQL, then opens a
 * recordset on a table name or a query, with bound values and a mode. It then walks, edits, adds
 * or deletes rows and checks the values, their types and the db::Error numbers raised. The
 * assertions rely on tables starting empty. They also rely on a recordset keeping the row set it
 * first read while the connection writes, ends transactions or closes.
 */
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "support/db/TestDataFile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include <sqlite3.h>

#include <functional>

using db::Recordset;
using db::Value;

namespace {

// Fixture with helpers that seed Materials and assert that a call throws a given db::Error number.
class RecordsetTest : public ::testing::Test {
protected:
    // The database file behind the tests; its path reopens the file on gConn or on separate
    // connections.
    TestDataFile data;

    // Inserts rows 1..n one statement at a time. Row i gets Desc 'ITEM i', Unit 'Nos' and Rate
    // 10*i, so n = 3 gives rates 10, 20 and 30, which later assertions depend on.
    void addMaterials(int n)
    {
        for (int i = 1; i <= n; ++i)
            TestData::insert(QStringLiteral("Materials"),
                             {{"MaterialID", i}, {"Desc", QStringLiteral("ITEM %1").arg(i)}, {"Unit", "Nos"},
                              {"Rate", 10.0 * i}});
    }

    // Many rows in one statement: more than a recordset reads at a time.
    void addManyMaterials(int n)
    {
        // The recursive CTE counts i from 1 up to the bound n and inserts the same values as
        // addMaterials in one statement; n = 5000 yields ids 1 to 5000 with rates up to 50000.
        gConn.execute(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < ?) "
                                     "INSERT INTO Materials (MaterialID, [Desc], Unit, Rate) "
                                     "SELECT i, 'ITEM ' || i, 'Nos', 10.0 * i FROM k"),
                      {n});
    }

    // Passes only if f throws db::Error carrying the given number and a non-empty description.
    // Returning normally is recorded as a failure labelled with what. Exceptions of other types
    // are not caught here.
    void expectError(const std::function<void()>& f, int number, const char* what)
    {
        try {
            f();
            // Reached only when f returned without throwing.
            ADD_FAILURE() << what << ": no error";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), number) << what << ": " << e.description().toStdString();
            EXPECT_FALSE(e.description().isEmpty()) << what;
        }
    }
};

} // namespace

// Both quote kinds in a key and in a text go through addNew/update and are found again by a bound
// parameter. The search uses name.toLower() and still matches, so this CName comparison ignores
// case, as does the field name 'contractorid'.
TEST_F(RecordsetTest, NameWithAQuoteIsStoredAndFoundAgain)
{
    const QString name = QStringLiteral("O'BRIEN'S \"A\" GRADE");
    Recordset rs;
    // A bracketed table name is accepted as a source, like a plain one.
    rs.open(QStringLiteral("[Contractors]"));
    rs.addNew();
    rs.setField("ContractorID", "OB'1");
    rs.setField("CName", name);
    rs.update();
    rs.close();

    rs.open(QStringLiteral("SELECT * FROM Contractors WHERE CName = ?"), {name.toLower()});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field("CName"), Value(name));
    EXPECT_EQ(rs.field("contractorid"), Value("OB'1"));
    // A single row shows the quoted key was stored once.
    EXPECT_EQ(rs.recordCount(), 1);
}

// Empty texts must not read as Null or as a neighbouring value in any of the three modes. Row 1
// has an empty Desc and row 2 an empty Unit, so both the first text read and a later one are
// empty.
TEST_F(RecordsetTest, AnEmptyTextReadsBackEmptyInEveryMode)
{
    // the first text the row set holds is an empty one
    TestData::insert(QStringLiteral("Materials"), {{"MaterialID", 1}, {"Desc", ""}, {"Unit", "Nos"}});
    TestData::insert(QStringLiteral("Materials"), {{"MaterialID", 2}, {"Desc", "SAND"}, {"Unit", ""}});
    for (Recordset::Mode mode : {Recordset::Editable, Recordset::ReadOnly, Recordset::ForwardOnly}) {
        Recordset rs;
        rs.open(QStringLiteral("SELECT [Desc], Unit FROM Materials ORDER BY MaterialID"), mode);
        ASSERT_FALSE(rs.eof()) << mode;
        EXPECT_EQ(rs.field("Desc"), Value("")) << mode;
        EXPECT_EQ(rs.field("Unit"), Value("Nos")) << mode;
        rs.moveNext();
        EXPECT_EQ(rs.field("Desc"), Value("SAND")) << mode;
        EXPECT_EQ(rs.field("Unit"), Value("")) << mode;
    }
}

// The editable walk's row set is fixed at open. With rates 10..50 and Rate >= 20, rows 2..5 are
// visited, and each is doubled and suffixed. Each visit also adds row 100+id with Rate 1000, which
// passes the filter but must never be visited.
TEST_F(RecordsetTest, EditableRowsChangeWhileWalkedAndTheRowSetStaysFixed)
{
    addMaterials(5);
    Recordset walk, adder;
    walk.open(QStringLiteral("SELECT * FROM Materials WHERE Rate >= ? ORDER BY MaterialID"), {20});
    EXPECT_EQ(walk.mode(), Recordset::Editable);
    adder.open(QStringLiteral("Materials"));
    int visited = 0;
    for (; !walk.eof(); walk.moveNext()) {
        ++visited;
        walk.setField("Rate", walk.field("Rate").toDouble() * 2);
        walk.setField("Desc", walk.field("Desc").toString() + QStringLiteral(" X"));
        walk.update();
        // rows added meanwhile are not walked
        adder.addNew();
        adder.setField("MaterialID", 100 + walk.field("MaterialID").toInt());
        adder.setField("Rate", 1000);
        adder.update();
    }
    EXPECT_EQ(visited, 4);
    // 5 seeded rows plus one added per visited row.
    EXPECT_EQ(TestData::count("Materials"), 9);
    // Row 1 (rate 10) fell outside the filter and is unchanged; row 5 went from 50 to 100.
    EXPECT_EQ(TestData::value(QStringLiteral("SELECT Rate FROM Materials WHERE MaterialID = 1")), Value(10.0));
    EXPECT_EQ(TestData::value(QStringLiteral("SELECT Rate FROM Materials WHERE MaterialID = 5")), Value(100.0));
    EXPECT_EQ(TestData::value(QStringLiteral("SELECT [Desc] FROM Materials WHERE MaterialID = 3")), Value("ITEM 3 X"));
    // the walked rows read back what was written
    walk.moveFirst();
    // Row 2 had 20, doubled to 40; moveFirst shows the written value, not the one read at open.
    EXPECT_EQ(walk.field("Rate"), Value(40.0));
}

// An empty table leaves both bof and eof set. addNew makes the pending row current, so eof clears
// before update. After update the row shows the table's defaults (0.0, false, Null), and the text
// '12005' given to WorkID reads back as the integer 12005.
TEST_F(RecordsetTest, AddedRowIsCurrentWithTheTablesDefaults)
{
    Recordset rs;
    rs.open(QStringLiteral("Works"));
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(rs.bof());
    rs.addNew();
    rs.setField("WorkID", "12005");
    rs.setField("WorkName", "RCC BEAM");
    EXPECT_EQ(rs.field("WorkID"), Value(12005));
    EXPECT_FALSE(rs.eof());
    rs.update();
    EXPECT_EQ(rs.field("WorkID"), Value(12005));
    EXPECT_EQ(rs.field("MarketRate"), Value(0.0));
    EXPECT_EQ(rs.field("Discontinued"), Value(false));
    EXPECT_TRUE(rs.field("Unit").isNull());
    EXPECT_EQ(rs.recordCount(), 1);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
}

// Each case assigns one value to a new Materials row. It either expects the converted value with
// its type, or a db::Error number raised by setField itself. Cases include trimming, 2.5 truncated
// to 2, comma decimals, day-first dates and an impossible 31 February.
TEST_F(RecordsetTest, AssignedValuesAreConvertedOrRefusedByColumnType)
{
    struct Case {
        const char* column;
        Value in;
        Value stored;      // what the field reads back
        int error;         // 0: accepted
    };
    const Case cases[] = {
        {"MaterialID", Value("7"), Value(7), 0},
        {"MaterialID", Value(" 8 "), Value(8), 0},
        {"MaterialID", Value(2.5), Value(2), 0},
        {"MaterialID", Value("7a"), Value(), db::ErrNotANumber},
        {"MaterialID", Value(""), Value(), db::ErrNotANumber},
        {"MaterialID", Value("99999999999"), Value(), db::ErrNotANumber},
        {"Rate", Value("12.50"), Value(12.5), 0},
        {"Rate", Value("1E-05"), Value(0.00001), 0},
        {"Rate", Value("12,5"), Value(), db::ErrNotANumber},
        {"Rate", Value(QDate(2024, 1, 1)), Value(), db::ErrNotANumber},
        {"Discontinued", Value("True"), Value(true), 0},
        {"Discontinued", Value(-1), Value(true), 0},
        {"Discontinued", Value("maybe"), Value(), db::ErrNotAYesNo},
        {"dt", Value("05-03-2024"), Value(QDate(2024, 3, 5)), 0},
        {"dt", Value(QDate(2024, 3, 5)), Value(QDate(2024, 3, 5)), 0},
        {"dt", Value("31-02-2024"), Value(), db::ErrNotADate},
        {"dt", Value(5), Value(), db::ErrNotADate},
        {"Desc", Value(12.5), Value("12.5"), 0},
        {"Desc", Value(), Value(), 0},
    };
    // Ids from 1001 up keep each accepted row distinct; cases on MaterialID itself set no separate
    // id.
    int id = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " <- " + c.in.toString().toStdString());
        Recordset rs;
        rs.open(QStringLiteral("Materials"));
        rs.addNew();
        if (QLatin1String(c.column) != QLatin1String("MaterialID"))
            rs.setField("MaterialID", ++id);
        if (c.error) {
            // The error must come from setField, before update; cancelUpdate then drops the
            // pending row, so nothing is inserted.
            expectError([&] { rs.setField(c.column, c.in); }, c.error, c.column);
            rs.cancelUpdate();
            continue;
        }
        rs.setField(c.column, c.in);
        rs.update();
        const Value back = rs.field(c.column);
        EXPECT_EQ(back, c.stored);
        // The type is asserted on its own, so '7' must read back as an integer, not just as
        // something equal to 7.
        EXPECT_EQ(back.type(), c.stored.type());
        // Deleting each accepted row keeps the table empty, which the count below confirms.
        rs.deleteCurrent();
    }
    EXPECT_EQ(TestData::count("Materials"), 0);
    // a date typed as short text is stored in the one stored form
    TestData::insert(QStringLiteral("Materials"), {{"MaterialID", 1}, {"dt", "5-3-2024"}});
    // The brackets expose the raw stored text: '5-3-2024' (day 5, month 3) is stored zero-padded,
    // year first, with a time part.
    EXPECT_EQ(TestData::value(QStringLiteral("SELECT '[' || dt || ']' FROM Materials")), Value("[2024-03-05 00:00:00]"));
}

// Desc and Unit hold at most 50 characters. A 51-character text fails at update, not at setField,
// and leaves edit mode on so cancelUpdate can discard it. On an existing row, cancelling also
// restores the field's 'Nos'.
TEST_F(RecordsetTest, TooLongTextFailsTheUpdateAndLeavesNothing)
{
    addMaterials(1);
    Recordset rs;
    rs.open(QStringLiteral("Materials"));
    rs.addNew();
    rs.setField("MaterialID", 2);
    rs.setField("Desc", QString(51, QLatin1Char('D')));
    expectError([&] { rs.update(); }, db::ErrTextTooLong, "insert");
    // The failed insert keeps the pending row, so the recordset is still editing.
    EXPECT_TRUE(rs.isEditing());
    rs.cancelUpdate();
    // Only the row from addMaterials(1) exists.
    EXPECT_EQ(TestData::count("Materials"), 1);

    // After the cancelled insert, moveFirst lands on seeded row 1 for the edit case.
    rs.moveFirst();
    rs.setField("Unit", QString(51, QLatin1Char('U')));
    expectError([&] { rs.update(); }, db::ErrTextTooLong, "update");
    rs.cancelUpdate();
    EXPECT_EQ(rs.field("Unit"), Value("Nos"));
    EXPECT_EQ(TestData::value(QStringLiteral("SELECT Unit FROM Materials")), Value("Nos"));
    // a text of exactly the size fits
    rs.setField("Unit", QString(50, QLatin1Char('U')));
    rs.update();
    EXPECT_EQ(rs.field("Unit").toString().size(), 50);
}

// Fields are found by alias in any case, or by index. Once aliased, the underlying name 'Desc' is
// unknown, and index 3 of a 3-field set is out of range.
TEST_F(RecordsetTest, FieldsByNameInAnyCaseOrByPosition)
{
    addMaterials(1);
    Recordset rs;
    rs.open(QStringLiteral("SELECT MaterialID, [Desc] AS Name, Rate FROM Materials"));
    EXPECT_EQ(rs.fieldCount(), 3);
    EXPECT_EQ(rs.fieldName(1), QStringLiteral("Name"));
    EXPECT_EQ(rs.field("NAME"), Value("ITEM 1"));
    EXPECT_EQ(rs.field(QStringLiteral("rate")), Value(10.0));
    EXPECT_EQ(rs.field(0), Value(1));
    EXPECT_EQ(rs.fieldIndex("materialid"), 0);
    EXPECT_EQ(rs.fieldIndex("Desc"), -1);
    expectError([&] { rs.field("Desc"); }, db::ErrUnknownField, "unknown name");
    expectError([&] { rs.field(3); }, db::ErrUnknownField, "past the last field");
    // an aliased column is still written back to its own column
    rs.setField("Name", "RENAMED");
    rs.update();
    EXPECT_EQ(TestData::value(QStringLiteral("SELECT [Desc] FROM Materials")), Value("RENAMED"));
}

// Opened without a mode, a single table stays Editable, whether or not it has an alias, a filter,
// an order or a subquery in WHERE. Joins (explicit or comma), aggregates, GROUP BY, DISTINCT and
// computed columns give ReadOnly.
TEST_F(RecordsetTest, ModeFollowsTheSource)
{
    addMaterials(2);
    TestData::insert(QStringLiteral("WMaterials"), {{"WorkID", 1}, {"MaterialID", 1}, {"UMperUW", 2.5}});
    struct Case {
        const char* sql;
        Recordset::Mode mode;
    };
    const Case cases[] = {
        {"Materials", Recordset::Editable},
        {"[Project Works]", Recordset::Editable},
        {"select * from [Materials] m where m.Rate > 0 order by m.[Desc]", Recordset::Editable},
        {"SELECT MaterialID, Rate FROM Materials WHERE MaterialID IN (SELECT MaterialID FROM WMaterials)",
         Recordset::Editable},
        {"SELECT a.MaterialID, b.[Desc] FROM WMaterials a INNER JOIN Materials b ON a.MaterialID = b.MaterialID",
         Recordset::ReadOnly},
        {"SELECT a.MaterialID, b.[Desc] FROM WMaterials a, Materials b WHERE a.MaterialID = b.MaterialID",
         Recordset::ReadOnly},
        {"SELECT count(*) AS n FROM Materials", Recordset::ReadOnly},
        {"SELECT Unit, max(Rate) FROM Materials GROUP BY Unit", Recordset::ReadOnly},
        {"SELECT DISTINCT Unit FROM Materials", Recordset::ReadOnly},
        {"SELECT MaterialID, Rate * 2 AS Twice FROM Materials", Recordset::ReadOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        Recordset rs;
        rs.open(QString::fromUtf8(c.sql));
        EXPECT_EQ(rs.mode(), c.mode);
        EXPECT_EQ(rs.isEditable(), c.mode == Recordset::Editable);
        // On each read-only source, editing calls raise ErrNotEditable. Asking for Editable
        // explicitly fails the open and leaves the recordset closed.
        if (c.mode == Recordset::ReadOnly) {
            expectError([&] { rs.addNew(); }, db::ErrNotEditable, "addNew");
            // setField is tried only when there is a current row, which an empty set lacks.
            if (!rs.eof())
                expectError([&] { rs.setField(0, 1); }, db::ErrNotEditable, "setField");
            expectError([&] { rs.deleteCurrent(); }, db::ErrNotEditable, "deleteCurrent");
            Recordset strict;
            expectError([&] { strict.open(QString::fromUtf8(c.sql), Recordset::Editable); }, db::ErrNotEditable,
                        "editable on a query of several tables");
            EXPECT_FALSE(strict.isOpen());
        }
    }
    // None of the refused calls wrote anything: still the 2 seeded rows.
    EXPECT_EQ(TestData::count("Materials"), 2);
}

// ForwardOnly over ids > 1 of rows 1..4 yields 2, 3, 4 once. It reports recordCount -1 and bof
// false, and allows moveFirst only while still on the first row. Past the end, reads and moves
// raise ErrNoCurrentRow, moving back raises ErrForwardOnly, and addNew is refused.
TEST_F(RecordsetTest, ForwardOnlyStreamsOnce)
{
    addMaterials(4);
    Recordset rs;
    rs.open(QStringLiteral("SELECT MaterialID FROM Materials WHERE MaterialID > ? ORDER BY MaterialID"), {1},
            Recordset::ForwardOnly);
    EXPECT_EQ(rs.recordCount(), -1);
    EXPECT_FALSE(rs.bof());
    rs.moveFirst();   // still on the first row: allowed
    std::vector<long long> ids;
    for (; !rs.eof(); rs.moveNext())
        ids.push_back(rs.field("MaterialID").toLongLong());
    EXPECT_EQ(ids, (std::vector<long long>{2, 3, 4}));
    expectError([&] { rs.field(0); }, db::ErrNoCurrentRow, "past the end");
    expectError([&] { rs.moveNext(); }, db::ErrNoCurrentRow, "move past the end");
    expectError([&] { rs.moveFirst(); }, db::ErrForwardOnly, "move back");
    expectError([&] { rs.addNew(); }, db::ErrNotEditable, "addNew");
}

// A query that matches nothing sets both ends, counts 0, and raises ErrNoCurrentRow for reads,
// moves and edits. moveFirst is allowed and keeps eof.
TEST_F(RecordsetTest, EmptyRowSetIsAtBothEnds)
{
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM Materials WHERE MaterialID = ?"), {1});
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 0);
    expectError([&] { rs.field("Desc"); }, db::ErrNoCurrentRow, "field");
    expectError([&] { rs.moveNext(); }, db::ErrNoCurrentRow, "moveNext");
    expectError([&] { rs.setField("Desc", "X"); }, db::ErrNoCurrentRow, "change without a row");
    rs.moveFirst();
    EXPECT_TRUE(rs.eof());
}

// Deleting row 2 leaves the position on it with nothing readable, and the count drops from 3 to 2
// at once. moveNext reaches row 3, and a later walk from the first row skips the deleted row.
TEST_F(RecordsetTest, DeletedRowStaysCurrentUntilAMove)
{
    addMaterials(3);
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM Materials ORDER BY MaterialID"));
    rs.moveNext();
    rs.deleteCurrent();
    expectError([&] { rs.field("Desc"); }, db::ErrNoCurrentRow, "deleted row");
    EXPECT_EQ(rs.recordCount(), 2);
    rs.moveNext();
    EXPECT_EQ(rs.field("MaterialID"), Value(3));
    rs.moveFirst();
    rs.moveNext();
    EXPECT_EQ(rs.field("MaterialID"), Value(3)) << "the deleted row is skipped";
    EXPECT_EQ(TestData::count("Materials"), 2);
}

// An unsaved setField is written when moving to another row but dropped by close. Row 1 becomes
// 1.0, while row 2 keeps its seeded 20.0.
TEST_F(RecordsetTest, PendingChangeIsWrittenWhenMovingOnAndDroppedOnClose)
{
    addMaterials(2);
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM Materials ORDER BY MaterialID"));
    rs.setField("Rate", 1);
    rs.moveNext();
    rs.setField("Rate", 2);
    rs.close();
    EXPECT_EQ(TestData::value(QStringLiteral("SELECT Rate FROM Materials WHERE MaterialID = 1")), Value(1.0));
    EXPECT_EQ(TestData::value(QStringLiteral("SELECT Rate FROM Materials WHERE MaterialID = 2")), Value(20.0));
}

// Closing gConn closes both recordsets opened on it, including the forward-only one and the one
// with a pending edit. Afterwards reads, moves and update raise ErrRecordsetClosed, while close
// and cancelUpdate pass quietly. open raises ErrNotOpen until the connection is reopened.
TEST_F(RecordsetTest, RecordsetOutlivingItsConnectionFailsCleanly)
{
    addMaterials(2);
    Recordset rs, fwd;
    rs.open(QStringLiteral("Materials"));
    fwd.open(QStringLiteral("Materials"), Recordset::ForwardOnly);
    rs.setField("Rate", 5);   // pending when the connection goes
    gConn.close();
    EXPECT_FALSE(rs.isOpen());
    EXPECT_FALSE(fwd.isOpen());
    expectError([&] { rs.eof(); }, db::ErrRecordsetClosed, "eof");
    expectError([&] { rs.field("Rate"); }, db::ErrRecordsetClosed, "field");
    expectError([&] { rs.update(); }, db::ErrRecordsetClosed, "update");
    expectError([&] { fwd.moveNext(); }, db::ErrRecordsetClosed, "moveNext");
    rs.close();
    rs.cancelUpdate();
    expectError([&] { rs.open(QStringLiteral("Materials")); }, db::ErrNotOpen, "open without a connection");

    // the same recordset works again on the reopened file
    gConn.open(data.path());
    rs.open(QStringLiteral("Materials"));
    EXPECT_EQ(rs.recordCount(), 2);
    // The pending Rate 5 was dropped, not written, when the connection closed.
    EXPECT_EQ(TestData::count("Materials", QStringLiteral("Rate = 5")), 0);
}

// Recordsets bound to a local Connection close with it, and deleting one afterwards must not
// crash. The recordset on gConn is unaffected by another connection opening and closing the same
// file.
TEST_F(RecordsetTest, RecordsetOutlivingALocalConnection)
{
    Recordset rs(gConn);
    {
        db::Connection local;
        local.open(data.path());
        Recordset onLocal(local);
        onLocal.open(QStringLiteral("cnt"));
        EXPECT_EQ(onLocal.recordCount(), 1);
        // Heap-allocated so it can be deleted after local.close() but before local itself is
        // destroyed.
        Recordset* dangling = new Recordset(local);
        dangling->open(QStringLiteral("Rates"));
        local.close();
        EXPECT_FALSE(dangling->isOpen());
        delete dangling;   // after its connection closed: no crash
    }
    rs.open(QStringLiteral("cnt"));
    EXPECT_EQ(rs.field("bgClr"), Value(15790320));
}

// Yes/No and date columns read back as Bool and Date, also through a LEFT JOIN and a bound date
// range. The range 1 to 8 March 2009 takes CBIDs 1 and 2 and excludes the 9th. So a date inserted
// as text '01-03-2009' compares like one inserted as a QDate.
TEST_F(RecordsetTest, DatesAndYesNoReadBackInTheirKind)
{
    Recordset rs;
    rs.open(QStringLiteral("PTRates"));
    rs.addNew();
    rs.setField("ProjectID", "P1");
    rs.setField("WorkID", 1);
    rs.update();
    // chk was never set, so false comes from the column's default.
    EXPECT_EQ(rs.field("chk"), Value(false));
    EXPECT_EQ(rs.field("chk").type(), Value::Bool);
    rs.close();

    TestData::insert(QStringLiteral("CB"), {{"ProjectID", "P1"}, {"CBID", 1}, {"CBDate", "01-03-2009"}});
    TestData::insert(QStringLiteral("CB"), {{"ProjectID", "P1"}, {"CBID", 2}, {"CBDate", QDate(2009, 3, 8)}});
    TestData::insert(QStringLiteral("CB"), {{"ProjectID", "P1"}, {"CBID", 3}, {"CBDate", QDate(2009, 3, 9)}});
    rs.open(QStringLiteral("SELECT c.CBID, c.CBDate, p.chk FROM CB c LEFT JOIN PTRates p ON p.ProjectID = c.ProjectID "
                           "WHERE c.CBDate BETWEEN ? AND ? ORDER BY c.CBDate"),
            {QDate(2009, 3, 1), QDate(2009, 3, 8)});
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.field("CBDate").type(), Value::Date);
    EXPECT_EQ(rs.field("CBDate").toDate(), QDate(2009, 3, 1));
    EXPECT_EQ(rs.field("chk"), Value(false));
    rs.moveNext();
    EXPECT_EQ(rs.field("CBID"), Value(2));
}

// Non-ASCII texts, including a character outside the basic plane, a null QString and an empty one,
// round trip unchanged. This holds both through TestData::insert and through a bound execute. An
// alias with a non-ASCII letter is then found in the other case.
TEST_F(RecordsetTest, TextsOutsideAsciiRoundTrip)
{
    const QString texts[] = {
        QStringLiteral("CEMENT \u2013 43 GRADE \u20B9 350"),
        QStringLiteral("\u00C7\u0130MENTO \u00FC\u00DF"),
        QStringLiteral("BRICK \U0001F9F1 RED"),
        QString(),
        QStringLiteral(""),
    };
    int id = 0;
    for (const QString& t : texts) {
        ++id;
        TestData::insert(QStringLiteral("Materials"), {{"MaterialID", id}, {"Desc", t}});
        gConn.execute(QStringLiteral("INSERT INTO Labours (LabourID, [Desc]) VALUES (?, ?)"), {id, t});
    }
    Recordset rs;
    rs.open(QStringLiteral("SELECT m.[Desc] AS [Beschreibung \u00C4], l.[Desc] AS LDesc FROM Materials m JOIN Labours l "
                           "ON l.LabourID = m.MaterialID ORDER BY m.MaterialID"),
            Recordset::ForwardOnly);
    for (const QString& t : texts) {
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field("beschreibung \u00E4").toString(), t);   // a name outside ASCII, other case
        EXPECT_EQ(rs.field("LDESC").toString(), t);
        // an empty text is stored as an empty text, never as Null
        EXPECT_EQ(rs.field(QStringLiteral("Beschreibung \u00E4")).type(), Value::Text);
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());
}

// Materials has several four-letter columns (Unit, Rate, Desc, Conv), and mixed-order, mixed-case
// reads must each find the right one. Conv and dt read Null, since addMaterials sets neither. A
// prefix, a longer name and an empty name do not match, and Weight sits at index 4.
TEST_F(RecordsetTest, NamesOfEqualLengthAreTellApart)
{
    addMaterials(1);
    Recordset rs;
    rs.open(QStringLiteral("Materials"));
    // same length, read out of order and repeatedly: the lookup must not follow a guess
    const char* order[] = {"Unit", "Rate", "Desc", "Conv", "rate", "UNIT", "desc", "dt", "MaterialID", "Unit"};
    const Value expected[] = {Value("Nos"),  Value(10.0), Value("ITEM 1"), Value(),      Value(10.0),
                              Value("Nos"),  Value("ITEM 1"), Value(),     Value(1),      Value("Nos")};
    for (size_t i = 0; i < std::size(order); ++i)
        EXPECT_EQ(rs.field(order[i]), expected[i]) << order[i];
    EXPECT_EQ(rs.fieldIndex("Rat"), -1);
    EXPECT_EQ(rs.fieldIndex("Rates"), -1);
    EXPECT_EQ(rs.fieldIndex(""), -1);
    EXPECT_EQ(rs.fieldIndex("Weight"), 4);
}

// A date-time keeps its seconds, and a year below 1000 keeps its date. The raw stored form puts
// the year first and pads it to four digits, so year 999 is stored as '0999'.
TEST_F(RecordsetTest, DateWithTimeRoundTrips)
{
    const QDateTime when(QDate(2024, 2, 29), QTime(23, 59, 58));
    TestData::insert(QStringLiteral("Payments"), {{"ProjectID", "P"}, {"VoucherNo", 1}, {"Date", when}});
    TestData::insert(QStringLiteral("Payments"), {{"ProjectID", "P"}, {"VoucherNo", 2}, {"Date", QDate(999, 1, 2)}});
    Recordset rs;
    rs.open(QStringLiteral("SELECT [Date], '[' || [Date] || ']' AS Stored FROM Payments ORDER BY VoucherNo"));
    EXPECT_EQ(rs.field("Date").toDateTime(), when);
    EXPECT_EQ(rs.field("Stored"), Value("[2024-02-29 23:59:58]"));
    rs.moveNext();
    EXPECT_EQ(rs.field("Date").toDate(), QDate(999, 1, 2));
    EXPECT_EQ(rs.field("Stored"), Value("[0999-01-02 00:00:00]"));
}

// db::texts returns one column as strings, in the query's order, with bound values. D4's Null
// CName becomes an empty entry rather than being dropped. With >= 'B', the keys B'2, C3 and D4
// qualify, sorted as texts.
TEST_F(RecordsetTest, TextsOfAQueryComeInItsOrderWithEmptiesKept)
{
    for (const char* id : {"B'2", "A1", "C3"})
        gConn.execute(QStringLiteral("INSERT INTO Contractors (ContractorID, CName) VALUES (?, ?)"),
                      {id, QStringLiteral("Name of %1").arg(QString::fromUtf8(id))});
    gConn.execute(QStringLiteral("INSERT INTO Contractors (ContractorID) VALUES ('D4')"));
    EXPECT_EQ(db::texts(QStringLiteral("SELECT ContractorID FROM Contractors ORDER BY rowid")),
              (QStringList{"B'2", "A1", "C3", "D4"}));
    EXPECT_EQ(db::texts(QStringLiteral("SELECT CName FROM Contractors WHERE ContractorID >= ? ORDER BY ContractorID"),
                        {QStringLiteral("B")}),
              (QStringList{"Name of B'2", "Name of C3", ""}));
    // WHERE 0 matches no rows, giving an empty list.
    EXPECT_TRUE(db::texts(QStringLiteral("SELECT CName FROM Contractors WHERE 0")).isEmpty());
}

// ORDER BY a column number must sort by that result column in every mode. Rates 30, 10, 40, 20
// sorted give ids 2, 4, 1, 3, and descriptions D, C, B, A give 4, 3, 2, 1. Rate descending gives
// 3, 1, 4, 2.
TEST_F(RecordsetTest, OrderByColumnPositionSortsByThatColumnInEveryMode)
{
    // ids ascending, descriptions descending, rates in neither order
    const struct {
        int id;
        const char* desc;
        double rate;
    } rows[] = {{1, "D", 30}, {2, "C", 10}, {3, "B", 40}, {4, "A", 20}};
    for (const auto& r : rows)
        TestData::insert(QStringLiteral("Materials"), {{"MaterialID", r.id}, {"Desc", r.desc}, {"Rate", r.rate}});
    struct Case {
        const char* sql;
        std::vector<long long> ids;
    };
    const Case cases[] = {
        {"SELECT MaterialID, [Desc], Rate FROM Materials ORDER BY 3", {2, 4, 1, 3}},
        {"SELECT MaterialID, [Desc] FROM Materials ORDER BY 2", {4, 3, 2, 1}},
        {"SELECT * FROM Materials ORDER BY 4 DESC", {3, 1, 4, 2}},   // Rate is the table's fourth column
    };
    for (const Case& c : cases) {
        for (Recordset::Mode mode : {Recordset::Auto, Recordset::ReadOnly, Recordset::ForwardOnly}) {
            SCOPED_TRACE(std::string(c.sql) + " mode " + std::to_string(mode));
            Recordset rs;
            rs.open(QString::fromUtf8(c.sql), mode);
            std::vector<long long> ids;
            for (; !rs.eof(); rs.moveNext())
                ids.push_back(rs.field("MaterialID").toLongLong());
            EXPECT_EQ(ids, c.ids);
        }
    }
    // still editable, written back to the row it shows
    Recordset rs;
    // Opened with the default mode, a numbered ORDER BY stays editable. The edit goes to the first
    // row shown: id 2, the cheapest at rate 10.
    rs.open(QStringLiteral("SELECT MaterialID, [Desc], Rate FROM Materials ORDER BY 3"));
    ASSERT_EQ(rs.mode(), Recordset::Editable);
    rs.setField("Desc", "CHEAPEST");
    rs.update();
    EXPECT_EQ(TestData::value(QStringLiteral("SELECT [Desc] FROM Materials WHERE MaterialID = 2")), Value("CHEAPEST"));
}

// A 5000-row walk, over a table and over a filtered query, keeps the rows it had at open, whatever
// is done on the connection after its third row. It must give ids 1 to n, row 4000's old Desc, and
// row 1 again after moveFirst.
TEST_F(RecordsetTest, ALargeRowSetStaysAsAtItsFirstReadWhateverTheConnectionDoesMeanwhile)
{
    const int n = 5000;
    // what is done on the connection after the walk's first row, in the walk's own
    // order: rows added at the end of the table, a later row changed and one deleted
    const std::function<void()> meanwhile[] = {
        [] {
            // Adds ids 100001 to 100050, past the end of the walk's order. It then changes row
            // 4000 and deletes row 4500, both still ahead of the walk.
            gConn.execute(QStringLiteral("INSERT INTO Materials (MaterialID, [Desc]) SELECT MaterialID + 100000, "
                                         "[Desc] FROM Materials WHERE MaterialID <= 50"));
            gConn.execute(QStringLiteral("UPDATE Materials SET [Desc] = 'CHANGED' WHERE MaterialID = 4000"));
            gConn.execute(QStringLiteral("DELETE FROM Materials WHERE MaterialID = 4500"));
        },
        [] {
            Recordset adder;
            adder.open(QStringLiteral("Materials"));
            for (int i = 1; i <= 50; ++i) {
                adder.addNew();
                adder.setField("MaterialID", 100000 + i);
                adder.update();
            }
        },
        [] {
            gConn.beginTrans();
            gConn.execute(QStringLiteral("UPDATE Materials SET Rate = 0"));
            gConn.rollbackTrans();
        },
        [] { gConn.scalar(QStringLiteral("SELECT count(*) FROM Materials")); },
    };
    for (const auto& act : meanwhile) {
        // &act - meanwhile is the action's index, used for the trace.
        SCOPED_TRACE(&act - meanwhile);
        for (const char* source : {"Materials", "SELECT MaterialID, [Desc] FROM Materials WHERE Rate > 0"}) {
            SCOPED_TRACE(source);
            // Each round starts from the same n rows, so earlier actions leave no trace.
            gConn.execute(QStringLiteral("DELETE FROM Materials"));
            addManyMaterials(n);
            Recordset walk;
            walk.open(QString::fromUtf8(source));
            std::vector<long long> ids;
            QString desc4000;
            for (; !walk.eof(); walk.moveNext()) {
                ids.push_back(walk.field("MaterialID").toLongLong());
                // On the third row the walk is under way, while rows 4000 and 4500 are still
                // ahead.
                if (ids.size() == 3)
                    act();
                if (ids.back() == 4000)
                    desc4000 = walk.field("Desc").toString();
            }
            // Exactly n: added rows are absent and deleted row 4500 still appears.
            ASSERT_EQ(static_cast<int>(ids.size()), n);
            EXPECT_EQ(ids.front(), 1);
            EXPECT_EQ(ids.back(), n);
            EXPECT_EQ(desc4000, QStringLiteral("ITEM 4000"));
            // back to the first row: the same rows again
            walk.moveFirst();
            EXPECT_EQ(walk.field("MaterialID"), Value(1));
        }
    }
}

// After one row of 5000 is read and the event loop runs once, a second Connection can update the
// file. The walk still shows the rows as first read, so row 4000 keeps Rate 40000 (10 × 4000), not
// the 1 written.
TEST_F(RecordsetTest, ALargeRowSetPartlyWalkedLetsAnotherConnectionWriteOnceBackInTheEventLoop)
{
    addManyMaterials(5000);
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM Materials ORDER BY MaterialID"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field("MaterialID"), Value(1));
    QCoreApplication::processEvents();
    db::Connection other;
    other.open(data.path());
    EXPECT_EQ(other.execute(QStringLiteral("UPDATE Materials SET Rate = 1 WHERE MaterialID = 4000")), 1);
    other.close();
    // the row set is the one read before the other connection's change
    EXPECT_EQ(rs.recordCount(), 5000);
    // 3999 moves from row 1 reach row 4000.
    for (int i = 1; i < 4000; ++i)
        rs.moveNext();
    EXPECT_EQ(rs.field("Rate"), Value(40000.0));
}

// abs of the smallest 64-bit integer cannot be represented, so SQLite reports an error only when
// it computes row 3000. Whether the connection writes or the event loop runs after the first row,
// that work must not throw. The walk must then raise db::Error instead of quietly ending early.
TEST_F(RecordsetTest, ARowThatCannotBeReadPartWayThroughFailsTheWalkNotWhatElseRuns)
{
    // the value of row 3000 can't be worked out: it is met only after the first rows
    const QString source = QStringLiteral(
        "SELECT MaterialID, abs(CASE WHEN MaterialID = 3000 THEN -9223372036854775807 - 1 ELSE 1 END) AS A "
        "FROM Materials ORDER BY MaterialID");
    const std::function<void()> meanwhile[] = {
        [] { EXPECT_EQ(gConn.execute(QStringLiteral("UPDATE Materials SET Rate = 1 WHERE MaterialID = 1")), 1); },
        [] { QCoreApplication::processEvents(); },
    };
    for (const auto& act : meanwhile) {
        SCOPED_TRACE(&act - meanwhile);
        gConn.execute(QStringLiteral("DELETE FROM Materials"));
        addManyMaterials(5000);
        Recordset rs;
        rs.open(source);
        ASSERT_FALSE(rs.eof());
        EXPECT_NO_THROW(act());
        long long walked = 0;
        bool failed = false;
        try {
            for (; !rs.eof(); rs.moveNext())
                ++walked;
        } catch (const db::Error& e) {
            failed = true;
            EXPECT_FALSE(e.description().isEmpty());
        }
        EXPECT_TRUE(failed) << "the walk ended after " << walked << " rows as if there were no more";
        // Counting needs every row, including the failing one, so it throws too.
        EXPECT_THROW(rs.recordCount(), db::Error);
    }
}

// A large query is opened inside a transaction, its first row read, then the transaction is
// committed or rolled back. A raw SQLite handle must then write at once, and the walk continues
// over the rows as first read. In the rollback round, row 4000 holds 1 from the commit round, and
// the 2 written meanwhile must not show.
TEST_F(RecordsetTest, AReadOnlyTransactionEndsWithoutKeepingAPartWalkedReadOpen)
{
    addManyMaterials(5000);
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        gConn.beginTrans();
        Recordset rs;
        rs.open(QStringLiteral("SELECT MaterialID, Rate FROM Materials ORDER BY MaterialID"));
        ASSERT_FALSE(rs.eof());
        // A second query on the same connection while the walk is open inside the transaction.
        EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT count(*) FROM Materials")), Value(5000));
        if (commit)
            gConn.commitTrans();
        else
            gConn.rollbackTrans();

        // Another copy of the program can write at once, before any return to the event
        // loop: ending the transaction left no read of the file open.
        sqlite3* other = nullptr;
        // Opened directly with the SQLite C API, so this writer is separate from any Connection.
        ASSERT_EQ(sqlite3_open(QFile::encodeName(data.path()).constData(), &other), SQLITE_OK);
        const char* change = commit ? "UPDATE Materials SET Rate = 1 WHERE MaterialID = 4000"
                                    : "UPDATE Materials SET Rate = 2 WHERE MaterialID = 4000";
        EXPECT_EQ(sqlite3_exec(other, change, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(other);
        sqlite3_close(other);

        // and the walk goes on over the rows as they were
        int walked = 1;
        double rate4000 = 0;
        for (rs.moveNext(); !rs.eof(); rs.moveNext()) {
            ++walked;
            if (rs.field("MaterialID") == Value(4000))
                rate4000 = rs.field("Rate").toDouble();
        }
        EXPECT_EQ(walked, 5000);
        EXPECT_EQ(rate4000, commit ? 40000.0 : 1.0);
    }
}

// Row sets larger than what a closed read leaves idle, read side by side and one after
// another, each give their rows whole: a read's memory goes back as it closes, and the
// next one asks for its own.
TEST_F(RecordsetTest, LargeRowSetsReadSideBySideAndInTurnKeepTheirRows)
{
    const int n = 60000; // some 10 MB held by each read
    addManyMaterials(n);
    // Checks every row from moveFirst on: row i must have MaterialID i and Desc 'ITEM i'. It stops
    // at the first mismatch rather than reporting up to 60000 failures.
    const auto walk = [&](Recordset& rs, const char* what) {
        SCOPED_TRACE(what);
        int i = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            ++i;
            if (rs.field("MaterialID") != Value(i) || rs.field("Desc") != Value(QStringLiteral("ITEM %1").arg(i))) {
                ADD_FAILURE() << "row " << i << " reads " << rs.field("MaterialID") << " " << rs.field("Desc");
                return;
            }
        }
        EXPECT_EQ(i, n);
    };
    // Three rounds, each opening both sets side by side and walking both. The query is walked
    // again after the table closes, so memory returned by a closed read must not disturb a set
    // still open or the next round's.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Recordset table, query;
        table.open(QStringLiteral("Materials"));
        query.open(QStringLiteral("SELECT MaterialID, [Desc] FROM Materials ORDER BY MaterialID"));
        walk(table, "the table");
        walk(query, "the query");
        table.close();
        // A second full walk of the query via moveFirst, with the table's read already closed.
        walk(query, "the query, the table closed");
    }
}
