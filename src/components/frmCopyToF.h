// Copies the wall data of the floor shown in the window that opened it (its wall
// section, the pieces of both centre lines and its masonry items) onto another floor
// of the same project, replacing that floor's.
#pragma once

#include "core/ui/Controls.h"

class frmCopyToF : public ui::Form {
public:
    frmCopyToF();

    ui::Label Label1;
    ui::ComboBox cmbSectionID; // the target floor: only the project's floors
    ui::CommandButton cmdCopy;

    void sectFill();
    void copyCL();

    void Form_Load() override;
    void Form_Activate() override;
    void cmdCopy_Click();

protected:
    void design() override;

private:
    QString project_;
    long source_ = 0;
    long target_ = 0;
};
