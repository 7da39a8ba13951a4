// The main window as a user meets it: which menus, buttons, shortcuts and context
// items the rights leave open, where each one leads, the status bar, the caption, the
// background, the help items, log-out and exit.
#include "MainWinFixture.h"

#include "core/Settings.h"
#include "core/frmAbout1.h"
#include "core/frmLogin.h"
#include "core/frmOpt.h"
#include "core/frmSplash1.h"
#include "reports/frmCrMaterials.h"

#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QPalette>
#include <QToolBar>

#include <map>
#include <set>

using namespace ui;

namespace {

// The menu headers and the right each one stands under, as the rights table has it.
const std::map<QString, QString> headerRight{
    {"mnuProjects", "projects"}, {"mnuTender", "tenders"},   {"mnuCon", "contracts"},
    {"mnuSubCon", "subcontracts"}, {"mnuMasters", "masters"}, {"mnuPurchase", "purchase"},
    {"mnuRep", "reports"},       {"mnuReprints", "reprints"}, {"mnuAdmin", "admin"},
};
// Items with a right of their own besides their menu's.
const std::map<QString, QString> itemRight{{"mnuAB", "contracts"}, {"mnuCmp", "contracts"},
                                           {"mnuPopW", "masters"}, {"mnuPopRA", "masters"}};
// Position of each right in the ten-character rights string. "0000000010" has only index 8 set, so
// that user holds contracts alone, and "0010100000" gives purchase and reprints.
const QStringList rightOrder{"projects", "masters",  "purchase",  "reports",   "reprints",
                             "admin",    "delete",   "tenders",   "contracts", "subcontracts"};

// A right is held when its character in the rights string is '1'.
bool holds(const QString& rights, const QString& right)
{
    return rights[int(rightOrder.indexOf(right))] == QLatin1Char('1');
}

// Toolbar buttons and the right each needs ("" none); spacing buttons are left out.
const std::map<int, QString> buttonRight{
    {1, "projects"}, {2, "projects"}, {3, "contracts"}, {5, "masters"}, {6, "masters"},
    {8, "purchase"}, {9, "purchase"}, {10, "purchase"}, {12, "admin"}, {13, "admin"},
    {14, "admin"},   {16, ""},        {17, ""},         {18, ""},      {19, ""},
    {21, ""},
};

// shift is the modifier mask, either 0 or vbCtrlMask.
struct Shortcut {
    int key;
    int shift;
    QString window; // the window it opens
    QString right;
};
// Ctrl with F6 or F7 opens the same window as the bare key, under the same right.
const std::vector<Shortcut> shortcuts{
    {vbKeyF5, 0, "frmProjects", "projects"},   {vbKeyF6, 0, "frmWorks", "masters"},
    {vbKeyF7, 0, "frmRA", "masters"},          {vbKeyF8, 0, "frmEstCr", "reports"},
    {vbKeyF9, 0, "frmCrWorks", "reports"},     {vbKeyF11, 0, "frmCrCrRaesc", "reports"},
    {vbKeyF6, vbCtrlMask, "frmWorks", "masters"}, {vbKeyF7, vbCtrlMask, "frmRA", "masters"},
};

} // namespace

// ---- rights --------------------------------------------------------------------------

class RightsMatrix : public MainWinTest, public ::testing::WithParamInterface<const char*> {};

