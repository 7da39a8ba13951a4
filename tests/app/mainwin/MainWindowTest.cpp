// The main window as a user meets it: which menus, buttons, shortcuts and context
// items the rights leave open, where each one leads, the status bar, the caption, the
// background, the help items, log-out and exit.
#include "MainWinFixture.h"

#include "core/Settings.h"
#include "app/frmAbout1.h"
#include "app/frmLogin.h"
#include "admin/frmOpt.h"
#include "app/frmSplash1.h"
#include "reports/frmCrMaterials.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QPalette>
#include <QToolBar>

#include <algorithm>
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
// Position of each right in a rights string, first character first. In "0100000000" only index 1
// is '1', so that user holds masters alone. Every string given to setRights and every RightsMatrix
// parameter follows this order.
const QStringList rightOrder{"projects", "masters",  "purchase",  "reports",   "reprints",
                             "admin",    "delete",   "tenders",   "contracts", "subcontracts"};

// True when the character at the right's position is '1'. For "1000000110" it holds for projects,
// tenders and contracts and for nothing else. Every caller in this file passes a name taken from
// rightOrder. The empty right of some toolbar buttons is caught by isEmpty before this is reached.
bool holds(const QString& rights, const QString& right)
{
    return rights[int(rightOrder.indexOf(right))] == QLatin1Char('1');
}

// Toolbar buttons and the right each needs ("" none); spacing buttons and the
// tutorial, which never runs, are left out.
const std::map<int, QString> buttonRight{
    {1, "projects"}, {2, "projects"}, {3, "contracts"}, {5, "masters"}, {6, "masters"},
    {8, "purchase"}, {9, "purchase"}, {10, "purchase"}, {12, "admin"}, {13, "admin"},
    {14, "admin"},   {16, ""},        {18, ""},         {19, ""},      {21, ""},
};

// The documents of the Help menu as the program looks for them.
const QStringList everyDocument{
    "Corvantis.chm",              "Corvantis FAQ.pdf",          "Sample Reports/corvantis.htm",
    "Sample Reports/detailed.pdf", "Sample Reports/abstract.pdf", "Sample Reports/summary.pdf",
    "Sample Reports/materials.pdf", "Sample Reports/labours.pdf", "Sample Reports/ra.pdf",
    "Sample Reports/mb.pdf",      "Sample Reports/ca.pdf",      "Sample Reports/bill.pdf",
    "Sample Reports/preq.pdf",    "Sample Reports/po.pdf",      "Sample Reports/rlist.pdf",
};

// Documents installed in a folder of the test's own, which the program looks in while
// this lives.
class InstalledDocuments {
public:
    // Creates the folder, writes every listed file and points the commands at the folder. The Help
    // items then find their documents for as long as the object lives. An empty list gives a
    // folder with no documents, and that is what leaves the document commands disabled in the
    // not-installed test.
    InstalledDocuments(const QString& folder, const QStringList& files) : folder_(folder)
    {
        QDir().mkpath(folder);
        add(files);
        commands::setDocumentFolder(folder);
    }
    // Resets the document folder to an empty QString, so a later test does not see this test's
    // documents.
    ~InstalledDocuments() { commands::setDocumentFolder(QString()); }
    // Writes each name below the folder with the same short content. The help tests depend only on
    // the files being there: the not-installed test adds two later and then sees exactly those two
    // open.
    void add(const QStringList& files)
    {
        for (const QString& f : files)
            writeFile(folder_ + "/" + f, "a document");
    }
    // The full path in the form runtime.openedDocuments() reports an opened document, which the
    // help tests compare against.
    QString path(const QString& file) const { return folder_ + "/" + file; }

private:
    QString folder_;
};

