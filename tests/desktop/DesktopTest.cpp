// The program's own windows on the desktop runtime, as a user meets them: every
// command of the main window opens its window shown, exposed and active, the window
// takes the keys, closes by its close box and opens again; the report viewer shows
// its pages maximised and exports them.
#include "desktop/Driver.h"

#include "app/mainwin/MainWinFixture.h"
#include "app/frmLogin.h"
#include "reports/CRViewer.h"
#include "reports/frmCrMaterials.h"

#include "components/frmCopyToF.h"
#include "contracts/frmRA1.h"
#include "contracts/frmRAEdLab1.h"
#include "contracts/frmRAEdMac1.h"
#include "contracts/frmRAEdMat1.h"
#include "components/frmCyl.h"
#include "components/frmEdConcretes.h"
#include "components/frmEdMasonries.h"
#include "components/frmPCL.h"
#include "components/frmPConcretes.h"
#include "components/frmPSectionsN.h"
#include "components/frmTrp.h"
#include "components/frmTrp1.h"
#include "components/frmTrp2.h"
#include "admin/frmContactInfo.h"
#include "app/frmSplash1.h"
#include "app/frmTip.h"
#include "masters/frmCRates1.h"
#include "masters/frmContractors1.h"
#include "masters/frmMasonries.h"
#include "masters/frmSRates1.h"
#include "masters/frmWSpec.h"
#include "projects/frmCopyProjects.h"
#include "projects/frmPNotes.h"
#include "rateanalysis/frmRAEdLab.h"
#include "rateanalysis/frmRAEdLab0.h"
#include "rateanalysis/frmRAEdMac.h"
#include "rateanalysis/frmRAEdMac0.h"
#include "rateanalysis/frmRAEdMat.h"
#include "rateanalysis/frmRAEdMat0.h"
#include "rateanalysis/frmRAEst.h"
#include "works/frmAdjustRates.h"
#include "works/frmCopyRatesTo.h"
#include "works/frmCopyTo.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <QWindow>

namespace {

// Records which widgets key presses reach.
class KeyWatch : public QObject {
public:
    // The filter is installed on the application, so it sees events for every object while the
    // watch exists. The destructor removes it, which limits a watch to the scope it is declared
    // in.
    KeyWatch() { qApp->installEventFilter(this); }
    ~KeyWatch() override { qApp->removeEventFilter(this); }
    // Reached is true when any recorded widget that still exists is the window itself or lies
    // inside it.
    bool reached(QWidget* window) const
    {
        for (const auto& w : receivers)
            if (w && (w == window || window->isAncestorOf(w)))
                return true;
        return false;
    }
    // QPointer entries become null when their widget is destroyed, and reached() skips those.
    std::vector<QPointer<QWidget>> receivers;

protected:
    // Every key press sent to a widget is recorded. Returning false lets the event go on to its
    // widget unchanged.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && o->isWidgetType())
            receivers.emplace_back(static_cast<QWidget*>(o));
        return false;
    }
};

// These aliases point to Driver's static helpers so that the tests can call them without
// qualifying them.
constexpr auto topModal = &Driver::topModal;
constexpr auto noMessage = &Driver::noMessage;
constexpr auto captionProblems = &Driver::captionProblems;
constexpr auto clickWidget = &Driver::click;

class Desktop : public MainWinTest {
protected:
    void SetUp() override
    {
        MainWinTest::SetUp();
        ui::setRuntime(nullptr); // the desktop one
        // file dialogs propose names in the working folder
        savedDir_ = QDir::currentPath();
        // The working folder is switched to `home` for the test. TearDown switches it back.
        QDir::setCurrent(home);
        // The user ANITA, with the hashed password "secret" and every right column true, is the
        // account the log-in test types.
        TestData::insert("login", {{"UID", QStringLiteral("ANITA")}, {"PWD", pw::hashPassword(QStringLiteral("secret"))},
                                   {"projects", true}, {"masters", true}, {"purchase", true}, {"reports", true},
                                   {"reprints", true}, {"admin", true}, {"DelData", true}, {"tenders", true},
                                   {"contracts", true}, {"subcontracts", true}});
    }

