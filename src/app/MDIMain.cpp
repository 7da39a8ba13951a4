/*
 * Builds the main window and carries out the commands it offers. design() makes the toolbar,
 * status bar and menus from one spec list, and wires every item and button with a command to
 * runCommand, which checks commands::allowed before opening a window or calling a member action.
 * applyRights runs on each activation to enable items and set their tool tips. The data-file
 * actions follow one pattern: save the globals gDataSource, gDBPath and gDataDir, close the
 * connections, do the work, then reconnect, restoring the saved globals when something throws.
 * Help items pass documents and links to the desktop.
 */
#include "app/MDIMain.h"

#include "app/Commands.h"
#include "app/ProductEmblem.h"
#include "app/frmAbout1.h"
#include "app/frmSplash1.h"
#include "core/DataFile.h"
#include "core/Desktop.h"
#include "core/Settings.h"
#include "core/db/Connection.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QPalette>
#include <QSaveFile>
#include <QStyle>
#include <QToolBar>
#include <QUrl>
#include <QWidget>

#include <exception>
#include <map>
#include <optional>
#include <stdexcept>

using namespace ui;

namespace {

// Description and pattern pairs are separated by bars; FilterIndex 1 in the dialogs selects the
// first pair, the .mdb files.
const QString kFilter = QStringLiteral("Corvantis Files(*.mdb)|*.mdb|Corvantis Files(*.kdf)|*.kdf");

// A function-local static keeps the value that setCommandLine stores. An empty optional means the
// real arguments are used. An override of an empty string still wins and gives an empty command
// line.
std::optional<QString>& commandLineOverride()
{
    static std::optional<QString> text;
    return text;
}

// Checks the three known error types in turn and returns the number the first match carries; any
// other exception gives 0. Only the compact failure message shows it.
int errorNumber(const std::exception& e)
{
    if (auto* d = dynamic_cast<const db::Error*>(&e))
        return d->number();
    if (auto* c = dynamic_cast<const CancelError*>(&e))
        return c->number();
    if (auto* u = dynamic_cast<const UiError*>(&e))
        return u->number();
    return 0;
}

// canonicalFilePath resolves links but is empty for a file that does not exist, so the absolute
// path is used then, and two spellings of a missing file still compare equal.
QString canonical(const QString& path)
{
    const QFileInfo fi(path);
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? fi.absoluteFilePath() : c;
}

// Both connections are open on the file the variables name.
bool connectedTo(const QString& path)
{
    // Both gConn and cn1 must be open and on the same canonical file, so "./a.mdb" and its
    // absolute form count as the same file.
    const QString want = canonical(path);
    return gConn.isOpen() && cn1.isOpen() && canonical(gConn.path()) == want && canonical(cn1.path()) == want;
}

QString password()
{
    // The global password when one is set, otherwise db::defaultPassword().
    return gDBPassword.isEmpty() ? db::defaultPassword() : gDBPassword;
}

// The width and height in pixels of every toolbar picture.
constexpr int kPictureSize = 24;

// A picture for a toolbar button: the desktop theme's icon, else the style's own.
QPixmap buttonPicture(const char* themeName, QStyle::StandardPixmap fallback)
{
    // fromTheme gives a null icon when the desktop theme has no icon of that name, so the style's
    // standard icon stands in.
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(themeName));
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(fallback);
    return icon.pixmap(kPictureSize, kPictureSize);
}

// The disabled form of a picture: grey and faint. The style's own disabled form only
// changes the colours, so a picture that is mostly grey or white already looked the
// same whether its button could be pressed or not.
QPixmap greyedOut(const QPixmap& picture)
{
    // Converting to ARGB32 makes each scan line an array of QRgb that can be rewritten in place.
    // For example, pixel (200, 100, 50) with alpha 255 becomes grey qGray = (2200+1600+250)/32 =
    // 126 with alpha 255*2/5 = 102.
    QImage img = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 5);
        }
    }
    QPixmap out = QPixmap::fromImage(img);
    // Carries the original's device pixel ratio over, so the disabled picture draws at the same
    // size as the normal one.
    out.setDevicePixelRatio(picture.devicePixelRatio());
    return out;
}

QIcon buttonIcon(const QPixmap& picture)
{
    // With an explicit Disabled pixmap, Qt shows that pixmap for a disabled button instead of
    // deriving its own.
    QIcon icon;
    icon.addPixmap(picture, QIcon::Normal);
    icon.addPixmap(greyedOut(picture), QIcon::Disabled);
    return icon;
}

