/*
 * Shows either a loaded picture or a painted canvas in a top-left aligned QLabel, with painted_
 * choosing which. setPicture and LoadPicture replace the picture and drop the canvas. Cls,
 * PaintPicture and tile draw on canvas_, which starts as BackColor, plus a copy of the picture in
 * the case of PaintPicture. After each change, pushPicture puts the chosen image on the widget,
 * stretched to the label when Stretch is set.
 */
#include "core/ui/PictureBox.h"

#include "core/ui/Runtime.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>

namespace ui {

PictureBox::PictureBox() = default;
PictureBox::~PictureBox() = default;

void PictureBox::resetState()
{
    picture_ = QPixmap();
    canvas_ = QImage();
    painted_ = false;
    stretch_ = false;
}

void PictureBox::applyDesign(const ControlSpec& design)
{
    stretch_ = design.flags & ui::Stretch;
}

QWidget* PictureBox::createWidget(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

void PictureBox::syncWidget()
{
    pushPicture();
}

void PictureBox::pushPicture()
{
    auto* l = qobject_cast<QLabel*>(widget());
    if (!l)
        return;
    QPixmap shown = painted_ ? QPixmap::fromImage(canvas_) : picture_;
    // Scaling is skipped for a null image or for a label that has no size yet; the aspect ratio is
    // not kept.
    if (stretch_ && !shown.isNull() && l->width() > 0 && l->height() > 0)
        shown = shown.scaled(l->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    l->setPixmap(shown);
}

void PictureBox::LoadPicture(const QString& path)
{
    ensureLoaded();
    // A missing file and a file that does not load as an image give different errors, 53 and 481.
    if (!QFileInfo::exists(path))
        throw UiError(53, "File not found");
    QPixmap p;
    if (!p.load(path))
        throw UiError(481, "Invalid picture");
    setPicture(p);
}

void PictureBox::setPicture(const QPixmap& picture)
{
    ensureLoaded();
    picture_ = picture;
    painted_ = false;
    canvas_ = QImage();
    pushPicture();
}

QPixmap PictureBox::Picture() const { ensureLoaded(); return picture_; }

void PictureBox::clearPicture()
{
    setPicture(QPixmap());
}

namespace {
QSize canvasSize(const PictureBox& p, const QPixmap& picture)
{
    int w = toPixels(p.Width()), h = toPixels(p.Height());
    // With no control size to go by, the canvas takes the picture's size, or 1x1 when there is no
    // picture, so it is never empty.
    if (w <= 0 || h <= 0)
        return picture.isNull() ? QSize(1, 1) : picture.size();
    return {w, h};
}
} // namespace

void PictureBox::Cls()
{
    ensureLoaded();
    canvas_ = QImage(canvasSize(*this, picture_), QImage::Format_RGB32);
    canvas_.fill(toQColor(BackColor()));
    painted_ = true;
    pushPicture();
}

void PictureBox::PaintPicture(const QPixmap& picture, int xTwips, int yTwips)
{
    ensureLoaded();
    if (!painted_) {
        canvas_ = QImage(canvasSize(*this, picture_), QImage::Format_RGB32);
        canvas_.fill(toQColor(BackColor()));
        // The first drawing starts from the picture already shown, so painting over a loaded
        // picture keeps that picture.
        if (!picture_.isNull()) {
            QPainter p(&canvas_);
            p.drawPixmap(0, 0, picture_);
        }
        painted_ = true;
    }
    {
        QPainter p(&canvas_);
        p.drawPixmap(toPixels(xTwips), toPixels(yTwips), picture);
    }
    pushPicture();
}

void PictureBox::tile(const QPixmap& picture)
{
    ensureLoaded();
    Cls();
    // A null picture would make the steps below zero and the loops would never end, so it leaves
    // just the cleared canvas.
    if (picture.isNull())
        return;
    {
        QPainter p(&canvas_);
        // Copies start at each multiple of the picture size, and the last row and column are
        // clipped: on a 100-pixel-wide canvas, a 30-pixel-wide picture is drawn at x 0, 30, 60 and
        // 90.
        for (int y = 0; y < canvas_.height(); y += picture.height())
            for (int x = 0; x < canvas_.width(); x += picture.width())
                p.drawPixmap(x, y, picture);
    }
    pushPicture();
}

QImage PictureBox::Image() const
{
    ensureLoaded();
    return painted_ ? canvas_ : picture_.toImage();
}

int PictureBox::ScaleWidth() const { return Width(); }
int PictureBox::ScaleHeight() const { return Height(); }
bool PictureBox::Stretch() const { ensureLoaded(); return stretch_; }
void PictureBox::setStretch(bool on) { ensureLoaded(); stretch_ = on; pushPicture(); }
void PictureBox::userClick() { raise(Click); }

} // namespace ui