    void TearDown() override
    {
        // The folder is restored before the base teardown runs.
        QDir::setCurrent(savedDir_);
        MainWinTest::TearDown();
    }

    QString savedDir_;

    // Shows the main window and waits until it is active, so later key presses go to it.
    MDIMain& mainUp()
    {
        MDIMain& m = showMain();
        Driver d;
        d.then("the main window is active", [&] { return Driver::backToMain(m); }, {});
        d.run([] {});
        return m;
    }

    // Opens a command's window from its menu item and hands the window to `inside`,
    // which must close it; then the main window must be active again.
    void openFromMenu(MDIMain& m, ui::Menu& item, const std::function<void(ui::FormBase&)>& inside)
    {
        Driver d;
        d.then("a window of " + item.Name() + " is up",
               [&] {
                   // The window must be a top window other than the main one, must be up, and must
                   // have no message box over it. A message box would mean the command failed
                   // instead of opening.
                   ui::FormBase* f = topModal();
                   return noMessage() && f && f != &m && Driver::isUp(*f);
               },
               [&] { inside(*topModal()); })
            .then("back to the main window after " + item.Name(), [&] { return noMessage() && Driver::backToMain(m); },
                  {});
        d.run([&] { item.action()->trigger(); });
    }
};

} // namespace

// Each command is opened twice from its menu item. The test checks the opened window's name, its
// captions, that it takes a Tab key and that it closes by its close box, leaving no window up.
TEST_F(Desktop, EveryEnabledCommandOpensItsWindowWhichTakesKeysAndClosesByItsCloseBox)
{
    MDIMain& m = mainUp();
    QSet<QString> opened;
    for (const commands::Command& c : commands::all()) {
        // frmLogin is left to the log-in test, and commands the user may not use are skipped.
        if (c.window.isEmpty() || c.window == QLatin1String("frmLogin") || !commands::allowed(c.id))
            continue;
        ui::Menu* item = nullptr;
        // There is no break, so if several visible items share the id, the last one is used.
        for (ui::Menu* mi : m.menuItems())
            if (mi->Name() == c.id && mi->Visible())
                item = mi;
        if (!item)
            continue; // hidden, or an item of the context menu: the same windows as the menus'
        EXPECT_TRUE(item->reachable()) << c.id.toStdString();
        // The second round shows that a window closed by its close box opens again.
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(c.id.toStdString() + " round " + std::to_string(round));
            QString shown;
            openFromMenu(m, *item, [&](ui::FormBase& f) {
                shown = f.Name();
                // An empty list means no caption was found cut off or overlapping its box.
                EXPECT_EQ(captionProblems(f), QStringList());
                // The watch only lives inside this callback, so only the Tab below is recorded.
                KeyWatch watch;
                Driver::key(Qt::Key_Tab);
                EXPECT_TRUE(watch.reached(f.widget())) << "the key did not reach " << f.Name().toStdString();
                Driver::closeBox(f);
            });
            // `shown` stays empty if the window never came up, and this check then fails as well.
            EXPECT_EQ(shown, c.window);
            EXPECT_FALSE(topModal());
        }
        opened << c.window;
    }
    // the masters, the users, options, company and about windows and the materials list at least
    for (const char* w : {"frmMaterials", "frmConcretes", "frmSuppliers", "frmUsers", "frmOpt", "frmCInfo",
                          "chpass", "frmAbout1", "frmCrMaterials", "frmProjects", "frmPDetails"})
        EXPECT_TRUE(opened.contains(QLatin1String(w))) << w;
}

