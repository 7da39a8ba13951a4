// The works list viewer (Reports > "&Works").
#pragma once

#include "reports/CRViewer.h"

class frmCrWorks : public ReportViewerForm
{
public:
    frmCrWorks();

protected:
    std::unique_ptr<report::Report> createReport() override;
};
