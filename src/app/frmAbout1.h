// The about box: the product's title and line, and the maker's mail and web links.
#pragma once

#include "core/ui/Controls.h"

class frmAbout1 : public ui::Form {
public:
    frmAbout1();

    ui::PictureBox Picture1; // the product's emblem
    ui::PictureBox Picture2; // a rule under the title
    ui::Label lblTitle;
    ui::Label Label1;
    ui::Label Label2;        // the maker
    ui::Label Label3;        // the maker's mail line
    ui::Label Label4;        // the maker's web line
    ui::CommandButton cmdOK;

    void Form_Load() override;
    void Form_Activate() override;
    void Label3_Click();
    void Label4_Click();
    void cmdOK_Click();

protected:
    void design() override;
};
