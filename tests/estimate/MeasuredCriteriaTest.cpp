// The measurement-book, sub-contract and comparison criteria: defaults, the openers'
// texts, the blank project, and which window each choice opens.
#include "app/Commands.h"
#include "core/globals.h"
#include "estimate/frmEstCr1.h"
#include "estimate/frmEstCr2.h"
#include "estimate/frmEstCrSub.h"

#include "support/app/WindowTest.h"
#include "support/db/TestDataFile.h"
#include "support/ui/UiTest.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

// Every report window the three criteria windows can open by option or by comparison choice. SetUp
// gives each one an empty handler, so opening it returns at once and the test only sees it
// recorded in runtime.modalRuns().
const char* const kMeasuredWindows[] = {"frmDetailedMB",    "frmAbstractMB",    "frmBriefMB",        "frmDetailedWMB",
                                        "frmBriefWMB",      "frmAbstractWMB",   "frmDetailedMBSub",  "frmAbstractMBsub",
                                        "frmDetailedWMBSub", "frmAbstractWMBSub", "frmAbstractWcmpRA",
                                        "frmAbstractWcmp",   "frmAbstractWcmpEst", "frmAbstractWNSQtycmp"};

// Each test starts with projects P2 and P1 and with every report window stubbed. A click on a
// report button can then be checked by reading which modal runs it added, and no window stays
// open.
class MeasuredCriteria : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // P2 is inserted before P1, and the list checks expect this same order, not an
        // alphabetical one.
        for (const char* p : {"P2", "P1"})
            TestData::insert("Projects", {{"ProjectID", p}, {"ProjectName", QStringLiteral("Project %1").arg(p)}});
        // every report window closes as soon as it is up
        for (const char* w : kMeasuredWindows) runtime.onModal(QString::fromLatin1(w), [](FormBase&) {});
        // The four comparison reports chosen on frmEstCr2 get the same no-op handlers, so their
        // runs are recorded like the windows in kMeasuredWindows.
        for (const char* w : {"rptMLcmp", "rptMcmp", "rptLcmp", "rptMLMB"})
            runtime.onModal(QString::fromLatin1(w), [](FormBase&) {});
    }

    // Copies a combo's entries in index order, from 0 to ListCount()-1. A combo with no entries
    // yields an empty list.
    static QStringList items(const ComboBox& c)
    {
        QStringList out;
        for (int i = 0; i < c.ListCount(); ++i) out << c.List(i);
        return out;
    }

    // Freshly loaded frmEstCr1 state: a blank project, "Item Rate" as the price, and exactly three
    // options set (optDet, optMWwise, optLWwise), with the other nine cleared.
    static void expectDefaults(frmEstCr1& f)
    {
        EXPECT_EQ(f.Caption(), "Measurements and Costs");
        EXPECT_EQ(f.cmbProjectID.Text(), "");
        EXPECT_EQ(f.cmbPrice.Text(), "Item Rate");
        for (OptionButton* on : {&f.optDet, &f.optMWwise, &f.optLWwise})
            EXPECT_TRUE(on->Value()) << on->Name().toStdString();
        for (OptionButton* off : {&f.optabs, &f.optBr1, &f.optBrief, &f.optBD, &f.optBr2, &f.optMMwise, &f.OptMS,
                                  &f.optLLwise, &f.OptLS})
            EXPECT_FALSE(off->Value()) << off->Name().toStdString();
    }
    // In frmEstCrSub only optDet is set among its four options, and the price combo is hidden, so
    // this window offers no rate choice.
    static void expectDefaults(frmEstCrSub& f)
    {
        EXPECT_EQ(f.Caption(), "Measurements and Costs");
        EXPECT_EQ(f.cmbProjectID.Text(), "");
        EXPECT_TRUE(f.optDet.Value());
        for (OptionButton* off : {&f.optabs, &f.optBrief, &f.optBD}) EXPECT_FALSE(off->Value());
        EXPECT_FALSE(f.cmbPrice.Visible());
    }
    // frmEstCr2 starts with both combos empty, so no comparison is preselected.
    static void expectDefaults(frmEstCr2& f)
    {
        EXPECT_EQ(f.Caption(), "Comparisons");
        EXPECT_EQ(f.cmbProjectID.Text(), "");
        EXPECT_EQ(f.cmbCmp.Text(), "");
    }
};

} // namespace

