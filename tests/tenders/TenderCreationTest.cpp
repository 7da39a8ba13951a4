// The tender creation window: a project's tender typed or chosen, named and dated, and
// the works of each floor ticked, saved, shown again and deleted.
#include "app/Commands.h"
#include "tenders/frmPTC.h"
#include "core/Openers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "support/app/WindowTest.h"

#include <QStringList>

using namespace ui;

namespace {

// Joins every entry of a list control with '|' in list order, so one comparison checks the whole
// list and its order; an empty list gives "".
QString tenderListOf(const ListItems& l)
{
    QStringList out;
    for (int i = 0; i < l.ListCount(); ++i)
        out << l.List(i);
    return out.join(QLatin1Char('|'));
}

// Keeps only the ticked entries, in list order rather than the order they were ticked, joined with
// '|'; nothing ticked gives "".
QString tenderTicks(const ListBox& l)
{
    QStringList out;
    for (int i = 0; i < l.ListCount(); ++i)
        if (l.Selected(i))
            out << l.List(i);
    return out.join(QLatin1Char('|'));
}

// The tender's items as "floor/work", in key order.
QString tenderItems(const char* tender)
{
    // Only project P's items are read, and the tender ID is bound as a parameter, so an ID holding
    // quotes still matches as plain text; a tender with items on floor 1 work 1001 and floor 2
    // work 9001 gives "1/1001 2/9001", and one with no items gives "".
    const QStringList rows = db::texts(
        QStringLiteral("select SectionID || '/' || WorkID from [PTItems] where ProjectID = 'P' and TenderID = ? order "
                       "by SectionID, WorkID"),
        {QString::fromUtf8(tender)});
    return rows.join(QLatin1Char(' '));
}

// The confirmation shown by the delete button; each delete test answers it with vbYes or vbNo
// before clicking.
const QString kTenderAreYouSure = QStringLiteral("Are You Sure ? You cannot undo this action.");
// The fixed clock day: a new or cleared tender shows this date, and a save with no date picked
// stores it.
const QDate kTenderToday(2026, 3, 15);

} // namespace

class TenderCreation : public WindowTest {
protected:
    // The clock is fixed before any window opens, so every default date in these tests is
    // kTenderToday.
    void SetUp() override
    {
        WindowTest::SetUp();
        runtime.setNow(QDateTime(kTenderToday, QTime(9, 30)));
        TestData::insert("WCats", {{"CatID", 1}, {"CatName", "CIVIL"}});
        TestData::insert("WCats", {{"CatID", 2}, {"CatName", "FINISHES"}});
        TestData::insert("Work Types", {{"TypeID", 1}, {"TypeName", "EARTH WORK"}, {"CatID", 1}});
        TestData::insert("Work Types", {{"TypeID", 2}, {"TypeName", "CONCRETE"}, {"CatID", 1}});
        TestData::insert("Work Types", {{"TypeID", 5}, {"TypeName", "PAINTING"}, {"CatID", 2}});
        for (auto [id, name, type] : {std::tuple{1001, "EXCAVATION", 1}, {2001, "PCC", 2}, {9001, "EMULSION", 5}})
            TestData::insert("Works", {{"WorkID", id}, {"WorkName", name}, {"TypeID", type}});
        TestData::insert("Projects", {{"ProjectID", "P"}});
        TestData::insert("Projects", {{"ProjectID", "Q"}});
        // Floors are stored as 2, 10, 1, so the list showing 1|2|10 proves a numeric sort rather
        // than the stored order or a text sort.
        for (long floor : {2, 10, 1})
            TestData::insert("Project Sections", {{"ProjectID", "P"}, {"SectionID", floor}});
        for (auto [floor, work] : {std::pair{1, 1001}, {1, 2001}, {1, 9001}, {2, 1001}, {2, 9001}, {10, 2001}})
            estimate("P", floor, work);
        // Q has no Project Sections rows; its one work sits on floor 0, which the floor-zero test
        // relies on.
        estimate("Q", 0, 1001);
        tender("A7", "Alpha", QDate(2026, 1, 5));
        tender("B2", "Beta", QDate(2026, 1, 6));
        // A7 holds EXCAVATION on floor 1 and EMULSION on floor 2, and B2 holds nothing; many tests
        // use "1/1001 2/9001" as A7's untouched state.
        item("A7", 1, 1001);
        item("A7", 2, 9001);
    }

