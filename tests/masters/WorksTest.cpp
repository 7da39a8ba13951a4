// The works catalogue as an estimator keeps it: look-up by number and by name, the
// rate boxes and Cost, Save with its checks and the painting work of a steel work,
// Delete, Copy and Paste, the rate analysis, the types picker and the work-ID table.
#include "WorksFixture.h"

#include "app/Commands.h"
#include "core/ui/FlexGrid.h"
#include "masters/frmWSpec.h"
#include "masters/frmWorkTypes.h"
#include "masters/frmWorks.h"

#include <algorithm>

using namespace ui;

namespace {

// Both answers are tested: vbNo keeps the work, and vbYes goes on to "Deleted..".
const QString kDeleteQuestion = QStringLiteral(
    "Deleting this item may cause data loss in existing projects. Do you really want to delete it ?");

// What a look-up shows of the beam below, box by box in the form's order.
const QString kBeamBoxes =
    QStringLiteral("RCC BEAM|Reinforced beam|Beam|150.50|1.00|2.50|3.25|4.00|120.50|30.00|Cu.M|LBH|RCC");

} // namespace

// Every test starts with the types RCC (400) and STEEL (900), both under category 100. The type
// box lists their names, and a saved work stores the number, e.g. "S" completes to STEEL and saves
// 900.
class WorksMaster : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        addType(400, "RCC", 100);
        addType(900, "STEEL", 100);
    }

    void TearDown() override
    {
        // Clears the openers a test installed with setOpener, such as the frmRA one, before the
        // base teardown, so none reaches the next test.
        commands::resetOpeners();
        WorksTest::TearDown();
    }

    // A beam with every box of its own; its stored Cost (999) is not the sum of
    // its material and labour rates.
    static void addBeam()
    {
        // MLRate 999 and TEFRate 777 are the analysed values a Save must not overwrite, and
        // discontinued shows as a checked box.
        addWork({.id = 12001,
                 .name = "RCC BEAM",
                 .type = 400,
                 .mlRate = 999,
                 .marketRate = 1,
                 .customerRate = 2.5,
                 .pwdRate = 3.25,
                 .confRate = 4,
                 .mRate = 120.5,
                 .lRate = 30,
                 .discontinued = true,
                 .description = "Reinforced beam",
                 .brief = "Beam",
                 .tefRate = 777});
    }

    // The boxes a look-up fills, in the form's order, joined by "|".
    static QString boxes(frmWorks& f)
    {
        // Cost and the six rates show two decimals, so an emptied work reads "|||0.00|||||||||":
        // Cost is the only box with a number.
        return QStringList({f.txtWorkName.Text(), f.txtWorkDesc.Text(), f.txtBDesc.Text(), f.txtRate.Text(),
                            f.txtMRate.Text(), f.txtCRate.Text(), f.txtPWDRate.Text(), f.txtConfRate.Text(),
                            f.txtMatRate.Text(), f.txtLRate.Text(), f.cmbUnit.Text(), f.cmbMeasurement.Text(),
                            f.cmbTypeID.Text()})
            .join(QLatin1Char('|'));
    }

    // Everything a new work needs, the type pasted (it names a type or not).
    static void fillNewWork(frmWorks& f, const QString& id, const QString& name,
                            const QString& typeName = QStringLiteral("RCC"))
    {
        type(f.cmbWorkID, id);
        // Pasted, not typed: typing upper-cases the name, stops at 50 characters and completes it
        // to a stored name.
        paste(f.txtWorkName, name);
        type(f.txtWorkDesc, "Described");
        // Typed values go through completion; "Kg" and "L" are stored unchanged, as in "ROOF
        // TRUSS|Kg|L|...".
        type(f.cmbUnit, "Kg");
        type(f.cmbMeasurement, "L");
        paste(f.cmbTypeID, typeName);
    }

    // A caller that expects a check to stop the save passes that check's message instead of "Data
    // Saved..".
    void save(frmWorks& f, const char* message = "Data Saved..")
    {
        // The expected message is registered before the click because the message box is shown
        // while the click runs.
        runtime.expectMessage(QString::fromLatin1(message));
        click(f.cmdSave);
    }

    // A mouse button released over the form, an item chosen from its menu; then
    // the message the item shows (a part of it), if any.
    void popup(frmWorks& f, const char* item, const QString& messagePart = {})
    {
        // The item is chosen before the mouse event because the popup opens and closes inside
        // userMouse; each call adds one "mnuWorks" to popupsShown.
        runtime.choosePopup(QString::fromLatin1(item));
        if (!messagePart.isEmpty())
            runtime.expectMessageContaining(messagePart);
        f.userMouse(1, vbRightButton, 0, 60, 60);
    }

    // Reads the six descriptive columns of one work, or "(none)" when no row has that number.
    static QString work(int id)
    {
        return row(QStringLiteral("Works"),
                   QStringLiteral("WorkName, Unit, Measurement, WorkDescription, BDesc, TypeID"),
                   QStringLiteral("WorkID = ?"), {id});
    }
};

