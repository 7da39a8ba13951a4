// The labours list viewer (Reports > "&Labours").
#pragma once

#include "reports/CRViewer.h"

class frmCrLabours : public ReportViewerForm
{
public:
    frmCrLabours();

protected:
    std::unique_ptr<report::Report> createReport() override;
};
