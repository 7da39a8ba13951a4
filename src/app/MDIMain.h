// The main window: menus, toolbar, status bar and tiled background. Every task
// opens from here as a modal window through the command table (Commands.h); the
// window applies the user's rights each time it becomes active again, and owns the
// commands that choose, back up and compact the data file.
#pragma once

#include "core/ui/Controls.h"

#include <QString>

#include <vector>

class MDIMain : public ui::MDIForm {
public:
    MDIMain();
    ~MDIMain() override;

    // ---- bars and dialog
    ui::Toolbar Toolbar1;
    ui::StatusBar sb1;
    ui::CommonDialog cdc;

    // ---- Projects
    ui::Menu mnuProjects, mnuMast, mnufloors, mnuPDet, mnuNotes, mnusep1, mnuPWorks, mnuseprat,
        mnuPRates, mnuPRM, mnuPRL, mnuPRMac, mnuSep9, mnuEst, mnuEstGraphs, mnusep14, mnuTender,
        mnuTC, mnuTR, mnusep2, mnuCon, mnuMes, mnuCst, mnuActGraphs, mnuBillCont, mnuS4,
        mnuSubCon, mnuMesSub, mnuCstSub, mnuBillSub, mnuSep92, mnuAB, mnuSep91, mnuCmp,
        mnuCmpGraphs;
    // ---- Masters
    ui::Menu mnuMasters, mnuWorks, mnuRA1, mnusepml, mnuCustomers, mnuCnt, mnuCRates, mnuSup,
        mnusr, mnuEng, mnuPG, mnusepc, mnuPTypes, mnuSections, mnuWCats, mnuWT, mnuRates,
        mnuseps, mnuConc, mnuStructures, mnuFin, mnufrm, mnushut, mnuTruss, mnusepm, mnumat,
        mnuLab, mnuMachines, mnuMetals;
    // ---- Purchase
    ui::Menu mnuPurchase, mnuPReq, mnuPo, mnuPRec, mnuRMS1;
    // ---- Reports
    ui::Menu mnuRep, mnuRepEst, mnuRepMes, mnuCmp2, mnusepr, mnuRWorks, mnuWTypes, mnursep,
        mnuRa, mnuWMaterials, mnuWLabours, mnusepi, mnumate, mnuLabours, mnuMet, mnuOpenings,
        mnuConcretes, sepr7, mnuCRCrates, mnuCRCratesI, mnuCRSrates, mnuCRSratesI, mnuSepLbls,
        mnuSupLbl, mnuContLbl, mnuCltLbl;
    // ---- Graphs
    ui::Menu mnuGraphs, mnuEstGrCr, mnuActGrCr, mnuCmpGrCr;
    // ---- Reprints
    ui::Menu mnuReprints, mnuRBC, mnuRSB, mnuRAB, mnuRPReq, mnuRPO, mnuRPRec, mnuRMS, mnuRPay;
    // ---- Users
    ui::Menu mnuUsers, mnuOF, mnuCpass, mnulog, mnuExit;
    // ---- Admin
    ui::Menu mnuAdmin, mnuUM, mnuExport, mnuCData, mnuCD, mnubk, mnuOpt, mnuCInfo, mnuPayments;
    // ---- Help
    ui::Menu mnuHelp, mnuAbout, mnuHC, mnufeatures, mnuFAQ, mnuHD, mnuSample, mnutips, mnuWww,
        mnuInfo;
    ui::ControlArray<ui::Menu> mnuS1; // the sample documents, 0 to 11
    // ---- the top-level Exit and the context menu
    ui::Menu mnuX;
    ui::Menu mnuPop, mnuPopW, mnuPopRA, mnuPopC;

    // ---- events
    void Form_Load() override;     // MDIForm_Load
    void Form_Activate() override; // MDIForm_Activate
    void Form_MouseUp(int button, int shift, float x, float y) override; // MDIForm_MouseUp
    void Form_Unload(int& cancel) override;
    void Toolbar1_ButtonClick(int index);

    // ---- the data-file commands
    // Switches to the data file named on the command line, else to the one the
    // settings file names, else keeps the file start-up opened.
    void openDB();
    // The dated automatic copy of a newly opened file; silent.
    void BkUpOnChange(const QString& path);
    // Compacts a newly opened file in place; silent.
    void CompactOnChange(const QString& path);
    void mnuCData_Click(); // "&Open File"
    void mnuOF_Click();    // the same, from the Users menu
    void mnubk_Click();    // "Backup Data"
    void mnuCD_Click();    // "Compact Data"

    // ---- help documents, links, exit
    void mnuHC_Click();
    void mnufeatures_Click();
    void mnuFAQ_Click();
    void mnuHD_Click();
    void mnuS1_Click(int index);
    void mnuWww_Click();
    void mnuInfo_Click();
    void mnuX_Click();

    // Runs the command of a menu item (its control name) if the user may: the one
    // path of menu items, toolbar buttons, shortcuts and the context menu.
    void runCommand(const QString& id);
    // Enables every command, menu and button by what is built, the documents
    // installed and the user's rights; a command that cannot run says why.
    void applyRights();
    // The data file named on the command line (empty: none). Start-up sets it from
    // the program's arguments; tests set it directly.
    static void setCommandLine(const QString& text);
    static QString commandLine();
    // Every menu item, header and separator, in menu order.
    const std::vector<ui::Menu*>& menuItems() const { return menus_; }

protected:
    void design() override;

private:
    void showDataFile(); // caption and panel 5
    void showPanels();   // panels 5, 4 and 3
    void tileFromHome(); // "img.jpg" of the data home, when there
    std::vector<ui::Menu*> menus_;
};
