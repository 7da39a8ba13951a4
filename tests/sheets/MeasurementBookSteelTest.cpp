// The measurement book's steel and lump-sum sheets, opened from the measured works
// grid's Measurements, and their sub-contract copies kept in the same tables, driven
// directly: the member lists weighed into undated lines, the painting work rebuilt in
// the book's own tables, rates shown locked on the book's sheets, and each save whole
// or not at all.
#include "SheetsFixture.h"
#include "SteelMembers.h"

#include "contracts/frmPWorks1.h"
#include "core/base/Numbers.h"
#include "core/ui/Runtime.h"
#include "sheets/frmPWLS1.h"
#include "sheets/frmPWLS2.h"
#include "sheets/frmPWSL1.h"
#include "sheets/frmPWSL2.h"
#include "sheets/frmPWSLB1.h"
#include "sheets/frmPWSLB2.h"
#include "sheets/frmPWSNos1.h"
#include "sheets/frmPWSNos2.h"

using namespace ui;

// Fixture for the book's steel and lump-sum sheets. Every work it books lives on project P,
// section 1, and the metals and members come from the SteelMembers helpers.
class BookSteel : public SheetTest, protected SteelMembers {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        // measure() picks tender T1 in the measured works window, so T1 under contractor C1 must
        // exist before any window opens.
        TestData::insert("PTenders", {{"ProjectID", "P"}, {"TenderID", "T1"}, {"ContractorID", "C1"}});
    }
    // A master work with its estimate row and its measured row on floor 1.
    static void book(long id, const char* kind, double qty = 0, double rate1 = 10, double rate4 = 14)
    {
        work(id, kind, 77, 5);
        // Ties the work to tender T1 on section 1, beside the estimate row that work() writes.
        TestData::insert("PTItems", {{"ProjectID", "P"}, {"TenderID", "T1"}, {"SectionID", 1}, {"WorkID", id}});
        // The measured row carries five rates: rate1, 12, 13, rate4 and 3. The grid multiplies
        // each by the quantity. DDesc and BDesc start as "old detailed" and "old brief" so a test
        // can tell which descriptions a save rewrote.
        TestData::insert("Project Works1",
                         {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", id}, {"ContractorID", "C1"},
                          {"Quantity", qty}, {"MarketRate", rate1}, {"CustomerRate", 12.0}, {"PWDRate", 13.0},
                          {"ConfRate", rate4}, {"LRate", 3.0}, {"SlNo", 1}, {"WorkDescription", "measured"},
                          {"DDesc", "old detailed"}, {"BDesc", "old brief"}});
    }
    static void bookLine(long w, long seg, const char* desc, const char* qty)
    {
        // Lines written here are dated, so bookLines() shows 1 in its last column for them. Lines
        // a sheet writes come back undated, as 0.
        TestData::insert("PWork Segments1", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", w}, {"SegmentID", seg},
                                             {"SegmentDesc", desc}, {"L", "1.00"}, {"B", "-"}, {"H", "-"},
                                             {"Nos", "1.00"}, {"Quantity", qty}, {"MDate1", QDate(2009, 3, 1)}});
    }
    // Number, description, L, B, H, Nos, quantity and whether dated.
    static QString bookLines(long w)
    {
        // Columns come back joined by "|" and rows by ";", as the expectations below read them.
        return rows(QStringLiteral("select SegmentID, SegmentDesc, L, B, H, Nos, Quantity, MDate1 is not null from "
                                   "[PWork Segments1] where ProjectID = 'P' and SectionID = 1 and WorkID = ? order "
                                   "by SegmentID"),
                    {w});
    }
    static QString bookWork(long w)
    {
        // date(MDate) gives an ISO day, which the tests compare against today() to show a save
        // stamped the row; a null date reads "<null>".
        return rows(QStringLiteral("select Quantity, WorkDescription, DDesc, BDesc, MarketRate, ConfRate, date(MDate) "
                                   "from [Project Works1] where ProjectID = 'P' and SectionID = 1 and WorkID = ?"),
                    {w});
    }
    static QString estimate()
    {
        // A snapshot of both estimate tables, used to show that the book's sheets never write to
        // them.
        return rows(QStringLiteral("select * from [PWork Segments] order by rowid")) + "#" +
               rows(QStringLiteral("select * from [Project Works] order by rowid"));
    }
    static QString book()
    {
        // The same snapshot of the book's own tables, compared before and after a failed save to
        // show nothing at all was written.
        return rows(QStringLiteral("select * from [PWork Segments1] order by rowid")) + "#" +
               rows(QStringLiteral("select * from [Project Works1] order by rowid"));
    }
    static QString today() { return Now().date().toString(Qt::ISODate); }
    static int rowOf(frmPWorks1& f, long work)
    {
        // Row 0 is the header, so the scan starts at 1 and matches the work ID in column 0; -1
        // means the work is not listed.
        for (int r = 1; r < f.grd.Rows(); ++r)
            if (f.grd.TextMatrix(r, 0) == QString::number(work))
                return r;
        return -1;
    }
    // The row's quantity, five rates and five amounts.
    static QString gridRow(frmPWorks1& f, int r)
    {
        // In the first test, quantity 423.90 × rate 10 gives the first amount, 4239.00, and 423.90
        // × 3 gives the last, 1271.70.
        QStringList cells{f.grd.TextMatrix(r, 2)};
        for (int c = 4; c <= 13; ++c)
            cells << f.grd.TextMatrix(r, c);
        return cells.join(QLatin1Char('|'));
    }
    // Opens the measured works window on floor 1 and order T1, chooses Measurements on
    // the work's row and drives the sheet that opens.
    template <class Sheet>
    void measure(long workId, const std::function<void(Sheet&, frmPWorks1&)>& body)
    {
        bool opened = false;
        // The sheet's handler is registered inside the window's so it is in place before the click
        // that opens the sheet modally. Both handlers run while openWindow() below is still
        // blocked.
        runtime.onModal<frmPWorks1>([&](frmPWorks1& f) {
            choose(f.cmbTenderID, "T1");
            runtime.onModal<Sheet>([&](Sheet& s) {
                opened = true;
                body(s, f);
            });
            // The popup choice is queued first, so the click on column 1 of the work's row answers
            // the grid menu with Measurements.
            runtime.choosePopup(QStringLiteral("mnuDet"));
            clickCell(f.grd, rowOf(f, workId), 1);
            // The window is cancelled only while it is still loaded, so its modal run ends either
            // way.
            if (f.loaded())
                click(f.cmdCancel);
        });
        commands::openWindow(QStringLiteral("frmPWorks1"));
        // Fails when the click never reached the sheet, for instance when rowOf() found no row and
        // returned -1.
        EXPECT_TRUE(opened);
    }
    // Hands the work over to a sheet no window opens, as the grid menu hands over its
    // others, and drives it.
    template <class Sheet>
    void direct(long workId, const std::function<void(Sheet&)>& body)
    {
        // These are the captions and boxes the grid menu fills before showing a sheet: grid row 1,
        // project P, section 1, the work, the description "sub-contracted" and 2.00 in every rate.
        // Later checks read these back from the stored row.
        Sheet& s = form<Sheet>();
        s.lblrow.setCaption(QStringLiteral("1"));
        s.lblPID.setCaption(QStringLiteral("P"));
        s.lblSID.setCaption(QStringLiteral("1"));
        s.lblWorkID.setCaption(QString::number(workId));
        s.lblWork.setCaption(QStringLiteral("WORK %1").arg(workId));
        s.lblDesc.setText(QStringLiteral("sub-contracted"));
        for (TextBox* b : {&s.txtRate1, &s.txtRate2, &s.txtRate3, &s.txtRate4, &s.txtLRate})
            b->setText(QStringLiteral("2.00"));
        bool shown = false;
        // The handler clicks Cancel after the body, so showModal() returns even when the body's
        // save leaves the sheet open.
        runtime.onModal<Sheet>([&](Sheet& sheet) {
            shown = true;
            body(sheet);
            click(sheet.cmdCancel);
        });
        s.showModal();
        EXPECT_TRUE(shown);
    }
    // Types the sizes ("L", "B", "N" in the sheet's order) and saves.
    template <class Sheet>
    void save(Sheet& s, std::initializer_list<const char*> sizes, const char* message = "Works Saved..")
    {
        // Sizes are taken in order. On a sheet whose sizes() holds L and B, {"2", "0.5", "3"} puts
        // 2 in txtL, 0.5 in txtb and 3 in txtNos. The number box is always filled, so the list
        // must end with it.
        auto it = sizes.begin();
        if (s.sizes().contains(QLatin1Char('L')))
            retype(s.txtL, QLatin1String(*it++));
        if (s.sizes().contains(QLatin1Char('B')))
            retype(s.txtb, QLatin1String(*it++));
        retype(s.txtNos, QLatin1String(*it++));
        // The message is queued before the click because OK shows it while still inside click().
        runtime.expectMessage(QLatin1String(message));
        click(s.cmdOK);
    }
    static bool ratesLocked(sheets::SheetBase& s)
    {
        // All five rate boxes must be locked, while visibility is checked only on the first and
        // last.
        return s.txtRate1.Locked() && s.txtRate2.Locked() && s.txtRate3.Locked() && s.txtRate4.Locked() &&
               s.txtLRate.Locked() && s.txtRate1.Visible() && s.txtLRate.Visible();
    }
};

