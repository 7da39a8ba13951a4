// The purchase order viewer, opened from the order's save dialog and its reprint window.
#pragma once

#include "reports/CRViewer.h"

class frmCrPO : public ReportViewerForm {
public:
    frmCrPO();

protected:
    std::unique_ptr<report::Report> createReport() override;
    void applySettings(report::Report& report) override;
};
