// The master rate analysis: the analysis of a work of the catalogue at the master
// rates, stored with the work. Opened from the main window, or from the works
// catalogue on the work it hands over in gPickWork.
#pragma once

#include "rateanalysis/RateAnalysisForm.h"

class frmRA : public RateAnalysisForm {
public:
    frmRA();

    ui::Label Label1;
    ui::ComboBox cmbWorks;
    // The window's own menu (copying and pasting analyses).
    ui::Menu mnuW;
    ui::Menu mnuWC;
    ui::Menu mnuWP;
    ui::Menu mnuWCM;

    // Every work of the catalogue, sorted by name, each with its number.
    void workFill();
    void grdFill() override;
    void grdFill2() override;
    void grdFill3() override;
    // Replaces the work's lines and writes its build-up into [Works], all at once.
    void onOk() override;

    void Form_Load() override;
    void Form_Activate() override;
    void cmbWorks_Click();
    void cmbWorks_KeyPress(int& key);
    // A text that names a work selects it without a click (a paste, the hand-over):
    // that work is loaded as if chosen.
    void cmbWorks_Change();
    void cmdPrint_Click() override;

    // Copying a work's analysis onto the chosen work: Copy keeps the chosen work's
    // number, Paste loads that work's stored lines and values in place of what is
    // on screen. The copy lasts for the whole run, across closing the window.
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuWC_Click();
    void mnuWP_Click();
    void Form_MouseUp(int button, int shift, float x, float y) override;

protected:
    void designWork() override;
    bool mayAddLines() override;
    bool mayEditLines() override;

private:
    // The chosen work's number, or nothing when no work is chosen.
    std::optional<long long> chosenWork() const;
    // The work whose lines and values were last loaded.
    std::optional<long long> loadedWork_;
    // The work whose stored analysis Paste loads; 0 until Copy.
    long long copiedWorkID = 0;
    void fillKind(ResourceKind kind);

    // A work's stored unit, labour rate, percentages and other expense, as the
    // boxes show them.
    struct WorkValues {
        QString unit, lRate, macPer, contPer, watPer, ohPer, oeRate, oeSpec;
    };
    static std::optional<WorkValues> readWork(long long work);
    void showWork(const WorkValues& v);
};