    static void estimate(const char* project, long floor, long work)
    {
        TestData::insert("Project Works", {{"ProjectID", project}, {"SectionID", floor}, {"WorkID", work}});
    }
    // Always writes to project P and sets no ContractorID.
    static void tender(const char* id, const char* name, QDate date)
    {
        TestData::insert("PTenders", {{"ProjectID", "P"}, {"TenderID", id}, {"TName", name}, {"TDate", date}});
    }
    static void item(const char* tender, long floor, long work)
    {
        TestData::insert("PTItems", {{"ProjectID", "P"}, {"TenderID", tender}, {"WorkID", work}, {"SectionID", floor}});
    }
    // check() toggles the tick, so calling this on a work that is already ticked unticks it; the
    // tests use that to untick EXCAVATION.
    static void tick(frmPTC& f, const char* work)
    {
        const int i = f.cmbWorks.findExact(QString::fromUtf8(work));
        // ASSERT_GE returns from this helper only; the calling test goes on but is marked failed
        // when the work is not listed under the current filters.
        ASSERT_GE(i, 0) << work;
        check(f.cmbWorks, i);
    }
    // The project chosen and a tender typed into the window.
    frmPTC& open(const char* tenderId = nullptr)
    {
        // Choosing P fills the floor, works and tender lists; a given tender ID is then typed,
        // which loads a stored tender or starts a new one, while nullptr leaves the tender box
        // empty.
        auto& f = form<frmPTC>();
        choose(f.cmbProjectID, QStringLiteral("P"));
        if (tenderId)
            type(f.cmbTenderID, QString::fromUtf8(tenderId));
        return f;
    }
    void save(frmPTC& f)
    {
        // The expected message is registered before the click, because the runtime answers the
        // message box as it appears; any other text fails the test.
        runtime.expectMessage(QStringLiteral("Saved.."));
        click(f.cmdOK);
    }
};

TEST_F(TenderCreation, TenderIssuesOpensItEmptyForAUserHoldingTheTendersRight)
{
    // Every right is taken away first, so only gRightTenders is left to enable the mnuTC command.
    grantAllRights(false);
    EXPECT_FALSE(commands::allowed(QStringLiteral("mnuTC")));
    gRightTenders = true;
    EXPECT_TRUE(commands::allowed(QStringLiteral("mnuTC")));
    bool shown = false;
    runtime.onModal<frmPTC>([&](frmPTC& f) {
        shown = true;
        EXPECT_EQ(f.Caption(), "Tender Creation");
        QStringList labels;
        for (Label* l : {&f.Label1, &f.Label2, &f.Label3, &f.Label4, &f.Label5, &f.Label6, &f.Label7, &f.Label8})
            labels << l->Caption();
        EXPECT_EQ(labels.join(QLatin1Char('|')),
                  "&Project ID|&Tender ID|Tender &Name|&Date|&Floor ID|Work  &Category|Work &Type|&Works");
        QStringList buttons;
        for (CommandButton* b : {&f.cmdOK, &f.cmdDel, &f.cmdReports, &f.cmdCancel})
            buttons << b->Caption();
        EXPECT_EQ(buttons.join(QLatin1Char('|')), "&Save|&Delete|&Tender...|E&xit");
        EXPECT_EQ(tenderListOf(f.cmbProjectID), "P|Q");
        EXPECT_EQ(tenderListOf(f.cmbCatID), "CIVIL|FINISHES");
        EXPECT_EQ(f.cmbTypeID.ListCount(), 0);
        EXPECT_EQ(f.cmbWorks.ListCount(), 0);
        EXPECT_EQ(f.cmbTenderID.ListCount(), 0);
        EXPECT_TRUE(f.cmdDel.Enabled());
        EXPECT_TRUE(f.cmdReports.Enabled());
        EXPECT_EQ(f.cmdReports.ToolTipText(), QString());
        click(f.cmdCancel);
        EXPECT_FALSE(f.loaded());
    });
    // The window is modal, so all checks run inside the onModal handler; `shown` proves the
    // handler ran at all.
    commands::openWindow(QStringLiteral("frmPTC"));
    EXPECT_TRUE(shown);
}

