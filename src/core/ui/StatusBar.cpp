/*
 * Keeps a list of panels, each with a style, a width in twips and a text, and mirrors them as
 * sunken labels on a QStatusBar. Date and time panels take their text from the runtime's clock.
 * That text is refreshed when a panel is added and by a one-second timer started with the widget.
 * Indexes given from outside count from 1.
 */
#include "core/ui/StatusBar.h"

#include "core/ui/Runtime.h"

#include <QDateTime>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

namespace ui {

StatusBar::StatusBar() = default;
StatusBar::~StatusBar() = default;

void StatusBar::resetState()
{
    panels_.clear();
}

QWidget* StatusBar::createWidget(QWidget* parent)
{
    auto* sb = new QStatusBar(parent);
    sb->setSizeGripEnabled(false);
    // Installed as the main window's status bar when the parent's widget is a QMainWindow;
    // otherwise it stays an ordinary child.
    if (auto* mw = qobject_cast<QMainWindow*>(Parent() ? Parent()->widget() : nullptr))
        mw->setStatusBar(sb);
    auto* clock = new QTimer(sb);
    clock->setInterval(1000);
    StatusBar* self = this;
    QObject::connect(clock, &QTimer::timeout, sb, [self] { self->refreshClock(); });
    clock->start();
    return sb;
}

void StatusBar::syncWidget()
{
    auto* sb = qobject_cast<QStatusBar*>(widget());
    if (!sb)
        return;
    auto labels = sb->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    // Existing labels are reused in order and only missing ones are created, so a panel's width
    // and stretch are fixed when its label is first made. A panel with no width gets a stretch of
    // 1 and shares the spare room.
    for (int i = 0; i < int(panels_.size()); ++i) {
        QLabel* l;
        if (i < labels.size()) {
            l = labels[i];
        } else {
            l = new QLabel(sb);
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            if (panels_[size_t(i)].width > 0)
                l->setMinimumWidth(toPixels(panels_[size_t(i)].width));
            sb->addPermanentWidget(l, panels_[size_t(i)].width > 0 ? 0 : 1);
        }
        l->setText(panels_[size_t(i)].text);
    }
}

void StatusBar::addPanel(int style, int widthTwips)
{
    ensureLoaded();
    panels_.push_back(Panel{style, widthTwips, QString()});
    refreshClock();
}

int StatusBar::PanelCount() const { ensureLoaded(); return int(panels_.size()); }

QString StatusBar::PanelText(int index) const
{
    ensureLoaded();
    if (index < 1 || index > int(panels_.size()))
        throw UiError(35600, "Index out of bounds");
    return panels_[size_t(index - 1)].text;
}

void StatusBar::setPanelText(int index, const QString& text)
{
    ensureLoaded();
    if (index < 1 || index > int(panels_.size()))
        throw UiError(35600, "Index out of bounds");
    panels_[size_t(index - 1)].text = text;
    syncWidget();
}

void StatusBar::refreshClock()
{
    const QDateTime now = runtime().now();
    for (Panel& p : panels_) {
        if (p.style == sbrDate)
            p.text = now.date().toString(QStringLiteral("dd/MM/yyyy"));
        else if (p.style == sbrTime)
            p.text = now.time().toString(QStringLiteral("hh:mm AP"));
    }
    syncWidget();
}

} // namespace ui
