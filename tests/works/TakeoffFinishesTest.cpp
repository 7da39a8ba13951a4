// The measurement lines that new works take from a floor's rooms, openings, ceilings,
// tiled walls, masonry items, outer walls and concrete members.
#include "WorksFixture.h"

#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "works/Takeoff.h"

namespace {

// The lines of a work on floor 1: SegmentID|SegmentDesc|L|B|H|Nos|Quantity, rows by ";".
QString linesOf(long work)
{
    // Each field is read as text, so a null gives an empty field between the "|" separators. A
    // work with no lines gives "".
    db::Recordset rs;
    rs.open(QStringLiteral("select SegmentID, SegmentDesc, L, B, H, Nos, Quantity from [PWork Segments] where "
                           "ProjectID = 'P' and SectionID = 1 and WorkID = ? order by SegmentID"),
            {work}, db::Recordset::ReadOnly);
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

// Project P has sections 1 and 2. The helpers write to floor 1 unless a room is given another
// floor.
class TakeoffFinishes : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        addProject("P", {1, 2});
    }

    // The raw SQL assignment text is applied to floor 1's row of P.
    static void walls(const QString& assignments)
    {
        gConn.execute(QStringLiteral("update [Project Sections] set %1 where ProjectID = 'P' and SectionID = 1")
                          .arg(assignments));
    }
    static void room(long id, db::Value desc, double l, double b, double nos, double h = 0, db::Value fType = 0L,
                     double lskirting = 0, double skirting = 0, long floor = 1)
    {
        TestData::insert("Project Rooms", {{"ProjectID", "P"}, {"SectionID", floor}, {"RoomID", id},
                                           {"RoomDesc", desc}, {"l", l}, {"b", b}, {"nos", nos}, {"h", h},
                                           {"fType", fType}, {"lskirting", lskirting}, {"skirting", skirting}});
    }
    // The positional order is l, h, nos and then fh, fl, fb. So {100, "F1", 1, 2, 2, 0.07, 5.2,
    // 0.1, ...} sets fh 0.07, fl 5.2 and fb 0.1.
    struct Opening {
        long type;
        const char* desc;
        double l, h, nos;
        double fh = 0, fl = 0, fb = 0;
        db::Value fType = 0L, sType = 0L;
        double b = 0, area = 0, volume = 0;
    };
    static void opening(const Opening& o)
    {
        TestData::insert("Project Structures",
                         {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", o.type}, {"StructureDesc", o.desc},
                          {"l", o.l}, {"b", o.b}, {"h", o.h}, {"nos", o.nos}, {"Area", o.area},
                          {"volume", o.volume}, {"fl", o.fl}, {"fb", o.fb}, {"fh", o.fh}, {"fType", o.fType},
                          {"sType", o.sType}});
    }
    static void member(long type, const char* desc, double l, double b, double h, double nos, double volume = 0)
    {
        TestData::insert("Project Concretes", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", type},
                                               {"Desc", desc}, {"L", l}, {"B", b}, {"H", h}, {"Nos", nos},
                                               {"Volume", volume}});
    }
    static void masonry(long type, const char* desc, double l, double b, double h, double nos)
    {
        TestData::insert("Project Masonries", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", type},
                                               {"Desc", desc}, {"l", l}, {"b", b}, {"h", h}, {"nos", nos}});
    }

    // Generates a work's lines on floor 1; returns the work's quantity as a save makes it.
    static double generate(long work)
    {
        // The writer is bound to P, floor 1 and this work, and generateLines adds its lines using
        // the floor's data.
        works::LineWriter w(QStringLiteral("P"), 1, work);
        works::generateLines(w, work, works::floorData(QStringLiteral("P"), 1));
        // The additions and the deductions are each rounded to two places before they are
        // subtracted. For brick work that gives 6.90 - 0.52 = 6.38.
        return base::Round(base::Round(w.addQty, 2) - base::Round(w.dedQty, 2), 2);
    }
};

