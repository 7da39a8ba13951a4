#pragma once

#include "core/ui/Control.h"

#include <QString>

#include <vector>

namespace ui {

// A status bar of panels counted from 1.
class StatusBar : public Control {
public:
    enum PanelStyle { sbrText = 0, sbrDate = 6, sbrTime = 5 };
    StatusBar();
    ~StatusBar() override;
    void addPanel(int style = sbrText, int widthTwips = 0);
    int PanelCount() const;
    QString PanelText(int index) const;
    void setPanelText(int index, const QString& text);
    // Date and time panels show the runtime's clock; refreshed by this call.
    void refreshClock();

    bool canFocus() const override { return false; }

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetState() override;
    void syncWidget() override;

private:
    struct Panel {
        int style = sbrText;
        int width = 0;
        QString text;
    };
    std::vector<Panel> panels_;
};

} // namespace ui
