// The steel-work sheets: the member lists weighed into lines by the typed size, the
// work's total, the painting work rebuilt from the surface areas in the same
// transaction, and the sizes that are refused.
#include "SheetsFixture.h"
#include "SteelMembers.h"

#include "sheets/frmPWSL.h"
#include "sheets/frmPWSLB.h"
#include "sheets/frmPWSNos.h"

using namespace ui;

class SteelSheet : public SheetTest, protected SteelMembers {
protected:
    // The stored quantity in its own text form, for example "565.2" or "0", with no fixed places.
    static QString quantityOf(long workId)
    {
        return rows(QStringLiteral("select Quantity from [Project Works] where ProjectID = 'P' and SectionID = 1 and "
                                   "WorkID = ?"),
                    {workId});
    }
    static QString floorState()
    {
        return rows(QStringLiteral("select * from [PWork Segments] order by rowid")) + "#" +
               rows(QStringLiteral("select * from [Project Works] order by rowid"));
    }
    // Types the sizes ("L", "B", "N" in the sheet's order) and saves.
    template <class Sheet>
    void save(Sheet& s, std::initializer_list<const char*> sizes)
    {
        // Consumes the sizes in order, skipping L or B when the sheet's sizes() leaves them out.
        // Nos is always the last one, and each save expects "Works Saved..".
        auto it = sizes.begin();
        if (s.sizes().contains(QLatin1Char('L')))
            retype(s.txtL, QLatin1String(*it++));
        if (s.sizes().contains(QLatin1Char('B')))
            retype(s.txtb, QLatin1String(*it++));
        retype(s.txtNos, QLatin1String(*it++));
        runtime.expectMessage(QStringLiteral("Works Saved.."));
        click(s.cmdOK);
    }
};

TEST_F(SteelSheet, EachSheetWeighsItsLinesByItsSize)
{
    metal(1, 4.5, 0.0);
    metal(2, 47.1, 0.0);
    work(39001, "L", 0, 10);
    work(39002, "Nos", 0, 10);
    work(39003, "LB", 0, 10);
    for (long w : {39001L, 39002L})
        member(1, w, 1, 1, "ANGLE", 2, 12, 6);
    member(2, 39003, 1, 2, "PLATE", 4, 4, 2, 0.5);
    edit<frmPWSL>(39001, [&](frmPWSL& s, frmPWorks& f) {
        EXPECT_EQ(s.Caption(), "Work Details");
        // The length sheet has no breadth box.
        EXPECT_EQ(s.control(QStringLiteral("txtb")), nullptr);
        EXPECT_TRUE(s.txtL.Text().isEmpty() && s.txtNos.Text().isEmpty());
        // Typing keeps only the digits: "a2b" becomes "2".
        type(s.txtL, "a2b");
        EXPECT_EQ(s.txtL.Text(), "2");
        save(s, {"2", "3"});
        const int r = rowOf(f, 39001);
        // Grid quantity 324 = 6 × 12 × 4.5, the stored line's Nos × L × H. The amount is 324 × the
        // rate 10 = 3240.
        EXPECT_EQ(f.grd.TextMatrix(r, 2), "324.00");
        EXPECT_EQ(f.grd.TextMatrix(r, 9), "3240.00");
    });
    // The metal's weight 4.5 is stored in H.
    EXPECT_EQ(linesOf(39001), "1|ANGLE|6.00|12.00|-|4.50|324.00");
    EXPECT_EQ(quantityOf(39001), "324");
    edit<frmPWSNos>(39002, [&](frmPWSNos& s, frmPWorks&) {
        EXPECT_EQ(s.control(QStringLiteral("txtL")), nullptr);
        save(s, {"3"});
    });
    // On the Nos sheet no length is typed: 6 × 6 × 4.5 = 162.
    EXPECT_EQ(linesOf(39002), "1|ANGLE|6.00|6.00|-|4.50|162.00");
    EXPECT_EQ(quantityOf(39002), "162");
    edit<frmPWSLB>(39003, [&](frmPWSLB& s, frmPWorks&) { save(s, {"1.5", "2", "1"}); });
    // 4 × 3 × 1 × 47.1 = 565.2, the product of Nos, L, B and the weight.
    EXPECT_EQ(linesOf(39003), "1|PLATE|4.00|3.00|1.00|47.10|565.20");
    EXPECT_EQ(quantityOf(39003), "565.2");
}

