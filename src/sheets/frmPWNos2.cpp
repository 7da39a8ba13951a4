/*
 * Builds the same dated number sheet as the measurement book's, except that its storage is the
 * sub-contract one from subContract().
 */
#include "sheets/frmPWNos2.h"

#include "sheets/frmEdNosMB.h"

frmPWNos2::frmPWNos2()
    : GridSheet("frmPWNos2",
                {.sizes = QString(),
                 .menuName = "mnugrd",
                 .editor = []() -> sheets::LineEditor& { return ui::form<frmEdNosMB>(); },
                 .dateColumn = true,
                 .descWidth = 1000,
                 .mainPicker = false},
                subContract())
{
}
