// The writers of a tender's contract rates, one table: for each, the rows it removes,
// the rows it adds or changes with their quoted rate, final rate, words and comparison
// flag, and the rows of another contractor, tender or floor it must leave alone.
#include "core/base/Words.h"
#include "core/db/Recordset.h"
#include "support/app/WindowTest.h"
#include "tenders/ContractRates.h"

#include <QStringList>

#include <functional>
#include <stdexcept>

using namespace tenders;

namespace {

// The owner every writer case targets: project P, tender T1, contractor A. B's rows and tender
// T2's rows must come through unchanged.
const RateOwner kRatesA{QStringLiteral("P"), QStringLiteral("T1"), QStringLiteral("A")};

// Every rate row of the project, "contractor tender floor/work quote final words chk",
// one per line in key order.
QString tenderRateRows()
{
    // The rows are read in key order, so the whole table compares as one string with the expected
    // texts.
    db::Recordset rs;
    rs.open(QStringLiteral("select ContractorID, TenderID, SectionID, WorkID, quoterate, itemRate, RateInWords, chk "
                           "from [PTRates] where ProjectID = 'P' order by ContractorID, TenderID, SectionID, WorkID"),
            {}, db::Recordset::ReadOnly);
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cols;
        for (int i = 0; i < rs.fieldCount(); ++i)
            cols << (rs.field(i).isNull() ? QStringLiteral("-") : rs.field(i).toString());
        // chk is formatted from its boolean value, so it always reads 1 or 0.
        const QString chk = rs.field(7).toBool() ? QStringLiteral("1") : QStringLiteral("0");
        // The words go in brackets so their leading space shows, as in "[ Ninety Only]".
        out << QStringLiteral("%1 %2 %3/%4 %5 %6 [%7] %8").arg(cols[0], cols[1], cols[2], cols[3], cols[4], cols[5],
                                                                 cols[6], chk);
    }
    return out.join(QLatin1Char('\n'));
}

// The rows every case starts from: contractor A's chosen for the comparison, B's not.
const QString kRatesBefore = QStringLiteral(
    "A T1 1/101 100 90 [ Ninety Only] 1\n"
    "A T1 1/102 50 50 [ Fifty Only] 1\n"
    "A T1 2/101 7 7 [-] 1\n"
    "A T1 3/101 9 0 [-] 1\n"
    "A T2 2/101 1 1 [-] 1\n"
    "B T1 1/101 200 180 [-] 0\n"
    "B T1 2/101 8 8 [-] 0");

} // namespace

// Builds one project with an estimate, two tenders and rates from two contractors, and checks that
// the table matches kRatesBefore before any test runs.
class ContractRates : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The estimate below gives ConfRate 10·floor + work%100 + 0.25 and MLRate 100·floor +
        // work%100 + 0.125. For floor 2, work 102, that is 22.25 and 202.125, the values the copy
        // cases expect.
        TestData::insert("Projects", {{"ProjectID", "P"}});
        // The estimate: works 101 and 102 on floors 1 to 3, except 102 on floor 3.
        for (long floor : {1, 2, 3})
            for (long work : {101, 102})
                if (floor != 3 || work != 102)
                    TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", work},
                                                       {"ConfRate", 10.0 * floor + work % 100 + 0.25},
                                                       {"MLRate", 100.0 * floor + work % 100 + 0.125}});
        // The tender covers both works on every floor, and work 103, which no estimate holds, on floor 2.
        for (long floor : {1, 2, 3})
            for (long work : {101, 102})
                TestData::insert("PTItems", {{"ProjectID", "P"}, {"TenderID", "T1"}, {"WorkID", work},
                                             {"SectionID", floor}});
        // Work 103 is tendered only on floor 2 and is held by no estimate. The estimate copies
        // therefore skip it, while the award still adds it.
        TestData::insert("PTItems", {{"ProjectID", "P"}, {"TenderID", "T1"}, {"WorkID", 103}, {"SectionID", 2}});
        // Tender T2 holds one item, and A's row for it shows whether a writer stays inside its own
        // tender.
        TestData::insert("PTItems", {{"ProjectID", "P"}, {"TenderID", "T2"}, {"WorkID", 101}, {"SectionID", 2}});
        // Floor 3, work 101 has a final rate of 0, and only the first two rows carry words.
        rate("A", "T1", 1, 101, 100, 90, " Ninety Only", true);
        rate("A", "T1", 1, 102, 50, 50, " Fifty Only", true);
        rate("A", "T1", 2, 101, 7, 7, nullptr, true);
        rate("A", "T1", 3, 101, 9, 0, nullptr, true);
        rate("A", "T2", 2, 101, 1, 1, nullptr, true);
        rate("B", "T1", 1, 101, 200, 180, nullptr, false);
        rate("B", "T1", 2, 101, 8, 8, nullptr, false);
        // This is an ASSERT, so no case runs from different starting rows.
        ASSERT_EQ(tenderRateRows(), kRatesBefore);
    }

    // Passing nullptr for words stores a null RateInWords, which reads as "[-]".
    static void rate(const char* contractor, const char* tender, long floor, long work, double quote, double final,
                     const char* words, bool chk)
    {
        TestData::insert("PTRates", {{"ProjectID", "P"}, {"TenderID", tender}, {"ContractorID", contractor},
                                     {"WorkID", work}, {"SectionID", floor}, {"quoterate", quote},
                                     {"itemRate", final}, {"RateInWords", db::Value(words)}, {"chk", chk}});
    }
};

