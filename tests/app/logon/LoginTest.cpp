// Password hashes, the log-in window and the splash window.
#include "LogonFixture.h"

#include "app/frmLogin.h"
#include "app/frmSplash1.h"

#include <sodium.h>

using namespace ui;

// ---- password hashes ------------------------------------------------------------

class Passwords : public LogonTest {};

TEST_F(Passwords, StoredFormIsAnArgon2idHashOfTheFoldedPassword)
{
    // With the fixture's cheapest limits, hashPassword returns libsodium's Argon2id string form,
    // which starts with the algorithm tag and carries its own salt and limits, so verification
    // needs nothing else stored beside it.
    const QString hash = pw::hashPassword(QStringLiteral("Secret1"));
    EXPECT_TRUE(hash.startsWith(QLatin1String("$argon2id$"))) << hash.toStdString();
    EXPECT_FALSE(hash.contains(QLatin1String("Secret1"), Qt::CaseInsensitive));
    EXPECT_TRUE(pw::isPasswordHash(hash));
    // salted: the same password never gives the same text twice
    EXPECT_NE(hash, pw::hashPassword(QStringLiteral("Secret1")));
    // the hash is of the upper-case form
    const QByteArray folded = QByteArrayLiteral("SECRET1");
    // crypto_pwhash_str_verify returns 0 only when the given bytes hash to the stored string, so
    // this proves that the upper-case form of the password was hashed, not the text as typed.
    EXPECT_EQ(crypto_pwhash_str_verify(hash.toLatin1().constData(), folded.constData(), folded.size()), 0);
}

// Each stored password is hashed, then checked against a typed one; verifyPassword upper-cases the
// typed text the same way before it verifies.
TEST_F(Passwords, ComparedWithoutRegardToLetterCaseInAnyScript)
{
    struct Case {
        const char* stored;
        const char* typed;
        bool matches;
    };
    // Upper-casing is full Unicode: "straße" becomes "STRASSE", so it matches a typed "STRASSE".
    // Accents are kept, so "pässword" and "passwörd" stay different; a trailing space counts, and
    // an empty password hashed and typed empty matches.
    const Case cases[] = {
        {"Secret1", "Secret1", true},
        {"Secret1", "SECRET1", true},
        {"Secret1", "secret1", true},
        {"Secret1", "Secret2", false},
        {"Secret1", "Secret1 ", false},
        {"Secret1", "", false},
        {"", "", true},
        {"émile", "ÉMILE", true},
        {"straße", "STRASSE", true},
        {"pässword", "passwörd", false},
        {"it's", "IT'S", true},
    };
    for (const Case& c : cases) {
        const QString hash = pw::hashPassword(QString::fromUtf8(c.stored));
        EXPECT_EQ(pw::verifyPassword(QString::fromUtf8(c.typed), hash), c.matches)
            << c.stored << " / " << c.typed;
    }
}

TEST_F(Passwords, AStoredTextThatIsNoHashMatchesNothing)
{
    // Each text is verified against itself, so a plain stored password, an empty value, a bare
    // algorithm tag or a string of another Argon2 variant is refused rather than compared as plain
    // text.
    for (const char* stored : {"Secret1", "", "$argon2id$", "$argon2i$v=19$m=8,t=1,p=1$xx$yy"})
        EXPECT_FALSE(pw::verifyPassword(QString::fromUtf8(stored), QString::fromUtf8(stored))) << stored;
}

TEST_F(Passwords, LimitsAreSettingsAndOldHashesStillVerify)
{
    const QString cheap = pw::hashPassword(QStringLiteral("abc"));
    // The memory limit is given in bytes but appears in the hash in KiB, so m=8 is 8 KiB at one
    // pass.
    EXPECT_TRUE(cheap.contains(QLatin1String("m=8,t=1,"))) << cheap.toStdString();

    // 16 * 1024 bytes shows as m=16; the two checks below show that a hash made under older,
    // cheaper limits still verifies after the limits change.
    pw::setHashLimits(pw::HashLimits{2, 16 * 1024});
    const QString dearer = pw::hashPassword(QStringLiteral("abc"));
    EXPECT_TRUE(dearer.contains(QLatin1String("m=16,t=2,"))) << dearer.toStdString();
    EXPECT_TRUE(pw::verifyPassword(QStringLiteral("ABC"), cheap));
    EXPECT_TRUE(pw::verifyPassword(QStringLiteral("abc"), dearer));

    // below the minimum is raised to it
    pw::setHashLimits(pw::HashLimits{0, 1});
    EXPECT_EQ(pw::hashLimits().ops, pw::minimumHashLimits().ops);
    EXPECT_EQ(pw::hashLimits().mem, pw::minimumHashLimits().mem);
}

