// The floors: numbers in numeric order, the increases of material and labour rates,
// the number handed back.
#include "MastersFixture.h"

#include "masters/frmSections.h"

using namespace ui;

// Fixture for the floor tests: rows are seeded straight into Sections, bypassing the form, then
// read back either from the table or from the form's three boxes.
class Floors : public MastersTest {
protected:
    // Margin and lmargin default to 0, so addFloor(1, "FIRST") later shows as "FIRST|0|0" in the
    // boxes.
    static void addFloor(int id, const char* name, double margin = 0, double lmargin = 0)
    {
        TestData::insert(QStringLiteral("Sections"),
                         {{"SectionID", id}, {"SectionName", name}, {"Margin", margin}, {"LMargin", lmargin}});
    }

    // Returns "no row" when the query finds nothing; otherwise name, margin and labour margin
    // joined by '|', e.g. "Seventh|12.5|7.5". The join matches boxes(), so table and form compare
    // string for string.
    static QString stored(int id)
    {
        db::Recordset rs;
        rs.open(QStringLiteral("select * from [Sections] where SectionID = ?"), {id});
        if (rs.eof())
            return QStringLiteral("no row");
        return QStringList({rs.field("SectionName").toString(), rs.field("Margin").toString(),
                            rs.field("LMargin").toString()})
            .join(QLatin1Char('|'));
    }

    // Same three values and same '|' joiner as stored(), read from the form instead of the table.
    static QString boxes(frmSections& f)
    {
        return QStringList({f.txtSectionName.Text(), f.txtMargin.Text(), f.txtLMargin.Text()}).join(QLatin1Char('|'));
    }
};

TEST_F(Floors, TheWindowListsFloorsInNumericOrderAndShowsOne)
{
    addFloor(10, "TENTH", 5, 7.5);
    addFloor(2, "SECOND", 1, 2);
    addFloor(1, "FIRST");
    auto& f = form<frmSections>();
    EXPECT_EQ(f.Caption(), "Floors");
    // Numeric order: text order would put 10 before 2.
    EXPECT_EQ(listOf(f.cmbSectionID), "1|2|10");
    // This form has no delete button at all.
    EXPECT_EQ(f.control(QStringLiteral("cmdDel")), nullptr);
    EXPECT_EQ(f.cmdOK.Caption(), "&Save");
    EXPECT_EQ(f.cmdCancel.Caption(), "E&xit");

    type(f.cmbSectionID, "1");
    EXPECT_EQ(boxes(f), "FIRST|0|0");
    // Typing "0" after the "1" already in the box makes "10". The row is looked up again, so each
    // keystroke moves to the matching floor.
    typeHere(f, "0");
    EXPECT_EQ(f.cmbSectionID.Text(), "10");
    EXPECT_EQ(boxes(f), "TENTH|5|7.5");
    // the number read in full: 007 is floor 7, 002 floor 2
    retype(f.cmbSectionID, "002");
    EXPECT_EQ(boxes(f), "SECOND|1|2");
    // a number no floor has empties the three boxes
    retype(f.cmbSectionID, "3");
    EXPECT_EQ(boxes(f), "||");
}

TEST_F(Floors, SaveStoresTheNumberReadAndThePercentagesAsNumbers)
{
    addFloor(2, "SECOND");
    addFloor(10, "TENTH");
    auto& f = form<frmSections>();
    type(f.txtSectionName, "Ground");
    // The ID box is checked before the name, so an empty ID is refused first and focus returns to
    // it.
    runtime.expectMessage("Section ID can't be blank");
    click(f.cmdOK);
    EXPECT_EQ(runtime.focused(), &f.cmbSectionID);

    // Typed as "007", but stored and shown as 7 (checked below).
    type(f.cmbSectionID, "007");
    runtime.expectMessage("Name can't be blank");
    click(f.cmdOK);
    EXPECT_EQ(runtime.focused(), &f.txtSectionName);

    type(f.txtSectionName, "Seventh");
    type(f.txtMargin, "12.5");
    type(f.txtLMargin, "7a.5%"); // the labour box takes the keys of a number
    EXPECT_EQ(f.txtLMargin.Text(), "7.5");
    runtime.expectMessage("Saved..");
    click(f.cmdOK);
    EXPECT_EQ(stored(7), "Seventh|12.5|7.5");
    EXPECT_EQ(f.cmbSectionID.Text(), "7");
    // The new floor 7 takes its numeric place between 2 and 10.
    EXPECT_EQ(listOf(f.cmbSectionID), "2|7|10");
    EXPECT_EQ(boxes(f), "Seventh|12.5|7.5");
    f.Unload();

    // A form opened after Unload can only show what the table holds, so this proves the save
    // reached the table.
    auto& g = form<frmSections>();
    type(g.cmbSectionID, "7");
    EXPECT_EQ(boxes(g), "Seventh|12.5|7.5");

    // pasted percentages are read by their leading number; a rename keeps the number,
    // and floors may share a name
    retype(g.txtSectionName, "SECOND");
    // setText bypasses the keystroke filter, so "%" and letters reach Save. "12.5%" is read as
    // 12.5 and "abc" as 0.
    g.txtMargin.setText(QStringLiteral("12.5%"));
    g.txtLMargin.setText(QStringLiteral("abc"));
    runtime.expectMessage("Saved..");
    click(g.cmdOK);
    EXPECT_EQ(stored(7), "SECOND|12.5|0");
    // Floor 2 and the renamed floor 7 now both carry the name SECOND.
    EXPECT_EQ(count("Sections", "SectionName = ?", {"SECOND"}), 2);
}

