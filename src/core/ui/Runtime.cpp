/*
 * Implements the free helpers over the current Runtime and the DesktopRuntime that does each job
 * with Qt. runtime() returns an installed runtime, or else a DesktopRuntime made on first use, so
 * MsgBox, InputBox, End, Now, Rnd and Hourglass all reach whichever runtime is current. In its
 * Impl, DesktopRuntime keeps a QEventLoop for each form under a modal run, which endModal quits,
 * and a QTimer for each Timer, which stopTimer removes. Its dialogs are parented to the active
 * window and give that window the keys back when they close. Colour conversion, key codes and
 * file-filter translation are plain helpers alongside it.
 */
#include "core/ui/Runtime.h"

#include "core/ui/Controls.h"
#include "core/ui/Form.h"
#include "core/ui/Internal.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace ui {

// ---- colours ----------------------------------------------------------------

QColor toQColor(Color c)
{
    // A value with the top bit set names a palette role by its low byte, and any unlisted low byte
    // gives the window colour. Other values hold red in the low byte, green in the next and blue
    // in the third, so 0x0000FF gives QColor(255, 0, 0) and the remaining bits are ignored.
    if (c & 0x80000000u) {
        const QPalette pal = QApplication::palette();
        switch (c & 0xFFu) {
        case 0x01: case 0x0C: case 0x10: return pal.color(QPalette::Dark);
        case 0x02: case 0x0D: return pal.color(QPalette::Highlight);
        case 0x05: return pal.color(QPalette::Base);
        case 0x06: case 0x15: return pal.color(QPalette::Shadow);
        case 0x07: case 0x08: return pal.color(QPalette::Text);
        case 0x09: case 0x0E: return pal.color(QPalette::HighlightedText);
        case 0x11: return pal.color(QPalette::Disabled, QPalette::Text);
        case 0x12: return pal.color(QPalette::ButtonText);
        case 0x14: return pal.color(QPalette::Light);
        case 0x16: return pal.color(QPalette::Midlight);
        case 0x17: return pal.color(QPalette::ToolTipText);
        case 0x18: return pal.color(QPalette::ToolTipBase);
        case 0x0F: default: return pal.color(QPalette::Window);
        }
    }
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Only red, green and blue are passed on, so the QColor's alpha is dropped.
Color fromQColor(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

// ---- key codes --------------------------------------------------------------

int keyCodeOfChar(int ch)
{
    // Maps a typed character to the code of the key that makes it. Letters map to their capital,
    // and a shifted digit or a punctuation mark maps to the code its key shares, e.g. '!' gives
    // '1' and both '/' and '?' give 191. A character with no key listed here gives 0.
    if (ch >= 'a' && ch <= 'z')
        return ch - 'a' + 'A';
    if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))
        return ch;
    switch (ch) {
    case 8: case 9: case 13: case 27: case 32: return ch;
    case 10: return 13; // Ctrl+Enter
    case ')': return '0';
    case '!': return '1';
    case '@': return '2';
    case '#': return '3';
    case '$': return '4';
    case '%': return '5';
    case '^': return '6';
    case '&': return '7';
    case '*': return '8';
    case '(': return '9';
    case ';': case ':': return 186;
    case '=': case '+': return 187;
    case ',': case '<': return 188;
    case '-': case '_': return 189;
    case '.': case '>': return 190;
    case '/': case '?': return 191;
    case '`': case '~': return 192;
    case '[': case '{': return 219;
    case '\\': case '|': return 220;
    case ']': case '}': return 221;
    case '\'': case '"': return 222;
    default: return 0;
    }
}

// ---- the current runtime ----------------------------------------------------

