// The estimate of one project floor: its works with quantity, the five rate levels,
// their amounts and the cost build-up, the totals under the chosen price basis, and
// the list of master works that can still be added to the floor.
#pragma once

#include "core/ui/ControlArray.h"
#include "core/ui/Controls.h"
#include "core/ui/FlexGrid.h"
#include "projects/FloorForm.h"
#include "works/Takeoff.h"

class frmPWorks : public ui::Form, public projects::FloorForm {
public:
    frmPWorks();

    ui::Label Label1;
    ui::ComboBox cmbProjectID;
    ui::Label Label2;
    ui::ComboBox cmbSectionID;
    ui::Label Label3;
    ui::ComboBox cmbPrice;
    ui::Label Label4;
    ui::ComboBox cmbCatID;
    ui::Label Label5;
    ui::ComboBox cmbTypeID;
    ui::CommandButton cmdElipse;
    ui::Label Label6;
    ui::ListBox cmbWorks;
    ui::CommandButton cmdDown;
    ui::Frame Frame1;
    ui::OptionButton optDet;
    ui::OptionButton optBrf;
    ui::FlexGrid grd;
    ui::ControlArray<ui::TextBox> lblTot; // 0 to 7, one per price basis
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCopy;
    ui::CommandButton cmdReports;
    ui::CommandButton cmdCancel;

    // The margin factors of the chosen floor: new works are priced with them.
    double matFactor = 1;
    double labFactor = 1;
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

    void prjFill();
    void catFill();
    void typeFill();
    void workFill();
    void grdFill();
    void grdClear();
    void calcTot();
    // Sets matFactor and labFactor for a floor.
    void loadFactors(long sectionId);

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
    bool workAdd(long sectionId);
    // Loads the floor's wall data for the generators.
    void popCL(long sectionId);
    // Weighs the floor's work 35000 anew when the work in row curRow is an RCC work.
    void setSteels(long sectionId);

    // The total box in front (the one of the price basis).
    int frontTotal() const { return frontTotal_; }

    void Form_Load() override;
    void Form_Activate() override;
    void cmbProjectID_Click();
    void cmbSectionID_Click();
    void cmbCatID_Click();
    void cmbTypeID_Click();
    void cmbPrice_Click();
    void cmdElipse_Click();
    void cmdDown_Click();
    void cmdOK_Click();
    void cmdReports_Click();
    void cmdCancel_Click();

    ui::ComboBox& projectBox() override { return cmbProjectID; }
    ui::ComboBox& floorBox() override { return cmbSectionID; }

protected:
    void design() override;

private:
    long floorNumber() const;
    // The blank checks of the project and floor boxes; false after the message.
    bool floorChosen();
    int frontTotal_ = 3;
};
