// The measurement lines of new works: which generator a WorkID reaches, and the lines
// of the concrete, steel requirement, bar schedule, pile, sloped roof, plumbing and
// electrification generators over one small floor.
#include "WorksFixture.h"

#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "works/Takeoff.h"

using works::Generator;

namespace {

// The lines of a work: SegmentID|SegmentDesc|L|B|H|Nos|Quantity, rows by ";".
QString linesOf(long work, long floor = 1)
{
    // Fields are read with toString alone and get no "<null>" marker, so an empty field shows as
    // nothing between two bars, as in the bar schedule's "1|8 MM|||||".
    db::Recordset rs;
    // Only project P is read, and ordering by SegmentID keeps the joined text stable, so the
    // expected strings can give the lines in the order they were numbered.
    rs.open(QStringLiteral("select SegmentID, SegmentDesc, L, B, H, Nos, Quantity from [PWork Segments] where "
                           "ProjectID = 'P' and SectionID = ? and WorkID = ? order by SegmentID"),
            {floor, work}, db::Recordset::ReadOnly);
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cols;
        for (int i = 0; i < rs.fieldCount(); ++i)
            cols << rs.field(i).toString();
        out << cols.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char(';'));
}

} // namespace

// Every test starts from project P with floors 1 and 2, and all generation runs on floor 1.
class Takeoff : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        addProject("P", {1, 2});
        // These floor values feed the per-floor works: PLP 7.5 becomes the plumbing line's 7.50,
        // and EP 3 with rooms of nos 2 and 3 becomes 3 × 5 = 15 electrification points.
        gConn.execute(QStringLiteral("update [Project Sections] set EP = 3, PLP = 7.5 where SectionID = 1"));
    }

    // StructureID takes the member's type; Volume is stored as given and is not worked out from L,
    // B and H.
    static void member(long type, const char* desc, double l, double b, double h, double nos, double volume = 0,
                       long floor = 1)
    {
        TestData::insert("Project Concretes", {{"ProjectID", "P"}, {"SectionID", floor}, {"StructureID", type},
                                               {"Desc", desc}, {"L", l}, {"B", b}, {"H", h}, {"Nos", nos},
                                               {"Volume", volume}});
    }

    // Generates a work's lines on floor 1; returns the work's quantity as a save makes it.
    static double generate(long work)
    {
        // The writer is bound to the same project, floor and work that generateLines is asked for.
        works::LineWriter w(QStringLiteral("P"), 1, work);
        works::generateLines(w, work, works::floorData(QStringLiteral("P"), 1));
        // Each total is rounded to two places before subtracting and the difference is rounded
        // again, so a case's quantity is the sum of its rounded line quantities; e.g. 0.63 + 0.10
        // + 0.28 = 1.01 below.
        return base::Round(base::Round(w.addQty, 2) - base::Round(w.dedQty, 2), 2);
    }
};

TEST_F(Takeoff, TheDispatchTableTakesTheFirstRangeThatHolds)
{
    // The table size is pinned, so a range added without a case here fails the test.
    ASSERT_EQ(works::dispatchTable().size(), 32u);
    // 12801 reaches SlpdRoof while 12800 and 12802 reach Rcc, and 35001 reaches None between 35000
    // and 35002: a narrow range must win over the wider one around it.
    const struct {
        long work;
        Generator g;
    } cases[] = {
        {7500, Generator::WMasonries}, {12801, Generator::SlpdRoof},   {12800, Generator::Rcc},
        {12802, Generator::Rcc},       {12180, Generator::RccVolume},  {55180, Generator::RccVolume},
        {55160, Generator::Rcc},       {12000, Generator::RccBase},    {55000, Generator::RccBase},
        {35000, Generator::Steel35000}, {35001, Generator::None},      {35002, Generator::Steel35002},
        {32000, Generator::None},      {34000, Generator::None},       {31000, Generator::Electrification},
        {33999, Generator::Plumbing},  {37000, Generator::Piling},     {38500, Generator::PTests},
        {999, Generator::None},        {56000, Generator::None},       {25000, Generator::Painting},
        {24000, Generator::Skirting},  {51999, Generator::Windows},    {46000, Generator::WMasonries},
    };
    // Streaming the WorkID names the failing case.
    for (const auto& c : cases)
        EXPECT_EQ(works::generatorOf(c.work), c.g) << c.work;
}

