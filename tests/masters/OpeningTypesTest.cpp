// The opening types: the area and the frame's total length follow the sizes by the
// name's pattern; look-ups by number and name, save, delete and the name handed back.
#include "MastersFixture.h"

#include "masters/frmStructures.h"

using namespace ui;

class OpeningTypes : public MastersTest {
protected:
    static void addOpening(int id, const char* name, double l, double h, double area, double fl, double fb = 0.1,
                           double fh = 0.075)
    {
        TestData::insert(QStringLiteral("Structures"), {{"StructureID", id},
                                                        {"StructureName", name},
                                                        {"L", l},
                                                        {"H", h},
                                                        {"Area", area},
                                                        {"fl", fl},
                                                        {"fb", fb},
                                                        {"fh", fh}});
    }

    // The six number boxes, joined by "|".
    static QString sizes(frmStructures& f)
    {
        return QStringList({f.txtL.Text(), f.txtH.Text(), f.txtArea.Text(), f.txtFL.Text(), f.txtFB.Text(),
                            f.txtFH.Text()})
            .join(QLatin1Char('|'));
    }

    static QString stored(int id)
    {
        db::Recordset rs;
        rs.open(QStringLiteral("select * from [Structures] where StructureID = ?"), {id});
        if (rs.eof())
            return QStringLiteral("no row");
        QStringList out;
        for (const char* c : {"StructureName", "L", "H", "Area", "fl", "fb", "fh"})
            out << rs.field(c).toString();
        return out.join(QLatin1Char('|'));
    }
};

TEST_F(OpeningTypes, TheAreaAndFrameFollowTheSizesByTheNamesPattern)
{
    struct Case {
        const char* name;
        const char* l;
        const char* h;
        const char* area;
        const char* frame;
    };
    const Case cases[] = {
        {"D1", "1", "2.1", "2.1", "5.2"},       // two jambs and the head
        {"MD1", "1.2", "2.1", "2.52", "6.6"},   // all four sides
        {"DD2", "1", "2", "2", "6"},
        {"W2", "1.5", "1.2", "1.8", "6.6"},     // sides, and a member per pane and one more
        {"AW1", "1", "1", "1", "5.57"},         // with the half circle over it
        {"V3", "0.6", "0.45", "0.27", "3"},
        {"DW1", "1", "2", "2", "5"},            // a door before a window: not 6
        {"ARCH V2", "1", "1", "1", "6.57"},
        {"d1", "1", "2", "2", "0"},             // letter case counts (pasted: typing makes capitals)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& f = form<frmStructures>();
        f.txtStructName.setText(QString::fromLatin1(c.name));
        type(f.txtL, QString::fromLatin1(c.l));
        type(f.txtH, QString::fromLatin1(c.h));
        EXPECT_EQ(f.txtArea.Text(), c.area);
        EXPECT_EQ(f.txtFL.Text(), c.frame);
        f.Unload();
    }
}

TEST_F(OpeningTypes, ANameWithoutPatternKeepsTheTypedFrameRoundedAtASizeChange)
{
    for (const char* name : {"W", "OPENING"}) {
        SCOPED_TRACE(name);
        auto& f = form<frmStructures>();
        type(f.txtStructName, QString::fromLatin1(name));
        type(f.txtFL, "3.456");
        EXPECT_EQ(f.txtFL.Text(), "3.456"); // typing the frame itself runs nothing
        type(f.txtL, "1");
        EXPECT_EQ(f.txtFL.Text(), "3.46");
        EXPECT_EQ(f.txtArea.Text(), "0");
        // an exact half goes to the even digit, in the frame and in the area
        retype(f.txtFL, "2.125");
        retype(f.txtL, "0.5");
        type(f.txtH, "0.25");
        EXPECT_EQ(f.txtFL.Text(), "2.12");
        EXPECT_EQ(f.txtArea.Text(), "0.12");
        // a frame that is no number becomes 0
        retype(f.txtFL, "abc");
        retype(f.txtH, "2");
        EXPECT_EQ(f.txtFL.Text(), "0");
        f.Unload();
    }
}

