/*
 * Like frmPWLBH1, a dated L, B, H GridSheet with frmEdLBHMB rows and Delete captions, but given
 * subContract() as its third argument.
 */
#include "sheets/frmPWLBH2.h"

#include "sheets/frmEdLBHMB.h"

frmPWLBH2::frmPWLBH2()
    : GridSheet("frmPWLBH2",
                {.sizes = QStringLiteral("LBH"),
                 .menuName = "mnugrd",
                 .delCaption = QStringLiteral("Delete"),
                 .delAllCaption = QStringLiteral("Delete All"),
                 .editor = []() -> sheets::LineEditor& { return ui::form<frmEdLBHMB>(); },
                 .dateColumn = true,
                 .descWidth = 1000,
                 .mainPicker = false},
                subContract())
{
}
