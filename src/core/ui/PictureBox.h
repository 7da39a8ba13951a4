#pragma once

#include "core/ui/Control.h"

#include <QImage>
#include <QPixmap>

namespace ui {

// A picture box (or an image): shows a picture, can be cleared and painted on.
class PictureBox : public Control {
public:
    PictureBox();
    ~PictureBox() override;

    // Loads a picture file; a file that cannot be read is an error.
    void LoadPicture(const QString& path);
    void setPicture(const QPixmap& picture);
    QPixmap Picture() const;
    void clearPicture();
    // The drawing surface: Cls clears it to the back colour; PaintPicture draws a
    // picture at x, y (twips). Image is what the control shows now.
    void Cls();
    void PaintPicture(const QPixmap& picture, int xTwips, int yTwips);
    // Tiles a picture over the whole drawing surface.
    void tile(const QPixmap& picture);
    QImage Image() const;
    int ScaleWidth() const;
    int ScaleHeight() const;
    bool Stretch() const;
    void setStretch(bool on);

    Event Click;
    Event DblClick;

    bool canFocus() const override { return false; }
    void userClick() override;

protected:
    QWidget* createWidget(QWidget* parent) override;
    void applyDesign(const ControlSpec& design) override;
    void resetState() override;
    void syncWidget() override;

private:
    void pushPicture();
    QPixmap picture_;
    QImage canvas_;
    bool painted_ = false;
    bool stretch_ = false;
};

} // namespace ui
