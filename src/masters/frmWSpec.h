// The work-ID table: the ranges of work numbers, each with its category, a
// measurement kind and a unit, fixed in the program and only shown.
#pragma once

#include "core/ui/Controls.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Form.h"

#include <array>

class frmWSpec : public ui::Form {
public:
    frmWSpec();

    ui::FlexGrid grd;
    ui::CommandButton cmdCancel;

    // The rows: range, category, measurement, unit.
    using Range = std::array<const char*, 4>;
    static const std::array<Range, 53> ranges;

    void Form_Load() override;
    void Form_Activate() override;
    void cmdCancel_Click();

protected:
    void design() override;
};
