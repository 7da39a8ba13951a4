/*
 * A combo box control. Its text, selection, list index and items are held in the control and
 * pushed to a QComboBox that only mirrors them. pushItems rebuilds the whole list and the current
 * index. pushText brings the index, line text, read-only state and selection up to date, and
 * pushSelection moves only the caret. Setters and user input change the state first, then push it,
 * then raise Change or Click. Style 0 takes free text and drops listIndex_ to -1 on any typed
 * edit; style 2 takes its text from items only. LayerCombo raises DropDown before its popup opens
 * and widens the list to the longest item.
 */
#include "core/ui/ComboBox.h"

#include "core/ui/Internal.h"
#include "core/ui/Runtime.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace ui {

using detail::invalidCall;
using detail::invalidValue;
using detail::shiftOfChar;
using detail::moveCaret;

namespace {
// Tells the layer before its list drops down.
class LayerCombo : public QComboBox {
public:
    LayerCombo(ComboBox& c, QWidget* parent) : QComboBox(parent), c_(c) {}
    void showPopup() override
    {
        // A popup opened during a sync is not treated as a user drop-down, so it raises no
        // DropDown. An exception from the handler is dropped, and the list still opens.
        if (!c_.syncing()) {
            detail::QtEventScope scope;
            try {
                c_.userDropDown();
            } catch (...) {
            }
        }
        fitListWidth();
        QComboBox::showPopup();
    }

private:
    // The list is as wide as its longest entry, within the screen: a box sized for a
    // short code would otherwise cut a long name down to its two ends.
    void fitListWidth()
    {
        QAbstractItemView* v = view();
        // the widest text found by its advance alone, as a list may hold thousands;
        // the list's own measure of that item adds what it draws around a text
        const QFontMetrics fm(font());
        // Only advances are compared. For example, advances 40, 75 and 60 leave widest 1 with
        // advance 75. An empty list keeps widest at -1, and the width starts from 0.
        int widest = -1, advance = -1;
        for (int i = 0, n = count(); i < n; ++i)
            if (const int a = fm.horizontalAdvance(itemText(i)); a > advance) {
                advance = a;
                widest = i;
            }
        int width = 0;
        if (widest >= 0) {
            QStyleOptionViewItem option;
            option.initFrom(v);
            option.font = v->font();
            // The delegate's hint for that one item adds the padding the list draws around the
            // text.
            width = std::max(advance, v->itemDelegate()->sizeHint(option, model()->index(widest, modelColumn(), rootModelIndex())).width());
        }
        width += 2 * v->frameWidth();
        // More items than the 16 visible rows set in createWidget bring a scroll bar, and its
        // width is added.
        if (count() > maxVisibleItems())
            width += v->verticalScrollBar()->sizeHint().width();
        v->setMinimumWidth(width);
        // the list's window adds its own frame: the whole stays within the screen
        QWidget* box = v->parentWidget();
        if (const QScreen* s = screen(); s && box && box->layout()) {
            // Activating the layout first makes minimumWidth include the popup's frame. For
            // example, a minimum of 1300 on a 1280-wide screen gives over 20, and the list is cut
            // by 20.
            box->layout()->activate();
            if (const int over = box->minimumWidth() - s->availableGeometry().width(); over > 0)
                v->setMinimumWidth(std::max(0, width - over));
        }
    }

    ComboBox& c_;
};

// The drop-down list's items as plain texts: a list of thousands is handed over in
// one step, where the widget's own model makes an item object per text.
class ComboListModel : public QStringListModel {
public:
    using QStringListModel::QStringListModel;
    // Items can be selected and enabled but never edited or dragged.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    }
};
} // namespace

ComboBox::ComboBox() = default;
ComboBox::~ComboBox() = default;

void ComboBox::resetState()
{
    text_.clear();
    selStart_ = selLength_ = 0;
    items_.clear();
    newIndex_ = -1;
    sorted_ = true;
    style_ = 0;
    listIndex_ = -1;
    locked_ = false;
}

void ComboBox::applyDesign(const ControlSpec& design)
{
    // Any design without DropDownList becomes style 0. Only style 0 takes its starting text from
    // the caption.
    style_ = (design.flags & DropDownList) ? 2 : 0;
    sorted_ = !(design.flags & FillOrder);
    locked_ = design.flags & ui::Locked;
    if (style_ == 0)
        text_ = design.caption;
}

QWidget* ComboBox::createWidget(QWidget* parent)
{
    auto* c = new LayerCombo(*this, parent);
    // The combo is the model's parent. pushItems relies on this string model to hand over all
    // texts in one setStringList.
    c->setModel(new ComboListModel(c));
    // A style 2 combo gets no line edit, which is why every later use of lineEdit() checks it
    // first.
    c->setEditable(style_ == 0);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(16);
    // Without this the widget would complete typed text from the list by itself.
    if (c->lineEdit())
        c->setCompleter(nullptr);
    return c;
}

