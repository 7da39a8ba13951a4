// The projects window: a project's particulars and the floors it has. Saving writes
// the project, a floor row for each ticked floor it lacks (the ground floor when it
// would have none) and the floors' steel percentages, all at once or not at all.
// It deletes a project with every row of its own, opens the masters its boxes pick
// from, the footer notes, and leads on to the details hub.
#pragma once

#include "core/ui/Controls.h"

namespace db {
class Error;
}

class frmProjects : public ui::Form {
public:
    frmProjects();

    ui::Label lblProjectID;
    ui::ComboBox cmbProjectID;
    ui::Label lblPName;
    ui::TextBox txtPName;
    ui::Label lbldoe;
    ui::DatePicker dtpdoe;
    ui::Label lblSectionID;
    ui::ListBox cmbSectionID;
    ui::CommandButton Command1;
    ui::Label lblOptional;
    ui::Label lblSubTitle;
    ui::TextBox txtSubTitle;
    ui::Label lblPGID;
    ui::ComboBox cmbPGID;
    ui::CommandButton cmdEl;
    ui::Label lblCustID;
    ui::ComboBox cmbCustID;
    ui::CommandButton cmdElipse;
    ui::Label lblPTypeID;
    ui::ComboBox cmbPTypeID;
    ui::CommandButton cmdElipse1;
    ui::Label lblSyNo;
    ui::TextBox txtSyNo;
    ui::Label lblLocation;
    ui::ComboBox cmbLocation;
    ui::Label lblVillage;
    ui::TextBox txtVillage;
    ui::Label lblThaluk;
    ui::TextBox txtThaluk;
    ui::Label lblDistrict;
    ui::TextBox txtDistrict;
    ui::Label lblEl;
    ui::TextBox txtEl;
    ui::Label lblPlumping;
    ui::TextBox txtPlumping;
    ui::Label lblUnforseen;
    ui::TextBox txtUnforseen;
    ui::Label lblFloors;
    ui::TextBox txtFloors;
    ui::Label lblPA;
    ui::TextBox txtPA;
    ui::Label lblBA;
    ui::TextBox txtBA;
    ui::Label lblEngID;
    ui::ComboBox cmbEngID;
    ui::CommandButton cmdEE;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdSections;
    ui::CommandButton cmdCopy;
    ui::CommandButton cmdNotes;
    ui::CommandButton cmdDel;
    ui::CommandButton cmdCancel;

    void prjFill();
    void prjGFill();
    void custFill();
    void typeFill();
    // Completes the shown project's rate lists with the masters' items it lacks, at
    // the masters' rates. No window runs it.
    void matlabFill();
    void engFill();
    void sectFill();
    // Ticks exactly the floors the shown project has.
    void sectSel();
    // Adds the missing steel rows of that floor of the shown project.
    void srFill(long sectionID);

    void Form_Load() override;
    void Form_Activate() override;
    void cmbProjectID_Click();
    void cmbProjectID_KeyPress(int& key);
    void cmbProjectID_KeyUp(int& keyCode, int shift);
    void cmbProjectID_LostFocus();
    void cmdOK_Click();
    void cmdSections_Click();
    void cmdDel_Click();
    void cmdCancel_Click();
    void cmdElipse_Click();
    void cmdElipse1_Click();
    void cmdEl_Click();
    void cmdEE_Click();
    void Command1_Click();
    void cmdNotes_Click();
    void cmdCopy_Click();

protected:
    void design() override;

private:
    // Saves the project; quiet leaves out "Data Saved..". False when refused or failed
    // (the entries stay as they are).
    bool save(bool quiet);
    void writeProject(const QString& id);
    void writeFloors(const QString& id);
    // What a refused value says, naming the box it came from.
    QString refusal(const db::Error& e) const;
    ui::Control& boxOf(const char* name) const;
    // A box of listed entries keeps to its list, except while a stored project shows.
    void keepListed(ui::ComboBox& box);

    bool fromData_ = false;
};
