// An additional bill, printed from its save dialog or its reprint window.
#pragma once

#include "reports/CRViewer.h"

class frmCrAB : public ReportViewerForm {
public:
    frmCrAB();

protected:
    std::unique_ptr<report::Report> createReport() override;
    void applySettings(report::Report& report) override;
};
