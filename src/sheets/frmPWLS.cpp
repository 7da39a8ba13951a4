#include "sheets/frmPWLS.h"

#include "core/globals.h"

frmPWLS::frmPWLS() : SheetBase("frmPWLS", {}) {}

void frmPWLS::Form_Activate()
{
    setBackColor(gBgColor);
}
