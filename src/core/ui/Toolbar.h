/*
 * Declares a toolbar control holding its Buttons by unique_ptr, so a Button& returned by Buttons()
 * stays valid as more are added. Each Button keeps its own enabled, visible and tip values along
 * with a guarded pointer to the QAction showing it.
 */
#pragma once

#include "core/ui/Control.h"

#include <QPixmap>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QAction;

namespace ui {

// A toolbar of buttons counted from 1; separators have no action.
class Toolbar : public Control {
public:
    class Button {
    public:
        bool Enabled() const { return enabled; }
        void setEnabled(bool on);
        bool Visible() const { return visible; }
        void setVisible(bool on);
        QString ToolTipText() const { return tip; }
        void setToolTipText(const QString& t);
        bool separator() const { return sep; }
        int Index() const { return index; }

    private:
        friend class Toolbar;
        Toolbar* owner = nullptr;
        // Reads null once the action is deleted, and the setters then only store the value.
        QPointer<QAction> act;
        int index = 0;
        QString tip;
        QPixmap image;
        bool enabled = true, visible = true, sep = false;
    };

    Toolbar();
    ~Toolbar() override;
    // Design: the buttons, in order (a null tip and image with sep for separators).
    void addButton(const QString& tip, const QPixmap& image = {});
    void addSeparator();
    int ButtonCount() const;
    Button& Buttons(int index);

    // Called with the clicked button's number, counted from 1.
    std::function<void(int index)> ButtonClick;

    bool canFocus() const override { return false; }
    void userClickButton(int index);

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetState() override;
    void syncWidget() override;

private:
    std::vector<std::unique_ptr<Button>> buttons_;
};

} // namespace ui
