// The openings list viewer (Reports > "&Openings").
#pragma once

#include "reports/CRViewer.h"

class frmCrOpening : public ReportViewerForm
{
public:
    frmCrOpening();

protected:
    std::unique_ptr<report::Report> createReport() override;
};
