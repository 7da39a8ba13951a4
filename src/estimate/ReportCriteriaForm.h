// The report criteria windows: a project picked from the stored projects and a report
// kind, each opening its report window modally and staying open beneath it. The base
// holds what they share: the project list, the blank-project test, "E&xit" and the
// report windows they can reach by name. The project chosen is what the report windows
// opened from here select.
#pragma once

#include "core/ReportSelection.h"
#include "core/ui/Controls.h"
#include "core/ui/Form.h"

#include <QString>

#include <utility>
#include <vector>

class ReportCriteriaForm : public ui::Form, public ReportSelectionSource {
public:
    ui::Label Label1;
    ui::ComboBox cmbProjectID;
    ui::CommandButton cmdCancel;

    // Every project of [Projects], in stored order.
    void prjFill();

    void Form_Load() override;
    void cmdCancel_Click();

    // The project as its box shows it now.
    ReportSelection reportSelection() const override;

    // Whether this version has the report window of that name.
    static bool reportBuilt(const QString& window);

protected:
    explicit ReportCriteriaForm(const char* name);

    // The blank-project test of the report buttons; false when it refused.
    bool projectChosen();
    // The blank-project test, then the window of the first option chosen (`otherwise`
    // when none is), opened modally with this window as gCaller.
    void openChosen(const std::vector<std::pair<const ui::OptionButton*, const char*>>& options, const char* otherwise);
    // Opens a report window modally; one this version lacks says so and opens nothing.
    static void openReport(const QString& window);
};
