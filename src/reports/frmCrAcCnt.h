// The statement of contract bills (contract bill reprints, "&Summary").
#pragma once

#include "reports/CRViewer.h"

class frmCrAcCnt : public ReportViewerForm {
public:
    frmCrAcCnt();

protected:
    std::unique_ptr<report::Report> createReport() override;
    void applySettings(report::Report& report) override;
};