// Buttons 1 to 21 (spacing buttons have no picture).
struct ButtonPicture {
    const char* theme;
    QStyle::StandardPixmap fallback;
};
// Row i-1 is read for button i, and only when toolbarTip(i) is not empty. The rows with a null
// theme sit at positions 4, 7, 11, 15 and 20.
const ButtonPicture kPictures[21] = {
    {"folder-new", QStyle::SP_FileDialogNewFolder},
    {"x-office-document", QStyle::SP_FileDialogDetailedView},
    {"accessories-calculator", QStyle::SP_FileDialogListView},
    {nullptr, QStyle::SP_CustomBase},
    {"x-office-spreadsheet", QStyle::SP_FileIcon},
    {"accessories-text-editor", QStyle::SP_FileDialogContentsView},
    {nullptr, QStyle::SP_CustomBase},
    {"document-new", QStyle::SP_FileDialogStart},
    {"document-send", QStyle::SP_ArrowForward},
    {"document-open", QStyle::SP_ArrowBack},
    {nullptr, QStyle::SP_CustomBase},
    {"document-save", QStyle::SP_DialogSaveButton},
    {"preferences-system", QStyle::SP_ComputerIcon},
    {"wallet-open", QStyle::SP_DialogApplyButton},
    {nullptr, QStyle::SP_CustomBase},
    {"help-contents", QStyle::SP_DialogHelpButton},
    {"media-playback-start", QStyle::SP_MediaPlay},
    {"mail-message-new", QStyle::SP_MessageBoxInformation},
    {"internet-web-browser", QStyle::SP_DriveNetIcon},
    {nullptr, QStyle::SP_CustomBase},
    {"application-exit", QStyle::SP_DialogCloseButton},
};

// The captions of the sample reports of the Help menu (their files: Commands.cpp).
const char* const kSamples[commands::sampleCount] = {
    "Detailed Estimate", "Abstract Estimate", "Summary Estimate", "Material Estimate",
    "Labour Estimate",   "Rate Analysis",     "Measuremet Book",  "Cost Abstract",
    "Contract Bill",     "Purchase request",  "Purchase Order",   "Receiving List",
};

QString webCaption()
{
    // The menu caption of the web item is only the host part of the splash window's web link.
    return QUrl(frmSplash1::webLink()).host();
}

QString mailCaption()
{
    // Drops as many characters as "mailto:" has, seven, from the front of the mail link without
    // checking that the prefix is there.
    return frmSplash1::mailLink().mid(int(qstrlen("mailto:")));
}

// Replaces "corvantis.ini" with one line naming the default data file.
void writeSettingsFile(const QString& path)
{
    const QString name = dataHome() + QStringLiteral("/corvantis.ini");
    // QSaveFile writes to a temporary file and commit() renames it over the old one, so a failed
    // write leaves the previous settings file in place. Both failures throw with the system's
    // error text, which the caller shows.
    QSaveFile ini(name);
    if (!ini.open(QIODevice::WriteOnly)) {
        throw std::runtime_error(QStringLiteral("The file %1 cannot be written (%2).")
                                     .arg(QDir::toNativeSeparators(name), ini.errorString())
                                     .toStdString());
    }
    ini.write((path + QStringLiteral("\n")).toUtf8());
    if (!ini.commit()) {
        throw std::runtime_error(QStringLiteral("The file %1 cannot be written (%2).")
                                     .arg(QDir::toNativeSeparators(name), ini.errorString())
                                     .toStdString());
    }
}

} // namespace

// The form's name "MDIMain" is passed to MDIForm.
MDIMain::MDIMain() : MDIForm("MDIMain") {}

MDIMain::~MDIMain() = default;

void MDIMain::setCommandLine(const QString& text)
{
    // From here on, commandLine returns this text. Nothing here clears it again.
    commandLineOverride() = text;
}

QString MDIMain::commandLine()
{
    // An override set through setCommandLine takes precedence. Otherwise the arguments are joined
    // with spaces, so "prog My Data.mdb" gives "My Data.mdb".
    if (commandLineOverride())
        return *commandLineOverride();
    // The whole command line after the program's name is one file name.
    return QCoreApplication::arguments().mid(1).join(QLatin1Char(' ')).trimmed();
}

