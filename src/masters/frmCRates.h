// A contractor's item and labour rates for each work: all works, one work category's
// or one work type's.
#pragma once

#include "masters/RateListForm.h"

class frmCRates : public RateListForm {
public:
    frmCRates();

    ui::Label Label2;
    ui::ComboBox cmbCatID;
    ui::Label Label3;
    ui::ComboBox cmbTypeID;

    // Reloads the category list.
    void catFill();
    // Empties the type box and lists the types of the category in the category box.
    void typeFill();

    void cmbCatID_Click();
    void cmbCatID_Change();
    void cmbCatID_KeyPress(int& key);
    void cmbTypeID_Click();
    void cmbTypeID_Change();
    void cmbTypeID_KeyPress(int& key);

protected:
    Selection selection() const override;
    void filtersFill() override { catFill(); }
};
