#include "core/ui/Label.h"

#include "core/ui/Internal.h"

#include <QLabel>

namespace ui {

using detail::alignmentOfFlags;

Label::Label() = default;

void Label::resetState()
{
    caption_.clear();
    alignment_ = 0;
    wordWrap_ = false;
    backStyle_ = 1;
    autoSize_ = false;
    useMnemonic_ = true;
}

void Label::applyDesign(const ControlSpec& design)
{
    caption_ = design.caption;
    alignment_ = alignmentOfFlags(design.flags);
    backStyle_ = (design.flags & Transparent) ? 0 : 1;
    autoSize_ = design.flags & AutoSize;
    wordWrap_ = true;
}

QWidget* Label::createWidget(QWidget* parent)
{
    return new QLabel(parent);
}

void Label::syncWidget()
{
    auto* l = qobject_cast<QLabel*>(widget());
    if (!l)
        return;
    l->setTextFormat(Qt::PlainText);
    l->setText(caption_);
    // With a buddy Qt underlines the access key and turns "&&" into "&"; the buddy
    // is never focused by Qt: the adapter hands the key to the form, which moves the
    // focus by the tab order.
    l->setBuddy(useMnemonic_ ? l->parentWidget() : nullptr);
    l->setAlignment((alignment_ == 1 ? Qt::AlignRight : alignment_ == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    l->setWordWrap(wordWrap_);
    if (autoSize_)
        l->adjustSize();
}

QString Label::Caption() const { ensureLoaded(); return caption_; }

void Label::setCaption(const QString& caption)
{
    ensureLoaded();
    caption_ = caption;
    syncWidget();
    raise(Change);
}

int Label::Alignment() const { ensureLoaded(); return alignment_; }
void Label::setAlignment(int a) { ensureLoaded(); alignment_ = a; syncWidget(); }
bool Label::WordWrap() const { ensureLoaded(); return wordWrap_; }
void Label::setWordWrap(bool on) { ensureLoaded(); wordWrap_ = on; syncWidget(); }
int Label::BackStyle() const { ensureLoaded(); return backStyle_; }

void Label::setBackStyle(int style)
{
    ensureLoaded();
    backStyle_ = style;
    if (QWidget* w = widget())
        w->setAutoFillBackground(style == 1 && BackColor() != vbButtonFace);
}

bool Label::UseMnemonic() const { ensureLoaded(); return useMnemonic_; }
void Label::setUseMnemonic(bool on) { ensureLoaded(); useMnemonic_ = on; syncWidget(); }

QChar Label::accessKey() const
{
    return useMnemonic_ ? detail::accessKeyOf(caption_) : QChar();
}

void Label::userClick()
{
    raise(Click);
}

} // namespace ui
