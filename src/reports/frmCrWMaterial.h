// The viewer of the works' materials per unit (Reports > "Work Materials").
#pragma once

#include "reports/CRViewer.h"

class frmCrWMaterial : public ReportViewerForm
{
public:
    frmCrWMaterial();

protected:
    std::unique_ptr<report::Report> createReport() override;
};
