#pragma once

#include "core/ui/Control.h"
#include "core/ui/ListItems.h"
#include "core/ui/TextEditing.h"

namespace ui {

class ComboBox : public Control, public TextEditing, public ListItems {
public:
    ComboBox();
    ~ComboBox() override;

    // 0 free text (drop-down combo), 2 list-restricted (drop-down list).
    int Style() const;
    bool Locked() const;
    void setLocked(bool on);

    // Free text: raises Change (also when the same); ListIndex follows an equal item.
    // List-restricted: selects the equal item (Click); a text not in the list is an error.
    void setText(const QString& text);
    int ListIndex() const;
    // Selects the item (its text becomes the text) and raises Click; -1 clears.
    void setListIndex(int index);
    void AddItem(const QString& text, int index = -1);
    // Many items at once, each where AddItem would put it; the list is shown anew
    // once. NewIndex is the last text's place.
    void AddItems(const QStringList& texts);
    // The same, each text with its ItemData (data holds one value per text).
    void AddItems(const QStringList& texts, const std::vector<long>& data);
    void RemoveItem(int index);
    // Empties the list and the text (no event).
    void Clear();
    void setSelText(const QString& text);
    void setSorted(bool on); // only before items are added

    Event Click;
    Event Change;
    Event DropDown;
    Event DblClick;

    bool canFocus() const override { return true; }
    void userChar(int ch) override;
    void userKey(int keyCode, int shift) override;
    // A pick from the drop-down list: Click (and the text becomes the item).
    void userPick(int index);
    void userDropDown();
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
    void pushItems();
    void pushText();
    void pushSelection() override;
    int style_ = 0;
    int listIndex_ = -1;
    bool locked_ = false;
};

} // namespace ui
