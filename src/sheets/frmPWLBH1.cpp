#include "sheets/frmPWLBH1.h"

frmPWLBH1::frmPWLBH1()
    : GridSheet("frmPWLBH1",
                {.sizes = QStringLiteral("LBH"),
                 .menuName = "mnugrd",
                 .delCaption = QStringLiteral("Delete"),
                 .delAllCaption = QStringLiteral("Delete All"),
                 .dateColumn = true,
                 .descWidth = 1000,
                 .editsLater = true,
                 .mainPicker = false},
                measurementBook())
{
}
