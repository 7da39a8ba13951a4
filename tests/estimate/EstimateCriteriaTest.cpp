// The estimate report criteria: defaults, the openers, the blank project and which
// report window each choice opens.
#include "core/globals.h"
#include "estimate/EstimateReports.h"
#include "estimate/frmEstCr.h"
#include "works/frmPWorks.h"

#include "support/app/WindowTest.h"
#include "support/db/TestDataFile.h"
#include "support/ui/UiTest.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

const QString kNotYet = QStringLiteral("Not available in this version");

class EstimateCriteria : public WindowTest {
protected:

    void SetUp() override
    {
        WindowTest::SetUp();
        // stored out of order: the list keeps the stored order
        for (const char* p : {"P2", "P1", "P3"})
            TestData::insert("Projects", {{"ProjectID", p}, {"ProjectName", QStringLiteral("Project %1").arg(p)}});
        // every report window the criteria window may open closes as soon as it is up
        for (const char* w : {"frmAbstractNS", "frmAbstractTDNS", "frmAbstractWTDNS", "frmBriefS", "frmBriefW",
                              "frmDetailed", "frmDetailedNS", "frmDetailedW", "frmDetailedWNS", "frmAbstractSB",
                              "frmDetailedSB", "frmBriefSB", "frmAbstract", "frmAbstractTD", "frmAbstractW",
                              "frmAbstractWTD", "frmAbstractWNS", "frmBrief"})
            runtime.onModal(QString::fromLatin1(w), [](FormBase&) {});
    }

    static void expectDefaults(frmEstCr& f)
    {
        EXPECT_EQ(f.Caption(), "Estimates");
        EXPECT_EQ(f.cmbProjectID.Text(), "");
        EXPECT_EQ(f.cmbPrice.Text(), "Market Rate");
        for (OptionButton* on : {&f.optabs, &f.optgrp, &f.OptMS, &f.OptLS, &f.optLabWage})
            EXPECT_TRUE(on->Value()) << on->Name().toStdString();
        for (OptionButton* off : {&f.optDet, &f.optBr1, &f.optBrief, &f.optBD, &f.optBr2, &f.optugrp, &f.optMMwise,
                                  &f.optMWwise, &f.optLLwise, &f.optLWwise, &f.optLabCnt})
            EXPECT_FALSE(off->Value()) << off->Name().toStdString();
    }
};

} // namespace

TEST_F(EstimateCriteria, OpensWithItsDefaultsAndAfterExitWithThemAgain)
{
    auto& f = form<frmEstCr>();
    expectDefaults(f);
    QStringList projects, prices;
    for (int i = 0; i < f.cmbProjectID.ListCount(); ++i) projects << f.cmbProjectID.List(i);
    for (int i = 0; i < f.cmbPrice.ListCount(); ++i) prices << f.cmbPrice.List(i);
    EXPECT_EQ(projects, QStringList({"P2", "P1", "P3"}));
    EXPECT_EQ(prices, frmEstCr::priceItems());
    EXPECT_EQ(prices.size(), 17);
    for (CommandButton* b : {&f.cmdMat, &f.cmdLab, &f.cmdML}) {
        EXPECT_TRUE(b->Enabled()) << b->Name().toStdString();
        EXPECT_EQ(b->ToolTipText(), "");
    }

    choose(f.cmbProjectID, "P1");
    choose(f.cmbPrice, "Cost");
    click(f.optBr2);
    click(f.optugrp);
    click(f.optMMwise);
    click(f.optLabCnt);
    click(f.cmdCancel);
    EXPECT_FALSE(isLoaded<frmEstCr>());
    expectDefaults(form<frmEstCr>());
}

TEST_F(EstimateCriteria, TheWorksWindowHandsOverItsProjectAndRateColumn)
{
    auto& works = form<frmPWorks>();
    works.cmbProjectID.setText(QStringLiteral("P1"));
    works.cmbPrice.setText(QStringLiteral("Cost"));
    bool shown = false;
    runtime.onModal<frmEstCr>([&](frmEstCr& f) {
        shown = true;
        EXPECT_EQ(f.cmbProjectID.Text(), "P1");
        EXPECT_EQ(f.cmbPrice.Text(), "Cost");
        EXPECT_EQ(f.cmbProjectID.ListCount(), 3);
        EXPECT_TRUE(f.optabs.Value());
        EXPECT_TRUE(f.optgrp.Value());
    });
    ASSERT_TRUE(works.cmdReports.Enabled());
    click(works.cmdReports);
    EXPECT_TRUE(shown);
}

TEST_F(EstimateCriteria, ABlankProjectIsRefusedByBothReportButtons)
{
    auto& f = form<frmEstCr>();
    for (CommandButton* button : {&f.cmdRep, &f.cmdSummary}) {
        runtime.expectMessage("Please select a Project.");
        click(*button);
        EXPECT_EQ(runtime.focused(), &f.cmbProjectID);
    }
    EXPECT_TRUE(runtime.modalRuns().isEmpty());
}

