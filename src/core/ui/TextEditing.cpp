#include "core/ui/TextEditing.h"

#include "core/ui/Internal.h"
#include "core/ui/Runtime.h"

#include <algorithm>

namespace ui {

using detail::invalidValue;

void TextEditing::clampSelection()
{
    selStart_ = std::clamp(selStart_, 0, int(text_.size()));
    selLength_ = std::clamp(selLength_, 0, int(text_.size()) - selStart_);
}

void TextEditing::setSelStart(int start)
{
    touch();
    if (start < 0)
        invalidValue();
    selStart_ = std::min(start, int(text_.size()));
    selLength_ = 0;
    pushSelection();
}

void TextEditing::setSelLength(int length)
{
    touch();
    if (length < 0)
        invalidValue();
    selLength_ = std::min(length, int(text_.size()) - selStart_);
    pushSelection();
}

bool TextEditing::applyChar(int ch, int maxLength, bool multiLine)
{
    clampSelection();
    if (ch == vbKeyBack) {
        if (selLength_ > 0) {
            text_.remove(selStart_, selLength_);
        } else if (selStart_ > 0) {
            int n = (selStart_ >= 2 && text_.mid(selStart_ - 2, 2) == QLatin1String("\r\n")) ? 2 : 1;
            text_.remove(selStart_ - n, n);
            selStart_ -= n;
        } else {
            return false;
        }
        selLength_ = 0;
        return true;
    }
    QString ins;
    if (ch == vbKeyReturn || ch == vbKeyLineFeed) {
        if (!multiLine)
            return false;
        ins = QStringLiteral("\r\n");
    } else if (ch < 32 || ch == 127) {
        return false;
    } else {
        ins = QString(QChar(char16_t(ch)));
    }
    if (maxLength > 0 && text_.size() - selLength_ + ins.size() > maxLength) {
        runtime().beep();
        return false;
    }
    text_.replace(selStart_, selLength_, ins);
    selStart_ += int(ins.size());
    selLength_ = 0;
    return true;
}

bool TextEditing::applyDelete(bool before)
{
    clampSelection();
    if (before)
        return applyChar(vbKeyBack, 0, false);
    if (selLength_ > 0) {
        text_.remove(selStart_, selLength_);
        selLength_ = 0;
        return true;
    }
    if (selStart_ >= text_.size())
        return false;
    int n = text_.mid(selStart_, 2) == QLatin1String("\r\n") ? 2 : 1;
    text_.remove(selStart_, n);
    return true;
}

namespace detail {

// Caret movement shared by the text box and the combo box's edit part.
bool moveCaret(QString const& text, int& selStart, int& selLength, int keyCode, int shift)
{
    const int len = int(text.size());
    const bool extend = shift & vbShiftMask;
    int caretEnd = selStart + selLength;
    switch (keyCode) {
    case vbKeyLeft:
        if (extend) {
            if (selLength > 0)
                --selLength;
            else if (selStart > 0) {
                --selStart;
                selLength = 1;
            }
        } else {
            selStart = selLength > 0 ? selStart : std::max(0, selStart - 1);
            selLength = 0;
        }
        return true;
    case vbKeyRight:
        if (extend) {
            if (caretEnd < len)
                ++selLength;
        } else {
            selStart = selLength > 0 ? caretEnd : std::min(len, selStart + 1);
            selLength = 0;
        }
        return true;
    case vbKeyHome:
        if (extend) {
            selLength = caretEnd;
            selStart = 0;
        } else {
            selStart = 0;
            selLength = 0;
        }
        return true;
    case vbKeyEnd:
        if (extend)
            selLength = len - selStart;
        else {
            selStart = len;
            selLength = 0;
        }
        return true;
    default:
        return false;
    }
}

} // namespace detail

} // namespace ui
