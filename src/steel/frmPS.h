// The bar schedule of one concrete member of a project floor: its bars by length,
// its pieces by length and breadth and by number, weighed and saved into [PSA],
// [PSB] and [PSC]. It is opened by the concrete members window, which writes the
// member's grid row into lblrow and stays open underneath; the project, floor and
// member are read from that window whenever they are needed.
#pragma once

#include "steel/SteelListForm.h"

class frmPS : public steel::SteelListForm {
public:
    frmPS();

    ui::Label Label17;
    ui::Label lblUW;
    ui::ComboBox cmbBar;
    ui::CommandButton cmdElNos;
    ui::CommandButton cmdElL;
    ui::Label lblrow;

    void Form_Load() override;
    void Form_Activate() override;
    void cmbMaterials_Click();
    void cmbMat2_Click();
    void cmbMat3_Click();
    void cmdElL_Click();
    void cmdElNos_Click();

    // The member's row in the concrete members grid, as last taken from lblrow.
    int memberRow() const { return memberRow_; }

protected:
    void design() override;
    bool scope(std::vector<QString>& columns, std::vector<db::Value>& values) const override;
    double piecesOf(double typed) const override;
    QString list1Description() const override;
    double list1UnitWeight(double metalWeight) const override;
    void listsLoading(int list) override;
    bool saveAllowed() override;

private:
    void takeRow();
    bool calculatorAllowed();
    int memberRow_ = 0;
};
