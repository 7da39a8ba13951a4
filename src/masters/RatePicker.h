// The rate pickers: for one item (a material, a work) the parties that quote a rate
// for it, with their names and figures; picking one writes it into the window that
// opened the picker (held in gCaller). Each member configures the window once and
// says what a pick writes.
#pragma once

#include "core/db/Value.h"
#include "core/ui/Controls.h"
#include "core/ui/FlexGrid.h"
#include "core/ui/Form.h"

#include <QString>

class RatePicker : public ui::Form {
public:
    ui::FlexGrid grd;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;
    ui::Label Label1;

    // Lists the parties quoting for the item named by the hidden ID label.
    void grdFill();
    // Removes every row that holds a party.
    void grdClear();

    void Form_Load() override;
    void Form_Activate() override;
    void grd_DblClick();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    struct Config {
        QString caption;
        QString format;
        int widths[4];
        QString itemCaption;   // "&Material"
        ui::Label* item;       // shows the item, set by the opener
        const char* itemName;
        ui::Label* itemID;     // hidden, the item's ID, set by the opener
        const char* itemIDName;
        // The rows listed: party ID, name and the two figures, for the item (one
        // bound value), in the order of the party IDs.
        QString query;
    };

    explicit RatePicker(const char* name);
    void configure(Config config) { cfg_ = std::move(config); }
    void design() override;

    // Writes the picked row into the opener.
    virtual void pickRow(int row) = 0;
    // Sets a text box's or combo box's text in the window held in gCaller.
    static void setCallerText(const char* control, const QString& text);

private:
    void pick();
    Config cfg_;
};
