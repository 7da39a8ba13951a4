// What the master form base offers its members beyond the resource masters: a name
// box of the member's own (column, caption, messages, a typing limit), numbers shown
// in "0.00", a check box, a box that shows another table's row by name, picture
// buttons beside boxes, and the name handed back. A small member made here over the
// works table shows each.
#include "MastersFixture.h"

#include "masters/frmMaterials.h"

using namespace ui;

namespace {

// Member over Works: the key box's Click and KeyUp both call lookupKey, so each click or keystroke
// loads the matching row, and LostFocus calls keyLeft. The name box is routed to the base's desc
// handlers the same way.
class ProbeMaster : public MasterForm {
public:
    ComboBox cmbKey;
    ComboBox cmbName;
    TextBox txtRate;
    TextBox txtShown;
    CheckBox chkFlag;
    ComboBox cmbType;
    CommandButton cmdKeyPic;
    CommandButton cmdTypePic;
    CommandButton cmdOther;

    ProbeMaster() : MasterForm("ProbeMaster")
    {
        cmbKey.Click = [this] { lookupKey(); };
        cmbKey.KeyPress = [this](int& k) { keyPressed(k); };
        cmbKey.KeyUp = [this](int&, int) { lookupKey(); };
        cmbKey.LostFocus = [this] { keyLeft(); };
        cmbName.Click = [this] { descPicked(); };
        cmbName.KeyPress = [this](int& k) { descPressed(k); };
        cmbName.LostFocus = [this] { descLeft(); };
        // The order of the fields here is their tab order. txtShown is Locked with written false,
        // so MLRate is shown but never saved. chkFlag keeps its value when the boxes clear.
        // cmbType shows a Work Types row by name. The name typed is handed back into gPickWork.
        configure({
            .caption = QStringLiteral("Probe"),
            .table = QStringLiteral("Works"),
            .keyColumn = QStringLiteral("WorkID"),
            .keyBox = &cmbKey,
            .keyName = "cmbKey",
            .keyCaption = QStringLiteral("Work &ID"),
            .keyButton = &cmdKeyPic,
            .keyButtonName = "cmdKeyPic",
            .descBox = &cmbName,
            .descName = "cmbName",
            .descCaption = QStringLiteral("Work &Name"),
            .descColumn = QStringLiteral("WorkName"),
            .descBlank = QStringLiteral("Name can't be blank"),
            .descMaxLength = 10,
            .descTooLong = QStringLiteral("Name can't exceed 10 characters"),
            .duplicate = QStringLiteral("WorkName allready exists."),
            .fields = {
                {.box = txtRate, .name = "txtRate", .caption = QStringLiteral("&Rate"),
                 .column = QStringLiteral("MarketRate"), .conv = Conv::Fixed2, .clearOnDescPick = true},
                {.box = txtShown, .name = "txtShown", .caption = QStringLiteral("&Shown"),
                 .column = QStringLiteral("MLRate"), .conv = Conv::Fixed2, .flags = Locked, .written = false},
                {.box = chkFlag, .name = "chkFlag", .caption = QStringLiteral("&Flagged"),
                 .column = QStringLiteral("Discontinued"), .keepOnClear = true},
                {.box = cmbType, .name = "cmbType", .caption = QStringLiteral("&Type"),
                 .column = QStringLiteral("TypeID"), .required = QStringLiteral("Type can't be blank"),
                 .lookup = {QStringLiteral("Work Types"), QStringLiteral("TypeID"), QStringLiteral("TypeName"), true},
                 .button = &cmdTypePic, .buttonName = "cmdTypePic"},
            },
            .ratesButton = &cmdOther,
            .ratesAvailable = true,
            .ratesName = "cmdOther",
            .ratesCaption = QStringLiteral("&Other Things"),
            .saved = QStringLiteral("Data Saved.."),
            .handBack = HandBack::DescText,
            .handBackVar = &gPickWork,
        });
    }
};

// A member of the number-and-name kind: its handlers come from the base.
class NamedProbe : public NamedMaster {
public:
    // Its cmbID and cmbName come from NamedMaster, which also wires their handlers, so only the
    // extra note box is declared here.
    TextBox txtNote;

