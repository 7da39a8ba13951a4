// The about box and the tip-of-the-day window.
#include "MainWinFixture.h"

#include "app/frmAbout1.h"
#include "app/frmSplash1.h"
#include "app/frmTip.h"

using namespace ui;

namespace {

// The exact caption shown when no tips file exists in the tips folder. The comparison includes
// both CR LF pairs and the trailing space.
const QString notFound = QStringLiteral(
    "That the TIPOFDAY.TXT file was not found? \r\n\r\nCreate a text file named TIPOFDAY.TXT using NotePad with 1 "
    "tip per line. Then place it in the same directory as the application. ");

} // namespace

class AboutBox : public MainWinTest {};

TEST_F(AboutBox, ShowsTheProductAndOpensTheMakersLinks)
{
    auto& m = showMain();
    // The handler is registered before the menu click that shows the box modally, so it runs while
    // the box is open. Its last step closes the box.
    runtime.onModal<frmAbout1>([](frmAbout1& f) {
        EXPECT_EQ(f.Caption(), "About Corvantis 2.0");
        EXPECT_EQ(f.lblTitle.Caption(), "Corvantis\u2122 2.0");
        EXPECT_EQ(f.Label1.Caption(), "Estimation, Rate Analysis and Project Management Software");
        EXPECT_EQ(f.Label3.ForeColor(), vbBlue);
        EXPECT_EQ(f.Label4.MousePointer(), vbCustom);
        click(f.Label3);
        click(f.Label4);
        typeHere(f, "\r"); // Enter presses OK
    });
    click(m.mnuAbout);
    EXPECT_FALSE(isLoaded<frmAbout1>());
    // Clicking Label3 and then Label4 opens the mail link and then the web link, in that order,
    // through the runtime rather than a real browser.
    EXPECT_EQ(runtime.openedDocuments(), QStringList({frmSplash1::mailLink(), frmSplash1::webLink()}));

    // Esc closes it too
    runtime.onModal<frmAbout1>([](frmAbout1& f) { typeHere(f, "\x1b"); });
    click(m.mnuAbout);
    EXPECT_FALSE(isLoaded<frmAbout1>());
    // Each menu click records one modal run, so two clicks give two entries.
    EXPECT_EQ(runtime.modalRuns(), QStringList({"frmAbout1", "frmAbout1"}));
}

class TipWindow : public MainWinTest {
protected:
    // Each test gets its own share folder under home, and frmTip is pointed at it before any tip
    // form is built. TearDown undoes the setting after each test.
    void SetUp() override
    {
        MainWinTest::SetUp();
        folder = home + "/share";
        QDir().mkpath(folder);
        frmTip::setTipsFolder(folder);
    }
    void TearDown() override
    {
        frmTip::setTipsFolder(QString());
        MainWinTest::TearDown();
    }
    void writeTips(const QByteArray& text) { writeFile(folder + "/TIPOFDAY.TXT", text); }
    // Returns "absent" when the key was never stored, so a test can tell a missing setting from a
    // stored "0" or "1".
    QString setting() { return GetSetting("Options", "Show Tips at Startup", "absent"); }

    QString folder;
};

TEST_F(TipWindow, AMissingTipsFileIsExplained)
{
    auto& f = form<frmTip>();
    EXPECT_EQ(f.lblTipText.Caption(), notFound);
    click(f.cmdNextTip);
    EXPECT_EQ(f.lblTipText.Caption(), notFound);
    EXPECT_TRUE(runtime.messages().empty());
}

TEST_F(TipWindow, AnEmptyTipsFileShowsNothing)
{
    writeTips("");
    auto& f = form<frmTip>();
    EXPECT_TRUE(f.tips().isEmpty());
    EXPECT_EQ(f.lblTipText.Caption(), "");
    click(f.cmdNextTip);
    EXPECT_EQ(f.lblTipText.Caption(), "");
    EXPECT_TRUE(runtime.messages().empty());
}

TEST_F(TipWindow, ShowsARandomLineAndAnotherAtNextTip)
{
    // lines in file order, an empty one among them; Windows line ends are read too
    writeTips("Press F5 for the projects.\r\n\r\nF6 opens the works master.\r\nBack up often.\r\n");
    // The tips shown match a choice of int(r * count) + 1 per random value. With four lines, 0.9
    // gives int(3.6) + 1 = 4, 0.0 gives 1, 0.5 gives 3 and 0.3 gives int(1.2) + 1 = 2.
    runtime.setRandom({0.9, 0.0, 0.5, 0.3});
    auto& f = form<frmTip>();
    EXPECT_EQ(f.tips(), QStringList({"Press F5 for the projects.", "", "F6 opens the works master.", "Back up often."}));
    EXPECT_EQ(f.currentTip(), 4);
    EXPECT_EQ(f.lblTipText.Caption(), "Back up often.");
    click(f.cmdNextTip);
    EXPECT_EQ(f.lblTipText.Caption(), "Press F5 for the projects.");
    click(f.cmdNextTip);
    EXPECT_EQ(f.currentTip(), 3);
    EXPECT_EQ(f.lblTipText.Caption(), "F6 opens the works master.");
    click(f.cmdNextTip);
    EXPECT_EQ(f.currentTip(), 2);
    // Tip 2 is the empty second line of the file, so the caption is empty.
    EXPECT_EQ(f.lblTipText.Caption(), "");
}

