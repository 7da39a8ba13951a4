// Small forms that log the events the layer raises, for the layer's own tests.
#pragma once

#include "support/ui/UiTest.h"

#include <QStringList>

#include <stdexcept>

// What happened, in order, across every probe form of a test.
inline QStringList& eventLog()
{
    // A function-local static shared by every probe form and every test; the Forms fixture clears
    // it before each test.
    static QStringList log;
    return log;
}

inline void note(const QString& s)
{
    eventLog() << s;
}

// An entry form: fields, lists, buttons, a frame with options, a timer, menus.
class frmProbe : public ui::Form {
public:
    frmProbe() : Form("frmProbe")
    {
        // Builds a handler that logs "<Name>_<what>", reading Name() when the event fires; it
        // holds the control by reference and a string literal by pointer, and both outlive the
        // handler.
        auto logged = [](ui::Control& c, const char* what) {
            return [&c, what] { note(c.Name() + "_" + what); };
        };
        // Each focusable input gets focus and key logging; txtMemo, the label, the frame, the
        // timer and the picture get none.
        for (ui::Control* c : std::initializer_list<ui::Control*>{&txtA, &txtB, &cmbC, &cmbList, &lst, &chkD, &optE,
                                                                 &optF, &dtp, &cmdOK, &cmdCancel, &cmdOther}) {
            c->GotFocus = logged(*c, "GotFocus");
            c->LostFocus = logged(*c, "LostFocus");
            c->KeyDown = [c](int& k, int) { note(c->Name() + "_KeyDown " + QString::number(k)); };
            c->KeyUp = [c](int& k, int) { note(c->Name() + "_KeyUp " + QString::number(k)); };
        }
        // Logs the key code before rewriting it, so the log shows what was pressed, not what
        // reached the box.
        txtA.KeyPress = [this](int& key) {
            note("txtA_KeyPress " + QString::number(key));
            if (key == 'x')
                key = 0; // discarded
            else if (key == 'q')
                key = 'Q'; // replaced
        };
        // Change handlers log the text as it is after the change.
        txtA.Change = [this] { note("txtA_Change " + txtA.Text()); };
        txtB.Change = [this] { note("txtB_Change " + txtB.Text()); };
        txtB.KeyPress = [](int& key) { note("txtB_KeyPress " + QString::number(key)); };
        cmbC.Click = [this] { note("cmbC_Click " + cmbC.Text()); };
        cmbC.Change = [this] { note("cmbC_Change " + cmbC.Text()); };
        cmbC.DropDown = logged(cmbC, "DropDown");
        cmbC.KeyPress = [](int& key) { note("cmbC_KeyPress " + QString::number(key)); };
        cmbList.Click = [this] { note("cmbList_Click " + cmbList.Text()); };
        cmbList.Change = [this] { note("cmbList_Change " + cmbList.Text()); };
        // Logs the list index rather than the text.
        lst.Click = [this] { note("lst_Click " + QString::number(lst.ListIndex())); };
        lst.ItemCheck = [](int i) { note("lst_ItemCheck " + QString::number(i)); };
        lst.DblClick = logged(lst, "DblClick");
        chkD.Click = [this] { note("chkD_Click " + QString::number(chkD.Value())); };
        optE.Click = logged(optE, "Click");
        optF.Click = logged(optF, "Click");
        dtp.Change = logged(dtp, "Change");
        // The two buttons route to member functions, so cmdOK_Click can run the test-supplied
        // onOK.
        cmdOK.Click = on(&frmProbe::cmdOK_Click);
        cmdCancel.Click = on(&frmProbe::cmdCancel_Click);
        cmdOther.Click = logged(cmdOther, "Click");
        tmr.Tick = logged(tmr, "Timer");
        mnuA.Click = logged(mnuA, "Click");
        mnuB.Click = logged(mnuB, "Click");
        mnuF5.Click = logged(mnuF5, "Click");
        // onEach sets up every array element; each handler keeps its element and index, logging
        // for example "lblTot_Change 1 5".
        lblTot.onEach([](ui::TextBox& t, int i) {
            t.Change = [&t, i] { note(QStringLiteral("lblTot_Change %1 %2").arg(i).arg(t.Text())); };
        });
        lblTot(0);
        lblTot(1);
    }

