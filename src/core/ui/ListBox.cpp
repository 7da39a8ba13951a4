/*
 * Implements the list box. items_ holds each item's text and mark, listIndex_ is the current item
 * and anchor_ is where a Shift range starts. The QListWidget only mirrors this state: pushItems
 * rebuilds it, while pushSelection and pushItemSelection adjust its marks. Property setters change
 * the state and then push it. The user* entry points move the focus first, then change the
 * selection and raise Click, ItemCheck or DblClick. At style 1 the check boxes are the marks; at
 * style 0 without MultiSelect the only mark is listIndex_.
 */
#include "core/ui/ListBox.h"

#include "core/ui/Internal.h"

#include <QListWidget>

#include <algorithm>

namespace ui {

using detail::invalidCall;
using detail::invalidValue;
using detail::shiftOfChar;

ListBox::ListBox() = default;
ListBox::~ListBox() = default;

void ListBox::resetState()
{
    items_.clear();
    newIndex_ = -1;
    sorted_ = false;
    style_ = 0;
    multiSelect_ = 0;
    listIndex_ = -1;
    topIndex_ = 0;
    anchor_ = -1;
}

void ListBox::applyDesign(const ControlSpec& design)
{
    style_ = (design.flags & CheckStyle) ? 1 : 0;
    // MultiExtended wins when both multi-select flags are set: both give 2.
    multiSelect_ = (design.flags & MultiExtended) ? 2 : (design.flags & MultiSimple) ? 1 : 0;
    sorted_ = design.flags & ui::Sorted;
}

QWidget* ListBox::createWidget(QWidget* parent)
{
    auto* l = new QListWidget(parent);
    // Both multi-select modes use Qt's MultiSelection, because the marks shown are set from items_
    // by pushSelection, not chosen by Qt.
    l->setSelectionMode(multiSelect_ ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    l->setUniformItemSizes(true);
    return l;
}

void ListBox::syncWidget()
{
    pushItems();
}

// Throws away every row and rebuilds them all from items_, then restores the marks. Used after
// whole-list changes: design sync, AddItems and Clear.
void ListBox::pushItems()
{
    auto* l = qobject_cast<QListWidget*>(widget());
    if (!l)
        return;
    SyncGuard g(*this);
    l->clear();
    if (style_ == 1) {
        for (const Item& item : items_) {
            auto* wi = new QListWidgetItem(item.text, l);
            wi->setFlags(wi->flags() | Qt::ItemIsUserCheckable);
            wi->setCheckState(item.selected ? Qt::Checked : Qt::Unchecked);
        }
    } else {
        // in one insertion, as a long list filled item by item tells its view of each
        QStringList texts;
        texts.reserve(qsizetype(items_.size()));
        for (const Item& item : items_)
            texts << item.text;
        l->addItems(texts);
    }
    pushSelection();
}

// At style 1 the check boxes show the marks and only the current row is highlighted. With
// MultiSelect every marked row is highlighted; otherwise only listIndex_ is.
void ListBox::pushSelection()
{
    auto* l = qobject_cast<QListWidget*>(widget());
    if (!l)
        return;
    SyncGuard g(*this);
    // the selection cleared at once and set where it is, rather than item by item
    l->clearSelection();
    // Only rows present in both the widget and items_ are touched.
    const int n = std::min(l->count(), int(items_.size()));
    if (style_ == 1 || multiSelect_) {
        for (int i = 0; i < n; ++i) {
            QListWidgetItem* wi = l->item(i);
            if (style_ == 1)
                wi->setCheckState(items_[size_t(i)].selected ? Qt::Checked : Qt::Unchecked);
            if (style_ != 1 ? items_[size_t(i)].selected : i == listIndex_)
                wi->setSelected(true);
        }
    } else if (listIndex_ >= 0 && listIndex_ < n) {
        l->item(listIndex_)->setSelected(true);
    }
    // The current row moves without disturbing the selection set just above.
    if (listIndex_ >= 0 && listIndex_ < l->count())
        l->setCurrentRow(listIndex_, QItemSelectionModel::NoUpdate);
}

// Updates a single row. In single select at style 0 it changes nothing, since setSelected handles
// that case through pushSelection.
void ListBox::pushItemSelection(int index)
{
    auto* l = qobject_cast<QListWidget*>(widget());
    if (!l || index < 0 || index >= l->count() || index >= int(items_.size()))
        return;
    SyncGuard g(*this);
    QListWidgetItem* wi = l->item(index);
    if (style_ == 1)
        wi->setCheckState(items_[size_t(index)].selected ? Qt::Checked : Qt::Unchecked);
    else if (multiSelect_)
        wi->setSelected(items_[size_t(index)].selected);
}

int ListBox::Style() const { ensureLoaded(); return style_; }
int ListBox::MultiSelect() const { ensureLoaded(); return multiSelect_; }
int ListBox::ListIndex() const { ensureLoaded(); return listIndex_; }

void ListBox::setListIndex(int index)
{
    ensureLoaded();
    // Only -1 (no current item) up to count-1 is accepted; anything else raises error 380. Click
    // is raised for every index of 0 or more, even the one already current.
    if (index < -1 || index >= int(items_.size()))
        invalidValue();
    listIndex_ = index;
    // Single select keeps exactly one mark, on the new current item. With MultiSelect or check
    // boxes the marks stay as they are.
    if (!multiSelect_ && style_ == 0)
        for (int i = 0; i < int(items_.size()); ++i)
            items_[size_t(i)].selected = i == index;
    pushSelection();
    if (index >= 0)
        raise(Click);
}

bool ListBox::Selected(int index) const
{
    ensureLoaded();
    checkIndex(index);
    // In single select the mark is simply the current item.
    if (style_ == 0 && !multiSelect_)
        return index == listIndex_;
    return items_[size_t(index)].selected;
}

void ListBox::setSelected(int index, bool on)
{
    ensureLoaded();
    checkIndex(index);
    // In single select, selecting an item makes it current through setListIndex, with its Click.
    // Deselecting the current item leaves nothing current and raises no Click.
    if (style_ == 0 && !multiSelect_) {
        if (on && index != listIndex_)
            setListIndex(index);
        else if (!on && index == listIndex_) {
            listIndex_ = -1;
            pushSelection();
        }
        return;
    }
    Item& item = items_[size_t(index)];
    // An unchanged mark raises nothing.
    if (item.selected == on)
        return;
    item.selected = on;
    // only this item: ticking every item of a long list one by one stays linear
    pushItemSelection(index);
    if (style_ == 1) {
        // Check style raises ItemCheck instead of Click. A copy of the handler runs, so
        // reassigning ItemCheck inside the handler cannot destroy the running function.
        if (ItemCheck) {
            auto h = ItemCheck;
            dispatch(Parent(), [&] { h(index); });
        }
    } else {
        raise(Click);
    }
}

int ListBox::SelCount() const
{
    ensureLoaded();
    // Single select counts the current item alone, so the result is 1 or 0.
    if (style_ == 0 && !multiSelect_)
        return listIndex_ >= 0 ? 1 : 0;
    return int(std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.selected; }));
}

