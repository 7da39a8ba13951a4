/*
 * Holds every writer of [PTRates]. Each one opens a db::Transaction, runs its statements through
 * gConn with bound values, and commits last. saveFloorRates replaces one floor, copyEstimateRates
 * replaces every floor from the estimate, and copyToFollowingFloors goes through a temporary
 * table. adjustFinalRates reads and updates one row at a time, counting the rows it changes.
 * addAwardRows fills the missing rows, and setComparisonFlags sets chk for each contractor.
 * rateInRange is the range check that copyToFollowingFloors and adjustFinalRates apply.
 */
#include "tenders/ContractRates.h"

#include "core/base/Numbers.h"
#include "core/base/Words.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <cmath>
#include <stdexcept>

namespace tenders {

namespace {

// saveFloorRates runs this once per work, binding the values in this column order.
const QString kRatesInsertRow = QStringLiteral(
    "insert into [PTRates] (ProjectID, TenderID, ContractorID, WorkID, SectionID, itemRate, quoterate, RateInWords) "
    "values (?, ?, ?, ?, ?, ?, ?, ?)");

} // namespace

// For example, 9999999999.996 is below 1e10 but rounds to 10000000000.00, so it is refused; NaN
// and infinity fail isfinite.
bool rateInRange(double rate)
{
    // the words of a rate are written below ten whole digits, after its cents are rounded
    return std::isfinite(rate) && std::fabs(rate) < 1e10 && std::fabs(base::Round(rate, 2)) < 1e10;
}

void saveFloorRates(const RateOwner& owner, long floor, const std::vector<WorkRates>& works)
{
    // The words first: a rate they cannot be written for stops the save before a row goes.
    std::vector<double> finals;
    std::vector<QString> words;
    finals.reserve(works.size());
    words.reserve(works.size());
    for (const WorkRates& w : works) {
        // A final rate of 0 counts as none given: a quote of 120 with a final rate of 0 stores 120
        // as itemRate, and 120 as quoterate.
        finals.push_back(w.finalRate == 0 ? w.quoteRate : w.finalRate);
        // finals and words are indexed like works, so the insert loop pairs them by position i.
        words.push_back(base::amountInWords(finals.back()));
    }
    db::Transaction t;
    // The delete covers only this floor; the contractor's rows on other floors stay.
    gConn.execute(QStringLiteral("delete from [PTRates] where ProjectID = ? and TenderID = ? and SectionID = ? and "
                                 "ContractorID = ?"),
                  {owner.project, owner.tender, floor, owner.contractor});
    for (size_t i = 0; i < works.size(); ++i)
        gConn.execute(kRatesInsertRow, {owner.project, owner.tender, owner.contractor, works[i].workId, floor, finals[i],
                                   works[i].quoteRate, words[i]});
    t.commit();
}

void copyEstimateRates(const RateOwner& owner, EstimateRate from)
{
    // The column name is one of two fixed texts, never a value from outside.
    const QString rate = from == EstimateRate::Estimated ? QStringLiteral("B.ConfRate") : QStringLiteral("B.MLRate");
    db::Transaction t;
    // Unlike saveFloorRates, this delete covers every floor of the contractor in the tender.
    gConn.execute(QStringLiteral("delete from [PTRates] where ProjectID = ? and TenderID = ? and ContractorID = ?"),
                  {owner.project, owner.tender, owner.contractor});
    // ?1 to ?3 are reused inside the select, and %1 is the same column both times, so itemRate and
    // quoterate start equal. Only items whose section and work also appear in [Project Works] get
    // a row, and they are inserted in [PTItems] row order.
    gConn.execute(QStringLiteral("insert into [PTRates] (ProjectID, TenderID, ContractorID, WorkID, SectionID, "
                                 "itemRate, quoterate) select ?1, ?2, ?3, A.WorkID, A.SectionID, %1, %1 from [PTItems] A "
                                 "join [Project Works] B on A.ProjectID = B.ProjectID and A.SectionID = B.SectionID and "
                                 "A.WorkID = B.WorkID where A.ProjectID = ?1 and A.TenderID = ?2 order by A.rowid")
                      .arg(rate),
                  {owner.project, owner.tender, owner.contractor});
    t.commit();
}

void copyToFollowingFloors(const RateOwner& owner, long floor, const std::vector<WorkRates>& works)
{
    // The rates window could not store these rates again with their words.
    for (const WorkRates& w : works)
        if (!rateInRange(w.quoteRate) || !rateInRange(w.finalRate))
            throw std::overflow_error("Overflow");
    // The works go into a temporary table first, so that the rows above are replaced by
    // one delete and one insert over the tender's items, not by a pass per work.
    db::Transaction t;
    // The temporary table is created once per connection and emptied before and after each use, so
    // no rows from an earlier call stay in it.
    gConn.execute(QStringLiteral("create temp table if not exists [tender rates copied] (WorkID integer primary key, "
                                 "quoterate real, itemRate real)"));
    gConn.execute(QStringLiteral("delete from temp.[tender rates copied]"));
    for (const WorkRates& w : works) // a work given twice keeps its last rates
        gConn.execute(QStringLiteral("insert or replace into temp.[tender rates copied] (WorkID, quoterate, itemRate) "
                                     "values (?, ?, ?)"),
                      {w.workId, w.quoteRate, w.finalRate});
    // Only rows of the given works on floors above `floor` are removed; other works keep their
    // rows.
    gConn.execute(QStringLiteral("delete from [PTRates] where ProjectID = ? and TenderID = ? and ContractorID = ? and "
                                 "SectionID > ? and WorkID in (select WorkID from temp.[tender rates copied])"),
                  {owner.project, owner.tender, owner.contractor, floor});
    // The tender's items above the floor lead: one pass over them, each work found by its key.
    gConn.execute(QStringLiteral("insert into [PTRates] (ProjectID, TenderID, ContractorID, WorkID, SectionID, itemRate, "
                                 "quoterate) select ?1, ?2, ?3, A.WorkID, A.SectionID, G.itemRate, G.quoterate from "
                                 "[PTItems] A cross join temp.[tender rates copied] G cross join [Project Works] B where "
                                 "A.ProjectID = ?1 and A.TenderID = ?2 and A.SectionID > ?4 and G.WorkID = A.WorkID and "
                                 "B.ProjectID = A.ProjectID and B.SectionID = A.SectionID and B.WorkID = A.WorkID order "
                                 "by A.rowid"),
                  {owner.project, owner.tender, owner.contractor, floor});
    // The table is emptied again before the commit, so it holds nothing between calls.
    gConn.execute(QStringLiteral("delete from temp.[tender rates copied]"));
    t.commit();
}


int adjustFinalRates(const RateOwner& owner, long floor, const std::vector<long>& workIds, double percent,
                     AdjustFrom from)
{
    // For example, percent -5 gives a factor of 0.95, so a base of 200 becomes 190.
    const double factor = 1 + percent / 100;
    const QString where = QStringLiteral(" from [PTRates] where ProjectID = ? and TenderID = ? and SectionID = ? and "
                                         "ContractorID = ? and WorkID = ?");
    // With FinalRate, itemRate is read twice, so the base and the old value are the same column.
    const QString read = (from == AdjustFrom::QuotedRate ? QStringLiteral("select quoterate, itemRate")
                                                         : QStringLiteral("select itemRate, itemRate")) +
                         where;
    int changed = 0;
    db::Transaction t;
    for (long work : workIds) {
        const std::vector<db::Value> key{owner.project, owner.tender, floor, owner.contractor, work};
        db::Recordset rs;
        rs.open(read, key, db::Recordset::ForwardOnly);
        // A work with no row on this floor is skipped and not counted.
        if (rs.eof())
            continue;
        const db::Value start = rs.field(0), before = rs.field(1);
        // The recordset is closed before the same row is updated.
        rs.close();
        // an empty base leaves the final rate empty
        const db::Value after = start.isNull() ? db::Value() : db::Value(start.toDouble() * factor);
        if (!after.isNull() && !rateInRange(after.toDouble()))
            throw std::overflow_error("Overflow");
        // If the old and new values are both null, or are equal, nothing is written or counted; so
        // percent 0 returns 0.
        if (after.isNull() == before.isNull() && (after.isNull() || after.toDouble() == before.toDouble()))
            continue;
        std::vector<db::Value> params{after};
        // The new value binds first, then the key, in the same order as the update's where clause.
        params.insert(params.end(), key.begin(), key.end());
        gConn.execute(QStringLiteral("update [PTRates] set itemRate = ? where ProjectID = ? and TenderID = ? and "
                                     "SectionID = ? and ContractorID = ? and WorkID = ?"),
                      params);
        ++changed;
    }
    t.commit();
    return changed;
}

int addAwardRows(const RateOwner& owner)
{
    db::Transaction t;
    // The not-exists test leaves every existing floor-and-work row alone; the value execute
    // returns is passed back as the count added.
    const int added = gConn.execute(
        QStringLiteral("insert into [PTRates] (ProjectID, TenderID, ContractorID, WorkID, SectionID, itemRate, "
                       "quoterate) select ?1, ?2, ?3, A.WorkID, A.SectionID, 0, 0 from [PTItems] A where A.ProjectID = "
                       "?1 and A.TenderID = ?2 and not exists (select 1 from [PTRates] R where R.ProjectID = ?1 and "
                       "R.TenderID = ?2 and R.ContractorID = ?3 and R.SectionID = A.SectionID and R.WorkID = A.WorkID) "
                       "order by A.rowid"),
        {owner.project, owner.tender, owner.contractor});
    t.commit();
    return added;
}

void setComparisonFlags(const QString& project, const QString& tender, const std::vector<ComparisonChoice>& choices)
{
    db::Transaction t;
    // Each listed contractor's flag is set on all of its rows in the tender, on every floor and
    // work; contractors not listed keep their flags.
    for (const ComparisonChoice& c : choices)
        gConn.execute(QStringLiteral("update [PTRates] set chk = ? where ProjectID = ? and TenderID = ? and "
                                     "ContractorID = ?"),
                      {c.chosen, project, tender, c.contractor});
    t.commit();
}

} // namespace tenders
