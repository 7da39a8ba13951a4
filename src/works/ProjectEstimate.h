// What the works window does to a project's estimate apart from showing it: the
// floor's margin factors, a work's project rate analysis copied from the master, and
// the serial numbers and report lists of the estimate and its measured-works mirror.
// Each routine runs inside the caller's transaction, when there is one.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace works {

// The factors that price a floor's new works: (100 + Margin) / 100 and
// (100 + LMargin) / 100 from the floor master. A floor without a row there, or an
// empty margin, has margin 0 and factor 1.
struct MarginFactors {
    double mat = 1, lab = 1;
};
MarginFactors marginFactors(long sectionId);

// Copies the master analysis of a work (its materials, labours and machines per unit
// of work) into the floor's project analysis, and gives every item the project's rate
// list lacks a row at the master rate (a labour's in Wage). Lines of items gone from
// their master are left out; a rate the project has is kept. Only adds rows.
void addAnalysis(const QString& projectId, long sectionId, long workId);

// A set of works as one bound value: the IDs as a JSON array ("[40001,40002]"), read
// in SQL by "WorkID in (select value from json_each(?))".
QString workSet(const std::vector<long>& workIds);

// Gives the project's rate lists a row at the master rate (a labour's in Wage) for
// every item of the floor's analysis of the works of the set that they lack. An item
// gone from its master adds nothing; a listed rate is kept. Only adds rows.
void completeRateLists(const QString& projectId, long sectionId, const QString& works);

// Adds to floor `to` a copy of the analysis of the works of the set on floor `from`,
// every line kept (an item gone from its master too), then completes the rate lists.
void copyAnalysis(const QString& projectId, long from, long to, const QString& works);

// Numbers the floor's works 1, 2, ... by category, type and WorkID, and its measured
// works by type and WorkID; then rebuilds the project's report lists ([TP Works] with
// [TPWork Types], [TP Works1] with [TPWork Types1]) from every floor and numbers them
// the same ways. A work on several floors takes the description of its last stored
// row. A work missing from the works master, or whose type is missing, keeps the
// serial number it had.
void renumber(const QString& projectId, long sectionId);

// The measured (suffix 1) or sub-contracted (suffix 2) half of the above: numbers
// the floor's [Project Works<n>] rows by type and WorkID, rebuilds [TP Works<n>] and
// [TPWork Types<n>] from every floor of the project and numbers [TP Works<n>] the
// same way.
void renumberMeasured(const QString& projectId, long sectionId, int suffix);

// A master work priced for the measurement book at a floor's margins: each rate level
// other than 0 with its material and labour parts raised, to a whole number; the
// labour rate raised, to two decimals.
struct MeasuredRates {
    double levels[4]; // MarketRate, CustomerRate, PWDRate, ConfRate
    double labour;
};
MeasuredRates measuredRates(const double (&levels)[4], double mRate, double lRate, MarginFactors f);

// A master work as the measured and sub-contracted works store it: its type, kind
// (a null as empty), descriptions, unit, and its rates priced at the floor's margins.
struct PricedMaster {
    long typeId = 0;
    QString measurement, dDesc, bDesc, unit;
    MeasuredRates rates{};
};
// None when the work has gone from the master.
std::optional<PricedMaster> pricedMaster(long workId, MarginFactors f);

// Puts an estimate row's two descriptions on its measured-works row of the same floor
// and work, when there is one, and its shown description by the choice given.
void mirrorDescriptions(const QString& projectId, long sectionId, long workId, const QString& dDesc,
                        const QString& bDesc, bool detailed);

// Lists a work type on the floor in the named table of floor types unless it is there.
void addFloorType(const char* table, const QString& projectId, long sectionId, long typeId);
// Fills the empty descriptions of the floor's row of the work in the named table from
// the ones given; the rows found (0: the floor has no row of the work).
int fillDescriptions(const char* table, const QString& projectId, long sectionId, long workId, const QString& dDesc,
                     const QString& bDesc);
// Shows the detailed or the brief description of the floor's row of the work.
void showDescription(const char* table, const QString& projectId, long sectionId, long workId, bool detailed);

// The same for the floor's rows of a set of works (a workSet) at once, as a floor is
// stored: the works of the set the master still holds, in the set's order, each once;
// their types listed in the named table of floor types, in the order they first
// appear, unless there; their rows' empty descriptions filled from the master, giving
// the works of the set without a row on the floor, in the set's order; and their rows
// shown with the detailed or the brief description. A row already as it should be is
// not written again.
std::vector<long> worksInMaster(const QString& works);
void addFloorTypes(const char* table, const QString& projectId, long sectionId, const QString& works);
std::vector<long> fillDescriptions(const char* table, const QString& projectId, long sectionId, const QString& works);
void showDescriptions(const char* table, const QString& projectId, long sectionId, const QString& works, bool detailed);

} // namespace works