    ui::TextBox txtA, txtB, txtMemo;
    ui::ComboBox cmbC, cmbList;
    ui::PictureBox Picture1;
    ui::ListBox lst;
    ui::Frame Frame1;
    ui::CheckBox chkD;
    ui::OptionButton optE, optF;
    ui::DatePicker dtp;
    ui::CommandButton cmdOK, cmdCancel, cmdOther;
    ui::Label lbl;
    ui::Timer tmr;
    ui::ControlArray<ui::TextBox> lblTot;
    ui::Menu mnuFile, mnuA, mnuB, mnuF5, mnuPop;

    // Counts Form_Load runs; tests compare it to tell whether a reference reloaded the form.
    int loads = 0;
    int activations = 0;
    int queryCancel = 0;       // what Form_QueryUnload answers
    // Stays -1 until the first Form_QueryUnload.
    int lastUnloadMode = -1;
    QString kept;              // a variable of the form: survives unloads
    std::function<void()> onOK; // what cmdOK does

    // Lists are refilled on every load because unloading discards their items, so cmbC shows 3
    // items after any reload.
    void Form_Load() override
    {
        ++loads;
        note("Form_Load");
        cmbC.AddItem("200");
        cmbC.AddItem("100");
        cmbC.AddItem("120");
        cmbList.AddItem("Beta");
        cmbList.AddItem("Alpha");
        lst.AddItem("one");
        lst.AddItem("two");
        lst.AddItem("three");
    }
    void Form_Activate() override
    {
        ++activations;
        note("Form_Activate");
    }
    void Form_QueryUnload(int& cancel, int mode) override
    {
        lastUnloadMode = mode;
        note("Form_QueryUnload " + QString::number(mode));
        // Set on every query, so putting queryCancel back to 0 lets the next close through.
        cancel = queryCancel;
    }
    void Form_Unload(int&) override { note("Form_Unload"); }
    // Always logs, then runs onOK only when a test has set it.
    void cmdOK_Click()
    {
        note("cmdOK_Click");
        if (onOK)
            onOK();
    }
    void cmdCancel_Click() { note("cmdCancel_Click"); }

protected:
    // Rectangles are in twips as {left, top, width, height}; entries that end with &Frame1 are
    // placed relative to the frame.
    void design() override
    {
        using namespace ui;
        setCaption("Probe");
        // 6000 × 4500 twips is 400 × 300 pixels at 15 twips to the pixel.
        setClientSize(6000, 4500);
        build({
            {txtA, "txtA", "", {120, 120, 2000, 315}, 0},
            {txtB, "txtB", "", {120, 520, 2000, 315}, 1, 0, "the B box"},
            {cmbC, "cmbC", "", {120, 920, 2000, 315}, 2},
            {cmbList, "cmbList", "", {120, 1320, 2000, 315}, 3, DropDownList | FillOrder},
            {lst, "lst", "", {2400, 120, 2000, 1200}, 4, CheckStyle},
            {Frame1, "Frame1", "Options", {2400, 1400, 2400, 1400}},
            {chkD, "chkD", "&Done", {120, 300, 1800, 255}, 5, 0, {}, &Frame1},
            {optE, "optE", "&East", {120, 600, 1800, 255}, 6, Checked, {}, &Frame1},
            {optF, "optF", "&West", {120, 900, 1800, 255}, 7, 0, {}, &Frame1},
            {dtp, "dtp", "dd MMMM yyyy", {120, 1720, 2000, 315}, 8},
            {cmdOK, "cmdOK", "&OK", {120, 3800, 1200, 375}, 9, Default},
            {cmdCancel, "cmdCancel", "&Cancel", {1500, 3800, 1200, 375}, 10, Cancel},
            {cmdOther, "cmdOther", "&Other", {2900, 3800, 1200, 375}, 11},
            {lbl, "lbl", "&Label", {120, 2200, 1200, 255}},
            {tmr, "tmr", "", {}, -1, Disabled},
            {lblTot(0), "lblTot", "0", {4600, 120, 1000, 315}, 12, Locked},
            {lblTot(1), "lblTot", "0", {4600, 520, 1000, 315}, 13, Locked},
            {txtMemo, "txtMemo", "", {120, 2600, 3000, 900}, 14, MultiLine | VScroll},
            {Picture1, "Picture1", "", {4600, 1000, 300, 300}},
        });
        // The pointer after the caption nests an item under its parent, so mnuF5 sits inside the
        // hidden top-level mnuPop and is still found by name.
        buildMenus({
            {mnuFile, "mnuFile", "&File"},
            {mnuA, "mnuA", "&Alpha", &mnuFile, "Ctrl+F6"},
            {mnuB, "mnuB", "&Beta", &mnuFile, {}, Disabled},
            {mnuPop, "mnuPop", "Pop", nullptr, {}, Hidden},
            {mnuF5, "mnuF5", "&Refresh", &mnuPop, "F5"},
        });
        tmr.setInterval(3000);
    }
};

