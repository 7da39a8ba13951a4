/*
 * A dated GridSheet over L and H with frmEdLHMB rows, descriptions 1000 wide and size items from
 * doubledDimensionList(), given measurementBook().
 */
#include "sheets/frmPWLH1.h"

#include "sheets/frmEdLHMB.h"

frmPWLH1::frmPWLH1()
    : GridSheet("frmPWLH1",
                {.sizes = QStringLiteral("LH"),
                 .menuName = "mnugrd",
                 .editor = []() -> sheets::LineEditor& { return ui::form<frmEdLHMB>(); },
                 .dateColumn = true,
                 .descWidth = 1000,
                 .mainPicker = false,
                 .sizeItems = sheets::doubledDimensionList()},
                measurementBook())
{
}
