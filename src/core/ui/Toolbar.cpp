/*
 * Builds a toolbar from an ordered list of buttons and separators in buttons_, numbered from 1 by
 * position. syncWidget rebuilds the whole QToolBar from that list after each addition, giving each
 * button a new action whose triggered signal calls userClickButton with the button's number. The
 * Button setters store the value and, while the action exists, pass it to it. userClickButton
 * checks that the button and the toolbar are enabled and visible before handing the number to
 * ButtonClick through dispatch.
 */
#include "core/ui/Toolbar.h"

#include "core/ui/Internal.h"
#include "core/ui/Runtime.h"

#include <QAction>
#include <QIcon>
#include <QMainWindow>
#include <QToolBar>

namespace ui {

void Toolbar::Button::setEnabled(bool on)
{
    enabled = on;
    if (act)
        act->setEnabled(on);
}

void Toolbar::Button::setVisible(bool on)
{
    visible = on;
    if (act)
        act->setVisible(on);
}

void Toolbar::Button::setToolTipText(const QString& t)
{
    tip = t;
    if (act)
        act->setToolTip(t);
}

Toolbar::Toolbar() = default;
Toolbar::~Toolbar() = default;

void Toolbar::resetState()
{
    buttons_.clear();
}

QWidget* Toolbar::createWidget(QWidget* parent)
{
    auto* tb = new QToolBar(parent);
    tb->setMovable(false);
    tb->setFloatable(false);
    // When the form's widget is a QMainWindow the bar is added to it as a main-window toolbar;
    // otherwise it stays a plain child.
    if (auto* mw = qobject_cast<QMainWindow*>(Parent() ? Parent()->widget() : nullptr))
        mw->addToolBar(tb);
    return tb;
}

void Toolbar::syncWidget()
{
    auto* tb = qobject_cast<QToolBar*>(widget());
    if (!tb)
        return;
    tb->clear();
    for (auto& b : buttons_) {
        if (b->sep) {
            b->act = tb->addSeparator();
            continue;
        }
        QAction* a = tb->addAction(b->image.isNull() ? QIcon() : QIcon(b->image), QString());
        a->setToolTip(b->tip);
        a->setEnabled(b->enabled);
        a->setVisible(b->visible);
        b->act = a;
        Toolbar* self = this;
        int index = b->index;
        // The slot captures the number, not the Button; an exception from the click handling is
        // dropped here and does not leave the Qt slot.
        QObject::connect(a, &QAction::triggered, a, [self, index] {
            detail::QtEventScope scope;
            try {
                self->userClickButton(index);
            } catch (...) {
            }
        });
    }
}

void Toolbar::addButton(const QString& tip, const QPixmap& image)
{
    ensureLoaded();
    auto b = std::make_unique<Button>();
    b->owner = this;
    // Buttons are only appended, so the number stays position + 1.
    b->index = int(buttons_.size()) + 1;
    b->tip = tip;
    b->image = image;
    buttons_.push_back(std::move(b));
    syncWidget();
}

void Toolbar::addSeparator()
{
    ensureLoaded();
    auto b = std::make_unique<Button>();
    b->owner = this;
    b->index = int(buttons_.size()) + 1;
    b->sep = true;
    buttons_.push_back(std::move(b));
    syncWidget();
}

int Toolbar::ButtonCount() const { ensureLoaded(); return int(buttons_.size()); }

Toolbar::Button& Toolbar::Buttons(int index)
{
    ensureLoaded();
    if (index < 1 || index > int(buttons_.size()))
        throw UiError(35600, "Index out of bounds");
    return *buttons_[size_t(index - 1)];
}

void Toolbar::userClickButton(int index)
{
    if (index < 1 || index > int(buttons_.size()))
        return;
    Button& b = *buttons_[size_t(index - 1)];
    if (b.sep || !b.enabled || !b.visible || !Enabled() || !Visible())
        return;
    if (ButtonClick) {
        // The handler is copied, so the call uses it as it was even if ButtonClick is replaced
        // while it runs.
        auto h = ButtonClick;
        dispatch(Parent(), [&] { h(index); });
    }
}

} // namespace ui