TEST_F(SteelSheet, ThePaintingWorkGetsALinePerMemberWithASurfaceArea)
{
    metal(1, 1, 0.2);
    metal(2, 1, 0.1);
    metal(3, 1, 0.05);
    metal(4, 1, 0.157);
    metal(5, 1, 1);
    for (long w : {39011L, 39012L, 39013L, 39014L}) {
        // Each steel work w has a painting work w + 1000, which starts at quantity 99.
        work(w, w == 39012 ? "LB" : w == 39011 ? "L" : "Nos");
        work(w + 1000, "L", 99);
    }
    member(1, 39011, 1, 1, "RAFTER", 4, 10, 2.5);
    member(2, 39012, 1, 2, "GUSSET", 2, 1.5, 1.5, 0.5);
    member(3, 39013, 1, 3, "BOLT", 8, 8);
    member(3, 39014, 1, 4, "CLEAT", 1, 10);
    member(3, 39014, 2, 5, "A", 1, 1.25);
    member(3, 39014, 3, 5, "B", 1, 2.5);
    member(3, 39014, 4, 5, "C", 1, 0.33);
    edit<frmPWSL>(39011, [&](frmPWSL& s, frmPWorks&) { save(s, {"10", "2"}); });
    edit<frmPWSLB>(39012, [&](frmPWSLB& s, frmPWorks&) { save(s, {"2", "3", "1"}); });
    edit<frmPWSNos>(39013, [&](frmPWSNos& s, frmPWorks&) { save(s, {"3"}); });
    edit<frmPWSNos>(39014, [&](frmPWSNos& s, frmPWorks&) { save(s, {"1"}); });
    // The painting line keeps the steel line's sizes with the surface area in H: 8 × 25 × 0.2 =
    // 40.
    EXPECT_EQ(linesOf(40011), "1|RAFTER|8.00|25.00|-|0.20|40.00");
    EXPECT_EQ(quantityOf(40011), "40");
    // 2 × 3 × 1.5 × 0.1 = 0.9.
    EXPECT_EQ(linesOf(40012), "1|GUSSET|2.00|3.00|1.50|0.10|0.90");
    EXPECT_EQ(quantityOf(40012), "0.9");
    EXPECT_EQ(linesOf(40013), "1|BOLT|24.00|-|-|0.05|1.20");
    EXPECT_EQ(quantityOf(40013), "1.2");
    // CLEAT's area shows as 0.16, but its quantity 1.57 uses the full 0.157. The work's total is
    // 1.57 + 1.25 + 2.5 + 0.33 = 5.65.
    EXPECT_EQ(linesOf(40014), "1|CLEAT|1.00|-|-|0.16|1.57;2|A|1.00|-|-|1.00|1.25;3|B|1.00|-|-|1.00|2.50;"
                              "4|C|1.00|-|-|1.00|0.33");
    EXPECT_EQ(quantityOf(40014), "5.65");
}

TEST_F(SteelSheet, ThreeLinesOfPaintingAddUpTo4Point08)
{
    metal(5, 1, 1);
    work(39014, "Nos");
    work(40014, "L", 99);
    member(3, 39014, 1, 5, "A", 1, 1.25);
    member(3, 39014, 2, 5, "B", 1, 2.5);
    member(3, 39014, 3, 5, "C", 1, 0.33);
    edit<frmPWSNos>(39014, [&](frmPWSNos& s, frmPWorks&) { save(s, {"1"}); });
    // The three painting lines must add up to exactly 4.08: 1.25 + 2.5 + 0.33.
    EXPECT_EQ(quantityOf(40014), "4.08");
}

