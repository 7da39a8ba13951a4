// The account statement of purchase orders (order reprints, "&Summary").
#pragma once

#include "reports/CRViewer.h"

class frmCrAcPO : public ReportViewerForm {
public:
    frmCrAcPO();

protected:
    std::unique_ptr<report::Report> createReport() override;
    void applySettings(report::Report& report) override;
};
