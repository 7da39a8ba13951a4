/*
 * A dated GridSheet over L and B with deductions on and openingRules for rules2. It sets
 * breadthInH and editsLater, gives a Breadth zero message, and names no editors.
 */
#include "sheets/frmPWLBD1.h"

frmPWLBD1::frmPWLBD1()
    : GridSheet("frmPWLBD1",
                {.sizes = QStringLiteral("LB"),
                 .deductions = true,
                 .menuName = "mnugrd1",
                 .dateColumn = true,
                 .rules2 = &sheets::openingRules(),
                 .breadthInH = true,
                 .breadthZeroOnAdd = QStringLiteral("Breadth can't be zero"),
                 .descWidth = 1000,
                 .editsLater = true,
                 .mainPicker = false},
                measurementBook())
{
}
