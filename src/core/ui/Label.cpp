#include "core/ui/Label.h"

#include "core/ui/Internal.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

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
    // focus by the tab order. Setting it reconnects signals: only when it changes.
    if (QWidget* buddy = useMnemonic_ ? l->parentWidget() : nullptr; l->buddy() != buddy)
        l->setBuddy(buddy);
    l->setAlignment((alignment_ == 1 ? Qt::AlignRight : alignment_ == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    l->setWordWrap(wordWrap_);
    if (autoSize_)
        l->adjustSize();
}

QString Label::Caption() const { ensureLoaded(); return caption_; }

void Label::setCaption(const QString& caption)
{
    ensureLoaded();
    // The same caption again is shown and placed already.
    if (caption != caption_) {
        caption_ = caption;
        syncWidget();
        placeWidget();
    }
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
void Label::setUseMnemonic(bool on) { ensureLoaded(); useMnemonic_ = on; syncWidget(); placeWidget(); }

QSize Label::captionSize(const QSize& placed) const
{
    const QWidget* w = widget();
    if (!w || autoSize_ || caption_.isEmpty())
        return placed;
    QString shown = useMnemonic_ ? shownCaption(caption_) : caption_;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // A caption shown again in the same font and box needs what it needed: shaping
    // a text is the costly part of setting a caption.
    if (measured_.placed == placed && measured_.wordWrap == wordWrap_ && measured_.shown == shown
        && measured_.font == w->font())
        return measured_.need;
    const QFontMetrics fm(w->font());
    const QStringList lines = shown.split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, fm.horizontalAdvance(line) + 1);
    QSize need = placed;
    // a box one line high shows its caption on one line; a taller one wraps it
    const bool oneLine = placed.height() < 2 * fm.height();
    if (!wordWrap_ || oneLine) {
        need.setWidth(std::max(placed.width(), widest));
        need.setHeight(std::max(placed.height(), int(lines.size()) * fm.height()));
    } else {
        const QRect wrapped = fm.boundingRect(QRect(0, 0, placed.width(), 1 << 20), Qt::TextWordWrap, shown);
        need.setWidth(std::max(placed.width(), wrapped.width()));
        need.setHeight(std::max(placed.height(), wrapped.height()));
    }
    measured_ = {shown, w->font(), wordWrap_, placed, need};
    return need;
}

QChar Label::accessKey() const
{
    return useMnemonic_ ? detail::accessKeyOf(caption_) : QChar();
}

void Label::userClick()
{
    raise(Click);
}

} // namespace ui
