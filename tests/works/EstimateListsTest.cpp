// What a save of a floor does behind the works window, run directly: the serial
// numbers and report lists, the measured-works descriptions, a work's project rate
// analysis copied from the master, and the rate build-up of every work of a project.
#include "WorksFixture.h"

#include "works/frmPWorks.h"

using namespace ui;

class EstimateLists : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        addCategory(1, "CIVIL");
        addCategory(2, "FINISHES");
        addType(1, "EARTH WORK", 1);
        addType(9, "MASONRY", 1); // category 1 with a higher type number than category 2's
        addType(5, "PAINTING", 2);
        addWork(1001, "EXCAVATION", 1);
        addWork(9001, "EMULSION", 5);
        addWork(9002, "ENAMEL", 5);
        addWork(9500, "BRICK WORK", 9);
        addWork(4000, "NO TYPE ROW", 44);
        addProject("P", {1, 2});
        addProject("Q", {1});
    }

    // The window on project P, with the grid row of a work as the current row.
    frmPWorks& works(long workId = 0)
    {
        auto& f = form<frmPWorks>();
        f.cmbProjectID.setText(QStringLiteral("P"));
        if (workId) {
            f.grd.AddItem(QString::number(workId), f.grd.Rows() - 1);
            f.curRow = f.grd.Rows() - 2;
        }
        return f;
    }

    static QString slNos(const char* table, long floor)
    {
        return rows(QStringLiteral("select WorkID, SlNo from [%1] where ProjectID = 'P' and SectionID = ? order by "
                                   "SlNo, WorkID")
                        .arg(QLatin1String(table)),
                    {floor});
    }
};

TEST_F(EstimateLists, AFloorIsNumberedByCategoryTypeAndWorkTheMirrorByTypeAndWork)
{
    for (long w : {9001, 1001, 9002, 9500})
        addEstimate("P", 1, w);
    for (long w : {9500, 9001, 1001})
        addEstimate("P", 1, w, 1.0, 0.0, "Project Works1");
    addEstimate("P", 2, 9002); // another floor keeps its numbers
    works().ordRows(1);
    EXPECT_EQ(slNos("Project Works", 1), "1001|1;9500|2;9001|3;9002|4");
    EXPECT_EQ(slNos("Project Works1", 1), "1001|1;9001|2;9500|3");
    EXPECT_EQ(slNos("Project Works", 2), "9002|<null>");
    // the project's lists from every floor
    EXPECT_EQ(rows("select WorkID, SlNo from [TP Works] where ProjectID = 'P' order by SlNo"),
              "1001|1;9500|2;9001|3;9002|4");
    EXPECT_EQ(rows("select TypeID from [TPWork Types] where ProjectID = 'P' order by TypeID"), "1;5;9");
    EXPECT_EQ(rows("select WorkID, SlNo from [TP Works1] where ProjectID = 'P' order by SlNo"),
              "1001|1;9001|2;9500|3");
    EXPECT_EQ(rows("select TypeID from [TPWork Types1] where ProjectID = 'P' order by TypeID"), "1;5;9");
}

TEST_F(EstimateLists, TheListsHoldAWorkOnceAndLeaveOutWhatTheMastersLack)
{
    TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 9001}, {"SlNo", 7},
                                       {"WorkDescription", "EMULSION ON FLOOR 1"}});
    TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", 2}, {"WorkID", 9001},
                                       {"WorkDescription", "EMULSION ON FLOOR 2"}});
    TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 4000}, {"SlNo", 8}});
    TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 6666}, {"SlNo", 9}});
    addEstimate("Q", 1, 1001);
    TestData::insert("TP Works", {{"ProjectID", "P"}, {"WorkID", 1001}, {"SlNo", 1}}); // no longer on any floor
    TestData::insert("TP Works", {{"ProjectID", "Q"}, {"WorkID", 1001}, {"SlNo", 5}});
    works().ordRows(1);
    // the same work on two floors: one row, with the description of its last row
    EXPECT_EQ(rows("select WorkID, SlNo, WorkDescription from [TP Works] where ProjectID = 'P' order by WorkID"),
              "4000|<null>|<null>;9001|1|EMULSION ON FLOOR 2");
    // the work without a type row keeps its floor number and still lists its type;
    // the work gone from the master keeps its number and is listed nowhere
    EXPECT_EQ(slNos("Project Works", 1), "9001|1;4000|8;6666|9");
    EXPECT_EQ(rows("select TypeID from [TPWork Types] where ProjectID = 'P' order by TypeID"), "5;44");
    EXPECT_EQ(rows("select WorkID, SlNo from [TP Works] where ProjectID = 'Q'"), "1001|5");
    // running it again gives the same
    works().ordRows(2);
    EXPECT_EQ(rows("select WorkID, SlNo, WorkDescription from [TP Works] where ProjectID = 'P' order by WorkID"),
              "4000|<null>|<null>;9001|1|EMULSION ON FLOOR 2");
    EXPECT_EQ(slNos("Project Works", 2), "9001|1");
}

