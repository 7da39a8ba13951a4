// The graph report criteria: a project and a chart kind, and "&Graph" opens the graph
// report of that kind above the form, which stays open for the next one. A member
// names its caption, its kinds and the report each opens.
#pragma once

#include "estimate/ReportCriteriaForm.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

struct GraphCriteriaDesign {
    QString caption{};
    QStringList kinds{};                                // the chart list (it sorts itself)
    QString firstKind{};                                // the chart list's text when the form opens
    std::vector<std::pair<QString, QString>> reports{}; // kind -> report window, in the order compared
    bool checks = true;                                 // "&Graph" asks for a project and a kind first
};

class GraphCriteriaForm : public ReportCriteriaForm {
public:
    ui::Label Label2;
    ui::ComboBox cmbChrtType;
    ui::CommandButton cmdGraph;

    const GraphCriteriaDesign& criteria() const { return design_; }

    void Form_Activate() override;
    void cmdGraph_Click();

protected:
    GraphCriteriaForm(const char* name, GraphCriteriaDesign design);
    void design() override;

private:
    GraphCriteriaDesign design_;
};
