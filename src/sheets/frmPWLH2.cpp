/*
 * A dated L and H GridSheet with frmEdLHMB rows, given subContract(); unlike frmPWLH1 it passes no
 * sizeItems.
 */
#include "sheets/frmPWLH2.h"

#include "sheets/frmEdLHMB.h"

frmPWLH2::frmPWLH2()
    : GridSheet("frmPWLH2",
                {.sizes = QStringLiteral("LH"),
                 .menuName = "mnugrd",
                 .editor = []() -> sheets::LineEditor& { return ui::form<frmEdLHMB>(); },
                 .dateColumn = true,
                 .descWidth = 1000,
                 .mainPicker = false},
                subContract())
{
}