TEST_F(BookSteel, ByLengthWeighsIntoTheBookAndPaintsInItsOwnTables)
{
    metal(1, 7.85, 0.3);
    book(39100, "L", 5);
    // Work 40100 is the painting work of 39100; in every pair here the painting work's ID is the
    // steel work's plus 1000.
    book(40100, "L", 7);
    bookLine(39100, 1, "Old", "5.00");
    bookLine(40100, 1, "Old paint", "7.00");
    // Traced from the expectations: L 9.00 is 4.5 × the typed 2, Nos 6.00 is 2 × the typed 3, so
    // the line weighs 9 × 7.85 × 6 = 423.90 and paints 9 × 0.30 × 6 = 16.20.
    member(1, 39100, 1, 1, "RAFTER", 2, 9, 4.5);
    const QString before = estimate();
    measure<frmPWSL1>(39100, [&](frmPWSL1& s, frmPWorks1& f) {
        EXPECT_EQ(s.Caption(), "Work Details");
        EXPECT_TRUE(ratesLocked(s));
        EXPECT_EQ(s.txtRate1.Text(), "10.00");
        // Both size boxes open empty, whatever the stored lines hold.
        EXPECT_TRUE(s.txtL.Text().isEmpty() && s.txtNos.Text().isEmpty());
        // The painting row is read before the save to show its grid row is left alone, though its
        // stored quantity changes.
        const QString paintRow = gridRow(f, rowOf(f, 40100));
        save(s, {"2", "3"});
        EXPECT_EQ(gridRow(f, rowOf(f, 39100)),
                  "423.90|10.00|12.00|13.00|14.00|3.00|4239.00|5086.80|5510.70|5934.60|1271.70");
        EXPECT_EQ(gridRow(f, rowOf(f, 40100)), paintRow);
    });
    EXPECT_EQ(bookLines(39100), "1|RAFTER|9.00|-|7.85|6.00|423.90|0");
    // The work's description is copied into DDesc and the row is stamped with today's date, while
    // BDesc keeps its old text.
    EXPECT_EQ(bookWork(39100), "423.9|measured|measured|old brief|10|14|" + today());
    EXPECT_EQ(bookLines(40100), "1|RAFTER|9.00|-|0.30|6.00|16.20|0");
    // the painting row gets its quantity only, never a date
    EXPECT_EQ(bookWork(40100), "16.2|measured|old detailed|old brief|10|14|<null>");
    EXPECT_EQ(estimate(), before);
}