TEST_F(OpeningTypes, ANameTypedAfterTheSizesActsOnlyAtTheNextSizeChange)
{
    auto& f = form<frmStructures>();
    type(f.txtL, "1");
    type(f.txtH, "2.1");
    EXPECT_EQ(f.txtArea.Text(), "2.1");
    EXPECT_EQ(f.txtFL.Text(), "0");
    type(f.txtStructName, "d1");
    EXPECT_EQ(f.txtStructName.Text(), "D1");
    EXPECT_EQ(f.txtFL.Text(), "0");
    retype(f.txtH, "2.1");
    EXPECT_EQ(f.txtFL.Text(), "5.2");

    // a frame typed by hand stands until a size changes
    retype(f.txtFL, "9.99");
    EXPECT_EQ(f.txtFL.Text(), "9.99");
    retype(f.txtL, "1.5");
    EXPECT_EQ(f.txtFL.Text(), "5.7");
    EXPECT_EQ(f.txtArea.Text(), "3.15");
}

TEST_F(OpeningTypes, TheNumberShowsTheStoredOpeningAsStored)
{
    addOpening(4, "D1", 1, 2.1, 9, 7.5);  // area and frame overwritten by hand
    addOpening(12, "W2", 1.5, 1.2, 1.8, 6.6);
    auto& f = form<frmStructures>();
    EXPECT_EQ(listOf(f.cmbStructID), "12|4"); // sorted as text
    EXPECT_EQ(listOf(f.txtStructName), "D1|W2");
    EXPECT_FALSE(f.isNewOpening);

    type(f.cmbStructID, "4");
    EXPECT_EQ(f.txtStructName.Text(), "D1");
    EXPECT_EQ(sizes(f), "1|2.1|9|7.5|0.1|0.075");
    EXPECT_FALSE(f.isNewOpening);

    // a number no opening has empties the name and the six boxes
    retype(f.cmbStructID, "44");
    EXPECT_EQ(f.cmbStructID.Text(), "44");
    EXPECT_EQ(f.txtStructName.Text(), "");
    EXPECT_EQ(sizes(f), "|||||");
    EXPECT_TRUE(f.isNewOpening);
    type(f.txtStructName, "v3");
    type(f.txtL, "0.6");
    type(f.txtH, "0.45");
    type(f.txtFB, "0.05");
    runtime.expectMessage("Saved..");
    click(f.cmdSave);
    EXPECT_EQ(stored(44), "V3|0.6|0.45|0.27|3|0.05|0");
    EXPECT_FALSE(f.isNewOpening);
    EXPECT_EQ(listOf(f.cmbStructID), "12|4|44");
    EXPECT_EQ(f.cmbStructID.Text(), "44");
    EXPECT_EQ(f.txtStructName.Text(), "V3");
    EXPECT_EQ(sizes(f), "0.6|0.45|0.27|3|0.05|");
}

TEST_F(OpeningTypes, ANamePickedEmptiesTheBoxesThenShowsItsOpening)
{
    addOpening(4, "D1", 1, 2.1, 2.1, 5.2);
    addOpening(7, "O'NEIL ARCH", 2, 3, 6, 0, 0.2, 0.1); // a quote, pasted once
    auto& f = form<frmStructures>();
    type(f.cmbStructID, "4");
    focus(f.txtStructName);
    choose(f.txtStructName, "O'NEIL ARCH");
    EXPECT_EQ(f.cmbStructID.Text(), "7");
    EXPECT_EQ(sizes(f), "2|3|6|0|0.2|0.1");

    // a name of no opening empties the boxes and leaves the number: a save renames
    f.txtStructName.AddItem(QStringLiteral("GHOST"));
    choose(f.txtStructName, "GHOST");
    EXPECT_EQ(f.cmbStructID.Text(), "7");
    EXPECT_EQ(sizes(f), "|||||");
    type(f.txtL, "1");
    runtime.expectMessage("Saved..");
    click(f.cmdSave);
    EXPECT_EQ(stored(7), "GHOST|1|0|0|0|0|0");

    // while a new number is entered, a picked name looks nothing up
    retype(f.cmbStructID, "9");
    EXPECT_TRUE(f.isNewOpening);
    focus(f.txtStructName);
    choose(f.txtStructName, "D1");
    EXPECT_EQ(f.cmbStructID.Text(), "9");
    EXPECT_EQ(f.txtL.Text(), "");
}

