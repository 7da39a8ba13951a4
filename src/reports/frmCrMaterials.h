// The materials list viewer (Reports > "&Materials").
#pragma once

#include "reports/CRViewer.h"

class frmCrMaterials : public ReportViewerForm {
public:
    frmCrMaterials();

protected:
    std::unique_ptr<report::Report> createReport() override;
};
