// A runtime for tests: answers message boxes, modal forms, popup menus and
// dialogs from a script, keeps a clock the test sets, fires timers by hand and
// records what was shown. Meeting anything unscripted fails the test with its text.
#pragma once

#include "core/ui/Controls.h"
#include "core/ui/Runtime.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <typeindex>
#include <vector>

namespace ui {

// Raised when the test met something its script does not answer; not a
// std::exception, so the handler dispatcher lets it through.
struct ScriptFailure {
    QString what;
};

class TestRuntime : public Runtime {
public:
    struct Message {
        QString prompt;
        int buttons = 0;
        QString title;
    };

    TestRuntime();
    ~TestRuntime() override;

    // ---- the script
    // The next message box must show this text; it is answered with answer.
    void expectMessage(const QString& prompt, int answer = vbOK);
    // The next message box must contain this text.
    void expectMessageContaining(const QString& part, int answer = vbOK);
    void expectInput(const QString& answer);     // the next input box
    void expectInputCancelled();
    // When the form named formName is run modally, fn drives it; the form is then
    // closed (close box) if fn left it open. The callback stays for later runs.
    void onModal(const QString& formName, std::function<void(FormBase&)> fn);
    template <class T>
    void onModal(std::function<void(T&)> fn)
    {
        modalByType_[std::type_index(typeid(T))] = [fn](FormBase& f) { fn(static_cast<T&>(f)); };
    }
    // The next popup menu: choose the item of that name (index for arrays), or none.
    void choosePopup(const QString& itemName, int index = -1);
    void dismissPopup();
    // The next file dialog: answer a path, or cancel.
    void expectFile(const QString& path);
    void expectFileCancelled();
    void expectColor(Color c);
    void expectColorCancelled();
    // The next print dialog: print to a PDF file, all pages or pages from to `to`; or cancel.
    void expectPrint(const QString& pdfPath, int from = 0, int to = 0);
    void expectPrintCancelled();
    // Whether everything scripted was used (the fixture checks it after each test).
    bool scriptUsedUp() const;
    QStringList pendingScript() const;

    // ---- what was shown
    const std::vector<Message>& messages() const { return messages_; }
    QStringList messageTexts() const;
    const QStringList& openedDocuments() const { return opened_; }
    const std::vector<FileDialogRequest>& fileDialogs() const { return fileDialogs_; }
    const QStringList& colourDialogTitles() const { return colourTitles_; }
    const std::vector<int>& printDialogs() const { return printDialogs_; } // the page counts offered
    const QStringList& modalRuns() const { return modalRuns_; } // form names, in order
    QStringList popupsShown() const { return popups_; }          // menu names
    int beeps() const { return beeps_; }
    bool busy() const { return busy_; }
    std::optional<int> endedWith() const { return ended_; }

    // ---- clock, random source, timers
    void setNow(const QDateTime& t) { now_ = t; }
    // Moves the clock on and fires every timer that falls due, in time order.
    void advance(int ms);
    // Fires a timer now, whatever its interval.
    void fire(Timer& timer);
    bool timerRunning(const Timer& timer) const;
    void setRandom(std::vector<double> values); // consumed in turn, then repeats the last

    // The control that has the focus now.
    Control* focused() const;

    // Whether shown forms also show their real windows (QTest-driven tests).
    void setShowWindows(bool on) { showWindows_ = on; }

    // ---- Runtime
    int msgBox(const QString& prompt, int buttons, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    void showWindow(FormBase& form) override;
    void hideWindow(FormBase& form) override;
    void runModal(FormBase& form) override;
    void endModal(FormBase& form) override;
    Menu* popupMenu(FormBase& form, Menu& menu, QPoint globalPos) override;
    std::optional<QString> fileDialog(const FileDialogRequest& request) override;
    std::optional<Color> colorDialog(Color initial, const QString& title) override;
    bool printDialog(QPrinter& printer, int pageCount) override;
    void openWithDesktop(const QString& pathOrUrl) override;
    void startTimer(Timer& timer) override;
    void stopTimer(Timer& timer) override;
    QDateTime now() override { return now_; }
    double rnd() override;
    void setBusy(bool busy) override { busy_ = busy; }
    void beep() override { ++beeps_; }
    [[noreturn]] void endProgram(int code) override;

    // Reports a failure of the script: ADD_FAILURE with the text, then throws.
    [[noreturn]] static void fail(const QString& text);

private:
    struct Answer {
        enum Kind { Message, MessagePart, Input, InputCancel, Popup, PopupNone, File,
                    FileCancel, Colour, ColourCancel, Print, PrintCancel } kind;
        QString text;
        int number = 0;
        int to = 0;
    };
    const char* kindName(Answer::Kind k) const;
    Answer take(std::initializer_list<Answer::Kind> kinds, const QString& what);

    std::deque<Answer> script_;
    std::map<QString, std::function<void(FormBase&)>> modal_;
    std::map<std::type_index, std::function<void(FormBase&)>> modalByType_;
    std::vector<Message> messages_;
    QStringList opened_;
    std::vector<FileDialogRequest> fileDialogs_;
    QStringList colourTitles_;
    std::vector<int> printDialogs_;
    QStringList modalRuns_;
    QStringList popups_;
    int beeps_ = 0;
    bool busy_ = false;
    std::optional<int> ended_;
    QDateTime now_;
    std::vector<double> random_;
    size_t randomPos_ = 0;
    struct Scheduled {
        Timer* timer;
        qint64 due;
    };
    std::vector<Scheduled> timers_;
    qint64 clockMs_ = 0;
    bool showWindows_ = false;
};

} // namespace ui
