// What each resource master does in its own way: its key range with the message and
// the moment it is tested, what it hands back and raises when it closes, and its
// own fields.
#include "MastersFixture.h"

#include "masters/frmLabours.h"
#include "masters/frmMachines.h"
#include "masters/frmMasonries.h"
#include "masters/frmMaterials.h"
#include "masters/frmMetals.h"

using namespace ui;

namespace {

using Opener = std::function<ResourceMaster&()>;

// Builds the opener without opening anything; the window is reached through form<T>() only when a
// case calls it, and it is returned as the shared ResourceMaster base so one loop can drive all
// five masters.
template <class T>
Opener opener()
{
    return []() -> ResourceMaster& { return form<T>(); };
}

// One key typed into one master. refusedOnLeaving says whether Tab out of the key box shows the
// message and keeps the focus there. refusedOnSave says whether Enter shows that same message, or
// passes the range and stops at the blank description instead.
struct RangeCase {
    const char* form;
    Opener open;
    const char* key;
    bool refusedOnLeaving;
    bool refusedOnSave;
    const char* message;
};

// Each master's range message, compared character for character with what the window shows.
const char* const kMaterials = "ID can't be greater than 100000";
const char* const kLabours = "ID should be within  100000-200000";
const char* const kMachines = "ID can't be less than 200000";
const char* const kMetals = "ID can't be greater than 5000";
const char* const kTypes = "ID should be between 0 and 999";

// The cases sit at and just past each bound, and they also record where a bound is tested only on
// Save. Labours "0" and machines "0" pass on leaving but are refused on Save. Metals "5000" and
// masonries "1000" and "-1" are refused only on Save. Materials "-5" and metals "-1" pass both
// tests.
const RangeCase rangeCases[] = {
    {"materials", opener<frmMaterials>(), "99999", false, false, kMaterials},
    {"materials", opener<frmMaterials>(), "100000", true, true, kMaterials},
    {"materials", opener<frmMaterials>(), "-5", false, false, kMaterials},
    {"materials", opener<frmMaterials>(), "0", false, false, kMaterials},
    {"labours", opener<frmLabours>(), "100000", false, false, kLabours},
    {"labours", opener<frmLabours>(), "200000", false, false, kLabours},
    {"labours", opener<frmLabours>(), "99999", true, true, kLabours},
    {"labours", opener<frmLabours>(), "200001", true, true, kLabours},
    {"labours", opener<frmLabours>(), "0", false, true, kLabours},
    {"machines", opener<frmMachines>(), "200000", false, false, kMachines},
    {"machines", opener<frmMachines>(), "9999999", false, false, kMachines},
    {"machines", opener<frmMachines>(), "100000", true, true, kMachines},
    {"machines", opener<frmMachines>(), "0", false, true, kMachines},
    {"metals", opener<frmMetals>(), "4999", false, false, kMetals},
    {"metals", opener<frmMetals>(), "5000", false, true, kMetals},
    {"metals", opener<frmMetals>(), "-1", false, false, kMetals},
    {"masonries", opener<frmMasonries>(), "0", false, false, kTypes},
    {"masonries", opener<frmMasonries>(), "999", false, false, kTypes},
    {"masonries", opener<frmMasonries>(), "1000", false, true, kTypes},
    {"masonries", opener<frmMasonries>(), "-1", false, true, kTypes},
};

// What closing a master leaves behind: whether gRefreshRA is set on Exit and on the close box, and
// which pick variable, if any, receives the typed description.
struct CloseCase {
    const char* form;
    Opener open;
    const char* key;
    bool refreshOnExit;
    bool refreshOnClose;
    QString* handBack;     // nullptr: hands nothing back
};

// Machines set the refresh flag on Exit but not on the close box. Masonries are the only case that
// hands its name back, into gPickConcrete.
const CloseCase closeCases[] = {
    {"materials", opener<frmMaterials>(), "5", true, true, nullptr},
    {"labours", opener<frmLabours>(), "100005", true, true, nullptr},
    {"machines", opener<frmMachines>(), "200005", true, false, nullptr},
    {"metals", opener<frmMetals>(), "5", false, false, nullptr},
    {"masonries", opener<frmMasonries>(), "5", false, false, &gPickConcrete},
};

// Every pick variable the masters could write to. The test sets each one to "OLD" first, so a
// write to the wrong variable shows up as a changed value.
QString* const pickVariables[] = {&gPickClient, &gPickContractor, &gPickSupplier, &gPickWork, &gPickFlooring,
                                  &gPickFrame, &gPickShutter, &gPickConcrete, &gPickMaterial, &gPickLabour,
                                  &gPickEngineer};

} // namespace