int ListBox::TopIndex() const { ensureLoaded(); return topIndex_; }

void ListBox::setTopIndex(int index)
{
    ensureLoaded();
    // Kept within 0..count-1, or 0 for an empty list: 12 in a five-item list stores 4.
    topIndex_ = std::clamp(index, 0, std::max(0, int(items_.size()) - 1));
    if (auto* l = qobject_cast<QListWidget*>(widget()))
        if (QListWidgetItem* wi = l->item(topIndex_))
            l->scrollToItem(wi, QAbstractItemView::PositionAtTop);
}

void ListBox::AddItem(const QString& text, int index)
{
    ensureLoaded();
    int pos = insertItem(text, index);
    // Indexes at or after the insertion point move down one. With current item 3 and an insertion
    // at 2, the current item becomes 4.
    if (listIndex_ >= pos)
        ++listIndex_;
    if (anchor_ >= pos)
        ++anchor_;
    if (auto* l = qobject_cast<QListWidget*>(widget())) {
        SyncGuard g(*this);
        auto* wi = new QListWidgetItem(text);
        if (style_ == 1) {
            wi->setFlags(wi->flags() | Qt::ItemIsUserCheckable);
            wi->setCheckState(Qt::Unchecked);
        }
        l->insertItem(pos, wi);
        // The selection is pushed again when the current item moved down, so the widget's current
        // row follows it.
        if (listIndex_ > pos)
            pushSelection();
    }
}