// Every menu item, toolbar button, shortcut and context item follows its right, with
// every window present, for a set of users.
TEST_P(RightsMatrix, EveryPathFollowsItsRight)
{
    const QString rights = QString::fromLatin1(GetParam());
    // Windows are recorded before the main window is shown. An enabled command also needs its
    // window built, so without this step every command would stay disabled whatever the rights.
    recordEveryWindow();
    setRights(rights);
    auto& m = showMain();

    // menu headers
    for (const auto& [header, right] : headerRight) {
        // The cast fails if the header name is missing or is not a menu, and ASSERT stops the test
        // there rather than dereferencing null.
        auto* menu = dynamic_cast<Menu*>(m.control(header));
        ASSERT_NE(menu, nullptr) << header.toStdString();
        EXPECT_EQ(menu->Enabled(), holds(rights, right)) << header.toStdString();
    }
    // every visible item: reachable when its menus and its own right allow it
    int checked = 0;
    for (Menu* item : m.menuItems()) {
        // Only leaf commands are checked, so top-level headers, hidden items, submenus that hold
        // items and "-" separators are skipped.
        if (!item->ParentMenu() || !item->Visible() || !item->items().empty() || item->Caption() == "-")
            continue;
        bool expected = true;
        // Every ancestor that stands under a rights header must be granted. An item two levels
        // down under Reports, for example, needs the reports right.
        for (Menu* p = item->ParentMenu(); p; p = p->ParentMenu())
            if (headerRight.count(p->Name()))
                expected = expected && holds(rights, headerRight.at(p->Name()));
        if (itemRight.count(item->Name()))
            expected = expected && holds(rights, itemRight.at(item->Name()));
        EXPECT_EQ(item->reachable(), expected) << item->Name().toStdString() << " index " << item->Index();
        ++checked;
    }
    // Guards against the filter skipping everything, which would let the loop pass without
    // checking anything.
    EXPECT_GT(checked, 100);

    // toolbar: enabled by its right; an enabled button opens, a disabled one does nothing
    for (const auto& [button, right] : buttonRight) {
        const bool expected = right.isEmpty() || holds(rights, right);
        EXPECT_EQ(m.Toolbar1.Buttons(button).Enabled(), expected) << "button " << button;
    }
    // Each listed button is clicked the way a user would, and it must open exactly one window when
    // its right is held and nothing otherwise.
    for (int button : {1, 2, 3, 5, 6, 8, 9, 10, 13}) {
        opened.clear();
        m.Toolbar1.userClickButton(button);
        const bool expected = holds(rights, buttonRight.at(button));
        EXPECT_EQ(opened.size(), expected ? 1 : 0) << "button " << button;
    }
    opened.clear();
    // Calling the handler directly goes around the disabled button, yet the command still checks
    // the contracts right.
    m.Toolbar1_ButtonClick(3); // even called straight, the command checks its right
    EXPECT_EQ(opened, holds(rights, "contracts") ? QStringList{"frmPWorks1"} : QStringList{});

    // shortcuts
    for (const Shortcut& s : shortcuts) {
        opened.clear();
        pressKey(m, s.key, s.shift);
        EXPECT_EQ(opened, holds(rights, s.right) ? QStringList{s.window} : QStringList{})
            << "key " << s.key << " shift " << s.shift;
    }

    // the context menu opens for anyone; its two windows follow the masters right
    EXPECT_TRUE(m.mnuPopC.reachable());
    // Both context items are checked. With the masters right, the item is chosen and the
    // right-click must open one window. Without it, the item must be unreachable.
    for (const char* item : {"mnuPopW", "mnuPopRA"}) {
        opened.clear();
        if (holds(rights, "masters")) {
            runtime.choosePopup(item);
            m.userMouse(1, vbRightButton, 0, 600, 600);
            EXPECT_EQ(opened.size(), 1) << item;
        } else {
            EXPECT_FALSE(dynamic_cast<Menu*>(m.control(item))->reachable()) << item;
        }
    }
    runtime.choosePopup("mnuPopC");
    m.userMouse(1, vbRightButton, 0, 600, 600);
    // Choosing the mnuPopC item through a right-click must leave mnuPop as the last popup shown.
    EXPECT_EQ(runtime.popupsShown().last(), "mnuPop");
}

// The users cover every right, no right, each right on its own, and three mixed sets.
// "1000000110", for example, is projects, tenders and contracts.
INSTANTIATE_TEST_SUITE_P(Users, RightsMatrix,
                         ::testing::Values("1111111111", "0000000000", "1000000000", "0100000000", "0010000000",
                                           "0001000000", "0000100000", "0000010000", "0000000100", "0000000010",
                                           "0000000001", "1000000110", "1011111101", "1100000001"));

