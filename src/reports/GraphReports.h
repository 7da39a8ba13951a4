// The graph report windows: one chart of one project, with its name, a title and the
// organisation's footer lines. A member names its caption, its report, the table its
// selection reads and the chart it prints; the base does the rest.
#pragma once

#include "reports/CRViewer.h"
#include "reports/GraphForm.h"

struct GraphReportDesign {
    QString caption{};
    QString report{}; // the definition's name
    QString alias{};  // the table whose ProjectID selects the rows
    QString title{};
    QString works{};  // the works table the chart sums
    GraphKind kind{};
    bool exportEnabled = true;
    std::vector<GraphKind> beside{}; // kinds whose sums per group print beside the chart
};

class GraphReportForm : public ReportViewerForm {
public:
    const GraphReportDesign& graphDesign() const { return design_; }
    // The project the opener shows now.
    static QString openerProject();

protected:
    GraphReportForm(const char* name, GraphReportDesign design);
    std::unique_ptr<report::Report> createReport() override;
    void applySettings(report::Report& report) override;

private:
    GraphReportDesign design_;
};

#define GRAPH_REPORT(Name)                \
    class Name : public GraphReportForm { \
    public:                               \
        Name();                           \
    };

GRAPH_REPORT(frmCrEstRateCmp)
GRAPH_REPORT(frmCrEstCstCmp)
GRAPH_REPORT(frmCrEstCstLvl)
GRAPH_REPORT(frmCrEstCstCat)
GRAPH_REPORT(frmCrEstBars)
GRAPH_REPORT(frmCrActRateCmp)
GRAPH_REPORT(frmCrActCstCmp)
GRAPH_REPORT(frmCrActLvl)
GRAPH_REPORT(frmCrActCat)
GRAPH_REPORT(frmCrRateCmpGraph)

#undef GRAPH_REPORT
