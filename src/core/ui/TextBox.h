#pragma once

#include "core/ui/Control.h"
#include "core/ui/TextEditing.h"

namespace ui {

class TextBox : public Control, public TextEditing {
public:
    TextBox();
    ~TextBox() override;

    // Setting the text raises Change (also when it is the same); the caret goes to
    // the start, nothing selected.
    void setText(const QString& text);
    int MaxLength() const;
    void setMaxLength(int n); // 0: no limit
    bool Locked() const;
    void setLocked(bool on);
    QString PasswordChar() const;
    void setPasswordChar(const QString& ch);
    bool MultiLine() const;
    int Alignment() const; // 0 left, 1 right, 2 centre
    void setAlignment(int a);
    void setSelText(const QString& text); // replaces the selection; raises Change
    void selectAll();

    Event Change;
    Event Click;
    Event DblClick;

    bool canFocus() const override { return true; }
    void userChar(int ch) override;
    void userKey(int keyCode, int shift) override;
    // The desktop adapter: the real widget's text or selection changed by the user
    // (paste, mouse selection).
    void userEdited(const QString& text, int selStart, int selLength);
    void userSelected(int selStart, int selLength);

protected:
    void touch() const override { ensureLoaded(); }
    bool editLike() const override { return true; }
    QWidget* createWidget(QWidget* parent) override;
    void applyDesign(const ControlSpec& design) override;
    void resetState() override;
    void syncWidget() override;

private:
    void pushText();
    void pushSelection() override;
    int maxLength_ = 0;
    bool locked_ = false;
    bool multiLine_ = false;
    int alignment_ = 0;
    int scroll_ = 0;
    QString passwordChar_;
};

} // namespace ui
