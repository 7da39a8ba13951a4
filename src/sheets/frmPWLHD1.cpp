#include "sheets/frmPWLHD1.h"

frmPWLHD1::frmPWLHD1()
    : GridSheet("frmPWLHD1",
                {.sizes = QStringLiteral("LH"),
                 .deductions = true,
                 .menuName = "mnugrd1",
                 .dateColumn = true,
                 .rules2 = &sheets::openingRules(),
                 .descWidth = 1000,
                 .editsLater = true,
                 .mainPicker = false},
                measurementBook())
{
}
