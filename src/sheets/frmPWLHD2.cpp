/*
 * Builds the sub-contract copy of the dated L and H sheet. Its settings match the measurement
 * book's, except that its second list is kept sorted and its storage comes from subContract().
 */
#include "sheets/frmPWLHD2.h"

#include "sheets/frmEdLHMB.h"
#include "sheets/frmEdLH2MB.h"

frmPWLHD2::frmPWLHD2()
    : GridSheet("frmPWLHD2",
                {.sizes = QStringLiteral("LH"),
                 .deductions = true,
                 .menuName = "mnugrd1",
                 .editor = []() -> sheets::LineEditor& { return ui::form<frmEdLHMB>(); },
                 .editor2 = []() -> sheets::LineEditor& { return ui::form<frmEdLH2MB>(); },
                 .dateColumn = true,
                 .rules2 = &sheets::openingRules(),
                 .descWidth = 1000,
                 .mainPicker = false,
                 .sortedList2 = true},
                subContract())
{
}
