// The wall section of a floor: the layer lengths that follow from the centre lines
// and junctions, the fields that copy into their twins, the save with its checks and
// its one transaction, the load of a floor, Delete and Exit.
#include "WallsFixture.h"

#include <functional>

using namespace ui;

// Project P1 has floors 1 and 2. The tests rely on openWalls() with no arguments landing on floor
// 1, and on stored() reading floor 1 unless a floor is given.
class WallSection : public WallsTest {
protected:
    void SetUp() override
    {
        WallsTest::SetUp();
        addProject("P1");
        addProjectFloor("P1", 1, "FIRST FLOOR");
        addProjectFloor("P1", 2, "SECOND FLOOR");
    }
};

TEST_F(WallSection, TheWindowAsDesigned)
{
    // The colour is set before the window opens. Form_Activate then applies it to the form, its
    // five frames and the grid's background.
    gBgColor = 0x00C0FFEE;
    auto& f = openWalls();
    f.Form_Activate();
    EXPECT_EQ(f.Caption(), "Project Walls");
    EXPECT_EQ(f.BackColor(), 0x00C0FFEEu);
    for (Frame* fr : {&f.fraMain, &f.fraSub, &f.fraB, &f.fraH, &f.fraL})
        EXPECT_EQ(fr->BackColor(), 0x00C0FFEEu) << fr->Name().toStdString();
    EXPECT_EQ(f.grd.BackColorBkg(), 0x00C0FFEEu);
    EXPECT_EQ(f.fraMain.Caption(), "&Double Bricked");
    EXPECT_EQ(f.fraSub.Caption(), "&Single Bricked");
    EXPECT_EQ(f.fraB.Caption(), "Breadths");
    EXPECT_EQ(f.fraH.Caption(), "Heights");
    EXPECT_EQ(f.fraL.Caption(), "Lengths");

    struct Caption {
        Control& c;
        const char* text;
    };
    const Caption captions[] = {
        {f.lblProjectID, "&Project ID"}, {f.lblSectionID, "&Floor ID"}, {f.lblMWB, "&Breadth"},
        {f.lblCL, "&Centre Line"},       {f.cmdCL, "&Calculate"},       {f.lblMJn, "&T Junctions"},
        {f.lblSWB, "B&readth"},          {f.lblSCL, "&Sub Centre Line"}, {f.cmdSCL, "C&alculate"},
        {f.lblSJn, "T &Junctions"},      {f.lblSSJn, "T J&unctions"},   {f.lblB2, "B2 - BASEMENT"},
        {f.lblB3, "B3 - FOUNDATION"},    {f.lblB4, "B4 - PCC"},         {f.lblB5, "B5 - EARTH WORK"},
        {f.lblHMain, "Double &Bricked"}, {f.lblHSub, "Single B&ricked"}, {f.lblH2, "H2"},
        {f.lblH5, "H5"},                 {f.lblLMain, "Double Bricked"}, {f.lblLSub, "Single Bricked"},
        {f.lblL2, "L2"},                 {f.lblL5, "L5"},               {f.lblFA, "&Floor Area"},
        {f.lblOP, "&Outer Walls"},       {f.lblOPL, "&L"},              {f.lblMWH, "&H"},
        {f.lblEP, "&Electrification Points per Room"}, {f.lblPP, "P&lumbing Points per Floor"},
        {f.cmdOK, "&Save"},              {f.cmdDel, "&Delete"},         {f.cmdCancel, "E&xit"},
        {f.cmdCT, "Copy &To"},           {f.cmdDet, "De&tails"},        {f.lblStructureID, "&Structure"},
        {f.lblDesc, "&Description"},     {f.lblL, "&L"},                {f.lblB, "&B"},
        {f.lblH, "&H"},                  {f.lblNos, "&Nos"},
    };
    // Each entry is either a Label or a CommandButton. Anything else would make the reference cast
    // throw std::bad_cast.
    for (const Caption& c : captions) {
        QString shown;
        if (auto* l = dynamic_cast<Label*>(&c.c))
            shown = l->Caption();
        else
            shown = dynamic_cast<CommandButton&>(c.c).Caption();
        EXPECT_EQ(shown, c.text) << c.c.Name().toStdString();
    }
    // cmdCancel is the window's Cancel button, and the floor name cannot be typed into.
    EXPECT_TRUE(f.cmdCancel.Cancel());
    EXPECT_TRUE(f.txtSName.Locked());

    const QString mainTip = "Total center to centre length of main walls.";
    const QString subTip = "Total center to centre length of partition walls.";
    EXPECT_EQ(f.txtCL.ToolTipText(), mainTip);
    EXPECT_EQ(f.txtSCL.ToolTipText(), subTip);
    EXPECT_EQ(f.txtMJn.ToolTipText(), "No of T junctions in main walls");
    EXPECT_EQ(f.txtSJn.ToolTipText(), "Junctions with main wall");
    EXPECT_EQ(f.txtSSJn.ToolTipText(), "Junctions with partition wall");
    EXPECT_EQ(f.txtOP.ToolTipText(), "Total length of outer walls.");
    // All five main layer lengths share the main centre line's tip, and the partition layer
    // lengths share the partition one.
    for (TextBox* l : {&f.txtMWL, &f.txtMBL, &f.txtMFL, &f.txtMPL, &f.txtMEL})
        EXPECT_EQ(l->ToolTipText(), mainTip);
    for (TextBox* l : {&f.txtSWL, &f.txtSBL, &f.txtSFL, &f.txtSPL, &f.txtSEL})
        EXPECT_EQ(l->ToolTipText(), subTip);
    EXPECT_EQ(f.txtDesc.ToolTipText(),
              "Give unique description so that it can be identified later.Eg: Beam A,Beam B,etc.");

    // the preset lists
    EXPECT_EQ(listOf(f.cmbMWB), "0.20|0.21|0.22|0.23|0.24|0.25|0.26|0.27|0.28|0.29|0.30");
    EXPECT_EQ(listOf(f.cmbSWB), "0.10|0.11|0.12|0.13|0.14|0.15|0.16|0.17|0.18|0.19|0.20");
    // Several boxes named txt are combo boxes and carry this height list.
    for (ComboBox* b : {&f.cmbMFB, &f.cmbMPB, &f.cmbMEB, &f.txtMBH, &f.txtSBH, &f.txtMFH, &f.txtSFH, &f.txtMEH,
                        &f.txtSEH})
        EXPECT_EQ(listOf(*b), "0.30|0.45|0.60|0.75|0.80|0.90|1.00") << b->Name().toStdString();
    for (ComboBox* b : {&f.cmbMBB, &f.cmbSBB, &f.cmbSFB, &f.cmbSPB, &f.cmbSEB})
        EXPECT_EQ(listOf(*b), "0.30|0.45|0.60|0.75|0.90|1.00") << b->Name().toStdString();
    EXPECT_EQ(listOf(f.cmbMPH), "0.05|0.10|0.15|0.20|0.25");
    EXPECT_EQ(listOf(f.cmbSPH), "0.05|0.10|0.15|0.20|0.25");
    // The three spot checks fit steps of 0.01 up to 0.30 at index 20, then steps of 0.05 to 1.00
    // at index 34.
    EXPECT_EQ(f.cmbB.ListCount(), 35);
    EXPECT_EQ(f.cmbB.List(20), "0.30");
    EXPECT_EQ(f.cmbB.List(21), "0.35");
    EXPECT_EQ(f.cmbB.List(34), "1.00");
    EXPECT_EQ(listOf(f.cmbH), "0.10|0.12|0.15|0.20|0.23|0.25|0.30|0.35|0.40|0.45|0.50|0.55|0.60|0.65|0.70|0.75|0.80|"
                              "0.85|0.90|0.95|1.00");
    EXPECT_EQ(f.txtNos.Text(), "1");

    // the masonry grid and its menu
    EXPECT_EQ(f.grd.Cols(), 7);
    QStringList titles;
    for (int c = 0; c < 7; ++c)
        titles << f.grd.TextMatrix(0, c);
    EXPECT_EQ(titles.join('|'), "ID|Description | L | B | H | Nos | Volume");
    // The column widths add up to 700 + 6 × 1000 = 6700, and the grid itself is 7000 wide.
    EXPECT_EQ(f.grd.ColWidth(0), 700);
    for (int c = 1; c < 7; ++c)
        EXPECT_EQ(f.grd.ColWidth(c), 1000);
    EXPECT_EQ(f.grd.Width(), 7000);
    QStringList items;
    for (Menu* m : f.mnugrd.items())
        items << m->Caption();
    EXPECT_EQ(items.join('|'), "&Edit|&Insert|&Delete|Delete &All|-|&Cancel menu");
    EXPECT_FALSE(f.mnugrd.Visible());
    clickCell(f.grd, 1, 1, vbRightButton); // other buttons open nothing
    EXPECT_TRUE(runtime.popupsShown().isEmpty());

    // the cross-section is drawn and labelled
    EXPECT_FALSE(f.Picture1.Picture().isNull());
    // sectionLabels() is called on the class rather than on the open window.
    EXPECT_EQ(frmPSectionsN::sectionLabels().join('|'),
              "1.Earth|2.Sand Bed|3.PCC|4.Foundation|5.Basement|6.Wall|G.L.|B1|B4");
}