TEST_F(BookSteel, TheListsAreNumberedInOrderAndTheEdgesHoldAsTheyDo)
{
    metal(1, 1, 0.5);
    metal(2, 2, 0); // weighed, never painted
    book(39110, "L");
    book(40110, "L", 7);
    book(39111, "L");
    book(40111, "L", 7);
    book(39112, "L");
    for (long id : {1L, 2L})
        member(1, 39110, id, id, QStringLiteral("BY LENGTH %1").arg(id), 1, 1, 1);
    // Metal 99 has no row, so this member is left out of both works and the numbering closes over
    // it.
    member(1, 39110, 3, 99, "NO METAL", 1, 1, 1);
    member(2, 39110, 1, 1, "BY AREA", 1, 1, 1, 0.5);
    for (long id : {1L, 2L, 3L})
        member(3, 39110, id, id == 2 ? 2 : 1, QStringLiteral("BY NUMBER %1").arg(id), 1, 1);
    member(1, 39111, 1, 2, "UNPAINTED", 1, 1, 1);
    // Work 40112 has no booked row, only the stray line written below.
    member(1, 39112, 1, 1, "NO PAINTING WORK", 1, 1, 1);
    bookLine(40111, 1, "Old paint", "7.00");
    bookLine(40112, 1, "Stray", "7.00");
    // A second save in the same opening must still give six lines numbered 1 to 6, not a second
    // set.
    measure<frmPWSL1>(39110, [&](frmPWSL1& s, frmPWorks1&) {
        save(s, {"1", "1"});
        runtime.expectMessage(QStringLiteral("Works Saved.."));
        click(s.cmdOK);
    });
    EXPECT_EQ(bookLines(39110), "1|BY LENGTH 1|1.00|-|1.00|1.00|1.00|0;2|BY LENGTH 2|1.00|-|2.00|1.00|2.00|0;"
                                "3|BY AREA|1.00|0.50|1.00|1.00|1.00|0;4|BY NUMBER 1|-|-|1.00|1.00|1.00|0;"
                                "5|BY NUMBER 2|-|-|2.00|1.00|2.00|0;6|BY NUMBER 3|-|-|1.00|1.00|1.00|0");
    // 8 is the sum of the six quantities: 1 + 2 + 1 + 1 + 2 + 1.
    EXPECT_EQ(bookWork(39110).section('|', 0, 0), "8");
    // Metal 2's members drop out of the painting list, leaving four lines of 0.50 that total 2.
    EXPECT_EQ(bookLines(40110), "1|BY LENGTH 1|1.00|-|0.50|1.00|0.50|0;2|BY AREA|1.00|0.50|0.50|1.00|0.50|0;"
                                "3|BY NUMBER 1|-|-|0.50|1.00|0.50|0;4|BY NUMBER 3|-|-|0.50|1.00|0.50|0");
    EXPECT_EQ(bookWork(40110).section('|', 0, 0), "2");
    measure<frmPWSL1>(39111, [&](frmPWSL1& s, frmPWorks1&) { save(s, {"1", "1"}); });
    // Every member of 39111 is on metal 2, so its painting work loses its old lines and its
    // quantity falls to 0.
    EXPECT_EQ(bookLines(40111), "");
    EXPECT_EQ(bookWork(40111).section('|', 0, 0), "0");
    measure<frmPWSL1>(39112, [&](frmPWSL1& s, frmPWorks1&) { save(s, {"1", "1"}); });
    // With no book row for 40112, its stray line stays, still dated.
    EXPECT_EQ(bookLines(40112), "1|Stray|1.00|-|-|1.00|7.00|1");
}