namespace {
// g_current is the installed runtime and is not owned; g_desktop is made once on demand and never
// deleted.
Runtime* g_current = nullptr;
DesktopRuntime* g_desktop = nullptr;
QString g_appTitle;
// The list is built on first use, so onProgramEnd works whenever it is first called, even during
// static initialisation.
std::vector<std::function<void()>>& endHooks()
{
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
// Nesting depth of live Hourglass objects; only the first one made and the last one destroyed
// switch the pointer.
int g_busyDepth = 0;
} // namespace

Runtime::~Runtime() = default;

bool Runtime::printDialog(QPrinter&, int)
{
    return false;
}

Runtime& runtime()
{
    // An installed runtime wins; setRuntime(nullptr) falls back to the same desktop runtime as
    // before.
    if (g_current)
        return *g_current;
    if (!g_desktop)
        g_desktop = new DesktopRuntime; // lives for the run
    return *g_desktop;
}

Runtime* setRuntime(Runtime* r)
{
    Runtime* previous = g_current;
    g_current = r;
    return previous;
}

QString appTitle()
{
    if (!g_appTitle.isEmpty())
        return g_appTitle;
    // Without a title set, the Qt application name is used.
    return QCoreApplication::applicationName();
}

void setAppTitle(const QString& title)
{
    g_appTitle = title;
}

void onProgramEnd(std::function<void()> fn)
{
    endHooks().push_back(std::move(fn));
}

void runProgramEndHooks()
{
    // Runs a copy of the list, so a hook that adds another does not disturb the loop, and the
    // added hook is not run in this pass. A throwing hook is skipped and the rest still run in the
    // order added.
    auto hooks = endHooks();
    for (auto& h : hooks) {
        try {
            h();
        } catch (...) {
            // ending anyway
        }
    }
}

int MsgBox(const QString& prompt, int buttons, const QString& title)
{
    // An empty title is replaced here as well as in DesktopRuntime, so a scripted runtime also
    // receives the app title.
    return runtime().msgBox(prompt, buttons, title.isEmpty() ? appTitle() : title);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    // Cancel and an empty answer both come back as an empty text.
    return runtime().inputBox(prompt, title.isEmpty() ? appTitle() : title, defaultText).value_or(QString());
}

void End()
{
    runtime().endProgram(0);
    throw ProgramEnded{0}; // a runtime that failed to leave
}

QDateTime Now()
{
    return runtime().now();
}

double Rnd()
{
    return runtime().rnd();
}

Hourglass::Hourglass()
{
    // Two nested hourglasses call setBusy(true) once, when the outer one is made, and
    // setBusy(false) once, when the last one is destroyed.
    if (g_busyDepth++ == 0)
        runtime().setBusy(true);
}

Hourglass::~Hourglass()
{
    if (--g_busyDepth == 0)
        runtime().setBusy(false);
}

// ---- the desktop runtime ----------------------------------------------------

struct DesktopRuntime::Impl {
    // loops maps a form to the event loop of its running modal run, so endModal can stop it;
    // timers maps each started Timer to the QTimer made for it.
    std::map<FormBase*, QEventLoop*> loops;
    std::map<Timer*, QTimer*> timers;
};

DesktopRuntime::DesktopRuntime() : d(new Impl)
{
    // the program ends by End or by unloading its main window, never because the
    // last window of the moment (a splash, a login) was hidden
    if (qApp)
        QApplication::setQuitOnLastWindowClosed(false);
}

DesktopRuntime::~DesktopRuntime()
{
    // QTimers still registered at destruction are deleted directly; the Timer objects themselves
    // are not touched.
    for (auto& [t, q] : d->timers)
        delete q;
    delete d;
}

namespace {
QWidget* activeWindowWidget()
{
    // The layer's active form wins when it is visible; otherwise whatever window Qt reports as
    // active is used, possibly none.
    if (FormBase* f = activeForm())
        if (f->Visible())
            return f->widget();
    return QApplication::activeWindow();
}

// While a dialog of the runtime is open: afterwards the window under it takes the
// keys again, whatever the window manager does.
class ReturnFocus {
public:
    // The QPointer becomes null if the window is destroyed while the dialog is open, so the
    // destructor skips it rather than reactivating a deleted widget.
    ReturnFocus() : window_(activeWindowWidget()) {}
    ~ReturnFocus()
    {
        if (window_ && window_->isVisible())
            window_->activateWindow();
    }
    QWidget* window() const { return window_; }

private:
    QPointer<QWidget> window_;
};
} // namespace

namespace {
// The window's real focus goes where the layer has it.
void focusActiveControl(FormBase& form)
{
    if (Control* c = form.ActiveControl())
        if (QWidget* w = c->widget())
            w->setFocus(Qt::OtherFocusReason);
}
} // namespace

int DesktopRuntime::msgBox(const QString& prompt, int buttons, const QString& title)
{
    ReturnFocus back;
    // Parented to the active window so the box sits over it; ReturnFocus reactivates that window
    // when the function returns.
    QMessageBox box(back.window());
    box.setWindowTitle(title.isEmpty() ? appTitle() : title);
    box.setText(prompt);
    // Bits 0x70 choose the icon and bits 0x7 the button set; each added button is remembered
    // together with the answer it returns.
    switch (buttons & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    std::vector<std::pair<QPushButton*, int>> made;
    auto add = [&](QMessageBox::StandardButton b, int answer) {
        made.emplace_back(box.addButton(b), answer);
    };
    switch (buttons & 0x7) {
    case vbOKCancel: add(QMessageBox::Ok, vbOK); add(QMessageBox::Cancel, vbCancel); break;
    case vbAbortRetryIgnore:
        add(QMessageBox::Abort, vbAbort); add(QMessageBox::Retry, vbRetry);
        add(QMessageBox::Ignore, vbIgnore); break;
    case vbYesNoCancel:
        add(QMessageBox::Yes, vbYes); add(QMessageBox::No, vbNo); add(QMessageBox::Cancel, vbCancel);
        break;
    case vbYesNo: add(QMessageBox::Yes, vbYes); add(QMessageBox::No, vbNo); break;
    case vbRetryCancel: add(QMessageBox::Retry, vbRetry); add(QMessageBox::Cancel, vbCancel); break;
    default: add(QMessageBox::Ok, vbOK); break;
    }
    // The default-button flags pick an index into the buttons made. An index past the end, such as
    // the third default on a single OK box, leaves Qt's own default.
    size_t def = 0;
    if (buttons & vbDefaultButton3)
        def = 2;
    else if (buttons & vbDefaultButton2)
        def = 1;
    if (def < made.size())
        box.setDefaultButton(made[def].first);
    // As wide as the title the window manager shows above a short prompt ("Saved..")
    // needs, so that it does not show "…": the title's text in a bold face, and room
    // for the title bar's icon and buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        QFont bold = box.font();
        bold.setBold(true);
        const QFontMetrics fm(bold);
        // E.g. with a bold line height of 16 pixels, the spacer is the title's width plus 4 * 24 +
        // 16 = 112 pixels, on a new last row spanning every column.
        const int titleWidth = fm.horizontalAdvance(box.windowTitle()) + 4 * (fm.height() + 8) + 16;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                      1, grid->columnCount());
    }
    box.exec();
    auto* clicked = box.clickedButton();
    for (auto& [b, answer] : made)
        if (b == clicked)
            return answer;
    // closed without a button: the cancel answer where there is one
    for (auto& [b, answer] : made)
        if (answer == vbCancel)
            return answer;
    // With no cancel button, as in Yes/No, closing the box gives the first button's answer, here
    // vbYes.
    return made.front().second;
}

