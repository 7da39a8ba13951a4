// The viewer of the works' labours per unit (Reports > "Work Labours").
#pragma once

#include "reports/CRViewer.h"

class frmCrWLabour : public ReportViewerForm
{
public:
    frmCrWLabour();

protected:
    std::unique_ptr<report::Report> createReport() override;
};
