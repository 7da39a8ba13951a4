// The estimate of one project floor: its works with quantity, the five rate levels,
// their amounts and the cost build-up, the totals under the chosen price basis, and
// the list of master works that can still be added to the floor.
#pragma once

#include "core/ui/Menu.h"
#include "works/FloorWorks.h"
#include "works/Takeoff.h"

class frmPWorks : public works::FloorWorks {
public:
    frmPWorks();

    ui::CommandButton cmdCopy;
    // The grid's pop-up menu.
    ui::Menu mnugrd, mnuDet, mnura, mnus9, mnuDel, mnuDelAll, mnusp0, mnuReload, mnurAll, mnusep, mnuCopy,
        mnuPaste, mnusp5, mnurRA, mnuraRA, mnuSepC, mnuRR, mnus90, mnuCT, mnuCRT, mnuAR, mnusep6, mnuC;

    // Raised by the menu's Edit and Rate Analysis; the window opens after the pop-up.
    bool sheetPending = false;
    bool raPending = false;
    // The measurement sheet chosen by the last Edit (its form name), and the work's
    // description on the open floor.
    QString sheetForm;
    QString sheetDesc;

    // The work remembered by the grid menu's Copy; choosing a floor forgets it.
    long copiedWorkID = 0;
    // The grid row being saved or reloaded, and the descriptions just saved for it.
    int curRow = 0;
    QString curDDesc;
    QString curBDesc;
    // The take-off state of a save: the floor's wall data (one record per save), the
    // running serial number, and the counters of the work just generated.
    works::FloorData floorData;
    long lastSlNo = 0;
    long segID = 0;
    double addQty = 0;
    double dedQty = 0;

    void grdFill() override;

    // The project analysis of the work in row curRow, from its master analysis.
    void addRA(long sectionId);
    // Every work of the project priced from its project analysis.
    void rateUpdate1();
    // Serial numbers of the floor and the project's report lists.
    void ordRows(long sectionId);
    // The mirror row of the work in row curRow takes curDDesc and curBDesc.
    void mbDesc(long sectionId);

    // Writes the grid's works as the floor's estimate in one transaction: new works
    // priced at the floor's margins with their generated lines and quantity, saved
    // works with their descriptions, then the serial numbers, report lists and
    // rates. On an error the message is shown, nothing is kept, and it returns false.
    bool workAdd(long sectionId) override;
    // Loads the floor's wall data for the generators.
    void popCL(long sectionId);
    // Weighs the floor's work 35000 anew when the work in row curRow is an RCC work.
    void setSteels(long sectionId);

    // The measurement sheet of a work: by its kind and whether it is a steel work
    // (39000 to 39999); empty when no sheet fits.
    static QString sheetFor(const QString& measurement, long workId);

    void grd_MouseUp(int button, int shift, float x, float y);
    void mnuDet_Click();
    void mnura_Click();
    void delRows();
    void mnuDel_Click();
    void mnuDelAll_Click();
    void mnuReload_Click();
    void mnurAll_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnurRA_Click();
    void mnuraRA_Click();
    void mnuRR_Click();
    void mnuCT_Click();
    void mnuCRT_Click();
    void mnuAR_Click();
    void cmdCopy_Click();
    // Copies the open floor's works, lines, work types and analyses onto a floor,
    // replacing what that floor had. Runs in the caller's transaction when there is one.
    void workCopy(long sectionId);

    void Form_Load() override;
    void cmdOK_Click();
    void cmdReports_Click();

protected:
    void designMember(const ui::Rect& secondButton) override;
    std::optional<QStringList> newRow(long workId, const QString& name) override;
    void floorShown() override;

private:
    // The master build-up of the work in row curRow written into its estimate row.
    void masterBuildUp(long sectionId);
    void showSheet();
    void showRateAnalysis();
};