TEST_F(OpeningTypes, SaveChecksTheNumberTheNameAndANewNumbersName)
{
    addOpening(4, "D1", 1, 2.1, 2.1, 5.2);
    addOpening(5, "W2", 1.5, 1.2, 1.8, 6.6);
    auto& f = form<frmStructures>();
    type(f.txtStructName, "X1");
    runtime.expectMessage("ID can't be blank");
    click(f.cmdSave);
    EXPECT_EQ(runtime.focused(), &f.cmbStructID);

    type(f.cmbStructID, "007");
    runtime.expectMessage("Name can't be blank");
    click(f.cmdSave);
    EXPECT_EQ(runtime.focused(), &f.txtStructName);

    // a new number may not take a stored name, whatever its letter case
    f.txtStructName.setText(QStringLiteral("d1"));
    runtime.expectMessage("Name allready exists.");
    click(f.cmdSave);
    EXPECT_EQ(runtime.focused(), &f.txtStructName);
    EXPECT_EQ(count("Structures"), 2);

    retype(f.txtStructName, "ODD NAME");
    runtime.expectMessage("Saved..");
    click(f.cmdSave);
    EXPECT_EQ(stored(7), "ODD NAME|0|0|0|0|0|0");
    EXPECT_EQ(f.cmbStructID.Text(), "7");

    // a stored number may take another's name (pasted while the focus is elsewhere:
    // leaving the name box would show the opening of that name)
    retype(f.cmbStructID, "5");
    focus(f.txtL);
    f.txtStructName.setText(QStringLiteral("D1"));
    runtime.expectMessage("Saved..");
    click(f.cmdSave);
    EXPECT_EQ(stored(5), "D1|1.5|1.2|1.8|6.6|0.1|0.075");
}