// Runs once to make every control, panel and menu and to connect their handlers. Form_Load needs
// it first, because openDB and showPanels write status panels that only exist after it.
void MDIMain::design()
{
    setCaption(QStringLiteral("Corvantis 2.0"));
    // Grey wherever no background picture shows; the bars keep the desktop's colours.
    QWidget* client = clientArea();
    // Only the client area's Window colour changes; the toolbar and status bar keep their own
    // palettes.
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, toQColor(RGB(128, 128, 128)));
    client->setPalette(pal);
    client->setAutoFillBackground(true);
    widget()->setWindowIcon(QIcon(productEmblem(64)));
    widget()->resize(1100, 760);

    build({
        {Toolbar1, "Toolbar1"},
        {sb1, "sb1"},
        {cdc, "cdc"},
    });
    // Maps each button number to its two-state icon. They are set after every button exists,
    // because the bar's actions are only complete then.
    std::map<int, QIcon> icons;
    // A button with an empty tip becomes a separator. The loop at 301 takes the bar's i-th action
    // as button i, which holds only if each separator also counts as one action.
    for (int i = 1; i <= 21; ++i) {
        const QString tip = commands::toolbarTip(i);
        if (tip.isEmpty()) {
            Toolbar1.addSeparator();
            continue;
        }
        const QPixmap picture = buttonPicture(kPictures[i - 1].theme, kPictures[i - 1].fallback);
        Toolbar1.addButton(tip, picture);
        // A null picture means neither the theme nor the style gave one, and the button keeps what
        // addButton set.
        if (!picture.isNull())
            icons[i] = buttonIcon(picture);
    }
    // The buttons take their pictures with a disabled form of our own.
    if (auto* bar = qobject_cast<QToolBar*>(Toolbar1.widget())) {
        const QList<QAction*> actions = bar->actions();
        for (const auto& [i, icon] : icons)
            if (i <= actions.size())
                actions[i - 1]->setIcon(icon);
    }
    // Panels are numbered from 1 in order: date, time, then three text panels that showPanels
    // fills as 3 organisation, 4 user id and 5 data folder.
    sb1.addPanel(StatusBar::sbrDate, 1500);
    sb1.addPanel(StatusBar::sbrTime, 1200);
    sb1.addPanel(StatusBar::sbrText, 3600);
    sb1.addPanel(StatusBar::sbrText, 1800);
    sb1.addPanel(StatusBar::sbrText, 0);

    // Every separator item in the spec takes this caption.
    const QString sep = QStringLiteral("-");
    // Each entry gives the member, its control name, caption, parent, shortcut and visibility. An
    // entry with no parent is a top-level header, and one whose parent is an item (mnuPRates,
    // mnuTender, mnuCon, mnuSubCon, mnuSample) forms a submenu. "&" marks the access key and "&&"
    // shows a literal ampersand. The twelve sample items share the name "mnuS1" and differ by
    // index. mnuPop has no caption and is the right-click menu.
    const std::initializer_list<MenuSpec> menus = {
        {mnuProjects, "mnuProjects", QStringLiteral("&Projects")},
        {mnuMast, "mnuMast", QStringLiteral("&Buildings"), &mnuProjects, QStringLiteral("F5")},
        {mnufloors, "mnufloors", QStringLiteral("&Floors"), &mnuProjects, {}, Hidden},
        {mnuPDet, "mnuPDet", QStringLiteral("&Details"), &mnuProjects},
        {mnuNotes, "mnuNotes", QStringLiteral("&Notes"), &mnuProjects, {}, Hidden},
        {mnusep1, "mnusep1", sep, &mnuProjects, {}, Hidden},
        {mnuPWorks, "mnuPWorks", QStringLiteral("&Works"), &mnuProjects},
        {mnuseprat, "mnuseprat", sep, &mnuProjects},
        {mnuPRates, "mnuPRates", QStringLiteral("Rates"), &mnuProjects},
        {mnuPRM, "mnuPRM", QStringLiteral("Materials"), &mnuPRates},
        {mnuPRL, "mnuPRL", QStringLiteral("Labours"), &mnuPRates},
        {mnuPRMac, "mnuPRMac", QStringLiteral("Machines"), &mnuPRates},
        {mnuSep9, "mnuSep9", sep, &mnuProjects},
        {mnuEst, "mnuEst", QStringLiteral("&Estimates"), &mnuProjects},
        {mnuEstGraphs, "mnuEstGraphs", QStringLiteral("&Graphs"), &mnuProjects},
        {mnusep14, "mnusep14", sep, &mnuProjects},
        {mnuTender, "mnuTender", QStringLiteral("Tender"), &mnuProjects},
        {mnuTC, "mnuTC", QStringLiteral("Issues"), &mnuTender},
        {mnuTR, "mnuTR", QStringLiteral("Receipts"), &mnuTender},
        {mnusep2, "mnusep2", sep, &mnuProjects},
        {mnuCon, "mnuCon", QStringLiteral("Contracts"), &mnuProjects},
        {mnuMes, "mnuMes", QStringLiteral("&Measurements"), &mnuCon},
        {mnuCst, "mnuCst", QStringLiteral("Measurements && &Costs"), &mnuCon},
        {mnuActGraphs, "mnuActGraphs", QStringLiteral("Graphs-&Actuals"), &mnuCon},
        {mnuBillCont, "mnuBillCont", QStringLiteral("Bill"), &mnuCon},
        {mnuS4, "mnuS4", sep, &mnuProjects},
        {mnuSubCon, "mnuSubCon", QStringLiteral("Sub Contracts"), &mnuProjects},
        {mnuMesSub, "mnuMesSub", QStringLiteral("&Measurements"), &mnuSubCon},
        {mnuCstSub, "mnuCstSub", QStringLiteral("Measurements && &Costs"), &mnuSubCon},
        {mnuBillSub, "mnuBillSub", QStringLiteral("Bill"), &mnuSubCon},
        {mnuSep92, "mnuSep92", sep, &mnuProjects},
        {mnuAB, "mnuAB", QStringLiteral("Bill-Additional"), &mnuProjects},
        {mnuSep91, "mnuSep91", sep, &mnuProjects},
        {mnuCmp, "mnuCmp", QStringLiteral("&Comparisons"), &mnuProjects},
        {mnuCmpGraphs, "mnuCmpGraphs", QStringLiteral("Graphs-&Comparisons"), &mnuProjects},

        {mnuMasters, "mnuMasters", QStringLiteral("&Masters")},
        {mnuWorks, "mnuWorks", QStringLiteral("&Works"), &mnuMasters, QStringLiteral("F6")},
        {mnuRA1, "mnuRA1", QStringLiteral("Rate Analysis"), &mnuMasters, QStringLiteral("F7")},
        {mnusepml, "mnusepml", sep, &mnuMasters},
        {mnuCustomers, "mnuCustomers", QStringLiteral("&Clients"), &mnuMasters},
        {mnuCnt, "mnuCnt", QStringLiteral("&Contractors"), &mnuMasters},
        {mnuCRates, "mnuCRates", QStringLiteral("Contract &Rates"), &mnuMasters},
        {mnuSup, "mnuSup", QStringLiteral("&Suppliers"), &mnuMasters},
        {mnusr, "mnusr", QStringLiteral("Supplier Rates"), &mnuMasters},
        {mnuEng, "mnuEng", QStringLiteral("&Engineers"), &mnuMasters},
        {mnuPG, "mnuPG", QStringLiteral("&Project Groups"), &mnuMasters},
        {mnusepc, "mnusepc", sep, &mnuMasters},
        {mnuPTypes, "mnuPTypes", QStringLiteral("Project &Types"), &mnuMasters},
        {mnuSections, "mnuSections", QStringLiteral("&Floors"), &mnuMasters},
        {mnuWCats, "mnuWCats", QStringLiteral("Work &Categories"), &mnuMasters},
        {mnuWT, "mnuWT", QStringLiteral("Work &Types"), &mnuMasters},
        {mnuRates, "mnuRates", QStringLiteral("&Rates"), &mnuMasters},
        {mnuseps, "mnuseps", sep, &mnuMasters},
        {mnuConc, "mnuConc", QStringLiteral("Concretes"), &mnuMasters},
        {mnuStructures, "mnuStructures", QStringLiteral("&Openings"), &mnuMasters},
        {mnuFin, "mnuFin", QStringLiteral("Floor Finishings"), &mnuMasters},
        {mnufrm, "mnufrm", QStringLiteral("&Frames"), &mnuMasters},
        {mnushut, "mnushut", QStringLiteral("&Shutters"), &mnuMasters},
        {mnuTruss, "mnuTruss", QStringLiteral("&Steel Works"), &mnuMasters},
        {mnusepm, "mnusepm", sep, &mnuMasters},
        {mnumat, "mnumat", QStringLiteral("Materials"), &mnuMasters},
        {mnuLab, "mnuLab", QStringLiteral("Labours"), &mnuMasters},
        {mnuMachines, "mnuMachines", QStringLiteral("Machines"), &mnuMasters},
        {mnuMetals, "mnuMetals", QStringLiteral("Metals"), &mnuMasters},

        {mnuPurchase, "mnuPurchase", QStringLiteral("&Purchase")},
        {mnuPReq, "mnuPReq", QStringLiteral("&Request"), &mnuPurchase},
        {mnuPo, "mnuPo", QStringLiteral("Order"), &mnuPurchase},
        {mnuPRec, "mnuPRec", QStringLiteral("Re&ception"), &mnuPurchase},
        {mnuRMS1, "mnuRMS1", QStringLiteral("Material Statement"), &mnuPurchase},

        {mnuRep, "mnuRep", QStringLiteral("&Reports")},
        {mnuRepEst, "mnuRepEst", QStringLiteral("&Estimates"), &mnuRep, QStringLiteral("F8")},
        {mnuRepMes, "mnuRepMes", QStringLiteral("&Measurements && Costs"), &mnuRep},
        {mnuCmp2, "mnuCmp2", QStringLiteral("&Comparisions"), &mnuRep},
        {mnusepr, "mnusepr", sep, &mnuRep},
        {mnuRWorks, "mnuRWorks", QStringLiteral("&Works"), &mnuRep, QStringLiteral("F9")},
        {mnuWTypes, "mnuWTypes", QStringLiteral("Work Types"), &mnuRep},
        {mnursep, "mnursep", sep, &mnuRep},
        {mnuRa, "mnuRa", QStringLiteral("&Rate Analysis"), &mnuRep, QStringLiteral("F11")},
        {mnuWMaterials, "mnuWMaterials", QStringLiteral("Work Materials"), &mnuRep},
        {mnuWLabours, "mnuWLabours", QStringLiteral("Work Labours"), &mnuRep},
        {mnusepi, "mnusepi", sep, &mnuRep},
        {mnumate, "mnumate", QStringLiteral("&Materials"), &mnuRep},
        {mnuLabours, "mnuLabours", QStringLiteral("&Labours"), &mnuRep},
        {mnuMet, "mnuMet", QStringLiteral("Metals"), &mnuRep},
        {mnuOpenings, "mnuOpenings", QStringLiteral("&Openings"), &mnuRep},
        {mnuConcretes, "mnuConcretes", QStringLiteral("&Concretes"), &mnuRep},
        {sepr7, "sepr7", sep, &mnuRep},
        {mnuCRCrates, "mnuCRCrates", QStringLiteral("Contract Rates"), &mnuRep},
        {mnuCRCratesI, "mnuCRCratesI", QStringLiteral("Contract Rates - Itemwise"), &mnuRep},
        {mnuCRSrates, "mnuCRSrates", QStringLiteral("Supplier Rates"), &mnuRep},
        {mnuCRSratesI, "mnuCRSratesI", QStringLiteral("Supplier Rates - Itemwise"), &mnuRep},
        {mnuSepLbls, "mnuSepLbls", sep, &mnuRep},
        {mnuSupLbl, "mnuSupLbl", QStringLiteral("Suppliers"), &mnuRep},
        {mnuContLbl, "mnuContLbl", QStringLiteral("Contractors"), &mnuRep},
        {mnuCltLbl, "mnuCltLbl", QStringLiteral("Clients"), &mnuRep},

        {mnuGraphs, "mnuGraphs", QStringLiteral("&Graphs")},
        {mnuEstGrCr, "mnuEstGrCr", QStringLiteral("&Estimates"), &mnuGraphs},
        {mnuActGrCr, "mnuActGrCr", QStringLiteral("&Actuals"), &mnuGraphs},
        {mnuCmpGrCr, "mnuCmpGrCr", QStringLiteral("&Comparison"), &mnuGraphs},

        {mnuReprints, "mnuReprints", QStringLiteral("Reprints")},
        {mnuRBC, "mnuRBC", QStringLiteral("Bill-Contracts"), &mnuReprints},
        {mnuRSB, "mnuRSB", QStringLiteral("Bills-SubContracts"), &mnuReprints},
        {mnuRAB, "mnuRAB", QStringLiteral("Bills-Additional"), &mnuReprints},
        {mnuRPReq, "mnuRPReq", QStringLiteral("Purchase Requests"), &mnuReprints},
        {mnuRPO, "mnuRPO", QStringLiteral("Purchase Order"), &mnuReprints},
        {mnuRPRec, "mnuRPRec", QStringLiteral("Receiving List"), &mnuReprints},
        {mnuRMS, "mnuRMS", QStringLiteral("Material Statement"), &mnuReprints},
        {mnuRPay, "mnuRPay", QStringLiteral("Payments Statement"), &mnuReprints},

        {mnuUsers, "mnuUsers", QStringLiteral("&Users")},
        {mnuOF, "mnuOF", QStringLiteral("&Open File"), &mnuUsers},
        {mnuCpass, "mnuCpass", QStringLiteral("&Change Password"), &mnuUsers},
        {mnulog, "mnulog", QStringLiteral("&Logout"), &mnuUsers, QStringLiteral("F12")},
        {mnuExit, "mnuExit", QStringLiteral("E&xit"), &mnuUsers, QStringLiteral("F4")},

        {mnuAdmin, "mnuAdmin", QStringLiteral("&Admin")},
        {mnuUM, "mnuUM", QStringLiteral("&User Management"), &mnuAdmin},
        {mnuExport, "mnuExport", QStringLiteral("E&xport Project"), &mnuAdmin},
        {mnuCData, "mnuCData", QStringLiteral("&Open File"), &mnuAdmin},
        {mnuCD, "mnuCD", QStringLiteral("Compact Data"), &mnuAdmin},
        {mnubk, "mnubk", QStringLiteral("Backup Data"), &mnuAdmin},
        {mnuOpt, "mnuOpt", QStringLiteral("&Options"), &mnuAdmin},
        {mnuCInfo, "mnuCInfo", QStringLiteral("Company &Info"), &mnuAdmin, {}, Hidden},
        {mnuPayments, "mnuPayments", QStringLiteral("Payments"), &mnuAdmin},

        {mnuHelp, "mnuHelp", QStringLiteral("&Help")},
        {mnuAbout, "mnuAbout", QStringLiteral("&About"), &mnuHelp},
        {mnuHC, "mnuHC", QStringLiteral("&User Guide"), &mnuHelp, QStringLiteral("F1")},
        {mnufeatures, "mnufeatures", QStringLiteral("Features"), &mnuHelp},
        {mnuFAQ, "mnuFAQ", QStringLiteral("Frequently Asked Questions"), &mnuHelp, QStringLiteral("F2")},
        {mnuHD, "mnuHD", QStringLiteral("&Tutorial"), &mnuHelp, QStringLiteral("F3")},
        {mnuSample, "mnuSample", QStringLiteral("Sample Reports"), &mnuHelp},
        {mnuS1(0), "mnuS1", QString::fromLatin1(kSamples[0]), &mnuSample},
        {mnuS1(1), "mnuS1", QString::fromLatin1(kSamples[1]), &mnuSample},
        {mnuS1(2), "mnuS1", QString::fromLatin1(kSamples[2]), &mnuSample},
        {mnuS1(3), "mnuS1", QString::fromLatin1(kSamples[3]), &mnuSample},
        {mnuS1(4), "mnuS1", QString::fromLatin1(kSamples[4]), &mnuSample},
        {mnuS1(5), "mnuS1", QString::fromLatin1(kSamples[5]), &mnuSample},
        {mnuS1(6), "mnuS1", QString::fromLatin1(kSamples[6]), &mnuSample},
        {mnuS1(7), "mnuS1", QString::fromLatin1(kSamples[7]), &mnuSample},
        {mnuS1(8), "mnuS1", QString::fromLatin1(kSamples[8]), &mnuSample},
        {mnuS1(9), "mnuS1", QString::fromLatin1(kSamples[9]), &mnuSample},
        {mnuS1(10), "mnuS1", QString::fromLatin1(kSamples[10]), &mnuSample},
        {mnuS1(11), "mnuS1", QString::fromLatin1(kSamples[11]), &mnuSample},
        {mnutips, "mnutips", QStringLiteral("&Tips"), &mnuHelp, {}, Hidden},
        {mnuWww, "mnuWww", webCaption(), &mnuHelp},
        {mnuInfo, "mnuInfo", mailCaption(), &mnuHelp},

        {mnuX, "mnuX", QStringLiteral("E&xit")},

        {mnuPop, "mnuPop", QString(), nullptr, {}, Hidden},
        {mnuPopW, "mnuPopW", QStringLiteral("&Works"), &mnuPop, QStringLiteral("Ctrl+F6")},
        {mnuPopRA, "mnuPopRA", QStringLiteral("&Rate Analysis"), &mnuPop, QStringLiteral("Ctrl+F7")},
        {mnuPopC, "mnuPopC", QStringLiteral("&Cancel Menu"), &mnuPop},
    };
    buildMenus(menus);
    // menus_ keeps every menu in spec order; applyRights and the click wiring below walk it.
    menus_.clear();
    for (const MenuSpec& s : menus)
        menus_.push_back(&s.menu);

    // Every item with a command runs it through the one path that checks its right.
    for (Menu* m : menus_) {
        // Items with an index (the sample reports) are wired separately below. Headers, separators
        // and anything else commands::find does not know get no handler. The id is captured by
        // value because the loop's string goes away.
        if (m->Index() >= 0 || !commands::find(m->Name()))
            continue;
        const QString id = m->Name();
        m->Click = [this, id] { runCommand(id); };
    }
    // Each sample item passes its own index, so mnuS1_Click can check and open that item's
    // document.
    for (int i = 0; i < 12; ++i)
        mnuS1(i).Click = [this, i] { mnuS1_Click(i); };
    // Disabled items tell why in their tool tips.
    for (Menu* m : menus_)
        if (m->menu())
            m->menu()->setToolTipsVisible(true);
    // The button number goes to Toolbar1_ButtonClick, which turns it into a command.
    Toolbar1.ButtonClick = [this](int index) { Toolbar1_ButtonClick(index); };
}