TEST_F(ContractRates, EachWriterRemovesAndAddsOnlyItsOwnRows)
{
    // writer names the case in failure reports, write runs one writer, and after is the whole
    // table the writer must leave.
    struct Case {
        const char* writer;
        std::function<void()> write;
        // Adjusting from quotes gives 100 × 1.25 = 125 and 50 × 1.25 = 62.5, and returns 2 because
        // work 104 has no row. Adjusting by -33.3% gives 90 × 0.667 = 60.03, and the words are not
        // rewritten. The award finds 2/102, 2/103 and 3/102 without an A row, so it returns 3.
        QString after;
    };
    // The floor save replaces all of floor 1: row 102 goes, the final rate of 0 for 101 takes the
    // quote 125.5, and 103 is written although T1 does not tender it there. The floor copy writes
    // work 101, given twice, with its last values 5.5 and 0, keeping the final rate of 0. Floor 3
    // gets only work 101, because its estimate lacks 102.
    const Case cases[] = {
        {"a floor's rates saved: a final rate of 0 takes the quote, words of the final rate, flag cleared",
         [] { saveFloorRates(kRatesA, 1, {{101, 125.5, 0}, {103, 10, 12.25}}); },
         "A T1 1/101 125.5 125.5 [ One Hundred and Twenty Five Point Five Only] 0\n"
         "A T1 1/103 10 12.25 [ Twelve Point Two Five Only] 0\n"
         "A T1 2/101 7 7 [-] 1\n"
         "A T1 3/101 9 0 [-] 1\n"
         "A T2 2/101 1 1 [-] 1\n"
         "B T1 1/101 200 180 [-] 0\n"
         "B T1 2/101 8 8 [-] 0"},
        {"the estimated rates copied to every tendered work the floor's estimate holds",
         [] { copyEstimateRates(kRatesA, EstimateRate::Estimated); },
         "A T1 1/101 11.25 11.25 [-] 0\n"
         "A T1 1/102 12.25 12.25 [-] 0\n"
         "A T1 2/101 21.25 21.25 [-] 0\n"
         "A T1 2/102 22.25 22.25 [-] 0\n"
         "A T1 3/101 31.25 31.25 [-] 0\n"
         "A T2 2/101 1 1 [-] 1\n"
         "B T1 1/101 200 180 [-] 0\n"
         "B T1 2/101 8 8 [-] 0"},
        {"the analysed rates copied likewise",
         [] { copyEstimateRates(kRatesA, EstimateRate::Analysed); },
         "A T1 1/101 101.125 101.125 [-] 0\n"
         "A T1 1/102 102.125 102.125 [-] 0\n"
         "A T1 2/101 201.125 201.125 [-] 0\n"
         "A T1 2/102 202.125 202.125 [-] 0\n"
         "A T1 3/101 301.125 301.125 [-] 0\n"
         "A T2 2/101 1 1 [-] 1\n"
         "B T1 1/101 200 180 [-] 0\n"
         "B T1 2/101 8 8 [-] 0"},
        {"a floor's rates copied to the floors above where the tender and the estimate hold the work, a work given "
         "twice at its last rates",
         [] { copyToFollowingFloors(kRatesA, 1, {{101, 1, 1}, {102, 6, 6.75}, {101, 5.5, 0}}); },
         "A T1 1/101 100 90 [ Ninety Only] 1\n"
         "A T1 1/102 50 50 [ Fifty Only] 1\n"
         "A T1 2/101 5.5 0 [-] 0\n"
         "A T1 2/102 6 6.75 [-] 0\n"
         "A T1 3/101 5.5 0 [-] 0\n"
         "A T2 2/101 1 1 [-] 1\n"
         "B T1 1/101 200 180 [-] 0\n"
         "B T1 2/101 8 8 [-] 0"},
        {"nothing copied from the top floor",
         [] { copyToFollowingFloors(kRatesA, 3, {{101, 5.5, 0}}); },
         kRatesBefore},
        {"final rates adjusted from the quotes, existing rows only",
         [] { EXPECT_EQ(adjustFinalRates(kRatesA, 1, {101, 102, 104}, 25, AdjustFrom::QuotedRate), 2); },
         "A T1 1/101 100 125 [ Ninety Only] 1\n"
         "A T1 1/102 50 62.5 [ Fifty Only] 1\n"
         "A T1 2/101 7 7 [-] 1\n"
         "A T1 3/101 9 0 [-] 1\n"
         "A T2 2/101 1 1 [-] 1\n"
         "B T1 1/101 200 180 [-] 0\n"
         "B T1 2/101 8 8 [-] 0"},
        {"final rates adjusted from themselves, unrounded",
         [] { EXPECT_EQ(adjustFinalRates(kRatesA, 1, {101}, -33.3, AdjustFrom::FinalRate), 1); },
         "A T1 1/101 100 60.03 [ Ninety Only] 1\n"
         "A T1 1/102 50 50 [ Fifty Only] 1\n"
         "A T1 2/101 7 7 [-] 1\n"
         "A T1 3/101 9 0 [-] 1\n"
         "A T2 2/101 1 1 [-] 1\n"
         "B T1 1/101 200 180 [-] 0\n"
         "B T1 2/101 8 8 [-] 0"},
        {"the award adds zero rows where the contractor has none",
         [] { EXPECT_EQ(addAwardRows(kRatesA), 3); },
         "A T1 1/101 100 90 [ Ninety Only] 1\n"
         "A T1 1/102 50 50 [ Fifty Only] 1\n"
         "A T1 2/101 7 7 [-] 1\n"
         "A T1 2/102 0 0 [-] 0\n"
         "A T1 2/103 0 0 [-] 0\n"
         "A T1 3/101 9 0 [-] 1\n"
         "A T1 3/102 0 0 [-] 0\n"
         "A T2 2/101 1 1 [-] 1\n"
         "B T1 1/101 200 180 [-] 0\n"
         "B T1 2/101 8 8 [-] 0"},
        {"comparison flags set per contractor on every floor of the tender",
         [] { setComparisonFlags(QStringLiteral("P"), QStringLiteral("T1"), {{"A", false}, {"B", true}}); },
         "A T1 1/101 100 90 [ Ninety Only] 0\n"
         "A T1 1/102 50 50 [ Fifty Only] 0\n"
         "A T1 2/101 7 7 [-] 0\n"
         "A T1 3/101 9 0 [-] 0\n"
         "A T2 2/101 1 1 [-] 1\n"
         "B T1 1/101 200 180 [-] 1\n"
         "B T1 2/101 8 8 [-] 1"},
    };
    for (const Case& c : cases) {
        // Adds the case's writer name to any failure reported inside the loop.
        SCOPED_TRACE(c.writer);
        {
            // The outer transaction undoes each case's writes when the block ends, so every case
            // starts from kRatesBefore.
            db::Transaction undo;
            c.write();
            EXPECT_EQ(tenderRateRows(), c.after);
            EXPECT_EQ(gConn.transactionDepth(), 1); // the writer's own transaction has ended
        }
        // This is an ASSERT, so if the undo did not restore the rows, the loop stops instead of
        // judging later cases on changed rows.
        ASSERT_EQ(tenderRateRows(), kRatesBefore);
    }
}