TEST_F(MainWinTest, AUserWithoutRightsKeepsGraphsUsersHelpExitAndTheOpenButtons)
{
    recordEveryWindow();
    setRights("0000000000");
    auto& m = showMain();
    // These top menus and buttons have no rights header or button right, so they stay open for an
    // empty rights string.
    for (Menu* top : {&m.mnuGraphs, &m.mnuUsers, &m.mnuHelp, &m.mnuX})
        EXPECT_TRUE(top->reachable()) << top->Name().toStdString();
    for (int b : {16, 17, 18, 19, 21})
        EXPECT_TRUE(m.Toolbar1.Buttons(b).Enabled()) << b;
    for (int b : {1, 2, 3, 5, 6, 8, 9, 10, 12, 13, 14})
        EXPECT_FALSE(m.Toolbar1.Buttons(b).Enabled()) << b;
    // Users > "&Open File" is there for a user without the admin right
    EXPECT_TRUE(m.mnuOF.reachable());
    EXPECT_FALSE(m.mnuCData.reachable());
    // Graphs items are open to this user and open their window.
    click(m.mnuEstGrCr);
    EXPECT_EQ(opened, QStringList{"frmEstGraphsCr"});
}

TEST_F(MainWinTest, ProjectsWithoutContractsLeaveButtonThreeAndTheContractItemsClosed)
{
    recordEveryWindow();
    setRights("1000000000");
    auto& m = showMain();
    EXPECT_TRUE(m.mnuProjects.Enabled());
    EXPECT_FALSE(m.mnuCon.Enabled());
    EXPECT_FALSE(m.mnuAB.reachable());
    EXPECT_FALSE(m.mnuCmp.reachable());
    // The graph item stays reachable while the contract items beside it, mnuAB and mnuCmp, are
    // closed, because those two carry the contracts right.
    EXPECT_TRUE(m.mnuCmpGraphs.reachable());
    EXPECT_TRUE(m.Toolbar1.Buttons(1).Enabled());
    EXPECT_TRUE(m.Toolbar1.Buttons(2).Enabled());
    EXPECT_FALSE(m.Toolbar1.Buttons(3).Enabled());
}

TEST_F(MainWinTest, ContractsWithoutProjectsOpenTheMeasuredWorksFromButtonThreeOnly)
{
    recordEveryWindow();
    setRights("0000000010");
    auto& m = showMain();
    EXPECT_FALSE(m.mnuProjects.Enabled());
    EXPECT_FALSE(m.mnuMes.reachable());
    // Button 3 needs only contracts, while the Measurements menu item sits under the closed
    // Projects header.
    clickButton(m.Toolbar1, 3);
    EXPECT_EQ(opened, QStringList{"frmPWorks1"});
}

