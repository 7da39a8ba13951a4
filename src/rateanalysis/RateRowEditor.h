// The row editors of a rate analysis: a small dialog over one line of the window
// that opened it (gCaller), which shows the line's item looked up by its
// description with its current unit, category and rate, keeps the amount up to
// date as the quantity is typed, and on OK writes the cells of the line back and
// has the opener recompute its totals. It never writes the database. Each member
// edits one kind of line (materials, labours, machines) priced either at the
// master rates or at the opener's project rates. A dated line (a consumption) has
// its date after the description and a rate the user may type over.
#pragma once

#include "rateanalysis/ItemLookup.h"

#include "core/ui/Controls.h"
#include "core/ui/Form.h"

class RateAnalysisHost;

class RateRowEditor : public ui::Form {
public:
    ui::Label Label1;
    ui::Label lblID;
    ui::Label Label2;
    ui::ComboBox txtDesc; // a combo box, despite its name
    ui::CommandButton cmdEl;
    ui::Label Label3;
    ui::Label lblCat;
    ui::Label Label4;
    ui::TextBox txtQty;
    ui::Label Label5;
    ui::Label lblUnit;
    ui::Label Label6;
    ui::TextBox lblRate; // typed over only on a dated line
    ui::Label Label7;
    ui::Label lblAmt;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;
    ui::Label lblrow; // the opener's grid row being edited
    ui::Label Label8;
    ui::DatePicker dtpdoc; // dated lines only

    // Refills the description list with every item of the kind.
    void fillList();

    void Form_Load() override;
    void Form_Activate() override;
    void txtDesc_Click();
    void txtDesc_KeyPress(int& key);
    void txtDesc_LostFocus();
    void txtQty_Change();
    void txtQty_KeyPress(int& key);
    void lblRate_Change();
    void lblRate_KeyPress(int& key);
    void cmdEl_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    struct Config {
        ResourceKind kind;
        bool projectRates; // the opener's project list first, the master after
        bool dated = false; // seven columns, the date third; the rate may be typed
    };
    RateRowEditor(const char* name, Config config);
    void design() override;

private:
    // The item named in the description box, priced; the labels take what it finds
    // and keep what they hold when it finds nothing.
    void lookup();
    RateAnalysisHost* host() const;
    Config cfg_;
};
