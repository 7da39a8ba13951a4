#include "core/ui/Menu.h"

#include "core/ui/Internal.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace ui {

struct Menu::MenuState {
    QString caption;
    QString shortcut;
    bool checked = false;
    Menu* parent = nullptr;
    std::vector<Menu*> items;
    QPointer<QAction> action;
    QPointer<QMenu> menu;
};

Menu::Menu() : m_(std::make_unique<MenuState>()) {}

Menu::~Menu()
{
    delete m_->menu.data();
    delete m_->action.data();
}

QWidget* Menu::createWidget(QWidget*) { return nullptr; }

void Menu::resetState()
{
    if (m_->menu)
        detail::disposeWidget(m_->menu);
    if (QAction* a = m_->action) {
        if (detail::inQtEvent())
            a->deleteLater();
        else
            delete a;
    }
    m_->action = nullptr;
    m_->menu = nullptr;
    m_->caption.clear();
    m_->shortcut.clear();
    m_->checked = false;
    m_->parent = nullptr;
    m_->items.clear();
}

void Menu::createMenu(const MenuSpec& item, QWidget* owner, QMenuBar* bar)
{
    ControlSpec design{*this, item.name, item.caption, {}, -1, item.flags};
    createFrom(design, nullptr); // state from the design entry; no widget of its own
    m_->caption = item.caption;
    m_->shortcut = item.shortcut;
    m_->checked = item.flags & ui::Checked;
    m_->parent = item.parent;
    auto* a = new QAction(owner);
    a->setData(QVariant::fromValue<void*>(this));
    m_->action = a;
    Menu* self = this;
    QObject::connect(a, &QAction::triggered, a, [self] {
        if (detail::popupActive())
            return; // the popup's caller runs the chosen item
        detail::QtEventScope scope;
        try {
            self->userClick();
        } catch (...) {
        }
    });
    if (item.parent) {
        Menu* p = item.parent;
        p->m_->items.push_back(this);
        if (!p->m_->menu) {
            p->m_->menu = new QMenu(owner);
            if (p->m_->action)
                p->m_->action->setMenu(p->m_->menu);
        }
        p->m_->menu->addAction(a);
    } else if (bar) {
        bar->addAction(a);
    }
    pushAction();
}

void Menu::pushAction()
{
    QAction* a = m_->action;
    if (!a)
        return;
    if (m_->caption == QLatin1String("-")) {
        a->setSeparator(true);
    } else {
        a->setText(m_->shortcut.isEmpty() ? m_->caption : m_->caption + '\t' + m_->shortcut);
    }
    a->setCheckable(m_->checked || a->isChecked());
    a->setChecked(m_->checked);
    a->setEnabled(enabledFlag());
    a->setVisible(visibleFlag());
}

void Menu::onCommonChanged()
{
    pushAction();
}

QString Menu::Caption() const { ensureLoaded(); return m_->caption; }
void Menu::setCaption(const QString& caption) { ensureLoaded(); m_->caption = caption; pushAction(); }
bool Menu::Checked() const { ensureLoaded(); return m_->checked; }
void Menu::setChecked(bool on) { ensureLoaded(); m_->checked = on; pushAction(); }
QString Menu::Shortcut() const { return m_->shortcut; }
Menu* Menu::ParentMenu() const { return m_->parent; }
const std::vector<Menu*>& Menu::items() const { return m_->items; }
QAction* Menu::action() const { return m_->action; }
QMenu* Menu::menu() const { return m_->menu; }

bool Menu::reachable() const
{
    if (!Parent() || !Parent()->loaded() || !enabledFlag() || !visibleFlag())
        return false;
    for (Menu* p = m_->parent; p; p = p->m_->parent)
        if (!p->enabledFlag())
            return false;
    return true;
}

void Menu::userClick()
{
    if (reachable())
        raise(Click);
}

} // namespace ui