class ResourceMasters : public MastersTest {};

TEST_F(ResourceMasters, TheKeyRangeIsTestedWhereEachMasterTestsIt)
{
    for (const RangeCase& c : rangeCases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.key);
        ResourceMaster& f = c.open();
        // Only the key is filled in. A key that passes the range therefore stops Save at the next
        // check, the blank description.
        type(f.cmbID, QString::fromLatin1(c.key));

        // leaving the key box (Tab)
        if (c.refusedOnLeaving)
            runtime.expectMessage(QString::fromLatin1(c.message));
        // A message is expected before the Tab only when leaving is refused. If any other message
        // appeared, the script check after Unload would fail.
        typeHere(f, QStringLiteral("\t"));
        if (c.refusedOnLeaving)
            EXPECT_EQ(runtime.focused(), &f.cmbID);
        else
            EXPECT_NE(runtime.focused(), &f.cmbID);

        // Save (Enter in the key box): the range, else the next check
        focus(f.cmbID);
        // The expected message is queued before the key press that raises it.
        runtime.expectMessage(c.refusedOnSave ? QString::fromLatin1(c.message)
                                              : QStringLiteral("Description can't be blank"));
        // Enter in the key box acts as Save. A refused range keeps the focus on the key box, and a
        // blank description moves it to txtDesc.
        typeHere(f, QStringLiteral("\r"));
        if (c.refusedOnSave)
            EXPECT_EQ(runtime.focused(), &f.cmbID);
        else
            EXPECT_EQ(runtime.focused(), &f.txtDesc);
        // Closes the window so the next case's opener starts from an unloaded form.
        f.Unload();
        // Fails if any queued message was never shown, and prints the leftover script joined with
        // '|'.
        EXPECT_TRUE(runtime.scriptUsedUp()) << runtime.pendingScript().join(QLatin1Char('|')).toStdString();
    }
}

// An empty key is not range-checked on leaving, so Tab moves on with no message. Save still
// refuses it and keeps the focus on the key box.
TEST_F(ResourceMasters, LeavingAnEmptyKeyShowsNothingAndSaveSaysItIsBlank)
{
    for (const Opener& open : {opener<frmMaterials>(), opener<frmLabours>(), opener<frmMachines>(),
                               opener<frmMetals>(), opener<frmMasonries>()}) {
        ResourceMaster& f = open();
        SCOPED_TRACE(f.Name().toStdString());
        focus(f.cmbID);
        typeHere(f, QStringLiteral("\t"));
        EXPECT_NE(runtime.focused(), &f.cmbID);
        focus(f.cmbID);
        runtime.expectMessage("ID can't be blank");
        typeHere(f, QStringLiteral("\r"));
        EXPECT_EQ(runtime.focused(), &f.cmbID);
        f.Unload();
    }
}

// Each master is closed both ways, with a key and "green marble" typed in, and the globals are
// checked afterwards.
TEST_F(ResourceMasters, ExitAndCloseHandBackWhatEachMasterHandsBack)
{
    for (const CloseCase& c : closeCases) {
        for (bool byExit : {true, false}) {
            SCOPED_TRACE(std::string(c.form) + (byExit ? " exit" : " close box"));
            // Reset before every run so a flag set by an earlier case cannot satisfy this one.
            gRefreshRA = flagFalse;
            for (QString* v : pickVariables)
                *v = QStringLiteral("OLD");

            ResourceMaster& f = c.open();
            type(f.cmbID, QString::fromLatin1(c.key));
            type(f.txtDesc, "green marble");
            if (byExit)
                click(f.cmdExit);
            else
                closeBox(f);
            // Both Exit and the close box must unload the window.
            EXPECT_FALSE(f.loaded());

            const bool refresh = byExit ? c.refreshOnExit : c.refreshOnClose;
            EXPECT_EQ(gRefreshRA, refresh ? flagTrue : flagFalse);
            // Only the case's handBack variable may change, and it receives the description in
            // proper case: "green marble" becomes "Green Marble".
            for (QString* v : pickVariables)
                EXPECT_EQ(*v, v == c.handBack ? QStringLiteral("Green Marble") : QStringLiteral("OLD"));
        }
    }
}