TEST_F(EstimateLists, TheMirrorRowTakesBothDescriptionsAndShowsTheChosenOne)
{
    addEstimate("P", 1, 9001, 1.0, 0.0, "Project Works1");
    auto& f = works(9001);
    f.curDDesc = QStringLiteral("TWO COATS OF EMULSION OVER PRIMER");
    f.curBDesc = QStringLiteral("EMULSION");
    f.mbDesc(1);
    const QString sql = QStringLiteral("select DDesc, BDesc, WorkDescription from [Project Works1]");
    EXPECT_EQ(rows(sql), "TWO COATS OF EMULSION OVER PRIMER|EMULSION|TWO COATS OF EMULSION OVER PRIMER");
    click(f.optBrf);
    f.curBDesc = QStringLiteral("EMULSION PAINT");
    f.mbDesc(1);
    EXPECT_EQ(rows(sql), "TWO COATS OF EMULSION OVER PRIMER|EMULSION PAINT|EMULSION PAINT");
    // no mirror row: nothing is added
    f.mbDesc(2);
    EXPECT_EQ(count("Project Works1"), 1);
}

TEST_F(EstimateLists, AWorksAnalysisIsCopiedWithTheMissingProjectRatesAtTheMasterRates)
{
    TestData::insert("Materials", {{"MaterialID", 1}, {"Desc", "CEMENT"}, {"Rate", 350.0}});
    TestData::insert("Materials", {{"MaterialID", 2}, {"Desc", "SAND"}, {"Rate", 40.0}});
    TestData::insert("Labours", {{"LabourID", 1}, {"Desc", "MASON"}, {"Wage", 600.0}});
    TestData::insert("Machines", {{"MID", 1}, {"Desc", "MIXER"}, {"Rate", 900.0}});
    TestData::insert("WMaterials", {{"WorkID", 9001}, {"MaterialID", 1}, {"UMperUW", 0.25}});
    TestData::insert("WMaterials", {{"WorkID", 9001}, {"MaterialID", 2}, {"UMperUW", 0.5}});
    TestData::insert("WMaterials", {{"WorkID", 9001}, {"MaterialID", 2}, {"UMperUW", 0.125}}); // doubled
    TestData::insert("WMaterials", {{"WorkID", 9001}, {"MaterialID", 3}, {"UMperUW", 1.0}});   // gone
    TestData::insert("WLabours", {{"WorkID", 9001}, {"LabourID", 1}, {"ULperUW", 0.1}});
    TestData::insert("WMachines", {{"WorkID", 9001}, {"MID", 1}, {"UeperUW", 0.02}});
    TestData::insert("PMaterials", {{"ProjectID", "P"}, {"MaterialID", 1}, {"Rate", 300.0}}); // kept
    auto& f = works(9001);
    f.matFactor = 2; // margins play no part
    f.addRA(2);
    EXPECT_EQ(rows("select ProjectID, SectionID, WorkID, MaterialID, UMperUW from [WMaterials0] order by rowid"),
              "P|2|9001|1|0.25;P|2|9001|2|0.5;P|2|9001|2|0.125");
    EXPECT_EQ(rows("select ProjectID, SectionID, WorkID, LabourID, ULperUW from [WLabours0]"), "P|2|9001|1|0.1");
    EXPECT_EQ(rows("select ProjectID, SectionID, WorkID, MID, UeperUW from [WMachines0]"), "P|2|9001|1|0.02");
    EXPECT_EQ(rows("select ProjectID, MaterialID, Rate from [PMaterials] order by MaterialID"), "P|1|300;P|2|40");
    EXPECT_EQ(rows("select ProjectID, LabourID, Wage, Wage1 from [PLabours]"), "P|1|600|<null>");
    EXPECT_EQ(rows("select ProjectID, MID, Rate from [PMachines]"), "P|1|900");
    // the same work on another floor: its own lines, the project's rates shared
    f.addRA(1);
    EXPECT_EQ(count("WMaterials0", "SectionID = 1"), 3);
    EXPECT_EQ(count("PMaterials"), 2);
    // a work without a master analysis adds nothing
    auto& g = works(1001);
    g.addRA(1);
    EXPECT_EQ(count("WMaterials0", "WorkID = 1001") + count("WLabours0", "WorkID = 1001"), 0);
}

