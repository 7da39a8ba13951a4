// What one measured work of a floor actually consumed: dated lines of materials,
// labours and machines, each at its own quantity and rate, and the amount paid to
// the labour contractor. Saving replaces the work's lines and writes its costs per
// unit of measured quantity into the measurement book. The opener fixes the work in
// the hidden labels and puts the labour contract into its box before showing it.
#pragma once

#include "rateanalysis/LineSection.h"
#include "rateanalysis/RateAnalysisHost.h"

#include "core/KeyRoutines.h"
#include "core/ui/Controls.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Form.h"

class RateRowEditor;

class frmRA1 : public ui::Form, public RateAnalysisHost {
public:
    frmRA1();

    // the work, set by the opener
    ui::Label lblPID;
    ui::Label lblSID;
    ui::Label lblWorkID;
    ui::Label lblrow;
    ui::Label Label1; // "Work"
    ui::Label lblWork;
    ui::Label Label12; // "&Quantity"
    ui::Label lblQty;
    ui::Label lblUnit;
    ui::Label Label13; // "&Date"
    ui::DatePicker dtpdoc;

    // materials
    ui::Label Label2;
    ui::ComboBox cmbMaterials;
    ui::CommandButton cmdElipse;
    ui::Label Label3;
    ui::TextBox txtUM;
    ui::Label lblu1;
    ui::Label Label14;
    ui::TextBox txtRate;
    ui::CommandButton cmdDown;
    ui::FlexGrid grd;
    ui::Label Label8;
    ui::TextBox lblTot1;

    // labours
    ui::Label Label4;
    ui::ComboBox cmbLabours;
    ui::CommandButton cmdEllipse2;
    ui::Label Label5;
    ui::TextBox txtUL;
    ui::Label lblu2;
    ui::Label Label15;
    ui::TextBox txtWage;
    ui::CommandButton cmdDown2;
    ui::FlexGrid grd2;
    ui::Label Label9;
    ui::TextBox lblTot2;
    ui::Label Label10;
    ui::TextBox lblTot3;

    // machines
    ui::Label Label6;
    ui::ComboBox cmbMachines;
    ui::CommandButton cmdEllipse3;
    ui::Label Label7;
    ui::TextBox txtUE;
    ui::Label lblu3;
    ui::Label Label16;
    ui::TextBox txtRent;
    ui::CommandButton cmdDown3;
    ui::FlexGrid grd3;
    ui::Label Label11;
    ui::TextBox lblTot4;
    ui::Label Label17;
    ui::TextBox lblTot;

    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;

    ui::Menu mnuGrd;
    ui::Menu mnuEdit;
    ui::Menu mnuUpdate;
    ui::Menu mnuDel;
    ui::Menu mnuDelAll;
    ui::Menu mnuSepC1;
    ui::Menu mnuC1;
    ui::Menu mnugrd2;
    ui::Menu mnuEdit2;
    ui::Menu mnuUpdate2;
    ui::Menu mnuDel2;
    ui::Menu mnuDelAll2;
    ui::Menu mnuSepC2;
    ui::Menu mnuC2;
    ui::Menu mnuGrd3;
    ui::Menu mnuEdit3;
    ui::Menu mnuUpdate3;
    ui::Menu mnuDel3;
    ui::Menu mnuDelAll3;
    ui::Menu mnuSepC3;
    ui::Menu mnuC3;

    // The pickers: every item of the kind, sorted, each with its number.
    void matFill() { section(ResourceKind::Material).fillItems(); }
    void labFill() { section(ResourceKind::Labour).fillItems(); }
    void macFill() { section(ResourceKind::Machine).fillItems(); }
    // The work's stored lines of one kind, in place of what the grid held.
    void grdFill() { fillSection(ResourceKind::Material); }
    void grdFill2() { fillSection(ResourceKind::Labour); }
    void grdFill3() { fillSection(ResourceKind::Machine); }
    // Every line of one grid removed, then the totals.
    void grdClear() { section(ResourceKind::Material).clear(*this); }
    void grdClear2() { section(ResourceKind::Labour).clear(*this); }
    void grdClear3() { section(ResourceKind::Machine).clear(*this); }
    // The three costs from the grids and the net from them and the labour contract.
    void calcTot() override;

    void Form_Load() override;
    void Form_Activate() override;
    void cmdOK_Click();
    void cmdCancel_Click();
    void lblTot1_Change();
    void lblTot3_Change();
    void numeric_KeyPress(int& key) { keyNumeric(key); }
    void picker_KeyPress(int& key) { comboMatch(key); }

    // what the row editors use
    ui::FlexGrid& linesGrid(ResourceKind kind) override;
    QString pricingProject() const override { return lblPID.Caption(); }

    enum LineColumn { colID, colDesc, colDate, colQty, colUnit, colRate, colAmount, lineColumns };

protected:
    void design() override;

private:
    // One section: a kind's lines, and the unit and rate a consumed line is entered
    // with.
    struct Section : LineSection {
        ui::Label& unit;
        ui::TextBox& rate;
    };
    Section section(ResourceKind kind);
    void fillSection(ResourceKind kind);
    void pickItem(ResourceKind kind);
    void addLine(ResourceKind kind);
    void editLine(ResourceKind kind);
    void updateLine(ResourceKind kind);
    void leaveCell(ResourceKind kind);
    RateRowEditor& editorOf(ResourceKind kind);
    void showNet();
    // The grids are loaded at the first activation after loading only, so that a
    // master or an editor closing keeps the lines not yet saved.
    bool linesLoaded_ = false;
};