    NamedProbe() : NamedMaster("NamedProbe")
    {
        configure({
            .caption = QStringLiteral("Named"),
            .table = QStringLiteral("WCats"),
            .keyColumn = QStringLiteral("CatID"),
            .keyBox = &cmbID,
            .descBox = &cmbName,
            .descName = "cmbName",
            .descCaption = QStringLiteral("&Name"),
            .descColumn = QStringLiteral("CatName"),
            .descBlank = QStringLiteral("Name can't be blank"),
            .fields = {{.box = txtNote, .name = "txtNote", .caption = QStringLiteral("&Note"),
                        .column = QStringLiteral("Description"), .clearOnDescPick = true}},
        });
    }
};

// A member whose numbers list in order, whose buttons carry names of its own, with
// a heading over a box, handing back the number it shows.
class OrderedProbe : public MasterForm {
public:
    ComboBox cmbNo;
    TextBox txtFloor;
    TextBox txtUp;

    // keysInOrder gives numeric listing. saveName and exitName make cmdSave and cmdExit answer to
    // cmdOK and cmdCancel. DeleteRule::None leaves out the delete button. The heading puts an
    // "Increases" label above txtUp. KeyNumber hands back the number into gPickSection.
    OrderedProbe() : MasterForm("OrderedProbe")
    {
        cmbNo.Click = [this] { lookupKey(); };
        cmbNo.KeyPress = [this](int& k) { keyPressed(k); };
        cmbNo.KeyUp = [this](int&, int) { lookupKey(); };
        cmbNo.LostFocus = [this] { keyLeft(); };
        configure({
            .caption = QStringLiteral("Ordered"),
            .table = QStringLiteral("Sections"),
            .keyColumn = QStringLiteral("SectionID"),
            .keyBox = &cmbNo,
            .keyName = "cmbNo",
            .keysInOrder = true,
            .fields = {
                {.box = txtFloor, .name = "txtFloor", .caption = QStringLiteral("&Floor"),
                 .column = QStringLiteral("SectionName"), .required = QStringLiteral("Name can't be blank")},
                {.box = txtUp, .name = "txtUp", .caption = QStringLiteral("&Up"), .column = QStringLiteral("Margin"),
                 .conv = Conv::Number, .heading = QStringLiteral("Increases")},
            },
            .saveName = "cmdOK",
            .exitName = "cmdCancel",
            .deleteRule = DeleteRule::None,
            .handBack = HandBack::KeyNumber,
            .handBackNumber = &gPickSection,
        });
    }
};

} // namespace

class MasterBase : public MastersTest {
protected:
    static void addType(int id, const char* name)
    {
        TestData::insert(QStringLiteral("Work Types"), {{"TypeID", id}, {"TypeName", name}});
    }
    // MLRate is stored as twice the rate, so rate 5.5 shows 11.00 in txtShown. The type is a
    // db::Value, so a null type can be passed.
    static void addWork(int id, const char* name, double rate, db::Value type, bool flag = false)
    {
        TestData::insert(QStringLiteral("Works"), {{"WorkID", id},
                                                   {"WorkName", name},
                                                   {"WorkDescription", "D"},
                                                   {"Unit", "m"},
                                                   {"Measurement", "L"},
                                                   {"MarketRate", rate},
                                                   {"MLRate", rate * 2},
                                                   {"TypeID", type},
                                                   {"Discontinued", flag}});
    }
};