std::optional<QString> DesktopRuntime::inputBox(const QString& prompt, const QString& title,
                                                const QString& defaultText)
{
    bool ok = false;
    ReturnFocus back;
    QString text = QInputDialog::getText(back.window(), title.isEmpty() ? appTitle() : title,
                                         prompt, QLineEdit::Normal, defaultText, &ok);
    // Cancel gives nullopt, while OK on an empty field gives an empty text.
    if (!ok)
        return std::nullopt;
    return text;
}

namespace {
// A window whose design gives it no size would be shown 0 x 0, and the desktop maps
// no such window: it takes the extent of its controls instead.
void giveSize(FormBase& form)
{
    QWidget* w = form.widget();
    // A window already given a non-empty size by a resize is left alone.
    if (w->testAttribute(Qt::WA_Resized) && !w->size().isEmpty())
        return;
    const QRect r = form.clientArea()->childrenRect();
    const int margin = 8;
    // The client size reaches the farthest child edge plus an 8-pixel margin, and is at least 240
    // by 120 pixels. Children ending at x 299 give a width of 308, and no children give 240 by
    // 120. The size is set in twips.
    const int width = std::max(r.isEmpty() ? 0 : r.right() + 1 + margin, 240);
    const int height = std::max(r.isEmpty() ? 0 : r.bottom() + 1 + margin, 120);
    form.setClientSize(toTwips(width), toTwips(height));
}
} // namespace

