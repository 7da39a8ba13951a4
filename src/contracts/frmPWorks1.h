// The measurement book of a project floor under one order: the order's works measured
// for the contractor it was awarded to, with the measured and the estimated quantity,
// the rate levels and their amounts, and the works that can still be added; added
// works are stored at once. The grid's menu opens a work's contract, dated sheet or
// consumptions, and copies, deletes and clears works, each command whole or not at all.
#pragma once

#include "core/ui/Menu.h"
#include "works/FloorWorks.h"

class frmPWorks1 : public works::FloorWorks {
public:
    frmPWorks1();

    ui::Label Label7;
    ui::ComboBox cmbTenderID;
    ui::CommandButton cmdBill;
    // The grid's pop-up menu.
    ui::Menu mnugrd, mnuCont, mnuDet, mnucons, mnuDel, mnuDelAll, mnuReload, mnurAll, mnuSep, mnuCopy, mnuPaste,
        mnuSepC, mnuC;

    // What the menu chose; the window opens once the pop-up has closed.
    QString sheetForm;     // the sheet of the last "Measurements"
    bool showSheet = false;
    bool showCons = false;
    bool showCont = false;
    QString workDesc;      // the work's description on the open floor, for its sheet
    // The work remembered by "Copy", for as long as the window object lives.
    long copyWorkID = 0;

    void tndFill();
    void grdFill() override;
    // Stores the grid's works as the floor's measured works in one transaction: new
    // works priced at the floor's margins, every work's descriptions, the serial
    // numbers and the project's lists. False when nothing was kept (the reason shown).
    bool workAdd(long sectionId) override;
    // Deletes the works of the selected rows, keeping their lines and consumptions,
    // weighs work 35000 anew after an RCC work and stores the floor, in one transaction.
    void delRows();

    // The measurement-book sheet of a work, by its kind and whether it is a steel work;
    // empty when none fits.
    static QString sheetFor(const QString& measurement, long workId);
    // The labour contract handed to the consumptions: quantity times labour rate as
    // the cells read, to a whole number, a half going to the even neighbour.
    static QString labourContract(const QString& quantity, const QString& labourRate);

    void cmbTenderID_Click();
    void cmdOK_Click();
    void cmdBill_Click();
    void cmdReports_Click();
    void grd_MouseUp(int button, int shift, float x, float y);
    void mnuCont_Click();
    void mnuDet_Click();
    void mnucons_Click();
    void mnuDel_Click();
    void mnuDelAll_Click();
    void mnuReload_Click();
    void mnurAll_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();

protected:
    void designMember(const ui::Rect& secondButton) override;
    std::optional<QStringList> newRow(long workId, const QString& name) override;
    void projectChosen() override;
    void worksAdded(const std::vector<AddedWork>& added) override;

private:
    void showContract();
    void showConsumption();
};