TEST_F(SteelSheet, TheListsComeInOrderNumberedWithoutGapsAndOnlyOnceAfterTwoSaves)
{
    metal(1, 2, 0.5);
    // A metal whose area is 0, like metal 3 whose area is null, gets no painting line.
    metal(2, 3, 0); // no surface: no painting line
    metal(3, 4, std::nullopt);
    work(39020, "L", 0, 1);
    work(40020, "L", 7);
    line(40020, 1, "Old paint", "1.00", "-", "-", "-", "7.00");
    line(40020, 2, "Old paint", "1.00", "-", "-", "-", "7.00");
    member(1, 39020, 10, 1, "TEN", 1, 1, 1);
    member(1, 39020, 2, 2, "TWO", 1, 1, 1);
    member(1, 39020, 5, 99, "GONE", 1, 1, 1); // its metal was deleted
    member(3, 39020, 1, 3, "NOS", 2, 2);
    member(2, 39020, 1, 1, "PLATE", 1, 1, 1, 1);
    edit<frmPWSL>(39020, [&](frmPWSL& s, frmPWorks&) {
        save(s, {"1", "1"});
        runtime.expectMessage(QStringLiteral("Works Saved.."));
        // A second save with the same sizes must not add the lines again.
        click(s.cmdOK);
    });
    // List 1 comes in ID order (TWO, ID 2, before TEN, ID 10), then list 2, then list 3. GONE has
    // no metal and is left out, and the lines are numbered without a gap.
    EXPECT_EQ(linesOf(39020), "1|TWO|1.00|1.00|-|3.00|3.00;2|TEN|1.00|1.00|-|2.00|2.00;"
                              "3|PLATE|1.00|1.00|1.00|2.00|2.00;4|NOS|2.00|-|-|4.00|8.00");
    // 3 + 2 + 2 + 8 = 15.
    EXPECT_EQ(quantityOf(39020), "15");
    // Both old paint lines are replaced. Only the members of metal 1, with area 0.5, get lines:
    // 0.5 + 0.5 = 1.
    EXPECT_EQ(linesOf(40020), "1|TEN|1.00|1.00|-|0.50|0.50;2|PLATE|1.00|1.00|1.00|0.50|0.50");
    EXPECT_EQ(quantityOf(40020), "1");
}

TEST_F(SteelSheet, AWorkWithoutMembersWeighsNothingAndEmptiesItsPainting)
{
    work(39030, "L", 5, 10);
    work(40030, "L", 7);
    line(40030, 1, "Old paint", "1.00", "-", "-", "-", "7.00");
    line(39030, 1, "Old", "1.00", "-", "-", "-", "5.00");
    edit<frmPWSL>(39030, [&](frmPWSL& s, frmPWorks& f) {
        save(s, {"2", "3"});
        const int r = rowOf(f, 39030);
        // Quantity 0 with the rate 10 kept, so the amount is 0.
        EXPECT_EQ(QStringList({f.grd.TextMatrix(r, 2), f.grd.TextMatrix(r, 4), f.grd.TextMatrix(r, 9)}).join('|'),
                  "0.00|10.00|0.00");
    });
    EXPECT_EQ(linesOf(39030), "");
    EXPECT_EQ(quantityOf(39030), "0");
    EXPECT_EQ(linesOf(40030), "");
    EXPECT_EQ(quantityOf(40030), "0");
}

TEST_F(SteelSheet, AFloorWithoutThePaintingWorkKeepsItsLines)
{
    metal(1, 1, 0.5);
    work(39040, "L");
    member(1, 39040, 1, 1, "TEN", 1, 1, 1);
    // Work 40040 has no estimate row, so its stray line is never touched.
    line(40040, 1, "Stray", "1.00", "-", "-", "-", "7.00");
    edit<frmPWSL>(39040, [&](frmPWSL& s, frmPWorks&) { save(s, {"1", "1"}); });
    EXPECT_EQ(linesOf(39040), "1|TEN|1.00|1.00|-|1.00|1.00");
    EXPECT_EQ(linesOf(40040), "1|Stray|1.00|-|-|-|7.00");
}

TEST_F(SteelSheet, OnlyTheSteelRowIsWrittenBackAndTheWorksGridShowsThePaintingAfterClosing)
{
    metal(1, 1, 0.5);
    work(39050, "L");
    work(40050, "L", 7);
    member(1, 39050, 1, 1, "TEN", 1, 4, 1);
    edit<frmPWSL>(
        39050,
        [&](frmPWSL& s, frmPWorks& f) {
            save(s, {"1", "1"});
            EXPECT_EQ(f.grd.TextMatrix(rowOf(f, 39050), 2), "4.00");
            // While the sheet is open only the steel row is refreshed. The painting row still
            // shows its seeded "7".
            EXPECT_EQ(f.grd.TextMatrix(rowOf(f, 40050), 2), "7");
        },
        [&](frmPWorks& f) { EXPECT_EQ(f.grd.TextMatrix(rowOf(f, 40050), 2), "2"); });
}

