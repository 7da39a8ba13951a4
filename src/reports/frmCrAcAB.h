// The statement of additional bills by contractor (additional bill reprints, "&Contractorwise").
#pragma once

#include "reports/CRViewer.h"

class frmCrAcAB : public ReportViewerForm {
public:
    frmCrAcAB();

protected:
    std::unique_ptr<report::Report> createReport() override;
    void applySettings(report::Report& report) override;
};