// One keyboard shortcut of the main window: the key code, the shift mask passed with it (0 for
// none, vbCtrlMask for Ctrl), the name of the window it must open and the right it needs.
struct Shortcut {
    int key;
    int shift;
    QString window; // the window it opens
    QString right;
};
// F6 and Ctrl+F6 both lead to frmWorks, and F7 and Ctrl+F7 both lead to frmRA. The matrix
// therefore also checks that the Ctrl variant follows the same right as the plain key.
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
    // The parameter is a rights string in rightOrder order. Every window is recorded and the
    // rights are set before showMain, so an item's state turns on its rights alone and each window
    // a command opens lands in `opened`.
    const QString rights = QString::fromLatin1(GetParam());
    recordEveryWindow();
    // All Help documents are installed, so the document items and button 16 are enabled and only
    // rights decide what is reachable.
    InstalledDocuments docs(home + "/share", everyDocument);
    setRights(rights);
    auto& m = showMain();

    // menu headers
    for (const auto& [header, right] : headerRight) {
        // A header that is missing, or is not a Menu, stops the test here instead of dereferencing
        // a null pointer below.
        auto* menu = dynamic_cast<Menu*>(m.control(header));
        ASSERT_NE(menu, nullptr) << header.toStdString();
        EXPECT_EQ(menu->Enabled(), holds(rights, right)) << header.toStdString();
    }
    // every visible item: reachable when its menus and its own right allow it
    int checked = 0;
    for (Menu* item : m.menuItems()) {
        // Skips top-level headers, which are checked above, and also hidden items, items that only
        // hold a submenu, and separators captioned "-". What remains are the leaf commands a user
        // can click.
        if (!item->ParentMenu() || !item->Visible() || !item->items().empty() || item->Caption() == "-")
            continue;
        // The expected state is the AND of the right of every ancestor found in headerRight, then
        // of the item's own right in itemRight. mnuCmp, for one, needs contracts on top of its
        // menus' rights, so a projects-only user loses it, as the projects-only test below also
        // expects.
        bool expected = true;
        for (Menu* p = item->ParentMenu(); p; p = p->ParentMenu())
            if (headerRight.count(p->Name()))
                expected = expected && holds(rights, headerRight.at(p->Name()));
        if (itemRight.count(item->Name()))
            expected = expected && holds(rights, itemRight.at(item->Name()));
        // mnuHD is expected closed for every user, whatever the rights say.
        if (item == &m.mnuHD)
            expected = false; // the tutorial program is never run
        // Index tells apart the items of a control array that share one Name, such as the mnuS1
        // sample-report items.
        EXPECT_EQ(item->reachable(), expected) << item->Name().toStdString() << " index " << item->Index();
        ++checked;
    }
    // A floor on the number of leaf items compared, so the loop cannot pass by skipping
    // everything, for instance if menuItems() came back empty.
    EXPECT_GT(checked, 100);

    // toolbar: enabled by its right; an enabled button opens, a disabled one does nothing
    for (const auto& [button, right] : buttonRight) {
        // A button with the empty right is enabled for every user; every other button follows
        // holds.
        const bool expected = right.isEmpty() || holds(rights, right);
        EXPECT_EQ(m.Toolbar1.Buttons(button).Enabled(), expected) << "button " << button;
    }
    // Button 17 is in no table: it stays disabled whatever the rights.
    EXPECT_FALSE(m.Toolbar1.Buttons(17).Enabled());
    // Only buttons that open a window are clicked here. Buttons 16, 18 and 19 open documents or
    // links and 21 ends the program, and `opened` would record none of them. `opened` is cleared
    // each time so the count is per button: one window when the right is held, none otherwise.
    for (int button : {1, 2, 3, 5, 6, 8, 9, 10, 13}) {
        opened.clear();
        m.Toolbar1.userClickButton(button);
        const bool expected = holds(rights, buttonRight.at(button));
        EXPECT_EQ(opened.size(), expected ? 1 : 0) << "button " << button;
    }
    opened.clear();
    // Calling the click handler directly goes past the disabled toolbar button. An empty `opened`
    // without the contracts right therefore shows that the command itself refuses; with the right,
    // frmPWorks1 opens.
    m.Toolbar1_ButtonClick(3); // even called straight, the command checks its right
    EXPECT_EQ(opened, holds(rights, "contracts") ? QStringList{"frmPWorks1"} : QStringList{});

    // shortcuts
    for (const Shortcut& s : shortcuts) {
        opened.clear();
        // Each shortcut opens exactly its own window when its right is held, and nothing
        // otherwise.
        pressKey(m, s.key, s.shift);
        EXPECT_EQ(opened, holds(rights, s.right) ? QStringList{s.window} : QStringList{})
            << "key " << s.key << " shift " << s.shift;
    }

    // the context menu opens for anyone; its two windows follow the masters right
    EXPECT_TRUE(m.mnuPopC.reachable());
    // With the masters right, choosePopup sets which popup item the coming right click will
    // choose. The right click at 600, 600 then shows the popup, and the chosen item must open one
    // window. Without the right, the test checks only that the item is unreachable.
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
    // Whatever the rights, the right click shows the mnuPop menu, which HiddenItemsNeverShow
    // expects to stay hidden from the menu bar.
    runtime.choosePopup("mnuPopC");
    m.userMouse(1, vbRightButton, 0, 600, 600);
    EXPECT_EQ(runtime.popupsShown().last(), "mnuPop");
}