// For each window, this changes every kind of choice, cancels, and then expects form<>() to come
// back with the defaults. Nothing chosen survives Cancel.
TEST_F(MeasuredCriteria, EachWindowOpensWithItsDefaultsAndAfterExitWithThemAgain)
{
    auto& mb = form<frmEstCr1>();
    expectDefaults(mb);
    EXPECT_EQ(items(mb.cmbProjectID), QStringList({"P2", "P1"}));
    // The price list holds six entries in alphabetical order. Texts such as "Rate 1" or "Rate 2",
    // which later tests set directly, are not among them.
    EXPECT_EQ(items(mb.cmbPrice),
              QStringList({"Cost", "Item Rate", "Labour Rate", "Machinery Cost", "Material Cost", "Without Rate"}));
    // In these captions "&&" prints a literal ampersand, while a single "&" marks the access key.
    EXPECT_EQ(mb.cmdRep.Caption(), "&Quantity && Cost");
    EXPECT_EQ(mb.cmdMat.Caption(), "&Materials");
    EXPECT_EQ(mb.cmdLab.Caption(), "&Labour");
    EXPECT_EQ(mb.cmdML.Caption(), "Rate &Analysis");
    // The Materials, Labour and Rate Analysis buttons all start enabled and with no tooltip.
    for (CommandButton* b : {&mb.cmdMat, &mb.cmdLab, &mb.cmdML}) {
        EXPECT_TRUE(b->Enabled()) << b->Name().toStdString();
        EXPECT_EQ(b->ToolTipText(), "");
    }
    choose(mb.cmbProjectID, "P1");
    choose(mb.cmbPrice, "Cost");
    click(mb.optBr2);
    click(mb.optMMwise);
    click(mb.OptLS);
    click(mb.cmdCancel);
    // Cancel unloads the form rather than hiding it, so the next form<>() call loads it afresh.
    EXPECT_FALSE(isLoaded<frmEstCr1>());
    expectDefaults(form<frmEstCr1>());

    auto& sub = form<frmEstCrSub>();
    expectDefaults(sub);
    EXPECT_EQ(items(sub.cmbProjectID), QStringList({"P2", "P1"}));
    choose(sub.cmbProjectID, "P2");
    click(sub.optBrief);
    click(sub.cmdCancel);
    EXPECT_FALSE(isLoaded<frmEstCrSub>());
    expectDefaults(form<frmEstCrSub>());

    auto& cmp = form<frmEstCr2>();
    expectDefaults(cmp);
    EXPECT_EQ(items(cmp.cmbCmp), QStringList({"Contract Rate", "Estimated Rate", "Labour", "Material",
                                              "Material & Labour", "Quantity", "RA Rate"}));
    EXPECT_EQ(cmp.cmdRep.Caption(), "&Compare");
    choose(cmp.cmbCmp, "RA Rate");
    click(cmp.cmdCancel);
    expectDefaults(form<frmEstCr2>());
}

// Openers set combo text directly, which may be a value not in the list, such as "Rate 2". Typed
// keys, in contrast, are kept only when they start an entry.
TEST_F(MeasuredCriteria, TheOpenersTextsArriveAndTheCombosTakeOnlyKeysThatBeginAnItem)
{
    // as the measured-works and sub-contract windows hand them over, after the list is filled
    auto& mb = form<frmEstCr1>();
    mb.cmbProjectID.setText(QStringLiteral("P1"));
    mb.cmbPrice.setText(QStringLiteral("Rate 2"));
    EXPECT_EQ(mb.cmbPrice.Text(), "Rate 2");
    // Setting the project text leaves the list as filled: still the two projects.
    EXPECT_EQ(mb.cmbProjectID.ListCount(), 2);
    auto& sub = form<frmEstCrSub>();
    sub.cmbPrice.setText(QStringLiteral("Cost"));
    EXPECT_EQ(sub.cmbPrice.Text(), "Cost");

    auto& cmp = form<frmEstCr2>();
    // No comparison entry starts with "Z", so the keystroke is dropped and the text stays empty.
    type(cmp.cmbCmp, "Z");
    EXPECT_EQ(cmp.cmbCmp.Text(), "");
    // "R" begins an entry. Only the first character is asserted, not which entry it completes to.
    type(cmp.cmbCmp, "R");
    EXPECT_EQ(cmp.cmbCmp.Text().left(1), "R");
    type(cmp.cmbCmp, "\b");
    EXPECT_EQ(cmp.cmbCmp.Text(), "");
    // The backspace first clears "Rate 2"; then "W" is accepted because "Without Rate" starts with
    // it.
    type(mb.cmbPrice, "\bW");
    EXPECT_EQ(mb.cmbPrice.Text().left(1), "W");
}