TEST_F(WorksMaster, TheWindowShowsItsBoxesListsAndMenu)
{
    auto& f = form<frmWorks>();
    EXPECT_EQ(f.Caption(), "Works");
    std::vector<Control*> focusable;
    for (Control* c : f.controls())
        if (c->canFocus())
            focusable.push_back(c);
    // Sorting the focusable controls by TabIndex gives the order Tab walks through the form.
    std::sort(focusable.begin(), focusable.end(), [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    QStringList order;
    for (Control* c : focusable)
        order << c->Name();
    EXPECT_EQ(order, QStringList({"cmbWorkID", "Command1", "txtWorkName", "txtWorkDesc", "txtBDesc", "txtRate",
                                  "txtMRate", "txtCRate", "txtPWDRate", "txtConfRate", "txtMatRate", "txtLRate",
                                  "cmbUnit", "cmbMeasurement", "cmbTypeID", "cmdElipse", "chkDisc", "cmdSave",
                                  "cmdRA", "cmdDel", "cmdExit"}));
    QStringList captions;
    // Label1 to Label14 are read in turn; toLatin1 supplies the const char* name that the<Label>
    // takes.
    for (int i = 1; i <= 14; ++i)
        captions << the<Label>(f, QStringLiteral("Label%1").arg(i).toLatin1().constData()).Caption();
    EXPECT_EQ(captions, QStringList({"Work &ID", "Work &Name", "Work &Description", "&Brief Description", "&Cost",
                                     "&Rate 1", "&Rate 2", "&Rate 3", "&Market Rate", "Ma&terial Rate",
                                     "&Labour Rate", "&Unit", "Measuremen&t", "Work &Type"}));
    EXPECT_EQ(f.chkDisc.Caption(), "&Discontinued");
    EXPECT_EQ(f.cmdSave.Caption(), "&Save");
    EXPECT_TRUE(f.cmdSave.Default());
    EXPECT_EQ(f.cmdRA.Caption(), "&Rate Analysis");
    EXPECT_EQ(f.cmdDel.Caption(), "&Delete");
    EXPECT_EQ(f.cmdExit.Caption(), "E&xit");
    EXPECT_TRUE(f.cmdExit.Cancel());
    EXPECT_TRUE(f.txtWorkDesc.MultiLine());
    EXPECT_TRUE(f.txtBDesc.MultiLine());
    EXPECT_EQ(f.txtBDesc.MaxLength(), 250);
    // Cost, Material Rate and Labour Rate are locked because they are only shown, while the box
    // beside them takes typing.
    for (TextBox* shown : {&f.txtRate, &f.txtMatRate, &f.txtLRate})
        EXPECT_TRUE(shown->Locked()) << shown->Name().toStdString();
    EXPECT_FALSE(f.txtMRate.Locked());

    EXPECT_EQ(listOf(f.cmbUnit), "cc|cm|Cu.Ft.|Cu.M|Each|Ft.|Kg|L.S.|Lt.|m|M|m2|m3|ml|mm|MT|Nos|Pair|Points|q|"
                                 "Sq.Ft.|Sq.M|t|Tonne");
    EXPECT_EQ(listOf(f.cmbMeasurement), "L|L.S.|LB|LBD|LBH|LBHD|LH|LHD|Nos");
    // The type list holds just the two SetUp types, by name.
    EXPECT_EQ(listOf(f.cmbTypeID), "RCC|STEEL");

    EXPECT_FALSE(f.mnuWorks.Visible());
    EXPECT_EQ(f.mnuCopy.Caption(), "&Copy");
    EXPECT_EQ(f.mnuPaste.Caption(), "&Paste");
    EXPECT_EQ(f.mnuC.Caption(), "&Cancel Menu");

    // the rate analysis opens once its window is built
    const bool analysis = commands::built(QStringLiteral("frmRA"));
    EXPECT_EQ(f.cmdRA.Enabled(), analysis);
    EXPECT_EQ(f.cmdRA.ToolTipText(), analysis ? QString() : commands::notAvailableText());
}

TEST_F(WorksMaster, AStoredWorkShowsEveryBoxWithCostTheSumOfMaterialAndLabour)
{
    addBeam();
    // Type 555 has no row, so a look-up cannot name its type.
    addWork({.id = 12002, .name = "LOST TYPE", .type = 555});
    // Only the rate columns given are written as null; CustomerRate is left out of the insert.
    TestData::insert(QStringLiteral("Works"), {{"WorkID", 12003},
                                               {"WorkName", "BARE"},
                                               {"MarketRate", db::Value()},
                                               {"MRate", db::Value()},
                                               {"LRate", db::Value()}});
    auto& f = form<frmWorks>();
    // The number list is filled in ascending order of WorkID.
    EXPECT_EQ(listOf(f.cmbWorkID), "12001|12002|12003");
    type(f.cmbWorkID, "12001");
    // Material Rate 120.50 and Labour Rate 30.00 give 150.50 whatever is stored
    EXPECT_EQ(boxes(f), kBeamBoxes);
    EXPECT_EQ(f.chkDisc.Value(), vbChecked);
    EXPECT_FALSE(f.isNewWork);

    // a type number no type has leaves the type box as it was
    retype(f.cmbWorkID, "12002");
    EXPECT_EQ(f.txtWorkName.Text(), "LOST TYPE");
    // "RCC" is left over from the beam shown just before.
    EXPECT_EQ(f.cmbTypeID.Text(), "RCC");
    EXPECT_EQ(f.chkDisc.Value(), vbUnchecked);

    // columns without a value show empty boxes; Cost is the sum of two empty boxes
    retype(f.cmbWorkID, "12003");
    EXPECT_EQ(f.txtMRate.Text(), "");
    EXPECT_EQ(f.txtMatRate.Text(), "");
    EXPECT_EQ(f.txtRate.Text(), "0.00");
    EXPECT_EQ(f.txtCRate.Text(), "0.00");
}

TEST_F(WorksMaster, AnUnknownNumberEmptiesEveryBoxButTheNumberAndDiscontinuedAndSaveAddsTheWork)
{
    addBeam();
    auto& f = form<frmWorks>();
    type(f.cmbWorkID, "12001");
    // Only the number and the Discontinued box survive the beam's look-up; isNewWork switches on.
    retype(f.cmbWorkID, "5");
    EXPECT_EQ(f.cmbWorkID.Text(), "5");
    EXPECT_EQ(boxes(f), QStringLiteral("|||0.00|||||||||"));
    EXPECT_EQ(f.chkDisc.Value(), vbChecked);
    EXPECT_TRUE(f.isNewWork);

    type(f.txtWorkName, "new work");
    type(f.txtWorkDesc, "Described");
    type(f.txtBDesc, "Brief");
    type(f.txtMRate, "12.5");
    // The paste passes no key filter, yet "12abc" is stored as CustomerRate 12.
    paste(f.txtCRate, "12abc");
    type(f.txtConfRate, "7");
    // "k" and "r" complete to the first matching items, Kg and RCC.
    type(f.cmbUnit, "k");
    type(f.cmbMeasurement, "LBH");
    type(f.cmbTypeID, "r");
    EXPECT_EQ(f.cmbUnit.Text(), "Kg");
    EXPECT_EQ(f.cmbTypeID.Text(), "RCC");
    save(f);
    // The name is saved upper-cased, the empty third rate as 0, Discontinued as True (left checked
    // from the beam), and the three analysed columns as 0.
    EXPECT_EQ(row("Works",
                  "WorkName, WorkDescription, BDesc, MarketRate, CustomerRate, PWDRate, ConfRate, Unit, Measurement, "
                  "TypeID, Discontinued, MRate, LRate, MLRate",
                  "WorkID = 5", {}),
              "NEW WORK|Described|Brief|12.5|12|0|7|Kg|LBH|400|True|0|0|0");
    // The new number is appended after 12001 rather than sorted in, and the saved work is
    // reloaded, so the name box shows the stored "NEW WORK".
    EXPECT_EQ(listOf(f.cmbWorkID), "12001|5");
    EXPECT_EQ(f.cmbWorkID.Text(), "5");
    EXPECT_EQ(f.txtWorkName.Text(), "NEW WORK");
    EXPECT_FALSE(f.isNewWork);
}

TEST_F(WorksMaster, SaveWritesTheEnteredColumnsAndNeverTheAnalysedOnes)
{
    addBeam();
    auto& f = form<frmWorks>();
    type(f.cmbWorkID, "12001");
    retype(f.txtMRate, "11");
    click(f.chkDisc);
    save(f);
    // Only MarketRate (11) and Discontinued (now False) change; MLRate 999, TEFRate 777, MRate
    // 120.5 and LRate 30 stay as stored.
    EXPECT_EQ(row("Works", "MarketRate, Discontinued, MLRate, TEFRate, MRate, LRate", "WorkID = 12001", {}),
              "11|False|999|777|120.5|30");
    // Cost is still 120.50 + 30.00 = 150.50, not the stored 999.
    EXPECT_EQ(f.txtRate.Text(), "150.50");
}

TEST_F(WorksMaster, ZerosBeforeTheNumberAreDroppedOnSave)
{
    auto& f = form<frmWorks>();
    fillNewWork(f, "0075", "SEVENTY FIVE");
    save(f);
    // "0075" is stored as 75, and the number box and list are rewritten to match.
    EXPECT_EQ(count("Works", "WorkID = 75"), 1);
    EXPECT_EQ(f.cmbWorkID.Text(), "75");
    EXPECT_EQ(listOf(f.cmbWorkID), "75");
}

TEST_F(WorksMaster, TheChecksComeInTheirOrderWithTheFocusOnTheBox)
{
    auto& f = form<frmWorks>();
    struct Step {
        const char* message;
        Control* box;
        std::function<void()> mend;
    };
    // Each step saves, expects its message with the focus on the box and no row written, then
    // mends the box so the next check is reached; the order of this table is the order of the
    // checks.
    const Step steps[] = {
        {"ID can't be blank", &f.cmbWorkID, [&] { type(f.cmbWorkID, "5"); }},
        {"Name can't be blank", &f.txtWorkName, [&] { paste(f.txtWorkName, QString(51, QLatin1Char('N'))); }},
        {"Name can't exceed 50 characters", &f.txtWorkName,
         [&] { paste(f.txtWorkName, QString(50, QLatin1Char('N'))); }},
        {"Description can't be blank", &f.txtWorkDesc, [&] { type(f.txtWorkDesc, "D"); }},
        {"Unit can't be blank", &f.cmbUnit, [&] { type(f.cmbUnit, "any unit"); }},
        {"Measurement can't be blank", &f.cmbMeasurement, [&] { type(f.cmbMeasurement, "N"); }},
        {"Work Type can't be blank", &f.cmbTypeID, [&] { type(f.cmbTypeID, "S"); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.message);
        save(f, s.message);
        EXPECT_EQ(runtime.focused(), s.box);
        EXPECT_EQ(count("Works"), 0);
        s.mend();
    }
    save(f);
    EXPECT_EQ(row("Works", "length(WorkName), Unit, Measurement, TypeID", "WorkID = 5", {}), "50|any unit|Nos|900");
}

TEST_F(WorksMaster, ANumberThatIsNotWhollyAWholeNumberIsRefused)
{
    // A lone sign, an embedded minus and an eleven-digit number are each refused with a message
    // naming the Work ID.
    const char* const keys[] = {"-", "5-3", "99999999999"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        auto& f = form<frmWorks>();
        fillNewWork(f, QString::fromLatin1(key), "REFUSED");
        runtime.expectMessageContaining("Work ID");
        click(f.cmdSave);
        EXPECT_EQ(count("Works"), 0);
        EXPECT_EQ(runtime.focused(), &f.cmbWorkID);
        // Each case unloads its form so that form<frmWorks>() builds a fresh one for the next.
        f.Unload();
    }
}

TEST_F(WorksMaster, ANewWorkMayNotTakeAStoredNameButAStoredWorkMay)
{
    addBeam();
    addWork({.id = 12002, .name = "O'BRIEN SLAB", .type = 400});
    auto& f = form<frmWorks>();
    type(f.cmbWorkID, "12005");
    // Typing completes the name box from the stored names.
    type(f.txtWorkName, "rcc b"); // completes to the stored name
    EXPECT_EQ(f.txtWorkName.Text(), "RCC BEAM");
    type(f.txtWorkDesc, "D");
    type(f.cmbUnit, "m");
    type(f.cmbMeasurement, "L");
    type(f.cmbTypeID, "R");
    // A new number with a stored name is refused, and both stored works stay as they were.
    save(f, "WorkName allready exists.");
    EXPECT_EQ(runtime.focused(), &f.txtWorkName);
    EXPECT_EQ(count("Works"), 2);

    // a name with a quote is found exactly
    retype(f.cmbWorkID, "12001");
    // Choosing the quoted name loads work 12002, so the quote reaches the look-up without breaking
    // it.
    choose(f.txtWorkName, "O'BRIEN SLAB");
    EXPECT_EQ(f.cmbWorkID.Text(), "12002");

    // a stored work renamed onto another's name is accepted (saved by Enter from
    // the name box: leaving it would load the other work)
    retype(f.cmbWorkID, "12001");
    paste(f.txtWorkName, QStringLiteral("O'BRIEN SLAB"));
    runtime.expectMessage("Data Saved..");
    typeHere(f, "\r");
    // Both works now carry the same name.
    EXPECT_EQ(count("Works", "WorkName = ?", {"O'BRIEN SLAB"}), 2);
}

TEST_F(WorksMaster, TypingStopsAtFiftyCharactersWithABeep)
{
    auto& f = form<frmWorks>();
    type(f.cmbWorkID, "5");
    // The two keys past 50 are refused with one beep each, and every accepted letter is
    // upper-cased.
    type(f.txtWorkName, QString(52, QLatin1Char('a')));
    EXPECT_EQ(f.txtWorkName.Text(), QString(50, QLatin1Char('A')));
    EXPECT_EQ(runtime.beeps(), 2);
    // Backspace frees one place, so the next letter is accepted without a beep.
    typeHere(f, "\b");
    EXPECT_EQ(f.txtWorkName.Text().size(), 49);
    typeHere(f, "b");
    EXPECT_EQ(f.txtWorkName.Text(), QString(49, QLatin1Char('A')) + "B");
    // a selection may still be typed over
    retype(f.txtWorkName, "short");
    EXPECT_EQ(f.txtWorkName.Text(), "SHORT");
    EXPECT_EQ(runtime.beeps(), 2);
}

TEST_F(WorksMaster, NameFromTheListEmptiesTheBoxesThenLoadsItsWork)
{
    addBeam();
    addWork({.id = 12002, .name = "SLAB", .type = 400, .marketRate = 9});
    auto& f = form<frmWorks>();
    type(f.cmbWorkID, "12002");
    // Choosing a stored name replaces the number with that work's (12001) and loads its boxes.
    choose(f.txtWorkName, "RCC BEAM");
    EXPECT_EQ(f.cmbWorkID.Text(), "12001");
    EXPECT_EQ(boxes(f), kBeamBoxes);

    // for a new number a name only empties the other boxes
    retype(f.cmbWorkID, "77");
    type(f.txtWorkDesc, "mine");
    type(f.txtMRate, "5");
    // For a new number the chosen name only clears the other boxes: "mine" and "5" are lost while
    // 77 and isNewWork remain.
    choose(f.txtWorkName, "SLAB");
    EXPECT_EQ(f.cmbWorkID.Text(), "77");
    EXPECT_EQ(boxes(f), QStringLiteral("SLAB|||0.00|||||||||"));
    EXPECT_TRUE(f.isNewWork);
}

TEST_F(WorksMaster, ASteelWorkIsSavedWithItsPaintingWork)
{
    auto& f = form<frmWorks>();
    fillNewWork(f, "39000", "ROOF TRUSS", "STEEL");
    save(f);
    // The steel work keeps its empty brief, since fillNewWork never fills it.
    EXPECT_EQ(work(39000), "ROOF TRUSS|Kg|L|Described||900");
    // Number 39000 gets the painting work 40000 (1000 higher), named "PAINTING " plus the name,
    // with unit m2, measurement LBH, a description from the name in title case, and the steel
    // work's type.
    EXPECT_EQ(work(40000),
              "PAINTING ROOF TRUSS|m2|LBH|Painting Roof Truss using enamel paint.|"
              "Painting Roof Truss using enamel paint.|900");

    // saved again under another name, the painting work is only renamed
    gConn.execute(QStringLiteral("update Works set Unit = 'Sq.M', TypeID = 400 where WorkID = 40000"));
    retype(f.txtWorkName, "SHED TRUSS");
    save(f);
    // Only the name follows: unit Sq.M, type 400 and both descriptions stay, and no third row
    // appears.
    EXPECT_EQ(work(40000),
              "PAINTING SHED TRUSS|Sq.M|LBH|Painting Roof Truss using enamel paint.|"
              "Painting Roof Truss using enamel paint.|400");
    EXPECT_EQ(count("Works"), 2);
}

TEST_F(WorksMaster, OnlyNumbersFrom39000To39999GetAPaintingWork)
{
    struct Case {
        const char* id;
        const char* typeName;
        int painting; // 0: none
        const char* paintingType;
    };
    const Case cases[] = {
        {"39999", "STEEL", 40999, "900"},
        {"39500", "NO SUCH TYPE", 40500, "0"}, // a type no row has gives type 0
        {"38999", "STEEL", 0, nullptr},
        {"40000", "STEEL", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The table is emptied per case so each count covers that case alone.
        gConn.execute(QStringLiteral("delete from Works"));
        auto& f = form<frmWorks>();
        fillNewWork(f, QString::fromLatin1(c.id), "TRUSS", QString::fromLatin1(c.typeName));
        save(f);
        EXPECT_EQ(count("Works"), c.painting ? 2 : 1);
        if (c.painting) {
            EXPECT_EQ(value("select TypeID from Works where WorkID = ?", {c.painting}).toString(), c.paintingType);
        }
        f.Unload();
    }
}

TEST_F(WorksMaster, ASteelWorkWhosePaintingNameWouldNotFitStoresNothing)
{
    auto& f = form<frmWorks>();
    fillNewWork(f, "39000", QString(42, QLatin1Char('S')), "STEEL");
    // "PAINTING " adds 9 characters to the name, so 42 would make 51; the limit given is 50 - 9 =
    // 41.
    runtime.expectMessage("The text is too long for the field Work Name, which holds at most 41 characters.");
    click(f.cmdSave);
    // Neither the steel work nor its painting work is stored, and the form keeps its boxes and
    // stays new.
    EXPECT_EQ(count("Works"), 0);
    EXPECT_EQ(runtime.messageTexts().filter("Data Saved..").size(), 0);
    EXPECT_EQ(f.txtWorkName.Text(), QString(42, QLatin1Char('S')));
    EXPECT_EQ(f.txtWorkDesc.Text(), "Described");
    EXPECT_TRUE(f.isNewWork);

    // 41 characters fit
    paste(f.txtWorkName, QString(41, QLatin1Char('S')));
    save(f);
    EXPECT_EQ(count("Works"), 2);
}

TEST_F(WorksMaster, DeleteAsksThenRemovesOnlyTheWork)
{
    addBeam();
    TestData::insert(QStringLiteral("WMaterials"), {{"WorkID", 12001}, {"MaterialID", 7}, {"UMperUW", 1.5}});
    auto& f = form<frmWorks>();
    // With no number, Delete asks nothing and puts the focus on the number box.
    runtime.expectMessage("ID can't be blank"); // no question, nothing deleted
    click(f.cmdDel);
    EXPECT_EQ(runtime.focused(), &f.cmbWorkID);

    type(f.cmbWorkID, "12001");
    runtime.expectMessage(kDeleteQuestion, vbNo);
    click(f.cmdDel);
    // The question is shown with Yes and No buttons and the critical icon.
    EXPECT_EQ(runtime.messages().back().buttons, vbYesNo | vbCritical);
    EXPECT_EQ(count("Works"), 1);

    runtime.expectMessage(kDeleteQuestion, vbYes);
    runtime.expectMessage("Deleted..");
    click(f.cmdDel);
    EXPECT_EQ(count("Works"), 0);
    // Only the Works row goes; the work's WMaterials row is left in place.
    EXPECT_EQ(count("WMaterials", "WorkID = 12001"), 1);
    // The number list, number and name are cleared, but the description box keeps the deleted
    // beam's text.
    EXPECT_EQ(listOf(f.cmbWorkID), "");
    EXPECT_EQ(f.cmbWorkID.Text(), "");
    EXPECT_EQ(f.txtWorkName.Text(), "");
    EXPECT_EQ(f.txtWorkDesc.Text(), "Reinforced beam");

    // A number with no row still gets the question and "Deleted..".
    type(f.cmbWorkID, "31");
    runtime.expectMessage(kDeleteQuestion, vbYes);
    runtime.expectMessage("Deleted..");
    click(f.cmdDel);
    f.Unload();

    // gRightDelete is read when the form loads, so only the next form shows Delete disabled.
    gRightDelete = false;
    EXPECT_FALSE(form<frmWorks>().cmdDel.Enabled());
}

TEST_F(WorksMaster, CopyAndPasteCarryTheEnteredBoxesIntoANewWork)
{
    addBeam();
    auto& f = form<frmWorks>();
    // Copy with no number shows a message, moves the focus to the number box and copies nothing.
    popup(f, "mnuCopy", "Select a Work.");
    EXPECT_EQ(runtime.focused(), &f.cmbWorkID);
    EXPECT_EQ(f.copiedWorkID, 0);

    type(f.cmbWorkID, "12001");
    popup(f, "mnuCopy");
    EXPECT_EQ(f.copiedWorkID, 12001);
    EXPECT_EQ(boxes(f), kBeamBoxes); // Copy changes nothing shown

    // a new work named first keeps its number and name and takes the rest
    retype(f.cmbWorkID, "60");
    type(f.txtWorkName, "COPIED BEAM");
    popup(f, "mnuPaste");
    EXPECT_EQ(f.cmbWorkID.Text(), "60");
    EXPECT_EQ(boxes(f), QString(kBeamBoxes).replace("RCC BEAM", "COPIED BEAM"));
    EXPECT_EQ(f.chkDisc.Value(), vbChecked);
    save(f);
    // the analysed rates are not carried over
    EXPECT_EQ(row("Works",
                  "WorkName, WorkDescription, BDesc, MarketRate, CustomerRate, PWDRate, ConfRate, Unit, Measurement, "
                  "TypeID, Discontinued, MRate, LRate, MLRate",
                  "WorkID = 60", {}),
              "COPIED BEAM|Reinforced beam|Beam|1|2.5|3.25|4|Cu.M|LBH|400|True|0|0|0");

    // Cancel Menu does nothing
    popup(f, "mnuC");
    EXPECT_EQ(f.cmbWorkID.Text(), "60");
    // One "mnuWorks" for each of the four popup calls.
    EXPECT_EQ(runtime.popupsShown(), QStringList({"mnuWorks", "mnuWorks", "mnuWorks", "mnuWorks"}));

    // the copied number does not outlive the window
    f.Unload();
    // A new form starts with copiedWorkID at 0.
    EXPECT_EQ(form<frmWorks>().copiedWorkID, 0);
}

TEST_F(WorksMaster, PasteBeforeAnyCopyReadsWorkZero)
{
    auto& f = form<frmWorks>();
    fillNewWork(f, "50", "MINE");
    click(f.chkDisc);
    // With nothing copied, Paste reads work 0; no such row exists, so every box, the name
    // included, is cleared and Discontinued stays as the click left it.
    popup(f, "mnuPaste");
    EXPECT_EQ(f.cmbWorkID.Text(), "50");
    EXPECT_EQ(boxes(f), QStringLiteral("|||0.00|||||||||")); // the name too
    EXPECT_EQ(f.chkDisc.Value(), vbChecked);

    // Once a work 0 exists, Paste takes its rates and its unchecked Discontinued but keeps the
    // typed name.
    addWork({.id = 0, .name = "ZERO", .type = 400, .marketRate = 8});
    type(f.txtWorkName, "MINE");
    popup(f, "mnuPaste");
    EXPECT_EQ(f.txtWorkName.Text(), "MINE");
    EXPECT_EQ(f.txtMRate.Text(), "8.00");
    EXPECT_EQ(f.chkDisc.Value(), vbUnchecked);
}

TEST_F(WorksMaster, PasteOntoAStoredWorkIsUndoneByTheNameLookUp)
{
    addBeam();
    addWork({.id = 12002, .name = "SLAB", .type = 400, .marketRate = 9});
    auto& f = form<frmWorks>();
    type(f.cmbWorkID, "12001");
    popup(f, "mnuCopy");
    retype(f.cmbWorkID, "12002");
    const QString slab = boxes(f);
    EXPECT_EQ(slab, "SLAB|Full text|Brief text|0.00|9.00|0.00|0.00|0.00|0.00|0.00|Cu.M|LBH|RCC");
    // The pasted name sets off the name look-up, which reloads SLAB, so the boxes end as they
    // started.
    popup(f, "mnuPaste");
    EXPECT_EQ(boxes(f), slab);
    EXPECT_EQ(f.cmbWorkID.Text(), "12002");

    // on a new work, a name that type-ahead completes to a stored one empties the
    // pasted boxes again
    retype(f.cmbWorkID, "61");
    popup(f, "mnuPaste");
    EXPECT_EQ(f.txtWorkDesc.Text(), "Reinforced beam");
    // "s" completes to SLAB, and that look-up clears the pasted boxes of the new work.
    type(f.txtWorkName, "s");
    EXPECT_EQ(boxes(f), QStringLiteral("SLAB|||0.00|||||||||"));
}

TEST_F(WorksMaster, RateAnalysisOpensOnlyForAStoredWorkAndSavesQuietly)
{
    QStringList opened;
    // The opener records gPickWork at the moment the analysis would open.
    commands::setOpener(QStringLiteral("frmRA"), [&] { opened << gPickWork; });
    auto& f = form<frmWorks>();
    EXPECT_TRUE(f.cmdRA.Enabled());
    EXPECT_EQ(f.cmdRA.ToolTipText(), QString());

    runtime.expectMessage("ID can't be blank");
    click(f.cmdRA);
    EXPECT_EQ(runtime.focused(), &f.cmbWorkID);

    // a check that stops the save opens nothing and hands nothing over
    type(f.cmbWorkID, "70");
    type(f.txtWorkName, "NEW");
    runtime.expectMessage("Description can't be blank");
    click(f.cmdRA);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(gPickWork, "");
    EXPECT_EQ(count("Works"), 0);
    EXPECT_FALSE(f.quietSave);

    // a stored work opens its analysis with its name, without "Data Saved.."
    type(f.txtWorkDesc, "Described");
    type(f.cmbUnit, "m");
    type(f.cmbMeasurement, "L");
    type(f.cmbTypeID, "R");
    // A passing save writes work 70 without "Data Saved..", then opens the analysis with the name
    // in gPickWork; quietSave is false again afterwards.
    click(f.cmdRA);
    EXPECT_EQ(opened, QStringList({"NEW"}));
    EXPECT_EQ(count("Works", "WorkID = 70"), 1);
    EXPECT_FALSE(f.quietSave);
    EXPECT_EQ(f.txtWorkName.Text(), "NEW");
    save(f); // the next save speaks again

    // a save the database refuses opens nothing either
    retype(f.cmbWorkID, "39000");
    paste(f.txtWorkName, QString(42, QLatin1Char('S')));
    type(f.txtWorkDesc, "Described");
    type(f.cmbUnit, "m");
    type(f.cmbMeasurement, "L");
    type(f.cmbTypeID, "S");
    runtime.expectMessageContaining("too long");
    click(f.cmdRA);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(gPickWork, "NEW");
}

TEST_F(WorksMaster, TheNameShownIsHandedBackWhenTheWindowCloses)
{
    addBeam();
    auto& f = form<frmWorks>();
    type(f.cmbWorkID, "12001");
    // Exit hands back the shown name through gPickWork.
    click(f.cmdExit);
    EXPECT_FALSE(isLoaded<frmWorks>());
    EXPECT_EQ(gPickWork, "RCC BEAM");

    auto& g = form<frmWorks>();
    type(g.cmbWorkID, "12001");
    // A typed name that was never saved is handed back as well, and closing with the box hands it
    // back the same way as Exit.
    retype(g.txtWorkName, "NOT STORED");
    closeBox(g);
    EXPECT_EQ(gPickWork, "NOT STORED");

    // A form closed with nothing shown hands back an empty name.
    closeBox(form<frmWorks>());
    EXPECT_EQ(gPickWork, "");
}

TEST_F(WorksMaster, TheTypesPickerHandsItsTypeBack)
{
    addCategory(100, "CIVIL WORKS");
    auto& f = form<frmWorks>();
    // The modal picker saves a new type, PAINT under the category "C" completes to, then exits.
    runtime.onModal<frmWorkTypes>([&](frmWorkTypes& t) {
        type(t.cmbID, "950");
        type(t.cmbName, "PAINT");
        type(t.cmbCatID, "C");
        runtime.expectMessage("Saved..");
        click(t.cmdSave);
        click(t.cmdExit);
    });
    click(f.cmdElipse);
    EXPECT_EQ(runtime.modalRuns().back(), "frmWorkTypes");
    // The type list is reloaded to include PAINT, the handed-back name is selected, and
    // gPickWorkType is emptied afterwards.
    EXPECT_EQ(listOf(f.cmbTypeID), "PAINT|RCC|STEEL");
    EXPECT_EQ(f.cmbTypeID.Text(), "PAINT");
    EXPECT_EQ(gPickWorkType, "");

    // an empty name handed back is ignored
    runtime.onModal<frmWorkTypes>([&](frmWorkTypes& t) { click(t.cmdExit); });
    // Exiting without a type hands back an empty name, which leaves the type box as it was.
    click(f.cmdElipse);
    EXPECT_EQ(f.cmbTypeID.Text(), "PAINT");
}

TEST_F(WorksMaster, TheWorkIdTableShowsItsRangesExactly)
{
    // The 53 range rows in grid order, columns joined by "|", gaps and all.
    const char* const expected[53] = {
        "0-999|-|-|-",
        "1000-1999|EARTH WORK EXCAVATION|LBH|CuM",
        "2000-2999|BRICK SOLING|LB|SqM",
        "3000-3999|PCC/SAND FOUNDATION|LBH|CuM",
        "4000-4999|FOUNDATION|LBH|CuM",
        "5000-5999|BASEMENT|LBH|CuM",
        "6000-6999|DAMP PROOF COURSE|LB|SqM",
        "7000-7999|EARTH WORK FILLING|LBH|CuM",
        "8000-8999|PLINTH AREA|LB|SqM",
        "9000-9999|BRICK WORK WALLS|LBHD|CuM",
        "10000-10999|SPECIAL BRICK WORKS|LBH|CuM",
        "11000-11999|PCC|LBH|CuM",
        "12000-14999|RCC|LBH|CuM",
        "15000-15999|PLASTERING BASEMENT|LHD|SqM",
        "16000-16999|PLASTERING WALLS|LHD|SqM",
        "17000-17999|PLASTERING CEILINGS|LB|SqM",
        "18000-18999|PLASTERING ROOF TOP|LB|SqM",
        "19000-19999|FRAMES|LBH|CuM",
        "20000-20999|SHUTTERS|LH|SqM",
        "21000-21999|PCC FLOORING|LBH/LB|CuM",
        "22000-22999|FLOOR FINISHING|LB|SqM",
        "23000-23999|WALL FINISHING|LH|SqM",
        "24000-24999|SKIRTING IN M|L|M",
        "25000-25999|PAINTING WOOD /METAL|LH|SqM",
        "26000-26999|PAINTING BASEMENT|LHD|SqM",
        "27000-27999|PAINTING WALLS|LHD|SqM",
        "28000-28999|PAINTING CEILINGS|LB|SqM",
        "29000-29999|PAINTING ROOF TOP|LB|SqM",
        "30000-30999|ANY|-|-",
        "31000-31999|ELECTRIFICATION|Points|Points",
        "32000-32999|ELECTRIFICATION|-|-",
        "33000-33999|PLUMBING|Points|Points",
        "34000-34999|PLUMBING|-|-",
        "35000-35999|STEEL REQUIREMENTS|Kg|Kg",
        "36000-36999|FORM WORKS|LB|SqM",
        "37000-37999|PILING|L|M",
        "38000-38999|PILING TESTS|Nos|Nos",
        "39000-39999|STEEL WORKS|Kg|Kg",
        "40000-40999|PAINTING STEEL|LB|SqM",
        "41000-41999|ROOFING|LB|SqM",
        "42000-42999|RIDGE|L|M",
        "43000-43999|GRILLE FOR WINDOWS|LH|SqM",
        "44000-44999|SKIRTING IN M2|LH|SqM",
        "46000-46999|PLASTERING WALLS EXT.|LHD|SqM",
        "47000-47999|PAINTING WALLS EXT.|LHD|SqM",
        "48000-48999|PLASTERING WALLS INT.|LHD|SqM",
        "49000-49999|PAINTING WALLS INT.|LHD|SqM",
        "50000-50999|DOORS|LH|SqM",
        "51000-51999|WINDOWS|LH|SqM",
        "52000-52999|PCC/SAND BED|LBH|CuM",
        "55000-55999|RCC READY MIX|LBH|CuM",
        "-59999|-|-|-",
        "60000-|ANY|-|-",
    };
    auto& f = form<frmWorks>();
    bool shown = false;
    runtime.onModal<frmWSpec>([&](frmWSpec& w) {
        shown = true;
        EXPECT_EQ(w.Caption(), "Work ID");
        EXPECT_EQ(w.cmdCancel.Caption(), "E&xit");
        EXPECT_TRUE(w.cmdCancel.Cancel());
        const FlexGrid& g = w.grd;
        ASSERT_EQ(g.Cols(), 4);
        // A title row, the 53 ranges and one empty row make 55.
        ASSERT_EQ(g.Rows(), 55); // the titles, the ranges, one empty row
        EXPECT_EQ(g.FixedRows(), 1);
        EXPECT_EQ(g.Width(), 5100);
        const auto line = [&](int r) {
            return QStringList({g.TextMatrix(r, 0), g.TextMatrix(r, 1), g.TextMatrix(r, 2), g.TextMatrix(r, 3)})
                .join(QLatin1Char('|'));
        };
        EXPECT_EQ(line(0), "Work ID|Description |Measurements|Unit");
        EXPECT_EQ(QList<int>({g.ColWidth(0), g.ColWidth(1), g.ColWidth(2), g.ColWidth(3)}),
                  QList<int>({1100, 2500, 600, 600}));
        for (int r = 1; r <= 53; ++r)
            EXPECT_EQ(line(r), QString::fromLatin1(expected[r - 1])) << r;
        EXPECT_EQ(line(54), "|||");
        click(w.cmdCancel);
    });
    click(f.Command1);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(isLoaded<frmWSpec>());

    // shown again, it holds the ranges once
    runtime.onModal<frmWSpec>([&](frmWSpec& w) {
        // A second showing still has 55 rows, so the ranges are not added twice.
        EXPECT_EQ(w.grd.Rows(), 55);
        closeBox(w);
    });
    click(f.Command1);
}

TEST_F(WorksMaster, DatabaseErrorsAreShownAndTheWindowStaysUsable)
{
    addBeam();
    auto& f = form<frmWorks>();
    type(f.cmbWorkID, "12001");
    popup(f, "mnuCopy");
    // Renaming the table makes every query on Works fail until it is renamed back.
    gConn.execute(QStringLiteral("alter table [Works] rename to [Old Works]"));
    // Dropping the first letter lets the text match whatever case the layer gives it.
    const QString error = QStringLiteral("o such table");

    paste(f.cmbWorkID, QStringLiteral("12002"));
    runtime.expectMessageContaining(error);
    // Leaving the box runs the look-up, which fails with the message and leaves the beam shown.
    leave(f.cmbWorkID);
    EXPECT_EQ(f.txtWorkName.Text(), "RCC BEAM");

    popup(f, "mnuPaste", error);

    runtime.expectMessage(kDeleteQuestion, vbYes);
    runtime.expectMessageContaining(error);
    click(f.cmdDel);

    // the save says what failed in the layer's words, and nothing else
    runtime.expectMessageContaining(QString());
    click(f.cmdSave);
    EXPECT_EQ(runtime.messageTexts().filter("Deleted..").size(), 0);
    EXPECT_EQ(runtime.messageTexts().filter("Data Saved..").size(), 0);

    // the lists at the next opening
    f.Unload();
    // The number list fails to load at the next opening, but the form still loads and the type
    // list, read from another table, fills.
    runtime.expectMessageContaining(error);
    auto& g = form<frmWorks>();
    EXPECT_TRUE(g.loaded());
    EXPECT_EQ(listOf(g.cmbTypeID), "RCC|STEEL");

    // the table back, the window works again and nothing was changed
    gConn.execute(QStringLiteral("alter table [Old Works] rename to [Works]"));
    type(g.cmbWorkID, "12001");
    EXPECT_EQ(boxes(g), kBeamBoxes);
    EXPECT_EQ(count("Works"), 1);
}

TEST_F(WorksMaster, AWorkIdWithALineBreakIsRefused)
{
    auto& f = form<frmWorks>();
    // setText puts the line break straight into the box, passing no key filter.
    f.cmbWorkID.setText(QStringLiteral("5\n"));
    type(f.txtWorkName, "new work");
    save(f, "An ID can't contain a line break, a tab or any other control character.");
    EXPECT_EQ(row("Works", "count(*)", "WorkID = 5", {}), "0");
    EXPECT_EQ(runtime.focused(), &f.cmbWorkID);
}