// The rights are read when the window activates. The first window is unloaded so that g is built
// afresh with the granted rights.
TEST_F(WallSection, TheDeleteAndFloorMasterButtonsFollowTheUsersRights)
{
    gRightDelete = false;
    gRightMasters = false;
    auto& f = openWalls();
    f.Form_Activate();
    EXPECT_FALSE(f.cmdDel.Enabled());
    EXPECT_FALSE(f.cmdElipse.Enabled());
    f.Unload();
    gRightDelete = gRightMasters = true;
    auto& g = openWalls();
    g.Form_Activate();
    EXPECT_TRUE(g.cmdDel.Enabled());
    EXPECT_TRUE(g.cmdElipse.Enabled());
}

// Worked cases: 10 − 4 × 0.23 / 2 = 9.54. For partitions, 8 − (3 + 2) × 0.12 / 2 = 7.7. 1 − 10 ×
// 0.3 / 2 = −0.5. With an earth work breadth of 1 the PCC length follows it at 8, and a main wall
// with no breadth shows an empty length.
TEST_F(WallSection, EachLayerLengthIsTheCentreLineLessHalfItsBreadthForEveryJunction)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> typed; // field, text
        std::vector<std::pair<const char*, const char*>> shown;
    };
    const Case cases[] = {
        {"main walls", {{"txtCL", "10"}, {"txtMJn", "4"}, {"cmbMWB", "0.23"}}, {{"txtMWL", "9.54"}}},
        {"partition walls",
         {{"txtSCL", "8"}, {"txtSJn", "3"}, {"txtSSJn", "2"}, {"cmbSWB", "0.12"}},
         {{"txtSWL", "7.7"}}},
        {"below zero, shown as it is", {{"txtCL", "1"}, {"txtMJn", "10"}, {"cmbMWB", "0.3"}}, {{"txtMWL", "-0.5"}}},
        {"every main layer from its own breadth",
         {{"txtCL", "10"}, {"txtMJn", "4"}, {"cmbMBB", "0.45"}, {"cmbMFB", "0.6"}, {"cmbMEB", "1"}},
         {{"txtMBL", "9.1"}, {"txtMFL", "8.8"}, {"txtMEL", "8"}, {"txtMPL", "8"}, {"txtMWL", ""}}},
        {"every partition layer",
         {{"txtSCL", "8"}, {"txtSJn", "3"}, {"txtSSJn", "1"}, {"cmbSBB", "0.3"}, {"cmbSFB", "0.45"},
          {"cmbSEB", "0.6"}},
         {{"txtSBL", "7.4"}, {"txtSFL", "7.1"}, {"txtSEL", "6.8"}, {"txtSPL", "6.8"}, {"txtSWL", ""}}},
        {"a breadth that is no number empties its length",
         {{"txtCL", "10"}, {"txtMJn", "4"}, {"cmbMWB", "0.3"}, {"cmbMWB", "\b"}},
         {{"txtMWL", ""}}},
    };
    // Each case gets a fresh floor 9, which is unloaded and deleted afterwards so that no typed
    // value carries over to the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addProjectFloor("P1", 9, "EMPTY");
        auto& f = openWalls("P1", "9");
        for (const auto& [field, text] : c.typed)
            retype(*f.control(field), text);
        for (const auto& [field, text] : c.shown)
            EXPECT_EQ(textOf(f, field), text) << field;
        f.Unload();
        gConn.execute("delete from [Project Sections] where [SectionID] = 9");
    }
}