TEST_F(TakeoffFinishes, PlinthAreaLeavesOutPorchesAndAddsTheWallsWithABasement)
{
    room(1, "HALL", 4, 3, 1);
    room(2, "FRONT PORCH", 2, 1.5, 1);
    room(3, "rear porch", 2, 1.5, 1);
    walls(QStringLiteral("MBL = 12, MWL = 40, MWB = 0.23, SBL = 0, SWL = 9, SWB = 0.1"));
    // Both porches are left out in either letter case. The main walls, 40 × 0.23 = 9.20, are added
    // to the hall's 12.00, giving 21.2.
    EXPECT_DOUBLE_EQ(generate(8000), 21.2);
    EXPECT_EQ(linesOf(8000), "1|HALL|4.00|3.00|-|1.00|12.00;2|Main Walls|40.00|0.23|-|1.00|9.20");

    walls(QStringLiteral("MBL = 0, SBL = 5"));
    // With MBL at 0 and SBL set, the partition walls, 9 × 0.1 = 0.90, are added instead, giving
    // 12.9.
    EXPECT_DOUBLE_EQ(generate(8001), 12.9);
    EXPECT_EQ(linesOf(8001), "1|HALL|4.00|3.00|-|1.00|12.00;2|Partition Walls|9.00|0.10|-|1.00|0.90");
}

TEST_F(TakeoffFinishes, AProductAtAHalfKeepsItsTextInPlinthAreaAndRoundsToEvenInACeiling)
{
    room(1, "STORE", 0.5, 0.25, 1);
    TestData::insert("Project Ceilings", {{"ProjectID", "P"}, {"SectionID", 1}, {"CeilID", 1}, {"CeilDesc", "S"},
                                          {"l", 0.5}, {"b", 0.25}, {"nos", 1.0}});
    // 0.5 × 0.25 = 0.125 exactly. The plinth-area line shows 0.13 and the ceiling line shows 0.12.
    EXPECT_DOUBLE_EQ(generate(8000), 0.13);
    EXPECT_EQ(linesOf(8000), "1|STORE|0.50|0.25|-|1.00|0.13");
    EXPECT_DOUBLE_EQ(generate(17000), 0.12);
    EXPECT_EQ(linesOf(17000), "1|S|0.50|0.25|-|1.00|0.12");
}

TEST_F(TakeoffFinishes, PccFlooringTakesEveryRoomLessTheOffsetByItsMeasurement)
{
    addWork(21000, "PCC", {});
    addWork(21001, "PCC", {});
    gConn.execute(QStringLiteral("update Works set Measurement = case WorkID when 21000 then 'LBH' else 'LB' end"));
    walls(QStringLiteral("MBB = 0.45, MWB = 0.23"));
    room(1, "Porch", 4, 3, 2, 0.1);
    // Each side loses 0.22 (MBB 0.45 - MWB 0.23): 3.78 × 2.78 × 0.10 × 2 = 2.10. Without the
    // height, 'LB' gives 21.02.
    EXPECT_DOUBLE_EQ(generate(21000), 2.1);
    EXPECT_EQ(linesOf(21000), "1|Porch|3.78|2.78|0.10|2.00|2.10");
    EXPECT_DOUBLE_EQ(generate(21001), 21.02);
    EXPECT_EQ(linesOf(21001), "1|Porch|3.78|2.78|-|2.00|21.02");

    walls(QStringLiteral("MBB = 0"));
    gConn.execute(QStringLiteral("delete from [Project Rooms]"));
    room(1, "BED", 3.333, 3.333, 1);
    // With MBB at 0 the sides stay at 3.333. The quantity comes from the shown 3.33 × 3.33 =
    // 11.09, not from 3.333² ≈ 11.11.
    EXPECT_DOUBLE_EQ(generate(21002), 11.09); // a work without a master row: by area
    EXPECT_EQ(linesOf(21002), "1|BED|3.33|3.33|-|1.00|11.09");
}

TEST_F(TakeoffFinishes, CeilingsAndRoofTopsRoundTheStoredProduct)
{
    TestData::insert("Project Ceilings", {{"ProjectID", "P"}, {"SectionID", 1}, {"CeilID", 2}, {"CeilDesc", "B"},
                                          {"l", 1.0}, {"b", 1.0}, {"nos", 1.0}});
    TestData::insert("Project Ceilings", {{"ProjectID", "P"}, {"SectionID", 1}, {"CeilID", 1}, {"CeilDesc", "A"},
                                          {"l", 5.125}, {"b", 2.0}, {"nos", 1.0}});
    // Lines follow CeilID, so A comes first. A shows 5.13 but counts 5.125 × 2 = 10.25, not 10.26;
    // with B's 1.00 the total is 11.25.
    EXPECT_DOUBLE_EQ(generate(17005), 11.25);
    EXPECT_EQ(linesOf(17005), "1|A|5.13|2.00|-|1.00|10.25;2|B|1.00|1.00|-|1.00|1.00");
    generate(28000);
    EXPECT_EQ(linesOf(28000), linesOf(17005));

    for (long type : {250L, 800L, 849L, 850L})
        member(type, qPrintable(QStringLiteral("M%1").arg(type)), 5.125, 2, 0.1, 1);
    // Of the four member types only 800 and 849 give lines, each 10.25.
    EXPECT_DOUBLE_EQ(generate(18000), 20.5);
    EXPECT_EQ(linesOf(18000), "1|M800|5.13|2.00|-|1.00|10.25;2|M849|5.13|2.00|-|1.00|10.25");
    generate(29000);
    EXPECT_EQ(linesOf(29000), linesOf(18000));
}