void DesktopRuntime::showWindow(FormBase& form)
{
    // After show, the window is raised and activated so it takes the keys, then the layer's active
    // control gets the focus.
    giveSize(form);
    QWidget* w = form.widget();
    w->show();
    w->raise();
    w->activateWindow();
    focusActiveControl(form);
}

void DesktopRuntime::hideWindow(FormBase& form)
{
    form.widget()->hide();
}

void DesktopRuntime::runModal(FormBase& form)
{
    giveSize(form);
    QWidget* w = form.widget();
    // Only a window not yet shown becomes application-modal; an already visible one is brought
    // forward with its modality unchanged.
    if (!w->isVisible())
        w->setWindowModality(Qt::ApplicationModal);
    w->show();
    w->raise();
    w->activateWindow();
    focusActiveControl(form);
    QEventLoop loop;
    // The loop is registered before it runs so endModal can quit it. If the modal run already
    // ended during show, inModalRun is false and the loop is never entered; the entry is erased
    // either way.
    d->loops[&form] = &loop;
    if (form.inModalRun())
        loop.exec(QEventLoop::DialogExec);
    d->loops.erase(&form);
    // Modality is undone only once the window is hidden; a form left visible keeps it.
    if (!w->isVisible()) {
        w->setWindowModality(Qt::NonModal);
        // the window that opened it takes the keys again, whatever the window manager does
        if (FormBase* op = form.opener(); op && op->Visible() && op->widget()->isVisible()) {
            op->widget()->activateWindow();
            focusActiveControl(*op);
        }
    }
}

void DesktopRuntime::endModal(FormBase& form)
{
    auto it = d->loops.find(&form);
    // A form without a running loop is ignored, so a second endModal does nothing.
    if (it != d->loops.end())
        it->second->quit();
}

Menu* DesktopRuntime::popupMenu(FormBase& form, Menu& menu, QPoint globalPos)
{
    QMenu* m = menu.menu();
    if (!m)
        return nullptr;
    // The popup flag is set only around exec, which blocks in its own loop until an item is chosen
    // or the menu is dismissed.
    detail::setPopupActive(true);
    QAction* chosen = m->exec(globalPos);
    detail::setPopupActive(false);
    if (!chosen)
        return nullptr;
    // Each action's data holds its Menu as a void pointer; the caller runs that item.
    return static_cast<Menu*>(chosen->data().value<void*>());
}

std::optional<QString> DesktopRuntime::fileDialog(const FileDialogRequest& r)
{
    QString dir = r.initDir;
    // An absolute proposed name is used as it is, and a relative one is joined under initDir, e.g.
    // initDir /tmp with fileName a.kdf gives /tmp/a.kdf.
    if (!r.fileName.isEmpty())
        dir = QFileInfo(r.fileName).isAbsolute() ? r.fileName : (dir.isEmpty() ? r.fileName : dir + "/" + r.fileName);
    QString filter = detail::qtFilter(r.filter);
    QStringList filters = filter.split(";;", Qt::SkipEmptyParts);
    // filterIndex counts from 1; a value out of range preselects no filter.
    QString selected = (r.filterIndex >= 1 && r.filterIndex <= filters.size()) ? filters[r.filterIndex - 1] : QString();
    QString title = r.title;
    QString path;
    ReturnFocus back;
    // Saving needs a QFileDialog object to set the default suffix and the chosen filter. Opening
    // uses the static call, which receives selected to preselect and overwrites it with the user's
    // choice.
    if (r.save) {
        QFileDialog dlg(back.window(), title, dir, filter);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        if (!r.defaultExt.isEmpty())
            dlg.setDefaultSuffix(r.defaultExt);
        if (!selected.isEmpty())
            dlg.selectNameFilter(selected);
        // A refusal or an empty selection counts as a cancel.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return std::nullopt;
        path = dlg.selectedFiles().first();
    } else {
        path = QFileDialog::getOpenFileName(back.window(), title, dir, filter, &selected);
        if (path.isEmpty())
            return std::nullopt;
    }
    return path;
}

