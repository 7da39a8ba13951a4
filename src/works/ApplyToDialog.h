// The dialogs that act on works of the floor shown in a works grid: the rows of the
// grid they take ("&Selected Items" or "&All Items") and the project and floor they
// read from the works window.
#pragma once

#include "core/ui/Controls.h"

#include <QString>

#include <vector>

namespace works {

class WorksGridHost;

class ApplyToDialog : public ui::Form {
public:
    ui::Frame Frame1;
    ui::OptionButton optSel;
    ui::OptionButton optAll;

    void Form_Activate() override;

protected:
    explicit ApplyToDialog(const char* name);
    // The frame and its two options at (left, top), tab order from `tab`.
    void buildApplyTo(int left, int top, int tab);

    // The works window's project box and the number its floor box starts with.
    QString callerProject() const;
    long callerFloor() const;
    bool callerFloorBlank() const;
    // The work IDs of the rows taken, top to bottom, empty rows passed over: the
    // selection whichever way it was made, or every row below the titles.
    std::vector<long> chosenWorks() const;
    // The window whose grid rows are taken: the one in gCaller, unless a dialog
    // that is handed its grid another way says otherwise. Null when it has none.
    virtual WorksGridHost* rowsHost() const;
};

} // namespace works