TEST_F(Desktop, LogOutAndInAgainWithTheAccessKeyOfThePasswordLabel)
{
    MDIMain& m = mainUp();
    // The user is cleared so that the final check can only pass if this log-in set it.
    gUserID.clear();
    openFromMenu(m, m.mnulog, [&](ui::FormBase& f) {
        // The mnulog window is taken as the log-in window here.
        auto& login = static_cast<frmLogin&>(f);
        EXPECT_EQ(captionProblems(f), QStringList());
        // The user name box has the focus when the window opens.
        EXPECT_EQ(QApplication::focusWidget(), login.txtUserName.widget());
        Driver::keys("ANITA");
        Driver::key(Qt::Key_P, Qt::AltModifier); // "&Password:"
        EXPECT_EQ(QApplication::focusWidget(), login.txtPassword.widget());
        Driver::keys("secret");
        // Going back to the user name shows that the access keys move the focus both ways without
        // changing what was typed.
        Driver::key(Qt::Key_U, Qt::AltModifier); // "&User Name:"
        EXPECT_EQ(QApplication::focusWidget(), login.txtUserName.widget());
        EXPECT_EQ(login.txtUserName.Text(), "ANITA");
        EXPECT_EQ(login.txtPassword.Text(), "secret");
        // Return submits the log-in, which closes the window and sets gUserID.
        Driver::key(Qt::Key_Return);
    });
    EXPECT_EQ(gUserID, "ANITA");
}

TEST_F(Desktop, TheMaterialsListShowsMaximisedWithItsPagesExportsAndClosesByEscAndByItsCloseBox)
{
    // The name is looked up on the report's first page below.
    TestData::insert("Materials", {{"MaterialID", 7}, {"Desc", QStringLiteral("PORTLAND CEMENT")}, {"Unit", QStringLiteral("Bag")},
                                   {"Rate", 350.0}});
    QString pdf;
    // Export offers the user's documents: here those of the tests' own home
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The export dialog proposes a file in this folder. It must lie under the tests' home so that
    // no real documents are touched.
    ASSERT_TRUE(documents.startsWith(QDir::homePath() + QLatin1Char('/')));
    ASSERT_TRUE(QDir().mkpath(documents));
    MDIMain& m = mainUp();
    // Finds a viewer tool button by the text of its default action. It returns null when there is
    // none.
    const auto toolButton = [](CRViewer& v, const char* text) {
        for (auto* b : v.widget()->findChildren<QToolButton*>())
            if (b->defaultAction() && b->defaultAction()->text() == QLatin1String(text)) return b;
        return static_cast<QToolButton*>(nullptr);
    };
    // Round 1 opens the report by keys and exports it, then closes the viewer with Esc. Round 2
    // opens it through the menu action, opens and cancels printing, then closes the viewer by its
    // close box.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Driver d;
        frmCrMaterials* viewer = nullptr;
        // The viewer is taken from the top window inside the condition, so later steps use it.
        d.then("the viewer is up", [&] { return noMessage() && (viewer = dynamic_cast<frmCrMaterials*>(topModal())) && Driver::isUp(*viewer); },
               [&] {
                   QWidget* w = viewer->widget();
                   EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
                   const QRect screen = w->screen()->availableGeometry();
                   // Two pixels are allowed for the frame when comparing with the screen's free
                   // area.
                   EXPECT_GE(w->frameGeometry().width(), screen.width() - 2);
                   EXPECT_GE(w->frameGeometry().height(), screen.height() - 2);
                   CRViewer& v = viewer->CRViewer1;
                   // The report view fills the window's client area exactly.
                   EXPECT_EQ(v.widget()->geometry(), viewer->clientArea()->rect());
                   EXPECT_EQ(v.CurrentPageNumber(), 1);
                   ASSERT_GE(v.PageCount(), 1);
                   ASSERT_NE(v.rendered(), nullptr);
                   // PORTLAND CEMENT must be on the first page, page 0 counted from zero.
                   const auto hit = v.rendered()->find(QStringLiteral("PORTLAND CEMENT"));
                   ASSERT_TRUE(hit);
                   EXPECT_EQ(hit->page, 0);
                   EXPECT_FALSE(v.pageImage().isNull());
                   QToolButton* button = toolButton(v, round == 1 ? "Export" : "Print");
                   ASSERT_NE(button, nullptr);
                   clickWidget(button);
               });
        if (round == 1) {
            d.then("the export asks for a file name", [] { return Driver::qtDialog("QFileDialog") != nullptr; },
                   [&] {
                       auto* dlg = qobject_cast<QFileDialog*>(Driver::qtDialog("QFileDialog"));
                       // the name it proposes, in the folder it proposes
                       ASSERT_FALSE(dlg->selectedFiles().isEmpty());
                       // The proposed path is kept, and the file is checked once both rounds are
                       // over.
                       pdf = dlg->selectedFiles().first();
                       EXPECT_EQ(pdf, documents + QStringLiteral("/Materials.pdf"));
                       // The dialog is accepted through its slot, as if OK had been pressed, and
                       // the export writes the PDF.
                       QMetaObject::invokeMethod(dlg, "accept");
                   })
                .then("the viewer is active again", [&] { return noMessage() && Driver::isUp(*viewer); },
                      [] { Driver::key(Qt::Key_Escape); });
        } else {
            // the platform's print dialog, over the system's printers
            d.then("print shows the print dialog", [] { return Driver::qtDialog("QPrintDialog") != nullptr; },
                   [&] {
                       auto* dlg = qobject_cast<QPrintDialog*>(Driver::qtDialog("QPrintDialog"));
                       ASSERT_NE(dlg, nullptr);
                       EXPECT_TRUE(dlg->isVisible());
                       // The page range offered runs from 1 to the viewer's page count.
                       EXPECT_EQ(dlg->minPage(), 1);
                       EXPECT_EQ(dlg->maxPage(), viewer->CRViewer1.PageCount());
                       // The dialog is cancelled, so nothing is printed.
                       QMetaObject::invokeMethod(dlg, "reject");
                   })
                .then("the viewer is active again after it", [&] { return noMessage() && Driver::isUp(*viewer); },
                      [&] { Driver::closeBox(*viewer); });
        }
        d.then("back to the main window", [&] { return noMessage() && Driver::backToMain(m); }, {});
        d.run([&] {
            if (round == 1) {
                // Reports > "&Materials" by keys: "&Measurements && Costs" shares its M
                Driver::key(Qt::Key_R, Qt::AltModifier);
                Driver::key(Qt::Key_M);
                Driver::key(Qt::Key_M);
                Driver::key(Qt::Key_Return);
            } else {
                m.mnumate.action()->trigger(); // Reports > "&Materials"
            }
        });
        // Closing by Esc or by the close box leaves no materials window loaded.
        EXPECT_FALSE(ui::isLoaded<frmCrMaterials>());
    }
    ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
    // pdftotext is found on the system's search path, and the test stops if it is missing.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils) is needed";
    QProcess p;
    // With "-" as the output, pdftotext writes the PDF's text to standard output, where it is
    // searched for the material.
    p.start(pdftotext, {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("PORTLAND CEMENT")));
}