// ---- load and activation -------------------------------------------------------------

void MDIMain::Form_Load()
{
    // The data file is opened first so gDataDir is known before the background is tiled and the
    // panels are filled.
    openDB();
    tileFromHome();
    showPanels();
}

void MDIMain::Form_Activate()
{
    // mnuCInfo is built hidden and made visible on each activation.
    mnuCInfo.setVisible(true);
    // Rights are reapplied on every activation, so a change of user or of installed documents
    // shows as soon as the window comes back.
    applyRights();
    showDataFile();
    showPanels();
    // When the background has changed, it is tiled if the picture file exists and cleared
    // otherwise. The flag is then reset so this happens once per change.
    if (gBgChanged) {
        if (QFileInfo(settings::backgroundPicturePath()).isFile())
            tileFromHome();
        else
            clearBackground(*this);
        gBgChanged = false;
        // The new background shows at once.
        clientArea()->update();
    }
}

void MDIMain::applyRights()
{
    // Headers governed by a right are enabled by that right alone and skip the command checks.
    // Items that are neither such headers nor commands are left as they are.
    for (Menu* m : menus_) {
        const QString id = m->Name();
        if (commands::menuRight(id) != commands::Right::None) {
            m->setEnabled(commands::granted(commands::menuRight(id)));
            continue;
        }
        if (!commands::find(id))
            continue;
        // Index is -1 for ordinary items and 0 to 11 for the sample reports. For example, sample 3
        // checks only its own document.
        const int index = m->Index(); // the sample reports, one document each
        m->setEnabled(commands::allowed(id, index));
        // The tool tip explains only an item that is not available. An item disabled only for lack
        // of a right gets an empty tip.
        const QString tip = commands::available(id, index) ? QString() : commands::notAvailableText();
        m->setToolTipText(tip);
        // The QAction's tip is set too, since that is what the menu shows once setToolTipsVisible
        // is on.
        if (QAction* a = m->action())
            a->setToolTip(tip);
    }
    for (int i = 1; i <= Toolbar1.ButtonCount(); ++i) {
        // Spacing buttons have no command and keep their state. A button that is available gets
        // its normal tip back after an earlier unavailable one.
        const QString id = commands::toolbarCommand(i);
        if (id.isEmpty())
            continue;
        Toolbar::Button& b = Toolbar1.Buttons(i);
        b.setEnabled(commands::allowed(id));
        b.setToolTipText(commands::available(id) ? commands::toolbarTip(i) : commands::notAvailableText());
    }
}

