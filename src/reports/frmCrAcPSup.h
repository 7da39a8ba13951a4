// A project's receptions by supplier (material statements, "&Supplier Wise").
#pragma once

#include "reports/CRViewer.h"

class frmCrAcPSup : public ReportViewerForm {
public:
    frmCrAcPSup();

protected:
    std::unique_ptr<report::Report> createReport() override;
    void applySettings(report::Report& report) override;
};