TEST_F(SteelSheet, AnErrorWhilePaintingLeavesEverythingAndTheNextSaveWorks)
{
    // A surface area of 1e60 makes the painting line fail to store in H. The whole save, the steel
    // lines included, is undone.
    metal(1, 1, 1e60); // its "0.00" text is longer than a line's column
    work(39060, "L", 5, 2);
    work(40060, "L", 7);
    line(39060, 1, "Old", "1.00", "-", "-", "-", "5.00");
    line(40060, 1, "Old paint", "1.00", "-", "-", "-", "7.00");
    member(1, 39060, 1, 1, "TEN", 1, 1, 1);
    const QString before = floorState();
    edit<frmPWSL>(39060, [&](frmPWSL& s, frmPWorks& f) {
        const int r = rowOf(f, 39060);
        const QString row = f.grd.TextMatrix(r, 2) + "|" + f.grd.TextMatrix(r, 9);
        retype(s.txtL, "1");
        retype(s.txtNos, "1");
        retype(s.txtRate1, "3");
        runtime.expectMessageContaining(QStringLiteral("field H,"));
        click(s.cmdOK);
        EXPECT_EQ(f.grd.TextMatrix(r, 2) + "|" + f.grd.TextMatrix(r, 9), row);
        EXPECT_EQ(floorState(), before);
        // With a normal area the next click saves: quantity 1 at rate 3 gives 3.00.
        gConn.execute(QStringLiteral("update Metals set SurfaceArea = 0.5"));
        runtime.expectMessage(QStringLiteral("Works Saved.."));
        click(s.cmdOK);
        EXPECT_EQ(f.grd.TextMatrix(r, 2) + "|" + f.grd.TextMatrix(r, 9), "1.00|3.00");
    });
    EXPECT_EQ(linesOf(40060), "1|TEN|1.00|1.00|-|0.50|0.50");
}

TEST_F(SteelSheet, ASizeThatReadsZeroIsRefusedInOrderAndNothingIsWritten)
{
    metal(1, 1, 0.5);
    work(39070, "LB", 5);
    work(40070, "L", 7);
    member(1, 39070, 1, 1, "TEN", 1, 1, 1);
    line(39070, 1, "Old", "1.00", "-", "-", "-", "5.00");
    const QString before = floorState();
    // An empty text and "-" both read as zero. The sizes are checked L, then B, then Nos, and
    // focus goes to the box that was refused.
    const struct {
        const char *l, *b, *n, *message, *focus;
    } cases[] = {
        {"", "", "", "Length can't be zero", "txtL"},
        {"0", "2", "2", "Length can't be zero", "txtL"},
        {"2", "-", "2", "Bredth can't be zero", "txtb"},
        {"2", "2", "0.0", "Nos can't be zero", "txtNos"},
    };
    edit<frmPWSLB>(39070, [&](frmPWSLB& s, frmPWorks& f) {
        const QString row = f.grd.TextMatrix(rowOf(f, 39070), 2);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.message);
            s.txtL.setText(QLatin1String(c.l));
            s.txtb.setText(QLatin1String(c.b));
            s.txtNos.setText(QLatin1String(c.n));
            runtime.expectMessage(QLatin1String(c.message));
            click(s.cmdOK);
            EXPECT_EQ(runtime.focused()->Name(), QLatin1String(c.focus));
        }
        // the description is checked first
        s.lblDesc.setText({});
        // Nos is still "0.0" from the last case, yet the blank description is reported first.
        runtime.expectMessage(QStringLiteral("Work Description can't be blank."));
        click(s.cmdOK);
        EXPECT_EQ(f.grd.TextMatrix(rowOf(f, 39070), 2), row);
    });
    // Every case was refused, so no table changed.
    EXPECT_EQ(floorState(), before);
}

