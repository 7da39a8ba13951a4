/*
 * A push-button control. Its caption, picture and default flag are held in the control and shown
 * on a QPushButton by syncWidget; the cancel flag is kept in the control only. Click is raised by
 * setValue(true), by press(), by a user click once the button is the active control, and by the
 * space key if the KeyPress handlers leave it. Turning on Default or Cancel clears that flag on
 * the parent's other buttons first. Caption and picture changes place the widget again, and
 * captionSize gives its minimum size.
 */
#include "core/ui/CommandButton.h"

#include "core/ui/Internal.h"

#include <QFontMetrics>
#include <QIcon>

#include <algorithm>
#include <QPushButton>

namespace ui {

using detail::shiftOfChar;

CommandButton::CommandButton() = default;

void CommandButton::resetState()
{
    caption_.clear();
    default_ = false;
    cancel_ = false;
    picture_ = QPixmap();
}

void CommandButton::applyDesign(const ControlSpec& design)
{
    caption_ = design.caption;
    default_ = design.flags & ui::Default;
    cancel_ = design.flags & ui::Cancel;
}

QWidget* CommandButton::createWidget(QWidget* parent)
{
    auto* b = new QPushButton(parent);
    // Without this Qt would make a focused button the Enter default; here the default comes only
    // from default_.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus); // a click moves the focus through the layer
    return b;
}

void CommandButton::syncWidget()
{
    auto* b = qobject_cast<QPushButton*>(widget());
    if (!b)
        return;
    b->setText(caption_);
    b->setDefault(default_);
    b->setIcon(picture_.isNull() ? QIcon() : QIcon(picture_));
}

QString CommandButton::Caption() const { ensureLoaded(); return caption_; }
void CommandButton::setCaption(const QString& caption)
{
    ensureLoaded();
    // The same caption again is shown and placed already: measuring it is the cost.
    if (caption == caption_)
        return;
    caption_ = caption;
    syncWidget();
    placeWidget();
}

QSize CommandButton::captionSize(const QSize& placed) const
{
    const auto* b = qobject_cast<const QPushButton*>(widget());
    if (!b || caption_.isEmpty())
        return placed;
    const QFontMetrics fm(b->font());
    // The frame adds 6, and a picture adds the icon width plus 4. For example, an advance of 50
    // with a 16-wide icon gives 76.
    int width = fm.horizontalAdvance(shownCaption(caption_)) + 6; // the frame on both sides
    if (!picture_.isNull())
        width += b->iconSize().width() + 4;
    return {std::max(placed.width(), width), std::max(placed.height(), fm.height() + 4)};
}
bool CommandButton::Default() const { ensureLoaded(); return default_; }

void CommandButton::setDefault(bool on)
{
    ensureLoaded();
    if (on && Parent())
        for (Control* c : Parent()->controls())
            if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this && b->default_) {
                b->default_ = false;
                // The other buttons are synced because the widget shows the default flag. Cancel
                // has no widget state, so setCancel syncs nothing.
                b->syncWidget();
            }
    default_ = on;
    syncWidget();
}

bool CommandButton::Cancel() const { ensureLoaded(); return cancel_; }

void CommandButton::setCancel(bool on)
{
    ensureLoaded();
    if (on && Parent())
        for (Control* c : Parent()->controls())
            if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this)
                b->cancel_ = false;
    cancel_ = on;
}

void CommandButton::setPicture(const QPixmap& picture)
{
    ensureLoaded();
    picture_ = picture;
    syncWidget();
    placeWidget();
}

void CommandButton::setValue(bool press)
{
    ensureLoaded();
    // false does nothing.
    if (press)
        raise(Click);
}

void CommandButton::press()
{
    // Raises Click without the focusable check and focus move that userClick makes.
    raise(Click);
}

void CommandButton::userClick()
{
    if (!focusable())
        return;
    Parent()->setActiveControl(this);
    // the field left may have disabled, hidden or unloaded us
    if (focusable())
        raise(Click);
}

void CommandButton::userChar(int ch)
{
    int code = keyCodeOfChar(ch);
    const int shift = shiftOfChar(ch);
    raiseKey(KeyDown, code, shift);
    int key = ch;
    raiseKeyPress(key);
    // The key is tested after KeyPress, so a handler that changes or zeroes it stops the Click.
    if (key == vbKeySpace && focusable())
        raise(Click);
    code = keyCodeOfChar(ch);
    raiseKey(KeyUp, code, shift);
}

} // namespace ui