TEST_F(Floors, AKeyThatIsNoLongIsRefusedAndHandsBackNothing)
{
    struct Case {
        const char* key;
        const char* message;
    };
    const Case cases[] = {
        {"-", "The field Floor ID takes only a number; \"-\" is not a number."},
        {"12-", "The field Floor ID takes only a number; \"12-\" is not a number."},
        {"99999999999", "The number is too large for the field Floor ID."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Set to 5 before each case, so the check after Cancel shows that the form itself wrote 0.
        gPickSection = 5;
        auto& f = form<frmSections>();
        type(f.cmbSectionID, QString::fromLatin1(c.key));
        type(f.txtSectionName, "X");
        runtime.expectMessage(QString::fromLatin1(c.message));
        click(f.cmdOK);
        // Nothing is stored for any refused key, and focus goes back to the ID box.
        EXPECT_EQ(count("Sections"), 0);
        EXPECT_EQ(runtime.focused(), &f.cmbSectionID);
        click(f.cmdCancel);
        EXPECT_EQ(gPickSection, 0);
    }
}

TEST_F(Floors, APercentageTooLargeIsRefusedWithOverflow)
{
    addFloor(3, "THIRD", 1, 1);
    auto& f = form<frmSections>();
    type(f.cmbSectionID, "3");
    focus(f.txtMargin);
    // Four hundred nines is a value beyond the largest double (about 1.8e308), set directly so no
    // key filter trims it.
    f.txtMargin.setText(QString(400, QLatin1Char('9')));
    runtime.expectMessage("Overflow");
    click(f.cmdOK);
    // The earlier row is untouched and the window stays open after the overflow message.
    EXPECT_EQ(stored(3), "THIRD|1|1");
    EXPECT_TRUE(f.loaded());
}

TEST_F(Floors, TheNumberShownIsHandedBack)
{
    addFloor(3, "THIRD");
    // Even with 9 preset, Cancel hands back 0, while the close box and Escape hand back the number
    // shown ("003" gives 3).
    gPickSection = 9;
    auto& f = form<frmSections>();
    click(f.cmdCancel);
    EXPECT_EQ(gPickSection, 0);

    auto& g = form<frmSections>();
    type(g.cmbSectionID, "3");
    closeBox(g);
    EXPECT_EQ(gPickSection, 3);

    auto& h = form<frmSections>();
    type(h.cmbSectionID, "003");
    pressKey(h, vbKeyEscape);
    EXPECT_EQ(gPickSection, 3);
    EXPECT_FALSE(h.loaded());
}

TEST_F(Floors, ADatabaseErrorIsShownAndTheWindowStaysUsable)
{
    addFloor(3, "THIRD");
    auto& f = form<frmSections>();
    // Renaming the table makes every query fail. Each expected message is registered before the
    // action that raises it.
    gConn.execute(QStringLiteral("alter table [Sections] rename to [Gone]"));
    runtime.expectMessageContaining("o such table"); // the look-up as the number is typed
    type(f.cmbSectionID, "4");
    runtime.expectMessageContaining("o such table"); // and as the box is left
    type(f.txtSectionName, "FOURTH");
    runtime.expectMessageContaining("o such table"); // the save
    click(f.cmdOK);
    EXPECT_TRUE(f.loaded());

    // With the table restored, the values still in the boxes save normally.
    gConn.execute(QStringLiteral("alter table [Gone] rename to [Sections]"));
    runtime.expectMessage("Saved..");
    click(f.cmdOK);
    EXPECT_EQ(stored(4), "FOURTH|0|0");
    EXPECT_EQ(listOf(f.cmbSectionID), "3|4");
}

TEST_F(Floors, AFloorIdWithALineBreakOrTabIsRefused)
{
    for (const char* pasted : {"3\n", "\t3", "3\r\n"}) {
        SCOPED_TRACE(pasted);
        auto& f = form<frmSections>();
        // setText puts control characters in the ID box that typing could not, so only the check
        // at Save can refuse them.
        f.cmbSectionID.setText(QString::fromLatin1(pasted));
        type(f.txtSectionName, "X");
        runtime.expectMessage("An ID can't contain a line break, a tab or any other control character.");
        click(f.cmdOK);
        EXPECT_EQ(count("Sections"), 0);
        EXPECT_EQ(runtime.focused(), &f.cmbSectionID);
        // Closes the form so the next case starts from a newly opened one.
        f.Unload();
    }
}