TEST_F(Passwords, LimitsComeFromTheEnvironmentWhenNotFixed)
{
    qputenv("CORVANTIS_PWHASH_OPS", "3");
    qputenv("CORVANTIS_PWHASH_MEM", "32768");
    // With no fixed limits, hashLimits reads the environment on each call; the later change of the
    // ops variable takes effect with no new setHashLimits call. Here 32768 bytes gives m=32 and 3
    // ops gives t=3.
    pw::setHashLimits(std::nullopt);
    EXPECT_EQ(pw::hashLimits().ops, 3u);
    EXPECT_EQ(pw::hashLimits().mem, 32768u);
    EXPECT_TRUE(pw::hashPassword(QStringLiteral("x")).contains(QLatin1String("m=32,t=3,")));

    // not numbers: the library's interactive limits
    qputenv("CORVANTIS_PWHASH_OPS", "many");
    qunsetenv("CORVANTIS_PWHASH_MEM");
    EXPECT_EQ(pw::hashLimits().ops, static_cast<unsigned long long>(crypto_pwhash_opslimit_interactive()));
    EXPECT_EQ(pw::hashLimits().mem, crypto_pwhash_memlimit_interactive());
    // Unset so the variable does not carry over into later tests that expect the fixed cheap
    // limits.
    qunsetenv("CORVANTIS_PWHASH_OPS");
}

TEST_F(Passwords, BuiltInAccountInAnyLetterCase)
{
    // The built-in ID matches in any letter case but is not trimmed and must be whole, so a
    // trailing space, a missing last letter or another ID is refused.
    for (const char* uid : {"Mirendale", "MIRENDALE", "mirendale", "mIrEnDaLe"})
        EXPECT_TRUE(pw::isBuiltInAccount(QString::fromUtf8(uid))) << uid;
    for (const char* uid : {"Mirendale ", " Mirendale", "Mirendal", "", "ADMIN"})
        EXPECT_FALSE(pw::isBuiltInAccount(QString::fromUtf8(uid))) << uid;
}

// ---- the log-in window --------------------------------------------------------------

class LoginWindow : public LogonTest {};

TEST_F(LoginWindow, SucceedsExactlyWhenTheIDAndPasswordMatchAStoredAccount)
{
    addUser(QStringLiteral("ADMIN"), QStringLiteral("Secret1"), allRights);
    addUser(QStringLiteral("O'Brien"), QStringLiteral("it's mine"), allRights);
    addUser(QStringLiteral("clerk"), QStringLiteral("x"), allRights);
    struct Case {
        const char* uid;
        const char* password;
        // The ID is matched without regard to case, but the session takes the stored form, so
        // "admin" logs in as "ADMIN".
        const char* loggedInAs; // nullptr: refused
    };
    const Case cases[] = {
        {"ADMIN", "Secret1", "ADMIN"},
        {"admin", "SECRET1", "ADMIN"},
        {"Admin", "secret1", "ADMIN"},
        {"ADMIN", "Secret", nullptr},
        {"ADMIN", "", nullptr},
        {" ADMIN", "Secret1", nullptr},
        {"ADMIN ", "Secret1", nullptr},
        {"NOBODY", "Secret1", nullptr},
        {"", "", nullptr},
        {"O'Brien", "IT'S MINE", "O'Brien"},
        {"o'brien", "it's mine", "O'Brien"},
        {"O'Brien", "it", nullptr},
        {"' or '1'='1", "' or '1'='1", nullptr},
        {"ADMIN' --", "", nullptr},
        {"clerk' or UID='ADMIN", "x", nullptr},
        {"%", "x", nullptr},
        {"cler_", "x", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.uid) + " / " + c.password);
        // Set before each try so that a refusal can be seen to leave the logged-in ID unchanged.
        gUserID = QStringLiteral("before");
        auto& f = form<frmLogin>();
        type(f.txtUserName, QString::fromUtf8(c.uid));
        type(f.txtPassword, QString::fromUtf8(c.password));
        if (!c.loggedInAs) {
            runtime.expectMessage(QStringLiteral("Invalid User Name or Password, try again!"));
            click(f.cmdOK);
            EXPECT_TRUE(isLoaded<frmLogin>());
            EXPECT_EQ(gUserID, QStringLiteral("before"));
            // A refused log-in keeps the window loaded, so it is reset to give the next case a
            // fresh window.
            resetForms();
        } else {
            click(f.cmdOK);
            EXPECT_FALSE(isLoaded<frmLogin>());
            EXPECT_EQ(gUserID, QString::fromUtf8(c.loggedInAs));
        }
    }
}

