// What a window showing the lines of a rate analysis offers the dialogs it opens
// over them (the row editors take it from gCaller): its three line grids, its
// build-up, and the project whose own rates price the lines.
#pragma once

#include "masters/RateUpdate.h"

#include <QString>

namespace ui {
class FlexGrid;
}

class RateAnalysisHost {
public:
    virtual ~RateAnalysisHost() = default;
    // grd, grd2 or grd3.
    virtual ui::FlexGrid& linesGrid(ResourceKind kind) = 0;
    // Recomputes the totals after a line was written back.
    virtual void calcTot() = 0;
    // The project code (lblPID) of an analysis priced at a project's rates; empty
    // for one priced at the master rates.
    virtual QString pricingProject() const = 0;
};
