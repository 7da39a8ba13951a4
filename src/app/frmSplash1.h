// The splash window of the start-up: the product and the organisation the copy is set
// up for. It closes itself after three seconds, at a key or at a click on its frame.
#pragma once

#include "core/ui/Controls.h"

class frmSplash1 : public ui::Form {
public:
    frmSplash1();

    ui::PictureBox Image;   // the background picture
    ui::Frame Frame1;
    ui::PictureBox Image1;  // the product's mark
    ui::Label lblProductName;
    ui::Label Label5;
    ui::Label lblLicenseTo;
    ui::Label lblCompanyName;
    ui::Label lblCompany;
    ui::Label comp;
    ui::Label Label7;       // the maker's web site
    ui::Label Label4;       // the maker's mail address
    ui::Timer Timer1;

    // The maker's links.
    static QString webLink();
    static QString mailLink();

    void Form_Activate() override;
    void Form_KeyPress(int& key) override;
    void Frame1_Click();
    void Timer1_Timer();
    void Label7_Click();
    void Label4_Click();

protected:
    void design() override;
};