// Every option is checked two ways: reportChoice() must name its window, and clicking cmdRep must
// run that window and nothing else.
TEST_F(MeasuredCriteria, EveryRouteOpensItsWindowOrSaysItIsNotAvailable)
{
    struct Route {
        const char* option;
        const char* window;
    };
    auto& mb = form<frmEstCr1>();
    mb.cmbProjectID.setText(QStringLiteral("P1"));
    const Route mbRoutes[] = {{"optDet", "frmDetailedMB"},  {"optabs", "frmAbstractMB"},  {"optBr1", "frmBriefMB"},
                              {"optBD", "frmDetailedWMB"},  {"optBr2", "frmBriefWMB"},    {"optBrief", "frmAbstractWMB"}};
    for (const Route& r : mbRoutes) {
        SCOPED_TRACE(r.option);
        click(*dynamic_cast<OptionButton*>(mb.control(QString::fromLatin1(r.option))));
        // the rate column does not choose the window
        for (const char* rate : {"Item Rate", "Without Rate", "Rate 1"}) {
            // "Rate 1" is not a list entry, yet the window chosen is the same, which shows the
            // price text plays no part in the choice.
            mb.cmbPrice.setText(QString::fromLatin1(rate));
            EXPECT_EQ(mb.reportChoice(), r.window);
            // Counting runs before the click lets mid() isolate only the windows this click
            // opened, whatever earlier iterations added.
            const qsizetype before = runtime.modalRuns().size();
            click(mb.cmdRep);
            EXPECT_EQ(runtime.modalRuns().mid(before), QStringList{r.window});
        }
    }
    // Opening reports leaves the criteria window loaded.
    EXPECT_TRUE(isLoaded<frmEstCr1>());
    // the costs of the measurement book, shown twice: closing the first closed its recordset
    for (int i = 0; i < 2; ++i) {
        const qsizetype before = runtime.modalRuns().size();
        // Each cmdML click must run rptMLMB again, whichever option was last chosen above.
        click(mb.cmdML);
        EXPECT_EQ(runtime.modalRuns().mid(before), QStringList{"rptMLMB"});
    }

    auto& sub = form<frmEstCrSub>();
    // The sub-contract window has four routes. Its option names match frmEstCr1's but lead to the
    // Sub windows.
    const Route subRoutes[] = {{"optDet", "frmDetailedMBSub"}, {"optabs", "frmAbstractMBsub"},
                               {"optBD", "frmDetailedWMBSub"}, {"optBrief", "frmAbstractWMBSub"}};
    for (const Route& r : subRoutes) {
        click(*dynamic_cast<OptionButton*>(sub.control(QString::fromLatin1(r.option))));
        const qsizetype before = runtime.modalRuns().size();
        click(sub.cmdRep); // the project box is empty: the window opens all the same
        EXPECT_EQ(runtime.modalRuns().mid(before), QStringList{r.window}) << r.option;
    }

    auto& cmp = form<frmEstCr2>();
    // frmEstCr2 refuses a blank project (see the blank-project test), so one is set before the
    // choices are tried.
    cmp.cmbProjectID.setText(QStringLiteral("P2"));
    struct Compare {
        const char* by;
        const char* window;
    };
    // compared exactly: a lower-case text set by code takes the contract-rate route
    const Compare compares[] = {
        {"Material & Labour", "rptMLcmp"},     {"Material", "rptMcmp"},         {"Labour", "rptLcmp"},
        {"Quantity", "frmAbstractWNSQtycmp"}, {"Estimated Rate", "frmAbstractWcmpEst"},
        {"RA Rate", "frmAbstractWcmpRA"},     {"Contract Rate", "frmAbstractWcmp"}, {"", "frmAbstractWcmp"},
        {"quantity", "frmAbstractWcmp"},      {"ra rate", "frmAbstractWcmp"},
    };
    for (const Compare& c : compares) {
        SCOPED_TRACE(c.by);
        cmp.cmbCmp.setText(QString::fromLatin1(c.by));
        EXPECT_EQ(cmp.reportChoice(), c.window);
        const qsizetype before = runtime.modalRuns().size();
        click(cmp.cmdRep);
        EXPECT_EQ(runtime.modalRuns().mid(before), QStringList{c.window});
    }
}

