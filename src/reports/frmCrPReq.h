// The purchase request viewer, opened from the request's save dialog and its reprint window.
#pragma once

#include "reports/CRViewer.h"

class frmCrPReq : public ReportViewerForm {
public:
    frmCrPReq();

protected:
    std::unique_ptr<report::Report> createReport() override;
    void applySettings(report::Report& report) override;
};