void ComboBox::syncWidget()
{
    pushItems();
    pushText();
}

void ComboBox::pushItems()
{
    auto* c = qobject_cast<QComboBox*>(widget());
    if (!c)
        return;
    SyncGuard g(*this);
    QStringList texts;
    texts.reserve(qsizetype(items_.size()));
    for (const Item& item : items_)
        texts << item.text;
    if (auto* m = qobject_cast<QStringListModel*>(c->model())) {
        m->setStringList(texts);
    } else {
        c->clear();
        c->addItems(texts);
    }
    // The line text is set after the index because, on an editable combo, setCurrentIndex replaces
    // the line text with the item's.
    c->setCurrentIndex(listIndex_);
    if (c->lineEdit())
        c->lineEdit()->setText(text_);
}

void ComboBox::pushText()
{
    auto* c = qobject_cast<QComboBox*>(widget());
    if (!c)
        return;
    SyncGuard g(*this);
    // Each value is set only when it differs.
    if (c->currentIndex() != listIndex_)
        c->setCurrentIndex(listIndex_);
    if (QLineEdit* e = c->lineEdit()) {
        if (e->text() != text_)
            e->setText(text_);
        e->setReadOnly(locked_);
    }
    pushSelection();
}

void ComboBox::pushSelection()
{
    auto* c = qobject_cast<QComboBox*>(widget());
    if (!c || !c->lineEdit())
        return;
    SyncGuard g(*this);
    // A zero length places the caret at selStart_.
    if (selLength_ > 0)
        c->lineEdit()->setSelection(selStart_, selLength_);
    else
        c->lineEdit()->setCursorPosition(selStart_);
}

int ComboBox::Style() const { ensureLoaded(); return style_; }
bool ComboBox::Locked() const { ensureLoaded(); return locked_; }

void ComboBox::setLocked(bool on)
{
    ensureLoaded();
    locked_ = on;
    pushText();
}

void ComboBox::setText(const QString& text)
{
    ensureLoaded();
    // A style 2 combo takes only an empty text, which clears the selection, or a text equal to an
    // item, which selects that item and raises its Click.
    if (style_ == 2) {
        if (text.isEmpty()) {
            listIndex_ = -1;
            text_.clear();
            selStart_ = selLength_ = 0;
            pushText();
            return;
        }
        int i = findExact(text);
        if (i < 0)
            throw UiError(383, "'Text' property is read-only");
        setListIndex(i);
        return;
    }
    text_ = text;
    // An exact item match selects that item; any other text leaves listIndex_ at -1.
    listIndex_ = findExact(text);
    selStart_ = 0;
    selLength_ = 0;
    pushText();
    raise(Change);
}

int ComboBox::ListIndex() const { ensureLoaded(); return listIndex_; }

void ComboBox::setListIndex(int index)
{
    ensureLoaded();
    // The valid range is -1 to size-1. -1 clears the text and raises no Click.
    if (index < -1 || index >= int(items_.size()))
        invalidValue();
    listIndex_ = index;
    if (index < 0) {
        text_.clear();
        selStart_ = selLength_ = 0;
        pushText();
        return;
    }
    text_ = items_[size_t(index)].text;
    selStart_ = 0;
    // The whole text ends up selected, e.g. 0 and 5 for "Hello".
    selLength_ = int(text_.size());
    pushText();
    raise(Click);
}

void ComboBox::AddItem(const QString& text, int index)
{
    ensureLoaded();
    int pos = insertItem(text, index);
    // insertItem returns where the text went. A selected item at or after that place moves down
    // one; for example, listIndex_ 3 with an insert at 2 becomes 4.
    if (listIndex_ >= pos)
        ++listIndex_;
    if (auto* c = qobject_cast<QComboBox*>(widget())) {
        SyncGuard g(*this);
        c->insertItem(pos, text);
        // Only this one item goes into the widget. The index and text are then set back to the
        // control's values in case the insert moved them.
        if (c->currentIndex() != listIndex_)
            c->setCurrentIndex(listIndex_);
        if (c->lineEdit() && c->lineEdit()->text() != text_)
            c->lineEdit()->setText(text_);
    }
}

void ComboBox::AddItems(const QStringList& texts)
{
    ensureLoaded();
    if (texts.isEmpty())
        return;
    // insertItems shifts listIndex_ through the pointer it is given, and the widget is rebuilt
    // once for all the texts.
    insertItems(texts, {&listIndex_});
    pushItems();
}

