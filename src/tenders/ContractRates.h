// Every write to a tender's contract rates ([PTRates]): one row per project, tender,
// contractor, floor and work, holding the quoted rate, the final rate, the final rate
// in words and the comparison flag. Each writer runs in one transaction (joining the
// caller's, when there is one), binds every value and stores the rates unrounded; a
// row it adds takes the flag's default, false. Text keys compare without regard to case.
#pragma once

#include <QString>

#include <vector>

namespace tenders {

// Whose rates: the project, the tender and the quoting contractor.
struct RateOwner {
    QString project;
    QString tender;
    QString contractor;
};

// One work's rates as the contract-rates grid holds them.
struct WorkRates {
    long workId = 0;
    double quoteRate = 0;
    double finalRate = 0;
};

// Replaces the contractor's rates of the floor with one row per work given: the final
// rate is the quoted one when the given final rate is 0, and its words are written
// with it. A rate the words cannot be written for (a negative one) is refused with
// that error before anything is written.
void saveFloorRates(const RateOwner& owner, long floor, const std::vector<WorkRates>& works);

// The estimate's rate level a contractor's rates are copied from.
enum class EstimateRate { Estimated /* ConfRate */, Analysed /* MLRate */ };

// Replaces all the contractor's rates of the tender, every floor, with the estimate's
// rate of each tendered work the floor's estimate holds, as both the quoted and the
// final rate, without words.
void copyEstimateRates(const RateOwner& owner, EstimateRate from);

// For each work given, replaces the contractor's rates of that work on the floors
// numbered above `floor` with the given rates (a final rate of 0 stays 0), on each
// such floor where the tender includes the work and the floor's estimate holds it;
// no words. A work given twice takes its last rates. A rate out of range stops it
// with std::overflow_error("Overflow") before anything is written.
void copyToFollowingFloors(const RateOwner& owner, long floor, const std::vector<WorkRates>& works);

// What a percentage adjustment of the final rates starts from.
enum class AdjustFrom { QuotedRate, FinalRate };

// Whether a rate can be a final rate: one the rates window can store with its words.
bool rateInRange(double rate);

// Sets the final rate of the contractor's existing row of each work on the floor to
// the quoted or the final rate times (1 + percent / 100); the quoted rate, the words
// and the flag stay. Works without a row are skipped. A new rate out of range stops
// it with std::overflow_error("Overflow"), nothing written. Returns the rows whose
// final rate changed.
int adjustFinalRates(const RateOwner& owner, long floor, const std::vector<long>& workIds, double percent,
                     AdjustFrom from);

// The award: a row with both rates 0 and no words for every item of the tender, on
// every floor, for which the contractor has none. Returns the rows added.
int addAwardRows(const RateOwner& owner);

// A contractor and whether the rate-comparison report shows him.
struct ComparisonChoice {
    QString contractor;
    bool chosen = false;
};

// Sets the comparison flag on every row of the tender of each contractor listed.
void setComparisonFlags(const QString& project, const QString& tender, const std::vector<ComparisonChoice>& choices);

} // namespace tenders