// With no outer transaction, the writer's commit must reach the file: after reopening the
// connection, the floor 3 row written by the copy is read back.
TEST_F(ContractRates, EachWriterCommitsOnItsOwn)
{
    copyToFollowingFloors(kRatesA, 1, {{101, 5.5, 0}});
    EXPECT_EQ(gConn.transactionDepth(), 0);
    gConn.close();
    gConn.open(data_->path());
    EXPECT_EQ(TestData::value(QStringLiteral("select quoterate from [PTRates] where ContractorID = 'A' and "
                                             "TenderID = 'T1' and SectionID = 3 and WorkID = 101")),
              db::Value(5.5));
}

// The save must refuse with the same message amountInWords gives for -5. It must write neither
// that row nor the valid row for 101 listed before it.
TEST_F(ContractRates, ARateTheWordsCannotBeWrittenForIsRefusedAndNothingIsWritten)
{
    QString refused;
    try {
        saveFloorRates(kRatesA, 1, {{101, 125.5, 0}, {102, -5, 0}});
    } catch (const std::exception& e) {
        refused = QString::fromUtf8(e.what());
    }
    QString expected;
    try {
        base::amountInWords(-5);
    } catch (const std::exception& e) {
        expected = QString::fromUtf8(e.what());
    }
    // Guards against both texts being empty, which would let the comparison pass without proving
    // anything.
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(refused, expected);
    EXPECT_EQ(tenderRateRows(), kRatesBefore);
}

TEST_F(ContractRates, AFailedWriteLeavesTheContractorsRowsAsTheyWere)
{
    // Two rows for one work and floor: the key refuses the second, and the delete before it is undone.
    EXPECT_THROW(saveFloorRates(kRatesA, 1, {{101, 1, 1}, {101, 2, 2}}), std::exception);
    EXPECT_EQ(tenderRateRows(), kRatesBefore);
    // A contractor name of 51 characters makes the estimate copy fail, and its deletes must be
    // undone as well.
    const RateOwner longName{QStringLiteral("P"), QStringLiteral("T1"), QString(51, QLatin1Char('C'))};
    EXPECT_THROW(copyEstimateRates(longName, EstimateRate::Estimated), std::exception);
    EXPECT_EQ(tenderRateRows(), kRatesBefore);
}
