// Copies of rows inside a table: every column the schema lists is copied, the key
// columns take their new values, a row is copied over another with its keys kept.
#include "core/db/Recordset.h"
#include "core/db/RowCopy.h"
#include "core/db/Schema.h"
#include "support/db/TestDataFile.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>

using db::Value;

namespace {

// Each TEST_F below gets a fresh fixture, so its data member is built anew for every test. The
// helpers are static and keep no state of their own between calls.
class RowCopyTest : public ::testing::Test {
protected:
    TestDataFile data;

    // Writes one row keyed by project, floor (SectionID) and ID, with the length going into IntoIn
    // and the count into nos; the table name is passed in, though every call here uses PSCL.
    static void addPiece(const char* table, const char* project, int floor, int id, double length, double nos)
    {
        TestData::insert(QString::fromLatin1(table), {{"ProjectID", project},
                                                      {"SectionID", floor},
                                                      {"ID", id},
                                                      {"IntoIn", length},
                                                      {"nos", nos}});
    }

    // The rows of a floor, each as "ID:IntoIn:nos", in stored order.
    static QStringList pieces(const char* project, int floor)
    {
        db::Recordset rs;
        // Ordering by rowid gives the order the rows were stored in, which is the order copyRows
        // has to keep. Ordering by ID would hide a copy that reorders rows.
        rs.open(QStringLiteral("select [ID], [IntoIn], [nos] from [PSCL] where [ProjectID] = ? and [SectionID] = ? "
                               "order by rowid"),
                {project, floor});
        QStringList out;
        // Each row becomes one text, for example "3:4.5:2" for ID 3, IntoIn 4.5 and nos 2.
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + ':' + rs.field(1).toString() + ':' + rs.field(2).toString();
        return out;
    }

    // Runs f and requires it to throw a db::Error with the given number. A call that returns
    // normally is a failure. An exception of any other type is not caught here and ends the test.
    static void expectError(const std::function<void()>& f, int number)
    {
        try {
            f();
            ADD_FAILURE() << "no error";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), number) << e.description().toStdString();
        }
    }
};

} // namespace

TEST_F(RowCopyTest, RowsAreCopiedInStoredOrderWithTheirKeysReplacedAndEveryOtherColumnKept)
{
    // On floor 2 of P1, ID 3 is stored before ID 1, so stored order and ID order differ; the
    // expected lists below show which of the two orders the copy follows.
    addPiece("PSCL", "P1", 2, 3, 4.5, 2);
    addPiece("PSCL", "P1", 2, 1, 3, 1);
    addPiece("PSCL", "P1", 1, 1, 9, 9); // another floor: not selected
    addPiece("PSCL", "P2", 2, 7, 8, 8); // another project

    // The replacement map sets ProjectID and SectionID on each copy. The where text and its two
    // parameters pick the source rows, here the two rows of P1 floor 2.
    const int added = db::copyRows(gConn, QStringLiteral("PSCL"), {{"ProjectID", "P1"}, {"SectionID", 5}},
                                   QStringLiteral("[ProjectID] = ? and [SectionID] = ?"), {"P1", 2});
    EXPECT_EQ(added, 2);
    // The copies on floor 5 come out as 3 and then 1, the order they were stored in, with IntoIn
    // and nos taken over unchanged.
    EXPECT_EQ(pieces("P1", 5), QStringList({"3:4.5:2", "1:3:1"}));
    // The source rows are left as they were: the copy adds rows and never moves them.
    EXPECT_EQ(pieces("P1", 2), QStringList({"3:4.5:2", "1:3:1"}));
    // addPiece added four rows and the copy added two, giving 6.
    EXPECT_EQ(TestData::count("PSCL"), 6);

    // under another project, with only the project replaced
    EXPECT_EQ(db::copyRows(gConn, QStringLiteral("[PSCL]"), {{"projectid", "P9"}}, QStringLiteral("[SectionID] = ?"),
                           {1}),
              1);
    // The bracketed table name and the lower-case "projectid" above are both accepted. SectionID 1
    // matches only the P1 floor-1 row, since the P2 row is on floor 2 and the earlier copies are
    // on floor 5. That row's ID and values come over under P9.
    EXPECT_EQ(pieces("P9", 1), QStringList({"1:9:9"}));

    // nothing selected adds nothing
    EXPECT_EQ(db::copyRows(gConn, QStringLiteral("PSCL"), {{"SectionID", 6}}, QStringLiteral("[SectionID] = ?"), {42}),
              0);
}

