#include "sheets/Sheets.h"

#include "sheets/frmPWL.h"
#include "sheets/frmPWLBD.h"
#include "sheets/frmPWLBH.h"
#include "sheets/frmPWLBHD.h"
#include "sheets/frmPWLHD.h"

namespace sheets {

SheetBase* sheetByName(const QString& name)
{
    using ui::form;
    if (name == QLatin1String("frmPWL"))
        return &form<frmPWL>();
    if (name == QLatin1String("frmPWLBD"))
        return &form<frmPWLBD>();
    if (name == QLatin1String("frmPWLBH"))
        return &form<frmPWLBH>();
    if (name == QLatin1String("frmPWLBHD"))
        return &form<frmPWLBHD>();
    if (name == QLatin1String("frmPWLHD"))
        return &form<frmPWLHD>();
    return nullptr;
}

} // namespace sheets
