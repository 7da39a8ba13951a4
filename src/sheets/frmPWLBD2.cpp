/*
 * A dated subContract() GridSheet over L and B with deductions on: frmEdLBMB edits grd lines,
 * frmEdLB2MB the grd2 lines, and openingRules governs rules2.
 */
#include "sheets/frmPWLBD2.h"

#include "sheets/frmEdLBMB.h"
#include "sheets/frmEdLB2MB.h"

// The size items come from doubledDimensionList() and list two is sorted. In C++20 the designated
// fields must keep the Config declaration order.
frmPWLBD2::frmPWLBD2()
    : GridSheet("frmPWLBD2",
                {.sizes = QStringLiteral("LB"),
                 .deductions = true,
                 .menuName = "mnugrd1",
                 .editor = []() -> sheets::LineEditor& { return ui::form<frmEdLBMB>(); },
                 .editor2 = []() -> sheets::LineEditor& { return ui::form<frmEdLB2MB>(); },
                 .dateColumn = true,
                 .rules2 = &sheets::openingRules(),
                 .breadthInH = true,
                 .breadthZeroOnAdd = QStringLiteral("Breadth can't be zero"),
                 .descWidth = 1000,
                 .mainPicker = false,
                 .sizeItems = sheets::doubledDimensionList(),
                 .sortedList2 = true},
                subContract())
{
}
