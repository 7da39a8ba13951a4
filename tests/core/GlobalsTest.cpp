// The shared variables start, and start again, from their start values.
#include "core/globals.h"

#include "core/ui/Form.h"

#include <gtest/gtest.h>

#include <type_traits>

static_assert(std::is_same_v<decltype(gCaller), ui::FormBase*>);
static_assert(std::is_same_v<decltype(gAdjustForm), ui::FormBase*>);
static_assert(sizeof(gRefreshRA) == 2 && flagTrue == -1 && flagFalse == 0);

namespace {

void expectStartValues()
{
    for (const QString* text :
         {&gDataSource, &gDBPath, &gDataDir, &gDBPassword, &gUserID, &gOrgName, &gHeader1,
          &gHeader2, &gHeader3, &gHeader4, &gFooter1, &gFooter2, &gRptLabel1, &gRptLabel2,
          &gRptLabel3, &gRptLabel4, &gRptLabel5, &gRptLabel6, &gRptLabel7, &gOpenProjectID,
          &gOpenSectionID, &gPickClient, &gPickContractor, &gPickSupplier, &gPickProjectGroup,
          &gPickProjectType, &gPickWork, &gPickWorkType, &gPickFlooring, &gPickFrame,
          &gPickShutter, &gPickOpening, &gPickConcrete, &gPickMaterial, &gPickLabour,
          &gPickEngineer})
        EXPECT_TRUE(text->isEmpty()) << text->toStdString();
    for (const bool* flag :
         {&gRightProjects, &gRightMasters, &gRightPurchase, &gRightReports, &gRightReprints,
          &gRightAdmin, &gRightDelete, &gRightTenders, &gRightContracts, &gRightSubcontracts,
          &gOptPerCost, &gOptTypeDesc, &gOptClr, &gOptHeader, &gOptCat, &gOptClientInfo,
          &gOptWName, &gOptLH, &gOptNoLines, &gOptNoOuterBox, &gBgChanged})
        EXPECT_FALSE(*flag);
    EXPECT_TRUE(gOptTitle);
    EXPECT_TRUE(gNewGrid);
    EXPECT_EQ(gBgColor, 0x8000000Fu);
    EXPECT_EQ(gAppTitle, QString::fromUtf8("Corvantis 2.0"));
    EXPECT_EQ(gAppTitleTM, QString::fromUtf8("Corvantis\xe2\x84\xa2 2.0"));
    EXPECT_EQ(gCaller, nullptr);
    EXPECT_EQ(gAdjustForm, nullptr);
    EXPECT_EQ(gGrid, nullptr);
    EXPECT_EQ(gPickSection, 0);
    EXPECT_EQ(gRefreshRA, 0);
}

TEST(Globals, ResetGivesEveryVariableItsStartValueAgain)
{
    resetGlobals();
    expectStartValues();

    for (QString* text :
         {&gDataSource, &gDBPath, &gDataDir, &gDBPassword, &gUserID, &gOrgName, &gHeader1,
          &gHeader2, &gHeader3, &gHeader4, &gFooter1, &gFooter2, &gRptLabel1, &gRptLabel2,
          &gRptLabel3, &gRptLabel4, &gRptLabel5, &gRptLabel6, &gRptLabel7, &gOpenProjectID,
          &gOpenSectionID, &gPickClient, &gPickContractor, &gPickSupplier, &gPickProjectGroup,
          &gPickProjectType, &gPickWork, &gPickWorkType, &gPickFlooring, &gPickFrame,
          &gPickShutter, &gPickOpening, &gPickConcrete, &gPickMaterial, &gPickLabour,
          &gPickEngineer, &gAppTitle, &gAppTitleTM})
        *text = QStringLiteral("changed");
    for (bool* flag :
         {&gRightProjects, &gRightMasters, &gRightPurchase, &gRightReports, &gRightReprints,
          &gRightAdmin, &gRightDelete, &gRightTenders, &gRightContracts, &gRightSubcontracts,
          &gOptPerCost, &gOptTypeDesc, &gOptClr, &gOptHeader, &gOptCat, &gOptClientInfo,
          &gOptWName, &gOptLH, &gOptNoLines, &gOptNoOuterBox, &gBgChanged})
        *flag = true;
    gOptTitle = false;
    gNewGrid = false;
    gBgColor = 0x00FF00;
    int anything = 0;
    gCaller = reinterpret_cast<ui::FormBase*>(&anything);
    gAdjustForm = reinterpret_cast<ui::FormBase*>(&anything);
    gGrid = reinterpret_cast<ui::FlexGrid*>(&anything);
    gPickSection = 3;
    gRefreshRA = flagTrue;

    resetGlobals();
    expectStartValues();
}

} // namespace