class RateBuildUp : public EstimateLists {
protected:
    static void addRow(const char* project, long floor, long work, TestData::Fields more = {})
    {
        std::vector<std::pair<QString, db::Value>> fields{{"ProjectID", project}, {"SectionID", floor},
                                                          {"WorkID", work}, {"MarketRate", 11.0},
                                                          {"CustomerRate", 12.0}, {"PWDRate", 13.0},
                                                          {"ConfRate", 14.0}, {"LRate", 99.0}, {"Quantity", 3.0}};
        fields.insert(fields.end(), more.begin(), more.end());
        TestData::insert("Project Works", fields);
    }
    static QString buildUp(long floor, long work, const char* project = "P")
    {
        return rows("select MRate, LRate, ERate, OERate, Mac, Cont, Wat, OH, TEFRate, MLRate from [Project Works] "
                    "where ProjectID = ? and SectionID = ? and WorkID = ?",
                    {project, floor, work});
    }
};

TEST_F(RateBuildUp, EveryWorkOfTheProjectIsPricedFromItsOwnFloorsLinesAtTheProjectsRates)
{
    // two lines of 0.002 at 2: the products add up before the one rounding
    TestData::insert("PMaterials", {{"ProjectID", "P"}, {"MaterialID", 1}, {"Rate", 2.0}});
    TestData::insert("PMaterials", {{"ProjectID", "Q"}, {"MaterialID", 1}, {"Rate", 1000.0}});
    TestData::insert("PLabours", {{"ProjectID", "P"}, {"LabourID", 1}, {"Wage", 500.0}, {"Wage1", 1.0}});
    TestData::insert("PMachines", {{"ProjectID", "P"}, {"MID", 1}, {"Rate", 50.0}});
    for (int i = 0; i < 2; ++i)
        TestData::insert("WMaterials0", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 9001},
                                         {"MaterialID", 1}, {"UMperUW", 0.002}});
    TestData::insert("WLabours0", {{"ProjectID", "P"}, {"SectionID", 2}, {"WorkID", 9001}, {"LabourID", 1},
                                   {"ULperUW", 0.2}});
    TestData::insert("WMachines0", {{"ProjectID", "P"}, {"SectionID", 2}, {"WorkID", 9001}, {"MID", 1},
                                    {"UeperUW", 0.1}});
    TestData::insert("WLabours0", {{"ProjectID", "P"}, {"SectionID", 2}, {"WorkID", 9001}, {"LabourID", 7},
                                   {"ULperUW", 5.0}}); // no project wage: adds nothing
    addRow("P", 1, 9001);
    addRow("P", 2, 9001, {{"OERate", 3.5}});
    addRow("P", 1, 1001, {{"OERate", db::Value()}, {"MacPer", 10.0}}); // no lines: C is OERate alone
    addRow("P", 2, 1001, {{"OERate", 100.0}, {"MacPer", 10.0}});
    addRow("Q", 1, 9001);
    TestData::insert("WMaterials0", {{"ProjectID", "Q"}, {"SectionID", 1}, {"WorkID", 9001}, {"MaterialID", 1},
                                     {"UMperUW", 1.0}});
    const QString before = rows("select * from [Project Works] where ProjectID = 'Q'");
    works().rateUpdate1();
    EXPECT_EQ(buildUp(1, 9001), "0.01|0|0|0|0|0|0|0|0.01|0.01");
    EXPECT_EQ(buildUp(2, 9001), "0|100|5|3.5|0|0|0|0|108.5|108.5");
    EXPECT_EQ(buildUp(1, 1001), "0|0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(buildUp(2, 1001), "0|0|0|100|10|0|0|0|110|110");
    // the rate levels, the quantity and the percentages stay; other projects are untouched
    EXPECT_EQ(rows("select distinct MarketRate, CustomerRate, PWDRate, ConfRate, Quantity from [Project Works] "
                   "where ProjectID = 'P'"),
              "11|12|13|14|3");
    EXPECT_EQ(rows("select MacPer from [Project Works] where ProjectID = 'P' and WorkID = 1001"), "10;10");
    EXPECT_EQ(rows("select * from [Project Works] where ProjectID = 'Q'"), before);
}

TEST_F(RateBuildUp, TheChargesCascadeOnTheBaseEachRoundedBeforeTheNext)
{
    addRow("P", 1, 9001, {{"OERate", 100.0}, {"MacPer", 10.0}, {"ContPer", 5.0}, {"WatPer", 2.0}, {"OHPer", 2.5}});
    // inside a caller's transaction it is rolled back with it
    {
        db::Transaction outer;
        works().rateUpdate1();
        EXPECT_EQ(buildUp(1, 9001), "0|0|0|100|10|5.5|2.31|2.95|120.76|120.76");
    }
    EXPECT_EQ(buildUp(1, 9001), "<null>|99|<null>|100|<null>|<null>|<null>|<null>|<null>|<null>");
}