TEST_F(EstimateCriteria, TheCombosTakeOnlyKeysThatBeginAnItemAndBackspaceEmptiesThem)
{
    auto& f = form<frmEstCr>();
    type(f.cmbProjectID, "Z");
    EXPECT_EQ(f.cmbProjectID.Text(), "");
    type(f.cmbProjectID, "P");
    EXPECT_TRUE(f.cmbProjectID.Text().startsWith("P")) << f.cmbProjectID.Text().toStdString();
    type(f.cmbPrice, "\b");
    EXPECT_EQ(f.cmbPrice.Text(), "");
    type(f.cmbPrice, "W");
    EXPECT_EQ(f.cmbPrice.Text().left(1), "W");
    type(f.cmbPrice, "\bQ");
    EXPECT_EQ(f.cmbPrice.Text(), "");
    // an opener may still set any text
    f.cmbPrice.setText(QStringLiteral("Anything"));
    EXPECT_EQ(f.cmbPrice.Text(), "Anything");
}

namespace {

struct RouteCase {
    const char* option;
    const char* bars;    // "Schedule of Bars"
    const char* boq2On;  // "Bill of Quantities 2", Work Name on
    const char* boq2Off; // and off
    const char* otherOn; // "Market Rate"
    const char* otherOff;
};

const RouteCase routes[] = {
    {"optabs", "frmAbstractSB", "frmAbstractTDNS", "frmAbstractTD", "frmAbstractNS", "frmAbstract"},
    {"optDet", "frmDetailedSB", "frmDetailedNS", "frmDetailed", "frmDetailedNS", "frmDetailed"},
    {"optBr1", "frmBriefSB", "frmBrief", "frmBrief", "frmBrief", "frmBrief"},
    {"optBrief", "frmAbstractSB", "frmAbstractWTDNS", "frmAbstractWTD", "frmAbstractWNS", "frmAbstractW"},
    {"optBD", "frmDetailedSB", "frmDetailedWNS", "frmDetailedW", "frmDetailedWNS", "frmDetailedW"},
    {"optBr2", "frmBriefSB", "frmBriefW", "frmBriefW", "frmBriefW", "frmBriefW"},
};

const QStringList built{"frmAbstractNS", "frmAbstractTDNS", "frmAbstractWTDNS", "frmBriefS",     "frmBriefW",
                        "frmDetailed",   "frmDetailedNS",   "frmDetailedW",     "frmDetailedWNS", "frmAbstractSB",
                        "frmDetailedSB", "frmBriefSB",      "frmAbstract",      "frmAbstractTD",  "frmAbstractW",
                        "frmAbstractWTD", "frmAbstractWNS", "frmBrief"};

} // namespace

TEST_F(EstimateCriteria, EachOptionRateColumnAndWorkNameOpensItsWindowAndFloorTotalAlwaysTheSame)
{
    auto& f = form<frmEstCr>();
    f.cmbProjectID.setText(QStringLiteral("P1"));
    for (const RouteCase& c : routes) {
        click(*dynamic_cast<OptionButton*>(f.control(QString::fromLatin1(c.option))));
        for (bool workName : {true, false}) {
            gOptWName = workName;
            const std::pair<const char*, const char*> rates[] = {
                {"Schedule of Bars", c.bars},
                {"Bill of Quantities 2", workName ? c.boq2On : c.boq2Off},
                {"Market Rate", workName ? c.otherOn : c.otherOff},
            };
            for (const auto& [rate, window] : rates) {
                SCOPED_TRACE(std::string(c.option) + " " + rate + (workName ? " named" : " plain"));
                f.cmbPrice.setText(QString::fromLatin1(rate));
                EXPECT_EQ(f.reportChoice(), window);
                const qsizetype before = runtime.modalRuns().size();
                if (!built.contains(QLatin1String(window))) runtime.expectMessage(kNotYet);
                click(f.cmdRep);
                const QStringList runs = runtime.modalRuns().mid(before);
                EXPECT_EQ(runs, built.contains(QLatin1String(window)) ? QStringList{window} : QStringList());

                const qsizetype again = runtime.modalRuns().size();
                click(f.cmdSummary);
                EXPECT_EQ(runtime.modalRuns().mid(again), QStringList{"frmBriefS"});
            }
        }
    }
    // the criteria window is still there with its choices
    EXPECT_TRUE(isLoaded<frmEstCr>());
    EXPECT_TRUE(f.optBr2.Value());
}

TEST_F(EstimateCriteria, ShownItTakesTheBackgroundColourWithItsFramesAndOptions)
{
    gBgColor = 0x00C0E0F0;
    bool shown = false;
    runtime.onModal<frmEstCr>([&](frmEstCr& f) {
        shown = true;
        EXPECT_EQ(f.BackColor(), gBgColor);
        for (Frame* fr : {&f.Frame6, &f.Frame4, &f.Frame1, &f.Frame2, &f.Frame3, &f.Frame5})
            EXPECT_EQ(fr->BackColor(), gBgColor) << fr->Name().toStdString();
        for (OptionButton* o : {&f.optabs, &f.optDet, &f.optBr1, &f.optBrief, &f.optBD, &f.optBr2, &f.optugrp,
                                &f.optgrp, &f.optMMwise, &f.optMWwise, &f.OptMS, &f.optLLwise, &f.optLWwise, &f.OptLS,
                                &f.optLabWage, &f.optLabCnt})
            EXPECT_EQ(o->BackColor(), gBgColor) << o->Name().toStdString();
    });
    form<frmEstCr>().showModal();
    EXPECT_TRUE(shown);
}
