#include "core/ui/ListItems.h"

#include "core/ui/Internal.h"
#include "core/ui/Runtime.h"

#include <algorithm>
#include <numeric>

namespace ui {

using detail::invalidCall;

namespace {
// Qt's comparison without regard to case, quicker on the ASCII characters lists
// mostly hold: those compare by their folded (lower-case) forms, as Qt folds them,
// and from the first other character on Qt compares the rest.
int compareNoCase(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* p = a.utf16();
    const char16_t* q = b.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = p[i], y = q[i];
        if (x >= 0x80 || y >= 0x80)
            return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive);
        if (x >= u'A' && x <= u'Z')
            x += 0x20;
        if (y >= u'A' && y <= u'Z')
            y += 0x20;
        if (x != y)
            return int(x) - int(y);
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool lessNoCase(const QString& a, const QString& b)
{
    return compareNoCase(a, b) < 0;
}
} // namespace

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
        if (compareNoCase(items_[size_t(i)].text, text) == 0)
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
            return lessNoCase(t, item.text);
        });
        pos = int(it - items_.begin());
    } else {
        pos = int(items_.size());
    }
    items_.insert(items_.begin() + pos, Item{text, 0, false});
    newIndex_ = pos;
    return pos;
}

void ListItems::insertItems(const QStringList& texts, std::initializer_list<int*> follow,
                            const std::vector<long>* data)
{
    if (data && data->size() != size_t(texts.size()))
        invalidCall();
    if (texts.isEmpty())
        return;
    const auto dataOf = [data](int i) { return data ? (*data)[size_t(i)] : 0L; };
    const auto less = lessNoCase;
    const bool inOrder = std::is_sorted(items_.begin(), items_.end(),
                                        [&](const Item& a, const Item& b) { return less(a.text, b.text); });
    if (!sorted_ || !inOrder) {
        // at the end, or one by one into a list put out of order by explicit indexes
        for (int i = 0; i < int(texts.size()); ++i) {
            const int pos = insertItem(texts[i], -1);
            items_[size_t(pos)].data = dataOf(i);
            for (int* f : follow)
                if (*f >= pos)
                    ++*f;
        }
        return;
    }
    if (items_.empty()) {
        // A list filled afresh: the texts' order is found once, equal texts keeping
        // theirs, and each item is made in its place in the storage the list kept.
        std::vector<int> order(size_t(texts.size()));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(texts[a], texts[b]); });
        items_.reserve(order.size());
        const int last = int(texts.size()) - 1;
        for (const int i : order) {
            if (i == last)
                newIndex_ = int(items_.size());
            items_.push_back(Item{texts[i], dataOf(i), false});
        }
        for (int* f : follow)
            *f = -1;
        return;
    }
    // The new items sorted stably, then merged after the equal items already there:
    // the places one insertItem per text in turn gives them.
    std::vector<std::pair<QString, int>> added;
    added.reserve(size_t(texts.size()));
    for (int i = 0; i < int(texts.size()); ++i)
        added.emplace_back(texts[i], i);
    std::stable_sort(added.begin(), added.end(), [&](const auto& a, const auto& b) { return less(a.first, b.first); });
    std::vector<Item> merged;
    merged.reserve(items_.size() + added.size());
    const int last = int(texts.size()) - 1;
    std::vector<std::pair<int*, int>> moved; // each followed index and where its item went
    for (int* f : follow)
        moved.emplace_back(f, -1);
    size_t i = 0, j = 0;
    while (i < items_.size() || j < added.size()) {
        const bool old = j == added.size() || (i < items_.size() && !less(added[j].first, items_[i].text));
        if (old) {
            for (auto& [f, to] : moved)
                if (*f == int(i))
                    to = int(merged.size());
            merged.push_back(std::move(items_[i++]));
        } else {
            if (added[j].second == last)
                newIndex_ = int(merged.size());
            merged.push_back(Item{std::move(added[j].first), dataOf(added[j].second), false});
            ++j;
        }
    }
    items_ = std::move(merged);
    for (auto& [f, to] : moved)
        *f = to;
}

} // namespace ui