TEST_F(WallSection, TheMasonryLengthListOffersTheMainAndPartitionLengthsAtItsBreadth)
{
    auto& f = openWalls();
    retype(f.txtCL, "10");
    retype(f.txtMJn, "4");
    retype(f.txtSCL, "8");
    retype(f.txtSJn, "3");
    retype(f.txtSSJn, "2"); // partitions meeting partitions do not count here
    retype(f.cmbB, "0.3");
    // At breadth 0.3 the list offers 10 − 4 × 0.3 / 2 = 9.4 and 8 − 3 × 0.3 / 2 = 7.55. The first
    // entry becomes the text.
    EXPECT_EQ(listOf(f.cmbL), "9.4|7.55");
    EXPECT_EQ(f.cmbL.Text(), "9.4");
    choose(f.cmbB, "0.20");
    // At 0.20 the lengths are 10 − 0.4 = 9.6 and 8 − 0.3 = 7.7.
    EXPECT_EQ(listOf(f.cmbL), "9.6|7.7");
    EXPECT_EQ(f.cmbL.Text(), "9.6");
}

TEST_F(WallSection, TypedMainHeightsCopyToTheirTwinsAndPickedOnesDoNot)
{
    auto& f = openWalls();
    // The main wall height copies to the partition height in the same way as the four pairs below.
    retype(f.txtMWH, "3");
    EXPECT_EQ(f.txtSWH.Text(), "3");
    for (auto [main, twin] : {std::pair{&f.txtMBH, &f.txtSBH}, std::pair{&f.txtMFH, &f.txtSFH},
                              std::pair{&f.txtMEH, &f.txtSEH}, std::pair{&f.cmbMPH, &f.cmbSPH}}) {
        SCOPED_TRACE(main->Name().toStdString());
        retype(*main, "0.4");
        EXPECT_EQ(twin->Text(), "0.4");
        retype(*twin, "0.7"); // the partition height on its own
        EXPECT_EQ(main->Text(), "0.4");
        // Picking from the list leaves the twin at 0.7, while typing copies to the twin.
        choose(*main, 1); // picked from the list
        EXPECT_EQ(main->Text(), main->List(1));
        EXPECT_EQ(twin->Text(), "0.7");
    }
}