TEST_F(RowCopyTest, EveryColumnOfAWideTableIsCopiedAndNullsStayNull)
{
    // Column b is written as null, and the copy must carry it over as null rather than as 0 or an
    // empty text.
    TestData::insert(QStringLiteral("Project Masonries"), {{"ProjectID", "P1"},
                                                           {"SectionID", 2},
                                                           {"StructureID", 660},
                                                           {"Desc", "Stairs"},
                                                           {"l", 1.2},
                                                           {"b", Value()},
                                                           {"h", 0.15},
                                                           {"nos", 10},
                                                           {"volume", 0.45}});
    // No parameters are passed, so the where text is used as it stands; the SectionID 2 row is the
    // only one it selects.
    db::copyRows(gConn, QStringLiteral("Project Masonries"), {{"ProjectID", "P1"}, {"SectionID", 1}},
                 QStringLiteral("[SectionID] = 2"));
    db::Recordset rs;
    rs.open(QStringLiteral("select * from [Project Masonries] where [SectionID] = 1"));
    ASSERT_FALSE(rs.eof());
    // Every column is read back by name, so a copy that skipped a column or moved values between
    // columns fails here.
    EXPECT_EQ(rs.field("ProjectID").toString(), "P1");
    EXPECT_EQ(rs.field("StructureID").toString(), "660");
    EXPECT_EQ(rs.field("Desc").toString(), "Stairs");
    EXPECT_EQ(rs.field("l").toDouble(), 1.2);
    EXPECT_TRUE(rs.field("b").isNull());
    EXPECT_EQ(rs.field("h").toDouble(), 0.15);
    EXPECT_EQ(rs.field("nos").toDouble(), 10);
    EXPECT_EQ(rs.field("volume").toDouble(), 0.45);
}

