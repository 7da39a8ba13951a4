// The contract rates viewer, by work (Reports > "Contract Rates - Itemwise").
#pragma once

#include "reports/CRViewer.h"

class frmCRCRatesItemwise : public ReportViewerForm
{
public:
    frmCRCRatesItemwise();
    // The rates printed (a work's rates print when either is neither 0 nor empty), set at each showing.
    static inline const QString selection = QStringLiteral("{CRates.ItemRate} <> 0 or {CRates.LRate} <> 0");

protected:
    std::unique_ptr<report::Report> createReport() override;
    void applySettings(report::Report& report) override;
};
