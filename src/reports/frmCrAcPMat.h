// A project's receptions by material (material statements, "&Material Wise").
#pragma once

#include "reports/CRViewer.h"

class frmCrAcPMat : public ReportViewerForm {
public:
    frmCrAcPMat();

protected:
    std::unique_ptr<report::Report> createReport() override;
    void applySettings(report::Report& report) override;
};