TEST_F(TenderCreation, AProjectListsItsFloorsInNumericOrderAndItsTendersAsStored)
{
    auto& f = open();
    // The first floor is preselected, so the works list shows floor 1's works sorted by name, none
    // of them ticked.
    EXPECT_EQ(tenderListOf(f.cmbSectionID), "1|2|10");
    EXPECT_EQ(f.cmbSectionID.Text(), "1");
    EXPECT_EQ(tenderListOf(f.cmbWorks), "EMULSION|EXCAVATION|PCC");
    EXPECT_EQ(tenderTicks(f.cmbWorks), "");
    EXPECT_EQ(tenderListOf(f.cmbTenderID), "A7|B2");
    EXPECT_EQ(f.cmbTenderID.Text(), "");
    // A category narrows the type list and the works; choosing another floor afterwards keeps the
    // type filter, so floor 10 still lists only PCC.
    choose(f.cmbCatID, QStringLiteral("CIVIL"));
    EXPECT_EQ(tenderListOf(f.cmbTypeID), "CONCRETE|EARTH WORK");
    EXPECT_EQ(tenderListOf(f.cmbWorks), "EXCAVATION|PCC");
    choose(f.cmbTypeID, QStringLiteral("CONCRETE"));
    EXPECT_EQ(tenderListOf(f.cmbWorks), "PCC");
    choose(f.cmbSectionID, QStringLiteral("10"));
    EXPECT_EQ(tenderListOf(f.cmbWorks), "PCC");
}

TEST_F(TenderCreation, TypedIDsAreUpperCasedAStoredOneCompletesAndLoadsANewOneStartsEmpty)
{
    // Typing "a" is upper-cased and completed to the first stored ID beginning with it, A7; the
    // added "7" stays selected, and A7's name, date and floor 1 ticks are loaded.
    auto& f = open("a");
    EXPECT_EQ(f.cmbTenderID.Text(), "A7");
    EXPECT_EQ(f.cmbTenderID.SelText(), "7");
    EXPECT_EQ(f.txtTName.Text(), "Alpha");
    EXPECT_EQ(f.dtpdot.Value(), QDate(2026, 1, 5));
    EXPECT_EQ(tenderTicks(f.cmbWorks), "EXCAVATION");
    choose(f.cmbSectionID, QStringLiteral("2"));
    EXPECT_EQ(tenderTicks(f.cmbWorks), "EMULSION");

    // An ID not stored clears the name, resets the date to today and unticks every work.
    retype(f.cmbTenderID, QStringLiteral("t1"));
    EXPECT_EQ(f.cmbTenderID.Text(), "T1");
    EXPECT_EQ(f.txtTName.Text(), "");
    EXPECT_EQ(f.dtpdot.Value(), kTenderToday);
    EXPECT_EQ(tenderTicks(f.cmbWorks), "");
}

TEST_F(TenderCreation, ATenderTheAwardAddedShowsNoNameAndTodaysDate)
{
    // This row has only a contractor, with no TName or TDate, so the window shows an empty name
    // and today's date while W9's items still tick.
    TestData::insert("PTenders", {{"ProjectID", "P"}, {"TenderID", "W9"}, {"ContractorID", "C1"}});
    item("W9", 1, 2001);
    auto& f = open("A7");
    choose(f.cmbTenderID, QStringLiteral("W9"));
    EXPECT_EQ(f.txtTName.Text(), "");
    EXPECT_EQ(f.dtpdot.Value(), kTenderToday);
    EXPECT_EQ(tenderTicks(f.cmbWorks), "PCC");
}