void MDIMain::showDataFile()
{
    // For example, title "X" and path "/d/a.mdb" give the caption "X [/d/a.mdb]".
    setCaption(gAppTitle + QStringLiteral(" [") + gDBPath + QStringLiteral("]"));
    sb1.setPanelText(5, gDataDir);
}

void MDIMain::showPanels()
{
    sb1.setPanelText(5, gDataDir);
    sb1.setPanelText(4, gUserID);
    sb1.setPanelText(3, gOrgName);
}

void MDIMain::tileFromHome()
{
    // When the picture is absent, the background is left as it is; Form_Activate clears it
    // explicitly in that case.
    const QString picture = settings::backgroundPicturePath();
    if (QFileInfo(picture).isFile())
        tileBackground(*this, picture);
}

void MDIMain::Form_MouseUp(int button, int, float, float)
{
    // A right click on the form opens mnuPop's items as a context menu.
    if (button == vbRightButton)
        PopupMenu(mnuPop);
}

void MDIMain::Form_Unload(int&)
{
    // The main window going is the program ending; nothing is saved or copied.
    End();
}

// ---- the one path of every command ---------------------------------------------------

void MDIMain::runCommand(const QString& id)
{
    // Every menu item, shortcut and toolbar button arrives here, so the right is checked again
    // even for disabled items. An unknown or disallowed command returns silently.
    const commands::Command* c = commands::find(id);
    if (!c || !commands::allowed(id))
        return;
    if (!c->window.isEmpty()) {
        // Window commands are opened by name through the openers installBuiltWindows registered.
        commands::openWindow(c->window);
        return;
    }
    // Built once on the first call. Commands with no window and no entry here, such as mnuPopC, do
    // nothing. Both Exit items share mnuX_Click.
    static const std::map<QString, void (MDIMain::*)()> actions{
        {QStringLiteral("mnuOF"), &MDIMain::mnuOF_Click},
        {QStringLiteral("mnuCData"), &MDIMain::mnuCData_Click},
        {QStringLiteral("mnuCD"), &MDIMain::mnuCD_Click},
        {QStringLiteral("mnubk"), &MDIMain::mnubk_Click},
        {QStringLiteral("mnuExit"), &MDIMain::mnuX_Click},
        {QStringLiteral("mnuX"), &MDIMain::mnuX_Click},
        {QStringLiteral("mnuHC"), &MDIMain::mnuHC_Click},
        {QStringLiteral("mnufeatures"), &MDIMain::mnufeatures_Click},
        {QStringLiteral("mnuFAQ"), &MDIMain::mnuFAQ_Click},
        {QStringLiteral("mnuHD"), &MDIMain::mnuHD_Click},
        {QStringLiteral("mnuWww"), &MDIMain::mnuWww_Click},
        {QStringLiteral("mnuInfo"), &MDIMain::mnuInfo_Click},
    };
    auto it = actions.find(id);
    if (it != actions.end())
        (this->*(it->second))();
    // "&Cancel Menu" does nothing.
}

