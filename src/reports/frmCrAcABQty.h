// The item lines of a project's additional bills (additional bill reprints, "&Itemwise").
#pragma once

#include "reports/CRViewer.h"

class frmCrAcABQty : public ReportViewerForm {
public:
    frmCrAcABQty();

protected:
    std::unique_ptr<report::Report> createReport() override;
    void applySettings(report::Report& report) override;
};
