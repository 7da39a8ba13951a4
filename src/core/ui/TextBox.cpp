/*
 * Keeps a text box's text, selection and options in the model and pushes them to a QLineEdit, or
 * to a QPlainTextEdit when multi-line. Multi-line text is held with CR LF line ends while the
 * widget shows LF, so texts and positions are converted each way. User input arrives through
 * userChar, userKey, userEdited and userSelected, which raise the key and Change events around
 * edits. Property setters push the text and selection back to the widget.
 */
#include "core/ui/TextBox.h"

#include "core/ui/Internal.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

namespace ui {

using detail::shiftOfChar;
using detail::alignmentOfFlags;
using detail::moveCaret;

namespace {

Qt::Alignment qtAlignment(int a)
{
    switch (a) {
    // Alignment 1 is right, 2 is centred, and any other value is left.
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Multi-line text is kept with CR LF line ends; the widget shows LF.
QString toWidgetText(const QString& s)
{
    QString t = s;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t;
}

QString fromWidgetText(const QString& s)
{
    QString t = s;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Normalising CR LF first keeps existing pairs from becoming CR CR LF, so "a\r\nb\nc" becomes
    // "a\r\nb\r\nc".
    t.replace('\n', QLatin1String("\r\n"));
    return t;
}

int toWidgetPos(const QString& text, int pos)
{
    // Each CR LF before pos counts as one widget character: in "ab\r\ncd", model position 4 (the
    // c) is widget position 3.
    return pos - int(text.left(pos).count(QLatin1String("\r\n")));
}

int fromWidgetPos(const QString& text, int widgetPos)
{
    int model = 0, w = 0;
    // The inverse walk: widget position 3 in the same text steps over a, b and the CR LF pair and
    // returns model position 4. A position past the end stops at the text's size.
    while (w < widgetPos && model < text.size()) {
        if (text[model] == '\r' && model + 1 < text.size() && text[model + 1] == '\n')
            model += 2;
        else
            ++model;
        ++w;
    }
    return model;
}

} // namespace

TextBox::TextBox() = default;
TextBox::~TextBox() = default;

void TextBox::resetState()
{
    text_.clear();
    selStart_ = selLength_ = 0;
    maxLength_ = 0;
    locked_ = false;
    multiLine_ = false;
    alignment_ = 0;
    scroll_ = 0;
    passwordChar_.clear();
}

void TextBox::applyDesign(const ControlSpec& design)
{
    text_ = design.caption;
    locked_ = design.flags & ui::Locked;
    multiLine_ = design.flags & ui::MultiLine;
    alignment_ = alignmentOfFlags(design.flags);
    if (design.flags & Password)
        passwordChar_ = QStringLiteral("*");
    // Bit 1 stands for the horizontal scroll bar and bit 2 for the vertical one.
    scroll_ = ((design.flags & HScroll) ? 1 : 0) | ((design.flags & VScroll) ? 2 : 0);
}

QWidget* TextBox::createWidget(QWidget* parent)
{
    // The widget kind is chosen from multiLine_ when the widget is created. A horizontal scroll
    // bar also turns off word wrap, and Tab moves focus instead of being typed. A single-line box
    // ignores the scroll bits.
    if (multiLine_) {
        auto* e = new QPlainTextEdit(parent);
        e->setTabChangesFocus(true);
        e->setLineWrapMode((scroll_ & 1) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        e->setVerticalScrollBarPolicy((scroll_ & 2) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        e->setHorizontalScrollBarPolicy((scroll_ & 1) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        return e;
    }
    auto* e = new QLineEdit(parent);
    return e;
}

void TextBox::syncWidget()
{
    SyncGuard g(*this);
    if (auto* e = qobject_cast<QLineEdit*>(widget())) {
        e->setReadOnly(locked_);
        e->setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
        e->setAlignment(qtAlignment(alignment_));
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget())) {
        p->setReadOnly(locked_);
    }
    pushText();
    pushSelection();
}

void TextBox::pushText()
{
    SyncGuard g(*this);
    if (auto* e = qobject_cast<QLineEdit*>(widget())) {
        // The text is set only when it differs, so an unchanged text does not replace the widget's
        // contents.
        if (e->text() != text_)
            e->setText(text_);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget())) {
        const QString t = toWidgetText(text_);
        if (p->toPlainText() != t)
            p->setPlainText(t);
    }
}

void TextBox::pushSelection()
{
    SyncGuard g(*this);
    if (auto* e = qobject_cast<QLineEdit*>(widget())) {
        // Positions go to the QLineEdit unchanged; the multi-line widget gets them converted, with
        // the anchor at the start and the cursor at the end.
        if (selLength_ > 0)
            e->setSelection(selStart_, selLength_);
        else
            e->setCursorPosition(selStart_);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget())) {
        QTextCursor c = p->textCursor();
        c.setPosition(toWidgetPos(text_, selStart_));
        if (selLength_ > 0)
            c.setPosition(toWidgetPos(text_, selStart_ + selLength_), QTextCursor::KeepAnchor);
        p->setTextCursor(c);
    }
}

void TextBox::setText(const QString& text)
{
    ensureLoaded();
    text_ = text;
    // Assigning the text puts the caret at 0 and raises Change even when the text is the same.
    selStart_ = 0;
    selLength_ = 0;
    pushText();
    pushSelection();
    raise(Change);
}

int TextBox::MaxLength() const { ensureLoaded(); return maxLength_; }
// A negative limit is stored as 0.
void TextBox::setMaxLength(int n) { ensureLoaded(); maxLength_ = std::max(0, n); }
bool TextBox::Locked() const { ensureLoaded(); return locked_; }

void TextBox::setLocked(bool on)
{
    ensureLoaded();
    locked_ = on;
    if (auto* e = qobject_cast<QLineEdit*>(widget()))
        e->setReadOnly(on);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(widget()))
        p->setReadOnly(on);
}

QString TextBox::PasswordChar() const { ensureLoaded(); return passwordChar_; }

void TextBox::setPasswordChar(const QString& ch)
{
    ensureLoaded();
    // Only the first character is kept. Any non-empty value shows as Qt's password echo rather
    // than that character, and a multi-line widget is not affected.
    passwordChar_ = ch.left(1);
    if (auto* e = qobject_cast<QLineEdit*>(widget()))
        e->setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

bool TextBox::MultiLine() const { ensureLoaded(); return multiLine_; }
int TextBox::Alignment() const { ensureLoaded(); return alignment_; }

void TextBox::setAlignment(int a)
{
    ensureLoaded();
    alignment_ = a;
    if (auto* e = qobject_cast<QLineEdit*>(widget()))
        e->setAlignment(qtAlignment(a));
}

void TextBox::setSelText(const QString& text)
{
    ensureLoaded();
    clampSelection();
    // The selection is clamped first, and the caret then lands after the inserted text: "hello"
    // with start 1, length 3 and "XY" gives "hXYo" with the caret at 3.
    text_.replace(selStart_, selLength_, text);
    selStart_ += int(text.size());
    selLength_ = 0;
    pushText();
    pushSelection();
    raise(Change);
}

void TextBox::selectAll()
{
    ensureLoaded();
    selStart_ = 0;
    selLength_ = int(text_.size());
    pushSelection();
}

void TextBox::userChar(int ch)
{
    // KeyDown comes first, then KeyPress, whose handler may change the character or cancel it with
    // 0. The edit follows unless the box is locked, then KeyUp, with the code taken again from the
    // original character.
    int code = keyCodeOfChar(ch);
    const int shift = shiftOfChar(ch);
    raiseKey(KeyDown, code, shift);
    int key = ch;
    raiseKeyPress(key);
    if (key != 0 && !locked_ && applyChar(key, maxLength_, multiLine_)) {
        pushText();
        pushSelection();
        raise(Change);
    }
    code = keyCodeOfChar(ch);
    raiseKey(KeyUp, code, shift);
}

void TextBox::userKey(int keyCode, int shift)
{
    int code = keyCode;
    raiseKey(KeyDown, code, shift);
    if (code != 0) {
        // Delete without Shift removes text; every other key, Shift+Delete included, only moves
        // the caret or selection. A KeyDown handler that sets the code to 0 cancels both.
        if (keyCode == vbKeyDelete && !(shift & vbShiftMask)) {
            if (!locked_ && applyDelete(false)) {
                pushText();
                pushSelection();
                raise(Change);
            }
        } else if (moveCaret(text_, selStart_, selLength_, keyCode, shift)) {
            pushSelection();
        }
    }
    code = keyCode;
    raiseKey(KeyUp, code, shift);
}

void TextBox::userEdited(const QString& text, int selStart, int selLength)
{
    QString edited = text;
    int start = selStart, length = selLength;
    // The widget's LF text and positions are first turned into the model's CR LF form.
    if (multiLine_) {
        edited = fromWidgetText(text);
        start = fromWidgetPos(edited, selStart);
        length = fromWidgetPos(edited, selStart + selLength) - start;
    }
    const bool taken = takeEdit(edited, start, length, maxLength_, multiLine_, pasteFilter());
    // Compared after takeEdit, which may refuse or alter the edit, so the widget is corrected only
    // when the model ended up with a different text.
    if (text_ != edited) {
        // refused, or typed otherwise than pasted: the widget shows the box's text
        pushText();
        pushSelection();
    }
    if (taken)
        raise(Change);
}

void TextBox::userSelected(int selStart, int selLength)
{
    if (multiLine_) {
        // Positions come from the widget's LF text, and the selection is then clamped to the
        // model's text.
        selStart_ = fromWidgetPos(text_, selStart);
        selLength_ = fromWidgetPos(text_, selStart + selLength) - selStart_;
    } else {
        selStart_ = selStart;
        selLength_ = selLength;
    }
    clampSelection();
}

} // namespace ui
