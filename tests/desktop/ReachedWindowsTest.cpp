// The windows a user reaches from the project details hub, and from the buttons and
// grid menus of the windows it opens, on the desktop runtime: each opens on a floor
// with lines, shows its captions whole and clear of its boxes, and closes by its close
// box back to the window it came from.
#include "desktop/Reach.h"

#include "app/mainwin/MainWinFixture.h"
#include "projects/frmPDetails.h"

namespace {

using namespace reach;

// Uses the main-window fixture on the desktop runtime, with one project whose floor has lines of
// every kind, so each grid has rows to click.
class ReachedWindows : public MainWinTest {
protected:
    void SetUp() override
    {
        MainWinTest::SetUp();
        // This comes after the base SetUp, so this runtime choice is the one left in place.
        ui::setRuntime(nullptr); // the desktop one
        floorWithLines();
    }

    // One project "P1" with floor 1 and a few lines of each kind.
    static void floorWithLines()
    {
        auto add = [](const char* table, TestData::Fields fields) { TestData::insert(table, fields); };
        add("Projects", {{"ProjectID", "P1"}});
        // Ties project P1 to section 1, the section the test opens.
        add("Project Sections", {{"ProjectID", "P1"}, {"SectionID", 1}, {"MWB", 0.23}, {"SWB", 0.115}});
        add("Sections", {{"SectionID", 1}, {"SectionName", "GROUND FLOOR"}, {"Margin", 0.0}, {"LMargin", 0.0}});
        // masters the lines name
        add("Structures", {{"StructureID", 1}, {"StructureName", "DOOR"}, {"L", 1.0}, {"H", 2.1}, {"Area", 2.1},
                           {"fl", 5.2}, {"fb", 0.1}, {"fh", 0.075}});
        add("Frames", {{"fType", 1}, {"Desc", "TEAK WOOD"}});
        add("Shutters", {{"sType", 1}, {"Desc", "FLUSH"}});
        add("Floorings", {{"fType", 1}, {"Desc", "VITRIFIED TILES"}});
        add("Masonries", {{"StructureID", 6}, {"Desc", "BRICK WALL"}});
        // These five concrete masters match the types of the project's concrete lines below.
        for (auto [id, desc] : std::initializer_list<std::pair<int, const char*>>{
                 {180, "FOOTING"}, {190, "STRIP FOOTING"}, {100, "ROUND COLUMN"}, {801, "SLOPED ROOF"}, {500, "BEAM"}})
            add("Concretes", {{"StructureID", id}, {"Desc", desc}, {"SR", 1.0}});
        // the floor's lines
        add("Project Structures", {{"ProjectID", "P1"}, {"SectionID", 1}, {"StructureID", 1}, {"StructureDesc", "D1"},
                                   {"l", 1.0}, {"b", 0.23}, {"h", 2.1}, {"nos", 2.0}, {"Area", 4.2}, {"volume", 0.97},
                                   {"fl", 5.2}, {"fb", 0.1}, {"fh", 0.075}, {"fType", 1}, {"sType", 1}});
        add("Project Rooms", {{"ProjectID", "P1"}, {"SectionID", 1}, {"RoomID", 1}, {"RoomDesc", "Living"},
                              {"l", 4.0}, {"b", 3.5}, {"nos", 1.0}, {"Area", 14.0}, {"h", 0.1}, {"skirting", 0.1},
                              {"lskirting", 15.0}, {"fType", 1}});
        add("Project Ceilings", {{"ProjectID", "P1"}, {"SectionID", 1}, {"CeilID", 1}, {"CeilDesc", "Living"},
                                 {"l", 4.0}, {"b", 3.5}, {"nos", 1.0}, {"Area", 14.0}});
        add("Project TWalls", {{"ProjectID", "P1"}, {"SectionID", 1}, {"ID", 1}, {"Desc", "Kitchen dado"},
                               {"l", 3.0}, {"h", 0.6}, {"nos", 1.0}, {"Area", 1.8}, {"fType", 1}});
        add("Project Masonries", {{"ProjectID", "P1"}, {"SectionID", 1}, {"StructureID", 6}, {"Desc", "Brick Wall"},
                                  {"l", 10.0}, {"b", 0.23}, {"h", 3.0}, {"nos", 1.0}, {"volume", 6.9}});
        int n = 0;
        // They are inserted in the order 180, 190, 100, 801, 500, while the walk expects the grid
        // in type order. Row 1 is 100 (frmCyl) and row 5 is 801 (frmTrp2).
        for (int type : {180, 190, 100, 801, 500})
            add("Project Concretes", {{"ProjectID", "P1"}, {"SectionID", 1}, {"StructureID", type},
                                      {"Desc", QStringLiteral("Member %1").arg(++n)}, {"L", 1.0}, {"B", 0.3},
                                      {"H", 0.5}, {"Nos", 1.0}, {"Volume", 0.15}});
        add("Project SR", {{"ProjectID", "P1"}, {"SectionID", 1}, {"StructureID", 500}, {"Desc", "Beam"}, {"SR", 1.0}});
        // works of each kind of sheet, each with one line
        add("WCats", {{"CatID", 1}, {"CatName", "CIVIL"}});
        add("Work Types", {{"TypeID", 1}, {"TypeName", "GENERAL"}, {"CatID", 1}});
        // Each sheet gets a work master carrying its measurement kind, a project line and one
        // segment. That segment is row 1 of the sheet's grid, where the editor is opened.
        for (const SheetOf& w : sheets()) {
            add("Works", {{"WorkID", w.work}, {"WorkName", QStringLiteral("WORK %1").arg(w.work)}, {"TypeID", 1},
                          {"Unit", "CUM"}, {"Discontinued", false}, {"Measurement", w.kind}});
            add("Project Works", {{"ProjectID", "P1"}, {"SectionID", 1}, {"WorkID", w.work}, {"Quantity", 2.0},
                                  {"MarketRate", 100.0}, {"WorkDescription", QStringLiteral("work %1").arg(w.work)}});
            add("PWork Segments", {{"ProjectID", "P1"}, {"SectionID", 1}, {"WorkID", w.work}, {"SegmentID", 1},
                                   {"SegmentDesc", "Hall"}, {"Nos", "1"}, {"L", "2"}, {"B", "1"}, {"H", "1"},
                                   {"Quantity", "2"}});
        }
    }