// One user with every right, one with none, each of the ten rights alone, and three mixes.
// "1000000110" is projects, tenders and contracts. "1011111101" is every right but masters and
// contracts. "1100000001" is projects, masters and subcontracts.
INSTANTIATE_TEST_SUITE_P(Users, RightsMatrix,
                         ::testing::Values("1111111111", "0000000000", "1000000000", "0100000000", "0010000000",
                                           "0001000000", "0000100000", "0000010000", "0000000100", "0000000010",
                                           "0000000001", "1000000110", "1011111101", "1100000001"));

// A user whose rights string is all zeros.
TEST_F(MainWinTest, AUserWithoutRightsKeepsGraphsUsersHelpExitAndTheOpenButtons)
{
    recordEveryWindow();
    InstalledDocuments docs(home + "/share", everyDocument);
    setRights("0000000000");
    auto& m = showMain();
    // Graphs, Users, Help and the top-level exit item stay reachable for this user; none of them
    // is tied to a right in headerRight.
    for (Menu* top : {&m.mnuGraphs, &m.mnuUsers, &m.mnuHelp, &m.mnuX})
        EXPECT_TRUE(top->reachable()) << top->Name().toStdString();
    // These are exactly the buttons with the empty right in buttonRight. Every button listed with
    // a right is disabled for this user.
    for (int b : {16, 18, 19, 21})
        EXPECT_TRUE(m.Toolbar1.Buttons(b).Enabled()) << b;
    for (int b : {1, 2, 3, 5, 6, 8, 9, 10, 12, 13, 14})
        EXPECT_FALSE(m.Toolbar1.Buttons(b).Enabled()) << b;
    // Users > "&Open File" is there for a user without the admin right
    EXPECT_TRUE(m.mnuOF.reachable());
    // mnuCData, by contrast, is closed for the same user.
    EXPECT_FALSE(m.mnuCData.reachable());
    // A graph item is not only enabled for this user: clicking it opens its window.
    click(m.mnuEstGrCr);
    EXPECT_EQ(opened, QStringList{"frmEstGraphsCr"});
}

// Projects alone. The projects menu and buttons 1 and 2 are open. The contracts menu, button 3 and
// the items with a contracts right of their own (mnuAB, mnuCmp) stay closed. mnuCmpGraphs has no
// own right in itemRight and stays reachable.
TEST_F(MainWinTest, ProjectsWithoutContractsLeaveButtonThreeAndTheContractItemsClosed)
{
    recordEveryWindow();
    setRights("1000000000");
    auto& m = showMain();
    EXPECT_TRUE(m.mnuProjects.Enabled());
    EXPECT_FALSE(m.mnuCon.Enabled());
    EXPECT_FALSE(m.mnuAB.reachable());
    EXPECT_FALSE(m.mnuCmp.reachable());
    EXPECT_TRUE(m.mnuCmpGraphs.reachable());
    EXPECT_TRUE(m.Toolbar1.Buttons(1).Enabled());
    EXPECT_TRUE(m.Toolbar1.Buttons(2).Enabled());
    EXPECT_FALSE(m.Toolbar1.Buttons(3).Enabled());
}

// Contracts alone. The projects menu and mnuMes are closed, yet button 3 needs only contracts in
// buttonRight and still opens frmPWorks1.
TEST_F(MainWinTest, ContractsWithoutProjectsOpenTheMeasuredWorksFromButtonThreeOnly)
{
    recordEveryWindow();
    setRights("0000000010");
    auto& m = showMain();
    EXPECT_FALSE(m.mnuProjects.Enabled());
    EXPECT_FALSE(m.mnuMes.reachable());
    clickButton(m.Toolbar1, 3);
    EXPECT_EQ(opened, QStringList{"frmPWorks1"});
}