TEST_F(SteelSheet, AProjectWithAQuoteInItsNameTouchesItsOwnRowsOnly)
{
    const QString villa = QStringLiteral("O'Neil Villa");
    // A project ID with a quote, whose save must touch its own rows only.
    TestData::insert("Projects", {{"ProjectID", villa}});
    TestData::insert("Project Sections", {{"ProjectID", villa}, {"SectionID", 1}});
    metal(1, 2, 0.5);
    work(39080, "L", 3);
    work(40080, "L", 7);
    line(40080, 1, "P paint", "1.00", "-", "-", "-", "7.00");
    for (long w : {39080L, 40080L})
        TestData::insert("Project Works", {{"ProjectID", villa}, {"SectionID", 1}, {"WorkID", w}, {"Quantity", 1.0},
                                           {"WorkDescription", "villa work"}});
    member(1, 39080, 1, 1, "TEN", 1, 1, 1);
    // Project P's rows, which must come through the villa's save unchanged.
    const QString ofP = rows(QStringLiteral("select * from [PWork Segments] where ProjectID = 'P'")) + "#" +
                        rows(QStringLiteral("select * from [Project Works] where ProjectID = 'P'"));
    gOpenProjectID = villa;
    edit<frmPWSL>(39080, [&](frmPWSL& s, frmPWorks&) {
        EXPECT_EQ(s.lblPID.Caption(), villa);
        save(s, {"1", "1"});
    });
    EXPECT_EQ(rows(QStringLiteral("select * from [PWork Segments] where ProjectID = 'P'")) + "#" +
                  rows(QStringLiteral("select * from [Project Works] where ProjectID = 'P'")),
              ofP);
    // The villa's steel is 1 × 1 × 2 = 2, and its painting is 1 × 1 × 0.5 = 0.5.
    EXPECT_EQ(rows(QStringLiteral("select WorkID, Quantity from [Project Works] where ProjectID = ? order by WorkID"),
                   {villa}),
              "39080|2;40080|0.5");
    EXPECT_EQ(rows(QStringLiteral("select WorkID, SegmentDesc, Quantity from [PWork Segments] where ProjectID = ? "
                                  "order by WorkID"),
                   {villa}),
              "39080|TEN|2.00;40080|TEN|0.50");
}

TEST_F(SteelSheet, TheDescriptionGoesByTheDetailedOptionAndAWorkWithoutItsRowSavesNothing)
{
    metal(1, 2, 0.5);
    work(39090, "L", 3);
    work(40090, "L", 7);
    member(1, 39090, 1, 1, "TEN", 1, 1, 1);
    QString lines, painting;
    edit<frmPWSL>(39090, [&](frmPWSL& s, frmPWorks& f) {
        click(f.optBrf);
        retype(s.lblDesc, "roof truss");
        save(s, {"2", "1"});
        // With the brief option, DDesc stays null and the description goes into BDesc.
        EXPECT_EQ(rows(QStringLiteral("select WorkDescription, DDesc, BDesc, Quantity from [Project Works] where "
                                      "WorkID = 39090")),
                  "roof truss|<null>|roof truss|4");
        lines = linesOf(39090);
        painting = quantityOf(40090);
        const int r = rowOf(f, 39090);
        const QString row = f.grd.TextMatrix(r, 2) + "|" + f.grd.TextMatrix(r, 9);
        // the row is gone from the estimate before the next save: its lines would
        // belong to nothing
        gConn.execute(QStringLiteral("delete from [Project Works] where WorkID = 39090"));
        retype(s.txtL, "3");
        retype(s.txtRate1, "2");
        runtime.expectMessage(QStringLiteral("This work is no longer on the floor; the sheet was not saved."));
        click(s.cmdOK);
        // The save was refused, so the grid row keeps its quantity and amount, and the sheet stays
        // open.
        EXPECT_EQ(f.grd.TextMatrix(r, 2) + "|" + f.grd.TextMatrix(r, 9), row);
        EXPECT_TRUE(s.loaded());
    });
    EXPECT_EQ(rows(QStringLiteral("select count(*) from [Project Works] where WorkID = 39090")), "0");
    // Neither the steel lines nor the painting quantity changed with the refused save.
    EXPECT_EQ(linesOf(39090), lines);
    EXPECT_EQ(quantityOf(40090), painting);
}