TEST_F(MainWinTest, CommandsOpenTheirWindowsAndTheSameWindowFromEveryPath)
{
    recordEveryWindow();
    auto& m = showMain();
    // Pairs of menu items that lead to the same window, such as the estimate from two menus, must
    // open the same name.
    const std::vector<std::pair<Menu*, QString>> items{
        {&m.mnuEst, "frmEstCr"},       {&m.mnuRepEst, "frmEstCr"},   {&m.mnuCst, "frmEstCr1"},
        {&m.mnuRepMes, "frmEstCr1"},   {&m.mnuCmp, "frmEstCr2"},     {&m.mnuCmp2, "frmEstCr2"},
        {&m.mnuRMS1, "frmRMS"},        {&m.mnuRMS, "frmRMS"},        {&m.mnuWorks, "frmWorks"},
        {&m.mnuMast, "frmProjects"},   {&m.mnuPDet, "frmPDetails"},  {&m.mnuTruss, "frmTruss"},
        {&m.mnuExport, "frmExportProjects"}, {&m.mnuPayments, "frmPayments"}, {&m.mnuRPay, "frmRPayments"},
        {&m.mnuUM, "frmUsers"},        {&m.mnuOpt, "frmOpt"},        {&m.mnuCInfo, "frmCInfo"},
        {&m.mnuCpass, "chpass"},       {&m.mnuAbout, "frmAbout1"},   {&m.mnumat, "frmMaterials"},
        {&m.mnuCltLbl, "frmCRClients"}, {&m.mnuCmpGrCr, "frmCmpGraphsCr"},
    };
    for (const auto& [item, window] : items) {
        opened.clear();
        click(*item);
        EXPECT_EQ(opened, QStringList{window}) << item->Name().toStdString();
    }
    opened.clear();
    clickButton(m.Toolbar1, 5);
    runtime.choosePopup("mnuPopW");
    m.userMouse(1, vbRightButton, 0, 300, 300);
    // The toolbar button and the context item each open frmWorks, so the window is recorded twice.
    EXPECT_EQ(opened, QStringList({"frmWorks", "frmWorks"}));
}

TEST_F(MainWinTest, HiddenItemsNeverShow)
{
    recordEveryWindow();
    auto& m = showMain();
    // The check covers both the menu's own flag and its QAction, so the item cannot show through
    // the widget either.
    for (Menu* hidden : {&m.mnufloors, &m.mnuNotes, &m.mnusep1, &m.mnutips, &m.mnuPop}) {
        EXPECT_FALSE(hidden->Visible()) << hidden->Name().toStdString();
        EXPECT_FALSE(hidden->action()->isVisible()) << hidden->Name().toStdString();
    }
    EXPECT_FALSE(m.mnutips.reachable());
    // "Company &Info" is hidden in the design and shown by the activation
    EXPECT_TRUE(m.mnuCInfo.Visible());
}

// Enabled means built and allowed: a window not built yet is a disabled command that
// says so, whatever the rights.
TEST_F(MainWinTest, CommandsOfWindowsNotBuiltAreDisabledWithTheirReason)
{
    // No windows are recorded here, so only windows the program really builds count as built.
    auto& m = showMain();
    int notBuilt = 0;
    for (Menu* item : m.menuItems()) {
        const commands::Command* c = commands::find(item->Name());
        // Items without a command are skipped, and so are items with Index() >= 0, which are
        // members of indexed menu groups.
        if (!c || item->Index() >= 0)
            continue;
        // A command with no window counts as built.
        const bool built = c->window.isEmpty() || commands::built(c->window);
        EXPECT_EQ(item->Enabled(), built) << item->Name().toStdString();
        EXPECT_EQ(item->ToolTipText(), built ? QString() : commands::notAvailableText()) << item->Name().toStdString();
        notBuilt += built ? 0 : 1;
    }
    EXPECT_GT(notBuilt, 0);
    // the windows built here are open to a user with every right
    for (Menu* item : {&m.mnuOpt, &m.mnuUM, &m.mnuCInfo, &m.mnuCpass, &m.mnulog, &m.mnuAbout})
        EXPECT_TRUE(item->reachable()) << item->Name().toStdString();
    EXPECT_TRUE(m.Toolbar1.Buttons(13).Enabled());
    EXPECT_EQ(m.Toolbar1.Buttons(13).ToolTipText(), "Options");
    // An empty command id marks a separator. Every other button is enabled and tipped exactly as
    // its command's availability says.
    for (int b = 1; b <= 21; ++b) {
        const QString id = commands::toolbarCommand(b);
        if (id.isEmpty()) {
            EXPECT_TRUE(m.Toolbar1.Buttons(b).separator()) << b;
            continue;
        }
        const bool available = commands::available(id);
        EXPECT_EQ(m.Toolbar1.Buttons(b).Enabled(), available) << b;
        EXPECT_EQ(m.Toolbar1.Buttons(b).ToolTipText(), available ? commands::toolbarTip(b) : commands::notAvailableText())
            << b;
    }
    // and once a window is there, its command opens it
    if (!commands::built("frmWorks")) {
        EXPECT_FALSE(m.mnuWorks.Enabled());
        recordWindow("frmWorks");
        m.applyRights();
        EXPECT_TRUE(m.mnuWorks.Enabled());
        EXPECT_TRUE(m.Toolbar1.Buttons(5).Enabled());
        EXPECT_EQ(m.Toolbar1.Buttons(5).ToolTipText(), "Works");
        click(m.mnuWorks);
        EXPECT_EQ(opened, QStringList{"frmWorks"});
    }
}

