// The project details hub: the project and floor it starts on, the floor list of the
// project chosen, and the table-driven opening of the per-floor windows, checked with a
// stand-in window that records what the hub does to it, step by step.
#include "ProjectsFixture.h"

#include "core/KeyRoutines.h"
#include "projects/FloorForm.h"
#include "projects/frmPDetails.h"

using namespace ui;

namespace {

// A per-floor window that logs each step done to it, with what its boxes show then.
class StandInFloorForm : public Form, public projects::FloorForm {
public:
    StandInFloorForm() : Form("StandInFloorForm") {}
    ComboBox cmbProjectID;
    ComboBox cmbSectionID;
    CommandButton cmdExit;
    // One entry per step, each in the form "step project/floor", for example "floor set P1/2".
    QStringList log;

    // The hub fills the window through these two boxes.
    ComboBox& projectBox() override { return cmbProjectID; }
    ComboBox& floorBox() override { return cmbSectionID; }

    // The fill methods only log; floorTarget takes them as member pointers to be called between
    // the hub's steps.
    void secFill() { note("secFill"); }
    void sectFill() { note("sectFill"); }
    void grdFill() { note("grdFill"); }
    void popCL() { note("popCL"); }
    void dataFill() { note("dataFill"); }
    void Form_Load() override
    {
        // Logs the shared variables, not the boxes, so the log shows what was handed over before
        // the window loaded.
        log << QStringLiteral("load with %1/%2").arg(gOpenProjectID, gOpenSectionID);
    }
    void Form_Activate() override { note("shown"); }

protected:
    void design() override
    {
        setCaption(QStringLiteral("Stand-in floor"));
        build({
            {cmbProjectID, "cmbProjectID", {}, {120, 120, 1500, 315}, 0},
            {cmbSectionID, "cmbSectionID", {}, {120, 480, 1500, 315}, 1},
            {cmdExit, "cmdExit", QStringLiteral("E&xit"), {120, 900, 1215, 390}, 2, Cancel},
        });
        // The Change handlers log, so the log shows when the hub sets each box and what the other
        // box held then.
        cmbProjectID.Change = [this] { note("project set"); };
        cmbSectionID.Change = [this] { note("floor set"); };
        cmdExit.Click = [this] { Unload(); };
    }

private:
    void note(const char* step) { log << QStringLiteral("%1 %2/%3").arg(step, cmbProjectID.Text(), cmbSectionID.Text()); }
};

// One name per hub button, in the order of frmPDetails::targets(); index 3 is cmdConc.
const char* const kButtons[] = {"cmdFloors", "cmdRooms", "cmdOpen", "cmdConc", "cmdCeil", "cmdTWalls", "cmdSR", "cmdWorks"};

} // namespace

class DetailsHub : public ProjectsTest {
protected:
    void SetUp() override
    {
        ProjectsTest::SetUp();
        addProject("P1");
        addProject("P2");
        addProject("P3");
        // Floors are added out of order, and 1|2|10 rather than 1|10|2 in the lists below shows a
        // numeric sort.
        for (int floor : {10, 2, 1})
            addProjectFloor("P1", floor);
        addProjectFloor("P2", 5);
        // Every StandInFloorForm run modally is closed with Exit at once, so the hub's click
        // returns and the log can be read.
        runtime.onModal<StandInFloorForm>([](StandInFloorForm& s) { click(s.cmdExit); });
    }

    static CommandButton& button(frmPDetails& d, const char* name)
    {
        // Takes it as given that each listed name is a control of the hub and a CommandButton.
        return *dynamic_cast<CommandButton*>(d.control(QString::fromLatin1(name)));
    }

    static StandInFloorForm& standIn() { return *existing<StandInFloorForm>(); }

    static QString shown(frmPDetails& d)
    {
        // For example "P1/1 of 1|2|10": the project, the floor and the floor list.
        return d.cmbProjectID.Text() + "/" + d.cmbSectionID.Text() + " of " + listOf(d.cmbSectionID);
    }
};

