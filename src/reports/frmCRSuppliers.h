// The suppliers list viewer (Reports > "Suppliers").
#pragma once

#include "reports/CRViewer.h"

class frmCRSuppliers : public ReportViewerForm
{
public:
    frmCRSuppliers();

protected:
    std::unique_ptr<report::Report> createReport() override;
};
