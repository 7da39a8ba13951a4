// The centre-line calculator: the total centre-to-centre length of the main or the
// partition walls of a floor, built from pieces measured between the walls' inner
// faces. Each piece gains half the walls' breadth at each end: (in-to-in + B) x Nos.
// The pieces are kept per floor and kind; Save hands the total to the walls window.
#pragma once

#include "core/ui/CellEditor.h"
#include "core/ui/Controls.h"
#include "core/ui/FlexGrid.h"

#include <QString>

class frmPCL : public ui::Form {
public:
    frmPCL();

    ui::Label Label1;
    ui::TextBox txtCL;   // in-to-in length of the piece to add
    ui::Label Label2;
    ui::TextBox txtNos;
    ui::CommandButton Command1;
    ui::FlexGrid grd;
    ui::TextBox txt;     // the in-cell editor
    ui::Label Label3;
    ui::TextBox lblTot;  // total centre-to-centre length
    ui::Label Label4;
    ui::TextBox lblNos;  // total number of pieces
    ui::Label lblCL;     // the kind: "CL" main walls, anything else partition walls
    ui::Label lblB;      // the walls' breadth
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;
    ui::Menu mnugrd, mnuEdit, mnuUpdate, mnuDel, mnuDelAll, mnuSep, mnuC;

    void grdFill();
    void grdClear();
    void calcTot();

    void Form_Load() override;
    void Form_Activate() override;
    void Command1_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void grd_MouseUp(int button, int shift, float x, float y);
    void grd_EnterCell();
    void grd_LeaveCell();
    void grd_Scroll();
    void txt_LostFocus();
    void mnuEdit_Click();
    void mnuDel_Click();
    void mnuDelAll_Click();

    // The table of the kind: [PSCL] for the main walls, [PSSCL] for the partitions.
    QString table() const;

    // The grid row of the cell being edited (0 while none is).
    int editRow() const { return editor_.row(); }

protected:
    void design() override;

private:
    double breadth() const;
    // Column 2 of a row worked out again from its two figures.
    void pieceLength(int row);

    ui::CellEditor editor_;
};
