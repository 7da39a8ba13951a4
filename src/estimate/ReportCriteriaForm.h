// The report criteria windows: a project picked from the stored projects and a report
// kind, each opening its report window modally and staying open beneath it. The base
// holds what they share: the project list, the blank-project test, "E&xit" and the
// report windows they can reach by name.
#pragma once

#include "core/ui/Controls.h"
#include "core/ui/Form.h"

#include <QString>

class ReportCriteriaForm : public ui::Form {
public:
    ui::Label Label1;
    ui::ComboBox cmbProjectID;
    ui::CommandButton cmdCancel;

    // Every project of [Projects], in stored order.
    void prjFill();

    void Form_Load() override;
    void cmdCancel_Click();

    // Whether this version has the report window of that name.
    static bool reportBuilt(const QString& window);

protected:
    explicit ReportCriteriaForm(const char* name);

    // The blank-project test of the report buttons; false when it refused.
    bool projectChosen();
    // Opens a report window modally; one this version lacks says so and opens nothing.
    static void openReport(const QString& window);
};