TEST_F(TenderCreation, TheSameWorkOnTwoFloorsGivesTwoItemsTickedApart)
{
    // The tender is saved once from floor 1 and once from floor 2; the second save adds floor 2's
    // item and keeps floor 1's.
    auto& f = open("N1");
    type(f.txtTName, QStringLiteral("North"));
    tick(f, "EXCAVATION");
    save(f);
    EXPECT_EQ(tenderItems("N1"), "1/1001");
    choose(f.cmbSectionID, QStringLiteral("2"));
    EXPECT_EQ(tenderTicks(f.cmbWorks), "");
    tick(f, "EXCAVATION");
    save(f);
    EXPECT_EQ(tenderItems("N1"), "1/1001 2/1001");
    // The typed name and the default date are both stored on the tender row.
    EXPECT_EQ(TestData::value(QStringLiteral("select TName from [PTenders] where TenderID = 'N1'")), db::Value("North"));
    EXPECT_EQ(TestData::value(QStringLiteral("select TDate from [PTenders] where TenderID = 'N1'")).toDate(), kTenderToday);
    // The ticks of a floor stay its own when the filters change.
    choose(f.cmbCatID, QStringLiteral("FINISHES"));
    // Under FINISHES only EMULSION is listed, and it stays unticked on floor 1.
    EXPECT_EQ(tenderListOf(f.cmbWorks), "EMULSION");
    EXPECT_EQ(tenderTicks(f.cmbWorks), "");
    choose(f.cmbCatID, QStringLiteral("CIVIL"));
    EXPECT_EQ(tenderTicks(f.cmbWorks), "EXCAVATION");
    choose(f.cmbSectionID, QStringLiteral("10"));
    EXPECT_EQ(tenderTicks(f.cmbWorks), "");
}

TEST_F(TenderCreation, ATypeFilterLeavesTheItemsOfOtherTypesAlone)
{
    // A7 now also has EMULSION on floor 1; the EARTH WORK filter hides it, and unticking
    // EXCAVATION then saving removes only 1/1001, leaving the hidden 1/9001 stored.
    item("A7", 1, 9001);
    auto& f = open("A7");
    EXPECT_EQ(tenderTicks(f.cmbWorks), "EMULSION|EXCAVATION");
    choose(f.cmbCatID, QStringLiteral("CIVIL"));
    choose(f.cmbTypeID, QStringLiteral("EARTH WORK"));
    EXPECT_EQ(tenderListOf(f.cmbWorks), "EXCAVATION");
    EXPECT_EQ(tenderTicks(f.cmbWorks), "EXCAVATION");
    tick(f, "EXCAVATION");
    save(f);
    EXPECT_EQ(tenderItems("A7"), "1/9001 2/9001");
}

TEST_F(TenderCreation, SelectAllAndClearAllFromTheFormsMenuThenSave)
{
    auto& f = open("A7");
    // Only the left button opens the menu.
    f.userMouse(1, vbRightButton, 0, 60, 60);
    // A right click shows no popup.
    EXPECT_TRUE(runtime.popupsShown().isEmpty());
    // The menu entry to pick is queued before the click that shows the popup, since the runtime
    // answers the popup as it opens.
    runtime.choosePopup(QStringLiteral("mnuSA"));
    f.userMouse(1, vbLeftButton, 0, 60, 60);
    EXPECT_EQ(runtime.popupsShown(), QStringList{"mnugrd"});
    EXPECT_EQ(tenderTicks(f.cmbWorks), "EMULSION|EXCAVATION|PCC");
    save(f);
    // Every floor 1 work is ticked and stored, and the floor 2 item stays as it was.
    EXPECT_EQ(tenderItems("A7"), "1/1001 1/2001 1/9001 2/9001");

    // Unticking the whole floor keeps the tender and the other floors' items.
    runtime.choosePopup(QStringLiteral("mnuCA"));
    f.userMouse(1, vbLeftButton, 0, 60, 60);
    EXPECT_EQ(tenderTicks(f.cmbWorks), "");
    save(f);
    // Clearing floor 1 and saving deletes only floor 1's items; the tender row remains, as the
    // count of one shows.
    EXPECT_EQ(tenderItems("A7"), "2/9001");
    EXPECT_EQ(TestData::count(QStringLiteral("PTenders"), QStringLiteral("TenderID = 'A7'")), 1);

    // With nothing ticked on the floor, the mnuC entry leaves the ticks empty.
    runtime.choosePopup(QStringLiteral("mnuC"));
    f.userMouse(1, vbLeftButton, 0, 60, 60);
    EXPECT_EQ(tenderTicks(f.cmbWorks), "");
}