TEST_F(WallSection, AnEarthWorkBreadthReplacesThePCCBreadthOnItsSide)
{
    auto& f = openWalls();
    retype(f.txtCL, "10");
    retype(f.txtMJn, "2");
    retype(f.cmbMPB, "0.5");
    choose(f.cmbMEB, "0.60");
    // Picking the earth work breadth overwrites the typed PCC breadth, so both lengths are 10 − 2
    // × 0.6 / 2 = 9.4.
    EXPECT_EQ(f.cmbMPB.Text(), "0.60");
    EXPECT_EQ(f.txtMPL.Text(), "9.4");
    EXPECT_EQ(f.txtMEL.Text(), "9.4");
    retype(f.txtSCL, "6");
    retype(f.txtSJn, "2");
    retype(f.cmbSEB, "0.9");
    EXPECT_EQ(f.cmbSPB.Text(), "0.9");
    // The partition side gives 6 − 2 × 0.9 / 2 = 5.1, and the main PCC breadth stays at 0.60.
    EXPECT_EQ(f.txtSPL.Text(), "5.1");
    EXPECT_EQ(f.cmbMPB.Text(), "0.60");
}

TEST_F(WallSection, NumberFieldsTakeNoLettersAndPlumbingPointsTakeAnyKey)
{
    auto& f = openWalls();
    for (const char* field : {"txtCL", "cmbMWB", "txtMBH", "txtMWL", "txtFA", "txtOP", "txtEPoints", "cmbL", "cmbB",
                              "cmbH", "txtNos", "txtSSJn"}) {
        SCOPED_TRACE(field);
        retype(*f.control(field), "1a2.5,x-");
        // Letters and the comma are dropped, while digits, the point and the minus sign are kept.
        EXPECT_EQ(textOf(f, field), "12.5-");
    }
    retype(f.txtPPoints, "4 taps");
    // The plumbing points box takes any text, and the save stores only its number, 2.5.
    EXPECT_EQ(f.txtPPoints.Text(), "4 taps");
}

