#pragma once

#include <QString>

#include <functional>

namespace ui {

// Text editing shared by the text box and the combo box's edit part.
class TextEditing {
public:
    virtual ~TextEditing() = default;
    QString Text() const { touch(); return text_; }
    int SelStart() const { touch(); return selStart_; }
    int SelLength() const { touch(); return selLength_; }
    QString SelText() const { touch(); return text_.mid(selStart_, selLength_); }
    void setSelStart(int start);   // clears the selection length
    void setSelLength(int length);

protected:
    // A property read of a control whose form was unloaded loads it again.
    virtual void touch() const {}
    // Shows the selection in the widget.
    virtual void pushSelection() = 0;
    QString text_;
    int selStart_ = 0;
    int selLength_ = 0;
    // Applies a typed character to the text and selection; true when the text changed.
    bool applyChar(int ch, int maxLength, bool multiLine);
    bool applyDelete(bool before);
    void clampSelection();
    // A change the user made in the widget without typing (a paste, a drop, an
    // undo) to text with the selection (selStart, selLength). A change that puts text
    // in past maxLength (0: none) is refused as typing past it is, with a beep. Without
    // a filter the text is taken as it is. With one, the characters the change put in go through
    // it one by one as typed keys, and the text becomes what typing them gives; a
    // character the filter discards, or that typing could not put in, refuses the
    // whole change with a beep, the text and selection staying as they were.
    // True when the change was taken.
    bool takeEdit(const QString& text, int selStart, int selLength, int maxLength, bool multiLine,
                  const std::function<void(int&)>& filter);
};

} // namespace ui
