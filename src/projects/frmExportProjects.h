// Writes one project of the open data file to a data file of its own: a compacted copy
// in which every other project, with all its rows, is deleted. The open file is not
// changed and stays open.
#pragma once

#include "core/ui/CommonDialog.h"
#include "core/ui/Controls.h"

class frmExportProjects : public ui::Form {
public:
    frmExportProjects();

    ui::Label Label1;
    ui::ComboBox cmbProjectID;
    ui::CommandButton cmdSave;
    ui::CommandButton cmdExit;
    ui::CommonDialog cdc;

    // The folder under "Projects" in the data home that a project's export is offered
    // in: the ID with "/", "\\" and a leading "." made "_".
    static QString folderName(const QString& projectId);

    void prjFill();
    void Form_Load() override;
    void Form_Activate() override;
    void cmdSave_Click();
    void cmdExit_Click();

protected:
    void design() override;
};