TEST_F(MainWinTest, ToolbarTipsAndPictures)
{
    auto& m = showMain();
    const std::map<int, QString> tips{
        {1, "New or existing projects."}, {2, "Project Works"}, {3, "Measurements"}, {5, "Works"},
        {6, "Rate Analysis"}, {8, "Purchase Requests"}, {9, "Purchase Orders"}, {10, "Receiving Lists"},
        {12, "Backup Data"}, {13, "Options"}, {14, "Payments"}, {16, "User Guide"}, {17, "Demo"},
        {18, "Contact Us"}, {19, "Visit Us"}, {21, "Exit"},
    };
    // There are 21 buttons, five of them separators. Button b is the action at b - 1, so every
    // button with a tip must carry an icon.
    ASSERT_EQ(m.Toolbar1.ButtonCount(), 21);
    for (int b : {4, 7, 11, 15, 20})
        EXPECT_TRUE(m.Toolbar1.Buttons(b).separator()) << b;
    auto* bar = qobject_cast<QToolBar*>(m.Toolbar1.widget());
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> actions = bar->actions();
    ASSERT_EQ(actions.size(), 21);
    for (const auto& [b, tip] : tips) {
        EXPECT_EQ(commands::toolbarTip(b), tip) << b;
        EXPECT_FALSE(actions[b - 1]->icon().isNull()) << b;
    }
}

// ---- status bar, caption, activation --------------------------------------------------

TEST_F(MainWinTest, StatusBarShowsDateTimeOrganisationUserAndDataFolder)
{
    auto& m = showMain();
    // Panels are numbered from 1: date, time, organisation, user id and data folder.
    ASSERT_EQ(m.sb1.PanelCount(), 5);
    EXPECT_EQ(m.sb1.PanelText(1), "07/03/2026");
    EXPECT_EQ(m.sb1.PanelText(2), "09:15 AM");
    EXPECT_EQ(m.sb1.PanelText(3), "Hillside Builders");
    EXPECT_EQ(m.sb1.PanelText(4), "ANITA");
    EXPECT_EQ(m.sb1.PanelText(5), home);
    // The caption carries the database path in square brackets.
    EXPECT_EQ(m.Caption(), "Corvantis 2.0 [" + gDBPath + "]");
}

TEST_F(MainWinTest, EveryModalWindowClosingActivatesTheMainWindowAgain)
{
    auto& m = showMain();
    // While the About box is open, the handler switches the user and removes all rights. Closing
    // the box reactivates the main window, which must show the new user and close the menus and
    // buttons again.
    runtime.onModal<frmAbout1>([](frmAbout1& about) {
        // while the box is open, another user logs in and the rights change
        gUserID = QStringLiteral("BHARAT");
        setRights("0000000000");
        click(about.cmdOK);
    });
    click(m.mnuAbout);
    EXPECT_EQ(m.sb1.PanelText(4), "BHARAT");
    EXPECT_FALSE(m.mnuProjects.Enabled());
    EXPECT_FALSE(m.Toolbar1.Buttons(13).Enabled());
}

