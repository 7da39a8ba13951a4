/*
 * Both constructors hand the lump-sum sheet to SheetBase, and activation repaints the global
 * background colour.
 */
#include "sheets/frmPWLS.h"

#include "core/globals.h"

frmPWLS::frmPWLS() : frmPWLS("frmPWLS", {}) {}

frmPWLS::frmPWLS(const char* name, Config config) : SheetBase(name, std::move(config)) {}

void frmPWLS::Form_Activate()
{
    setBackColor(gBgColor);
}
