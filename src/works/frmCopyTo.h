// Copies works of the floor shown in the works window onto another floor of its
// project, each with its estimate row, measurement lines and rate analysis, and a
// measured-works row where that floor has none; the rate lists get the items they lack.
#pragma once

#include "works/FloorCopyDialog.h"

class frmCopyTo : public works::FloorCopyDialog {
public:
    frmCopyTo();

protected:
    void copyWorks(const QString& project, long from, long to, const QString& works) override;
};
