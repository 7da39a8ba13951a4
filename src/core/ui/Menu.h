#pragma once

#include "core/ui/Control.h"

#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace ui {

// A menu item or a submenu. Top-level hidden menus serve as popup menus.
class Menu : public Control {
public:
    Menu();
    ~Menu() override;

    QString Caption() const;
    void setCaption(const QString& caption);
    bool Checked() const;
    void setChecked(bool on);
    QString Shortcut() const;
    Menu* ParentMenu() const;
    const std::vector<Menu*>& items() const;
    // Enabled and visible, with every menu above it enabled.
    bool reachable() const;
    QAction* action() const;
    QMenu* menu() const; // for a menu with items

    Event Click;

    bool canFocus() const override { return false; }
    // The user chose the item: Click (only when it is enabled).
    void userClick() override;

    // For FormBase::buildMenus.
    void createMenu(const MenuSpec& design, QWidget* owner, QMenuBar* bar);

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetState() override;
    void onCommonChanged() override;

private:
    void pushAction();
    struct MenuState;
    std::unique_ptr<MenuState> m_;
};

} // namespace ui
