/*
 * A three-state check box control. The value (unchecked, checked or grayed) and the caption are
 * held in the control, and syncWidget copies them onto a tristate QCheckBox, so the widget only
 * mirrors them. Design flags set the starting value. setValue, a user click and the space key
 * change the value, and each change raises Click. User input moves a checked box to unchecked and
 * any other value to checked, so grayed is reached only through setValue.
 */
#include "core/ui/CheckBox.h"

#include "core/ui/Internal.h"

#include <QFontMetrics>
#include <QCheckBox>

#include <algorithm>

namespace ui {

using detail::invalidValue;
using detail::shiftOfChar;

CheckBox::CheckBox() = default;

void CheckBox::resetState()
{
    caption_.clear();
    value_ = 0;
}

void CheckBox::applyDesign(const ControlSpec& design)
{
    caption_ = design.caption;
    // The design gives only checked or unchecked.
    value_ = (design.flags & ui::Checked) ? vbChecked : vbUnchecked;
}

QWidget* CheckBox::createWidget(QWidget* parent)
{
    auto* b = new QCheckBox(parent);
    // Tristate lets Qt::PartiallyChecked mirror vbGrayed.
    b->setTristate(true);
    // A mouse click does not move the focus itself; userClick makes the control active through its
    // parent instead.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

void CheckBox::syncWidget()
{
    auto* b = qobject_cast<QCheckBox*>(widget());
    if (!b)
        return;
    SyncGuard g(*this);
    b->setText(caption_);
    b->setCheckState(value_ == vbChecked ? Qt::Checked : value_ == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

QString CheckBox::Caption() const { ensureLoaded(); return caption_; }
void CheckBox::setCaption(const QString& caption) { ensureLoaded(); caption_ = caption; syncWidget(); placeWidget(); }

QSize CheckBox::captionSize(const QSize& placed) const
{
    const QWidget* w = widget();
    if (!w || caption_.isEmpty())
        return placed;
    // the indicator, its spacing and the caption on one line
    const QSize hint = w->sizeHint();
    // The size never shrinks below the placed size, and its height is at least one text line. For
    // example, a placed 80x13, a hint width of 95 and a line of 16 give 95x16.
    return {std::max(placed.width(), hint.width()), std::max(placed.height(), QFontMetrics(w->font()).height())};
}
int CheckBox::Value() const { ensureLoaded(); return value_; }

void CheckBox::setValue(int value)
{
    ensureLoaded();
    // Values outside 0..2 go to invalidValue. An equal value returns without Click.
    if (value < 0 || value > 2)
        invalidValue();
    if (value == value_)
        return;
    value_ = value;
    syncWidget();
    raise(Click);
}

void CheckBox::userClick()
{
    if (!focusable())
        return;
    Parent()->setActiveControl(this);
    // Checked again because the field being left may have disabled, hidden or unloaded this box.
    if (!focusable())
        return;
    value_ = value_ == vbChecked ? vbUnchecked : vbChecked;
    syncWidget();
    raise(Click);
}

void CheckBox::userChar(int ch)
{
    int code = keyCodeOfChar(ch);
    const int shift = shiftOfChar(ch);
    raiseKey(KeyDown, code, shift);
    int key = ch;
    // KeyPress handlers get key and may change or zero it, so the toggle tests key after them.
    // code is taken from ch again for KeyUp because the KeyDown handlers were handed code.
    raiseKeyPress(key);
    if (key == vbKeySpace && focusable()) {
        value_ = value_ == vbChecked ? vbUnchecked : vbChecked;
        syncWidget();
        raise(Click);
    }
    code = keyCodeOfChar(ch);
    raiseKey(KeyUp, code, shift);
}

} // namespace ui