TEST_F(TakeoffFinishes, OpeningsGiveFramesShuttersGrillesAndPainting)
{
    TestData::insert("Shutters", {{"sType", 2}, {"Desc", "Panel"}, {"mf", 2.5}});
    opening({101, "D1", 1, 2.1, 2, 0.1, 0, 0, 0L, 2L});
    opening({100, "F1", 1, 2, 2, 0.07, 5.2, 0.1, 3L, 0L});
    opening({102, "W2", 1.5, 1.2, 1, 0.08, 0, 0, 0L, 7L}); // no master row: no painting line
    opening({103, "DW2", 1, 2.1, 1, 0.1, 0, 0, db::Value(), 2L});
    opening({104, "d1", 0.9, 2, 1, 0.1, 0, 0, 0L, db::Value()});
    opening({105, "W12", 1, 1, 1, 0.1});
    opening({50, "W", 1, 1, 1, 0.1, 0, 0, 0L, 2L});

    // Only F1 gives a frame line: 5.2 × 0.1 × 0.07 × 2 = 0.0728, shown as 0.07.
    EXPECT_DOUBLE_EQ(generate(19003), 0.07);
    EXPECT_EQ(linesOf(19003), "1|F1|5.20|0.10|0.07|2.00|0.07");

    const struct {
        long work;
        QString lines;
    } cases[] = {
        {20002, "1|W|1.00|-|1.00|1.00|1.00;2|D1|0.82|-|2.01|2.00|3.30;3|DW2|0.82|-|2.01|1.00|1.65"},
        {20007, "1|W2|1.30|-|1.06|1.00|1.38"},
        {43000, "1|D1|0.82|-|2.01|2.00|3.30;2|W2|1.30|-|1.06|1.00|1.38;3|DW2|0.82|-|2.01|1.00|1.65;"
                "4|d1|0.90|-|2.00|1.00|1.80;5|W12|1.00|-|1.00|1.00|1.00"},
        {25000, "1|W|1.00|-|1.00|2.50|2.50;2|D1|1.00|-|2.10|5.00|10.50;3|DW2|1.00|-|2.10|2.50|5.25"},
        {19005, ""},
    };
    for (const auto& c : cases) {
        // The 25000 lines multiply Nos by the shutter's mf of 2.5, so D1's 2 becomes 5.00 and 1 ×
        // 2.1 × 5 = 10.50. Among the reduced sizes, D1 gives 0.82 × 2.01 × 2 = 3.30.
        generate(c.work);
        EXPECT_EQ(linesOf(c.work), c.lines) << c.work;
    }
    generate(43007);
    EXPECT_EQ(linesOf(43007), linesOf(43000));
}

TEST_F(TakeoffFinishes, FinishesAndSkirtingMeasureTheRoomsOfTheirTypeAndSkipRoomsWithoutSkirting)
{
    // Three rooms are of finish type 5. STORE has a null type and HALL has type 0.
    room(1, "LIVING", 4, 3.5, 2, 0, 5L, 14, 0.1);
    room(2, "BATH", 2, 2, 1, 0, 5L, 0, 0.1);
    room(3, "KITCHEN", 3, 3, 1, 0, 5L, 14, 0);
    room(4, "STORE", 3, 3, 1, 0, db::Value(), 14, 0.1);
    room(5, "HALL", 1, 1, 1, 0, 0L, 1, 0.1);
    TestData::insert("Project TWalls", {{"ProjectID", "P"}, {"SectionID", 1}, {"ID", 2}, {"Desc", "T2"}, {"l", 1.0},
                                        {"h", 1.0}, {"nos", 1.0}, {"fType", 5}});
    TestData::insert("Project TWalls", {{"ProjectID", "P"}, {"SectionID", 1}, {"ID", 1}, {"Desc", "T1"}, {"l", 2.4},
                                        {"h", 1.2}, {"nos", 1.0}, {"fType", 5}});
    const struct {
        long work;
        QString lines;
    } cases[] = {
        {22005, "1|LIVING|4.00|3.50|-|2.00|28.00;2|BATH|2.00|2.00|-|1.00|4.00;3|KITCHEN|3.00|3.00|-|1.00|9.00"},
        {22000, "1|HALL|1.00|1.00|-|1.00|1.00"},
        {23005, "1|T1|2.40|-|1.20|1.00|2.88;2|T2|1.00|-|1.00|1.00|1.00"},
        {24005, "1|LIVING|14.00|-|-|2.00|28.00;2|KITCHEN|14.00|-|-|1.00|14.00"},
        {44005, "1|LIVING|14.00|-|0.10|2.00|2.80"},
        {24007, ""},
    };
    for (const auto& c : cases) {
        generate(c.work);
        // Skirting length takes KITCHEN despite its zero height but leaves out BATH, which has no
        // length. Skirting area keeps only LIVING: 14 × 0.10 × 2 = 2.80.
        EXPECT_EQ(linesOf(c.work), c.lines) << c.work;
    }
}