void MDIMain::Toolbar1_ButtonClick(int index)
{
    // A spacing button maps to an empty command and does nothing.
    const QString id = commands::toolbarCommand(index);
    if (!id.isEmpty())
        runCommand(id);
}

// ---- the data file -------------------------------------------------------------------

void MDIMain::openDB()
{
    // The three globals are saved so every failure below can put them back together.
    const QString savedSource = gDataSource;
    const QString savedPath = gDBPath;
    const QString savedDir = gDataDir;
    const QString named = commandLine();
    // A command line naming an existing file takes precedence over the settings file. gDataDir
    // changes only after reconnectDB succeeds, so a failure leaves it untouched.
    if (!named.isEmpty() && QFileInfo(named).isFile()) {
        try {
            const QString path = QFileInfo(named).absoluteFilePath();
            gConn.close();
            gDataSource = dataSourceFor(path);
            gDBPath = path;
            reconnectDB();
            gDataDir = QFileInfo(path).absolutePath();
            sb1.setPanelText(5, gDataDir);
            return;
        } catch (const std::exception&) {
            // falls back below
        }
    }
    // Back on the start-up values before readDefaultDB. When both connections are already on
    // gDBPath, no reconnection is needed.
    gDataSource = savedSource;
    gDBPath = savedPath;
    gDataDir = savedDir;
    readDefaultDB();
    if (connectedTo(gDBPath))
        return;
    try {
        reconnectDB();
    } catch (const std::exception&) {
        // The settings file names a file that cannot be opened: the file start-up
        // opened stays the open one.
        gDataSource = savedSource;
        gDBPath = savedPath;
        gDataDir = savedDir;
        // A second failure is swallowed, leaving the connections as this reconnectDB left them.
        try {
            reconnectDB();
        } catch (const std::exception&) {
        }
    }
}

