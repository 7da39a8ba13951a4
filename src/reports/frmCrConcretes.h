// The concretes list viewer (Reports > "&Concretes").
#pragma once

#include "reports/CRViewer.h"

class frmCrConcretes : public ReportViewerForm
{
public:
    frmCrConcretes();

protected:
    std::unique_ptr<report::Report> createReport() override;
};
