// Raises or lowers one rate column of works of the floor shown in the works window by a
// percentage: the rate the works window shows, or the one chosen here.
#pragma once

#include "works/ApplyToDialog.h"

class frmAdjustRates : public works::ApplyToDialog {
public:
    frmAdjustRates();

    ui::Label Label1;
    ui::ComboBox cmbPer;
    ui::Label Label3;
    ui::ComboBox cmbPrice;
    ui::CommandButton cmdAdjust;

    void perFill();
    void adjustRates();
    // The column of [Project Works] a rate text names; any other text is ConfRate.
    static QString rateColumn(const QString& price);

    void Form_Load() override;
    void cmbPer_KeyPress(int& key);
    void cmdAdjust_Click();

protected:
    void design() override;
};