TEST_F(TakeoffFinishes, DoorsAndWindowsTellByTheirDescriptionInAnyCase)
{
    opening({3, "W1", 1, 1, 1});
    opening({3, "D1", 1, 2.1, 3});
    opening({2, "V1", 0.5, 0.5, 1});
    opening({2, "MD1", 1.235, 1, 1});
    opening({1, "d3", 1, 2, 1});
    opening({1, "O1", 1, 1, 1});
    opening({1, "SHOP WINDOW", 1, 1, 1});
    opening({2, "D2", 1, 2, 1});
    // The door lines come in type order (d3, D2, D1): 2.00 + 2.00 + 6.30 = 10.3.
    EXPECT_DOUBLE_EQ(generate(50001), 10.3);
    EXPECT_EQ(linesOf(50001), "1|d3|1.00|-|2.00|1.00|2.00;2|D2|1.00|-|2.00|1.00|2.00;3|D1|1.00|-|2.10|3.00|6.30");
    // 0.25 + 1.24 + 1.00 = 2.49, with MD1's 1.235 counting as 1.24.
    EXPECT_DOUBLE_EQ(generate(51000), 2.49);
    EXPECT_EQ(linesOf(51000), "1|V1|0.50|-|0.50|1.00|0.25;2|MD1|1.24|-|1.00|1.00|1.24;3|W1|1.00|-|1.00|1.00|1.00");
}

TEST_F(TakeoffFinishes, BrickWorkLosesItsOpeningsAndMembersByVolumeAndByFace)
{
    masonry(6, "Wall", 10, 0.23, 3, 1);
    masonry(5, "Parapet", 4, 0.1, 1, 1);
    opening({101, "D1", 1, 2.1, 1, 0, 0, 0, 0L, 0L, 0.23, 2.1, 0.483});
    member(300, "Lintel", 1.2, 0.23, 0.15, 1, 0.0414);
    member(150, "Pile", 1, 1, 1, 1, 1);

    // The wall's 10 × 0.23 × 3 = 6.90 loses the stored volumes 0.483 + 0.0414 = 0.52, giving 6.38.
    // The pile and the parapet play no part here.
    EXPECT_DOUBLE_EQ(generate(9000), 6.38);
    EXPECT_EQ(linesOf(9000), "1|Wall|10.00|0.23|3.00|1.00|6.90;2|----|||||----;3|Total|||||6.90;"
                             "4|Deduction for Openings|||||;5|D1|1.00|0.23|2.10|1.00|0.48;"
                             "6|Lintel|1.20|0.23|0.15|1.00|0.04;7|----|||||----;8|Total|||||0.52");
    // By face, Nos doubles: the wall's 60.00 loses 2.1 × 2 + 1.2 × 0.15 × 2 = 4.56, giving 55.44.
    EXPECT_DOUBLE_EQ(generate(16000), 55.44);
    EXPECT_EQ(linesOf(16000), "1|Wall|10.00|-|3.00|2.00|60.00;2|----|||||----;3|Total|||||60.00;"
                              "4|Deduction for Openings|||||;5|D1|1.00|-|2.10|2.00|4.20;"
                              "6|Lintel|1.20|-|0.15|2.00|0.36;7|----|||||----;8|Total|||||4.56");
    generate(48000);
    EXPECT_EQ(linesOf(48000), linesOf(16000));
    EXPECT_DOUBLE_EQ(generate(15000), 8);
    EXPECT_EQ(linesOf(15000), "1|Parapet|4.00|-|1.00|2.00|8.00");
    EXPECT_DOUBLE_EQ(generate(5000), 0.4);
    EXPECT_EQ(linesOf(5000), "1|Parapet|4.00|0.10|1.00|1.00|0.40");
    EXPECT_DOUBLE_EQ(generate(6000), 2.3);
    EXPECT_EQ(linesOf(6000), "1|Wall|10.00|0.23|-|1.00|2.30");
}