void ListBox::AddItems(const QStringList& texts)
{
    ensureLoaded();
    if (texts.isEmpty())
        return;
    insertItems(texts, {&listIndex_, &anchor_});
    // The widget is rebuilt once rather than row by row.
    pushItems();
}

void ListBox::AddItems(const QStringList& texts, const std::vector<long>& data)
{
    ensureLoaded();
    // Returns early only when both lists are empty.
    if (texts.isEmpty() && data.empty())
        return;
    insertItems(texts, {&listIndex_, &anchor_}, &data);
    pushItems();
}

void ListBox::RemoveItem(int index)
{
    ensureLoaded();
    // An index outside the list raises error 5.
    if (index < 0 || index >= int(items_.size()))
        invalidCall();
    const bool wasCurrent = listIndex_ == index;
    items_.erase(items_.begin() + index);
    // Removing the current item leaves nothing current. Later indexes move up one: current 4
    // becomes 3 when item 2 goes.
    if (listIndex_ == index)
        listIndex_ = -1;
    else if (listIndex_ > index)
        --listIndex_;
    if (anchor_ == index)
        anchor_ = -1;
    else if (anchor_ > index)
        --anchor_;
    // only this item leaves the widget, so taking many items out of a long list stays linear
    if (auto* l = qobject_cast<QListWidget*>(widget())) {
        SyncGuard g(*this);
        delete l->takeItem(index);
        // The marks are pushed again only when the current item was removed.
        if (wasCurrent)
            pushSelection();
    }
}

void ListBox::Clear()
{
    ensureLoaded();
    items_.clear();
    listIndex_ = -1;
    // Besides the items, this also resets newIndex_ and the top index.
    newIndex_ = -1;
    topIndex_ = 0;
    anchor_ = -1;
    pushItems();
}

QString ListBox::Text() const
{
    ensureLoaded();
    return listIndex_ >= 0 && listIndex_ < int(items_.size()) ? items_[size_t(listIndex_)].text : QString();
}

void ListBox::setSorted(bool on)
{
    ensureLoaded();
    // Only the flag changes here; items already in the list are not reordered.
    sorted_ = on;
}

void ListBox::userClickItem(int index, int shift)
{
    // Ignored when the list cannot take the focus or the index is out of range.
    if (!focusable() || index < 0 || index >= int(items_.size()))
        return;
    Parent()->setActiveControl(this);
    // Checked again because moving the focus runs the LostFocus and GotFocus handlers, which can
    // disable or hide the list.
    if (!focusable())
        return;
    // MultiSelect 1 toggles the clicked item and makes it current.
    if (multiSelect_ == 1 && style_ == 0) {
        items_[size_t(index)].selected = !items_[size_t(index)].selected;
        listIndex_ = index;
        pushSelection();
        raise(Click);
        return;
    }
    if (multiSelect_ == 2 && style_ == 0) {
        markTo(index, shift);
        raise(Click);
        return;
    }
    if (index == listIndex_ && multiSelect_ == 0)
        return; // no change of selection, no Click
    listIndex_ = index;
    // Check-style clicks only move the current item; their marks change in userCheckItem.
    if (!multiSelect_ && style_ == 0)
        for (int i = 0; i < int(items_.size()); ++i)
            items_[size_t(i)].selected = i == index;
    pushSelection();
    raise(Click);
}

void ListBox::userCheckItem(int index)
{
    if (!focusable() || index < 0 || index >= int(items_.size()))
        return;
    Parent()->setActiveControl(this);
    if (!focusable())
        return;
    // Without check boxes this acts as a plain click.
    if (style_ != 1) {
        userClickItem(index);
        return;
    }
    // ItemCheck runs before Click, and Click is raised only when the current item moved.
    const bool moved = listIndex_ != index;
    listIndex_ = index;
    items_[size_t(index)].selected = !items_[size_t(index)].selected;
    pushSelection();
    if (ItemCheck) {
        auto h = ItemCheck;
        dispatch(Parent(), [&] { h(index); });
    }
    if (moved)
        raise(Click);
}

