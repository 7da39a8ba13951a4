/*
 * An option (radio) button whose group rule is kept here rather than by Qt. The QRadioButton is
 * not auto-exclusive, and setValue(true) clears every other OptionButton that has the same
 * Parent() and Container(). caption_ and value_ hold the state, syncWidget copies them to the
 * widget, and a user click sets the value through setValue.
 */
#include "core/ui/OptionButton.h"

#include <QFontMetrics>
#include <QRadioButton>

#include <algorithm>

namespace ui {

OptionButton::OptionButton() = default;

void OptionButton::resetState()
{
    caption_.clear();
    value_ = false;
}

void OptionButton::applyDesign(const ControlSpec& design)
{
    caption_ = design.caption;
    value_ = design.flags & ui::Checked;
}

QWidget* OptionButton::createWidget(QWidget* parent)
{
    auto* b = new QRadioButton(parent);
    b->setAutoExclusive(false); // the layer keeps the group
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

void OptionButton::syncWidget()
{
    auto* b = qobject_cast<QRadioButton*>(widget());
    if (!b)
        return;
    SyncGuard g(*this);
    b->setText(caption_);
    b->setChecked(value_);
}

QString OptionButton::Caption() const { ensureLoaded(); return caption_; }
void OptionButton::setCaption(const QString& caption) { ensureLoaded(); caption_ = caption; syncWidget(); placeWidget(); }

QSize OptionButton::captionSize(const QSize& placed) const
{
    const QWidget* w = widget();
    if (!w || caption_.isEmpty())
        return placed;
    // the indicator, its spacing and the caption on one line
    const QSize hint = w->sizeHint();
    // The placed size grows to the widget's size hint in width and to one text line in height:
    // placed 40x13, hint 80x17 and line height 16 give 80x16.
    return {std::max(placed.width(), hint.width()), std::max(placed.height(), QFontMetrics(w->font()).height())};
}
bool OptionButton::Value() const { ensureLoaded(); return value_; }

void OptionButton::setValue(bool on)
{
    ensureLoaded();
    // Only a change goes on, so setting the same value raises no Click, and clearing the value
    // raises none either.
    if (on == value_)
        return;
    value_ = on;
    syncWidget();
    if (!on)
        return;
    // the other options of the same container go off, silently
    if (Parent())
        for (Control* c : Parent()->controls())
            if (auto* o = dynamic_cast<OptionButton*>(c); o && o != this && o->Container() == Container() && o->value_) {
                // The other buttons change without a Click and without any call back into
                // setValue.
                o->value_ = false;
                o->syncWidget();
            }
    raise(Click);
}

void OptionButton::userClick()
{
    if (!focusable())
        return;
    Parent()->setActiveControl(this);
    // Checked again because moving the focus may run code that leaves this button unable to take
    // it.
    if (focusable())
        setValue(true);
}

} // namespace ui