void MDIMain::BkUpOnChange(const QString& path)
{
    try {
        // The copy goes into a folder named by autoBackupFolder for the current time, as
        // estimate.mdb. A folder that cannot be made, or any exception, ends this silently.
        const QString folder = autoBackupFolder(Now());
        if (!QDir().mkpath(folder))
            return;
        copyDataFile(path, folder + QStringLiteral("/estimate.mdb"));
    } catch (...) {
        // silent: the caller goes on
    }
}

void MDIMain::CompactOnChange(const QString& path)
{
    try {
        // Any failure is ignored here; the reconnection that follows decides whether the change
        // goes on.
        compactDataFile(path);
    } catch (...) {
        // silent: the reconnection that follows tells whether the file opens
    }
}

void MDIMain::mnuOF_Click()
{
    // The Users menu's Open File runs the same code as the Admin one.
    mnuCData_Click();
}

void MDIMain::mnuCData_Click()
{
    const QString savedSource = gDataSource;
    const QString savedPath = gDBPath;
    const QString savedDir = gDataDir;
    try {
        // With CancelError set, what ShowOpen does on cancel is left to the dialog; any exception
        // lands in the catch below, which restores the previous file.
        cdc.CancelError = true;
        cdc.DialogTitle = QStringLiteral("Open File..");
        cdc.InitDir = dataHome();
        cdc.DefaultExt = QStringLiteral("mdb");
        cdc.Filter = kFilter;
        cdc.FilterIndex = 1;
        cdc.FileName = QStringLiteral("Estimate");
        cdc.ShowOpen();
        const QString chosen = QFileInfo(cdc.FileName).absoluteFilePath();
        // A file that is not one of ours is refused before anything copies or
        // compacts it.
        {
            // A throwaway connection in its own scope checks the file and is closed again before
            // closeDB. If it fails, nothing has changed yet.
            db::Connection probe;
            openDataFile(probe, chosen, password());
        }
        closeDB();
        gDataSource = dataSourceFor(chosen);
        gDBPath = chosen;
        // The backup runs before compacting, so the copy is of the file as chosen. Reconnection
        // follows only if either connection is closed afterwards.
        BkUpOnChange(gDBPath);
        CompactOnChange(gDBPath);
        if (!gConn.isOpen() || !cn1.isOpen())
            reconnectDB();
        gDataDir = QFileInfo(chosen).absolutePath();
        showDataFile();
        if (MsgBox(QStringLiteral("Do you want to set this as default database?"), vbYesNo | vbInformation) == vbYes) {
            // An empty refusal means the file may become the default. Otherwise its text is shown
            // and the settings file is left alone.
            const QString refused = defaultDBRefusal(chosen);
            if (refused.isEmpty())
                writeSettingsFile(chosen);
            else
                MsgBox(refused, vbExclamation);
        }
        MsgBox(QStringLiteral("File Opened."));
    } catch (const std::exception& e) {
        // Any failure here, including writing the settings file, shows its text and puts the
        // program back on the previous file.
        MsgBox(db::describe(e));
        // Back on the file the program had, and the caption and status bar say so.
        gDataSource = savedSource;
        gDBPath = savedPath;
        gDataDir = savedDir;
        // A failure before closeDB leaves the old connections open on the saved file, so they are
        // reused rather than reopened.
        if (!connectedTo(gDBPath)) {
            try {
                reconnectDB();
            } catch (const std::exception& again) {
                MsgBox(db::describe(again));
            }
        }
        showDataFile();
    }
}

