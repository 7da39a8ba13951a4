// The work types list viewer (Reports > "Work Types").
#pragma once

#include "reports/CRViewer.h"

class frmCRWorkTypes : public ReportViewerForm
{
public:
    frmCRWorkTypes();

protected:
    std::unique_ptr<report::Report> createReport() override;
};
