#pragma once

#include "core/ui/Control.h"

#include <QDate>

#include <optional>

namespace ui {

// A date picker whose value may be empty. Its design text (ControlSpec caption) is the
// custom format; its value starts as today. Emptied, it shows blank, and stays blank
// until the user types a date into it, steps it or picks a day: these start from today.
// A key that cannot begin a date leaves it blank, and Esc before the focus leaves it
// brings the blank back.
class DatePicker : public Control {
public:
    DatePicker();
    ~DatePicker() override;

    std::optional<QDate> Value() const;
    // Raises Change.
    void setValue(std::optional<QDate> date);
    QString CustomFormat() const;
    void setCustomFormat(const QString& format); // Qt date format: "dd MMMM yyyy"
    bool AllowNull() const;
    void setAllowNull(bool on);
    QString Text() const; // the value as shown, empty when null

    Event Change;
    Event Click;
    Event CloseUp;

    bool canFocus() const override { return true; }
    // The user picked or typed a date (nullopt: unticked): Change.
    void userSetValue(std::optional<QDate> date);
    // Typed keys go through KeyPress into the picker's own editing of its sections.
    void userChar(int ch) override;
    void userKey(int keyCode, int shift) override;
    // Esc: a date the user put into the picker since the focus came to it blank goes,
    // and the blank comes back (Change). False when there is no such date.
    bool userEscape();

protected:
    void focusLeaving() override;
    bool editLike() const override { return true; }
    QWidget* createWidget(QWidget* parent) override;
    void applyDesign(const ControlSpec& design) override;
    void resetState() override;
    void syncWidget() override;

private:
    void sendKey(int qtKey, int modifiers, const QString& text);
    std::optional<QDate> value_;
    QString format_;
    bool allowNull_ = false;
    bool blankBeforeEdit_ = false; // the user's edit filled a blank the focus found
};

} // namespace ui
