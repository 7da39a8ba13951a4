#include "core/ui/ListItems.h"

#include "core/ui/Internal.h"
#include "core/ui/Runtime.h"

#include <algorithm>

namespace ui {

using detail::invalidCall;

QString ListItems::List(int index) const
{
    touch();
    if (index < 0 || index >= int(items_.size()))
        return QString();
    return items_[size_t(index)].text;
}

void ListItems::checkIndex(int index) const
{
    if (index < 0 || index >= int(items_.size()))
        throw UiError(381, "Invalid property array index");
}

long ListItems::ItemData(int index) const
{
    touch();
    checkIndex(index);
    return items_[size_t(index)].data;
}

void ListItems::setItemData(int index, long data)
{
    touch();
    checkIndex(index);
    items_[size_t(index)].data = data;
}

int ListItems::findPrefix(const QString& text, int start) const
{
    touch();
    const int n = int(items_.size());
    if (n == 0)
        return -1;
    int from = (start >= -1 && start < n) ? start + 1 : 0;
    for (int k = 0; k < n; ++k) {
        int i = (from + k) % n;
        if (items_[size_t(i)].text.startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int ListItems::findExact(const QString& text) const
{
    touch();
    for (int i = 0; i < int(items_.size()); ++i)
        if (items_[size_t(i)].text.compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ListItems::insertItem(const QString& text, int index)
{
    int pos;
    if (index >= 0) {
        if (index > int(items_.size()))
            invalidCall();
        pos = index;
    } else if (sorted_) {
        auto it = std::upper_bound(items_.begin(), items_.end(), text, [](const QString& t, const Item& item) {
            return QString::compare(t, item.text, Qt::CaseInsensitive) < 0;
        });
        pos = int(it - items_.begin());
    } else {
        pos = int(items_.size());
    }
    items_.insert(items_.begin() + pos, Item{text, 0, false});
    newIndex_ = pos;
    return pos;
}

} // namespace ui
