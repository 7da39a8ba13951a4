// Re-rating: after a material, labour or machine is saved the master schedule is
// recomputed, after the percentage charges of works are set likewise, and after a
// project's own rates are saved every work of that project's estimate.
#pragma once

#include <QString>

enum class ResourceKind { Material, Labour, Machine };
// Every kind, in the order the rate analysis lists them.
inline constexpr ResourceKind resourceKinds[] = {ResourceKind::Material, ResourceKind::Labour, ResourceKind::Machine};

// The charges on a work's net cost: each of the four percentages is taken on the
// net and the charges rounded before it, every step rounded to two decimals.
struct Charges {
    double net = 0, mac = 0, cont = 0, wat = 0, oh = 0, total = 0;
};
// From the four components (material, labour, machine, other expense) as they stand.
Charges chargesOf(double material, double labour, double machine, double otherExpense, double macPer,
                  double contPer, double watPer, double ohPer);

// Recomputes, for every row of [Works], the one cost component the saved kind of
// resource feeds (material cost MRate, labour charge LRate or machine charge ERate)
// from the work's analysis lines at the current master rates, then the net cost,
// the four percentage additions and the total. The other two components, OERate
// (an empty one becomes 0) and the percentages are read as stored.
//
// Each work's line products are summed unrounded, in the order the lines are
// stored, and the sum is rounded once; each addition is a percentage of the values
// already rounded before it. Lines naming a resource no longer in its master add
// nothing. Runs in one transaction (nested in the caller's, when there is one).
void rerateWorks(ResourceKind kind);

// The same for every row of [Project Works] of one project (all its floors), from
// the work's lines on its floor ([WMaterials0], [WLabours0], [WMachines0]) priced at
// the project's own list ([PMaterials], [PLabours], [PMachines]): a line whose item
// the list lacks adds nothing. Rows of other projects are neither read nor written.
void rerateProjectWorks(ResourceKind kind, const QString& projectId);

// The whole analysed build-up of every row of [Project Works] of one project: MRate,
// LRate and ERate each from the work's lines on its floor at the project's own list
// (summed unrounded in stored order, rounded once), OERate written back as the number
// it reads, then the charges, TEFRate and MLRate. The rate levels, Quantity and the
// percentages are left as they are. One transaction, nested in the caller's.
void rerateProjectAnalyses(const QString& projectId);

// Recomputes every work's net cost, charges and total from its stored components
// and percentages, none of the components recomputed (an empty one is 0, and
// OERate is written back as the number it reads). One transaction, as above.
void rerateWorksFromStoredParts();
