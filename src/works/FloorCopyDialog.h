// The dialogs that copy works of the floor shown in the works window onto another
// floor of its project: the target box, the Copy button and the run of a copy, one
// transaction with its message after the commit.
#pragma once

#include "works/ApplyToDialog.h"

namespace works {

class FloorCopyDialog : public ApplyToDialog {
public:
    ui::Label Label1;
    ui::ComboBox cmbSectionID; // the target floor: only a floor of the list
    ui::CommandButton cmdCopy;

    void sectFill();
    void copyRows();

    void Form_Load() override;
    void cmdCopy_Click();

protected:
    FloorCopyDialog(const char* name, const char* caption);
    void design() override;
    // Writes the copy of the works of the set (workSet), each stored on `from`, from floor `from` to floor `to`
    // of the project; inside the copy's transaction.
    virtual void copyWorks(const QString& project, long from, long to, const QString& works) = 0;
    // The analyses of the works of the set copied from floor `from` onto floor `to`,
    // added to what that floor has, and the rate lists completed.
    static void addRA(const QString& project, long from, long to, const QString& works);

private:
    QString storedWorks(const QString& project, long from) const;
    QString caption_;
};

} // namespace works