TEST_F(BookSteel, ByLengthAndBreadthMultipliesTheBreadthOfItsOwnList)
{
    metal(1, 7.85, 0.3);
    book(39120, "LB");
    book(40120, "L", 7);
    member(1, 39120, 1, 1, "BY LENGTH", 2, 9, 4.5);
    member(2, 39120, 1, 1, "BY AREA", 2, 1.8, 4.5, 0.2);
    measure<frmPWSLB1>(39120, [&](frmPWSLB1& s, frmPWorks1&) {
        EXPECT_TRUE(ratesLocked(s));
        // With B 0.5 typed, the by-length line weighs 9 × 7.85 × 6 × 0.5 = 211.95. The by-area
        // line's own breadth of 0.2 becomes 0.10, giving 9 × 0.10 × 7.85 × 6 = 42.39.
        save(s, {"2", "0.5", "3"});
    });
    EXPECT_EQ(bookLines(39120), "1|BY LENGTH|9.00|-|7.85|6.00|211.95|0;2|BY AREA|9.00|0.10|7.85|6.00|42.39|0");
    // 211.95 + 42.39 = 254.34.
    EXPECT_EQ(bookWork(39120).section('|', 0, 0), "254.34");
    EXPECT_EQ(bookLines(40120), "1|BY LENGTH|9.00|-|0.30|6.00|8.10|0;2|BY AREA|9.00|0.10|0.30|6.00|1.62|0");
}