TEST_F(DetailsHub, ItStartsOnTheHandedOverProjectAndFloor)
{
    const struct {
        const char* project;
        const char* floor;
        const char* shown;
    } cases[] = {
        {"", "", "/ of "},                 // nothing handed over: no project, no floors
        {"P1", "", "P1/1 of 1|2|10"},      // the lowest floor, in numeric order
        {"P1", "10", "P1/10 of 1|2|10"},   // a floor still handed over
        {"P1", "7", "P1/7 of 1|2|10"},     // shown even when the project lacks it
        {"P3", "", "P3/ of "},             // a project without floors
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.project) + "/" + c.floor);
        gOpenProjectID = c.project;
        gOpenSectionID = c.floor;
        // Cancel unloads the hub, so each case loads a new one from the shared variables.
        auto& d = form<frmPDetails>();
        EXPECT_EQ(shown(d), c.shown);
        EXPECT_EQ(listOf(d.cmbProjectID), "P1|P2|P3");
        click(d.cmdCancel);
        EXPECT_FALSE(isLoaded<frmPDetails>());
        // the hub empties neither
        EXPECT_EQ(gOpenProjectID, c.project);
        EXPECT_EQ(gOpenSectionID, c.floor);
    }
}

TEST_F(DetailsHub, ChoosingAnotherProjectRefillsItsFloors)
{
    gOpenProjectID = "P1";
    auto& d = form<frmPDetails>();
    choose(d.cmbProjectID, "P2");
    EXPECT_EQ(shown(d), "P2/5 of 5");
    // by typing: only listed projects
    retype(d.cmbProjectID, "\bp1");
    EXPECT_EQ(shown(d), "P1/1 of 1|2|10");
    // No listed project starts with "P1X", so the typed letter is refused and the text stays.
    type(d.cmbProjectID, "x");
    EXPECT_EQ(d.cmbProjectID.Text(), "P1");
    d.cmbProjectID.userEdited("P3", 2, 0); // pasted
    EXPECT_EQ(shown(d), "P3/ of ");
    d.cmbProjectID.userEdited("NOT A PROJECT", 13, 0);
    EXPECT_EQ(d.cmbProjectID.Text(), "");
    // the floor box completes from its list
    choose(d.cmbProjectID, "P1");
    retype(d.cmbSectionID, "\b1");
    EXPECT_EQ(d.cmbSectionID.Text(), "1");
    // After "1", typing "0" completes to the listed floor 10.
    type(d.cmbSectionID, "0");
    EXPECT_EQ(d.cmbSectionID.Text(), "10");
}

TEST_F(DetailsHub, ButtonsWhoseWindowsAreNotBuiltAreDisabledAndSaySo)
{
    auto& d = form<frmPDetails>();
    ASSERT_EQ(frmPDetails::targets().size(), std::size(kButtons));
    for (const frmPDetails::Target& t : frmPDetails::targets()) {
        CommandButton& b = button(d, t.button);
        // A button is enabled exactly when its target has an opener, and only disabled ones carry
        // the tooltip.
        EXPECT_EQ(b.Enabled(), bool(t.open)) << t.button;
        EXPECT_EQ(b.ToolTipText(), t.open ? QString() : QStringLiteral("Not available in this version")) << t.button;
    }
    EXPECT_EQ(QString::fromLatin1(frmPDetails::targets()[3].window), "frmPConcretes");
}

TEST_F(DetailsHub, AComponentWindowGetsTheProjectItsFloorsTheFloorAndItsFillsInOrder)
{
    // cmdConc's opener is replaced: it loads StandInFloorForm, sets the project and calls secFill,
    // then sets the floor and calls grdFill and popCL, as the log below shows.
    frmPDetails::setTarget("cmdConc", projects::floorTarget<StandInFloorForm>(
                                          &StandInFloorForm::secFill,
                                          {&StandInFloorForm::grdFill, &StandInFloorForm::popCL}));
    gOpenProjectID = "P1";
    gOpenSectionID = "";
    auto& d = form<frmPDetails>();
    EXPECT_TRUE(d.cmdConc.Enabled());
    EXPECT_EQ(d.cmdConc.ToolTipText(), "");
    choose(d.cmbSectionID, "2");
    click(d.cmdConc);
    EXPECT_EQ(standIn().log, QStringList({"load with P1/", "project set P1/", "secFill P1/", "floor set P1/2",
                                          "grdFill P1/2", "popCL P1/2", "shown P1/2"}));
    EXPECT_EQ(runtime.modalRuns().back(), "StandInFloorForm");
    // the hub shows what it showed, and the shared variables are as they were
    EXPECT_EQ(shown(d), "P1/2 of 1|2|10");
    EXPECT_EQ(gOpenProjectID, "P1");
    // The chosen floor 2 reaches the window only through its box; the shared floor stays empty.
    EXPECT_EQ(gOpenSectionID, "");
}

