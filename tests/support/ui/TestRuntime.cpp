/*
 * Records each dialog the code shows, then answers it from the front of one queue shared by every
 * dialog kind, so the script must list answers in the order the code asks for them. Modal forms
 * are answered by callbacks kept by form type or by name, not from that queue. Timers keep due
 * times on a millisecond clock that only advance() moves. Any mismatch goes through fail(), which
 * records a test failure and throws ScriptFailure out of the code under test.
 */
#include "support/ui/TestRuntime.h"

#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>

namespace ui {

// The clock starts at a fixed moment so now() reads the same in every run. clockMs_ counts
// separately from 0, and setNow() moves only now_, never the timers' due times.
TestRuntime::TestRuntime() : now_(QDate(2009, 3, 1), QTime(10, 0, 0)) {}

TestRuntime::~TestRuntime() = default;

void TestRuntime::fail(const QString& text)
{
    // ADD_FAILURE records the failure even if something above catches the ScriptFailure. The throw
    // stops the code under test at the unscripted step.
    ADD_FAILURE() << text.toStdString();
    throw ScriptFailure{text};
}

// Gives a scripted answer's kind a name for failure texts. An answer and its cancel share a name,
// and so do Message and MessagePart.
const char* TestRuntime::kindName(Answer::Kind k) const
{
    switch (k) {
    case Answer::Message: return "message box";
    case Answer::MessagePart: return "message box";
    case Answer::Input: case Answer::InputCancel: return "input box";
    case Answer::Popup: case Answer::PopupNone: return "popup menu";
    case Answer::File: case Answer::FileCancel: return "file dialog";
    case Answer::Colour: case Answer::ColourCancel: return "colour dialog";
    case Answer::Print: case Answer::PrintCancel: return "print dialog";
    }
    return "?";
}

// The script is strictly ordered: a file dialog that arrives while a message box answer is at the
// front fails, and the text names what the script expected next. A failing answer is never popped,
// because fail() throws first.
TestRuntime::Answer TestRuntime::take(std::initializer_list<Answer::Kind> kinds, const QString& what)
{
    if (script_.empty())
        fail(QStringLiteral("Unscripted %1").arg(what));
    Answer a = script_.front();
    if (std::find(kinds.begin(), kinds.end(), a.kind) == kinds.end())
        fail(QStringLiteral("Unscripted %1 (the script expected a %2 \"%3\")")
                 .arg(what, QString::fromLatin1(kindName(a.kind)), a.text));
    script_.pop_front();
    return a;
}

// ---- the script ---------------------------------------------------------------

void TestRuntime::expectMessage(const QString& prompt, int answer)
{
    script_.push_back({Answer::Message, prompt, answer});
}

void TestRuntime::expectMessageContaining(const QString& part, int answer)
{
    script_.push_back({Answer::MessagePart, part, answer});
}

void TestRuntime::expectInput(const QString& answer)
{
    script_.push_back({Answer::Input, answer, 0});
}

void TestRuntime::expectInputCancelled()
{
    script_.push_back({Answer::InputCancel, QString(), 0});
}

void TestRuntime::onModal(const QString& formName, std::function<void(FormBase&)> fn)
{
    // Replaces any earlier callback for the same name.
    modal_[formName] = std::move(fn);
}

void TestRuntime::choosePopup(const QString& itemName, int index)
{
    script_.push_back({Answer::Popup, itemName, index});
}

void TestRuntime::dismissPopup()
{
    script_.push_back({Answer::PopupNone, QString(), 0});
}

void TestRuntime::expectFile(const QString& path)
{
    script_.push_back({Answer::File, path, 0});
}

void TestRuntime::expectFileCancelled()
{
    script_.push_back({Answer::FileCancel, QString(), 0});
}

void TestRuntime::expectColor(Color c)
{
    // The colour travels in number as an int and is turned back through unsigned in colorDialog.
    script_.push_back({Answer::Colour, QString(), int(c)});
}

void TestRuntime::expectColorCancelled()
{
    script_.push_back({Answer::ColourCancel, QString(), 0});
}

void TestRuntime::expectPrint(const QString& pdfPath, int from, int to)
{
    // A from of 0 means all pages, because printDialog sets a range only when from is above 0.
    script_.push_back({Answer::Print, pdfPath, from, to});
}

void TestRuntime::expectPrintCancelled()
{
    script_.push_back({Answer::PrintCancel, QString(), 0});
}

bool TestRuntime::scriptUsedUp() const
{
    return script_.empty();
}

QStringList TestRuntime::pendingScript() const
{
    QStringList out;
    for (const Answer& a : script_)
        out << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(kindName(a.kind)), a.text);
    return out;
}