TEST_F(WallSection, SavedFiguresLoadBackAndTheLengthsAreWorkedOutAgain)
{
    auto& f = openWalls();
    const std::vector<std::pair<const char*, const char*>> typed{
        {"txtCL", "10"},    {"txtMJn", "4"},     {"cmbMWB", "0.23"},  {"txtSCL", "8"},     {"txtSJn", "3"},
        {"txtSSJn", "1"},   {"cmbSWB", "0.12"},  {"cmbMBB", "0.45"},  {"cmbSBB", "0.3"},   {"cmbMFB", "0.6"},
        {"cmbSFB", "0.45"}, {"cmbMEB", "0.9"},   {"cmbSEB", "0.75"},  {"txtMWH", "3"},     {"txtMBH", "0.6"},
        {"txtMFH", "0.9"},  {"txtMEH", "1.2"},   {"cmbMPH", "0.15"},  {"txtFA", "120.5"},  {"txtOP", "42"},
        {"txtEPoints", "3"}, {"txtPPoints", "2.5 taps"},
    };
    for (const auto& [field, text] : typed)
        retype(*f.control(field), text);
    // Typed after the main heights, these values are not overwritten by their twins.
    retype(f.txtSFH, "0.75"); // a partition height of its own
    retype(f.txtMBL, "7.25"); // a length typed over
    EXPECT_EQ(f.txtMWL.Text(), "9.54");
    save(f);

    // Lengths are worked out as above, for example SWL = 8 − (3 + 1) × 0.12 / 2 = 7.76 and MEL =
    // 10 − 4 × 0.9 / 2 = 8.2. MPL and MPB follow the earth work values. MBL keeps the 7.25 that
    // was typed over.
    const std::vector<std::pair<const char*, double>> expected{
        {"CL", 10},    {"SCL", 8},    {"MWB", 0.23},  {"SWB", 0.12}, {"MFB", 0.6},   {"SFB", 0.45}, {"MBB", 0.45},
        {"SBB", 0.3},  {"MEB", 0.9},  {"SEB", 0.75},  {"MWH", 3},    {"SWH", 3},     {"MFH", 0.9},  {"SFH", 0.75},
        {"MBH", 0.6},  {"SBH", 0.6},  {"MEH", 1.2},   {"SEH", 1.2},  {"MPH", 0.15},  {"SPH", 0.15}, {"MWL", 9.54},
        {"SWL", 7.76}, {"MFL", 8.8},  {"SFL", 7.1},   {"MBL", 7.25}, {"SBL", 7.4},   {"MEL", 8.2},  {"SEL", 6.5},
        {"EP", 3},     {"PLP", 2.5},  {"MJn", 4},     {"SJn", 3},    {"SSJn", 1},    {"OP", 42},    {"FloorArea", 120.5},
        {"MPL", 8.2},  {"SPL", 6.5},  {"MPB", 0.9},   {"SPB", 0.75},
    };
    for (const auto& [column, v] : expected)
        EXPECT_DOUBLE_EQ(stored(column).toDouble(), v) << column;
    EXPECT_EQ(stored("SectionName").toString(), "FIRST FLOOR");

    // loading the floor again shows what was stored, the lengths worked out again
    choose(f.cmbSectionID, "2");
    // Floor 2 has no figures, and switching back reloads floor 1. MBL shows 10 − 4 × 0.45 / 2 =
    // 9.1 again, not the stored 7.25.
    EXPECT_EQ(f.txtCL.Text(), "0");
    choose(f.cmbSectionID, "1");
    EXPECT_EQ(f.txtCL.Text(), "10");
    EXPECT_EQ(f.txtSFH.Text(), "0.75");
    EXPECT_EQ(f.txtSWH.Text(), "3");
    EXPECT_EQ(f.txtMBL.Text(), "9.1");
    EXPECT_EQ(f.txtFA.Text(), "120.5");
    EXPECT_EQ(f.txtPPoints.Text(), "2.5");
    EXPECT_EQ(f.cmbMPB.Text(), "0.9");
}

