/*
 * Keeps a text with a selection (start and length) and changes it the way typing, deleting and
 * edits made in the widget do, with the derived control supplying touch() to load itself and
 * pushSelection() to show the result. applyChar handles one typed key, applyDelete the Backspace
 * and Delete keys, and takeEdit works out what a widget change put in and, when a key filter is
 * given, feeds it back through applyChar. clampSelection runs first in each, so a selection left
 * past the end of the text is brought inside it. The caret keys' movement is a free function
 * working on any text and selection passed in.
 */
#include "core/ui/TextEditing.h"

#include "core/ui/Internal.h"
#include "core/ui/Runtime.h"

#include <algorithm>

namespace ui {

using detail::invalidValue;

// Start is held within 0..length and length within what remains after it; e.g. on "abc", start 5
// and length 2 become start 3 and length 0.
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
    // A negative start goes to invalidValue; a start past the end is cut to the length, e.g. 10 on
    // "abc" gives 3.
    selStart_ = std::min(start, int(text_.size()));
    selLength_ = 0;
    pushSelection();
}

void TextEditing::setSelLength(int length)
{
    touch();
    if (length < 0)
        invalidValue();
    // The length is cut so the selection ends at the text's end at most; e.g. start 2 on "abcde"
    // with length 9 gives 3.
    selLength_ = std::min(length, int(text_.size()) - selStart_);
    pushSelection();
}

bool TextEditing::applyChar(int ch, int maxLength, bool multiLine)
{
    clampSelection();
    // Backspace removes the selection if there is one, else the character before the caret, taking
    // both halves of a CRLF together so no half line break is left; at the start with nothing
    // selected it changes nothing and returns false.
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
    // Enter and line feed both put in CRLF, and only in a multiline box.
    if (ch == vbKeyReturn || ch == vbKeyLineFeed) {
        if (!multiLine)
            return false;
        ins = QStringLiteral("\r\n");
    } else if (ch < 32 || ch == 127) {
        return false;
    } else {
        ins = QString(QChar(char16_t(ch)));
    }
    // The selection counts as removed: with maxLength 5, "abcde" and 2 selected, 5 - 2 + 1 = 4
    // fits; with nothing selected 6 > 5 beeps.
    if (maxLength > 0 && text_.size() - selLength_ + ins.size() > maxLength) {
        runtime().beep();
        return false;
    }
    text_.replace(selStart_, selLength_, ins);
    selStart_ += int(ins.size());
    selLength_ = 0;
    return true;
}

bool TextEditing::takeEdit(const QString& text, int selStart, int selLength, int maxLength, bool multiLine,
                           const std::function<void(int&)>& filter)
{
    clampSelection();
    const QString old = text_;
    const int oldStart = selStart_, oldLength = selLength_;
    // where the change replaced a part of the old text, and what it put there: the
    // selection's place when the text has that shape (a paste replaces the
    // selection), else the span between the common beginning and end
    int from = oldStart, removed = oldLength;
    const QString before = old.left(oldStart), after = old.mid(oldStart + oldLength);
    // When the new text still begins with the text before the old selection and ends with the text
    // after it, the selection is taken as replaced; otherwise the change is found from the common
    // head and tail. E.g. old "abcdef" with the caret at 6, new "abXYef": head 2, tail 2, so from
    // 2, removed 2, inserted "XY".
    if (text.size() < before.size() + after.size() || !text.startsWith(before) || !text.endsWith(after)) {
        const int n = int(std::min(old.size(), text.size()));
        int head = 0;
        while (head < n && old[head] == text[head])
            ++head;
        int tail = 0;
        // The tail stops at n - head so head and tail never overlap: old "aa", new "aaa" gives
        // head 2, tail 0, and inserted "a".
        while (tail < n - head && old[old.size() - 1 - tail] == text[text.size() - 1 - tail])
            ++tail;
        from = head;
        removed = int(old.size()) - head - tail;
    }
    const QString inserted = text.mid(from, text.size() - (old.size() - removed));
    // Puts back the text and selection captured on entry, beeps and reports the change as not
    // taken.
    const auto refuse = [&] {
        text_ = old;
        selStart_ = oldStart;
        selLength_ = oldLength;
        runtime().beep();
        return false;
    };
    // typing stops at the box's length, and so does what is put in otherwise
    if (!inserted.isEmpty() && maxLength > 0 && text.size() > maxLength && text.size() > old.size())
        return refuse();
    // With no filter, or nothing put in (a plain deletion), the widget's text and selection are
    // taken as given.
    if (!filter || inserted.isEmpty()) {
        text_ = text;
        selStart_ = selStart;
        selLength_ = selLength;
        clampSelection();
        return true;
    }
    // The change is replayed from the old text with the replaced span selected, so the first key
    // types over it as typing over a selection does.
    text_ = old;
    selStart_ = from;
    selLength_ = removed;
    for (int i = 0; i < inserted.size(); ++i) {
        int key = int(inserted[i].unicode());
        if (key == '\r' || key == '\n') {
            // a line break, in either form, is the Enter key
            if (key == '\r' && i + 1 < inserted.size() && inserted[i + 1] == QLatin1Char('\n'))
                ++i;
            key = vbKeyReturn;
        } else if (inserted[i].isHighSurrogate() && i + 1 < inserted.size() && inserted[i + 1].isLowSurrogate()) {
            key = int(QChar::surrogateToUcs4(inserted[i], inserted[i + 1]));
            ++i;
        }
        // a control character typing cannot put in is no key to ask the filter about
        const bool typeable = key == vbKeyReturn ? multiLine : key >= 32 && key != 127;
        if (!typeable)
            return refuse();
        filter(key);
        // A filter that sets the key to 0 discards it, which refuses the whole change.
        if (key == 0)
            return refuse();
        // A key above 0xFFFF goes in as a surrogate pair, so the caret moves two units.
        if (key > 0xFFFF) {
            const char32_t point = char32_t(key);
            text_.replace(selStart_, selLength_, QString::fromUcs4(&point, 1));
            selStart_ += 2;
            selLength_ = 0;
        } else if (!applyChar(key, 0, multiLine) && key != vbKeyBack) {
            return refuse();
        }
    }
    if (maxLength > 0 && text_.size() > maxLength)
        return refuse();
    return true;
}

bool TextEditing::applyDelete(bool before)
{
    clampSelection();
    if (before)
        return applyChar(vbKeyBack, 0, false);
    // Delete removes the selection, else the character after the caret (both of a CRLF); at the
    // end it returns false, and the caret never moves.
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
    // Returns true for the four keys it handles and false otherwise, leaving other keys to the
    // caller.
    int caretEnd = selStart + selLength;
    switch (keyCode) {
    case vbKeyLeft:
        if (extend) {
            // Shift+Left shortens a selection by one at its end, or with none selects the one
            // character left of the caret.
            if (selLength > 0)
                --selLength;
            else if (selStart > 0) {
                --selStart;
                selLength = 1;
            }
        } else {
            // Left without Shift collapses a selection to its start, else steps one left, not
            // below 0.
            selStart = selLength > 0 ? selStart : std::max(0, selStart - 1);
            selLength = 0;
        }
        return true;
    case vbKeyRight:
        if (extend) {
            if (caretEnd < len)
                ++selLength;
        } else {
            // Right without Shift collapses a selection to its end, else steps one right, not past
            // the text's end.
            selStart = selLength > 0 ? caretEnd : std::min(len, selStart + 1);
            selLength = 0;
        }
        return true;
    case vbKeyHome:
        if (extend) {
            // Shift+Home selects from 0 to the selection's end: start 4, length 2 becomes start 0,
            // length 6.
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
