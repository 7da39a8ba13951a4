// The volume calculators of the concrete members window: a modal dialog with a
// description, a count, its own dimension boxes and the volume of one member. In add
// mode (lblSrow reads 0) OK adds a row of the chosen member type before the grid's
// empty last row; in edit mode it overwrites row lblSrow, the member type staying.
// The total is the count times the volume, rounded to two decimals. Nothing is
// checked and nothing reaches the database; each member gives its boxes, its formula,
// its description and the cells it writes.
#pragma once

#include "components/MemberList.h"
#include "core/ui/Controls.h"

#include <QString>

#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

namespace components {

class VolumeCalculator : public ui::Form {
public:
    ui::Label lblDesc;
    ui::TextBox txtDesc;
    ui::Label lblNos;
    ui::TextBox txtNos;
    ui::Label lblVolume;
    ui::TextBox txtVolume;
    ui::Label lblSrow; // the row edited; 0 (its design caption reads 0) adds one
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;

    void Form_Activate() override;
    void cmdOK_Click();
    void cmdCancel_Click();

    // 0 in add mode, else the grid row written over.
    int targetRow() const;

protected:
    // The cells written back, by grid column (column 0 is the member type, written in
    // add mode only). An unset cell stays as it is in edit mode and is empty in add mode.
    using Cells = std::array<std::optional<QString>, memberColumns>;

    struct Config {
        QString caption;
        QString desc;                              // the description box's first text
        QString nos = QStringLiteral("1");         // the count box's first text
        QString volumeCaption = QStringLiteral("Volume");
        int width = 5400;
    };
    VolumeCalculator(const char* name, Config config);
    void design() override;

    // Builds the member's own boxes from `top` (tab indices 10 to 89); returns the
    // top of what follows them.
    virtual int designEntries(int top) = 0;
    // The cells of the row for the total, in add or edit mode.
    virtual Cells cells(bool edit, double total) = 0;
    // Activation, after the painting.
    virtual void activated() {}
    // Frames and other containers painted with the dialog.
    virtual std::vector<ui::Control*> painted() { return {}; }

    // The usual row of a box with its label, at `top`.
    void entry(ui::Label& label, const char* labelName, const QString& caption, ui::TextBox& box,
               const char* boxName, int top, int tab, int left = 120, ui::Control* container = nullptr);
    static void numeric(std::initializer_list<ui::Control*> boxes);
    // The plain number text of a box's leading number.
    static QString number(const QString& text);

    const Config& config() const { return cfg_; }

private:
    Config cfg_;
};

} // namespace components