// Each pair is a command and the window it opens. Several windows are reached by two commands,
// such as frmEstCr from mnuEst and mnuRepEst, and both must name the same window. No rights are
// set, so the test expects the fixture's user to reach every one of these items.
TEST_F(MainWinTest, CommandsOpenTheirWindowsAndTheSameWindowFromEveryPath)
{
    recordEveryWindow();
    auto& m = showMain();
    const std::vector<std::pair<Menu*, QString>> items{
        {&m.mnuEst, "frmEstCr"},       {&m.mnuRepEst, "frmEstCr"},   {&m.mnuCst, "frmEstCr1"},
        {&m.mnuRepMes, "frmEstCr1"},   {&m.mnuCmp, "frmEstCr2"},     {&m.mnuCmp2, "frmEstCr2"},
        {&m.mnuRMS1, "frmRMS"},        {&m.mnuRMS, "frmRMS"},        {&m.mnuWorks, "frmWorks"},
        {&m.mnuMast, "frmProjects"},   {&m.mnuPDet, "frmPDetails"},  {&m.mnuTruss, "frmTruss"},
        {&m.mnuExport, "frmExportProjects"}, {&m.mnuPayments, "frmPayments"}, {&m.mnuRPay, "frmRPayments"},
        {&m.mnuUM, "frmUsers"},        {&m.mnuOpt, "frmOpt"},        {&m.mnuCInfo, "frmCInfo"},
        {&m.mnuCpass, "chpass"},       {&m.mnuAbout, "frmAbout1"},   {&m.mnumat, "frmMaterials"},
        {&m.mnuCltLbl, "frmCRClients"}, {&m.mnuCmpGrCr, "frmCmpGraphsCr"}, {&m.mnuTR, "frmPTR"},
    };
    for (const auto& [item, window] : items) {
        // Cleared before each click, so each command is held to exactly one window.
        opened.clear();
        click(*item);
        EXPECT_EQ(opened, QStringList{window}) << item->Name().toStdString();
    }
    // Button 5 and the popup item mnuPopW open the same frmWorks, one entry each, in that order.
    opened.clear();
    clickButton(m.Toolbar1, 5);
    runtime.choosePopup("mnuPopW");
    m.userMouse(1, vbRightButton, 0, 300, 300);
    EXPECT_EQ(opened, QStringList({"frmWorks", "frmWorks"}));
}

TEST_F(MainWinTest, HiddenItemsNeverShow)
{
    recordEveryWindow();
    auto& m = showMain();
    // Both the Menu's Visible and its QAction's isVisible are checked, so the hidden state reaches
    // the Qt menu the user sees and not only the wrapper.
    for (Menu* hidden : {&m.mnufloors, &m.mnuNotes, &m.mnusep1, &m.mnutips, &m.mnuPop}) {
        EXPECT_FALSE(hidden->Visible()) << hidden->Name().toStdString();
        EXPECT_FALSE(hidden->action()->isVisible()) << hidden->Name().toStdString();
    }
    // mnutips is not only hidden: it cannot be reached either.
    EXPECT_FALSE(m.mnutips.reachable());
    // "Company &Info" is hidden in the design and shown by the activation
    EXPECT_TRUE(m.mnuCInfo.Visible());
}

// Enabled means built and allowed: a window not built yet is a disabled command that
// says so, whatever the rights, and a built one is open.
namespace {

// Commands whose windows are not built yet. The work that builds one of these windows
// moves its commands to the list of built ones.
const std::vector<std::pair<QString, QString>> notBuiltYet{
};
// Commands that work in this version.
const QStringList builtNow{
    "mnuCustomers", "mnuCnt", "mnuSup", "mnuEng", "mnuConc", "mnuFin", "mnufrm", "mnushut",
    "mnumat",       "mnuLab", "mnuMachines", "mnuMetals", "mnumate", "mnuOF", "mnuCpass",
    "mnulog",       "mnuUM",  "mnuCData", "mnuCD", "mnubk", "mnuOpt", "mnuCInfo",
    "mnuAbout",     "mnuWww", "mnuInfo", "mnuX", "mnuExit", "mnuPopC",
    "mnusr",        "mnuCRates",   "mnuMast", "mnuPDet", "mnufloors",
    "mnuRA1",       "mnuPopRA",    "mnuPRM",  "mnuPRL", "mnuPRMac",
    "mnuWorks",     "mnuPopW",     "mnuWCats", "mnuWT",
    "mnuTruss",     "mnuPWorks",   "mnuEst",  "mnuRepEst",
    "mnuStructures", "mnuSections", "mnuPG",   "mnuPTypes", "mnuRates",
    "mnuExport",    "mnuMes",      "mnuTC",   "mnuTR",
    "mnuBillCont",  "mnuBillSub",  "mnuAB",        "mnuPayments",
    "mnuRWorks",    "mnuWTypes",   "mnuWMaterials", "mnuWLabours", "mnuLabours", "mnuMet",
    "mnuOpenings",  "mnuConcretes", "mnuCRCrates", "mnuCRCratesI", "mnuCRSrates", "mnuCRSratesI",
    "mnuSupLbl",    "mnuContLbl",  "mnuCltLbl",   "mnuRa",
    "mnuPReq",      "mnuPo",       "mnuPRec",
    "mnuRMS",       "mnuRMS1",      "mnuRPay",     "mnuRPO",     "mnuRPRec",    "mnuRPReq",
    "mnuRBC",       "mnuRSB",      "mnuRAB",
    "mnuEstGraphs", "mnuActGraphs", "mnuCmpGraphs", "mnuEstGrCr", "mnuActGrCr", "mnuCmpGrCr",
};

} // namespace