TEST_F(TenderCreation, SavingAnAwardedTenderRenamesItAndKeepsTheAward)
{
    // The award fields are written straight to the row; the checks below show the save updates
    // TName and TDate in place, keeping ContractorID and woDate and adding no row.
    gConn.execute(QStringLiteral("update [PTenders] set ContractorID = 'C1', woDate = ? where TenderID = 'A7'"),
                  {QDate(2026, 2, 1)});
    auto& f = open("A7");
    retype(f.txtTName, QStringLiteral("Alpha Two"));
    pickDate(f.dtpdot, QDate(2026, 3, 1));
    save(f);
    db::Recordset rs;
    rs.open(QStringLiteral("select TName, TDate, ContractorID, woDate from [PTenders] where TenderID = 'A7'"));
    EXPECT_EQ(rs.field(0), db::Value("Alpha Two"));
    EXPECT_EQ(rs.field(1).toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(rs.field(2), db::Value("C1"));
    EXPECT_EQ(rs.field(3).toDate(), QDate(2026, 2, 1));
    EXPECT_EQ(TestData::count(QStringLiteral("PTenders")), 2);
}

TEST_F(TenderCreation, DeleteAsksAndRemovesOnlyTheTenderRow)
{
    // A rate row for A7, which the delete leaves in place, just as it leaves A7's items.
    TestData::insert("PTRates", {{"ProjectID", "P"}, {"TenderID", "A7"}, {"ContractorID", "C1"}, {"WorkID", 1001},
                                 {"SectionID", 1}, {"quoterate", 5.0}, {"itemRate", 5.0}});
    auto& f = open("A7");
    // Answering No changes nothing: both tenders remain and the loaded name stays shown.
    runtime.expectMessage(kTenderAreYouSure, vbNo);
    click(f.cmdDel);
    EXPECT_EQ(runtime.messages().back().buttons, vbYesNo + vbCritical);
    EXPECT_EQ(TestData::count(QStringLiteral("PTenders")), 2);
    EXPECT_EQ(f.txtTName.Text(), "Alpha");

    runtime.expectMessage(kTenderAreYouSure, vbYes);
    runtime.expectMessage(QStringLiteral("Tender Deleted."));
    click(f.cmdDel);
    // Answering Yes removes only the PTenders row; the items and rates stay, the ID leaves the
    // list, and the form is cleared to today's date with nothing ticked.
    EXPECT_EQ(db::texts(QStringLiteral("select TenderID from [PTenders]")), QStringList{"B2"});
    EXPECT_EQ(tenderItems("A7"), "1/1001 2/9001");
    EXPECT_EQ(TestData::count(QStringLiteral("PTRates")), 1);
    EXPECT_EQ(tenderListOf(f.cmbTenderID), "B2");
    EXPECT_EQ(f.cmbTenderID.Text(), "");
    EXPECT_EQ(f.txtTName.Text(), "");
    EXPECT_EQ(f.dtpdot.Value(), kTenderToday);
    EXPECT_EQ(tenderTicks(f.cmbWorks), "");

    // A deleted tender's items tick nothing until a tender of that ID is saved again.
    type(f.cmbTenderID, QStringLiteral("A7"));
    // The items are still stored, but with no tender row for A7 they tick nothing.
    EXPECT_EQ(tenderTicks(f.cmbWorks), "");
}

TEST_F(TenderCreation, SavingAgainUnderADeletedIDShowsTheOldTicksOfTheOtherFloors)
{
    // Deleting keeps A7's items, so saving A7 again from floor 10 with nothing ticked brings floor
    // 1's and floor 2's old ticks back.
    auto& f = open("A7");
    runtime.expectMessage(kTenderAreYouSure, vbYes);
    runtime.expectMessage(QStringLiteral("Tender Deleted."));
    click(f.cmdDel);
    choose(f.cmbSectionID, QStringLiteral("10"));
    type(f.cmbTenderID, QStringLiteral("A7"));
    type(f.txtTName, QStringLiteral("Again"));
    save(f);
    choose(f.cmbSectionID, QStringLiteral("1"));
    EXPECT_EQ(tenderTicks(f.cmbWorks), "EXCAVATION");
    choose(f.cmbSectionID, QStringLiteral("2"));
    EXPECT_EQ(tenderTicks(f.cmbWorks), "EMULSION");
    EXPECT_EQ(tenderItems("A7"), "1/1001 2/9001");
}

TEST_F(TenderCreation, DeleteWithAnEmptyOrUnknownTenderDeletesNothing)
{
    auto& f = open();
    // For an empty or unknown ID the confirmation and "Tender Deleted." still appear, but both
    // stored tenders remain.
    for (const char* id : {"", "ZZ"}) {
        SCOPED_TRACE(id);
        retype(f.cmbTenderID, QString::fromUtf8(id));
        runtime.expectMessage(kTenderAreYouSure, vbYes);
        runtime.expectMessage(QStringLiteral("Tender Deleted."));
        click(f.cmdDel);
        EXPECT_EQ(TestData::count(QStringLiteral("PTenders")), 2);
    }
}

TEST_F(TenderCreation, QuotesInTheTenderIDAreDataNotSql)
{
    // An ID holding quotes is stored, chosen and deleted as its own row; A7 and B2 remain, read in
    // insert order by rowid.
    const char* const sly = "X' OR 'A'='A";
    tender(sly, "Sly", kTenderToday);
    auto& f = open();
    choose(f.cmbTenderID, QString::fromUtf8(sly));
    EXPECT_EQ(f.txtTName.Text(), "Sly");
    runtime.expectMessage(kTenderAreYouSure, vbYes);
    runtime.expectMessage(QStringLiteral("Tender Deleted."));
    click(f.cmdDel);
    EXPECT_EQ(db::texts(QStringLiteral("select TenderID from [PTenders] order by rowid")), (QStringList{"A7", "B2"}));
}

TEST_F(TenderCreation, TheBlankChecksComeInOrderEachWithItsBox)
{
    auto& f = form<frmPTC>();
    struct Step {
        std::function<void()> fill;
        const char* message;
        Control* box;
    };
    // Each step fills one more box, so the checks come in the order project, tender ID, name; each
    // failed save moves focus to the empty box and writes nothing.
    const Step steps[] = {
        {[] {}, "ProjectID can't be blank", &f.cmbProjectID},
        {[&] { choose(f.cmbProjectID, QStringLiteral("P")); }, "Tender ID can't be blank", &f.cmbTenderID},
        {[&] { type(f.cmbTenderID, QStringLiteral("N1")); }, "Tender Name can't be blank", &f.txtTName},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.message);
        s.fill();
        runtime.expectMessage(QString::fromUtf8(s.message));
        click(f.cmdOK);
        EXPECT_EQ(runtime.focused(), s.box);
        EXPECT_EQ(TestData::count(QStringLiteral("PTenders")), 2);
        EXPECT_EQ(TestData::count(QStringLiteral("PTItems")), 2);
    }
}