TEST_F(Desktop, TheWindowsNoCommandOpensShowTheirCaptionsWholeAndAnOrganisationNameAsTyped)
{
    // The name is long and contains "&&". The label must show this exact text, and its caption
    // must fit.
    gOrgName = QStringLiteral("Hillside Builders && Developers (Eastern Division) Private Limited");
    auto& splash = ui::form<frmSplash1>();
    splash.Show();
    EXPECT_EQ(qobject_cast<QLabel*>(splash.lblCompanyName.widget())->text(), gOrgName);
    EXPECT_EQ(captionProblems(splash), QStringList());
    // and the windows no menu opens
    for (ui::FormBase* f : std::initializer_list<ui::FormBase*>{&ui::form<frmContactInfo>(), &ui::form<frmTip>(),
                                                                &ui::form<frmMasonries>(), &ui::form<frmSRates1>(),
                                                                &ui::form<frmCRates1>(), &ui::form<frmPNotes>(),
                                                                &ui::form<frmWSpec>(), &ui::form<frmPSectionsN>(),
                                                                &ui::form<frmPCL>(), &ui::form<frmEdMasonries>(),
                                                                &ui::form<frmCopyToF>(), &ui::form<frmRAEst>(),
                                                                &ui::form<frmRAEdMat>(), &ui::form<frmRAEdLab>(),
                                                                &ui::form<frmRAEdMac>(), &ui::form<frmRAEdMat0>(),
                                                                &ui::form<frmRAEdLab0>(), &ui::form<frmRAEdMac0>(),
                                                                &ui::form<frmPConcretes>(), &ui::form<frmEdConcretes>(),
                                                                &ui::form<frmTrp>(), &ui::form<frmTrp1>(),
                                                                &ui::form<frmTrp2>(), &ui::form<frmCyl>(),
                                                                &ui::form<frmCopyTo>(), &ui::form<frmCopyRatesTo>(),
                                                                &ui::form<frmAdjustRates>(), &ui::form<frmCopyProjects>(),
                                                                &ui::form<frmRA1>(), &ui::form<frmRAEdMat1>(),
                                                                &ui::form<frmRAEdLab1>(), &ui::form<frmRAEdMac1>(),
                                                                &ui::form<frmContractors1>()}) {
        f->Show();
        EXPECT_EQ(captionProblems(*f), QStringList());
    }
}