TEST_F(Takeoff, ConcreteWorksMeasureTheirMembers)
{
    member(180, "F2", 1.5, 0, 0, 3);
    member(180, "F1", 2, 0, 0, 2);
    // SLAB shows as 2.35, but its quantity comes from the full 2.346: 2.346 × 0.3 × 0.45 × 2 =
    // 0.633, giving 0.63.
    member(0, "SLAB", 2.346, 0.3, 0.45, 2);
    member(250, "BEAM", 4, 0.23, 0.3, 1);
    member(160, "LINTEL", 1, 0.2, 0.1, 5);
    // A floor-2 member that must appear in no floor-1 line.
    member(180, "OTHER FLOOR", 9, 0, 0, 1, 0, 2);
    const struct {
        long work;
        const char* lines;
        double quantity;
    } cases[] = {
        {12000,
         "1|SLAB|2.35|0.30|0.45|2.00|0.63;2|LINTEL|1.00|0.20|0.10|5.00|0.10;3|F1|2.00|0.00|0.00|2.00|0.00;"
         "4|F2|1.50|0.00|0.00|3.00|0.00;5|BEAM|4.00|0.23|0.30|1.00|0.28",
         1.01},
        {13180, "1|F1|2.00|-|-|2.00|4.00;2|F2|1.50|-|-|3.00|4.50", 8.5},
        {55160, "1|LINTEL|1.00|0.20|0.10|5.00|0.10", 0.1},
        {12160, "1|LINTEL|1.00|0.20|0.10|5.00|0.10", 0.1},
        {14250, "1|BEAM|4.00|0.23|0.30|1.00|0.28", 0.28},
        {12500, "", 0},
    };
    for (const auto& c : cases) {
        // generate runs first because linesOf reads the lines it writes.
        EXPECT_DOUBLE_EQ(generate(c.work), c.quantity) << c.work;
        EXPECT_EQ(linesOf(c.work), c.lines) << c.work;
    }
}

TEST_F(Takeoff, SlopedRoofsPilesPlumbingAndElectrification)
{
    // The roof line takes the stored Volume 3.1, not 6 × 4 × 0.12 = 2.88.
    member(801, "ROOF", 6, 4, 0.12, 1, 3.1);
    member(101, "P2", 0, 0, 10, 2);
    member(101, "P1", 0, 0, 12.5, 4);
    member(100, "TYPE 100", 0, 0, 8, 1);
    // Types 99 and 150 fall on either side of pile types 100 and 101, and neither may show.
    member(99, "NOT A PILE", 0, 0, 8, 1);
    member(150, "NOT A PILE EITHER", 0, 0, 8, 1);
    TestData::insert("Project Rooms", {{"ProjectID", "P"}, {"SectionID", 1}, {"RoomID", 1}, {"nos", 2.0}});
    TestData::insert("Project Rooms", {{"ProjectID", "P"}, {"SectionID", 1}, {"RoomID", 2}, {"nos", 3.0}});
    const struct {
        long work;
        const char* lines;
        double quantity;
    } cases[] = {
        {12801, "1|ROOF|6.00|4.00|0.12|1.00|3.10", 3.1},
        {55801, "1|ROOF|6.00|4.00|0.12|1.00|3.10", 3.1},
        {37000, "1|TYPE 100|8.00|-|-|1.00|8.00;2|P1|12.50|-|-|4.00|50.00;3|P2|10.00|-|-|2.00|20.00", 78},
        {38000, "1|TYPE 100|-|-|-|1.00|1.00;2|P1|-|-|-|4.00|4.00;3|P2|-|-|-|2.00|2.00", 7},
        {33000, "1|Plumbing|-|-|-|7.50|7.50", 7.5},
        {31000, "1|Electrification @3 Points per Room for 5 rooms.|-|-|-|15.00|15.00", 15},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(generate(c.work), c.quantity) << c.work;
        EXPECT_EQ(linesOf(c.work), c.lines) << c.work;
    }
}