QStringList TestRuntime::messageTexts() const
{
    QStringList out;
    for (const Message& m : messages_)
        out << m.prompt;
    return out;
}

// ---- the runtime ---------------------------------------------------------------

int TestRuntime::msgBox(const QString& prompt, int buttons, const QString& title)
{
    // The message is recorded before the script is checked, so messages() holds it even when the
    // check fails.
    messages_.push_back({prompt, buttons, title});
    const QString what = QStringLiteral("message box \"%1\"").arg(prompt);
    Answer a = take({Answer::Message, Answer::MessagePart}, what);
    // Message needs the exact prompt and MessagePart only a substring: the part "saved" matches
    // the prompt "Rates saved.".
    if (a.kind == Answer::Message && a.text != prompt)
        fail(QStringLiteral("Message box \"%1\" where the script expected \"%2\"").arg(prompt, a.text));
    if (a.kind == Answer::MessagePart && !prompt.contains(a.text))
        fail(QStringLiteral("Message box \"%1\" where the script expected one containing \"%2\"")
                 .arg(prompt, a.text));
    return a.number;
}

std::optional<QString> TestRuntime::inputBox(const QString& prompt, const QString&, const QString&)
{
    // Input boxes go into the same list with buttons set to -1, so messageTexts() lists both kinds
    // in the order they were shown.
    messages_.push_back({prompt, -1, QString()});
    Answer a = take({Answer::Input, Answer::InputCancel}, QStringLiteral("input box \"%1\"").arg(prompt));
    if (a.kind == Answer::InputCancel)
        return std::nullopt;
    return a.text;
}

void TestRuntime::showWindow(FormBase& form)
{
    if (showWindows_)
        form.widget()->show();
}

void TestRuntime::hideWindow(FormBase& form)
{
    form.widget()->hide();
}

void TestRuntime::runModal(FormBase& form)
{
    // The name is recorded before the lookup, so modalRuns() lists even a form that then fails as
    // unscripted.
    modalRuns_ << form.Name();
    std::function<void(FormBase&)> fn;
    // A callback registered for the form's type wins over one registered for its Name.
    if (auto it = modalByType_.find(std::type_index(typeid(form))); it != modalByType_.end())
        fn = it->second;
    else if (auto it2 = modal_.find(form.Name()); it2 != modal_.end())
        fn = it2->second;
    if (!fn) {
        fail(QStringLiteral("Unscripted modal form \"%1\" (%2)").arg(form.Name(), form.Caption()));
    }
    if (showWindows_)
        form.widget()->show();
    // No event loop runs here. The callback drives the form directly, and runModal returns once
    // the callback and the close below are done.
    fn(form);
    if (!form.inModalRun() || !form.Visible())
        return;
    // the test left it open: the user closes it with the close box
    form.userClose();
    // If the close box leaves the form open, it is hidden before fail() throws, so the modal run
    // still ends with the form closed.
    if (form.inModalRun() && form.Visible()) {
        form.Hide();
        fail(QStringLiteral("Modal form \"%1\" refused to close").arg(form.Name()));
    }
}

// Nothing to do, because runModal runs no loop that would need ending.
void TestRuntime::endModal(FormBase&) {}

namespace {
// Searches depth first through the items and their submenus. The name is compared ignoring case,
// and an index below 0 accepts any Index. The first match in menu order is returned, or nullptr if
// none matches.
Menu* findItem(Menu& menu, const QString& name, int index)
{
    for (Menu* m : menu.items()) {
        if (m->Name().compare(name, Qt::CaseInsensitive) == 0 && (index < 0 || m->Index() == index))
            return m;
        if (Menu* sub = findItem(*m, name, index))
            return sub;
    }
    return nullptr;
}
} // namespace

Menu* TestRuntime::popupMenu(FormBase& form, Menu& menu, QPoint)
{
    popups_ << menu.Name();
    Answer a = take({Answer::Popup, Answer::PopupNone}, QStringLiteral("popup menu \"%1\"").arg(menu.Name()));
    if (a.kind == Answer::PopupNone)
        return nullptr;
    Menu* item = findItem(menu, a.text, a.number);
    if (!item)
        fail(QStringLiteral("Popup menu \"%1\" has no item \"%2\"").arg(menu.Name(), a.text));
    // An item that is found but disabled or hidden fails the test instead of being returned.
    if (!item->reachable())
        fail(QStringLiteral("Popup menu item \"%1\" cannot be chosen (disabled or hidden)").arg(a.text));
    return item;
}