TEST_F(TenderCreation, ATooLongNameOrIDChangesNothingAndKeepsTheEntries)
{
    auto& f = open("A7");
    tick(f, "PCC");
    // 51 characters is one past TName's limit of 50.
    retype(f.txtTName, QString(51, QLatin1Char('N')));
    runtime.expectMessage(QStringLiteral("The text is too long for the field TName, which holds at most 50 characters."));
    click(f.cmdOK);
    // The refused save leaves the stored name and items as they were, while the typed name and the
    // new PCC tick stay on the form.
    EXPECT_EQ(TestData::value(QStringLiteral("select TName from [PTenders] where TenderID = 'A7'")), db::Value("Alpha"));
    EXPECT_EQ(tenderItems("A7"), "1/1001 2/9001");
    EXPECT_EQ(f.txtTName.Text(), QString(51, QLatin1Char('N')));
    EXPECT_EQ(tenderTicks(f.cmbWorks), "EXCAVATION|PCC");

    retype(f.cmbTenderID, QString(51, QLatin1Char('L')));
    type(f.txtTName, QStringLiteral("Long"));
    tick(f, "PCC");
    runtime.expectMessageContaining(QStringLiteral("TenderID, which holds at most 50 characters"));
    click(f.cmdOK);
    EXPECT_EQ(TestData::count(QStringLiteral("PTenders")), 2);
    EXPECT_EQ(TestData::count(QStringLiteral("PTItems")), 2);
    // A transaction depth of zero shows the failed save left no transaction open.
    EXPECT_EQ(gConn.transactionDepth(), 0);
}

