/*
 * Turns a sheet's form name into that sheet's form instance, seen through its SheetBase part, so a
 * caller holding only the name can reach the common sheet methods. Each known name maps to its own
 * form class through ui::form. Names outside the list give nullptr.
 */
#include "sheets/Sheets.h"

#include "sheets/frmPWL.h"
#include "sheets/frmPWL1.h"
#include "sheets/frmPWLB.h"
#include "sheets/frmPWLB1.h"
#include "sheets/frmPWLBD.h"
#include "sheets/frmPWLBD1.h"
#include "sheets/frmPWLBH.h"
#include "sheets/frmPWLBH1.h"
#include "sheets/frmPWLBHD.h"
#include "sheets/frmPWLBHD1.h"
#include "sheets/frmPWLH.h"
#include "sheets/frmPWLH1.h"
#include "sheets/frmPWLHD.h"
#include "sheets/frmPWLHD1.h"
#include "sheets/frmPWLS.h"
#include "sheets/frmPWLS1.h"
#include "sheets/frmPWNos.h"
#include "sheets/frmPWNos1.h"
#include "sheets/frmPWL2.h"
#include "sheets/frmPWLB2.h"
#include "sheets/frmPWLH2.h"
#include "sheets/frmPWNos2.h"
#include "sheets/frmPWLBH2.h"
#include "sheets/frmPWLBHD2.h"
#include "sheets/frmPWLBD2.h"
#include "sheets/frmPWLHD2.h"
#include "sheets/frmPWSL.h"
#include "sheets/frmPWSLB.h"
#include "sheets/frmPWSNos.h"
#include "sheets/frmPWSL1.h"
#include "sheets/frmPWSLB1.h"
#include "sheets/frmPWSNos1.h"

namespace sheets {

// Matching is exact and case-sensitive against the whole name; the first equal name wins, and each
// name appears once.
SheetBase* sheetByName(const QString& name)
{
    using ui::form;
    // The names without a suffix come first, then those ending in 1, then those ending in 2; the
    // order affects only how far the search runs.
    if (name == QLatin1String("frmPWL"))
        return &form<frmPWL>();
    if (name == QLatin1String("frmPWLB"))
        return &form<frmPWLB>();
    if (name == QLatin1String("frmPWLH"))
        return &form<frmPWLH>();
    if (name == QLatin1String("frmPWLBD"))
        return &form<frmPWLBD>();
    if (name == QLatin1String("frmPWLBH"))
        return &form<frmPWLBH>();
    if (name == QLatin1String("frmPWLBHD"))
        return &form<frmPWLBHD>();
    if (name == QLatin1String("frmPWLHD"))
        return &form<frmPWLHD>();
    if (name == QLatin1String("frmPWNos"))
        return &form<frmPWNos>();
    if (name == QLatin1String("frmPWLS"))
        return &form<frmPWLS>();
    if (name == QLatin1String("frmPWSL"))
        return &form<frmPWSL>();
    if (name == QLatin1String("frmPWSLB"))
        return &form<frmPWSLB>();
    if (name == QLatin1String("frmPWSNos"))
        return &form<frmPWSNos>();
    // Each branch returns the instance that form<> gives for that class, not a new form, so
    // repeated calls with one name reach the same sheet.
    if (name == QLatin1String("frmPWLBHD1"))
        return &form<frmPWLBHD1>();
    if (name == QLatin1String("frmPWLBD1"))
        return &form<frmPWLBD1>();
    if (name == QLatin1String("frmPWLHD1"))
        return &form<frmPWLHD1>();
    if (name == QLatin1String("frmPWLBH1"))
        return &form<frmPWLBH1>();
    if (name == QLatin1String("frmPWL1"))
        return &form<frmPWL1>();
    if (name == QLatin1String("frmPWLB1"))
        return &form<frmPWLB1>();
    if (name == QLatin1String("frmPWLH1"))
        return &form<frmPWLH1>();
    if (name == QLatin1String("frmPWNos1"))
        return &form<frmPWNos1>();
    if (name == QLatin1String("frmPWLS1"))
        return &form<frmPWLS1>();
    if (name == QLatin1String("frmPWSL1"))
        return &form<frmPWSL1>();
    if (name == QLatin1String("frmPWSLB1"))
        return &form<frmPWSLB1>();
    if (name == QLatin1String("frmPWSNos1"))
        return &form<frmPWSNos1>();
    if (name == QLatin1String("frmPWL2"))
        return &form<frmPWL2>();
    if (name == QLatin1String("frmPWLB2"))
        return &form<frmPWLB2>();
    if (name == QLatin1String("frmPWLH2"))
        return &form<frmPWLH2>();
    if (name == QLatin1String("frmPWNos2"))
        return &form<frmPWNos2>();
    if (name == QLatin1String("frmPWLBH2"))
        return &form<frmPWLBH2>();
    if (name == QLatin1String("frmPWLBHD2"))
        return &form<frmPWLBHD2>();
    if (name == QLatin1String("frmPWLBD2"))
        return &form<frmPWLBD2>();
    if (name == QLatin1String("frmPWLHD2"))
        return &form<frmPWLHD2>();
    // An unlisted or misspelled name gives nullptr, so every caller must test the result before
    // using it.
    return nullptr;
}

} // namespace sheets