std::optional<QString> TestRuntime::fileDialog(const FileDialogRequest& request)
{
    fileDialogs_.push_back(request);
    Answer a = take({Answer::File, Answer::FileCancel},
                    QStringLiteral("file dialog \"%1\"").arg(request.title));
    if (a.kind == Answer::FileCancel)
        return std::nullopt;
    return a.text;
}

bool TestRuntime::printDialog(QPrinter& printer, int pageCount)
{
    printDialogs_.push_back(pageCount);
    Answer a = take({Answer::Print, Answer::PrintCancel}, QStringLiteral("print dialog"));
    if (a.kind == Answer::PrintCancel)
        return false;
    // Output goes to the PDF file the script named, not to a real printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(a.text);
    // For example, expectPrint(path, 2, 3) prints pages 2 to 3, while expectPrint(path) leaves the
    // printer's range alone.
    if (a.number > 0)
        printer.setFromTo(a.number, a.to);
    return true;
}

std::optional<Color> TestRuntime::colorDialog(Color, const QString& title)
{
    colourTitles_ << title;
    Answer a = take({Answer::Colour, Answer::ColourCancel}, QStringLiteral("colour dialog"));
    if (a.kind == Answer::ColourCancel)
        return std::nullopt;
    return Color(unsigned(a.number));
}

void TestRuntime::openWithDesktop(const QString& pathOrUrl)
{
    opened_ << pathOrUrl;
}

// ---- timers, clock, random ---------------------------------------------------------

void TestRuntime::startTimer(Timer& timer)
{
    // Restarting a running timer replaces its entry, so a timer is never scheduled twice. Its
    // first firing is one Interval after the current test clock.
    stopTimer(timer);
    timers_.push_back({&timer, clockMs_ + timer.Interval()});
}

void TestRuntime::stopTimer(Timer& timer)
{
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Scheduled& s) { return s.timer == &timer; }),
                  timers_.end());
}

bool TestRuntime::timerRunning(const Timer& timer) const
{
    return std::any_of(timers_.begin(), timers_.end(), [&](const Scheduled& s) { return s.timer == &timer; });
}

// Fires timers in due order up to clockMs_ + ms, moving both clocks to each due time first, so
// now() inside a handler reads that moment. For example, a 300 ms timer started at clock 0,
// followed by advance(1000), fires at 300, 600 and 900, and the clock then ends at 1000.
void TestRuntime::advance(int ms)
{
    const qint64 end = clockMs_ + ms;
    for (;;) {
        auto next = std::min_element(timers_.begin(), timers_.end(),
                                     [](const Scheduled& a, const Scheduled& b) { return a.due < b.due; });
        if (next == timers_.end() || next->due > end)
            break;
        Timer* t = next->timer;
        const qint64 due = next->due;
        now_ = now_.addMSecs(due - clockMs_);
        clockMs_ = due;
        // The timer is rescheduled before it fires, at least 1 ms later, so an Interval of 0
        // cannot fire forever at one instant. If the handler stops or restarts the timer,
        // stopTimer or startTimer removes or replaces this entry.
        next->due = due + std::max(1, t->Interval());
        t->fire(); // may stop, restart or unload it
    }
    now_ = now_.addMSecs(end - clockMs_);
    clockMs_ = end;
}

void TestRuntime::fire(Timer& timer)
{
    // Leaves both the clock and the timer's due time untouched.
    timer.fire();
}

void TestRuntime::setRandom(std::vector<double> values)
{
    random_ = std::move(values);
    randomPos_ = 0;
}

// After setRandom({0.1, 0.7}), calls return 0.1, then 0.7, then 0.7 again each time. With no
// values set, every call returns 0.5.
double TestRuntime::rnd()
{
    if (random_.empty())
        return 0.5;
    double v = random_[std::min(randomPos_, random_.size() - 1)];
    ++randomPos_;
    return v;
}

void TestRuntime::endProgram(int code)
{
    // The code is kept for endedWith(), and the throw unwinds out of the code under test.
    ended_ = code;
    throw ProgramEnded{code};
}

Control* TestRuntime::focused() const
{
    return activeControl();
}

} // namespace ui
