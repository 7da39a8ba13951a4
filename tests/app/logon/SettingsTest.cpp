// The settings row: the options window, the company information window, the
// first-run window and reading the row into the shared variables.
#include "LogonFixture.h"

#include "core/base/Codec.h"
#include "admin/frmCInfo.h"
#include "admin/frmContactInfo.h"
#include "admin/frmOpt.h"

#include <QDir>
#include <QFile>

#include <cstdint>

using namespace ui;

namespace {

// ASSERT_TRUE can only be used in a function returning void; if the file cannot be opened for
// writing, it records a fatal failure and leaves this helper without writing.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as an empty array, so a missing file compares equal to empty
// content instead of failing here.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// ---- reading the row ---------------------------------------------------------------------

class SettingsRow : public LogonTest {};

// The eleven option columns are set in the same order that settings::reportOptions() lists them,
// so the expected string is those values in turn: 0,1,0,1,1,0,1,0,1,0,1. The colour -16777216 +
// 0x123456, taken as a 32-bit value, is 0xFF000000 + 0x123456 = 0xFF123456. The texts are stored
// scrambled and must come back as plain text, with spaces and CRLF kept. Both NULL and '' read as
// an empty QString.
TEST_F(SettingsRow, IsReadIntoTheSharedVariables)
{
    gConn.execute(QStringLiteral("update cnt set Title = 0, PerCost = 1, TypeDesc = 0, Clr = 1, Header = 1, cat = 0, "
                                 "clientinfo = 1, WName = 0, LH = 1, noLines = 0, noOuterBox = 1, bgClr = ?, "
                                 "lisensedTo = ?, ph1 = ?, ph2 = ?, ph3 = NULL, ph4 = '', pf1 = ?, pf2 = NULL"),
                  {-16777216 + 0x123456, base::scrambleText(QStringLiteral("Acme Builders")),
                   base::scrambleText(QStringLiteral("HEAD ONE")), base::scrambleText(QStringLiteral("  two  ")),
                   base::scrambleText(QStringLiteral("line a\r\nline b"))});
    // Fills every shared variable from the single cnt row. The checks below compare each variable
    // with the value written above.
    settings::readSettings();
    QString options;
    for (const auto& o : settings::reportOptions())
        options += *o.variable ? QLatin1Char('1') : QLatin1Char('0');
    EXPECT_EQ(options, QStringLiteral("01011010101"));
    EXPECT_EQ(gBgColor, Color(0xFF123456));
    EXPECT_EQ(gOrgName, QStringLiteral("Acme Builders"));
    EXPECT_EQ(gHeader1, QStringLiteral("HEAD ONE"));
    EXPECT_EQ(gHeader2, QStringLiteral("  two  "));
    EXPECT_EQ(gHeader3, QString());
    EXPECT_EQ(gHeader4, QString());
    EXPECT_EQ(gFooter1, QStringLiteral("line a\r\nline b"));
    EXPECT_EQ(gFooter2, QString());
}

// Each case checks three conversions one after another: stored value to Color, Color to text, and
// text back to the same Color. A NULL stored value gives vbButtonFace, the same colour as the
// number -2147483633, so the last two cases share their text.
TEST_F(SettingsRow, ColourNumbersAndTheirTexts)
{
    struct Case {
        db::Value stored;
        Color colour;
        const char* text;
    };
    const Case cases[] = {
        {db::Value(0), 0, "0"},
        {db::Value(255), vbRed, "255"},
        {db::Value(16777215), vbWhite, "16777215"},
        {db::Value(-2147483633LL), vbButtonFace, "-2147483633"},
        {db::Value(), vbButtonFace, "-2147483633"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(settings::colourFromValue(c.stored), c.colour);
        EXPECT_EQ(settings::colourText(c.colour), QString::fromLatin1(c.text));
        // Starts from a value that matches no case, so the check that follows shows that
        // colourFromText really wrote the result.
        Color back = 1;
        ASSERT_TRUE(settings::colourFromText(QString::fromLatin1(c.text), back));
        EXPECT_EQ(back, c.colour);
    }
    // None of these texts parses: empty, not a number, a fraction, and a number too big for 32
    // bits. After each failure the out-parameter must still hold 7.
    Color unchanged = 7;
    for (const char* bad : {"", "abc", "12.5", "99999999999"})
        EXPECT_FALSE(settings::colourFromText(QString::fromLatin1(bad), unchanged)) << bad;
    EXPECT_EQ(unchanged, Color(7));
}

// readSettings needs the cnt row to exist. With no row it throws db::Error instead of leaving the
// shared variables at their defaults.
TEST_F(SettingsRow, AMissingRowIsAnError)
{
    gConn.execute(QStringLiteral("delete from cnt"));
    EXPECT_THROW(settings::readSettings(), db::Error);
}

// ---- the options window -----------------------------------------------------------------

class OptionsWindow : public LogonTest {
protected:
    // Loads the options window through the fixture and shows it, so its load-time code fills the
    // controls before a test looks at them.
    frmOpt& open()
    {
        auto& f = form<frmOpt>();
        f.Show();
        return f;
    }
    // The boxes are listed in the same order as settings::reportOptions(), so ticks(),
    // storedOptions() and globalOptions() build strings whose positions match.
    std::vector<CheckBox*> boxes(frmOpt& f)
    {
        return {&f.chkTitle, &f.chkPerCost, &f.chkTypeDesc, &f.chkClr, &f.chkHeader, &f.ChkCat,
                &f.chkCInfo, &f.chkWName,   &f.chkLH,       &f.chkNoLines, &f.chkNoOuterBox};
    }
    QString ticks(frmOpt& f)
    {
        QString out;
        for (CheckBox* b : boxes(f))
            out += b->Value() == vbChecked ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }
    // Reads each option column straight from the row, so a test can tell a value saved by the
    // window apart from one held only in memory.
    static QString storedOptions()
    {
        QString out;
        for (const auto& o : settings::reportOptions())
            out += settingsValue(o.column).toBool() ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }
    static QString globalOptions()
    {
        QString out;
        for (const auto& o : settings::reportOptions())
            out += *o.variable ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }
    // The background picture is always img.jpg inside the folder named by the environment variable
    // that dataHome() reads.
    QString picture() const { return QDir(dataHome()).filePath(QStringLiteral("img.jpg")); }
    static QString dataHome() { return qEnvironmentVariable("CORVANTIS_HOME"); }
};

// A NULL Clr shows as unticked. The row's values give 1,0,1,0,0,1,0,0,0,1,0. The colour box shows
// the stored bgClr (255), but the window's own colours come from gBgColor.
TEST_F(OptionsWindow, ShowsTheRowAndSavesTheOptionsAndTheColour)
{
    gConn.execute(QStringLiteral("update cnt set Title = 1, PerCost = 0, TypeDesc = 1, Clr = NULL, Header = 0, "
                                 "cat = 1, clientinfo = 0, WName = 0, LH = 0, noLines = 1, noOuterBox = 0, bgClr = 255"));
    gBgColor = RGB(1, 2, 3);
    auto& f = open();
    EXPECT_EQ(f.Caption(), QStringLiteral("Options"));
    EXPECT_EQ(ticks(f), QStringLiteral("10100100010"));
    EXPECT_EQ(f.txtbgClr.Text(), QStringLiteral("255"));
    EXPECT_EQ(f.BackColor(), RGB(1, 2, 3));
    EXPECT_EQ(f.Frame1.BackColor(), RGB(1, 2, 3));
    EXPECT_EQ(f.chkNoOuterBox.BackColor(), RGB(1, 2, 3));
    EXPECT_TRUE(f.txtBgPict.Text().isEmpty());

    // Clicking Title (1 to 0), Clr (0 to 1) and NoOuterBox (0 to 1) turns 10100100010 into the
    // 00110100011 checked after saving.
    click(f.chkTitle);
    click(f.chkClr);
    click(f.chkNoOuterBox);
    // RGB puts red in the low byte, so RGB(0x12,0x34,0x56) becomes 0x56*65536 + 0x34*256 + 0x12 =
    // 0x563412. That number is what the box shows and what bgClr stores.
    runtime.expectColor(RGB(0x12, 0x34, 0x56));
    click(f.cmdElipse);
    EXPECT_EQ(f.txtbgClr.Text(), QString::number(0x563412));
    EXPECT_EQ(runtime.colourDialogTitles(), QStringList{QStringLiteral("Select Background")});
    runtime.expectMessage(QStringLiteral("Saved"));
    click(f.cmdSave);

    EXPECT_EQ(storedOptions(), QStringLiteral("00110100011"));
    EXPECT_EQ(globalOptions(), QStringLiteral("00110100011"));
    EXPECT_EQ(settingsValue("bgClr").toLongLong(), 0x563412);
    EXPECT_EQ(gBgColor, RGB(0x12, 0x34, 0x56));
    // Saving the colour and options does not touch the picture flag, and the window stays loaded
    // after Save.
    EXPECT_FALSE(gBgChanged);
    EXPECT_TRUE(isLoaded<frmOpt>());

    // read back at the next start
    resetGlobals();
    settings::readSettings();
    EXPECT_EQ(globalOptions(), QStringLiteral("00110100011"));
    EXPECT_EQ(gBgColor, RGB(0x12, 0x34, 0x56));
}

// A cancelled colour dialog leaves the box as it was. A chosen colour changes only the box. Esc
// closes the window without saving, so bgClr keeps the value the row started with, gBgColor is
// unchanged and no message appears.
TEST_F(OptionsWindow, AColourChosenButNotSavedChangesNothing)
{
    gBgColor = RGB(9, 9, 9);
    auto& f = open();
    const QString shown = f.txtbgClr.Text();
    runtime.expectColorCancelled();
    click(f.cmdElipse);
    EXPECT_EQ(f.txtbgClr.Text(), shown);
    runtime.expectColor(vbRed);
    click(f.cmdElipse);
    EXPECT_EQ(f.txtbgClr.Text(), QStringLiteral("255"));
    typeHere(f, QStringLiteral("\x1b"));
    EXPECT_FALSE(isLoaded<frmOpt>());
    EXPECT_EQ(settingsValue("bgClr").toLongLong(), 15790320);
    EXPECT_EQ(gBgColor, RGB(9, 9, 9));
    EXPECT_TRUE(runtime.messages().empty());
}

// The NULL column and gBgColor both give vbButtonFace here. The box shows -2147483633, and Save
// writes that number into bgClr in place of the NULL.
TEST_F(OptionsWindow, ANullColourShowsAndSavesTheColourInEffect)
{
    gConn.execute(QStringLiteral("update cnt set bgClr = NULL"));
    gBgColor = vbButtonFace;
    auto& f = open();
    EXPECT_EQ(f.txtbgClr.Text(), QStringLiteral("-2147483633"));
    runtime.expectMessage(QStringLiteral("Saved"));
    click(f.cmdSave);
    EXPECT_EQ(settingsValue("bgClr").toLongLong(), -2147483633LL);
    EXPECT_EQ(gBgColor, vbButtonFace);
}

// Choosing a picture copies it over img.jpg straight away and sets gBgChanged. Save is not needed,
// and Exit does not undo the copy.
TEST_F(OptionsWindow, APictureIsCopiedAtOnceWithoutSave)
{
    const QString source = QDir(data_->folder()).filePath(QStringLiteral("chosen.jpg"));
    writeFile(source, QByteArrayLiteral("\xff\xd8 a picture"));
    writeFile(picture(), QByteArrayLiteral("old picture"));
    auto& f = open();
    runtime.expectFile(source);
    runtime.expectMessage(QStringLiteral("Background changed."));
    click(f.cmdElipse1);

    // The picture dialog is an open dialog limited to .jpg files, using a "description|pattern"
    // filter and starting in the data folder.
    ASSERT_EQ(runtime.fileDialogs().size(), 1u);
    const FileDialogRequest& req = runtime.fileDialogs()[0];
    EXPECT_FALSE(req.save);
    EXPECT_EQ(req.title, QStringLiteral("Select.."));
    EXPECT_EQ(req.filter, QStringLiteral("Image Files|*.jpg"));
    EXPECT_EQ(req.defaultExt, QStringLiteral("jpg"));
    EXPECT_EQ(QDir(req.initDir), QDir(dataHome()));

    EXPECT_EQ(readFile(picture()), QByteArrayLiteral("\xff\xd8 a picture"));
    EXPECT_TRUE(gBgChanged);
    EXPECT_TRUE(f.txtBgPict.Text().isEmpty());
    click(f.cmdExit);
    EXPECT_EQ(readFile(picture()), QByteArrayLiteral("\xff\xd8 a picture"));

    // the background picture itself chosen again stays whole
    auto& g = open();
    runtime.expectFile(picture());
    runtime.expectMessage(QStringLiteral("Background changed."));
    click(g.cmdElipse1);
    EXPECT_EQ(readFile(picture()), QByteArrayLiteral("\xff\xd8 a picture"));
}

// A cancelled dialog and a file that does not exist are both reported with a message. Neither one
// touches the existing picture or sets gBgChanged.
TEST_F(OptionsWindow, TheFileDialogsCancelAndFailuresAreReported)
{
    writeFile(picture(), QByteArrayLiteral("kept"));
    auto& f = open();
    runtime.expectFileCancelled();
    runtime.expectMessage(QStringLiteral("Cancel was selected."));
    click(f.cmdElipse1);
    runtime.expectFile(QDir(data_->folder()).filePath(QStringLiteral("missing.jpg")));
    runtime.expectMessageContaining(QStringLiteral("missing.jpg"));
    click(f.cmdElipse1);
    EXPECT_EQ(readFile(picture()), QByteArrayLiteral("kept"));
    EXPECT_FALSE(gBgChanged);
}

// Typing "n" completes to the listed "No Picture". The file is deleted only when Save is clicked,
// not when the item is chosen.
TEST_F(OptionsWindow, NoPictureRemovesTheBackgroundPictureOnSave)
{
    writeFile(picture(), QByteArrayLiteral("old"));
    auto& f = open();
    type(f.txtBgPict, QStringLiteral("n"));
    EXPECT_EQ(f.txtBgPict.Text(), QStringLiteral("No Picture"));
    EXPECT_TRUE(QFile::exists(picture()));
    runtime.expectMessage(QStringLiteral("Saved"));
    click(f.cmdSave);
    EXPECT_FALSE(QFile::exists(picture()));
    EXPECT_TRUE(gBgChanged);

    // without a picture the flag is still set
    gBgChanged = false;
    runtime.expectMessage(QStringLiteral("Saved"));
    click(f.cmdSave);
    EXPECT_TRUE(gBgChanged);

    // only the start of a listed item can be typed; Backspace empties the box
    f.txtBgPict.setText(QString());
    type(f.txtBgPict, QStringLiteral("x"));
    EXPECT_TRUE(f.txtBgPict.Text().isEmpty());
    type(f.txtBgPict, QStringLiteral("N\b"));
    EXPECT_TRUE(f.txtBgPict.Text().isEmpty());
}

// ---- the company information window ----------------------------------------------------------

class CompanyInfoWindow : public LogonTest {
protected:
    // Loads and shows the company information window, so its load code fills the boxes from the
    // row.
    frmCInfo& open()
    {
        auto& f = form<frmCInfo>();
        f.Show();
        return f;
    }
};

// Each text is stored scrambled, is never NULL, even when empty, and is copied into its shared
// variable on Save. The texts include leading and trailing spaces, a non-ASCII letter and CRLF,
// and all of them must come back exactly.
TEST_F(CompanyInfoWindow, TextsAreStoredScrambledAndReadBack)
{
    gConn.execute(QStringLiteral("update cnt set lisensedTo = ?, ph1 = ?, ph2 = NULL"),
                  {base::scrambleText(QStringLiteral("Old Name")), base::scrambleText(QStringLiteral("Old head"))});
    auto& f = open();
    EXPECT_EQ(f.Caption(), QStringLiteral("Company Info"));
    EXPECT_EQ(f.txtLTo.Text(), QStringLiteral("Old Name"));
    EXPECT_EQ(f.txtH1.Text(), QStringLiteral("Old head"));
    EXPECT_TRUE(f.txtH2.Text().isEmpty());

    const QString texts[] = {QStringLiteral("Acme Builders & Sons"), QStringLiteral("Regd. Office: 12 Hill Rd"),
                             QStringLiteral(" Müller's "), QString(), QStringLiteral("Ph 555"),
                             QStringLiteral("Footer one\r\nsecond line"), QString()};
    // The order of the boxes, the texts and the globals below must match settings::companyTexts(),
    // because index i links all of them.
    TextBox* boxes[] = {&f.txtLTo, &f.txtH1, &f.txtH2, &f.txtH3, &f.txtH4, &f.txtF1, &f.txtF2};
    for (int i = 0; i < 7; ++i)
        boxes[i]->setText(texts[i]);
    runtime.expectMessage(QStringLiteral("Saved.."));
    click(f.cmdSave);

    QString* globals[] = {&gOrgName, &gHeader1, &gHeader2, &gHeader3, &gHeader4, &gFooter1, &gFooter2};
    for (int i = 0; i < 7; ++i) {
        const char* column = settings::companyTexts()[i].column;
        SCOPED_TRACE(column);
        const db::Value stored = settingsValue(column);
        EXPECT_FALSE(stored.isNull());
        // An empty text has nothing to compare, so the check that the scrambled form differs runs
        // only for non-empty texts.
        if (!texts[i].isEmpty()) {
            EXPECT_NE(stored.toString(), texts[i]);
        }
        EXPECT_EQ(base::unscrambleText(stored.toString()), texts[i]);
        EXPECT_EQ(*globals[i], texts[i]);
    }

    resetGlobals();
    settings::readSettings();
    EXPECT_EQ(gOrgName, texts[0]);
    EXPECT_EQ(gHeader2, texts[2]);
    EXPECT_EQ(gFooter1, texts[5]);

    // Opening the window again after Unload shows that the boxes are filled from the saved row.
    f.Unload();
    auto& g = open();
    EXPECT_EQ(g.txtH2.Text(), texts[2]);
    EXPECT_EQ(g.txtF1.Text(), texts[5]);
}

// Enter on the window starts Save. A blank licensed name stops the save before anything is
// written: focus goes to that box, the typed header stays unsaved and gOrgName keeps its value.
TEST_F(CompanyInfoWindow, AnEmptyOrganisationNameIsRefused)
{
    gConn.execute(QStringLiteral("update cnt set lisensedTo = ?"), {base::scrambleText(QStringLiteral("Kept"))});
    gOrgName = QStringLiteral("Kept");
    auto& f = open();
    f.txtLTo.setText(QString());
    type(f.txtH1, QStringLiteral("new header"));
    runtime.expectMessage(QStringLiteral("Licensed To can't be blank."));
    typeHere(f, QStringLiteral("\r"));
    EXPECT_EQ(runtime.focused(), &f.txtLTo);
    EXPECT_EQ(base::unscrambleText(settingsValue("lisensedTo").toString()), QStringLiteral("Kept"));
    EXPECT_TRUE(settingsValue("ph1").isNull());
    EXPECT_EQ(gOrgName, QStringLiteral("Kept"));
}

// ---- the first-run window ------------------------------------------------------------------

class FirstRunWindow : public LogonTest {
protected:
    // Loads and shows the first-run window.
    frmContactInfo& open()
    {
        auto& f = form<frmContactInfo>();
        f.Show();
        return f;
    }
    // The boxes are filled in a fixed order. Case.box and the indexes used in later tests refer to
    // positions in this order.
    static void fill(frmContactInfo& f, const QStringList& v)
    {
        TextBox* boxes[] = {&f.cmbLogID, &f.txtPWD,  &f.txtLTo,   &f.txtCName,
                            &f.txtAddress, &f.txtPIN, &f.txtPhone, &f.txtEmail};
        for (int i = 0; i < 8; ++i)
            boxes[i]->setText(v[i]);
    }
    // A set of entries that passes every check. Email is left empty because it is the only entry
    // that may be blank.
    static QStringList good()
    {
        return {"ADMIN", "Secret1", "Acme Builders", "R. Rao", "12 Hill Rd\r\nPune", "411001", "555 1234", ""};
    }
};

// One Save creates the account with all rights and a password hash, stores the contact details and
// closes the window. The login with "admin"/"secret1" succeeds for "ADMIN"/"Secret1", so both the
// ID and the password are matched without regard to letter case. Only lisensedTo is stored
// scrambled.
TEST_F(FirstRunWindow, CreatesTheFirstAccountAndStoresTheContactDetails)
{
    auto& f = open();
    EXPECT_EQ(f.Caption(), QStringLiteral("Contact Info"));
    EXPECT_EQ(f.txtPWD.PasswordChar(), QStringLiteral("*"));
    EXPECT_EQ(f.cmbLogID.MaxLength(), 50);
    fill(f, good());
    runtime.expectMessage(QStringLiteral("You need to remember the User Name and Password to access Corvantis later."));
    click(f.cmdSave);

    EXPECT_FALSE(isLoaded<frmContactInfo>());
    EXPECT_EQ(loginIDs(), QStringList{"ADMIN"});
    EXPECT_EQ(storedRights(QStringLiteral("ADMIN")), allRights);
    EXPECT_TRUE(pw::isPasswordHash(storedHash(QStringLiteral("ADMIN"))));
    EXPECT_TRUE(pw::logIn(QStringLiteral("admin"), QStringLiteral("secret1")));
    EXPECT_NE(settingsValue("lisensedTo").toString(), QStringLiteral("Acme Builders"));
    EXPECT_EQ(base::unscrambleText(settingsValue("lisensedTo").toString()), QStringLiteral("Acme Builders"));
    EXPECT_EQ(settingsValue("CName").toString(), QStringLiteral("R. Rao"));
    EXPECT_EQ(settingsValue("address").toString(), QStringLiteral("12 Hill Rd\r\nPune"));
    EXPECT_EQ(settingsValue("pin").toString(), QStringLiteral("411001"));
    EXPECT_EQ(settingsValue("phone").toString(), QStringLiteral("555 1234"));
    EXPECT_EQ(settingsValue("email").toString(), QString());
    EXPECT_EQ(gOrgName, QStringLiteral("Acme Builders"));
}

// Each case spoils one entry, with all the others valid. The window must show the message, put
// focus on that box, stay open and write neither the account nor the contact columns. The built-in
// ID is refused in any letter case, and a contact name made only of spaces counts as blank.
TEST_F(FirstRunWindow, EachMissingEntryIsRefusedInTurnWithNothingWritten)
{
    struct Case {
        int box; // index in the fill order
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {2, "", "Licensed To can't be blank."},
        {3, "", "Contact Name can't be blank."},
        {3, "   ", "Contact Name can't be blank."},
        {4, "", "Address can't be blank."},
        {5, "", "ZIP/PIN can't be blank."},
        {6, "", "Phone can't be blank."},
        {0, "Mirendale", "Can't update built-in accounts"},
        {0, "MIRENDALE", "Can't update built-in accounts"},
        {0, "mirendale", "Can't update built-in accounts"},
        {0, "", "User Name can't be blank. Give a new User Name"},
        {1, "", "Password can't be blank. Give a new Password"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto& f = open();
        QStringList values = good();
        values[c.box] = QString::fromUtf8(c.value);
        fill(f, values);
        runtime.expectMessage(QString::fromUtf8(c.message));
        click(f.cmdSave);
        TextBox* boxes[] = {&f.cmbLogID, &f.txtPWD,  &f.txtLTo,   &f.txtCName,
                            &f.txtAddress, &f.txtPIN, &f.txtPhone, &f.txtEmail};
        EXPECT_EQ(runtime.focused(), boxes[c.box]);
        EXPECT_TRUE(isLoaded<frmContactInfo>());
        EXPECT_TRUE(loginIDs().isEmpty());
        EXPECT_TRUE(settingsValue("CName").isNull());
        EXPECT_TRUE(settingsValue("lisensedTo").isNull());
        // Runs before the next open(), so the following case starts from a newly loaded window.
        resetForms();
    }
    // blanks alone are an address
    auto& f = open();
    QStringList values = good();
    values[4] = QStringLiteral("  ");
    fill(f, values);
    runtime.expectMessageContaining(QStringLiteral("You need to remember"));
    click(f.cmdSave);
    EXPECT_EQ(settingsValue("address").toString(), QStringLiteral("  "));
}

// "admin" matches the stored "ADMIN", so the ID is refused and the existing hash and rights stay
// as they were.
TEST_F(FirstRunWindow, AnIDThatExistsIsRefused)
{
    addUser(QStringLiteral("ADMIN"), QStringLiteral("Old1"), QStringLiteral("0000000001"));
    const QString hash = storedHash(QStringLiteral("ADMIN"));
    auto& f = open();
    QStringList values = good();
    values[0] = QStringLiteral("admin");
    fill(f, values);
    runtime.expectMessage(QStringLiteral("User ID already exists."));
    click(f.cmdSave);
    EXPECT_EQ(runtime.focused(), &f.cmbLogID);
    EXPECT_TRUE(isLoaded<frmContactInfo>());
    EXPECT_EQ(loginIDs(), QStringList{"ADMIN"});
    EXPECT_EQ(storedHash(QStringLiteral("ADMIN")), hash);
    EXPECT_EQ(storedRights(QStringLiteral("ADMIN")), QStringLiteral("0000000001"));
    EXPECT_TRUE(settingsValue("CName").isNull());

    // a quote in the ID is just a character of it
    values[0] = QStringLiteral("admin' or '1'='1");
    fill(f, values);
    runtime.expectMessageContaining(QStringLiteral("You need to remember"));
    click(f.cmdSave);
    EXPECT_EQ(loginIDs(), (QStringList{"ADMIN", "admin' or '1'='1"}));
}

// MaxLength stops typed text at 50 characters. Text set directly can still be longer, so Save
// checks the length as well: 51 characters are refused and exactly 50 are accepted.
TEST_F(FirstRunWindow, AnIDLongerThanADocumentKeepsIsRefused)
{
    // documents keep the user in 50 characters: the box stops there, a paste is refused
    const QString fifty(50, QLatin1Char('u'));
    auto& f = open();
    type(f.cmbLogID, fifty + QStringLiteral("vwx"));
    EXPECT_EQ(f.cmbLogID.Text(), fifty);
    QStringList values = good();
    values[0] = fifty + QLatin1Char('v');
    fill(f, values);
    runtime.expectMessage(QStringLiteral("User Name can't be longer than 50 characters."));
    click(f.cmdSave);
    EXPECT_EQ(runtime.focused(), &f.cmbLogID);
    EXPECT_TRUE(isLoaded<frmContactInfo>());
    EXPECT_TRUE(loginIDs().isEmpty());
    EXPECT_TRUE(settingsValue("CName").isNull());

    values[0] = fifty;
    fill(f, values);
    runtime.expectMessageContaining(QStringLiteral("You need to remember"));
    click(f.cmdSave);
    EXPECT_EQ(loginIDs(), QStringList{fifty});
}

// A NUL in the ID makes the account write fail. The test expects that no contact column and no
// gOrgName were written either, and that no transaction is left open afterwards.
TEST_F(FirstRunWindow, AnAccountThatCannotBeStoredLeavesTheContactDetailsUnwrittenToo)
{
    auto& f = open();
    QStringList values = good();
    values[0] = QStringLiteral("AD") + QChar(0) + QStringLiteral("MIN"); // pasted; no text holds a NUL
    fill(f, values);
    runtime.expectMessage(QStringLiteral("The field User Name cannot hold a NUL character."));
    click(f.cmdSave);
    EXPECT_EQ(runtime.focused(), &f.cmbLogID);
    EXPECT_TRUE(isLoaded<frmContactInfo>());
    EXPECT_TRUE(loginIDs().isEmpty());
    EXPECT_TRUE(settingsValue("CName").isNull());
    EXPECT_TRUE(settingsValue("lisensedTo").isNull());
    EXPECT_TRUE(gOrgName.isEmpty());
    EXPECT_EQ(gConn.transactionDepth(), 0);
}

// The window shows the row's contact details, with a NULL pin shown as empty, but never an ID or
// password. Its colour comes from gBgColor.
TEST_F(FirstRunWindow, ShowsWhatTheRowHolds)
{
    gConn.execute(QStringLiteral("update cnt set lisensedTo = ?, CName = 'Ann', address = 'Somewhere', pin = NULL, "
                                 "phone = '12', email = 'a@b.c'"),
                  {base::scrambleText(QStringLiteral("Acme"))});
    gBgColor = RGB(4, 5, 6);
    auto& f = open();
    EXPECT_EQ(f.txtLTo.Text(), QStringLiteral("Acme"));
    EXPECT_EQ(f.txtCName.Text(), QStringLiteral("Ann"));
    EXPECT_EQ(f.txtAddress.Text(), QStringLiteral("Somewhere"));
    EXPECT_TRUE(f.txtPIN.Text().isEmpty());
    EXPECT_EQ(f.txtPhone.Text(), QStringLiteral("12"));
    EXPECT_EQ(f.txtEmail.Text(), QStringLiteral("a@b.c"));
    EXPECT_TRUE(f.cmbLogID.Text().isEmpty());
    EXPECT_TRUE(f.txtPWD.Text().isEmpty());
    EXPECT_EQ(f.BackColor(), RGB(4, 5, 6));
}

// The close box does not unload the window, and Unload returns false. Esc asks a Yes/No question
// titled with gAppTitle: No keeps the window and what was typed, while Yes on Exit ends the
// program without making an account.
TEST_F(FirstRunWindow, OnlyOKOrCancelAnsweredYesLeavesIt)
{
    auto& f = open();
    f.txtCName.setText(QStringLiteral("kept"));
    closeBox(f);
    EXPECT_TRUE(isLoaded<frmContactInfo>());
    EXPECT_FALSE(f.Unload());

    runtime.expectMessage(QStringLiteral("Are you sure to exit Corvantis?"), vbNo);
    typeHere(f, QStringLiteral("\x1b"));
    EXPECT_TRUE(isLoaded<frmContactInfo>());
    EXPECT_EQ(f.txtCName.Text(), QStringLiteral("kept"));
    ASSERT_EQ(runtime.messages().size(), 1u);
    EXPECT_EQ(runtime.messages()[0].title, gAppTitle);
    EXPECT_EQ(runtime.messages()[0].buttons, vbYesNo + vbInformation);

    runtime.expectMessage(QStringLiteral("Are you sure to exit Corvantis?"), vbYes);
    EXPECT_THROW(click(f.cmdExit), ProgramEnded);
    EXPECT_TRUE(loginIDs().isEmpty());
}

// The callback runs while the window is modal. Enter saves, and once the window unloads, showModal
// returns.
TEST_F(FirstRunWindow, AsAModalRunItEndsWithTheAccountMade)
{
    runtime.onModal<frmContactInfo>([&](frmContactInfo& f) {
        type(f.cmbLogID, QStringLiteral("boss"));
        type(f.txtPWD, QStringLiteral("pw"));
        type(f.txtLTo, QStringLiteral("Acme"));
        type(f.txtCName, QStringLiteral("Ann"));
        type(f.txtAddress, QStringLiteral("Road 1"));
        type(f.txtPIN, QStringLiteral("1"));
        type(f.txtPhone, QStringLiteral("2"));
        runtime.expectMessageContaining(QStringLiteral("You need to remember"));
        typeHere(f, QStringLiteral("\r"));
    });
    form<frmContactInfo>().showModal();
    EXPECT_FALSE(isLoaded<frmContactInfo>());
    EXPECT_EQ(loginIDs(), QStringList{"boss"});
    resetGlobals();
    settings::readSettings();
    EXPECT_EQ(gOrgName, QStringLiteral("Acme"));
}
