// The contractors list viewer (Reports > "Contractors").
#pragma once

#include "reports/CRViewer.h"

class frmCRContractors : public ReportViewerForm
{
public:
    frmCRContractors();

protected:
    std::unique_ptr<report::Report> createReport() override;
};
