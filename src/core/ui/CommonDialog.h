#pragma once

#include "core/ui/Control.h"

#include <QString>

namespace ui {

// The file and colour dialogs as one control, as the windows use it.
class CommonDialog : public Control {
public:
    CommonDialog();
    QString DialogTitle;
    QString Filter; // "Text (*.txt)|*.txt|All (*.*)|*.*"
    int FilterIndex = 1;
    QString InitDir;
    QString FileName;
    QString DefaultExt;
    bool CancelError = true; // cancel raises "Cancel was selected."
    Color Colour = 0;

    void ShowOpen();
    void ShowSave();
    void ShowColor();

    bool canFocus() const override { return false; }

protected:
    QWidget* createWidget(QWidget* parent) override;
};

} // namespace ui
