#pragma once

#include "core/ui/Control.h"

#include <QFont>
#include <QSize>

namespace ui {

class Label : public Control {
public:
    Label();
    QString Caption() const;
    void setCaption(const QString& caption);
    int Alignment() const;
    void setAlignment(int a);
    bool WordWrap() const;
    void setWordWrap(bool on);
    int BackStyle() const; // 0 transparent, 1 opaque
    void setBackStyle(int style);
    // "&" marks the access key (on by default); off for captions that come from data,
    // which show as typed.
    bool UseMnemonic() const;
    void setUseMnemonic(bool on);
    // The letter after a single "&" (upper case), or a null character.
    QChar accessKey() const;

    Event Click;
    Event DblClick;
    Event Change;

    bool canFocus() const override { return false; }
    void userClick() override;

protected:
    QWidget* createWidget(QWidget* parent) override;
    void applyDesign(const ControlSpec& design) override;
    void resetState() override;
    void syncWidget() override;
    QSize captionSize(const QSize& placed) const override;
    int growSide() const override { return alignment_ == 1 ? 1 : alignment_ == 2 ? 2 : 0; }

private:
    QString caption_;
    int alignment_ = 0;
    bool wordWrap_ = false;
    int backStyle_ = 1;
    bool autoSize_ = false;
    bool useMnemonic_ = true;
    // The last caption measured, as shown, and what it needed.
    struct Measured {
        QString shown;
        QFont font;
        bool wordWrap = false;
        QSize placed, need; // placed invalid: nothing measured yet
    };
    mutable Measured measured_;
};

} // namespace ui
