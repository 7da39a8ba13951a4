/*
 * Builds menu bars and submenus from design entries. Each item is a Menu whose MenuState holds its
 * caption, shortcut, tick, parent, child items, the QAction that shows it, and a QMenu once it has
 * items. createMenu fills the state, makes the action, hangs it in the parent's menu or on the
 * bar, and copies the state into it through pushAction; each property setter calls pushAction
 * again. A triggered action reaches userClick, which raises Click only while reachable holds.
 * Submenus draw with one shared proxy style that lets the keys highlight disabled items.
 */
#include "core/ui/Menu.h"

#include "core/ui/Internal.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace ui {

namespace {

// Menus whose keys reach every item: an access key several items share moves the
// highlight from one to the next, disabled ones included, and a disabled item the
// keys reach shows highlighted (greyed) so that the keys never seem dead; choosing
// it does nothing.
class MenuStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // Returning 1 for SH_Menu_AllowActiveAndDisabled lets access keys and arrow keys land on
    // disabled items.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* p,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // For a highlighted but disabled item, the highlight is filled here and the item is drawn
        // over it unselected, so the base style paints no selection of its own, only the greyed
        // text and the rest.
        if (element == CE_MenuItem && item && (item->state & State_Selected) && !(item->state & State_Enabled)) {
            p->fillRect(item->rect, item->palette.brush(QPalette::Active, QPalette::Highlight));
            QStyleOptionMenuItem shown(*item);
            shown.state &= ~State_Selected;
            // greyed text that still reads on the highlight
            const QColor text = item->palette.color(QPalette::Active, QPalette::HighlightedText);
            const QColor back = item->palette.color(QPalette::Active, QPalette::Highlight);
            // The grey lies halfway between the highlighted text and the highlight: white text on
            // (0,120,215) gives (127,187,235).
            const QColor grey((text.red() + back.red()) / 2, (text.green() + back.green()) / 2,
                              (text.blue() + back.blue()) / 2);
            shown.palette.setColor(QPalette::Disabled, QPalette::Text, grey);
            shown.palette.setColor(QPalette::Disabled, QPalette::WindowText, grey);
            shown.palette.setColor(QPalette::Disabled, QPalette::ButtonText, grey);
            shown.palette.setColor(QPalette::Disabled, QPalette::Light, Qt::transparent);
            QProxyStyle::drawControl(element, &shown, p, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, p, widget);
    }
};

QStyle* menuStyle()
{
    // One style serves all menus and is made on first use; the QPointer turns null if it is
    // deleted, so it is then made anew.
    static QPointer<MenuStyle> style;
    if (!style) {
        style = new MenuStyle(QApplication::style()->name());
        style->setParent(qApp); // goes with the application
    }
    return style;
}

} // namespace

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
        // A Qt event being handled now may still be using the action, so its deletion waits for
        // the event loop instead of happening at once.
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
        // Exceptions from the Click handlers are swallowed here, so none escapes through Qt's
        // signal call.
        try {
            self->userClick();
        } catch (...) {
        }
    });
    if (item.parent) {
        Menu* p = item.parent;
        p->m_->items.push_back(this);
        // A parent's QMenu is made along with its first item. It is hung on the parent's action
        // only if that action already exists, so a parent has to be created before its items.
        if (!p->m_->menu) {
            p->m_->menu = new QMenu(owner);
            p->m_->menu->setStyle(menuStyle());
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
    // An unticked item stays checkable only while its action still shows a tick, so that the
    // setChecked(false) below can clear it.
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
    // There must be a loaded Parent(), the item itself must be enabled and visible, and every menu
    // above it must be enabled; the visibility of the menus above is not checked.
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
