// The member lists of the structural steel works (works 39000 to 39999): for the work
// chosen, its pieces by length, by length and breadth and by number, each weighed,
// saved into [TrussMat1], [TrussMat2] and [TrussMat3]. The lists belong to the work,
// so every project whose estimate holds the work is measured from the same lines.
#pragma once

#include "steel/SteelListForm.h"

class frmTruss : public steel::SteelListForm {
public:
    frmTruss();

    ui::Label Label0;
    ui::ComboBox cmbWorks;
    ui::Label lblUnit;
    ui::CommandButton cmdE1;

    void workFill();

    void Form_Load() override;
    void Form_Activate() override;
    void cmbWorks_Click();
    void cmdE1_Click();

protected:
    void design() override;
    bool scope(std::vector<QString>& columns, std::vector<db::Value>& values) const override;
    bool scopeChosen() override;
    void listsLoading(int list) override;
    bool saveAllowed() override;
};
