// The openings of a floor: an opening type fills the entry row, the sizes work the
// area, volume and frame length out, lines are added, inserted, saved with their
// frame and shutter types; the row editor rewrites a line.
#include "PerFloorFixture.h"

#include "components/frmEdOpenings.h"

using namespace ui;

class Openings : public PerFloorTest {
protected:
    void SetUp() override
    {
        PerFloorTest::SetUp();
        addProject("P1", {0, 1, 2, 3});
        addMaster("Frames", "fType", 5, "TEAK WOOD");
        addMaster("Shutters", "sType", 3, "FLUSH");
        addOpeningType(1, "DD1", 1.2, 2.1, 3.333);
    }

    // An entry row of the type, with the frame and shutter, added as a line.
    void addLine(frmPStructures& f, const QString& type, const QString& desc)
    {
        choose(f.cmbStructureID, type);
        retype(f.txtDesc, desc);
        choose(f.cmbFrame, "Teak Wood");
        choose(f.cmbShutter, "Flush");
        click(f.Command1);
    }
};

TEST_F(Openings, TheFrameLengthFollowsTheTypeNameAndTheSizes)
{
    struct Case {
        const char* name;
        double l, h;
        const char* frame;
    } cases[] = {
        {"DD1", 1.2, 2.1, "6.6"}, {"D1", 1.2, 2.1, "5.4"}, {"DW1", 1.2, 2.1, "5.4"}, {"AW2", 1.2, 1.5, "8.78"},
        {"KW3", 1, 1.2, "6.8"},   {"dd1", 1.2, 2.1, "3.33"}, {"AW", 1.2, 1.5, "3.33"},
    };
    int id = 10;
    for (const Case& c : cases)
        addOpeningType(id++, c.name, c.l, c.h, 3.333);
    auto& f = open<frmPStructures>();
    for (const Case& c : cases) {
        choose(f.cmbStructureID, c.name);
        EXPECT_EQ(f.txtFL.Text(), c.frame) << c.name;
        EXPECT_EQ(f.txtDesc.Text(), c.name);
        EXPECT_EQ(f.cmbB.Text(), "0.23");
    }
}

TEST_F(Openings, AreaAndVolumeAreRoundedAsEachSizeChanges)
{
    auto& f = open<frmPStructures>();
    choose(f.cmbStructureID, "DD1");
    EXPECT_EQ(f.txtArea.Text(), "2.52");
    retype(f.txtNos, "2");
    EXPECT_EQ(f.txtArea.Text(), "5.04");
    EXPECT_EQ(f.cmbVolume.Text(), "1.16");
    retype(f.txtNos, "1");
    retype(f.txtL, "0.5");
    retype(f.txtH, "0.25");
    EXPECT_EQ(f.txtArea.Text(), "0.12"); // an exact half goes to the even neighbour
    // letters are not taken; a text that is no number reads 0 and meets the zero check
    type(f.txtL, "x");
    EXPECT_EQ(f.txtL.Text(), "0.5");
    retype(f.txtL, "-");
    choose(f.cmbFrame, "Teak Wood");
    choose(f.cmbShutter, "Flush");
    runtime.expectMessage("Length can't be zero");
    click(f.Command1);
    EXPECT_EQ(runtime.focused(), &f.txtL);
    EXPECT_EQ(lines(f.grd), "");
}

TEST_F(Openings, NamesAreStoredAsTheirTypesAndAnUnknownOneAsNull)
{
    addProject("O'Brien", {1});
    auto& f = open<frmPStructures>("O'Brien", "1");
    choose(f.cmbStructureID, "DD1");
    retype(f.txtDesc, "D'1");
    choose(f.cmbFrame, "Teak Wood");
    gPickShutter = "Sal's Panel"; // handed back by the shutter master, never saved there
    f.activate();
    EXPECT_EQ(f.cmbShutter.Text(), "Sal's Panel");
    click(f.Command1);
    save(f);
    EXPECT_EQ(rows("select [StructureID], [StructureDesc], [l], [b], [h], [nos], [Area], [volume], [fl], [fType], "
                   "[sType] from [Project Structures] where [ProjectID] = 'O''Brien'"),
              "1|D'1|1.2|0.23|2.1|1|2.52|0.58|6.6|5|<null>");
    f.grdFill();
    EXPECT_EQ(lines(f.grd), "1|D'1|1.2|0.23|2.1|1|2.52|0.58|6.6|0.1|0.075|Teak Wood|");
}

