// A sub-contract sheet saved after another copy of the program deleted what its lines
// and share are stored under.
#include "SubContractFixture.h"

// The project, the floor or the contractor gone while the sheet is open: every kind's
// save names the first one gone, stores nothing and keeps the sheet open with its lines.
TEST_F(SubContractSheet, ASaveUnderAProjectFloorOrContractorGoneStoresNothing)
{
    const char* kinds[] = {"frmPWL2",   "frmPWLB2",  "frmPWLH2",  "frmPWNos2",
                           "frmPWLBH2", "frmPWLBD2", "frmPWLHD2", "frmPWLBHD2"};
    const struct {
        const char* gone;
        const char* message;
    } cases[] = {
        {"delete from [Contractors] where ContractorID = 'C'", "The contractor can't be found; nothing was saved."},
        {"delete from [Project Sections]", "The floor can't be found; nothing was saved."},
        {"delete from [Projects]", "The project can't be found; nothing was saved."},
    };
    const QDate day(2026, 1, 5);
    for (const char* kind : kinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind) + ": " + c.gone);
            for (const char* table : {"Projects", "Project Sections", "Project Works2", "PWorks2C", "PWork Segments2"})
                gConn.execute(QStringLiteral("delete from [%1]").arg(QLatin1String(table)));
            gConn.execute("delete from [Contractors] where ContractorID = 'C'");
            TestData::insert("Projects", {{"ProjectID", "P"}});
            TestData::insert("Project Sections", {{"ProjectID", "P"}, {"SectionID", 1}});
            TestData::insert("Contractors", {{"ContractorID", "C"}});
            worksRow(1001, 7);
            share(1001, "C", 7, 100, 25);
            subLine(1001, "C", 1, day, "kept", "7.00");
            openAnySub(kind, 1001, [&](sheets::GridSheet& s) {
                choose(s, "C");
                add(s, false, "Added line", "2", "1.5", "1.2", "1.1");
                const QString grid = subGridRow();
                gConn.execute(QLatin1String(c.gone));
                const QString lines = subSegs(1001, "C"), stored = shares(1001), qty = workQty(1001);
                runtime.expectMessage(QLatin1String(c.message));
                click(s.cmdOK);
                EXPECT_EQ(subSegs(1001, "C"), lines);
                EXPECT_EQ(shares(1001), stored);
                EXPECT_EQ(workQty(1001), qty);
                EXPECT_EQ(subGridRow(), grid);
                EXPECT_TRUE(s.loaded());
                EXPECT_EQ(s.cmbCntID.Text(), "C");
                EXPECT_EQ(gridRows(s.grd).count(QLatin1String("Added line")), 1);
                EXPECT_EQ(gridRows(s.grd).count(QLatin1String("kept")), 1);
            });
            // the contractor's lines and share from before the sheet opened, nothing more
            EXPECT_EQ(rows("select count(*) from [PWork Segments2] where SegmentDesc = 'Added line'"), "0");
        }
    }
}
