// The metals list viewer (Reports > "Metals").
#pragma once

#include "reports/CRViewer.h"

class frmCrMatals : public ReportViewerForm
{
public:
    frmCrMatals();

protected:
    std::unique_ptr<report::Report> createReport() override;
};