// On frmEstCr1 a project of only spaces counts as none, and on frmEstCr2 the untouched empty one
// does too. Each guarded button shows the message and moves focus to the project combo, and across
// all three clicks no window runs.
TEST_F(MeasuredCriteria, ABlankProjectIsRefusedByTheMeasurementBookAndTheComparison)
{
    auto& mb = form<frmEstCr1>();
    mb.cmbProjectID.setText(QStringLiteral("   "));
    // Each expected message is registered before the click that should raise it.
    runtime.expectMessage("Please select a Project.");
    click(mb.cmdRep);
    EXPECT_EQ(runtime.focused(), &mb.cmbProjectID);
    runtime.expectMessage("Please select a Project.");
    click(mb.cmdML);
    EXPECT_EQ(runtime.focused(), &mb.cmbProjectID);
    auto& cmp = form<frmEstCr2>();
    cmp.cmbCmp.setText(QStringLiteral("RA Rate"));
    runtime.expectMessage("Please select a Project.");
    click(cmp.cmdRep);
    EXPECT_EQ(runtime.focused(), &cmp.cmbProjectID);
    EXPECT_TRUE(runtime.modalRuns().isEmpty());
}

// Which rights flag governs which command. All five are allowed at first. Clearing gRightContracts
// blocks mnuCst and mnuCmp but not mnuRepMes, gRightSubcontracts blocks mnuCstSub, and
// gRightReports blocks mnuRepMes and mnuCmp2. The flags stay cleared as the test goes on.
TEST_F(MeasuredCriteria, TheMainWindowsCommandsReachThemByTheirRights)
{
    for (const char* id : {"mnuCst", "mnuRepMes", "mnuCstSub", "mnuCmp", "mnuCmp2"})
        EXPECT_TRUE(commands::allowed(QString::fromLatin1(id))) << id;
    gRightContracts = false;
    EXPECT_FALSE(commands::allowed(QStringLiteral("mnuCst")));
    EXPECT_FALSE(commands::allowed(QStringLiteral("mnuCmp")));
    EXPECT_TRUE(commands::allowed(QStringLiteral("mnuRepMes")));
    gRightSubcontracts = false;
    EXPECT_FALSE(commands::allowed(QStringLiteral("mnuCstSub")));
    gRightReports = false;
    EXPECT_FALSE(commands::allowed(QStringLiteral("mnuRepMes")));
    EXPECT_FALSE(commands::allowed(QStringLiteral("mnuCmp2")));
}

// Each handler checks colours while its form is modal, and shown counts the handlers that ran. A
// final count of 3 proves all three forms were actually displayed.
TEST_F(MeasuredCriteria, ShownEachTakesTheBackgroundColourWithItsFramesAndOptions)
{
    // The checks compare against gBgColor itself, so only its being set before showModal matters.
    gBgColor = 0x00C0E0F0;
    int shown = 0;
    runtime.onModal<frmEstCr1>([&](frmEstCr1& f) {
        ++shown;
        EXPECT_EQ(f.BackColor(), gBgColor);
        for (Frame* fr : {&f.Frame6, &f.Frame2, &f.Frame3}) EXPECT_EQ(fr->BackColor(), gBgColor);
        for (OptionButton* o : {&f.optabs, &f.optDet, &f.optBr1, &f.optBrief, &f.optBD, &f.optBr2, &f.optMMwise,
                                &f.optMWwise, &f.OptMS, &f.optLLwise, &f.optLWwise, &f.OptLS})
            EXPECT_EQ(o->BackColor(), gBgColor) << o->Name().toStdString();
    });
    runtime.onModal<frmEstCrSub>([&](frmEstCrSub& f) {
        ++shown;
        EXPECT_EQ(f.BackColor(), gBgColor);
        EXPECT_EQ(f.Frame1.BackColor(), gBgColor);
        for (OptionButton* o : {&f.optabs, &f.optDet, &f.optBrief, &f.optBD}) EXPECT_EQ(o->BackColor(), gBgColor);
    });
    // For frmEstCr2 only the form's own colour is checked.
    runtime.onModal<frmEstCr2>([&](frmEstCr2& f) {
        ++shown;
        EXPECT_EQ(f.BackColor(), gBgColor);
    });
    form<frmEstCr1>().showModal();
    form<frmEstCrSub>().showModal();
    form<frmEstCr2>().showModal();
    EXPECT_EQ(shown, 3);
}