TEST_F(BookSteel, ByNumberSumsItsStoredTextsAndSaysSoWithThreePoints)
{
    metal(1, 3, 0.25);
    // Metal 2 paints 0 and metal 3 has no painting figure, so only the by-length member reaches
    // the painting work.
    metal(2, 40, 0);
    metal(3, 1.5, std::nullopt);
    book(39130, "Nos");
    book(40130, "L", 7);
    member(1, 39130, 1, 1, "BY LENGTH", 2, 12, 6);
    member(2, 39130, 1, 2, "BY AREA", 4, 2, 1, 0.5);
    member(3, 39130, 1, 3, "BY NUMBER", 8, 8);
    measure<frmPWSNos1>(39130, [&](frmPWSNos1& s, frmPWorks1& f) {
        EXPECT_TRUE(ratesLocked(s));
        EXPECT_EQ(s.control(QStringLiteral("txtL")), nullptr);
        // This sheet's message ends in three points, where the other sheets' messages have two.
        save(s, {"5"}, "Works Saved...");
        // With Nos 5 typed: 6 × 3 × 10 = 180, 1 × 0.5 × 40 × 20 = 400 and 1.5 × 40 = 60, together
        // 640.
        EXPECT_EQ(f.grd.TextMatrix(rowOf(f, 39130), 2), "640.00");
    });
    EXPECT_EQ(bookLines(39130), "1|BY LENGTH|6.00|-|3.00|10.00|180.00|0;2|BY AREA|1.00|0.50|40.00|20.00|400.00|0;"
                                "3|BY NUMBER|-|-|1.50|40.00|60.00|0");
    EXPECT_EQ(bookWork(39130).section('|', 0, 0), "640");
    EXPECT_EQ(bookLines(40130), "1|BY LENGTH|6.00|-|0.25|10.00|15.00|0");
    EXPECT_EQ(bookWork(40130).section('|', 0, 0), "15");
}

TEST_F(BookSteel, TheLumpSumDropsEveryWorksLinesAndHandsBackOneUnit)
{
    // A lump-sum work with rates 1250 and 0, quantity 7 and two pasted lines.
    book(40200, "L.S.", 7, 1250, 0);
    bookLine(40200, 1, "Pasted", "3.00");
    bookLine(40200, 2, "Pasted", "4.00");
    measure<frmPWLS1>(40200, [&](frmPWLS1& s, frmPWorks1& f) {
        EXPECT_TRUE(ratesLocked(s));
        EXPECT_EQ(s.control(QStringLiteral("cmbCntID")), nullptr);
        // With the brief option chosen, the typed description goes to BDesc and WorkDescription,
        // while DDesc keeps its old text.
        click(f.optBrf);
        retype(s.lblDesc, "lump sum");
        runtime.expectMessage(QStringLiteral("Works Saved.."));
        click(s.cmdOK);
        // The quantity becomes 1, so each amount equals its rate.
        EXPECT_EQ(gridRow(f, rowOf(f, 40200)),
                  "1.00|1250.00|12.00|13.00|0.00|3.00|1250.00|12.00|13.00|0.00|3.00");
    });
    EXPECT_EQ(bookLines(40200), "");
    EXPECT_EQ(bookWork(40200), "1|lump sum|old detailed|lump sum|1250|0|" + today());
}