TEST_F(WallSection, TheNameIsSavedInCapitalsAnAreaOfNothingAsNoValueAndEmptyLengthsAsZero)
{
    addFloorName(1, "First Floor");
    auto& f = openWalls();
    // The name comes from the floor master as typed, and the save stores it in capitals.
    EXPECT_EQ(f.txtSName.Text(), "First Floor"); // the floor master's name
    retype(f.txtCL, "1");
    retype(f.txtMJn, "10");
    retype(f.cmbMWB, "0.3");
    EXPECT_EQ(f.txtMWL.Text(), "-0.5");
    retype(f.txtFA, "0");
    save(f);
    EXPECT_EQ(stored("SectionName").toString(), "FIRST FLOOR");
    // Both a zero and an emptied floor area are saved as null, which loads back as an empty box.
    EXPECT_TRUE(stored("FloorArea").isNull());
    EXPECT_DOUBLE_EQ(stored("MWL").toDouble(), -0.5);
    EXPECT_EQ(stored("MBL").toDouble(), 0); // no breadth, no length
    EXPECT_EQ(f.txtMBL.Text(), "");
    retype(f.txtFA, "\b");
    save(f);
    EXPECT_TRUE(stored("FloorArea").isNull());
    choose(f.cmbSectionID, "1");
    EXPECT_EQ(f.txtFA.Text(), "");
}

TEST_F(WallSection, AFloorTheProjectsWindowAddedLoadsAndSaves)
{
    // Floor 2 comes from the fixture with no figures, so it loads as zeros and empty boxes without
    // a message. Its save still seeds the steel percentages from the concrete types.
    addConcreteType(201, "BEAM", 1.5);
    auto& f = openWalls("P1", "2");
    EXPECT_TRUE(runtime.messages().empty());
    EXPECT_EQ(f.txtSName.Text(), "SECOND FLOOR");
    EXPECT_EQ(f.txtCL.Text(), "0");
    EXPECT_EQ(f.cmbMWB.Text(), "0");
    EXPECT_EQ(f.txtFA.Text(), "");
    EXPECT_EQ(f.txtMWL.Text(), ""); // no breadth yet
    save(f);
    EXPECT_EQ(rows("select [StructureID], [Desc], [SR] from [Project SR] where [SectionID] = 2"), "201|BEAM|1.5");
}

TEST_F(WallSection, SaveChecksTheProjectFloorAndNameInOrderAndWritesNothingThen)
{
    addProject("P2"); // no floors
    auto& f = openWalls("P2", "");
    EXPECT_EQ(f.cmbSectionID.Text(), "");
    // Floor is checked first, then project, then name. Each refusal moves the focus to the box at
    // fault.
    runtime.expectMessage("Floor can't be blank");
    click(f.cmdOK);
    EXPECT_EQ(runtime.focused(), &f.cmbSectionID);
    f.cmbProjectID.setText("");
    runtime.expectMessage("Project ID can't be blank");
    click(f.cmdOK);
    EXPECT_EQ(runtime.focused(), &f.cmbProjectID);
    f.Unload();

    gConn.execute("update [Project Sections] set [SectionName] = '' where [SectionID] = 1");
    auto& g = openWalls();
    retype(g.txtCL, "10");
    runtime.expectMessage("Floor Name can't be blank");
    click(g.cmdOK);
    EXPECT_EQ(runtime.focused(), &g.txtSName);
    // The refused save wrote neither the figures nor the steel rows.
    EXPECT_EQ(stored("CL").toDouble(), 0);
    EXPECT_EQ(count("Project SR"), 0);
}

TEST_F(WallSection, ASaveSeedsTheSteelPercentagesTheFloorLacksAndKeepsTheOthers)
{
    addConcreteType(101, "COLUMN", 2);
    addConcreteType(201, "BEAM", 1.5);
    TestData::insert("Project SR",
                     {{"ProjectID", "P1"}, {"SectionID", 1}, {"StructureID", 201}, {"Desc", "Beam"}, {"SR", 3.25}});
    auto& f = openWalls();
    save(f);
    // 101 is added with the type's default of 2. The existing 201 keeps its own description and
    // 3.25.
    EXPECT_EQ(rows("select [StructureID], [Desc], [SR] from [Project SR] where [SectionID] = 1 order by [StructureID]"),
              "101|COLUMN|2;201|Beam|3.25");
}