TEST_F(MainWinTest, CommandsOfWindowsNotBuiltAreDisabledWithTheirReason)
{
    auto& m = showMain();
    // The reason a disabled command gives, both on the wrapper's ToolTipText and on its QAction's
    // tooltip.
    const QString reason = QStringLiteral("Not available in this version");
    for (const auto& [id, window] : notBuiltYet) {
        auto* item = dynamic_cast<Menu*>(m.control(id));
        ASSERT_NE(item, nullptr) << id.toStdString();
        EXPECT_FALSE(item->Enabled()) << id.toStdString();
        EXPECT_EQ(item->ToolTipText(), reason) << id.toStdString();
        EXPECT_EQ(item->action()->toolTip(), reason) << id.toStdString();
    }
    // Every command in builtNow must be enabled and carry an empty tooltip, so no reason text is
    // left on it.
    for (const QString& id : builtNow) {
        auto* item = dynamic_cast<Menu*>(m.control(id));
        ASSERT_NE(item, nullptr) << id.toStdString();
        EXPECT_TRUE(item->Enabled()) << id.toStdString();
        EXPECT_EQ(item->ToolTipText(), QString()) << id.toStdString();
    }
    // the toolbar: every button's window is built, so each keeps its tip
    const std::map<int, QString> open{{1, "New or existing projects."}, {2, "Project Works"}, {3, "Measurements"}, {5, "Works"}, {6, "Rate Analysis"}, {8, "Purchase Requests"}, {9, "Purchase Orders"}, {10, "Receiving Lists"}, {12, "Backup Data"}, {13, "Options"}, {14, "Payments"}, {18, "Contact Us"}, {19, "Visit Us"}, {21, "Exit"}};
    // Button 16 is left out because this test installs no documents. Button 17 is left out because
    // the tutorial stays disabled for every user.
    for (const auto& [b, tip] : open) {
        EXPECT_TRUE(m.Toolbar1.Buttons(b).Enabled()) << b;
        EXPECT_EQ(m.Toolbar1.Buttons(b).ToolTipText(), tip) << b;
    }

    // once a window is there, its commands open it: a program built without any window
    // first, then the one window put in
    commands::installWindows({});
    m.applyRights();
    EXPECT_FALSE(m.mnuRMS1.Enabled());
    EXPECT_EQ(m.mnuRMS1.ToolTipText(), reason);
    recordWindow("frmRMS");
    m.applyRights();
    EXPECT_TRUE(m.mnuRMS1.Enabled());
    EXPECT_EQ(m.mnuRMS1.ToolTipText(), QString());
    click(m.mnuRMS1);
    EXPECT_EQ(opened, QStringList({"frmRMS"}));
}

namespace {

// How much of a picture shows: the sum of its opacity.
double coverage(const QImage& img)
{
    // Adds the alpha of every pixel, 0 to 255 each. A fully opaque 24 by 24 picture gives 576 ×
    // 255 = 146880.
    double sum = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            sum += qAlpha(img.pixel(x, y));
    return sum;
}

// The strongest colour of the pixels that show (HSV saturation, 0 to 255).
int strongestColour(const QImage& img)
{
    // Fully transparent pixels are skipped because their colour cannot be seen. A grey pixel has
    // saturation 0, so an all-grey picture returns 0.
    int most = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = QColor::fromRgba(img.pixel(x, y));
            if (c.alpha() > 0)
                most = std::max(most, c.hsvSaturation());
        }
    return most;
}