void ListBox::userDblClickItem(int index)
{
    // A double click first acts as a click, then raises DblClick for any in-range index.
    userClickItem(index);
    if (index >= 0 && index < int(items_.size()))
        raise(DblClick);
}

// Shift with an anchor marks everything from the anchor to index and clears the rest unless Ctrl
// is held. Ctrl alone toggles one item; a plain click marks only that item. Only these last two
// cases move the anchor. With anchor 2, a Shift-click on 5 marks 2 to 5 and clears the others.
void ListBox::markTo(int index, int shift)
{
    const bool ctrl = shift & vbCtrlMask;
    if ((shift & vbShiftMask) && anchor_ >= 0) {
        const int from = std::min(anchor_, index), to = std::max(anchor_, index);
        for (int i = 0; i < int(items_.size()); ++i)
            if (i >= from && i <= to)
                items_[size_t(i)].selected = true;
            else if (!ctrl)
                items_[size_t(i)].selected = false;
    } else if (ctrl) {
        items_[size_t(index)].selected = !items_[size_t(index)].selected;
        anchor_ = index;
    } else {
        for (int i = 0; i < int(items_.size()); ++i)
            items_[size_t(i)].selected = i == index;
        anchor_ = index;
    }
    listIndex_ = index;
    pushSelection();
}

void ListBox::userKey(int keyCode, int shift)
{
    int code = keyCode;
    // A KeyDown handler can set code to 0 to cancel the key's own action. KeyUp then gets the
    // original key code again.
    raiseKey(KeyDown, code, shift);
    const int n = int(items_.size());
    const bool extended = multiSelect_ == 2 && style_ == 0;
    // Ctrl+A works only with extended selection.
    if (code != 0 && n > 0 && extended && keyCode == vbKeyA && (shift & vbCtrlMask)) {
        // Ctrl+A marks every item
        for (Item& item : items_)
            item.selected = true;
        pushSelection();
        raise(Click);
    } else if (code != 0 && n > 0 &&
               (keyCode == vbKeyDown || keyCode == vbKeyUp || keyCode == vbKeyHome || keyCode == vbKeyEnd)) {
        // Down from 2 of 5 goes to 3 and from 4 stays at 4. Up or Down with nothing current (-1)
        // goes to 0.
        int i = keyCode == vbKeyDown ? std::min(n - 1, listIndex_ + 1)
              : keyCode == vbKeyUp ? std::max(0, listIndex_ - 1)
              : keyCode == vbKeyHome ? 0 : n - 1;
        if (extended && !(shift & vbCtrlMask)) {
            // the item moved to is marked alone, or with Shift the run up to it
            if (anchor_ < 0)
                anchor_ = listIndex_ >= 0 ? listIndex_ : i;
            // Only the Shift bit is passed, so Ctrl never reaches markTo's toggle case.
            markTo(i, shift & vbShiftMask);
            raise(Click);
        } else if (extended) {
            // Ctrl moves without marking
            listIndex_ = i;
            pushSelection();
        } else if (i != listIndex_) {
            // Moving goes through setListIndex, which raises Click; when the key doesn't move,
            // nothing is raised.
            setListIndex(i);
        }
    }
    code = keyCode;
    raiseKey(KeyUp, code, shift);
}

void ListBox::userChar(int ch)
{
    int code = keyCodeOfChar(ch);
    const int shift = shiftOfChar(ch);
    raiseKey(KeyDown, code, shift);
    int key = ch;
    // A KeyPress handler can change or cancel the character. Space at style 1 toggles the current
    // item's check and raises ItemCheck. A printable character jumps to the item that findPrefix
    // finds from the current one.
    raiseKeyPress(key);
    if (key == vbKeySpace && style_ == 1 && listIndex_ >= 0) {
        setSelected(listIndex_, !items_[size_t(listIndex_)].selected);
    } else if (key > 32) {
        int i = findPrefix(QString(QChar(char16_t(key))), listIndex_);
        if (i >= 0 && i != listIndex_)
            setListIndex(i);
    }
    // KeyUp gets the code of the character as typed, whatever KeyPress did to it.
    code = keyCodeOfChar(ch);
    raiseKey(KeyUp, code, shift);
}

} // namespace ui
