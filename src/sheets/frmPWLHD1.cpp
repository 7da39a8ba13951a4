/*
 * Builds the measurement book's dated L and H sheet with deductions. It uses the MB line editors,
 * the opening rules for its second list, a 1000-wide description column, no main picker, and the
 * storage from measurementBook().
 */
#include "sheets/frmPWLHD1.h"

#include "sheets/frmEdLHMB.h"
#include "sheets/frmEdLH2MB.h"

frmPWLHD1::frmPWLHD1()
    : GridSheet("frmPWLHD1",
                {.sizes = QStringLiteral("LH"),
                 .deductions = true,
                 .menuName = "mnugrd1",
                 .editor = []() -> sheets::LineEditor& { return ui::form<frmEdLHMB>(); },
                 .editor2 = []() -> sheets::LineEditor& { return ui::form<frmEdLH2MB>(); },
                 .dateColumn = true,
                 .rules2 = &sheets::openingRules(),
                 .descWidth = 1000,
                 .mainPicker = false},
                measurementBook())
{
}