TEST_F(BookSteel, AnErrorWhilePaintingLeavesBothWorksAndTheNextSaveWorks)
{
    metal(1, 1, 1e60); // its "0.00" text is longer than a line's column
    book(39140, "L", 5);
    book(40140, "L", 7);
    bookLine(39140, 1, "Old", "5.00");
    bookLine(40140, 1, "Old paint", "7.00");
    member(1, 39140, 1, 1, "TEN", 1, 1, 1);
    const QString before = book();
    measure<frmPWSL1>(39140, [&](frmPWSL1& s, frmPWorks1& f) {
        const int r = rowOf(f, 39140);
        const QString row = gridRow(f, r);
        retype(s.txtL, "1");
        retype(s.txtNos, "1");
        // The failed write names field H, and the grid row and both works' tables stay exactly as
        // they were.
        runtime.expectMessageContaining(QStringLiteral("field H,"));
        click(s.cmdOK);
        EXPECT_EQ(gridRow(f, r), row);
        EXPECT_EQ(book(), before);
        // Once the painting figure fits, the same open sheet saves a painting line of 1 × 0.50 × 1
        // = 0.50.
        gConn.execute(QStringLiteral("update Metals set SurfaceArea = 0.5"));
        runtime.expectMessage(QStringLiteral("Works Saved.."));
        click(s.cmdOK);
        EXPECT_EQ(f.grd.TextMatrix(r, 2), "1.00");
    });
    EXPECT_EQ(bookLines(40140), "1|TEN|1.00|-|0.50|1.00|0.50|0");
}

// The boxes are empty at every opening: a save meant only for the description would
// weigh every line 0.
TEST_F(BookSteel, AZeroSizeIsRefusedOnEverySteelSheetAndNothingIsWritten)
{
    metal(1, 1, 0.5);
    const std::pair<long, const char*> works[] = {{39150, "L"}, {39151, "LB"}, {39152, "Nos"}};
    for (const auto& [w, kind] : works) {
        book(w, kind, 5);
        book(w + 1000, "L", 7);
        member(1, w, 1, 1, "TEN", 1, 1, 1);
        bookLine(w, 1, "Old", "5.00");
    }
    const QString before = book();
    // Each sheet refuses its first size box and moves focus there. The length-and-breadth sheets,
    // once given L and Nos of 2, then refuse the breadth.
    auto refuse = [&](sheets::SteelSheet& s) {
        SCOPED_TRACE(s.Name().toStdString());
        const bool length = s.sizes().startsWith(QLatin1Char('L'));
        // Sheets whose sizes() starts with L check the length first; the number sheets check Nos.
        runtime.expectMessage(QLatin1String(length ? "Length can't be zero" : "Nos can't be zero"));
        click(s.cmdOK);
        EXPECT_EQ(runtime.focused()->Name(), length ? "txtL" : "txtNos");
        if (s.sizes().contains(QLatin1Char('B'))) {
            retype(s.txtL, "2");
            retype(s.txtNos, "2");
            runtime.expectMessage(QStringLiteral("Bredth can't be zero"));
            click(s.cmdOK);
            EXPECT_EQ(runtime.focused()->Name(), "txtb");
        }
        EXPECT_EQ(book(), before);
    };
    measure<frmPWSL1>(39150, [&](frmPWSL1& s, frmPWorks1&) { refuse(s); });
    measure<frmPWSLB1>(39151, [&](frmPWSLB1& s, frmPWorks1&) { refuse(s); });
    measure<frmPWSNos1>(39152, [&](frmPWSNos1& s, frmPWorks1&) { refuse(s); });
    // Sheets opened directly by direct() are refused the same way.
    direct<frmPWSL2>(39150, [&](frmPWSL2& s) { refuse(s); });
    direct<frmPWSLB2>(39151, [&](frmPWSLB2& s) { refuse(s); });
    direct<frmPWSNos2>(39152, [&](frmPWSNos2& s) { refuse(s); });
    EXPECT_EQ(book(), before);
}