    // A work of each kind of sheet: its measurement, the sheet and the sheet's row editor.
    struct SheetOf {
        int work;
        const char* kind;
        const char* sheet;
        const char* editor; // null: none for this line (a deduction sheet, a steel sheet)
    };
    // Built once and shared by the data setup and the walk, so grid row k of the works window must
    // list the k-th entry. That row order is by WorkID: 1001 to 1008, then 39001 to 39003.
    static const std::vector<SheetOf>& sheets()
    {
        static const std::vector<SheetOf> all = {
            {1001, "L", "frmPWL", "frmEdL"},         {1002, "LB", "frmPWLB", "frmEdLB"},
            {1003, "LBD", "frmPWLBD", nullptr},    {1004, "LH", "frmPWLH", "frmEdLH"},
            {1005, "LHD", "frmPWLHD", nullptr},    {1006, "LBH", "frmPWLBH", "frmEdLBH"},
            {1007, "LBHD", "frmPWLBHD", nullptr}, {1008, "Nos", "frmPWNos", "frmEdNos"},
            {39001, "L", "frmPWSL", nullptr},       {39002, "LB", "frmPWSLB", nullptr},
            {39003, "Nos", "frmPWSNos", nullptr},
        };
        return all;
    }

};

} // namespace

TEST_F(ReachedWindows, EveryWindowOfTheHubAndOfItsWindowsShowsItsCaptionsWholeAndClearOfItsBoxes)
{
    MDIMain& m = showMain();
    // The project and section the hub opens with, matching floorWithLines.
    gOpenProjectID = QStringLiteral("P1");
    gOpenSectionID = QStringLiteral("1");
    std::vector<Reach> fromHub = {
        window("frmPStructures", press("cmdOpen"),
               {fromMenu("frmEdOpenings", cell("grd", 1), "mnuEdit"), window("frmFrames", press("cmdElipse")),
                window("frmShutters", press("cmdElipse1"))}),
        window("frmPRooms", press("cmdRooms"),
               {fromMenu("frmEdRooms", cell("grd", 1), "mnuEdit"), window("frmFloorings", press("cmdElipse"))}),
        window("frmPCeilings", press("cmdCeil"), {fromMenu("frmEdCeilings", cell("grd", 1), "mnuEdit")}),
        window("frmPTWalls", press("cmdTWalls"), {fromMenu("frmEdTWalls", cell("grd", 1), "mnuEdit")}),
        // members in type order: round, footing, strip, beam, sloped roof
        window("frmPConcretes", press("cmdConc"),
               {fromMenu("frmCyl", cell("grd", 1), "mnuEdit"), fromMenu("frmTrp", cell("grd", 2), "mnuEdit"),
                fromMenu("frmTrp1", cell("grd", 3), "mnuEdit"), fromMenu("frmEdConcretes", cell("grd", 4), "mnuEdit"),
                fromMenu("frmTrp2", cell("grd", 5), "mnuEdit"), window("frmConcretes", press("cmdElipse"))}),
        window("frmPSectionsN", press("cmdFloors"),
               {fromMenu("frmEdMasonries", cell("grd", 1), "mnuEdit"), window("frmMasonries", press("Command1")),
                window("frmSections", press("cmdElipse")), window("frmPCL", press("cmdCL")),
                window("frmPCL", press("cmdSCL")), window("frmCopyToF", press("cmdCT"))}),
        window("frmPSR", press("cmdSR")),
    };
    // Each of these works-window pop-up items opens from row 1 of the works grid.
    std::vector<Reach> fromWorks = {
        window("frmWorks", press("cmdElipse")),
        window("frmEstCr", press("cmdReports")),
        fromMenu("frmRAEst", cell("grd", 1), "mnura"),
        fromMenu("frmCopyTo", cell("grd", 1), "mnuCT"),
        fromMenu("frmCopyRatesTo", cell("grd", 1), "mnuCRT"),
        fromMenu("frmAdjustRates", cell("grd", 1), "mnuAR"),
    };
    int row = 0;
    // The k-th sheet opens from row k. Five sheets have an editor, each opened from row 1 of that
    // sheet's own grid.
    for (const auto& w : sheets())
        fromWorks.push_back(fromMenu(w.sheet, cell("grd", ++row), "mnuDet",
                                     w.editor ? std::vector{fromMenu(w.editor, cell("grd", 1), "mnuEdit")}
                                              : std::vector<Reach>{}));
    fromHub.push_back(window("frmPWorks", press("cmdWorks"), fromWorks));
    // The hub is the root, opened through the main window's menu item; "main" begins every path.
    const Reach hub = window("frmPDetails", command(m.mnuPDet), fromHub);
    Driver d;
    Walker walker(m);
    walker.walk(d, hub, QStringLiteral("main"));
    // A final step with no action: run returns once the main window is back and this step is
    // taken.
    d.then("back to the main window", [&] { return Driver::noMessage() && Driver::backToMain(m); }, {});
    // start does nothing, since every action comes from the steps; the 10000 ms limit applies to
    // each step.
    d.run([] {}, 10000);
    // A full walk records 50 windows: the hub, 4 structure, 3 room, 2 ceiling, 2 wall, 7 concrete,
    // 7 floor and 1 SR window, plus 23 works windows (1, 6 menu items, 11 sheets, 5 editors). The
    // list is printed when fewer than 41 came up.
    EXPECT_GT(walker.shown.size(), 40) << walker.shown.join(QLatin1Char(' ')).toStdString();
}