QImage picture(const QAction* a, QIcon::Mode mode)
{
    // Renders the action's icon at 24 by 24 in the given mode and converts it to ARGB32, so the
    // two readers above always get an alpha channel.
    return a->icon().pixmap(24, 24, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST_F(MainWinTest, ToolbarButtonsShowTheirTipsAndPictures)
{
    recordEveryWindow();
    InstalledDocuments docs(home + "/share", everyDocument);
    auto& m = showMain();
    const std::map<int, QString> tips{
        {1, "New or existing projects."}, {2, "Project Works"}, {3, "Measurements"}, {5, "Works"},
        {6, "Rate Analysis"}, {8, "Purchase Requests"}, {9, "Purchase Orders"}, {10, "Receiving Lists"},
        {12, "Backup Data"}, {13, "Options"}, {14, "Payments"}, {16, "User Guide"},
        {17, "Not available in this version"}, {18, "Contact Us"}, {19, "Visit Us"}, {21, "Exit"},
    };
    // 21 buttons, separators included. Button b is action b − 1, because toolbar buttons count
    // from 1 and QList from 0.
    ASSERT_EQ(m.Toolbar1.ButtonCount(), 21);
    auto* bar = qobject_cast<QToolBar*>(m.Toolbar1.widget());
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> actions = bar->actions();
    ASSERT_EQ(actions.size(), 21);
    // The five spacing buttons must be separators both in the wrapper and in the QToolBar.
    for (int b : {4, 7, 11, 15, 20}) {
        EXPECT_TRUE(m.Toolbar1.Buttons(b).separator()) << b;
        EXPECT_TRUE(actions[b - 1]->isSeparator()) << b;
    }
    // Every other button has its tip and a picture. Button 17 shows the disabled reason even with
    // every window recorded.
    for (const auto& [b, tip] : tips) {
        EXPECT_EQ(actions[b - 1]->toolTip(), tip) << b;
        EXPECT_FALSE(actions[b - 1]->icon().isNull()) << b;
    }
}

// A button that cannot be pressed must look it: its picture turns grey and faint.
TEST_F(MainWinTest, DisabledToolbarPicturesAreGreyedOut)
{
    // No windows are recorded and no rights set, and neither matters here. Both pictures are
    // rendered from the icon's own Normal and Disabled modes, whatever state the button is in.
    auto& m = showMain();
    auto* bar = qobject_cast<QToolBar*>(m.Toolbar1.widget());
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> actions = bar->actions();
    ASSERT_EQ(actions.size(), 21);
    for (int b = 1; b <= 21; ++b) {
        if (m.Toolbar1.Buttons(b).separator())
            continue;
        const QImage normal = picture(actions[b - 1], QIcon::Normal);
        const QImage disabled = picture(actions[b - 1], QIcon::Disabled);
        ASSERT_FALSE(normal.isNull()) << b;
        ASSERT_EQ(disabled.size(), normal.size()) << b;
        // The disabled picture must differ from the normal one. It may keep no more than 60% of
        // the normal opacity: a normal total of 146880 allows at most 88128. No pixel may have a
        // saturation above 8 of 255.
        EXPECT_NE(disabled, normal) << b;
        EXPECT_LE(coverage(disabled), 0.6 * coverage(normal)) << "button " << b << " is not fainter";
        EXPECT_LE(strongestColour(disabled), 8) << "button " << b << " is not grey";
    }
}

// ---- status bar, caption, activation --------------------------------------------------

TEST_F(MainWinTest, StatusBarShowsDateTimeOrganisationUserAndDataFolder)
{
    auto& m = showMain();
    // Five panels counted from 1: date, time, organisation, user and data folder. The expected
    // texts come from the fixture's clock, organisation, user and home. The caption puts the open
    // data file's path in brackets after the program title.
    ASSERT_EQ(m.sb1.PanelCount(), 5);
    EXPECT_EQ(m.sb1.PanelText(1), "07/03/2026");
    EXPECT_EQ(m.sb1.PanelText(2), "09:15 AM");
    EXPECT_EQ(m.sb1.PanelText(3), "Hillside Builders");
    EXPECT_EQ(m.sb1.PanelText(4), "ANITA");
    EXPECT_EQ(m.sb1.PanelText(5), home);
    EXPECT_EQ(m.Caption(), "Corvantis 2.0 [" + gDBPath + "]");
}

TEST_F(MainWinTest, EveryModalWindowClosingActivatesTheMainWindowAgain)
{
    auto& m = showMain();
    // The handler runs while the About box is modal: it switches the user and takes away every
    // right before pressing OK. After the box closes, panel 4, the Projects menu and admin button
    // 13 must show the new state. The main window must therefore read the user and rights again
    // when it is activated.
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
    // A login row for CLERK: the hashed password, plus one boolean column per right in
    // pw::rightColumns() order, each taken from clerkRights character by character.
    std::vector<std::pair<QString, db::Value>> fields{{"UID", QStringLiteral("CLERK")},
                                                      {"PWD", pw::hashPassword(QStringLiteral("ledger"))}};
    const QString clerkRights = QStringLiteral("0010100000"); // purchase and reprints
    for (std::size_t i = 0; i < pw::rightColumns().size(); ++i)
        fields.emplace_back(QString::fromLatin1(pw::rightColumns()[i].column), clerkRights[int(i)] == QLatin1Char('1'));
    TestData::insert(QStringLiteral("login"), fields);

    auto& m = showMain();
    // The fixture's user still holds admin before logging out.
    EXPECT_TRUE(m.mnuAdmin.Enabled());
    runtime.onModal<frmLogin>([](frmLogin& f) {
        type(f.txtUserName, "CLERK");
        type(f.txtPassword, "ledger");
        click(f.cmdOK);
    });
    // F12 runs the log-in window, where the handler logs in as CLERK. It must be the only modal
    // run. Afterwards the panel, the menus and admin button 12 follow CLERK's rights.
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
    // True when the Window brush carries a texture, which is how a tiled picture shows; a plain
    // colour has none.
    return !w->palette().brush(QPalette::Window).texture().isNull();
}

void writePicture(const QString& path)
{
    // A 40 by 30 solid picture, saved as JPG at the given path. A failed save ends only this
    // helper, because ASSERT in a void function returns from it.
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(QColor(20, 140, 60));
    ASSERT_TRUE(img.save(path, "JPG"));
}

} // namespace

TEST_F(MainWinTest, WithoutAPictureTheClientAreaIsPlainGrey)
{
    auto& m = showMain();
    // Without a picture file the client area has no texture, and its Window colour is the grey
    // (128, 128, 128).
    QWidget* client = m.clientArea();
    EXPECT_FALSE(hasPicture(client));
    EXPECT_EQ(client->palette().color(QPalette::Window), QColor(128, 128, 128));
}

TEST_F(MainWinTest, BackgroundPictureIsTiledAtLoadAndFollowsTheOptionsChange)
{
    // The picture is written before showMain, so loading the window already tiles it.
    writePicture(settings::backgroundPicturePath());
    auto& m = showMain();
    QWidget* client = m.clientArea();
    EXPECT_TRUE(hasPicture(client));

    // the options window removes the picture: the next activation clears it once
    QFile::remove(settings::backgroundPicturePath());
    // gBgChanged stands for the options window's change. activate applies it once and clears the
    // flag, so the picture is removed and the area goes back to grey.
    gBgChanged = true;
    m.activate();
    EXPECT_FALSE(gBgChanged);
    EXPECT_FALSE(hasPicture(client));
    EXPECT_EQ(client->palette().color(QPalette::Window), QColor(128, 128, 128));
    // The repaint must leave the window in its normal state, not minimised.
    EXPECT_EQ(m.WindowState(), vbNormal); // repainted, not minimised

    // a picture put back is left alone until the change is flagged
    writePicture(settings::backgroundPicturePath());
    m.activate();
    EXPECT_FALSE(hasPicture(client));
    gBgChanged = true;
    m.activate();
    EXPECT_TRUE(hasPicture(client));
}

// ---- help, links, exit -----------------------------------------------------------------

TEST_F(MainWinTest, HelpDocumentsAndLinksGoToTheDesktop)
{
    InstalledDocuments docs(home + "/share", everyDocument);
    auto& m = showMain();
    // The order of these actions fixes the order of openedDocuments below. mnuS1(i) opens
    // everyDocument[i + 3], so 0 gives detailed.pdf, 6 gives mb.pdf and 11 gives rlist.pdf. Button
    // 16 opens the same help file as F1, and 18 and 19 open the mail and web links.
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
              QStringList({docs.path("Corvantis.chm"), docs.path("Sample Reports/corvantis.htm"),
                           docs.path("Corvantis FAQ.pdf"), docs.path("Sample Reports/detailed.pdf"),
                           docs.path("Sample Reports/mb.pdf"), docs.path("Sample Reports/rlist.pdf"),
                           frmSplash1::webLink(), frmSplash1::mailLink(), docs.path("Corvantis.chm"),
                           frmSplash1::mailLink(), frmSplash1::webLink()}));
    // Every document and link goes to the desktop without any message.
    EXPECT_TRUE(runtime.messages().empty());
    EXPECT_TRUE(frmSplash1::mailLink().startsWith("mailto:"));
    // mnuInfo's caption is the mail link without its 7-character "mailto:" prefix. The web item's
    // caption is the tail of the web link.
    EXPECT_EQ(m.mnuInfo.Caption(), frmSplash1::mailLink().mid(7));
    EXPECT_TRUE(frmSplash1::webLink().endsWith(m.mnuWww.Caption()));
    EXPECT_EQ(m.mnuS1(6).Caption(), "Measuremet Book");
}

