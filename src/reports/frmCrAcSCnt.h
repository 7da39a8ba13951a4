// The statement of sub-contract bills (sub-contract bill reprints, "&Summary").
#pragma once

#include "reports/CRViewer.h"

class frmCrAcSCnt : public ReportViewerForm {
public:
    frmCrAcSCnt();

protected:
    std::unique_ptr<report::Report> createReport() override;
    void applySettings(report::Report& report) override;
};
