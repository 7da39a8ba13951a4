#include "sheets/frmPWLH1.h"

#include "sheets/frmEdLHMB.h"

frmPWLH1::frmPWLH1()
    : GridSheet("frmPWLH1",
                {.sizes = QStringLiteral("LH"),
                 .menuName = "mnugrd",
                 .editor = []() -> sheets::LineEditor& { return ui::form<frmEdLHMB>(); },
                 .dateColumn = true,
                 .descWidth = 1000,
                 .mainPicker = false,
                 .sizeItems = [] {
                     // The usual sizes after an empty item, 0.35 standing twice.
                     QStringList list = sheets::dimensionList();
                     list.insert(list.indexOf(QStringLiteral("0.35")), QStringLiteral("0.35"));
                     return list;
                 }()},
                measurementBook())
{
}