TEST_F(BookSteel, TheCopiesWeighWithoutTheMembersQuantityExceptByNumber)
{
    metal(1, 1.5, 0.5);
    metal(2, 2.5, 0);
    book(39160, "L", 0, 10);
    book(40160, "L", 7);
    book(39161, "LB", 0, 10);
    member(1, 39160, 1, 1, "ANGLE", 2, 8, 4);
    member(1, 39161, 1, 2, "FLAT", 4, 99, 1.5);
    const QString estimateBefore = estimate();
    // A copy writes back to grid row 1 of the measured works window, so that grid needs rows
    // before the copy opens.
    form<frmPWorks1>().grd.setRows(3);
    direct<frmPWSL2>(39160, [&](frmPWSL2& s) {
        // Unlike the book's sheets, the copy leaves its rates open for typing.
        EXPECT_FALSE(s.txtRate1.Locked());
        retype(s.txtRate1, "4");
        save(s, {"2", "3"});
        // Quantity 9.00 × the typed rate 4 gives the amount 36.00 in column 9.
        EXPECT_EQ(form<frmPWorks1>().grd.TextMatrix(1, 2), "9.00");
        EXPECT_EQ(form<frmPWorks1>().grd.TextMatrix(1, 9), "36.00");
    });
    EXPECT_EQ(bookLines(39160), "1|ANGLE|8.00|-|1.50|6.00|9.00|0");
    // The description and the rates 4 and 2 come from the copy's own boxes, which direct() filled.
    EXPECT_EQ(bookWork(39160), "9|sub-contracted|sub-contracted|old brief|4|2|" + today());
    EXPECT_EQ(bookLines(40160), "1|ANGLE|8.00|-|0.50|6.00|3.00|0");
    // Saving the same work again from the number copy replaces its line: L 4.00 from the member
    // alone, and 4 × 1.50 × 6 = 36.00.
    direct<frmPWSNos2>(39160, [&](frmPWSNos2& s) { save(s, {"3"}, "Works Saved..."); });
    EXPECT_EQ(bookLines(39160), "1|ANGLE|4.00|-|1.50|6.00|36.00|0");
    EXPECT_EQ(bookLines(40160), "1|ANGLE|4.00|-|0.50|6.00|12.00|0");
    direct<frmPWSLB2>(39161, [&](frmPWSLB2& s) { save(s, {"2", "1", "3"}); });
    EXPECT_EQ(bookLines(39161), "1|FLAT|3.00|-|2.50|12.00|15.00|0");
    EXPECT_EQ(bookWork(39161).section('|', 0, 0), "15");
    // Neither the estimate tables nor the sub-contract tables gain or change a row.
    EXPECT_EQ(estimate(), estimateBefore);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from [PWork Segments2]")) +
                  rows(QStringLiteral("select count(*) from [PWorks2C]")),
              "00");
}

TEST_F(BookSteel, ACopyWithoutTheMeasuredWorksWindowSavesAndWritesNoGrid)
{
    metal(1, 1.5, 0.5);
    book(39170, "L");
    member(1, 39170, 1, 1, "ANGLE", 2, 8, 4);
    // The copies must save with no measured works window loaded, and must not load one.
    ASSERT_FALSE(isLoaded<frmPWorks1>());
    direct<frmPWSL2>(39170, [&](frmPWSL2& s) { save(s, {"2", "3"}); });
    // The lump-sum copy then sets the same work's quantity to 1.
    direct<frmPWLS2>(39170, [&](frmPWLS2& s) {
        runtime.expectMessage(QStringLiteral("Works Saved.."));
        click(s.cmdOK);
    });
    EXPECT_FALSE(isLoaded<frmPWorks1>());
    EXPECT_EQ(bookWork(39170).section('|', 0, 0), "1");
}

