// Re-rating of the master schedule after a material, labour or machine is saved.
#pragma once

enum class ResourceKind { Material, Labour, Machine };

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