TEST_F(WallSection, AFailedSaveLeavesTheFloorAsStoredAndTheWindowAsTyped)
{
    addConcreteType(201, "BEAM", 1.5);
    addMasonryType(5, "BASEMENT");
    addMasonry("P1", 1, 5, "Old basement", 10, 0.45, 0.6, 1, 2.7);
    gConn.execute("update [Project Sections] set [CL] = 7 where [SectionID] = 1");
    auto& f = openWalls();
    retype(f.txtCL, "12");
    // The save inserts into Project Masonries, where this trigger aborts. The floor's CL, the
    // steel rows and the old masonry line are all as they were, so the writes share one
    // transaction.
    gConn.execute("create temp trigger refuse before insert on [Project Masonries] "
                  "begin select raise(abort, 'The disk is full.'); end");
    runtime.expectMessageContaining("The disk is full.");
    click(f.cmdOK);
    EXPECT_EQ(stored("CL").toDouble(), 7);
    EXPECT_EQ(count("Project SR"), 0);
    EXPECT_EQ(rows("select [Desc] from [Project Masonries]"), "Old basement");
    // The window keeps the typed CL and the grid line, so a later save can succeed once the
    // trigger is gone.
    EXPECT_EQ(f.txtCL.Text(), "12");
    EXPECT_EQ(gridRows(f.grd), "5|Old basement|10|0.45|0.6|1|2.7");

    gConn.execute("drop trigger refuse");
    save(f);
    EXPECT_EQ(stored("CL").toDouble(), 12);
}

TEST_F(WallSection, DeleteShowsTheFloorNowInTheBoxAndASaveAfterItKeepsThatFloorsData)
{
    addMasonryType(6, "WALL");
    gConn.execute("update [Project Sections] set [CL] = 11, [MWB] = 0.23, [MFB] = 0.6 where [SectionID] = 1");
    gConn.execute("update [Project Sections] set [CL] = 22, [MWB] = 0.3 where [SectionID] = 2");
    addMasonry("P1", 1, 6, "Wall one", 10, 0.23, 3, 1, 6.9);
    auto& f = openWalls();
    EXPECT_EQ(f.txtCL.Text(), "11");

    // No keeps everything
    runtime.expectMessage("Are you sure? You cannot undo this action.", vbNo);
    click(f.cmdDel);
    EXPECT_EQ(count("Project Sections"), 2);
    // The question is asked with Yes/No buttons and the critical icon.
    EXPECT_EQ(runtime.messages().back().buttons, vbYesNo + vbCritical);

    runtime.expectMessage("Are you sure? You cannot undo this action.", vbYes);
    click(f.cmdDel);
    EXPECT_EQ(count("Project Sections", "[SectionID] = 1"), 0);
    EXPECT_EQ(f.cmbSectionID.Text(), "2");
    // After the delete, floor 2 is loaded in full. MFB shows 0 rather than floor 1's 0.6, and the
    // grid is empty.
    EXPECT_EQ(f.txtCL.Text(), "22");
    EXPECT_EQ(f.cmbMWB.Text(), "0.3");
    EXPECT_EQ(f.cmbMFB.Text(), "0");
    EXPECT_EQ(f.txtSName.Text(), "SECOND FLOOR");
    EXPECT_EQ(gridRows(f.grd), "");
    save(f);
    EXPECT_EQ(stored("CL", 2).toDouble(), 22);
    // A save straight after the delete stores floor 2's own figures, and none of floor 1's masonry
    // moves to it.
    EXPECT_EQ(count("Project Masonries", "[SectionID] = 2"), 0);

    // the last floor: nothing of it is left on show
    runtime.expectMessage("Are you sure? You cannot undo this action.", vbYes);
    click(f.cmdDel);
    EXPECT_EQ(count("Project Sections"), 0);
    EXPECT_EQ(f.cmbSectionID.Text(), "");
    // With no floor left, every field is blank and Save is refused on the floor.
    for (const char* field : {"txtCL", "cmbMWB", "txtSName", "txtMWL", "txtMWH", "txtFA", "txtMJn", "txtPPoints"})
        EXPECT_EQ(textOf(f, field), "") << field;
    runtime.expectMessage("Floor can't be blank");
    click(f.cmdOK);
    EXPECT_EQ(count("Project Sections"), 0);
}

TEST_F(WallSection, ExitDropsTheEntriesAndTheFloorHandedOn)
{
    gOpenSectionID = "1";
    auto& f = openWalls();
    retype(f.txtCL, "10");
    // Exit unloads the window without saving and clears the floor that was handed to it.
    click(f.cmdCancel);
    EXPECT_FALSE(f.loaded());
    EXPECT_EQ(gOpenSectionID, "");
    EXPECT_EQ(stored("CL").toDouble(), 0);
}
