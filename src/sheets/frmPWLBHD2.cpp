/*
 * A dated subContract() GridSheet over L, B and H with deductions: frmEdLBHMB edits grd lines and
 * frmEdLBH2MB the grd2 lines, under openingRules.
 */
#include "sheets/frmPWLBHD2.h"

#include "sheets/frmEdLBHMB.h"
#include "sheets/frmEdLBH2MB.h"

// It also passes fixedHeightWork2 103 with fixedHeight2 0.15, takes its size items from
// doubledDimensionList() and sorts list two.
frmPWLBHD2::frmPWLBHD2()
    : GridSheet("frmPWLBHD2",
                {.sizes = QStringLiteral("LBH"),
                 .deductions = true,
                 .menuName = "mnugrd1",
                 .editor = []() -> sheets::LineEditor& { return ui::form<frmEdLBHMB>(); },
                 .editor2 = []() -> sheets::LineEditor& { return ui::form<frmEdLBH2MB>(); },
                 .dateColumn = true,
                 .rules2 = &sheets::openingRules(),
                 .fixedHeightWork2 = 103,
                 .fixedHeight2 = QStringLiteral("0.15"),
                 .descWidth = 1000,
                 .mainPicker = false,
                 .sizeItems = sheets::doubledDimensionList(),
                 .sortedList2 = true},
                subContract())
{
}