namespace {
// How much a picture stands out: the spread of its pixels' lightness.
double contrast(const QImage& image)
{
    double sum = 0, sum2 = 0;
    const int n = image.width() * image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double l = QColor(image.pixel(x, y)).lightnessF();
            sum += l;
            sum2 += l * l;
        }
    const double mean = sum / n;
    // The variance is taken as the mean of squares minus the square of the mean. Rounding can make
    // that slightly negative, so it is clamped at 0 before the square root.
    return std::sqrt(std::max(0.0, sum2 / n - mean * mean));
}
} // namespace

TEST_F(Desktop, ADisabledToolbarButtonLooksGreyedOut)
{
    MDIMain& m = mainUp();
    auto* bar = qobject_cast<QToolBar*>(m.Toolbar1.widget());
    ASSERT_NE(bar, nullptr);
    int pictures = 0;
    for (QAction* a : bar->actions()) {
        QWidget* button = bar->widgetForAction(a);
        // Separators, actions without a picture and actions without a button widget are skipped.
        if (a->isSeparator() || a->icon().isNull() || !button)
            continue;
        a->setEnabled(true);
        // The same button is grabbed enabled, then disabled, so only its enabled state differs
        // between the two pictures.
        const double enabled = contrast(button->grab().toImage());
        a->setEnabled(false);
        const double disabled = contrast(button->grab().toImage());
        // The disabled picture must keep less than 70% of the enabled one's contrast. For example,
        // enabled at 0.40 means disabled must be below 0.28.
        EXPECT_LT(disabled, enabled * 0.7) << a->toolTip().toStdString();
        ++pictures;
    }
    EXPECT_GT(pictures, 0);
    // This is called after the loop has left every checked action disabled.
    m.applyRights();
}

TEST_F(Desktop, CtrlEnterBreaksTheLineInTheMultiLineBoxesOfCompanyInfo)
{
    MDIMain& m = mainUp();
    openFromMenu(m, m.mnuCInfo, [&](ui::FormBase& f) {
        // Each box is clicked and has its cursor moved to the end. An "a" is typed, then
        // Ctrl+Return, then a "b".
        for (const char* name : {"txtF1", "txtF2"}) {
            auto* box = dynamic_cast<ui::TextBox*>(f.control(QLatin1String(name)));
            ASSERT_NE(box, nullptr);
            clickWidget(box->widget());
            Driver::key(Qt::Key_End, Qt::ControlModifier);
            Driver::keys(QStringLiteral("a"));
            Driver::key(Qt::Key_Return, Qt::ControlModifier);
            Driver::keys(QStringLiteral("b"));
            // Ctrl+Return must have inserted a CR LF pair between the two letters.
            EXPECT_TRUE(box->Text().endsWith(QLatin1String("a\r\nb"))) << box->Text().toStdString();
            // Ctrl+Return must not close the window.
            EXPECT_TRUE(Driver::isUp(f));
        }
        Driver::closeBox(f);
    });
}
