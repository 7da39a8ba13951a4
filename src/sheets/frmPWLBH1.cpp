/*
 * A dated GridSheet over L, B and H with frmEdLBHMB rows, Delete and Delete All captions,
 * descriptions 1000 wide and mainPicker off, given measurementBook().
 */
#include "sheets/frmPWLBH1.h"

#include "sheets/frmEdLBHMB.h"

frmPWLBH1::frmPWLBH1()
    : GridSheet("frmPWLBH1",
                {.sizes = QStringLiteral("LBH"),
                 .menuName = "mnugrd",
                 .delCaption = QStringLiteral("Delete"),
                 .delAllCaption = QStringLiteral("Delete All"),
                 .editor = []() -> sheets::LineEditor& { return ui::form<frmEdLBHMB>(); },
                 .dateColumn = true,
                 .descWidth = 1000,
                 .mainPicker = false},
                measurementBook())
{
}
