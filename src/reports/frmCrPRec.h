// The receiving list viewer, opened from the reception's save dialog and its reprint window.
#pragma once

#include "reports/CRViewer.h"

class frmCrPRec : public ReportViewerForm {
public:
    frmCrPRec();

protected:
    std::unique_ptr<report::Report> createReport() override;
    void applySettings(report::Report& report) override;
};