TEST_F(LoginWindow, SuccessLoadsTheTenRightsOfTheAccount)
{
    const QString patterns[] = {QStringLiteral("1010011001"), QStringLiteral("0101100110"), allRights, noRights};
    int n = 0;
    for (const QString& rights : patterns) {
        const QString uid = QStringLiteral("user%1").arg(++n);
        addUser(uid, QStringLiteral("pw"), rights);
        // The global rights are first set to the opposite of the account's, so that a success can
        // be seen to overwrite all ten.
        setGlobalRights(rights == allRights ? noRights : allRights);
        auto& f = form<frmLogin>();
        type(f.txtUserName, uid);
        type(f.txtPassword, QStringLiteral("pw\r")); // Enter presses OK
        EXPECT_FALSE(isLoaded<frmLogin>());
        EXPECT_EQ(gUserID, uid);
        EXPECT_EQ(globalRights(), rights);
    }
}

TEST_F(LoginWindow, ARefusalKeepsTheWindowWithThePasswordSelected)
{
    addUser(QStringLiteral("ADMIN"), QStringLiteral("Secret1"), noRights);
    gUserID = QStringLiteral("previous");
    setGlobalRights(QStringLiteral("1100110011"));

    auto& f = form<frmLogin>();
    f.Show();
    type(f.txtUserName, QStringLiteral("ADMIN"));
    type(f.txtPassword, QStringLiteral("wrong"));
    runtime.expectMessage(QStringLiteral("Invalid User Name or Password, try again!"));
    click(f.cmdOK);

    ASSERT_EQ(runtime.messages().size(), 1u);
    EXPECT_EQ(runtime.messages()[0].title, QStringLiteral("Login"));
    // The low three bits of the message style hold the button set; only an OK button is shown.
    EXPECT_EQ(runtime.messages()[0].buttons & 7, vbOKOnly);
    EXPECT_TRUE(isLoaded<frmLogin>());
    EXPECT_EQ(runtime.focused(), &f.txtPassword);
    EXPECT_EQ(f.txtPassword.SelStart(), 0);
    // The whole wrong password, 5 characters, is selected, so typing the next try replaces it.
    EXPECT_EQ(f.txtPassword.SelLength(), 5);
    EXPECT_EQ(gUserID, QStringLiteral("previous"));
    EXPECT_EQ(globalRights(), QStringLiteral("1100110011"));

    // the next try replaces the selected text
    typeHere(f, QStringLiteral("secret1"));
    EXPECT_EQ(f.txtPassword.Text(), QStringLiteral("secret1"));
    click(f.cmdOK);
    EXPECT_FALSE(isLoaded<frmLogin>());
    EXPECT_EQ(globalRights(), noRights);
}

TEST_F(LoginWindow, OnlyASuccessfulLogInOrCancelLeavesIt)
{
    addUser(QStringLiteral("ADMIN"), QStringLiteral("Secret1"));
    auto& f = form<frmLogin>();
    f.Show();
    // The close box neither closes nor hides the window, and Unload returns false while it stays
    // loaded.
    closeBox(f);
    EXPECT_TRUE(isLoaded<frmLogin>());
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(f.Unload());
    EXPECT_TRUE(isLoaded<frmLogin>());

    type(f.txtUserName, QStringLiteral("ADMIN"));
    // Esc ends the whole program through ProgramEnded instead of only closing the window; since
    // SetUp logs nobody in, the user ID stays empty.
    EXPECT_THROW(typeHere(f, QStringLiteral("\x1b")), ProgramEnded); // Esc is Cancel
    EXPECT_TRUE(runtime.endedWith().has_value());
    EXPECT_TRUE(gUserID.isEmpty());
}