TEST_F(TipWindow, AOneLineFileShowsThatLineEveryTime)
{
    writeTips("Only this tip");
    // With a count of 1, every value below 1 gives int(r) + 1 = 1, so the same line shows each
    // time.
    runtime.setRandom({0.99, 0.0, 0.42});
    auto& f = form<frmTip>();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.lblTipText.Caption(), "Only this tip");
        click(f.cmdNextTip);
    }
}

TEST_F(TipWindow, ATipsFileNotInUtf8IsReadAsLatin1)
{
    // Byte 0xE9 is not valid UTF-8 on its own, so the file is read as Latin-1, where that byte is
    // é.
    writeTips("Caf\xe9 prices are rates too.\n");
    auto& f = form<frmTip>();
    EXPECT_EQ(f.lblTipText.Caption(), QString::fromUtf8("Caf\u00e9 prices are rates too."));
}

TEST_F(TipWindow, TheSettingDecidesWhetherATipShows)
{
    writeTips("A tip\n");
    // absent: tips are shown and the setting is written as 1
    EXPECT_EQ(setting(), "absent");
    {
        auto& f = form<frmTip>();
        EXPECT_EQ(f.lblTipText.Caption(), "A tip");
        // With the setting absent, the box is checked but kept hidden, and loading the form stores
        // "1".
        EXPECT_EQ(f.chkloadtipsatstartup.Value(), vbChecked);
        EXPECT_FALSE(f.chkloadtipsatstartup.Visible());
        EXPECT_EQ(setting(), "1");
        // OK unloads this form, so the form below is built afresh and reads the stored "0".
        click(f.cmdOK);
    }
    // 0: no tip, and the setting stays 0
    SaveSetting("Options", "Show Tips at Startup", "0");
    auto& f = form<frmTip>();
    EXPECT_EQ(f.lblTipText.Caption(), "");
    EXPECT_EQ(f.chkloadtipsatstartup.Value(), vbUnchecked);
    EXPECT_EQ(setting(), "0");
}

TEST_F(TipWindow, OnlyOKClosesIt)
{
    writeTips("A tip\n");
    auto& f = form<frmTip>();
    f.Show();
    // The close box leaves the form loaded; only OK, which Esc also presses, unloads it.
    closeBox(f);
    EXPECT_TRUE(isLoaded<frmTip>());
    typeHere(f, "\x1b"); // Esc presses OK
    EXPECT_FALSE(isLoaded<frmTip>());
}

TEST_F(TipWindow, PaintsItselfInTheBackgroundColour)
{
    writeTips("A tip\n");
    gBgColor = RGB(200, 220, 240);
    auto& f = form<frmTip>();
    f.Show();
    EXPECT_EQ(f.BackColor(), RGB(200, 220, 240));
    EXPECT_EQ(f.Caption(), "Tip of the Day");
    EXPECT_EQ(f.Label1.Caption(), "Did you know...");
}

// The tips the program ships: found from the build as from an installed program, and
// every line of the file is a tip worth showing.
class ShippedTips : public MainWinTest {};

TEST_F(ShippedTips, TheTipsWindowShowsATipOfTheShippedFile)
{
    // the source tree's share folder, which the build and the installation carry
    QFile shipped(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/../../../share/TIPOFDAY.TXT");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(shipped.readAll());
    // Dropping CRs and a single final newline keeps the last line break from adding an empty last
    // element.
    text.remove(QLatin1Char('\r'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        EXPECT_FALSE(line.trimmed().isEmpty()) << "an empty line would show as an empty tip";

    // No tips folder is set in this fixture, so this resolves the file that the build or
    // installation carries.
    ASSERT_TRUE(QFileInfo(frmTip::tipsFile()).isFile()) << frmTip::tipsFile().toStdString();
    runtime.setRandom({0.0, 0.999});
    auto& f = form<frmTip>();
    EXPECT_EQ(f.tips(), lines);
    EXPECT_EQ(f.lblTipText.Caption(), lines.first());
    click(f.cmdNextTip);
    EXPECT_EQ(f.lblTipText.Caption(), lines.last());
}