TEST_F(Openings, InsertAddsBeforeTheLastLineAndEnterSaves)
{
    addOpeningType(2, "W1", 1, 1.2);
    auto& f = open<frmPStructures>();
    addLine(f, "DD1", "A");
    addLine(f, "W1", "B");
    EXPECT_EQ(f.grd.Rows(), 4);
    retype(f.txtDesc, "C");
    menu(f, 1, "mnuUpdate");
    EXPECT_EQ(f.grd.TextMatrix(3, 1), "C");
    EXPECT_EQ(f.grd.TextMatrix(4, 0), "");
    // adding does not compare descriptions: the same line twice
    click(f.Command1);
    EXPECT_EQ(f.grd.TextMatrix(4, 1), "C");
    runtime.expectMessage("Saved..");
    type(f.txtL, "\r");
    EXPECT_EQ(count("Project Structures"), 4);
}

TEST_F(Openings, AnEntryWithoutAChosenTypeOrWithZerosIsRefused)
{
    auto& f = open<frmPStructures>();
    runtime.expectMessage("Please select the ID once again.");
    click(f.Command1);
    EXPECT_EQ(runtime.focused(), &f.cmbStructureID);
    choose(f.cmbStructureID, "DD1");
    struct Case {
        TextBox* box;
        const char* message;
    } cases[] = {{&f.txtNos, "Nos can't be zero"}, {&f.txtArea, "Area can't be zero"},
                 {&f.cmbVolume, "Volume can't be zero"}};
    choose(f.cmbFrame, "Teak Wood");
    choose(f.cmbShutter, "Flush");
    for (const Case& c : cases) {
        choose(f.cmbStructureID, "DD1");
        retype(*c.box, "0");
        runtime.expectMessage(c.message);
        click(f.Command1);
        EXPECT_EQ(runtime.focused(), c.box);
    }
    EXPECT_EQ(lines(f.grd), "");
    // at most 50 characters of description
    retype(f.txtDesc, QString(60, QLatin1Char('x')));
    EXPECT_EQ(f.txtDesc.Text().size(), 50);
}

TEST_F(Openings, TheEditorRewritesTheLineAndTheTableChangesOnlyAtSave)
{
    auto& f = open<frmPStructures>();
    choose(f.cmbStructureID, "DD1");
    retype(f.txtDesc, "A");
    retype(f.txtH, "2.10");
    retype(f.txtNos, "2");
    choose(f.cmbFrame, "Teak Wood");
    choose(f.cmbShutter, "Flush");
    click(f.Command1);
    retype(f.txtDesc, "B");
    click(f.Command1);
    save(f);
    EXPECT_EQ(f.grd.TextMatrix(1, 4), "2.10");

    runtime.onModal<frmEdOpenings>([](frmEdOpenings& e) {
        EXPECT_EQ(e.cmbB.ListCount(), 2);
        click(e.cmdOK);
    });
    menu(f, 1, "mnuEdit");
    EXPECT_EQ(lines(f.grd).section(';', 0, 0), "1|A|1.2|0.23|2.1|2|5.04|1.16|6.6|0.1|0.075|Teak Wood|Flush");

    // a description another line holds is refused; in another case it is taken
    runtime.onModal<frmEdOpenings>([&](frmEdOpenings& e) {
        retype(e.txtDesc, "B");
        runtime.expectMessage("Give unique description so that it can be identified.");
        click(e.cmdOK);
        EXPECT_EQ(runtime.focused(), &e.cmdOK); // where the click left it
        retype(e.txtDesc, "b");
        retype(e.txtL, "2");
        click(e.cmdOK);
    });
    menu(f, 1, "mnuEdit");
    EXPECT_EQ(f.grd.TextMatrix(1, 1), "b");
    EXPECT_EQ(f.grd.TextMatrix(1, 6), "8.4");
    // Cancel keeps the line
    runtime.onModal<frmEdOpenings>([](frmEdOpenings& e) {
        retype(e.txtDesc, "Z");
        click(e.cmdCancel);
    });
    menu(f, 1, "mnuEdit");
    EXPECT_EQ(f.grd.TextMatrix(1, 1), "b");
    EXPECT_EQ(rows("select [StructureDesc], [l] from [Project Structures] where [StructureDesc] = 'A'"), "A|1.2");
    save(f);
    EXPECT_EQ(rows("select [StructureDesc], [l], [Area] from [Project Structures] order by rowid"), "b|2|8.4;B|1.2|5.04");
}

TEST_F(Openings, AnEditorErrorLeavesTheLineAsItWas)
{
    auto& f = open<frmPStructures>();
    addLine(f, "DD1", "A");
    runtime.onModal<frmEdOpenings>([&](frmEdOpenings& e) {
        retype(e.txtDesc, "Q");
        e.lblSrow.setCaption("7"); // the line is gone
        runtime.expectMessage("Subscript out of range");
        click(e.cmdOK);
    });
    menu(f, 1, "mnuEdit");
    EXPECT_EQ(f.grd.TextMatrix(1, 1), "A");
    EXPECT_FALSE(isLoaded<frmEdOpenings>());
}