TEST_F(TenderCreation, AnItemTheDataFileRefusesUndoesTheWholeSave)
{
    // This temporary trigger refuses every PTItems insert; the save deletes the unticked
    // EXCAVATION item before adding PCC, so finding "1/1001 2/9001" and the old name afterwards
    // proves the whole save was rolled back.
    gConn.execute(QStringLiteral("create temp trigger refuse_tender_item before insert on [PTItems] begin select "
                                 "raise(abort, 'The item cannot be stored.'); end"));
    auto& f = open("A7");
    retype(f.txtTName, QStringLiteral("Renamed"));
    tick(f, "EXCAVATION"); // unticked: its item is deleted before the refused one is added
    tick(f, "PCC");
    runtime.expectMessageContaining(QStringLiteral("The item cannot be stored."));
    click(f.cmdOK);
    EXPECT_EQ(TestData::value(QStringLiteral("select TName from [PTenders] where TenderID = 'A7'")), db::Value("Alpha"));
    EXPECT_EQ(tenderItems("A7"), "1/1001 2/9001");
    EXPECT_EQ(f.txtTName.Text(), "Renamed");
    EXPECT_EQ(tenderTicks(f.cmbWorks), "PCC");
}

TEST_F(TenderCreation, AProjectWithoutFloorsKeepsItsWorksOnFloorZero)
{
    auto& f = form<frmPTC>();
    choose(f.cmbProjectID, QStringLiteral("Q"));
    // Q has no floors, so the floor list is empty and its works come from floor 0, where the saved
    // item is also stored.
    EXPECT_EQ(f.cmbSectionID.ListCount(), 0);
    EXPECT_EQ(f.cmbSectionID.Text(), "");
    EXPECT_EQ(tenderListOf(f.cmbWorks), "EXCAVATION");
    type(f.cmbTenderID, QStringLiteral("Q1"));
    type(f.txtTName, QStringLiteral("Ground"));
    tick(f, "EXCAVATION");
    save(f);
    EXPECT_EQ(db::texts(QStringLiteral("select ProjectID || ' ' || TenderID || ' ' || SectionID || '/' || WorkID from "
                                       "[PTItems] where ProjectID = 'Q'")),
              QStringList{"Q Q1 0/1001"});
    EXPECT_EQ(tenderTicks(f.cmbWorks), "EXCAVATION");
}
