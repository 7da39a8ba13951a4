// The variables every window shares: the open data file, the logged-in user and his
// rights, the report settings, the page texts and the values one window hands to
// another. Each holds its start value until something assigns it.
#pragma once

#include "core/db/Connection.h" // gConn, the one connection
#include "core/ui/Constants.h"

#include <QString>

#include <cstdint>

namespace ui {
class FormBase;
class FlexGrid;
}

// ---- the data file ------------------------------------------------------------
extern QString gDataSource; // path of the open data file, then the password part
extern QString gDBPath;     // path of the open data file
extern QString gDataDir;    // folder of the open data file
extern QString gDBPassword; // the data file's password

// ---- the logged-in user and his rights ----------------------------------------
extern QString gUserID;
extern bool gRightProjects;
extern bool gRightMasters;
extern bool gRightPurchase;
extern bool gRightReports;
extern bool gRightReprints;
extern bool gRightAdmin;
extern bool gRightDelete;
extern bool gRightTenders;
extern bool gRightContracts;
extern bool gRightSubcontracts;

// ---- report settings and company texts, from the settings row ----------------
extern bool gOptTitle;      // starts true
extern bool gOptPerCost;
extern bool gOptTypeDesc;
extern bool gOptClr;
extern bool gOptHeader;
extern bool gOptCat;
extern bool gOptClientInfo;
extern bool gOptWName;
extern bool gOptLH;
extern bool gOptNoLines;
extern bool gOptNoOuterBox;
extern ui::Color gBgColor;  // starts as the button face, 0x8000000F
extern QString gOrgName;
extern QString gHeader1;
extern QString gHeader2;
extern QString gHeader3;
extern QString gHeader4;
extern QString gFooter1;
extern QString gFooter2;

// ---- product, environment and look --------------------------------------------
extern QString gAppTitle;   // "Corvantis 2.0"
extern QString gAppTitleTM; // "Corvantis™ 2.0"
// Our grid is the newer one, so no empty row is added back after a removal.
extern bool gNewGrid;       // starts true
extern bool gBgChanged;
extern QString gRptLabel1;
extern QString gRptLabel2;
extern QString gRptLabel3;
extern QString gRptLabel4;
extern QString gRptLabel5;
extern QString gRptLabel6;
extern QString gRptLabel7;

// ---- hand-over between windows -------------------------------------------------
extern ui::FormBase* gCaller;     // the window that opened the current dialog
extern ui::FormBase* gAdjustForm; // the tender rate window, for the rate adjustment
extern ui::FlexGrid* gGrid;       // the member list whose row a steel editor edits
extern QString gOpenProjectID;
extern QString gOpenSectionID;
extern QString gPickClient;
extern QString gPickContractor;
extern QString gPickSupplier;
extern QString gPickProjectGroup;
extern QString gPickProjectType;
extern QString gPickWork;
extern QString gPickWorkType;
extern QString gPickFlooring;
extern QString gPickFrame;
extern QString gPickShutter;
extern QString gPickOpening;
extern QString gPickConcrete;
extern QString gPickMaterial;
extern QString gPickLabour;
extern QString gPickEngineer;
extern int gPickSection;          // a floor number; 0 is none
// A 16-bit flag: true is -1 (flagTrue), false 0.
extern std::int16_t gRefreshRA;
constexpr std::int16_t flagTrue = -1;
constexpr std::int16_t flagFalse = 0;

// Gives every variable above its start value again (gConn is left as it is): the
// texts empty, the numbers 0, the window references none, and the values start-up
// sets before it reads the settings row (titles, gBgColor, gOptTitle, gNewGrid).
void resetGlobals();