TEST_F(TakeoffFinishes, EarthWorkFillingAndOuterWallsComeFromTheFloor)
{
    masonry(1, "Trench B", 2, 1, 1, 1);
    masonry(1, "Trench A", 10, 0.9, 1.2, 2);
    walls(QStringLiteral("OP = 40.125, MWH = 2, MBB = 0.45, MWB = 0.23, MBH = 0.5"));
    room(1, "HALL", 4, 3, 2);
    // 10 × 0.9 × 1.2 × 2 = 21.60 plus 2.00 gives 23.6. Work 2000 drops the height: 18.00 and 2.00.
    EXPECT_DOUBLE_EQ(generate(1000), 23.6);
    EXPECT_EQ(linesOf(1000), "1|Trench A|10.00|0.90|1.20|2.00|21.60;2|Trench B|2.00|1.00|1.00|1.00|2.00");
    generate(2000);
    EXPECT_EQ(linesOf(2000), "1|Trench A|10.00|0.90|-|2.00|18.00;2|Trench B|2.00|1.00|-|1.00|2.00");
    // Sides less 0.22 and the height MBH 0.5: 3.78 × 2.78 × 0.5 × 2 = 10.51.
    EXPECT_DOUBLE_EQ(generate(7000), 10.51);
    EXPECT_EQ(linesOf(7000), "1|HALL|3.78|2.78|0.50|2.00|10.51");
    // OP shows 40.13 but counts 40.125 × 2 = 80.25.
    EXPECT_DOUBLE_EQ(generate(46000), 80.25);
    EXPECT_EQ(linesOf(46000), "1|Outer Walls|40.13|-|2.00|1.00|80.25");
}

TEST_F(TakeoffFinishes, ABareFloorGetsOnlyTheFixedLines)
{
    // With nothing on the floor, brick work still writes its separator, total and deduction lines
    // at zero, and 46000 writes one zero line. Every other work listed writes nothing.
    EXPECT_DOUBLE_EQ(generate(9000), 0);
    EXPECT_EQ(linesOf(9000), "1|----|||||----;2|Total|||||0.00;3|Deduction for Openings|||||;"
                             "4|----|||||----;5|Total|||||0.00");
    generate(46000);
    EXPECT_EQ(linesOf(46000), "1|Outer Walls|0.00|-|0.00|1.00|0.00");
    for (long work : {1000L, 7000L, 8000L, 15000L, 17000L, 19000L, 21000L, 22000L, 36000L, 50000L})
        EXPECT_EQ(generate(work), 0) << work;
    EXPECT_EQ(count(QStringLiteral("PWork Segments"), QStringLiteral("WorkID not in (9000, 46000)")), 0);
}

TEST_F(TakeoffFinishes, FormWorkShuttersEachMemberByItsType)
{
    member(451, "Beam", 4, 0.23, 0.45, 2);
    member(800, "Slab", 5, 4, 0.12, 1);
    member(300, "Lintel", 2, 0.23, 0.15, 3);
    member(150, "Pile", 9, 0.3, 0.3, 1);
    // Lines follow member type: 2 × 0.30 × 3 = 1.80, 4 × 0.91 × 2 = 7.28 and 5 × 4 = 20, giving
    // 29.08. The pile gets no line.
    EXPECT_DOUBLE_EQ(generate(36000), 29.08);
    EXPECT_EQ(linesOf(36000), "1|Lintel|2.00|0.30|-|3.00|1.80;2|Beam|4.00|0.91|-|2.00|7.28;"
                              "3|Slab|5.00|4.00|-|1.00|20.00");
}

TEST_F(TakeoffFinishes, AQuantityTooLongForItsColumnFailsAndANullDimensionCountsZero)
{
    room(1, "HALL", 1e60, 1, 1, 0, 1L);
    // A length of 1e60 yields a quantity too long for its column, so generation throws.
    EXPECT_ANY_THROW(generate(22001));
    TestData::insert("Project Rooms", {{"ProjectID", "P"}, {"SectionID", 1}, {"RoomID", 2}, {"RoomDesc", "BATH"},
                                       {"fType", 2}});
    // The null dimensions count as zero, and the line is still written with 0.00 in each of them.
    EXPECT_EQ(generate(22002), 0);
    EXPECT_EQ(linesOf(22002), "1|BATH|0.00|0.00|-|0.00|0.00");
}