TEST_F(RowCopyTest, ARowCopiedOverAnotherKeepsTheTargetsKeysAndTakesEveryOtherColumn)
{
    // The source row: section 2 of P1, with a value in every column the test later reads.
    TestData::insert(QStringLiteral("Project Sections"),
                     {{"ProjectID", "P1"}, {"SectionID", 2}, {"CL", 10}, {"MWB", 0.23}, {"FloorArea", 120},
                      {"SectionName", "FIRST FLOOR"}, {"SPB", 0.45}});
    // The target row is written with a lower-case "p1" and only a few columns set. The "P1" key
    // below still finds it, because text compares without regard to case.
    TestData::insert(QStringLiteral("Project Sections"),
                     {{"ProjectID", "p1"}, {"SectionID", 1}, {"CL", 99}, {"SectionName", "GROUND FLOOR"}});

    // The source keys come first and the target keys second. The result is the number of target
    // rows changed.
    EXPECT_EQ(db::copyRowOver(gConn, QStringLiteral("Project Sections"), {{"ProjectID", "P1"}, {"SectionID", 2}},
                              {{"ProjectID", "P1"}, {"SectionID", 1}}),
              1);
    db::Recordset rs;
    rs.open(QStringLiteral("select * from [Project Sections] where [SectionID] = 1"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field("ProjectID").toString(), "p1"); // kept as it was written
    EXPECT_EQ(rs.field("SectionID").toString(), "1");
    // every further column, the last one included, is the source's
    const QStringList columns = db::columnsOf(QStringLiteral("Project Sections"));
    db::Recordset src;
    src.open(QStringLiteral("select * from [Project Sections] where [SectionID] = 2"));
    for (int i = 2; i < columns.size(); ++i)
        EXPECT_EQ(rs.field(columns[i]).toString(), src.field(columns[i]).toString()) << columns[i].toStdString();
    // The target never set SectionName or SPB, so these values can only have come from the source.
    EXPECT_EQ(rs.field("SectionName").toString(), "FIRST FLOOR");
    EXPECT_EQ(rs.field("SPB").toDouble(), 0.45);

    // a missing source or target changes nothing
    EXPECT_EQ(db::copyRowOver(gConn, QStringLiteral("Project Sections"), {{"ProjectID", "P1"}, {"SectionID", 7}},
                              {{"ProjectID", "P1"}, {"SectionID", 1}}),
              0);
    // After the call with a missing source, CL is still 10. That is the value the first copy took
    // from the source, not the target's own 99.
    EXPECT_EQ(TestData::value(QStringLiteral("select [CL] from [Project Sections] where [SectionID] = 1")).toDouble(),
              10);
    // Here the source exists but target section 8 does not. The call returns 0 and inserts no row,
    // so the table still holds two.
    EXPECT_EQ(db::copyRowOver(gConn, QStringLiteral("Project Sections"), {{"ProjectID", "P1"}, {"SectionID", 2}},
                              {{"ProjectID", "P1"}, {"SectionID", 8}}),
              0);
    EXPECT_EQ(TestData::count(QStringLiteral("Project Sections")), 2);
}

TEST_F(RowCopyTest, AnUnknownTableOrColumnIsRefused)
{
    // An unknown table fails as a bad statement. A replacement key that names a column the table
    // lacks fails as an unknown field, in both copyRows and copyRowOver.
    expectError([] { db::copyRows(gConn, QStringLiteral("No Such"), {}, {}); }, db::ErrBadStatement);
    expectError([] { db::copyRows(gConn, QStringLiteral("PSCL"), {{"Floor", 1}}, {}); }, db::ErrUnknownField);
    expectError([] { db::copyRowOver(gConn, QStringLiteral("PSCL"), {{"Floor", 1}}, {{"SectionID", 1}}); },
                db::ErrUnknownField);
}

// A work's lines (measurement lines, analysis lines) are copied work by work, each
// work's lines in the order they were stored, whatever their line numbers say.
TEST_F(RowCopyTest, AWorksLinesKeepTheirStoredOrderInTheCopy)
{
    // One line of a work: its floor, its work, its line number and its text. The same list fills
    // both tables.
    struct Line {
        int floor, work, number;
        const char* text;
    };
    // Work (2,7) is stored with numbers 2, 1 and 9, so stored order and number order differ. Rows
    // of works (1,9) and (2,8) are stored between its rows.
    const Line lines[] = {{2, 7, 2, "second"}, {1, 9, 1, "other work"}, {2, 7, 1, "first"},
                          {2, 8, 5, "alone"},  {1, 9, 3, "more"},        {2, 7, 9, "last"}};
    for (const Line& l : lines) {
        TestData::insert(QStringLiteral("PWork Segments"), {{"ProjectID", "P1"}, {"SectionID", l.floor},
                                                            {"WorkID", l.work}, {"SegmentID", l.number},
                                                            {"SegmentDesc", l.text}});
        // UMperUW gets the length of the text only so that a number column is filled. The checks
        // below read MaterialID, which carries the line number.
        TestData::insert(QStringLiteral("WMaterials0"), {{"ProjectID", "P1"}, {"SectionID", l.floor},
                                                         {"WorkID", l.work}, {"MaterialID", l.number},
                                                         {"UMperUW", QString::fromLatin1(l.text).size()}});
    }
    // Groups one project's rows by (floor, work), with each group's values in rowid order. Two
    // projects therefore compare equal only if every work lists its lines in the same order.
    const auto inOrder = [](const QString& table, const QString& column, const char* project) {
        std::map<std::pair<int, int>, QStringList> byWork;
        db::Recordset rs;
        rs.open(QStringLiteral("select SectionID, WorkID, [%1] from [%2] where ProjectID = ? order by rowid")
                    .arg(column, table),
                {project});
        for (; !rs.eof(); rs.moveNext())
            byWork[{rs.field(0).toInt(), rs.field(1).toInt()}] << rs.field(2).toString();
        return byWork;
    };
    for (const auto& [table, column] : {std::pair{QStringLiteral("PWork Segments"), QStringLiteral("SegmentDesc")},
                                        std::pair{QStringLiteral("WMaterials0"), QStringLiteral("MaterialID")}}) {
        SCOPED_TRACE(table.toStdString());
        // All six P1 rows are copied under P9.
        EXPECT_EQ(db::copyRows(gConn, table, {{"ProjectID", "P9"}}, QStringLiteral("ProjectID = ?"), {"P1"}), 6);
        EXPECT_EQ(inOrder(table, column, "P9"), inOrder(table, column, "P1"));
        // Floor 2 of P1 holds four rows, three of work 7 and one of work 8. They are copied to
        // floor 3 within P1.
        EXPECT_EQ(db::copyRows(gConn, table, {{"SectionID", 3}}, QStringLiteral("ProjectID = ? and SectionID = 2"),
                               {"P1"}),
                  4);
        // On floor 3, work 7 must list its lines in the same order as on floor 2.
        EXPECT_EQ(inOrder(table, column, "P1")[std::pair(3, 7)], inOrder(table, column, "P1")[std::pair(2, 7)]);
    }
    // The copy follows stored order, not line number: lines numbered 2, 1 and 9 come out as
    // second, first, last.
    EXPECT_EQ(inOrder(QStringLiteral("PWork Segments"), QStringLiteral("SegmentDesc"), "P9")[std::pair(2, 7)],
              QStringList({"second", "first", "last"}));
}