TEST_F(DetailsHub, WallsHandTheProjectOverBeforeLoadingAndWorksHandBothOverOnly)
{
    frmPDetails::setTarget("cmdFloors", projects::floorTarget<StandInFloorForm>(&StandInFloorForm::sectFill,
                                                                                {&StandInFloorForm::dataFill}));
    frmPDetails::setTarget("cmdWorks", projects::floorTarget<StandInFloorForm>());
    auto& d = form<frmPDetails>();
    choose(d.cmbProjectID, "P2");
    // In the log the load already sees P2, so the walls opener writes the project to the shared
    // variable before loading, and it stays there afterwards.
    typeHere(d, "\r"); // Enter is "&Walls"
    EXPECT_EQ(standIn().log, QStringList({"load with P2/", "project set P2/", "sectFill P2/", "floor set P2/5",
                                          "dataFill P2/5", "shown P2/5"}));
    EXPECT_EQ(gOpenProjectID, "P2");
    EXPECT_EQ(gOpenSectionID, "");

    // the works window takes both from the shared variables as it loads; the hub
    // writes nothing into it
    standIn().log.clear();
    choose(d.cmbProjectID, "P1");
    choose(d.cmbSectionID, "10");
    click(d.cmdWorks);
    // An opener with no fills sets neither box: "shown /" shows both boxes still empty.
    EXPECT_EQ(standIn().log, QStringList({"load with P1/10", "shown /"}));
    EXPECT_EQ(gOpenProjectID, "P1");
    EXPECT_EQ(gOpenSectionID, "10");
}

TEST_F(DetailsHub, NothingOpensWithoutAProjectAndAFloor)
{
    // Every button is given an opener, so the checks below meet the blank-project and blank-floor
    // refusals rather than a disabled button.
    for (const char* b : kButtons)
        frmPDetails::setTarget(b, projects::floorTarget<StandInFloorForm>(&StandInFloorForm::secFill));
    auto& d = form<frmPDetails>();
    for (const char* b : kButtons) {
        SCOPED_TRACE(b);
        EXPECT_TRUE(button(d, b).Enabled());
        runtime.expectMessage("Project can't be blank");
        click(button(d, b));
        EXPECT_EQ(runtime.focused(), &d.cmbProjectID);
    }
    choose(d.cmbProjectID, "P3"); // no floors
    for (const char* b : kButtons) {
        SCOPED_TRACE(b);
        runtime.expectMessage("Floor can't be blank");
        click(button(d, b));
        EXPECT_EQ(runtime.focused(), &d.cmbSectionID);
    }
    EXPECT_FALSE(runtime.modalRuns().contains("StandInFloorForm"));
    EXPECT_FALSE(isLoaded<StandInFloorForm>());
    // No refused click writes the shared project.
    EXPECT_EQ(gOpenProjectID, "");
}

TEST_F(DetailsHub, ItOpensFromTheProjectsMenu)
{
    gOpenProjectID = "P2";
    QString seen;
    runtime.onModal<frmPDetails>([&](frmPDetails& d) {
        seen = shown(d);
        // Esc closes the hub, so openWindow returns and the shown state can be checked.
        typeHere(d, "\x1b"); // Esc is "E&xit"
    });
    commands::openWindow("frmPDetails");
    EXPECT_EQ(seen, "P2/5 of 5");
    EXPECT_FALSE(isLoaded<frmPDetails>());
}