// A dialog the probe opens modally; it hands a value back through its opener.
class frmChild : public ui::Form {
public:
    frmChild() : Form("frmChild")
    {
        cmdSelect.Click = on(&frmChild::cmdSelect_Click);
        cmdExit.Click = on(&frmChild::cmdExit_Click);
    }
    ui::TextBox txtPick;
    ui::CommandButton cmdSelect, cmdExit;
    // Null unless an opener sets it; cmdSelect writes through it only when set.
    QString* handBack = nullptr;
    // Refuses only closes not made by code, so cmdSelect's own Unload still succeeds.
    bool refuseClose = false;

    void Form_Load() override { note("child Form_Load"); }
    void Form_Activate() override { note("child Form_Activate"); }
    void Form_QueryUnload(int& cancel, int mode) override
    {
        note("child Form_QueryUnload " + QString::number(mode));
        if (refuseClose && mode != ui::vbFormCode)
            cancel = 1;
    }
    void cmdSelect_Click()
    {
        if (handBack)
            *handBack = txtPick.Text();
        // The form's own handler unloads it; the line after still reads txtPick because the unload
        // finishes only after the handler returns.
        Unload();
        // the rest of the handler still sees its controls
        note("child after Unload: " + txtPick.Text());
    }
    // Hiding ends a modal run without unloading the form.
    void cmdExit_Click() { Hide(); }

protected:
    void design() override
    {
        setCaption("Pick");
        build({
            {txtPick, "txtPick", "", {120, 120, 2000, 315}, 0},
            {cmdSelect, "cmdSelect", "&Select", {120, 600, 1200, 375}, 1, ui::Default},
            {cmdExit, "cmdExit", "E&xit", {1500, 600, 1200, 375}, 2, ui::Cancel},
        });
    }
};

// A form whose only job is to open the child, as a task window opens a picker.
class frmOpener : public ui::Form {
public:
    frmOpener() : Form("frmOpener") { cmdPick.Click = on(&frmOpener::cmdPick_Click); }
    ui::CommandButton cmdPick;
    QString picked;
    void Form_Activate() override { note("opener Form_Activate picked=" + picked); }
    void cmdPick_Click()
    {
        // Points the child at this form's picked before the run, so Select writes straight into
        // the opener.
        ui::form<frmChild>().handBack = &picked;
        // Returns only when the child's modal run ends; the log line after it shows picked as the
        // run left it.
        ui::form<frmChild>().showModal();
        note("opener after showModal picked=" + picked);
    }

protected:
    void design() override
    {
        build({{cmdPick, "cmdPick", "&Pick", {120, 120, 1200, 375}, 0}});
    }
};