TEST_F(MasterBase, TheMemberNamesItsBoxesButtonsAndListsInTabOrder)
{
    addType(4, "RCC");
    addWork(12, "BEAM", 5, 4);
    auto& f = form<ProbeMaster>();
    QStringList order;
    std::vector<Control*> focusable;
    // Only focusable controls count, sorted by TabIndex, so the names below read in tab order.
    for (Control* c : f.controls())
        if (c->canFocus())
            focusable.push_back(c);
    std::sort(focusable.begin(), focusable.end(), [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    for (Control* c : focusable)
        order << c->Name();
    // Key box, then its picture button, name box, fields in configured order (the type's button
    // right after it), then save, the rates button, delete, exit.
    EXPECT_EQ(order, QStringList({"cmbKey", "cmdKeyPic", "cmbName", "txtRate", "txtShown", "chkFlag", "cmbType",
                                  "cmdTypePic", "cmdSave", "cmdOther", "cmdDel", "cmdExit"}));
    EXPECT_EQ(f.chkFlag.Caption(), "&Flagged");
    EXPECT_EQ(f.cmdKeyPic.Caption(), "...");
    EXPECT_EQ(f.cmdOther.Caption(), "&Other Things");
    EXPECT_TRUE(f.cmdOther.Enabled());
    EXPECT_EQ(listOf(f.cmbName), "BEAM");
    EXPECT_EQ(listOf(f.cmbType), "RCC");
    // the picture buttons lie beside their boxes, the form holds them
    EXPECT_GT(f.cmdKeyPic.Left(), f.cmbKey.Left() + f.cmbKey.Width());
    EXPECT_EQ(f.cmdTypePic.Top(), f.cmbType.Top());
    // The right edge of the type button stays inside the form's scale width.
    EXPECT_LE(f.cmdTypePic.Left() + f.cmdTypePic.Width(), f.ScaleWidth());
}

TEST_F(MasterBase, AStoredRowShowsItsNumbersInTwoDecimalsItsFlagAndItsTypeByName)
{
    addType(4, "RCC");
    addWork(12, "BEAM", 5.5, 4, true);
    addWork(13, "SLAB", 7, db::Value(), false);
    addWork(14, "LINTEL", 8, 99, false);
    TestData::insert(QStringLiteral("Works"), {{"WorkID", 15}, {"WorkName", "BARE"}, {"MarketRate", db::Value()}});
    auto& f = form<ProbeMaster>();

    type(f.cmbKey, "12");
    EXPECT_EQ(f.cmbName.Text(), "BEAM");
    // Conv::Fixed2 shows 5.5 as "5.50", and MLRate 11 as "11.00".
    EXPECT_EQ(f.txtRate.Text(), "5.50");
    EXPECT_EQ(f.txtShown.Text(), "11.00");
    EXPECT_EQ(f.chkFlag.Value(), vbChecked);
    EXPECT_EQ(f.cmbType.Text(), "RCC");

    // a work without a type, or of a type no longer there, keeps the type shown
    retype(f.cmbKey, "13");
    EXPECT_EQ(f.chkFlag.Value(), vbUnchecked);
    EXPECT_EQ(f.cmbType.Text(), "RCC");
    retype(f.cmbKey, "14");
    EXPECT_EQ(f.txtRate.Text(), "8.00");
    EXPECT_EQ(f.cmbType.Text(), "RCC");

    // a column without a value shows an empty box
    retype(f.cmbKey, "15");
    // Row 15 has a null MarketRate, so the box shows empty, not "0.00".
    EXPECT_EQ(f.txtRate.Text(), "");

    // a number no row has empties the boxes but the flag
    f.chkFlag.setValue(vbChecked);
    retype(f.cmbKey, "16");
    EXPECT_TRUE(f.isNew);
    EXPECT_EQ(f.cmbName.Text(), "");
    EXPECT_EQ(f.txtRate.Text(), "");
    EXPECT_EQ(f.cmbType.Text(), "");
    EXPECT_EQ(f.chkFlag.Value(), vbChecked);
}

TEST_F(MasterBase, SaveStoresTheNumberReadTheFlagAndTheTypeFoundByName)
{
    addType(4, "RCC");
    addType(7, "O'NEIL WORKS");
    auto& f = form<ProbeMaster>();
    type(f.cmbKey, "21");
    type(f.cmbName, "new");
    // Only the leading number is read, so "12abc" is stored as 12.
    type(f.txtRate, "12abc");
    // Set directly on the locked box, yet MLRate stays 0 because the field is not written.
    f.txtShown.setText(QStringLiteral("99"));
    click(f.chkFlag);
    // A name with an apostrophe still finds its type, and the row gets TypeID 7.
    type(f.cmbType, "O'NEIL WORKS");
    runtime.expectMessage("Data Saved..");
    click(f.cmdSave);

    db::Recordset rs;
    rs.open(QStringLiteral("select * from Works where WorkID = 21"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field("WorkName").toString(), "NEW");
    EXPECT_EQ(rs.field("MarketRate").toDouble(), 12);
    EXPECT_EQ(rs.field("MLRate").toDouble(), 0); // shown only, never written
    EXPECT_TRUE(rs.field("Discontinued").toBool());
    EXPECT_EQ(rs.field("TypeID").toInt(), 7);
    rs.close();

    // a type name that names no type leaves the stored type
    f.cmbType.setText(QStringLiteral("NO SUCH TYPE"));
    // The click unchecks the flag set earlier, so Discontinued is now false.
    click(f.chkFlag);
    runtime.expectMessage("Data Saved..");
    click(f.cmdSave);
    EXPECT_EQ(value("select TypeID from Works where WorkID = 21").toInt(), 7);
    EXPECT_FALSE(value("select Discontinued from Works where WorkID = 21").toBool());
    // the lists: the refill puts back the name; the type list stays as loaded
    EXPECT_EQ(listOf(f.cmbName), "NEW");
    EXPECT_EQ(f.cmbName.Text(), "NEW");
}

TEST_F(MasterBase, TheNameBoxHasItsOwnMessagesAndLimit)
{
    addType(4, "RCC");
    addWork(12, "BEAM", 5, 4);
    auto& f = form<ProbeMaster>();
    type(f.cmbKey, "30");
    runtime.expectMessage("Name can't be blank");
    click(f.cmdSave);
    EXPECT_EQ(runtime.focused(), &f.cmbName);

    // typing stops at the limit with a beep; a selection may still be typed over
    type(f.cmbName, "ABCDEFGHIJKL");
    EXPECT_EQ(f.cmbName.Text(), "ABCDEFGHIJ");
    EXPECT_EQ(runtime.beeps(), 2);
    // Backspace still works at the limit: 10 characters become 9.
    typeHere(f, "\b");
    EXPECT_EQ(f.cmbName.Text(), "ABCDEFGHI");

    // a longer name pasted is refused at Save
    f.cmbName.setText(QStringLiteral("ABCDEFGHIJK"));
    type(f.cmbType, "RCC");
    runtime.expectMessage("Name can't exceed 10 characters");
    click(f.cmdSave);
    EXPECT_EQ(runtime.focused(), &f.cmbName);

    // the required type, then a stored name for a new number
    retype(f.cmbName, "BEAM");
    f.cmbType.setText(QString());
    runtime.expectMessage("Type can't be blank");
    click(f.cmdSave);
    type(f.cmbType, "RCC");
    // BEAM already belongs to work 12, so saving it under number 30 is refused and Works still
    // holds one row.
    runtime.expectMessage("WorkName allready exists.");
    click(f.cmdSave);
    EXPECT_EQ(count("Works"), 1);
}

TEST_F(MasterBase, TheNameLooksUpItsRowAndIsHandedBack)
{
    addType(4, "RCC");
    addWork(12, "BEAM", 5, 4);
    addWork(13, "O'BRIEN SLAB", 6, 4, true);
    auto& f = form<ProbeMaster>();
    type(f.cmbKey, "12");
    // Choosing a name loads its row: the key box moves to 13 and the rate and flag follow. Exit
    // then hands back the name text.
    choose(f.cmbName, "O'BRIEN SLAB");
    EXPECT_EQ(f.cmbKey.Text(), "13");
    EXPECT_EQ(f.txtRate.Text(), "6.00");
    EXPECT_EQ(f.chkFlag.Value(), vbChecked);
    click(f.cmdExit);
    EXPECT_EQ(gPickWork, "O'BRIEN SLAB");
}

TEST_F(MasterBase, ARefusedNameIsToldAboutTheNameBox)
{
    addType(4, "RCC");
    auto& f = form<ProbeMaster>();
    type(f.cmbKey, "30");
    type(f.cmbType, "RCC");
    // Nine A's plus a NUL make 10 characters, inside the limit, so the refusal comes from the NUL
    // check. The message names the field by its caption without the '&'.
    f.cmbName.setText(QString(9, QLatin1Char('A')) + QChar(0));
    runtime.expectMessage("The field Work Name cannot hold a NUL character.");
    click(f.cmdSave);
    EXPECT_EQ(count("Works"), 0);
}

TEST_F(MasterBase, DeleteKeepsToTheRightWhenTheListsCannotBeFilled)
{
    gRightDelete = false;
    // The renamed table makes frmMaterials' lists fail to fill. The form still loads, and with
    // gRightDelete false, delete stays disabled.
    gConn.execute(QStringLiteral("alter table [Materials] rename to [Old Materials]"));
    runtime.expectMessageContaining("o such table");
    auto& f = form<frmMaterials>();
    EXPECT_TRUE(f.loaded());
    EXPECT_FALSE(f.cmdDel.Enabled());
    EXPECT_FALSE(f.isNew);
}

TEST_F(MasterBase, ANamedMemberLooksUpByNumberAndNameAndTypesTheNameInCapitals)
{
    TestData::insert(QStringLiteral("WCats"), {{"CatID", 100}, {"CatName", "CIVIL WORKS"}, {"Description", "c"}});
    TestData::insert(QStringLiteral("WCats"), {{"CatID", 20}, {"CatName", "ELECTRICAL"}, {"Description", "e"}});
    auto& f = form<NamedProbe>();
    // With 100 and 20 listed, typing "2" completes to 20 and loads that row.
    type(f.cmbID, "2");
    EXPECT_EQ(f.cmbID.Text(), "20");
    EXPECT_EQ(f.cmbName.Text(), "ELECTRICAL");
    EXPECT_EQ(f.txtNote.Text(), "e");
    choose(f.cmbName, "CIVIL WORKS");
    EXPECT_EQ(f.cmbID.Text(), "100");
    EXPECT_EQ(f.txtNote.Text(), "c");

    retype(f.cmbID, "7");
    EXPECT_TRUE(f.isNew);
    type(f.cmbName, "plumbing");
    // Typed in lower case, the name shows and saves in capitals.
    EXPECT_EQ(f.cmbName.Text(), "PLUMBING");
    runtime.expectMessage("Saved..");
    click(f.cmdSave);
    EXPECT_EQ(value("select CatName from WCats where CatID = 7").toString(), "PLUMBING");
}

TEST_F(MasterBase, KeysListInOrderButtonsTakeTheMembersNamesAndAHeadingHasItsLine)
{
    // Inserted out of order, so the list order below comes from the form.
    for (int id : {10, 2, 33, 1})
        TestData::insert(QStringLiteral("Sections"), {{"SectionID", id}, {"SectionName", "F"}});
    auto& f = form<OrderedProbe>();
    EXPECT_EQ(listOf(f.cmbNo), "1|2|10|33");
    EXPECT_EQ(f.control(QStringLiteral("cmdOK")), &f.cmdSave);
    EXPECT_EQ(f.control(QStringLiteral("cmdCancel")), &f.cmdExit);
    EXPECT_EQ(f.control(QStringLiteral("cmdDel")), nullptr);
    // The renamed buttons keep their roles as the default (Enter) and cancel (Escape) buttons.
    EXPECT_TRUE(f.cmdSave.Default());
    EXPECT_TRUE(f.cmdExit.Cancel());

    // the heading stands on a line of its own between the two boxes
    Label* heading = nullptr;
    // The heading label is found by its caption. It must sit below the floor box and above the
    // increases box.
    for (Control* c : f.controls())
        if (auto* l = dynamic_cast<Label*>(c); l && l->Caption() == "Increases")
            heading = l;
    ASSERT_NE(heading, nullptr);
    EXPECT_GE(heading->Top(), f.txtFloor.Top() + f.txtFloor.Height());
    EXPECT_LE(heading->Top() + heading->Height(), f.txtUp.Top());

    // a new number joins the list in its place
    type(f.cmbNo, "5");
    type(f.txtFloor, "FIFTH");
    runtime.expectMessage("Saved..");
    click(f.cmdSave);
    EXPECT_EQ(listOf(f.cmbNo), "1|2|5|10|33");
}

TEST_F(MasterBase, TheNumberHandedBackIsZeroUnlessTheBoxHoldsALong)
{
    struct Case {
        const char* box;
        int handedBack;
    };
    // "007" gives 7 and "-4" gives -4. "-" and "12abc" give 0, as do "2147483648", one past the
    // largest 32-bit long, and the 20-digit number. "7.5" gives 7.
    const Case cases[] = {{"", 0}, {"3", 3}, {"007", 7}, {"-4", -4}, {"-", 0}, {"12abc", 0},
                          {"2147483647", 2147483647}, {"2147483648", 0}, {"99999999999999999999", 0},
                          {"7.5", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // Reset to 99 each time, so a 0 handed back shows the form wrote it.
        gPickSection = 99;
        auto& f = form<OrderedProbe>();
        f.cmbNo.setText(QString::fromLatin1(c.box));
        click(f.cmdExit);
        EXPECT_EQ(gPickSection, c.handedBack);

        // the close box hands it back too
        gPickSection = 99;
        auto& g = form<OrderedProbe>();
        g.cmbNo.setText(QString::fromLatin1(c.box));
        closeBox(g);
        EXPECT_EQ(gPickSection, c.handedBack);
    }
}

TEST_F(MasterBase, TheListsHoldEveryRowInTextOrderAtLoadAndAfterASave)
{
    addType(4, "RCC");
    QStringList ids, names;
    for (int i = 0; i < 600; ++i) {
        // 7919 and 60000 share no factor, so i*7919 mod 60000 differs for every i below 60000.
        // That gives 600 distinct ids in 1..60000.
        const int id = 1 + (i * 7919) % 60000; // scattered, so the rows come out of order
        // The leading letter is 'A' plus (i*31) mod 26, e.g. i = 1 gives "F WORK 1", so names are
        // scattered too.
        const QString name = QStringLiteral("%1 WORK %2").arg(QChar(u'A' + (i * 31) % 26)).arg(i);
        TestData::insert(QStringLiteral("Works"), {{"WorkID", id}, {"WorkName", name}, {"TypeID", 4}});
        ids << QString::number(id);
        names << name;
    }
    std::sort(ids.begin(), ids.end()); // digits only: text order is plain order
    std::sort(names.begin(), names.end());
    auto& f = form<ProbeMaster>();
    EXPECT_EQ(listOf(f.cmbKey), ids.join(QLatin1Char('|')));
    EXPECT_EQ(listOf(f.cmbName), names.join(QLatin1Char('|')));

    // 60001 is above every seeded id, whose largest possible value is 60000.
    type(f.cmbKey, "60001");
    type(f.cmbName, "zz last");
    type(f.cmbType, "RCC");
    runtime.expectMessage("Data Saved..");
    click(f.cmdSave);
    ids << "60001";
    // "ZZ LAST" sorts after every seeded "<letter> WORK n", since the space after a single Z sorts
    // before a second Z. So the names need no re-sort.
    names << "ZZ LAST";
    // As text, "60001" may sort before ids such as "7…", so the ids are sorted again.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(listOf(f.cmbKey), ids.join(QLatin1Char('|')));
    EXPECT_EQ(listOf(f.cmbName), names.join(QLatin1Char('|')));
    EXPECT_EQ(f.cmbKey.Text(), "60001");
    EXPECT_EQ(f.cmbName.Text(), "ZZ LAST");
}
