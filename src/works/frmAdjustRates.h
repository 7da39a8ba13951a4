// Raises or lowers one rate column of works of the floor shown in the works window by a
// percentage: the rate the works window shows, or the one chosen here.
#pragma once

#include "works/AdjustRatesDialog.h"

class frmAdjustRates : public works::AdjustRatesDialog {
public:
    frmAdjustRates();

    // The column of [Project Works] a rate text names; any other text is ConfRate.
    static QString rateColumn(const QString& price);

    void Form_Load() override;

protected:
    // The works window's project and floor, neither blank.
    bool adjustable() override;
    // The chosen column of the chosen works of the floor, in one transaction.
    int adjust(double percent) override;
};