// A document that is not installed is a command that says so; one installed later is
// open at the next activation.
TEST_F(MainWinTest, HelpDocumentsNotInstalledAreDisabledWithTheirReason)
{
    // An installed folder with no documents in it.
    InstalledDocuments docs(home + "/share", {});
    auto& m = showMain();
    const QString reason = QStringLiteral("Not available in this version");
    std::vector<Menu*> items{&m.mnuHC, &m.mnufeatures, &m.mnuFAQ};
    // The twelve sample-report items, indices 0 to 11.
    for (int i = 0; i < 12; ++i)
        items.push_back(&m.mnuS1(i));
    for (Menu* item : items) {
        EXPECT_FALSE(item->Enabled()) << item->Name().toStdString() << " " << item->Index();
        EXPECT_EQ(item->ToolTipText(), reason) << item->Name().toStdString() << " " << item->Index();
    }
    EXPECT_FALSE(m.Toolbar1.Buttons(16).Enabled());
    EXPECT_EQ(m.Toolbar1.Buttons(16).ToolTipText(), reason);
    // With nothing installed, F1, F2 and a direct call of the handler for mnuS1(6) open nothing
    // and show no message.
    pressKey(m, vbKeyF1);
    pressKey(m, vbKeyF2);
    m.mnuS1_Click(6);
    EXPECT_TRUE(runtime.openedDocuments().isEmpty());
    EXPECT_TRUE(runtime.messages().empty());

    // Two documents are added, and activate checks again what is installed. Their two items open.
    // Items whose files are still absent stay disabled, such as mnuS1(5) and mnuS1(7) next to
    // mnuS1(6). Button 16 also stays disabled, because its document is the help file.
    docs.add({"Corvantis FAQ.pdf", "Sample Reports/mb.pdf"});
    m.activate();
    EXPECT_TRUE(m.mnuFAQ.Enabled());
    EXPECT_EQ(m.mnuFAQ.ToolTipText(), QString());
    EXPECT_TRUE(m.mnuS1(6).Enabled());
    EXPECT_EQ(m.mnuS1(6).ToolTipText(), QString());
    for (Menu* still : {&m.mnuHC, &m.mnufeatures, &m.mnuS1(5), &m.mnuS1(7)})
        EXPECT_FALSE(still->Enabled()) << still->Name().toStdString() << " " << still->Index();
    EXPECT_FALSE(m.Toolbar1.Buttons(16).Enabled());
    pressKey(m, vbKeyF2);
    click(m.mnuS1(6));
    EXPECT_EQ(runtime.openedDocuments(), QStringList({docs.path("Corvantis FAQ.pdf"), docs.path("Sample Reports/mb.pdf")}));
}