void MDIMain::mnubk_Click()
{
    try {
        // The folder is Backup under the data home, named by the day, month and four-digit year
        // with no separators.
        const QString folder = dataHome() + QStringLiteral("/Backup/") + Now().date().toString(QStringLiteral("ddMMyyyy"));
        if (!QDir().mkpath(folder))
            throw std::runtime_error(
                QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(folder)).toStdString());
        cdc.CancelError = true;
        cdc.DialogTitle = QStringLiteral("BackUp As");
        cdc.InitDir = folder;
        cdc.DefaultExt = QStringLiteral("mdb");
        cdc.Filter = kFilter;
        cdc.FilterIndex = 1;
        cdc.FileName = QStringLiteral("estimate");
        cdc.ShowSave();
        // An empty file name skips the copy. The connections are closed before copying and
        // reopened after the message.
        if (!cdc.FileName.isEmpty()) {
            const QString target = QFileInfo(cdc.FileName).absoluteFilePath();
            closeDB();
            copyDataFile(gDBPath, target);
            MsgBox(QStringLiteral("Backup Completed."));
            if (!gConn.isOpen() || !cn1.isOpen())
                reconnectDB();
        }
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        if (!gConn.isOpen() || !cn1.isOpen()) {
            try {
                reconnectDB();
            } catch (const std::exception& again) {
                MsgBox(db::describe(again));
            }
        }
    }
}

void MDIMain::mnuCD_Click()
{
    try {
        // Answering No leaves the connections untouched. Otherwise they are closed so the file is
        // not in use while it is compacted.
        if (MsgBox(QStringLiteral("Compact the Database?"), vbYesNo) == vbNo)
            return;
        closeDB();
        compactDataFile(gDBPath);
        MsgBox(QStringLiteral("End of compact procedure"));
        if (!gConn.isOpen() || !cn1.isOpen())
            reconnectDB();
    } catch (const std::exception& e) {
        // The message carries the number errorNumber finds, 0 for exceptions of no known type.
        MsgBox(QStringLiteral("Compact unsuccessful!\nError number: %1\n%2").arg(errorNumber(e)).arg(db::describe(e)));
        if (!gConn.isOpen() || !cn1.isOpen()) {
            try {
                reconnectDB();
            } catch (const std::exception& again) {
                MsgBox(db::describe(again));
            }
        }
    }
}

// ---- help documents and links --------------------------------------------------------

namespace {

void openDocument(const QString& id)
{
    try {
        // documentPath gives the full path under the document folder; opening errors are shown,
        // not passed on.
        runtime().openWithDesktop(commands::documentPath(id));
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
    }
}

} // namespace

void MDIMain::mnuHC_Click()
{
    openDocument(QStringLiteral("mnuHC"));
}

void MDIMain::mnufeatures_Click()
{
    openDocument(QStringLiteral("mnufeatures"));
}

void MDIMain::mnuFAQ_Click()
{
    openDocument(QStringLiteral("mnuFAQ"));
}

void MDIMain::mnuHD_Click()
{
    // The tutorial is a program of its own; no program file is ever run from here.
    MsgBox(commands::notAvailableText());
}

void MDIMain::mnuS1_Click(int index)
{
    const QString id = QStringLiteral("mnuS1");
    // Sample items bypass runCommand, so each one checks its own document and right here. A
    // failure to open it is silent.
    if (!commands::allowed(id, index))
        return;
    try {
        runtime().openWithDesktop(commands::documentPath(id, index));
    } catch (...) {
        // a sample that cannot be handed over is left alone
    }
}

void MDIMain::mnuWww_Click()
{
    // Unlike the other help items, opening a link has no try here, so an exception goes to the
    // caller.
    runtime().openWithDesktop(frmSplash1::webLink());
}

void MDIMain::mnuInfo_Click()
{
    runtime().openWithDesktop(frmSplash1::mailLink());
}

void MDIMain::mnuX_Click()
{
    // Unload closes the main window; Form_Unload then ends the program.
    Unload();
}