TEST_F(Takeoff, TheSteelRequirementWorkWeighsTheFloorsConcreteWorks)
{
    // SR is the steel percentage for one structure type. StructureID 180 pairs with work 12180,
    // 998 with 14998, and 999 with 55999.
    TestData::insert("Project SR", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 180},
                                    {"Desc", "COLUMN FOOTING"}, {"SR", 1.2}});
    TestData::insert("Project SR", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 998}, {"Desc", "x"},
                                    {"SR", 1.0}});
    TestData::insert("Project SR", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 999}, {"Desc", "y"},
                                    {"SR", 1.0}});
    addEstimate("P", 1, 12180, 12.5);
    addEstimate("P", 1, 14999, 1.0);
    addEstimate("P", 1, 14998, 2.0);
    addEstimate("P", 1, 55999, 0.0);
    // Only floor 1 is weighed, so the 100 m3 here adds nothing.
    addEstimate("P", 2, 12180, 100.0); // another floor
    // Each line weighs 78.5 per cubic metre per percent: 12.5 × 1.2 × 78.5 = 1177.50, 2 × 1 × 78.5
    // = 157.00, and 0 for 55999. 14999's 1.0 m3 is not used. The total is 1334.5.
    EXPECT_DOUBLE_EQ(generate(35000), 1334.5);
    // Descriptions are put in title case: "COLUMN FOOTING" becomes "Column Footing" and "x"
    // becomes "X".
    EXPECT_EQ(linesOf(35000), "1|Steel Requirements for Column Footing @1.2 % of vol. for 12.5 m3 of RCC.|-|-|-|"
                              "1177.50|1177.50;2|Steel Requirements for X @1 % of vol. for 2 m3 of RCC.|-|-|-|157.00|"
                              "157.00;3|Steel Requirements for Y @1 % of vol. for 0 m3 of RCC.|-|-|-|0.00|0.00");
    // 35001 has no generator, so it writes no lines and weighs 0.
    EXPECT_EQ(generate(35001), 0);
    EXPECT_EQ(linesOf(35001), "");
}

// The measurement book weighs its own works into its own lines: a work without a
// measured quantity weighs 0, ready-mix works count, 14999 does not; the estimate's
// work 35000 and another floor are left alone, and a floor without the work only loses
// its lines.
TEST_F(Takeoff, TheMeasurementBooksSteelWorkIsRebuiltFromItsOwnTables)
{
    TestData::insert("Project SR", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 5},
                                    {"Desc", "COLUMN FOOTING"}, {"SR", 1.0}});
    TestData::insert("Project SR", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 7},
                                    {"Desc", "plinth beam"}, {"SR", 1.5}});
    // The measurement book pairs Project Works1 with PWork Segments1.
    const char* book = "Project Works1";
    addEstimate("P", 1, 35000, 9.0, 0.0, book);
    addEstimate("P", 1, 13005, 2.5, 0.0, book);
    addEstimate("P", 1, 55007, 2.0, 0.0, book);
    // A null quantity still gives a line, weighing "0 m3".
    addEstimate("P", 1, 12007, db::Value(), 0.0, book);
    addEstimate("P", 1, 14999, 3.0, 0.0, book);
    addEstimate("P", 2, 13005, 50.0, 0.0, book);
    addEstimate("P", 1, 35000, 4.0);
    addEstimate("P", 1, 13005, 100.0);
    // Old lines on both floors: floor 1's are replaced and numbering restarts at 1, while floor
    // 2's are only deleted.
    for (long floor : {1, 2})
        TestData::insert("PWork Segments1", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", 35000},
                                             {"SegmentID", 1}, {"SegmentDesc", "old"}, {"Quantity", "1.00"}});
    TestData::insert("PWork Segments", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 35000}, {"SegmentID", 1},
                                        {"SegmentDesc", "estimate"}, {"Quantity", "4.00"}});

    EXPECT_TRUE(works::rebuildSteelWork("P", 1, works::kSteelRebuild, works::kMeasuredTables));
    // Lines follow WorkID order (12007, 13005, 55007): 2.5 × 1 × 78.5 = 196.25 and 2 × 1.5 × 78.5
    // = 235.50. MDate1 and Remarks are left null.
    EXPECT_EQ(rows("select SegmentID, SegmentDesc, L, B, H, Nos, Quantity, MDate1, Remarks from [PWork Segments1] "
                   "where SectionID = 1 order by SegmentID"),
              "1|Steel Requirements for Plinth Beam @1.5 % of vol. for 0 m3 of RCC.|-|-|-|0.00|0.00|<null>|<null>;"
              "2|Steel Requirements for Column Footing @1 % of vol. for 2.5 m3 of RCC.|-|-|-|196.25|196.25|<null>|<null>;"
              "3|Steel Requirements for Plinth Beam @1.5 % of vol. for 2 m3 of RCC.|-|-|-|235.50|235.50|<null>|<null>");
    // The book's 9.0 becomes the line total, 0 + 196.25 + 235.50 = 431.75.
    EXPECT_EQ(rows("select Quantity from [Project Works1] where SectionID = 1 and WorkID = 35000"), "431.75");
    EXPECT_EQ(rows("select SegmentDesc from [PWork Segments] where WorkID = 35000"), "estimate");
    EXPECT_EQ(rows("select Quantity from [Project Works] where WorkID = 35000"), "4");

    // Floor 2 has no work 35000 in the book, so the call returns false.
    EXPECT_FALSE(works::rebuildSteelWork("P", 2, works::kSteelRebuild, works::kMeasuredTables));
    EXPECT_EQ(count("PWork Segments1", "SectionID = 2"), 0);
    EXPECT_EQ(rows("select Quantity from [Project Works1] where SectionID = 2"), "50");
}

