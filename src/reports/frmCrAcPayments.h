// The statement of payment vouchers (payment reprints, "&Summary").
#pragma once

#include "reports/CRViewer.h"

class frmCrAcPayments : public ReportViewerForm {
public:
    frmCrAcPayments();

protected:
    std::unique_ptr<report::Report> createReport() override;
    void applySettings(report::Report& report) override;
};
