#pragma once

#include <QString>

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
};

} // namespace ui
