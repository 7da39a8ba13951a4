// The measurement book of a project floor under one order: the order's works measured
// for the contractor it was awarded to, with the measured and the estimated quantity,
// the rate levels and their amounts, and the works that can still be added; added
// works are stored at once.
#pragma once

#include "works/FloorWorks.h"

class frmPWorks1 : public works::FloorWorks {
public:
    frmPWorks1();

    ui::Label Label7;
    ui::ComboBox cmbTenderID;
    ui::CommandButton cmdBill;

    void tndFill();
    void grdFill() override;
    // Stores the grid's works as the floor's measured works in one transaction: new
    // works priced at the floor's margins, every work's descriptions, the serial
    // numbers and the project's lists. False when nothing was kept (the reason shown).
    bool workAdd(long sectionId) override;

    void cmbTenderID_Click();
    void cmdOK_Click();

protected:
    void designMember(const ui::Rect& secondButton) override;
    std::optional<QStringList> newRow(long workId, const QString& name) override;
    void projectChosen() override;
    void worksAdded(const std::vector<AddedWork>& added) override;
};
