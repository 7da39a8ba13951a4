// The wall section of one floor of a project: main and partition walls as stacks of
// five layers (wall, basement, foundation, PCC, earth work), each with a breadth, a
// height and a length. The lengths follow from the centre lines and T junctions and
// can be typed over; the floor's area, outer walls, points and its list of masonry
// items are kept beside them. The centre-line calculator, the masonry row editor and
// the copy to other floors open from here.
#pragma once

#include "components/MemberList.h"
#include "core/ui/Controls.h"
#include "core/ui/FlexGrid.h"
#include "projects/FloorForm.h"

#include <QStringList>

#include <vector>

class frmPSectionsN : public ui::Form, public projects::FloorForm {
public:
    frmPSectionsN();

    // ---- the floor
    ui::Label lblProjectID;
    ui::ComboBox cmbProjectID;
    ui::Label lblSectionID;
    ui::ComboBox cmbSectionID;
    ui::TextBox txtSName;
    ui::CommandButton cmdElipse;

    // ---- main walls
    ui::Frame fraMain;
    ui::Label lblMWB;
    ui::ComboBox cmbMWB;
    ui::Label lblCL;
    ui::TextBox txtCL;
    ui::CommandButton cmdCL;
    ui::Label lblMJn;
    ui::TextBox txtMJn;

    // ---- partition walls
    ui::Frame fraSub;
    ui::Label lblSWB;
    ui::ComboBox cmbSWB;
    ui::Label lblSCL;
    ui::TextBox txtSCL;
    ui::CommandButton cmdSCL;
    ui::Label lblSJn;
    ui::TextBox txtSJn;
    ui::Label lblSSJn;
    ui::TextBox txtSSJn;

    // ---- breadths of the lower layers
    ui::Frame fraB;
    ui::Label lblB2, lblB3, lblB4, lblB5;
    ui::ComboBox cmbMBB, cmbSBB, cmbMFB, cmbSFB, cmbMPB, cmbSPB, cmbMEB, cmbSEB;

    // ---- heights (the basement, foundation and earth-work heights are lists too)
    ui::Frame fraH;
    ui::Label lblHMain, lblHSub, lblH2, lblH3, lblH4, lblH5;
    ui::TextBox txtSWH;
    ui::ComboBox txtMBH, txtSBH, txtMFH, txtSFH, cmbMPH, cmbSPH, txtMEH, txtSEH;

    // ---- lengths
    ui::Frame fraL;
    ui::Label lblLMain, lblLSub, lblL2, lblL3, lblL4, lblL5;
    ui::TextBox txtMWL, txtSWL, txtMBL, txtSBL, txtMFL, txtSFL, txtMPL, txtSPL, txtMEL, txtSEL;

    // ---- the rest of the floor
    ui::Label lblFA;
    ui::TextBox txtFA;
    ui::Label lblOP;
    ui::Label lblOPL;
    ui::TextBox txtOP;
    ui::Label lblMWH;
    ui::TextBox txtMWH;
    ui::Label lblEP;
    ui::TextBox txtEPoints;
    ui::Label lblPP;
    ui::TextBox txtPPoints;
    ui::PictureBox Picture1;

    // ---- masonry items
    ui::Label lblStructureID;
    ui::ComboBox cmbStructureID;
    ui::CommandButton Command1;
    ui::Label lblDesc;
    ui::TextBox txtDesc;
    ui::Label lblL;
    ui::ComboBox cmbL;
    ui::Label lblB;
    ui::ComboBox cmbB;
    ui::Label lblH;
    ui::ComboBox cmbH;
    ui::Label lblNos;
    ui::TextBox txtNos;
    ui::CommandButton Command2;
    ui::FlexGrid grd;
    ui::Menu mnugrd, mnuEdit, mnuInsert, mnuDel, mnuDA, mnuSep, mnuC;

    // ---- buttons
    ui::CommandButton cmdOK;
    ui::CommandButton cmdDel;
    ui::CommandButton cmdCT;
    ui::CommandButton cmdDet;
    ui::CommandButton cmdCancel;

    // ---- the form's interface
    void sectFill();
    void clrForm();
    void prjFill();
    void srFill();
    void structFill();
    void grdClear();
    void grdFill();
    void saveMasonries();
    void dataFill();

    // Raised by the buttons that save on the way to something else: that one save
    // shows no message.
    bool quietSave = false;

    // ---- handlers
    void Form_Load() override;
    void Form_Activate() override;
    void cmbProjectID_Click();
    void cmbSectionID_Click();
    void cmdOK_Click();
    void cmdDel_Click();
    void cmdCancel_Click();
    void cmdCT_Click();
    void cmdDet_Click();
    void cmdElipse_Click();
    void cmdCL_Click();
    void cmdSCL_Click();
    void txtMJn_Change(); // the main layer-length rule
    void txtSJn_Change(); // the partition layer-length rule
    void cmbStructureID_Click();
    void Command1_Click();
    void Command2_Click();
    void grd_MouseUp(int button, int shift, float x, float y);
    void mnuEdit_Click();
    void mnuInsert_Click();
    void mnuDel_Click();
    void mnuDA_Click();

    // FloorForm
    ui::ComboBox& projectBox() override { return cmbProjectID; }
    ui::ComboBox& floorBox() override { return cmbSectionID; }

    // The floor shown, as its number (0 when the box holds none).
    long floorNumber() const;
    // The labels of the cross-section picture.
    static QStringList sectionLabels();

protected:
    void design() override;

private:
    // A layer's length box and the breadth it follows, on one side.
    struct Layer {
        ui::TextBox& length;
        ui::ComboBox& breadth;
    };
    // What a change of a field does: copy its text into another field, then run a
    // layer-length rule. `picked` says whether a pick from its list counts too.
    enum class Rule { None, Main, Partition };
    struct Reaction {
        ui::Control& field;
        bool picked;
        ui::Control* copyTo;
        Rule rule;
    };
    // A column of the floor's row and the field showing it.
    struct Column {
        const char* name;
        ui::Control& field;
    };

    std::vector<Layer> mainLayers();
    std::vector<Layer> partitionLayers();
    std::vector<Reaction> reactions();
    // The columns in the order a load fills them.
    std::vector<Column> columns();
    void bindReactions();
    void react(const Reaction& r);
    void lengthOffers();

    // The save with its three checks; true when it completed.
    bool save();
    // Empties every field and the masonry list (no floor left to show).
    void clearAll();
    void drawSection();
    components::MemberList members();
    components::MemberBoxes entry();
    bool entryValid();
};
