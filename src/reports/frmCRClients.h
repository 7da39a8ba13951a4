// The clients list viewer (Reports > "Clients").
#pragma once

#include "reports/CRViewer.h"

class frmCRClients : public ReportViewerForm
{
public:
    frmCRClients();

protected:
    std::unique_ptr<report::Report> createReport() override;
};