TEST_F(MainWinTest, LogoutAndLoginAsAnotherUserChangesMenusAndPanel)
{
    // Builds a login row with a hashed password and one boolean column per right. Each column is
    // taken from the matching character of clerkRights.
    std::vector<std::pair<QString, db::Value>> fields{{"UID", QStringLiteral("CLERK")},
                                                      {"PWD", pw::hashPassword(QStringLiteral("ledger"))}};
    const QString clerkRights = QStringLiteral("0010100000"); // purchase and reprints
    for (std::size_t i = 0; i < pw::rightColumns().size(); ++i)
        fields.emplace_back(QString::fromLatin1(pw::rightColumns()[i].column), clerkRights[int(i)] == QLatin1Char('1'));
    TestData::insert(QStringLiteral("login"), fields);

    auto& m = showMain();
    EXPECT_TRUE(m.mnuAdmin.Enabled());
    runtime.onModal<frmLogin>([](frmLogin& f) {
        type(f.txtUserName, "CLERK");
        type(f.txtPassword, "ledger");
        click(f.cmdOK);
    });
    // F12 logs out and runs only the login dialog. The new user's rights then replace the full
    // rights the window opened with.
    pressKey(m, vbKeyF12);
    EXPECT_EQ(runtime.modalRuns(), QStringList{"frmLogin"});
    EXPECT_EQ(m.sb1.PanelText(4), "CLERK");
    EXPECT_FALSE(m.mnuAdmin.Enabled());
    EXPECT_FALSE(m.mnuProjects.Enabled());
    EXPECT_TRUE(m.mnuPurchase.Enabled());
    EXPECT_TRUE(m.mnuReprints.Enabled());
    EXPECT_FALSE(m.Toolbar1.Buttons(12).Enabled());
}

// ---- background ------------------------------------------------------------------------

namespace {

bool hasPicture(QWidget* w)
{
    // A tiled background shows as a texture on the Window brush, so a null texture means no
    // picture.
    return !w->palette().brush(QPalette::Window).texture().isNull();
}

void writePicture(const QString& path)
{
    // A small solid image saved as JPG, enough for the loader to find a picture.
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(QColor(20, 140, 60));
    ASSERT_TRUE(img.save(path, "JPG"));
}

} // namespace

TEST_F(MainWinTest, WithoutAPictureTheClientAreaIsPlainGrey)
{
    auto& m = showMain();
    QWidget* client = m.clientArea();
    EXPECT_FALSE(hasPicture(client));
    EXPECT_EQ(client->palette().color(QPalette::Window), QColor(128, 128, 128));
}

TEST_F(MainWinTest, BackgroundPictureIsTiledAtLoadAndFollowsTheOptionsChange)
{
    // The picture is written before showMain, so the load-time check finds and tiles it.
    writePicture(settings::backgroundPicturePath());
    auto& m = showMain();
    QWidget* client = m.clientArea();
    EXPECT_TRUE(hasPicture(client));

    // the options window removes the picture: the next activation clears it once
    QFile::remove(settings::backgroundPicturePath());
    // The flag makes the next activation reload the background. The activation clears the flag, so
    // the reload happens once.
    gBgChanged = true;
    m.activate();
    EXPECT_FALSE(gBgChanged);
    EXPECT_FALSE(hasPicture(client));
    EXPECT_EQ(client->palette().color(QPalette::Window), QColor(128, 128, 128));
    EXPECT_EQ(m.WindowState(), vbNormal); // repainted, not minimised

    // a picture put back is left alone until the change is flagged
    writePicture(settings::backgroundPicturePath());
    // Without the flag, activation does not look at the file again, even though a picture is back.
    m.activate();
    EXPECT_FALSE(hasPicture(client));
    gBgChanged = true;
    m.activate();
    EXPECT_TRUE(hasPicture(client));
}

// ---- help, links, exit -----------------------------------------------------------------