void ComboBox::AddItems(const QStringList& texts, const std::vector<long>& data)
{
    ensureLoaded();
    if (texts.isEmpty() && data.empty())
        return;
    insertItems(texts, {&listIndex_}, &data);
    pushItems();
}

void ComboBox::RemoveItem(int index)
{
    ensureLoaded();
    if (index < 0 || index >= int(items_.size()))
        invalidCall();
    items_.erase(items_.begin() + index);
    // When the selected item is removed, the index clears. A style 2 combo also loses its text,
    // while free text stays.
    if (listIndex_ == index) {
        listIndex_ = -1;
        if (style_ == 2)
            text_.clear();
    } else if (listIndex_ > index) {
        --listIndex_;
    }
    pushItems();
    pushSelection();
}

void ComboBox::Clear()
{
    ensureLoaded();
    items_.clear();
    listIndex_ = -1;
    newIndex_ = -1;
    text_.clear();
    selStart_ = selLength_ = 0;
    pushItems();
    pushSelection();
}

void ComboBox::setSelText(const QString& text)
{
    ensureLoaded();
    if (style_ == 2)
        return;
    clampSelection();
    // Clamping keeps the replaced range inside text_. For example, "12345" with selection 1,2 and
    // "x" gives "1x45" with the caret at 2.
    text_.replace(selStart_, selLength_, text);
    selStart_ += int(text.size());
    selLength_ = 0;
    listIndex_ = -1;
    pushText();
    raise(Change);
}

void ComboBox::setSorted(bool on)
{
    ensureLoaded();
    sorted_ = on;
}

void ComboBox::userChar(int ch)
{
    int code = keyCodeOfChar(ch);
    const int shift = shiftOfChar(ch);
    raiseKey(KeyDown, code, shift);
    int key = ch;
    raiseKeyPress(key);
    // A key zeroed by a KeyPress handler, or any key on a locked combo, changes nothing.
    if (key != 0 && !locked_) {
        if (style_ == 2) {
            if (key >= 32) {
                // In style 2, a printable key jumps to an item found by its first character, and
                // only a different item raises Click.
                int i = findPrefix(QString(QChar(char16_t(key))), listIndex_);
                if (i >= 0 && i != listIndex_)
                    userPick(i);
            }
        } else if (applyChar(key, 0, false)) {
            listIndex_ = -1;
            pushText();
            raise(Change);
        }
    }
    code = keyCodeOfChar(ch);
    raiseKey(KeyUp, code, shift);
}

void ComboBox::userKey(int keyCode, int shift)
{
    int code = keyCode;
    raiseKey(KeyDown, code, shift);
    if (code != 0) {
        const int n = int(items_.size());
        // Alt+Down and F4 only raise DropDown; the popup itself is not opened here.
        if ((keyCode == vbKeyDown && (shift & vbAltMask)) || keyCode == vbKeyF4) {
            userDropDown();
        } else if ((keyCode == vbKeyDown || keyCode == vbKeyUp) && n > 0) {
            // The move is clamped. With 5 items, Down at 4 stays at 4 and raises no Click, and Up
            // from -1 goes to 0.
            int i = keyCode == vbKeyDown ? std::min(n - 1, listIndex_ + 1) : std::max(0, listIndex_ - 1);
            if (i != listIndex_)
                userPick(i);
        } else if (style_ == 0) {
            // Shift+Delete falls through to the caret handling.
            if (keyCode == vbKeyDelete && !(shift & vbShiftMask)) {
                if (!locked_ && applyDelete(false)) {
                    listIndex_ = -1;
                    pushText();
                    raise(Change);
                }
            } else if (moveCaret(text_, selStart_, selLength_, keyCode, shift)) {
                pushSelection();
            }
        }
    }
    code = keyCode;
    raiseKey(KeyUp, code, shift);
}

void ComboBox::userPick(int index)
{
    if (index < 0 || index >= int(items_.size()))
        return;
    listIndex_ = index;
    text_ = items_[size_t(index)].text;
    selStart_ = 0;
    selLength_ = int(text_.size());
    pushText();
    raise(Click);
}

void ComboBox::userDropDown()
{
    raise(DropDown);
}

void ComboBox::userEdited(const QString& text, int selStart, int selLength)
{
    // When the control's text ends up other than what the widget shows, the widget is set back to
    // the control's text and selection.
    const bool taken = takeEdit(text, selStart, selLength, 0, false, pasteFilter());
    if (text_ != text) {
        // refused, or typed otherwise than pasted: the widget shows the box's text
        pushText();
        pushSelection();
    }
    if (!taken)
        return;
    listIndex_ = -1;
    raise(Change);
}

void ComboBox::userSelected(int selStart, int selLength)
{
    selStart_ = selStart;
    selLength_ = selLength;
    // A selection past the text's end is clamped.
    clampSelection();
}

} // namespace ui
