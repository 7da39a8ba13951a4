// What a project needs or used of each material and labour: the estimate's quantities
// (the project's rate analysis of each work on each floor, priced at the project's
// rates) and the measurement book's consumptions, each per material or labour, per
// work, or as a summary. One layout serves all twelve windows.
#pragma once

#include "reports/CRViewer.h"
#include "engine/ReportDefinition.h"

namespace report::resources
{

// Where a line comes from: a rate-analysis line of a work of the estimate, or a
// consumption recorded against a measured work.
enum class Source { Estimate, Book };
enum class Item { Material, Labour };
enum class Arrangement { PerItem, PerWork, Summary };

struct Kind {
    Source source;
    Item item;
    Arrangement arrangement;
};

// A line's quantity, rate and amount as formula texts; the amount is the quantity at
// the rate to two decimals as printed, so totals add printed amounts.
QString lineQuantity(const Kind& k);
QString lineRate(const Kind& k);

ReportDefinition definition(const QString& name, const Kind& kind);

} // namespace report::resources

struct ResourceReportDesign {
    QString caption;
    QString report; // the definition's name
    report::resources::Kind kind;
};

// A window of one project's materials or labours: the project of the opener, the
// organisation's footer lines.
class ResourceReportForm : public ReportViewerForm {
public:
    const ResourceReportDesign& resourceDesign() const { return design_; }

protected:
    ResourceReportForm(const char* name, ResourceReportDesign design);
    std::unique_ptr<report::Report> createReport() override;
    void applySettings(report::Report& report) override;

private:
    ResourceReportDesign design_;
};

#define RESOURCE_REPORT(Name)                \
    class Name : public ResourceReportForm { \
    public:                                  \
        Name();                              \
    };

RESOURCE_REPORT(frmCrProjectMaterials)
RESOURCE_REPORT(frmCrProjectMaterialsW)
RESOURCE_REPORT(frmCrProjectMaterialsB)
RESOURCE_REPORT(frmCrProjectLabours)
RESOURCE_REPORT(frmCrProjectLaboursW)
RESOURCE_REPORT(frmCrProjectLaboursB)
RESOURCE_REPORT(frmCrMM)
RESOURCE_REPORT(frmCrMW)
RESOURCE_REPORT(frmCrMS)
RESOURCE_REPORT(frmCrLM)
RESOURCE_REPORT(frmCrLW)
RESOURCE_REPORT(frmCrLS)

#undef RESOURCE_REPORT