// The unit lists are compared as sets and then by size. Order does not matter, but a duplicate
// item would change the count. Case matters: "m" and "M" are separate items.
TEST_F(ResourceMasters, TheWindowsOpenEmptyWithTheirUnitLists)
{
    struct Units {
        Opener open;
        const char* caption;
        const char* units;
    };
    const Units cases[] = {
        {opener<frmMaterials>(), "Materials",
         "cc|cm|Cu Ft|Cu M|Each|Ft|Kg|Lt|m|M|m2|m3|ml|mm|MT|Nos|Pair|q|Sq Ft|Sq M|t|Tonne"},
        {opener<frmMetals>(), "Metals", "Cu Ft|Cu M|Each|Ft|Kg|Lt|m|M|m2|m3|ml|MT|Nos|Sq Ft|Sq M|Tonne"},
        {opener<frmLabours>(), "Labours", "Days|Each|Hrs|Nos"},
        {opener<frmMachines>(), "Machines", "Days|Hrs|Nos"},
    };
    for (const Units& u : cases) {
        ResourceMaster& f = u.open();
        EXPECT_EQ(f.Caption(), u.caption);
        // The unit box is looked up by its control name as a ComboBox.
        auto& unit = the<ComboBox>(f, "txtUnit");
        QStringList items;
        for (int i = 0; i < unit.ListCount(); ++i)
            items << unit.List(i);
        const QStringList expected = QString::fromLatin1(u.units).split(QLatin1Char('|'));
        EXPECT_EQ(QSet<QString>(items.begin(), items.end()), QSet<QString>(expected.begin(), expected.end()))
            << u.caption;
        // A set hides duplicates, so the item count is checked as well.
        EXPECT_EQ(items.size(), expected.size());
        EXPECT_EQ(f.cmbID.Text(), "");
        EXPECT_FALSE(f.isNew);
        EXPECT_TRUE(f.cmdSave.Default());
        EXPECT_TRUE(f.cmdExit.Cancel());
        f.Unload();
    }
    // Masonries have no unit list and are checked apart. Their Delete button is disabled.
    EXPECT_EQ(form<frmMasonries>().Caption(), "Masonries");
    EXPECT_FALSE(form<frmMasonries>().cmdDel.Enabled());
}

// Weight and surface area are rounded to three decimals on Save, but the rate is stored as typed:
// 1.23456 becomes 1.235, 0.0377 becomes 0.038, and 12.3456 stays.
TEST_F(ResourceMasters, MetalsRoundTheirMeasuresToThreeDecimals)
{
    auto& f = form<frmMetals>();
    type(f.cmbID, "12");
    type(f.txtDesc, "tor 12mm");
    type(f.txtUnit, "Kg");
    type(f.txtRate, "12.3456");
    type(f.txtWeight, "1.23456");
    type(f.txtPerimeter, "0.0377");
    // No character of "abc" reaches the box, so SecArea is stored as 0.
    type(f.txtSecArea, "abc");  // the filter lets nothing of it through
    runtime.expectMessage("Saved..");
    click(f.cmdSave);

    db::Recordset rs;
    rs.open(QStringLiteral("select * from Metals where MaterialID = 12"));
    ASSERT_FALSE(rs.eof());
    // The description is stored in upper case.
    EXPECT_EQ(rs.field("Desc").toString(), "TOR 12MM");
    EXPECT_EQ(rs.field("Rate").toDouble(), 12.3456);
    EXPECT_EQ(rs.field("Weight").toDouble(), 1.235);
    EXPECT_EQ(rs.field("SurfaceArea").toDouble(), 0.038);
    EXPECT_EQ(rs.field("SecArea").toDouble(), 0);
    EXPECT_EQ(rs.field("Category").toString(), "");
    rs.close();
    // After Save the key stays shown and the category list is refilled from the table.
    EXPECT_EQ(f.cmbID.Text(), "12");
    // the empty category is stored, so the refilled list holds it as an empty item
    ASSERT_EQ(f.cmbCategory.ListCount(), 1);
    EXPECT_EQ(f.cmbCategory.List(0), "");
}

