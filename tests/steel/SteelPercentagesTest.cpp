// The steel percentages of a floor: opened from the project details hub on its
// project and floor, a percentage typed over its cell with its weight per cubic metre
// shown at once, saved for the floor alone or for every following floor.
#include "SteelFixture.h"

#include "projects/frmPDetails.h"
#include "steel/frmPSR.h"

using namespace ui;

class SteelPercentages : public SteelTest {
protected:
    void SetUp() override
    {
        SteelTest::SetUp();
        TestData::insert("Projects", {{"ProjectID", "P1"}, {"ProjectName", "A HOUSE"}});
        TestData::insert("Projects", {{"ProjectID", "P0"}, {"ProjectName", "NO FLOORS"}});
        for (int floor : {1, 2, 3})
            TestData::insert("Project Sections", {{"ProjectID", "P1"}, {"SectionID", floor}});
        for (int floor : {1, 2, 3, 5}) // floor 5 is no floor of the project any more
            for (auto [type, desc, sr] : {std::tuple{101, "COLUMN FOOTING", 0.8}, std::tuple{102, "BEAM", 2.0}})
                TestData::insert("Project SR", {{"ProjectID", "P1"}, {"SectionID", floor}, {"StructureID", type},
                                                {"Desc", desc}, {"SR", sr + floor}});
    }

    // Opens the window from the hub on a floor of P1 and lets body drive it.
    void show(const char* floor, const std::function<void(frmPSR&)>& body)
    {
        gOpenProjectID = "P1";
        auto& d = form<frmPDetails>();
        choose(d.cmbSectionID, floor);
        runtime.onModal<frmPSR>([&](frmPSR& f) {
            body(f);
            if (f.loaded())
                click(f.cmdCancel);
        });
        click(d.cmdSR);
        d.Unload();
    }

    // Types a percentage over a cell and leaves it for the description of that row.
    static void typePercent(frmPSR& f, int row, const QString& text)
    {
        clickCell(f.grd, row, 2);
        ASSERT_TRUE(f.txt.Visible());
        typeHere(f, text);
        clickCell(f.grd, row, 1);
    }

    static QString stored()
    {
        return rows("select [SectionID], [StructureID], [Desc], [SR] from [Project SR] order by [SectionID], "
                    "[StructureID]");
    }
};

TEST_F(SteelPercentages, ItShowsTheHubsFloorAndTheWeightOfEachPercentageAsItIsTyped)
{
    show("2", [&](frmPSR& f) {
        EXPECT_EQ(f.Caption(), "Project Steel Requirements");
        EXPECT_EQ(f.cmbProjectID.Text(), "P1");
        EXPECT_EQ(listOf(f.cmbProjectID), "P0|P1");
        EXPECT_EQ(f.cmbSectionID.Text(), "2");
        EXPECT_EQ(f.cmbSectionID.ListIndex(), 1);
        EXPECT_EQ(linesOf(f.grd), "101|Column Footing|2.8|219.8;102|Beam|4|314");
        clickCell(f.grd, 1, 2);
        EXPECT_TRUE(f.txt.Visible());
        EXPECT_EQ(f.txt.Height(), f.grd.CellHeight());
        EXPECT_EQ(f.editRow(), 1);
        typeHere(f, "1.5");
        EXPECT_EQ(f.grd.TextMatrix(1, 3), "117.75");
        EXPECT_EQ(f.grd.TextMatrix(1, 2), "2.8");
        clickCell(f.grd, 2, 1);
        EXPECT_FALSE(f.txt.Visible());
        EXPECT_EQ(f.grd.TextMatrix(1, 2), "1.5");
        // the empty last row opens nothing
        clickCell(f.grd, 3, 2);
        EXPECT_FALSE(f.txt.Visible());
    });
}

TEST_F(SteelPercentages, YesRewritesEveryFollowingFloorFromTheShownOne)
{
    show("2", [&](frmPSR& f) {
        typePercent(f, 1, "1.2.3");
        runtime.expectMessage("Do you want to make these changes to all the following floors?", vbYes);
        runtime.expectMessage("Saved..");
        click(f.cmdOK);
    });
    EXPECT_EQ(stored(), "1|101|COLUMN FOOTING|1.8;1|102|BEAM|3;"
                        "2|101|Column Footing|1.2;2|102|Beam|4;"
                        "3|101|Column Footing|1.2;3|102|Beam|4");
}

TEST_F(SteelPercentages, NoOrTheLastFloorWritesThatFloorOnly)
{
    show("1", [&](frmPSR& f) {
        typePercent(f, 2, "7");
        runtime.expectMessage("Do you want to make these changes to all the following floors?", vbNo);
        runtime.expectMessage("Saved..");
        click(f.cmdOK);
        // the last floor: nothing asked
        choose(f.cmbSectionID, "3");
        typePercent(f, 1, "0.5");
        runtime.expectMessage("Saved..");
        click(f.cmdOK);
    });
    EXPECT_EQ(stored(), "1|101|Column Footing|1.8;1|102|Beam|7;"
                        "2|101|COLUMN FOOTING|2.8;2|102|BEAM|4;"
                        "3|101|Column Footing|0.5;3|102|Beam|5;"
                        "5|101|COLUMN FOOTING|5.8;5|102|BEAM|7");
}

TEST_F(SteelPercentages, AProjectAndAFloorAreNeeded)
{
    show("1", [&](frmPSR& f) {
        choose(f.cmbProjectID, "P0");
        EXPECT_EQ(f.cmbSectionID.Text(), "");
        EXPECT_EQ(linesOf(f.grd), "");
        runtime.expectMessage("Floor can't be blank");
        click(f.cmdOK);
        EXPECT_EQ(runtime.focused(), &f.cmbSectionID);
        retype(f.cmbProjectID, "");
        runtime.expectMessage("Project ID can't be blank");
        click(f.cmdOK);
        EXPECT_EQ(runtime.focused(), &f.cmbProjectID);
    });
    EXPECT_EQ(count("Project SR"), 8);
}