TEST_F(MainWinTest, HelpDocumentsAndLinksGoToTheDesktop)
{
    auto& m = showMain();
    const QString share = shareFolder();
    // The expected list follows the order of these actions. F1 and button 16 both open the help
    // file, mnuInfo and button 18 open the mail link, and mnuWww and button 19 open the web link.
    pressKey(m, vbKeyF1);
    click(m.mnufeatures);
    pressKey(m, vbKeyF2);
    click(m.mnuS1(0));
    click(m.mnuS1(6));
    click(m.mnuS1(11));
    click(m.mnuWww);
    click(m.mnuInfo);
    clickButton(m.Toolbar1, 16);
    clickButton(m.Toolbar1, 18);
    clickButton(m.Toolbar1, 19);
    EXPECT_EQ(runtime.openedDocuments(),
              QStringList({share + "/Corvantis.chm", share + "/Sample Reports/corvantis.htm",
                           share + "/Corvantis FAQ.pdf", share + "/Sample Reports/detailed.pdf",
                           share + "/Sample Reports/mb.pdf", share + "/Sample Reports/rlist.pdf",
                           frmSplash1::webLink(), frmSplash1::mailLink(), share + "/Corvantis.chm",
                           frmSplash1::mailLink(), frmSplash1::webLink()}));
    EXPECT_TRUE(frmSplash1::mailLink().startsWith("mailto:"));
    // mid(7) drops the seven characters of "mailto:", leaving the address the menu shows.
    EXPECT_EQ(m.mnuInfo.Caption(), frmSplash1::mailLink().mid(7));
    EXPECT_TRUE(frmSplash1::webLink().endsWith(m.mnuWww.Caption()));
    EXPECT_EQ(m.mnuS1(6).Caption(), "Measuremet Book");
}

TEST_F(MainWinTest, TheTutorialRunsNothing)
{
    auto& m = showMain();
    // Each message is expected before the action that shows it, once for F3 and once for button
    // 17, and neither action opens a document.
    runtime.expectMessage("Not available in this version");
    pressKey(m, vbKeyF3);
    runtime.expectMessage("Not available in this version");
    clickButton(m.Toolbar1, 17);
    EXPECT_TRUE(runtime.openedDocuments().isEmpty());
}

TEST_F(MainWinTest, EveryWayOutEndsTheProgramWithoutAQuestion)
{
    using Way = std::function<void(MDIMain&)>;
    // Each way out must throw ProgramEnded and show no confirmation message.
    const std::vector<std::pair<const char*, Way>> ways{
        {"top-level Exit", [](MDIMain& m) { click(m.mnuX); }},
        {"Users > Exit", [](MDIMain& m) { click(m.mnuExit); }},
        {"F4", [](MDIMain& m) { pressKey(m, vbKeyF4); }},
        {"button 21", [](MDIMain& m) { clickButton(m.Toolbar1, 21); }},
        {"close box", [](MDIMain& m) { closeBox(m); }},
    };
    for (const auto& [name, way] : ways) {
        auto& m = showMain();
        EXPECT_THROW(way(m), ProgramEnded) << name;
        EXPECT_TRUE(runtime.messages().empty()) << name;
        // Forms are reset between ways, so each way starts from a fresh main window.
        resetForms();
    }
}

// The materials list is a built report: the Reports menu opens the real viewer window.
TEST_F(MainWinTest, ReportsMaterialsOpensTheMaterialsList)
{
    auto& m = showMain();
    ASSERT_TRUE(m.mnumate.Enabled());
    bool shown = false;
    // The handler only notes that the modal window ran and checks its caption. It closes nothing.
    runtime.onModal<frmCrMaterials>([&](frmCrMaterials& f) {
        shown = true;
        EXPECT_EQ(f.Caption(), QStringLiteral("Materials"));
    });
    click(m.mnumate);
    EXPECT_TRUE(shown);

    // Index 3, reports, is the only right missing. Re-applying the rights must close the materials
    // item, which sits under the Reports header.
    setRights(QStringLiteral("1110111111")); // no reports right
    m.applyRights();
    EXPECT_FALSE(m.mnumate.reachable());
}
