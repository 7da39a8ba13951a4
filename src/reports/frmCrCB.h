// A contract bill, printed from its save dialog or its reprint window.
#pragma once

#include "reports/CRViewer.h"

class frmCrCB : public ReportViewerForm {
public:
    frmCrCB();

protected:
    std::unique_ptr<report::Report> createReport() override;
    void applySettings(report::Report& report) override;
};
