// The account statement of receptions (reception reprints, "&Summary").
#pragma once

#include "reports/CRViewer.h"

class frmCrAcPRec : public ReportViewerForm {
public:
    frmCrAcPRec();

protected:
    std::unique_ptr<report::Report> createReport() override;
    void applySettings(report::Report& report) override;
};
