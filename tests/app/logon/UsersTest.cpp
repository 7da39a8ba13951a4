// The users window and the change-password window.
#include "LogonFixture.h"

#include "admin/chpass.h"
#include "admin/frmUsers.h"

using namespace ui;

namespace {

// Reads the ten rights boxes in the order of a stored rights string, giving one '1' or '0' per
// box.
QString boxRights(frmUsers& f)
{
    QString out;
    for (CheckBox* b : {&f.chkProjects, &f.chkMasters, &f.chkPurchase, &f.chkReports, &f.chkReprints, &f.chkAdmin,
                        &f.chkDelData, &f.chkTender, &f.chkContract, &f.chkSubcon})
        out += b->Value() == vbChecked ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

// Clicks the boxes whose state differs from the wanted one.
void tickRights(frmUsers& f, const QString& rights)
{
    CheckBox* boxes[] = {&f.chkProjects, &f.chkMasters, &f.chkPurchase, &f.chkReports, &f.chkReprints,
                         &f.chkAdmin,    &f.chkDelData, &f.chkTender,   &f.chkContract, &f.chkSubcon};
    for (int i = 0; i < 10; ++i)
        if ((boxes[i]->Value() == vbChecked) != (rights[i] == QLatin1Char('1')))
            click(*boxes[i]);
}

// Collects the combo's list entries in their listed order.
QStringList listed(const ComboBox& c)
{
    QStringList out;
    for (int i = 0; i < c.ListCount(); ++i)
        out << c.List(i);
    return out;
}

} // namespace

class UsersWindow : public LogonTest {
protected:
    // Loads and shows the users window.
    frmUsers& open()
    {
        auto& f = form<frmUsers>();
        f.Show();
        return f;
    }
};

// The list keeps the stored order, not an alphabetical one, and leaves out the built-in account.
TEST_F(UsersWindow, ListsTheAccountsInStoredOrderWithoutTheBuiltInOne)
{
    addUser(QStringLiteral("ZED"), QStringLiteral("a"));
    addUser(QStringLiteral("Mirendale"), QStringLiteral("b"));
    addUser(QStringLiteral("ADMIN"), QStringLiteral("c"));
    addUser(QStringLiteral("bob"), QStringLiteral("d"));
    auto& f = open();
    EXPECT_EQ(f.Caption(), QStringLiteral("Users"));
    EXPECT_EQ(listed(f.cmbLogID), (QStringList{"ZED", "ADMIN", "bob"}));
    EXPECT_EQ(f.Frame1.Caption(), QStringLiteral("Permissions"));
    EXPECT_EQ(f.txtPWD.PasswordChar(), QStringLiteral("*"));
    EXPECT_EQ(f.txtPWD.MaxLength(), 50);
}

// Every key typed in the ID box looks the ID up again: a stored ID ticks its rights and empties
// the password box.
TEST_F(UsersWindow, TheBoxesFollowTheTypedIDAndNoStoredPasswordIsShown)
{
    addUser(QStringLiteral("ADMIN"), QStringLiteral("Secret1"), allRights);
    addUser(QStringLiteral("viewer"), QStringLiteral("v"), QStringLiteral("0001100000"));
    auto& f = open();

    type(f.cmbLogID, QStringLiteral("ADMIN"));
    EXPECT_EQ(f.cmbLogID.Text(), QStringLiteral("ADMIN"));
    EXPECT_EQ(boxRights(f), allRights);
    EXPECT_TRUE(f.txtPWD.Text().isEmpty());

    choose(f.cmbLogID, QStringLiteral("viewer"));
    EXPECT_EQ(boxRights(f), QStringLiteral("0001100000"));
    EXPECT_TRUE(f.txtPWD.Text().isEmpty());

    // a new ID right after a stored one: four rights cleared, six kept as they stand
    choose(f.cmbLogID, QStringLiteral("ADMIN"));
    f.cmbLogID.setText(QString());
    type(f.cmbLogID, QStringLiteral("NEWBIE"));
    EXPECT_EQ(f.cmbLogID.Text(), QStringLiteral("NEWBIE"));
    EXPECT_EQ(boxRights(f), QStringLiteral("1001100111"));
    type(f.txtPWD, QStringLiteral("pw"));
    runtime.expectMessage(QStringLiteral("Saved.."));
    click(f.cmdSave);
    EXPECT_EQ(storedRights(QStringLiteral("NEWBIE")), QStringLiteral("1001100111"));
}

// The password is stored as a hash, and verifying it with upper-case "PASS1" succeeds. After Save
// the ID is added to the list and stays in the box, and the password box is emptied.
TEST_F(UsersWindow, SavesANewAccountWithAHashedPassword)
{
    addUser(QStringLiteral("ADMIN"), QStringLiteral("Secret1"));
    auto& f = open();
    type(f.cmbLogID, QStringLiteral("clerk"));
    type(f.txtPWD, QStringLiteral("Pass1"));
    tickRights(f, QStringLiteral("0100001010"));
    runtime.expectMessage(QStringLiteral("Saved.."));
    click(f.cmdSave);

    EXPECT_EQ(storedRights(QStringLiteral("clerk")), QStringLiteral("0100001010"));
    const QString hash = storedHash(QStringLiteral("clerk"));
    EXPECT_TRUE(pw::isPasswordHash(hash));
    EXPECT_TRUE(pw::verifyPassword(QStringLiteral("PASS1"), hash));
    EXPECT_EQ(listed(f.cmbLogID), (QStringList{"ADMIN", "clerk"}));
    EXPECT_EQ(f.cmbLogID.Text(), QStringLiteral("clerk"));
    EXPECT_TRUE(f.txtPWD.Text().isEmpty());
    EXPECT_TRUE(pw::logIn(QStringLiteral("CLERK"), QStringLiteral("pass1")));
    // logIn loads the stored rights into the shared rights string.
    EXPECT_EQ(globalRights(), QStringLiteral("0100001010"));
}

// Because of the per-key lookup, a password typed before the ID is emptied. A new ID with a blank
// password is then refused, with focus on the password box.
TEST_F(UsersWindow, ANewIDNeedsAPasswordTypedAfterIt)
{
    auto& f = open();
    // the password typed first is emptied by the lookup of every key in the ID box
    type(f.txtPWD, QStringLiteral("early"));
    type(f.cmbLogID, QStringLiteral("late"));
    EXPECT_TRUE(f.txtPWD.Text().isEmpty());
    runtime.expectMessage(QStringLiteral("Password can't be blank"));
    click(f.cmdSave);
    EXPECT_EQ(runtime.focused(), &f.txtPWD);
    EXPECT_TRUE(loginIDs().isEmpty());
}

// For a stored ID, an empty password box saves only the rights and keeps the existing hash.
TEST_F(UsersWindow, AStoredAccountKeepsItsPasswordWhenTheBoxIsLeftEmpty)
{
    addUser(QStringLiteral("ADMIN"), QStringLiteral("Secret1"), allRights);
    const QString before = storedHash(QStringLiteral("ADMIN"));
    auto& f = open();
    type(f.cmbLogID, QStringLiteral("ADMIN"));
    tickRights(f, QStringLiteral("1111100000"));
    runtime.expectMessage(QStringLiteral("Saved.."));
    click(f.cmdSave);
    EXPECT_EQ(storedHash(QStringLiteral("ADMIN")), before);
    EXPECT_EQ(storedRights(QStringLiteral("ADMIN")), QStringLiteral("1111100000"));

    // a password typed for it replaces the old one
    type(f.txtPWD, QStringLiteral("Other2"));
    runtime.expectMessage(QStringLiteral("Saved.."));
    click(f.cmdSave);
    EXPECT_NE(storedHash(QStringLiteral("ADMIN")), before);
    EXPECT_FALSE(pw::logIn(QStringLiteral("ADMIN"), QStringLiteral("Secret1")));
    EXPECT_TRUE(pw::logIn(QStringLiteral("ADMIN"), QStringLiteral("other2")));
    EXPECT_EQ(loginIDs(), QStringList{"ADMIN"});
}

// Leaving the box looks up "admin", which matches the stored "ADMIN". Save then updates that row,
// renames the ID to the typed letters and keeps its password.
TEST_F(UsersWindow, AnIDInOtherLettersChangesTheStoredRowAndTakesTheseLetters)
{
    addUser(QStringLiteral("ADMIN"), QStringLiteral("Secret1"), allRights);
    auto& f = open();
    f.cmbLogID.setText(QStringLiteral("admin"));
    leave(f.cmbLogID);
    EXPECT_EQ(boxRights(f), allRights);
    runtime.expectMessage(QStringLiteral("Saved.."));
    click(f.cmdSave);
    EXPECT_EQ(loginIDs(), QStringList{"admin"});
    EXPECT_TRUE(pw::logIn(QStringLiteral("ADMIN"), QStringLiteral("secret1")));
}

// The built-in ID is refused for both save and delete in every letter case, with focus on the ID
// box. Its hash and rights stay untouched.
TEST_F(UsersWindow, TheBuiltInAccountIsNeverSavedOverOrDeleted)
{
    addUser(QStringLiteral("Mirendale"), QStringLiteral("maker"), QStringLiteral("1010101010"));
    const QString hash = storedHash(QStringLiteral("Mirendale"));
    for (const char* typed : {"Mirendale", "MIRENDALE", "mirendale", "mIRENDALE"}) {
        SCOPED_TRACE(typed);
        auto& f = open();
        f.cmbLogID.setText(QString::fromUtf8(typed));
        type(f.txtPWD, QStringLiteral("taken"));
        tickRights(f, allRights);
        runtime.expectMessage(QStringLiteral("Can't update built-in accounts"));
        click(f.cmdSave);
        EXPECT_EQ(runtime.focused(), &f.cmbLogID);
        runtime.expectMessage(QStringLiteral("Can't delete built-in accounts"));
        click(f.cmdDel);
        EXPECT_EQ(runtime.focused(), &f.cmbLogID);
        f.Unload();
    }
    EXPECT_EQ(loginIDs(), QStringList{"Mirendale"});
    EXPECT_EQ(storedHash(QStringLiteral("Mirendale")), hash);
    EXPECT_EQ(storedRights(QStringLiteral("Mirendale")), QStringLiteral("1010101010"));
}

// Save refuses an empty ID with focus on the ID box, and no account is written.
TEST_F(UsersWindow, AnEmptyIDIsRefused)
{
    auto& f = open();
    type(f.txtPWD, QStringLiteral("pw"));
    runtime.expectMessage(QStringLiteral("Login ID can't be blank"));
    click(f.cmdSave);
    EXPECT_EQ(runtime.focused(), &f.cmbLogID);
    EXPECT_TRUE(loginIDs().isEmpty());
}

// Typed text stops at 50 characters, and a longer text set directly is refused on Save. Typing
// over a selection replaces it, so a full box can still be changed.
TEST_F(UsersWindow, AnIDTakesNoMoreCharactersThanADocumentKeeps)
{
    // documents keep the user in 50 characters: typing stops there, a paste is refused
    const QString fifty(50, QLatin1Char('u'));
    auto& f = open();
    type(f.cmbLogID, fifty + QStringLiteral("vwx"));
    EXPECT_EQ(f.cmbLogID.Text(), fifty);

    focus(f.cmbLogID);
    f.cmbLogID.setText(fifty + QLatin1Char('v'));
    type(f.txtPWD, QStringLiteral("pw"));
    runtime.expectMessage(QStringLiteral("Login ID can't be longer than 50 characters"));
    click(f.cmdSave);
    EXPECT_EQ(runtime.focused(), &f.cmbLogID);
    EXPECT_TRUE(loginIDs().isEmpty());

    // a selection typed over is replaced, so the box is not stuck at its limit
    retype(f.cmbLogID, fifty);
    EXPECT_EQ(f.cmbLogID.Text(), fifty);
    retype(f.cmbLogID, QStringLiteral("short"));
    EXPECT_EQ(f.cmbLogID.Text(), QStringLiteral("short"));
    retype(f.cmbLogID, fifty);
    type(f.txtPWD, QStringLiteral("pw"));
    runtime.expectMessage(QStringLiteral("Saved.."));
    click(f.cmdSave);
    EXPECT_EQ(loginIDs(), QStringList{fifty});
}

// After a delete the boxes return to 1001100111 and the ID and password boxes are emptied. An ID
// with no row deletes nothing yet still reports "Deleted..", and "%" is matched as a plain
// character, not a pattern.
TEST_F(UsersWindow, DeletesTheAccountOfTheTypedIDOnly)
{
    addUser(QStringLiteral("ADMIN"), QStringLiteral("a"), allRights);
    addUser(QStringLiteral("bob"), QStringLiteral("b"), allRights);
    auto& f = open();
    choose(f.cmbLogID, QStringLiteral("bob"));
    runtime.expectMessage(QStringLiteral("Deleted.."));
    click(f.cmdDel);
    EXPECT_EQ(loginIDs(), QStringList{"ADMIN"});
    EXPECT_EQ(listed(f.cmbLogID), QStringList{"ADMIN"});
    EXPECT_TRUE(f.cmbLogID.Text().isEmpty());
    EXPECT_TRUE(f.txtPWD.Text().isEmpty());
    EXPECT_EQ(boxRights(f), QStringLiteral("1001100111"));

    // an ID that no row has, or one that reads like SQL, deletes nothing and still says so
    for (const char* typed : {"ghost", "x' or '1'='1", "%"}) {
        f.cmbLogID.setText(QString::fromUtf8(typed));
        runtime.expectMessage(QStringLiteral("Deleted.."));
        click(f.cmdDel);
    }
    EXPECT_EQ(loginIDs(), QStringList{"ADMIN"});
}

// The quotes stay part of the ID and password. The password matches in upper case as well, and
// Delete finds the ID with its quote.
TEST_F(UsersWindow, QuotesInIDsAndPasswordsAreKeptAsTyped)
{
    auto& f = open();
    type(f.cmbLogID, QStringLiteral("O'Neil"));
    type(f.txtPWD, QStringLiteral("it's \"x\""));
    runtime.expectMessage(QStringLiteral("Saved.."));
    click(f.cmdSave);
    EXPECT_EQ(loginIDs(), QStringList{"O'Neil"});
    EXPECT_TRUE(pw::logIn(QStringLiteral("O'Neil"), QStringLiteral("IT'S \"X\"")));
    runtime.expectMessage(QStringLiteral("Deleted.."));
    click(f.cmdDel);
    EXPECT_TRUE(loginIDs().isEmpty());
}

// ---- changing the own password ----------------------------------------------------------

class ChangePassword : public LogonTest {
protected:
    // Loads and shows the change-password window.
    chpass& open()
    {
        auto& f = form<chpass>();
        f.Show();
        return f;
    }
};

// Unlike logIn, this comparison is case-sensitive. On a mismatch, focus goes to the verify box
// with all six characters selected, and the hash stays unchanged.
TEST_F(ChangePassword, TwoTextsThatDifferEvenInLetterCaseAreRefused)
{
    addUser(QStringLiteral("ADMIN"), QStringLiteral("Secret1"));
    gUserID = QStringLiteral("ADMIN");
    const QString before = storedHash(QStringLiteral("ADMIN"));
    auto& f = open();
    EXPECT_EQ(f.Caption(), QStringLiteral("Change Password"));
    type(f.txtpass, QStringLiteral("NewOne"));
    type(f.txtverify, QStringLiteral("newone"));
    runtime.expectMessage(QStringLiteral("Passwords doesn't match"));
    click(f.apply);
    EXPECT_EQ(runtime.focused(), &f.txtverify);
    EXPECT_EQ(f.txtverify.SelStart(), 0);
    EXPECT_EQ(f.txtverify.SelLength(), 6);
    EXPECT_EQ(storedHash(QStringLiteral("ADMIN")), before);
    EXPECT_TRUE(isLoaded<chpass>());
}

// Enter applies the change only to gUserID's row: another user with the same old password can
// still log in, and the window stays open.
TEST_F(ChangePassword, TheLoggedInUsersPasswordIsChanged)
{
    addUser(QStringLiteral("ADMIN"), QStringLiteral("Secret1"));
    addUser(QStringLiteral("other"), QStringLiteral("Secret1"));
    gUserID = QStringLiteral("ADMIN");
    auto& f = open();
    type(f.txtpass, QStringLiteral("Fresh'9"));
    type(f.txtverify, QStringLiteral("Fresh'9"));
    runtime.expectMessage(QStringLiteral("Your Password Has been Changed"));
    typeHere(f, QStringLiteral("\r"));
    EXPECT_TRUE(isLoaded<chpass>());
    EXPECT_TRUE(pw::isPasswordHash(storedHash(QStringLiteral("ADMIN"))));
    EXPECT_FALSE(pw::logIn(QStringLiteral("ADMIN"), QStringLiteral("Secret1")));
    EXPECT_TRUE(pw::logIn(QStringLiteral("ADMIN"), QStringLiteral("FRESH'9")));
    EXPECT_TRUE(pw::logIn(QStringLiteral("other"), QStringLiteral("Secret1")));

    // both boxes empty: the password becomes empty
    gUserID = QStringLiteral("ADMIN");
    f.txtpass.setText(QString());
    f.txtverify.setText(QString());
    runtime.expectMessage(QStringLiteral("Your Password Has been Changed"));
    click(f.apply);
    EXPECT_TRUE(pw::logIn(QStringLiteral("ADMIN"), QString()));

    // Esc closes the window.
    typeHere(f, QStringLiteral("\x1b"));
    EXPECT_FALSE(isLoaded<chpass>());
}
