// A payment voucher, printed from the voucher form or its reprint window.
#pragma once

#include "reports/CRViewer.h"

class frmCrPayments : public ReportViewerForm {
public:
    frmCrPayments();

protected:
    std::unique_ptr<report::Report> createReport() override;
    void applySettings(report::Report& report) override;
};
