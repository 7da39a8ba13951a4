// Copies of rows inside a table: every column the schema lists is copied, the key
// columns take their new values, a row is copied over another with its keys kept.
#include "core/db/Recordset.h"
#include "core/db/RowCopy.h"
#include "core/db/Schema.h"
#include "support/db/TestDataFile.h"

#include <gtest/gtest.h>

#include <QStringList>

using db::Value;

namespace {

class RowCopyTest : public ::testing::Test {
protected:
    TestDataFile data;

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
        rs.open(QStringLiteral("select [ID], [IntoIn], [nos] from [PSCL] where [ProjectID] = ? and [SectionID] = ? "
                               "order by rowid"),
                {project, floor});
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + ':' + rs.field(1).toString() + ':' + rs.field(2).toString();
        return out;
    }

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
    addPiece("PSCL", "P1", 2, 3, 4.5, 2);
    addPiece("PSCL", "P1", 2, 1, 3, 1);
    addPiece("PSCL", "P1", 1, 1, 9, 9); // another floor: not selected
    addPiece("PSCL", "P2", 2, 7, 8, 8); // another project

    const int added = db::copyRows(gConn, QStringLiteral("PSCL"), {{"ProjectID", "P1"}, {"SectionID", 5}},
                                   QStringLiteral("[ProjectID] = ? and [SectionID] = ?"), {"P1", 2});
    EXPECT_EQ(added, 2);
    EXPECT_EQ(pieces("P1", 5), QStringList({"3:4.5:2", "1:3:1"}));
    EXPECT_EQ(pieces("P1", 2), QStringList({"3:4.5:2", "1:3:1"}));
    EXPECT_EQ(TestData::count("PSCL"), 6);

    // under another project, with only the project replaced
    EXPECT_EQ(db::copyRows(gConn, QStringLiteral("[PSCL]"), {{"projectid", "P9"}}, QStringLiteral("[SectionID] = ?"),
                           {1}),
              1);
    EXPECT_EQ(pieces("P9", 1), QStringList({"1:9:9"}));

    // nothing selected adds nothing
    EXPECT_EQ(db::copyRows(gConn, QStringLiteral("PSCL"), {{"SectionID", 6}}, QStringLiteral("[SectionID] = ?"), {42}),
              0);
}

TEST_F(RowCopyTest, EveryColumnOfAWideTableIsCopiedAndNullsStayNull)
{
    TestData::insert(QStringLiteral("Project Masonries"), {{"ProjectID", "P1"},
                                                           {"SectionID", 2},
                                                           {"StructureID", 660},
                                                           {"Desc", "Stairs"},
                                                           {"l", 1.2},
                                                           {"b", Value()},
                                                           {"h", 0.15},
                                                           {"nos", 10},
                                                           {"volume", 0.45}});
    db::copyRows(gConn, QStringLiteral("Project Masonries"), {{"ProjectID", "P1"}, {"SectionID", 1}},
                 QStringLiteral("[SectionID] = 2"));
    db::Recordset rs;
    rs.open(QStringLiteral("select * from [Project Masonries] where [SectionID] = 1"));
    ASSERT_FALSE(rs.eof());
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
    TestData::insert(QStringLiteral("Project Sections"),
                     {{"ProjectID", "P1"}, {"SectionID", 2}, {"CL", 10}, {"MWB", 0.23}, {"FloorArea", 120},
                      {"SectionName", "FIRST FLOOR"}, {"SPB", 0.45}});
    TestData::insert(QStringLiteral("Project Sections"),
                     {{"ProjectID", "p1"}, {"SectionID", 1}, {"CL", 99}, {"SectionName", "GROUND FLOOR"}});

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
    EXPECT_EQ(rs.field("SectionName").toString(), "FIRST FLOOR");
    EXPECT_EQ(rs.field("SPB").toDouble(), 0.45);

    // a missing source or target changes nothing
    EXPECT_EQ(db::copyRowOver(gConn, QStringLiteral("Project Sections"), {{"ProjectID", "P1"}, {"SectionID", 7}},
                              {{"ProjectID", "P1"}, {"SectionID", 1}}),
              0);
    EXPECT_EQ(TestData::value(QStringLiteral("select [CL] from [Project Sections] where [SectionID] = 1")).toDouble(),
              10);
    EXPECT_EQ(db::copyRowOver(gConn, QStringLiteral("Project Sections"), {{"ProjectID", "P1"}, {"SectionID", 2}},
                              {{"ProjectID", "P1"}, {"SectionID", 8}}),
              0);
    EXPECT_EQ(TestData::count(QStringLiteral("Project Sections")), 2);
}

TEST_F(RowCopyTest, AnUnknownTableOrColumnIsRefused)
{
    expectError([] { db::copyRows(gConn, QStringLiteral("No Such"), {}, {}); }, db::ErrBadStatement);
    expectError([] { db::copyRows(gConn, QStringLiteral("PSCL"), {{"Floor", 1}}, {}); }, db::ErrUnknownField);
    expectError([] { db::copyRowOver(gConn, QStringLiteral("PSCL"), {{"Floor", 1}}, {{"SectionID", 1}}); },
                db::ErrUnknownField);
}