// Typing the number of a stored metal fills every box from its row. Typing more digits makes a
// number no row has, which empties the boxes and marks the window new.
TEST_F(ResourceMasters, AMetalShowsAllItsValuesAndANewNumberEmptiesThem)
{
    TestData::insert(QStringLiteral("Metals"), {{"MaterialID", 7},
                                                {"Desc", "TOR 8MM"},
                                                {"Unit", "Kg"},
                                                {"Rate", 60.5},
                                                {"Weight", 0.395},
                                                {"SurfaceArea", 0.025},
                                                {"SecArea", 0.05},
                                                {"Category", "TOR"}});
    auto& f = form<frmMetals>();
    EXPECT_EQ(listOf(f.cmbCategory), "TOR");
    type(f.cmbID, "7");
    EXPECT_EQ(QStringList({f.txtDesc.Text(), f.txtUnit.Text(), f.txtRate.Text(), f.txtWeight.Text(),
                           f.txtPerimeter.Text(), f.txtSecArea.Text(), f.cmbCategory.Text()})
                  .join(QLatin1Char('|')),
              "TOR 8MM|Kg|60.5|0.395|0.025|0.05|TOR");
    type(f.cmbID, "1");
    // type appends to what the box holds, so "7" followed by "1" gives "71".
    EXPECT_EQ(f.cmbID.Text(), "71");
    EXPECT_EQ(QStringList({f.txtDesc.Text(), f.txtUnit.Text(), f.txtRate.Text(), f.txtWeight.Text(),
                           f.txtPerimeter.Text(), f.txtSecArea.Text(), f.cmbCategory.Text()})
                  .join(QLatin1Char('|')),
              "||||||");
    EXPECT_TRUE(f.isNew);
}

// The wage keeps only its leading number: "12abc" is stored as 12, and "abc" or an empty box as 0.
TEST_F(ResourceMasters, AWageIsReadAsFarAsItReads)
{
    struct Case {
        const char* typed;
        double stored;
    };
    const Case cases[] = {{"12abc", 12}, {"abc", 0}, {"", 0}, {"350.75", 350.75}};
    // Pre-incremented, so the keys run 100001 to 100004, inside the labour range.
    int id = 100000;
    for (const Case& c : cases) {
        auto& f = form<frmLabours>();
        retype(f.cmbID, QString::number(++id));
        retype(f.txtDesc, QStringLiteral("MASON %1").arg(id));
        retype(f.txtUnit, "Days");
        retype(f.txtWage, QString::fromLatin1(c.typed));
        runtime.expectMessage("Saved..");
        click(f.cmdSave);
        EXPECT_EQ(value(QStringLiteral("select Wage from Labours where LabourID = ?"), {id}).toDouble(), c.stored)
            << c.typed;
    }
}

// 200000 is the upper bound of the labour range and the lower bound of the machine range, so both
// tables accept it.
TEST_F(ResourceMasters, TwoHundredThousandIsBothALabourAndAMachine)
{
    for (const Opener& open : {opener<frmLabours>(), opener<frmMachines>()}) {
        ResourceMaster& f = open();
        type(f.cmbID, "200000");
        type(f.txtDesc, "ITEM");
        type(the<ComboBox>(f, "txtUnit"), "Hrs");
        runtime.expectMessage("Saved..");
        click(f.cmdSave);
    }
    EXPECT_EQ(count("Labours", "LabourID = 200000"), 1);
    EXPECT_EQ(count("Machines", "MID = 200000"), 1);
}

// A masonry name is stored upper-case, checked against the stored names on Save, and handed back
// to gPickConcrete in proper case on Exit.
TEST_F(ResourceMasters, AMasonryTypeIsStoredInUpperCaseAndHandedBackInProperCase)
{
    TestData::insert(QStringLiteral("Masonries"), {{"StructureID", 6}, {"Desc", "WALL"}});
    auto& f = form<frmMasonries>();
    type(f.cmbID, "6");
    EXPECT_EQ(f.txtDesc.Text(), "WALL");
    // The backspace clears "6" before the "4" is typed, so the key becomes 4, a number no row has.
    type(f.cmbID, "\b4");
    EXPECT_EQ(f.txtDesc.Text(), "");
    EXPECT_TRUE(f.isNew);
    // The completion turns "wall" into the stored "WALL", so Save reports a duplicate.
    type(f.txtDesc, "wall");  // completes to the stored one
    runtime.expectMessage("Name allready exists.");
    click(f.cmdSave);
    retype(f.txtDesc, "brick foundation");
    runtime.expectMessage("Saved..");
    click(f.cmdSave);
    EXPECT_EQ(value("select [Desc] from Masonries where StructureID = 4").toString(), "BRICK FOUNDATION");
    click(f.cmdExit);
    EXPECT_EQ(gPickConcrete, "Brick Foundation");
}
