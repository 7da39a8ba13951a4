#pragma once

#include "core/ui/Control.h"
#include "core/ui/ListItems.h"

#include <functional>

namespace ui {

class ListBox : public Control, public ListItems {
public:
    ListBox();
    ~ListBox() override;

    int Style() const;       // 0 plain, 1 check boxes
    int MultiSelect() const; // 0 none, 1 simple, 2 extended
    int ListIndex() const;
    // Selects the item and raises Click.
    void setListIndex(int index);
    // Check-box style: ticked; otherwise selected (multi-select). Setting it raises
    // ItemCheck (check boxes) or Click when it changes.
    bool Selected(int index) const;
    void setSelected(int index, bool on);
    int SelCount() const;
    int TopIndex() const;
    void setTopIndex(int index);
    void AddItem(const QString& text, int index = -1);
    // Many items at once, each where AddItem would put it; the list is shown anew
    // once. NewIndex is the last text's place.
    void AddItems(const QStringList& texts);
    // The same, each text with its ItemData (data holds one value per text).
    void AddItems(const QStringList& texts, const std::vector<long>& data);
    void RemoveItem(int index);
    void Clear();
    QString Text() const; // the text of the selected item
    void setSorted(bool on);

    Event Click;
    Event DblClick;
    std::function<void(int item)> ItemCheck;

    bool canFocus() const override { return true; }
    void userKey(int keyCode, int shift) override;
    void userChar(int ch) override;
    // A click on an item (moves the focus here first): selects it (multi-select:
    // toggles), raises Click. In an extended list Ctrl toggles the item and Shift
    // marks the run from the last item clicked without Shift.
    void userClickItem(int index, int shift = 0);
    // A click on an item's check box: toggles it, ItemCheck, then Click.
    void userCheckItem(int index);
    void userDblClickItem(int index);

protected:
    void touch() const override { ensureLoaded(); }
    bool editLike() const override { return true; }
    QWidget* createWidget(QWidget* parent) override;
    void applyDesign(const ControlSpec& design) override;
    void resetState() override;
    void syncWidget() override;

private:
    void pushItems();
    void pushSelection();
    // The one item whose own selection or tick changed, the current row unchanged.
    void pushItemSelection(int index);
    // An extended list's click or key on an item: marks it alone, toggles it (Ctrl)
    // or marks the run from the anchor (Shift); the item becomes the current one.
    void markTo(int index, int shift);
    int style_ = 0;
    int multiSelect_ = 0;
    int listIndex_ = -1;
    int topIndex_ = 0;
    int anchor_ = -1; // where an extended list's Shift run starts
};

} // namespace ui
