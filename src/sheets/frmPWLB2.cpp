/*
 * Like frmPWLB1, a dated L and B GridSheet with frmEdLBMB rows, but given subContract() as its
 * third argument.
 */
#include "sheets/frmPWLB2.h"

#include "sheets/frmEdLBMB.h"

frmPWLB2::frmPWLB2()
    : GridSheet("frmPWLB2",
                {.sizes = QStringLiteral("LB"),
                 .menuName = "mnugrd",
                 .editor = []() -> sheets::LineEditor& { return ui::form<frmEdLBMB>(); },
                 .blankSizeItem = false,
                 .dateColumn = true,
                 .descWidth = 1000,
                 .mainPicker = false},
                subContract())
{
}
