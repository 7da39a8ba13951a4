/*
 * A GridSheet over L and B with a date column, descriptions 1000 wide, mainPicker off and
 * frmEdLBMB rows, given measurementBook() as its third argument.
 */
#include "sheets/frmPWLB1.h"

#include "sheets/frmEdLBMB.h"

frmPWLB1::frmPWLB1()
    : GridSheet("frmPWLB1",
                {.sizes = QStringLiteral("LB"),
                 .menuName = "mnugrd",
                 .editor = []() -> sheets::LineEditor& { return ui::form<frmEdLBMB>(); },
                 .blankSizeItem = false,
                 .dateColumn = true,
                 .descWidth = 1000,
                 .mainPicker = false},
                measurementBook())
{
}
