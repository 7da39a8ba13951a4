/*
 * Builds the measurement book's dated number sheet: no size columns, frmEdNosMB as editor, a
 * 1000-wide description, no main picker, and measurementBook() storage.
 */
#include "sheets/frmPWNos1.h"

#include "sheets/frmEdNosMB.h"

frmPWNos1::frmPWNos1()
    : GridSheet("frmPWNos1",
                {.sizes = QString(),
                 .menuName = "mnugrd",
                 .editor = []() -> sheets::LineEditor& { return ui::form<frmEdNosMB>(); },
                 .dateColumn = true,
                 .descWidth = 1000,
                 .mainPicker = false},
                measurementBook())
{
}