TEST_F(OpeningTypes, BadEntriesAreRefusedAndNothingIsStored)
{
    struct Case {
        const char* what;
        const char* id;
        const char* name;
        const char* length;
        const char* message;
        const char* focus;
    };
    const QString nines(400, QLatin1Char('9'));
    const QString longName(51, QLatin1Char('N'));
    const Case cases[] = {
        {"a number beyond a Long", "99999999999", "D1", "1", "The number is too large for the field ID.", "cmbStructID"},
        {"a minus sign alone", "-", "D1", "1", "The field ID takes only a number; \"-\" is not a number.", "cmbStructID"},
        {"a name too long", "3", nullptr, "1", "The text is too long for the field Name, which holds at most 50 characters.",
         "txtStructName"},
        {"a length too large", "3", "D1", nullptr, "Overflow", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = form<frmStructures>();
        type(f.cmbStructID, QString::fromLatin1(c.id));
        type(f.txtStructName, c.name ? QString::fromLatin1(c.name) : longName);
        if (!c.length)
            runtime.expectMessage("Overflow"); // already as the box changes
        f.txtL.setText(c.length ? QString::fromLatin1(c.length) : nines);
        runtime.expectMessage(QString::fromLatin1(c.message));
        click(f.cmdSave);
        EXPECT_EQ(count("Structures"), 0);
        if (c.focus) {
            EXPECT_EQ(runtime.focused(), f.control(QString::fromLatin1(c.focus)));
        }
        f.Unload();
    }
}

TEST_F(OpeningTypes, ASizeTooLargeChangesNeitherAreaNorFrame)
{
    auto& f = form<frmStructures>();
    type(f.txtStructName, "D1");
    type(f.txtL, "1");
    type(f.txtH, "2");
    EXPECT_EQ(f.txtArea.Text(), "2");
    EXPECT_EQ(f.txtFL.Text(), "5");
    // pasted sizes whose product no number holds
    f.txtL.setText(QStringLiteral("1E200"));
    EXPECT_EQ(f.txtArea.Text(), "2E+200");
    EXPECT_EQ(f.txtFL.Text(), "1E+200");
    runtime.expectMessage("Overflow");
    f.txtH.setText(QStringLiteral("1E200"));
    EXPECT_EQ(f.txtArea.Text(), "2E+200");
    EXPECT_EQ(f.txtFL.Text(), "1E+200");
    EXPECT_TRUE(f.loaded());
}

TEST_F(OpeningTypes, DeleteAsksFollowsTheRightAndNeedsANumber)
{
    addOpening(4, "D1", 1, 2.1, 2.1, 5.2);
    addOpening(5, "W2", 1.5, 1.2, 1.8, 6.6);
    gRightDelete = false;
    auto& f = form<frmStructures>();
    EXPECT_FALSE(f.cmdDel.Enabled());
    f.Unload();

    gRightDelete = true;
    auto& g = form<frmStructures>();
    EXPECT_TRUE(g.cmdDel.Enabled());
    runtime.expectMessage("ID can't be blank");
    click(g.cmdDel);
    EXPECT_EQ(count("Structures"), 2);

    const QString question = QStringLiteral(
        "Deleting this item may cause data loss in existing projects. Do you really want to delete it ?");
    type(g.cmbStructID, "4");
    runtime.expectMessage(question, vbNo);
    click(g.cmdDel);
    EXPECT_EQ(count("Structures"), 2);

    runtime.expectMessage(question, vbYes);
    runtime.expectMessage("Deleted..");
    click(g.cmdDel);
    EXPECT_EQ(runtime.messages()[runtime.messages().size() - 2].buttons, vbYesNo | vbCritical);
    EXPECT_EQ(stored(4), "no row");
    EXPECT_EQ(listOf(g.cmbStructID), "5");
    EXPECT_EQ(g.cmbStructID.Text(), "");
    EXPECT_EQ(g.txtStructName.Text(), "");
    EXPECT_EQ(g.txtL.Text(), "1"); // the sizes stay until the next look-up

    // a number no opening has: told it is deleted, nothing changes
    type(g.cmbStructID, "8");
    runtime.expectMessage(question, vbYes);
    runtime.expectMessage("Deleted..");
    click(g.cmdDel);
    EXPECT_EQ(count("Structures"), 1);
}

TEST_F(OpeningTypes, TheNameShownIsHandedBackOnExitAndClose)
{
    addOpening(4, "D1", 1, 2.1, 2.1, 5.2);
    auto& f = form<frmStructures>();
    type(f.cmbStructID, "4");
    click(f.cmdExit);
    EXPECT_EQ(gPickOpening, "D1");

    auto& g = form<frmStructures>();
    type(g.txtStructName, "unsaved");
    closeBox(g);
    EXPECT_EQ(gPickOpening, "UNSAVED");

    form<frmStructures>();
    click(form<frmStructures>().cmdExit);
    EXPECT_EQ(gPickOpening, "");
}

TEST_F(OpeningTypes, ADatabaseErrorIsShownAndTheWindowStaysUsable)
{
    addOpening(4, "D1", 1, 2.1, 2.1, 5.2);
    auto& f = form<frmStructures>();
    gConn.execute(QStringLiteral("alter table [Structures] rename to [Gone]"));
    runtime.expectMessageContaining("o such table");
    type(f.cmbStructID, "9");
    runtime.expectMessageContaining("o such table");
    leave(f.cmbStructID);
    runtime.expectMessageContaining("o such table"); // the name look-up as the name box is left
    runtime.expectMessage(QStringLiteral(
        "Deleting this item may cause data loss in existing projects. Do you really want to delete it ?"), vbYes);
    runtime.expectMessageContaining("o such table");
    click(f.cmdDel);
    EXPECT_TRUE(f.loaded());

    gConn.execute(QStringLiteral("alter table [Gone] rename to [Structures]"));
    retype(f.cmbStructID, "4");
    EXPECT_EQ(f.txtStructName.Text(), "D1");
    EXPECT_EQ(count("Structures"), 1);
}
