// The row editors of the per-floor lists: a small dialog that edits one line of its
// list window's grid (the line number travels in lblSrow), checks it, works out every
// cell before it writes any, writes the line back and closes. It never touches the
// database: the line is stored by the list window's Save. Each member lays out its
// boxes, gives its checks after the description's and the cells it writes.
#pragma once

#include "core/ui/Controls.h"
#include "core/ui/FlexGrid.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace components {

class PerFloorListEditor : public ui::Form {
public:
    ui::Label lblSrow; // the grid line being edited
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;

    void Form_Activate() override;
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    struct Check {
        std::function<bool()> ok;
        QString message;
        ui::Control* focus = nullptr;
    };
    using Cells = std::vector<std::pair<int, QString>>;
    struct Config {
        std::function<ui::FlexGrid&()> grid; // the list window's grid
        int descColumn = 0;                  // the column the description must be unique in
        int fields = 4;                      // boxes, one under the other
    };

    PerFloorListEditor(const char* name, Config config);
    void design() override;

    // Builds the boxes and their labels (tab indices from 0, two a box).
    virtual void designFields() = 0;
    virtual ui::Control& descBox() = 0;
    virtual QString descText() const = 0;
    // The checks after the description's blank and unique checks, in order.
    virtual std::vector<Check> checks() = 0;
    // The cells of the line, column and text, in the order they are written.
    virtual Cells cells() = 0;

    // Where the label and the box of the i-th field stand.
    static ui::Rect labelRect(int i);
    static ui::Rect boxRect(int i);
    // Number text of a box's leading number, and the same rounded to two decimals.
    static QString number(const QString& text);
    static QString rounded(double value);

private:
    Config cfg_;
};

} // namespace components
