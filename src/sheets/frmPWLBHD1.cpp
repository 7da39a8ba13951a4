/*
 * A dated measurementBook() GridSheet over L, B and H with deductions on, openingRules for rules2
 * and editsLater. It passes fixedHeightWork2 103 with fixedHeight2 text 0.15.
 */
#include "sheets/frmPWLBHD1.h"

frmPWLBHD1::frmPWLBHD1()
    : GridSheet("frmPWLBHD1",
                {.sizes = QStringLiteral("LBH"),
                 .deductions = true,
                 .menuName = "mnuGrd1",
                 .dateColumn = true,
                 .rules2 = &sheets::openingRules(),
                 .fixedHeightWork2 = 103,
                 .fixedHeight2 = QStringLiteral("0.15"),
                 .descWidth = 1000,
                 .editsLater = true,
                 .mainPicker = false},
                measurementBook())
{
}
