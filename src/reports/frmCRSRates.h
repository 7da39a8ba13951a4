// The supplier rates viewer, by supplier (Reports > "Supplier Rates").
#pragma once

#include "reports/CRViewer.h"

class frmCRSRates : public ReportViewerForm
{
public:
    frmCRSRates();
    // The rates printed (a rate of 0, or none, is no rate), set at each showing.
    static inline const QString selection = QStringLiteral("{SRates.Rate} <> 0");

protected:
    std::unique_ptr<report::Report> createReport() override;
    void applySettings(report::Report& report) override;
};
