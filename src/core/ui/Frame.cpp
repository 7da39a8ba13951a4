/*
 * Keeps a frame's caption and border as plain state, filled from the design table or reset, and
 * copies them onto a QGroupBox once the widget exists. A frame without a border shows as a flat
 * group box.
 */
#include "core/ui/Frame.h"

#include <QGroupBox>

namespace ui {

Frame::Frame() = default;

void Frame::resetState()
{
    caption_.clear();
    border_ = true;
}

void Frame::applyDesign(const ControlSpec& design)
{
    caption_ = design.caption;
    border_ = !(design.flags & NoBorder);
}

QWidget* Frame::createWidget(QWidget* parent)
{
    return new QGroupBox(parent);
}

void Frame::syncWidget()
{
    auto* g = qobject_cast<QGroupBox*>(widget());
    // Before the widget exists there is nothing to update; the stored caption is still kept for
    // later.
    if (!g)
        return;
    g->setTitle(caption_);
    g->setFlat(!border_);
}

QString Frame::Caption() const { ensureLoaded(); return caption_; }
void Frame::setCaption(const QString& caption) { ensureLoaded(); caption_ = caption; syncWidget(); }
void Frame::userClick() { raise(Click); }

} // namespace ui