TEST_F(Takeoff, TheBarScheduleWorkGroupsTheLinesOfEachBar)
{
    TestData::insert("Metals", {{"MaterialID", 1}, {"Desc", "8 MM"}, {"Weight", 0.888}});
    TestData::insert("Metals", {{"MaterialID", 2}, {"Desc", "10 MM"}, {"Weight", 0.617}});
    // PSA holds straight bars as L × Nos; the PSB and PSC rows below add B, or keep only Nos.
    const auto psa = [](long id, long bar, const char* d, double l, double nos) {
        TestData::insert("PSA", {{"ProjectID", "P"}, {"SectionID", 1}, {"ID", id}, {"MaterialID", bar},
                                 {"Description", d}, {"L", l}, {"Nos", nos}});
    };
    psa(2, 1, "STIRRUPS", 1.5, 10);
    // Inserted after ID 2 but listed first, so PSA lines follow ID.
    psa(1, 1, "MAIN", 3.25, 4);
    psa(3, 2, "TOP", 2, 1);
    // MaterialID 9 is not in Metals, and its line is dropped.
    psa(4, 9, "NO SUCH BAR", 2, 1);
    TestData::insert("PSB", {{"ProjectID", "P"}, {"SectionID", 1}, {"ID", 1}, {"MaterialID", 2},
                             {"Description", "MESH"}, {"L", 2.0}, {"B", 0.5}, {"Nos", 3.0}});
    TestData::insert("PSC", {{"ProjectID", "P"}, {"SectionID", 1}, {"ID", 1}, {"MaterialID", 1},
                             {"Description", "CHAIRS"}, {"Nos", 6.0}});
    // The expected value adds only the five item quantities, so the group Total lines do not count
    // a second time.
    EXPECT_DOUBLE_EQ(generate(35002), 11.54 + 13.32 + 1.23 + 1.85 + 5.33);
    // Each group is a header with the bar's name, its items, a "----" row, and a Total row with
    // the summed length (3.25 × 4 + 1.5 × 10 = 28) and weight (24.86). The weight column shows
    // 0.888 as 0.89, but the quantity uses 0.888: 13 × 0.888 = 11.54. PSB and PSC start groups of
    // their own even for a bar already used, and PSB's mesh counts 2 × 0.5 × 3 = 3.00.
    EXPECT_EQ(linesOf(35002), "1|8 MM|||||;2|MAIN|3.25|-|0.89|4.00|11.54;3|STIRRUPS|1.50|-|0.89|10.00|13.32;"
                              "4|----||||----|----;5|Total||||28.00|24.86;"
                              "6|10 MM|||||;7|TOP|2.00|-|0.62|1.00|1.23;8|----||||----|----;9|Total||||2.00|1.23;"
                              "10|10 MM|||||;11|MESH|2.00|0.50|0.62|3.00|1.85;12|----||||----|----;13|Total||||3.00|1.85;"
                              "14|8 MM|||||;15|CHAIRS|-|-|0.89|6.00|5.33;16|----||||----|----;17|Total||||6.00|5.33");
}
