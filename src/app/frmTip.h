// The tip-of-the-day window: a random line of the tips file, another at each
// "&Next Tip". Only its own OK closes it.
#pragma once

#include "core/ui/Controls.h"

#include <QString>
#include <QStringList>

class frmTip : public ui::Form {
public:
    frmTip();

    ui::Label Label1;
    ui::Label lblTipText;
    ui::PictureBox Picture1;
    ui::CheckBox chkloadtipsatstartup;
    ui::CommandButton cmdNextTip;
    ui::CommandButton cmdOK;

    // Reads the tips file, one tip per line, and shows one at random; false when the
    // name is empty or the file does not exist.
    bool LoadTips(const QString& fileName);
    // Shows the current tip; an empty list changes nothing.
    void DisplayCurrentTip();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void cmdNextTip_Click();
    void cmdOK_Click();
    void chkloadtipsatstartup_Click();

    // The tips read, in file order, and the number of the tip shown (from 1).
    const QStringList& tips() const { return tips_; }
    int currentTip() const { return current_; }

    // The folder holding "TIPOFDAY.TXT": the program's share folder unless set
    // (tests point it at a folder of their own; empty goes back).
    static void setTipsFolder(const QString& folder);
    static QString tipsFile();

protected:
    void design() override;

private:
    void showRandomTip();
    QStringList tips_;
    int current_ = 0;
};
