// Copies a project of the open data file under a new ID: its row, floors with their
// wall data, every component of every floor, the estimate with its lines and work
// types, the project-wide lists, the rate lists and the rate analyses; one transaction.
#pragma once

#include "core/ui/Controls.h"

#include <QStringList>

class frmCopyProjects : public ui::Form {
public:
    frmCopyProjects();

    ui::Label Label1;
    ui::ComboBox cmbProjectID;  // the source
    ui::Label Label2;
    ui::ComboBox cmbNProjectID; // the new ID
    ui::CommandButton cmdSave;
    ui::CommandButton cmdExit;

    // The per-project tables copied, in the order copied.
    static const QStringList& copiedTables();

    void prjFill();
    void Form_Load() override;
    void Form_Activate() override;
    void cmbNProjectID_KeyPress(int& key);
    void cmdSave_Click();
    void cmdExit_Click();

protected:
    void design() override;
};
