#pragma once

#include "core/ui/Control.h"

#include <QDate>

#include <optional>

namespace ui {

// A date picker whose value may be empty. Its design text (ControlSpec caption) is the
// custom format; its value starts as today. Emptied, it shows blank, and a user who
// steps, types into it or opens its calendar starts from today.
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

protected:
    bool editLike() const override { return true; }
    QWidget* createWidget(QWidget* parent) override;
    void applyDesign(const ControlSpec& design) override;
    void resetState() override;
    void syncWidget() override;

private:
    std::optional<QDate> value_;
    QString format_;
    bool allowNull_ = false;
};

} // namespace ui
