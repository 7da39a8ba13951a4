// Brings the rates of works of the floor shown in the works window onto the same works
// of another floor of its project: every rate column but the first level, and the rate
// analysis, whose missing items the rate lists get. Works that floor lacks stay absent.
#pragma once

#include "works/FloorCopyDialog.h"

class frmCopyRatesTo : public works::FloorCopyDialog {
public:
    frmCopyRatesTo();

protected:
    void copyWorks(const QString& project, long from, long to, const QString& works) override;
};
