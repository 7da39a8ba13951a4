// Everything that blocks, leaves the program or differs between runs goes through
// the Runtime: message boxes, modal runs, popup menus, file and colour dialogs,
// handing documents to the desktop, timers, the clock, the random source, and
// ending the program. DesktopRuntime does the real thing; the tests install a
// scripted one.
#pragma once

#include "core/ui/Constants.h"

#include <QDateTime>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

class QEventLoop;
class QPrinter;

namespace ui {

class FormBase;
class Menu;
class Timer;

// Ending the program under a runtime that cannot leave the process (tests).
// Deliberately not a std::exception, so the handler dispatcher lets it through.
struct ProgramEnded {
    int code = 0;
};

// Raised by a file or colour dialog that the user cancelled.
class CancelError : public std::runtime_error {
public:
    CancelError() : std::runtime_error("Cancel was selected.") {}
    int number() const { return 32755; }
};

// An error the layer raises itself (a property used wrongly), with the number
// the classic runtime gave it.
class UiError : public std::runtime_error {
public:
    UiError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

struct FileDialogRequest {
    bool save = false;
    QString title;      // DialogTitle
    QString filter;     // "Data Files (*.kdf)|*.kdf|All Files (*.*)|*.*"
    int filterIndex = 1;
    QString initDir;
    QString fileName;   // proposed name
    QString defaultExt; // without the dot
};

class Runtime {
public:
    virtual ~Runtime();

    // A message box; returns vbOK, vbCancel, vbYes, vbNo ...
    virtual int msgBox(const QString& prompt, int buttons, const QString& title) = 0;
    // A one-line question; nullopt when cancelled.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;

    // Shows a form (not modal) or hides it. The layer tracks visibility itself.
    virtual void showWindow(FormBase& form) = 0;
    virtual void hideWindow(FormBase& form) = 0;
    // Runs a form modally: returns when its modal run has ended (endModal).
    virtual void runModal(FormBase& form) = 0;
    // The form's modal run is over (hidden or unloaded); runModal may return.
    virtual void endModal(FormBase& form) = 0;

    // Shows a popup menu; returns the chosen item or nullptr. The caller runs it.
    virtual Menu* popupMenu(FormBase& form, Menu& menu, QPoint globalPos) = 0;

    // File and colour dialogs: nullopt when cancelled.
    virtual std::optional<QString> fileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<Color> colorDialog(Color initial, const QString& title) = 0;
    // The print dialog over a document of pages 1 to pageCount: sets the printer, the
    // pages and the copies chosen; false when cancelled. With no one to ask, nothing prints.
    virtual bool printDialog(QPrinter& printer, int pageCount);

    // Hands a document path or a link (http:, mailto:) to the desktop. The result
    // is not reported.
    virtual void openWithDesktop(const QString& pathOrUrl) = 0;

    // Timers: a timer asks to be (re)scheduled or stopped; the runtime calls
    // Timer::fire() when it is due.
    virtual void startTimer(Timer& timer) = 0;
    virtual void stopTimer(Timer& timer) = 0;

    virtual QDateTime now() = 0;
    // A number in [0, 1).
    virtual double rnd() = 0;

    // The hourglass pointer on or off (nesting is counted by Hourglass).
    virtual void setBusy(bool busy) = 0;
    virtual void beep() = 0;

    // Ends the program at once; never returns.
    [[noreturn]] virtual void endProgram(int code) = 0;
};

// The runtime in use (a DesktopRuntime unless another was installed).
Runtime& runtime();
// Installs a runtime (not owned); nullptr goes back to the desktop one. Returns the
// previous one.
Runtime* setRuntime(Runtime* r);

// The title of message boxes that show an escaped error.
QString appTitle();
void setAppTitle(const QString& title);

// Work to do before the program really ends (closing the database...), in the
// order added; the desktop runtime runs it when the program ends.
void onProgramEnd(std::function<void()> fn);
void runProgramEndHooks();

// Shorthands over the current runtime.
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = QString());
// The input box: the text typed, or an empty text when cancelled.
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());
[[noreturn]] void End();
QDateTime Now();
double Rnd();

// The hourglass pointer while it lives.
class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

class DesktopRuntime : public Runtime {
public:
    DesktopRuntime();
    ~DesktopRuntime() override;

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
    QDateTime now() override;
    double rnd() override;
    void setBusy(bool busy) override;
    void beep() override;
    [[noreturn]] void endProgram(int code) override;

private:
    struct Impl;
    Impl* d;
};

} // namespace ui