TEST_F(BookSteel, TheLumpSumCopyHasAnItemRateAndAContractorBoxItIgnores)
{
    TestData::insert("Contractors", {{"ContractorID", "C1"}});
    book(31700, "L.S.", 7);
    bookLine(31700, 1, "Old", "7.00");
    form<frmPWorks1>().grd.setRows(3);
    direct<frmPWLS2>(31700, [&](frmPWLS2& s) {
        EXPECT_EQ(s.Label5.Caption(), "&Item Rate");
        EXPECT_EQ(s.lblCntID.Caption(), "Contractor &ID");
        // The contractor box stays empty even though contractor C1 exists.
        EXPECT_EQ(s.cmbCntID.ListCount(), 0);
        EXPECT_FALSE(s.txtRate4.Locked());
        retype(s.txtRate4, "125");
        // An emptied rate shows as 0.00 in the grid, with an amount of 0.00.
        s.txtRate2.setText({});
        runtime.expectMessage(QStringLiteral("Works Saved.."));
        click(s.cmdOK);
        EXPECT_EQ(gridRow(form<frmPWorks1>(), 1), "1.00|2.00|0.00|2.00|125.00|2.00|2.00|0.00|2.00|125.00|2.00");
    });
    EXPECT_EQ(bookLines(31700), "");
    EXPECT_EQ(bookWork(31700), "1|sub-contracted|sub-contracted|old brief|2|125|" + today());
}

TEST_F(BookSteel, AnOverflowFailsTheWholeSaveAndADescriptionOfBlanksPasses)
{
    metal(1, 2, 0.5);
    book(39180, "Nos", 5);
    book(40180, "L", 7);
    bookLine(39180, 1, "Old", "5.00");
    bookLine(40180, 1, "Old paint", "7.00");
    // One bolt carrying a huge value, so a typed 1e200 overflows when multiplied.
    member(3, 39180, 1, 1, "BOLT", 1, 1e200);
    const QString before = book();
    measure<frmPWSNos1>(39180, [&](frmPWSNos1& s, frmPWorks1& f) {
        const int r = rowOf(f, 39180);
        const QString row = gridRow(f, r);
        s.txtNos.setText(QStringLiteral("1e200"));
        runtime.expectMessageContaining(QStringLiteral("Overflow"));
        // The overflow aborts the whole save, leaving the grid row and the tables unchanged.
        click(s.cmdOK);
        EXPECT_EQ(gridRow(f, r), row);
        EXPECT_EQ(book(), before);
        // Resetting the value lets the same open sheet save, and Nos 3 then gives 12.00.
        gConn.execute(QStringLiteral("update TrussMat3 set qty = 2"));
        s.lblDesc.setText(QStringLiteral("   "));
        save(s, {"3"}, "Works Saved...");
        EXPECT_EQ(f.grd.TextMatrix(r, 2), "12.00");
    });
    EXPECT_EQ(bookLines(39180), "1|BOLT|-|-|2.00|3.00|12.00|0");
    // A description of three blanks is stored as typed in WorkDescription and DDesc.
    EXPECT_EQ(bookWork(39180).section('|', 0, 2), "12|   |   ");
    EXPECT_EQ(bookLines(40180), "1|BOLT|-|-|0.50|3.00|3.00|0");
}

// The work's row deleted by another copy of the program while the sheet is open: the
// save names it and stores nothing, from the measured works window or opened directly.
TEST_F(BookSteel, AWorkWhoseRowWentStoresNothing)
{
    metal(1, 1.5, 0.5);
    book(39200, "L", 4);
    member(1, 39200, 1, 1, "ANGLE", 2, 8, 4);
    const QString lines = bookLines(39200);
    const char* refusal = "The work can't be found; nothing was saved.";
    measure<frmPWSL1>(39200, [&](frmPWSL1& s, frmPWorks1& f) {
        const QString shown = f.grd.TextMatrix(rowOf(f, 39200), 2);
        // Removes the row the sheet is about to update.
        gConn.execute(QStringLiteral("delete from [Project Works1] where WorkID = 39200"));
        save(s, {"2", "3"}, refusal);
        // The refused sheet stays open, and the grid keeps the quantity it showed.
        EXPECT_TRUE(s.loaded());
        EXPECT_EQ(f.grd.TextMatrix(rowOf(f, 39200), 2), shown);
    });
    EXPECT_EQ(bookLines(39200), lines);
    form<frmPWorks1>().grd.setRows(3);
    // The directly opened copy refuses the same way and writes no lines.
    direct<frmPWSL2>(39200, [&](frmPWSL2& s) { save(s, {"2", "3"}, refusal); });
    EXPECT_EQ(bookLines(39200), lines);
    EXPECT_EQ(bookWork(39200), "");
}
