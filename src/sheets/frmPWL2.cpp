/*
 * Same as frmPWL1, with activationLoads set false and subContract() in place of measurementBook().
 * It keeps the L sizes, date column and frmEdLMB editor.
 */
#include "sheets/frmPWL2.h"

#include "sheets/frmEdLMB.h"

frmPWL2::frmPWL2()
    : GridSheet("frmPWL2",
                {.sizes = QStringLiteral("L"),
                 .menuName = "mnugrd",
                 .editor = []() -> sheets::LineEditor& { return ui::form<frmEdLMB>(); },
                 .blankSizeItem = false,
                 .dateColumn = true,
                 .descWidth = 1000,
                 .mainPicker = false,
                 .activationLoads = false},
                subContract())
{
}
