/*
 * A GridSheet over L with a date column, descriptions 1000 wide, mainPicker off and frmEdLMB as
 * its row editor, given measurementBook() as its third argument.
 */
#include "sheets/frmPWL1.h"

#include "sheets/frmEdLMB.h"

frmPWL1::frmPWL1()
    : GridSheet("frmPWL1",
                {.sizes = QStringLiteral("L"),
                 .menuName = "mnugrd",
                 .editor = []() -> sheets::LineEditor& { return ui::form<frmEdLMB>(); },
                 .blankSizeItem = false,
                 .dateColumn = true,
                 .descWidth = 1000,
                 .mainPicker = false},
                measurementBook())
{
}
