// The sub-contracted works of a project floor: works of the master priced at the
// floor's margins and stored at once, each with its quantity and the amount of its
// contractors' shares. The grid's menu opens a work's contract or sheet, and deletes
// or resets works, each command whole or not at all.
#pragma once

#include "core/ui/Menu.h"
#include "works/FloorWorks.h"

class frmPWorks2 : public works::FloorWorks {
public:
    frmPWorks2();

    ui::CommandButton cmdBill;
    // The grid's pop-up menu.
    ui::Menu mnugrd, mnuCont, mnuDet, mnucons, mnuDel, mnuDelAll, mnuReload, mnurAll, mnuSepC, mnuC;

    // What the menu chose; the window opens once the pop-up has closed.
    QString sheetForm; // the sheet of the last "Measurements"
    bool showSheet = false;
    bool showCont = false;
    // The work's stored description and contractor on the open floor, read by the last
    // command; empty when the floor has no row of the work.
    QString workDesc;
    QString workContractor;

    void grdFill() override;
    // Stores the grid's works as the floor's sub-contracted works in one transaction:
    // new works priced at the floor's margins, every work's descriptions, the serial
    // numbers and the project's lists. False when nothing was kept (the reason shown).
    bool workAdd(long sectionId) override;
    // Deletes the works of the selected rows and stores the floor, in one transaction;
    // their shares and lines stay.
    void delRows();

    // The sub-contract sheet of a work, by its kind; none for a lump sum or a steel
    // work (39000 to 39999).
    static QString sheetFor(const QString& measurement, long workId);

    void cmdOK_Click();
    void cmdBill_Click();
    void cmdReports_Click();
    void grd_MouseUp(int button, int shift, float x, float y);
    void mnuCont_Click();
    void mnuDet_Click();
    void mnuDel_Click();
    void mnuDelAll_Click();
    void mnuReload_Click();
    void mnurAll_Click();

protected:
    void designMember(const ui::Rect& secondButton) override;
    std::optional<QStringList> newRow(long workId, const QString& name) override;

private:
    void showContract();
    // Deletes the floor's row of one work, or all its rows, and stores the floor anew
    // in the same transaction; tells "Data Saved.." once it is committed.
    void reset(std::optional<long> workId);
};