// No program file is ever run: the tutorial is a command that says so.
TEST_F(MainWinTest, TheTutorialRunsNothing)
{
    recordEveryWindow();
    // Program files are installed in the document folder, yet mnuHD and button 17 stay disabled
    // with the reason.
    InstalledDocuments docs(home + "/share", everyDocument + QStringList{"Demo.exe", "Tutorial/Demo.exe"});
    auto& m = showMain();
    EXPECT_FALSE(m.mnuHD.Enabled());
    EXPECT_EQ(m.mnuHD.ToolTipText(), "Not available in this version");
    EXPECT_FALSE(m.Toolbar1.Buttons(17).Enabled());
    EXPECT_EQ(m.Toolbar1.Buttons(17).ToolTipText(), "Not available in this version");
    // F3 and a direct click of button 17 do nothing at all, not even show a message.
    pressKey(m, vbKeyF3);
    m.Toolbar1_ButtonClick(17);
    EXPECT_TRUE(runtime.openedDocuments().isEmpty());
    EXPECT_TRUE(runtime.messages().empty());
    // reached all the same, it says so and runs nothing
    runtime.expectMessage("Not available in this version");
    m.mnuHD_Click();
    EXPECT_TRUE(runtime.openedDocuments().isEmpty());
}

TEST_F(MainWinTest, EveryWayOutEndsTheProgramWithoutAQuestion)
{
    using Way = std::function<void(MDIMain&)>;
    // Each way out is tried on a fresh main window. It must end the program by throwing
    // ProgramEnded and show no message, so no question is asked. resetForms clears the forms so
    // the next showMain starts anew.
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
        resetForms();
    }
}

// The materials list is a built report: the Reports menu opens the real viewer window.
TEST_F(MainWinTest, ReportsMaterialsOpensTheMaterialsList)
{
    auto& m = showMain();
    ASSERT_TRUE(m.mnumate.Enabled());
    bool shown = false;
    // The handler records that the materials window ran modally with the caption "Materials".
    runtime.onModal<frmCrMaterials>([&](frmCrMaterials& f) {
        shown = true;
        EXPECT_EQ(f.Caption(), QStringLiteral("Materials"));
    });
    click(m.mnumate);
    EXPECT_TRUE(shown);

    // "1110111111" has a '0' only at the reports position, so after applyRights the item can no
    // longer be reached.
    setRights(QStringLiteral("1110111111")); // no reports right
    m.applyRights();
    EXPECT_FALSE(m.mnumate.reachable());
}
