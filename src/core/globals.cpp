/*
 * Defines the shared variables with their start values, and resetGlobals puts each one back to
 * that value. The start values written here and the values resetGlobals assigns are kept
 * separately. Any variable added here must also join one of resetGlobals' two lists or get its own
 * line there, or a reset keeps its old value.
 */
#include "core/globals.h"

QString gDataSource;
QString gDBPath;
QString gDataDir;
QString gDBPassword;

QString gUserID;
bool gRightProjects = false;
bool gRightMasters = false;
bool gRightPurchase = false;
bool gRightReports = false;
bool gRightReprints = false;
bool gRightAdmin = false;
bool gRightDelete = false;
bool gRightTenders = false;
bool gRightContracts = false;
bool gRightSubcontracts = false;

bool gOptTitle = true;
bool gOptPerCost = false;
bool gOptTypeDesc = false;
bool gOptClr = false;
bool gOptHeader = false;
bool gOptCat = false;
bool gOptClientInfo = false;
bool gOptWName = false;
bool gOptLH = false;
bool gOptNoLines = false;
bool gOptNoOuterBox = false;
ui::Color gBgColor = ui::vbButtonFace;
QString gOrgName;
QString gHeader1;
QString gHeader2;
QString gHeader3;
QString gHeader4;
QString gFooter1;
QString gFooter2;

QString gAppTitle = QStringLiteral("Corvantis 2.0");
QString gAppTitleTM = QStringLiteral("Corvantis\u2122 2.0");
bool gNewGrid = true;
bool gBgChanged = false;
QString gRptLabel1;
QString gRptLabel2;
QString gRptLabel3;
QString gRptLabel4;
QString gRptLabel5;
QString gRptLabel6;
QString gRptLabel7;

ui::FormBase* gCaller = nullptr;
ui::FormBase* gAdjustForm = nullptr;
ui::FlexGrid* gGrid = nullptr;
QString gOpenProjectID;
QString gOpenSectionID;
QString gPickClient;
QString gPickContractor;
QString gPickSupplier;
QString gPickProjectGroup;
QString gPickProjectType;
QString gPickWork;
QString gPickWorkType;
QString gPickFlooring;
QString gPickFrame;
QString gPickShutter;
QString gPickOpening;
QString gPickConcrete;
QString gPickMaterial;
QString gPickLabour;
QString gPickEngineer;
int gPickSection = 0;
// Starts as flagFalse and not plain false because the flag is 16-bit, with -1 standing for true.
std::int16_t gRefreshRA = flagFalse;

void resetGlobals()
{
    // Every text variable is cleared in one loop over their addresses; a new text variable left
    // out of this list survives a reset.
    for (QString* text : {&gDataSource, &gDBPath, &gDataDir, &gDBPassword, &gUserID, &gOrgName,
                          &gHeader1, &gHeader2, &gHeader3, &gHeader4, &gFooter1, &gFooter2,
                          &gRptLabel1, &gRptLabel2, &gRptLabel3, &gRptLabel4, &gRptLabel5,
                          &gRptLabel6, &gRptLabel7, &gOpenProjectID, &gOpenSectionID,
                          &gPickClient, &gPickContractor, &gPickSupplier, &gPickProjectGroup,
                          &gPickProjectType, &gPickWork, &gPickWorkType, &gPickFlooring,
                          &gPickFrame, &gPickShutter, &gPickOpening, &gPickConcrete,
                          &gPickMaterial, &gPickLabour, &gPickEngineer})
        text->clear();
    // Only the flags whose start value is false; gOptTitle and gNewGrid start true and are set on
    // their own after the loop.
    for (bool* flag : {&gRightProjects, &gRightMasters, &gRightPurchase, &gRightReports,
                       &gRightReprints, &gRightAdmin, &gRightDelete, &gRightTenders,
                       &gRightContracts, &gRightSubcontracts, &gOptPerCost, &gOptTypeDesc,
                       &gOptClr, &gOptHeader, &gOptCat, &gOptClientInfo, &gOptWName, &gOptLH,
                       &gOptNoLines, &gOptNoOuterBox, &gBgChanged})
        *flag = false;
    // These lines repeat the initialisers above; changing one side without the other makes a reset
    // differ from a fresh start.
    gOptTitle = true;
    gNewGrid = true;
    gBgColor = ui::vbButtonFace;
    gAppTitle = QStringLiteral("Corvantis 2.0");
    gAppTitleTM = QStringLiteral("Corvantis\u2122 2.0");
    gCaller = nullptr;
    gAdjustForm = nullptr;
    gGrid = nullptr;
    gPickSection = 0;
    gRefreshRA = flagFalse;
}