TEST_F(LoginWindow, ModalRunReturnsAfterTheLogInAndNoTipShowsAPassword)
{
    addUser(QStringLiteral("ADMIN"), QStringLiteral("Secret1"), QStringLiteral("1000000001"));
    gBgColor = RGB(10, 20, 30);
    int runs = 0;
    runtime.onModal<frmLogin>([&](frmLogin& f) {
        ++runs;
        EXPECT_EQ(f.Caption(), QStringLiteral("Login"));
        EXPECT_EQ(f.BackColor(), RGB(10, 20, 30));
        // The ID box's tip names the default user, while the password box has no tip and masks
        // each character with "*".
        EXPECT_EQ(f.txtUserName.ToolTipText(), QStringLiteral("Default User: ADMIN"));
        EXPECT_TRUE(f.txtPassword.ToolTipText().isEmpty());
        EXPECT_EQ(f.txtPassword.PasswordChar(), QStringLiteral("*"));
        EXPECT_EQ(f.lblLabels(0).Caption(), QStringLiteral("&User Name:"));
        EXPECT_EQ(f.lblLabels(1).Caption(), QStringLiteral("&Password:"));
        type(f.txtUserName, QStringLiteral("admin"));
        type(f.txtPassword, QStringLiteral("SECRET1"));
        click(f.cmdOK);
    });
    // showModal returns only once the OK inside the modal run has logged in and unloaded the
    // window, with no message shown.
    form<frmLogin>().showModal();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(isLoaded<frmLogin>());
    EXPECT_EQ(gUserID, QStringLiteral("ADMIN"));
    EXPECT_EQ(globalRights(), QStringLiteral("1000000001"));
    EXPECT_TRUE(runtime.messages().empty());
}

// ---- the splash window ------------------------------------------------------------------

class SplashWindow : public LogonTest {};

TEST_F(SplashWindow, ClosesByItselfAfterThreeSecondsShowingTheOrganisation)
{
    gOrgName = QStringLiteral("Acme Builders");
    runtime.onModal<frmSplash1>([&](frmSplash1& f) {
        EXPECT_EQ(f.lblCompanyName.Caption(), QStringLiteral("Acme Builders"));
        EXPECT_EQ(f.Label5.Caption(), QStringLiteral("Estimation, Rate Analysis and Project Management Software"));
        EXPECT_EQ(f.lblLicenseTo.Caption(), QStringLiteral("Specially Designed For:"));
        // At 2999 ms the window is still loaded, and one more millisecond closes it, so it closes
        // at exactly 3000 ms after it was shown.
        runtime.advance(2999);
        EXPECT_TRUE(isLoaded<frmSplash1>());
        runtime.advance(1);
        EXPECT_FALSE(isLoaded<frmSplash1>());
    });
    form<frmSplash1>().showModal();
    EXPECT_FALSE(isLoaded<frmSplash1>());
    EXPECT_EQ(runtime.modalRuns(), QStringList{QStringLiteral("frmSplash1")});
}

TEST_F(SplashWindow, AKeyOrAClickOnItsFrameClosesItEarlier)
{
    runtime.onModal<frmSplash1>([&](frmSplash1& f) {
        // After 1000 ms, with the timer still running, a key pressed on the window closes it at
        // once.
        runtime.advance(1000);
        typeHere(f, QStringLiteral("q"));
        EXPECT_FALSE(isLoaded<frmSplash1>());
    });
    form<frmSplash1>().showModal();

    runtime.onModal<frmSplash1>([&](frmSplash1& f) {
        click(f.Frame1);
        EXPECT_FALSE(isLoaded<frmSplash1>());
    });
    form<frmSplash1>().showModal();
    // Two runs are recorded because each showModal loads a fresh splash window.
    EXPECT_EQ(runtime.modalRuns().size(), 2);
}

TEST_F(SplashWindow, TheMakersLinksOpenWithTheDesktopAndTheSplashStays)
{
    runtime.onModal<frmSplash1>([&](frmSplash1& f) {
        // Each label hands its link to the desktop to open, web link first and mail link second,
        // and the splash stays until its timer runs out.
        click(f.Label7);
        click(f.Label4);
        EXPECT_TRUE(isLoaded<frmSplash1>());
        runtime.advance(3000);
        EXPECT_FALSE(isLoaded<frmSplash1>());
    });
    form<frmSplash1>().showModal();
    EXPECT_EQ(runtime.openedDocuments(), (QStringList{frmSplash1::webLink(), frmSplash1::mailLink()}));
    EXPECT_TRUE(frmSplash1::webLink().startsWith(QLatin1String("https://")));
    EXPECT_TRUE(frmSplash1::mailLink().startsWith(QLatin1String("mailto:")));
}