std::optional<Color> DesktopRuntime::colorDialog(Color initial, const QString& title)
{
    ReturnFocus back;
    QColor c = QColorDialog::getColor(toQColor(initial), back.window(), title);
    // The dialog returns an invalid colour on cancel.
    if (!c.isValid())
        return std::nullopt;
    return fromQColor(c);
}

bool DesktopRuntime::printDialog(QPrinter& printer, int pageCount)
{
    // the platform's dialog over the system's printers (CUPS); a file printer as well
    ReturnFocus back;
    QPrintDialog dlg(&printer, back.window());
    // The page range is 1 to pageCount, and stays 1 to 1 even when pageCount is 0.
    dlg.setMinMax(1, std::max(1, pageCount));
    return dlg.exec() == QDialog::Accepted;
}

void DesktopRuntime::openWithDesktop(const QString& pathOrUrl)
{
    QUrl url(pathOrUrl);
    // A string like C:/doc.txt parses with the one-letter scheme c, so it is treated as a local
    // path, like a bare file name; http: or mailto: links stay links.
    if (url.scheme().size() <= 1) // no scheme, or a drive letter
        url = QUrl::fromLocalFile(pathOrUrl);
    QDesktopServices::openUrl(url);
}

void DesktopRuntime::startTimer(Timer& timer)
{
    // Stopping first leaves at most one QTimer per Timer, so starting again reschedules it with
    // the current Interval.
    stopTimer(timer);
    auto* q = new QTimer;
    q->setInterval(timer.Interval());
    Timer* t = &timer;
    QObject::connect(q, &QTimer::timeout, q, [t] {
        // Each tick runs the Timer's fire inside a QtEventScope, and any exception thrown stops
        // here.
        detail::QtEventScope scope;
        try {
            t->fire();
        } catch (...) {
            // nothing may cross the event loop; End leaves the process itself
        }
    });
    d->timers[&timer] = q;
    q->start();
}

void DesktopRuntime::stopTimer(Timer& timer)
{
    auto it = d->timers.find(&timer);
    if (it == d->timers.end())
        return;
    it->second->stop();
    // deleteLater rather than delete, since stopTimer can run inside this QTimer's own timeout
    // when fire stops or restarts its Timer, and the QTimer must outlive that call.
    it->second->deleteLater();
    d->timers.erase(it);
}

QDateTime DesktopRuntime::now()
{
    return QDateTime::currentDateTime();
}

double DesktopRuntime::rnd()
{
    return QRandomGenerator::global()->generateDouble();
}

void DesktopRuntime::setBusy(bool busy)
{
    // Qt stacks override cursors, so each true must be matched by one false; Hourglass keeps that
    // pairing.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void DesktopRuntime::beep()
{
    QApplication::beep();
}

void DesktopRuntime::endProgram(int code)
{
    // Hooks run and C streams are flushed here because _Exit skips atexit handlers and static
    // destructors.
    runProgramEndHooks();
    std::fflush(nullptr);
    std::_Exit(code);
}

// ---- file filters -------------------------------------------------------------

QString detail::qtFilter(const QString& filter)
{
    // Turns a pipe-separated description|patterns list into Qt's ;; form, e.g. "Data Files
    // (*.kdf)|*.kdf|All Files (*.*)|*.*" becomes "Data Files (*.kdf);;All Files (*.*)".
    if (filter.isEmpty())
        return QString();
    const QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(';', ' ');
        // A description ending in a bracketed part has that part replaced by the real patterns,
        // with ';' turned into spaces, so "Text (*.txt)|*.txt;*.log" gives "Text (*.txt *.log)".
        if (desc.contains('(') && desc.endsWith(')'))
            out << desc.left(desc.lastIndexOf('(')).trimmed() + " (" + patterns + ")";
        else
            out << desc + " (" + patterns + ")";
    }
    // A lone trailing part with no pattern partner is kept as it stands.
    if (parts.size() % 2 == 1 && !parts.last().isEmpty())
        out << parts.last();
    return out.join(";;");
}

} // namespace ui
