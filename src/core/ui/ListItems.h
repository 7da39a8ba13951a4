#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

namespace ui {

// A list of items with their ItemData, kept in fill order or sorted as text.
class ListItems {
public:
    virtual ~ListItems() = default;
    int ListCount() const { touch(); return int(items_.size()); }
    QString List(int index) const;
    long ItemData(int index) const;
    void setItemData(int index, long data);
    int NewIndex() const { touch(); return newIndex_; }
    bool Sorted() const { touch(); return sorted_; }
    // The first item that begins with text (ignoring case), from start + 1; -1 if none.
    int findPrefix(const QString& text, int start = -1) const;
    // The first item equal to text (ignoring case); -1 if none.
    int findExact(const QString& text) const;

protected:
    virtual void touch() const {}
    struct Item {
        QString text;
        long data = 0;
        bool selected = false;
    };
    std::vector<Item> items_;
    int newIndex_ = -1;
    bool sorted_ = false;
    // Where a new item goes: index (-1: at the end or at its sorted place).
    int insertItem(const QString& text, int index);
    // Adds texts at the end or at their sorted places, as one insertItem each
    // would, with one sort of the new items instead of a shift of the list per
    // item; data, when given, holds each text's ItemData. Each index in `follow`
    // moves to where its item went (-1 stays -1).
    void insertItems(const QStringList& texts, std::initializer_list<int*> follow,
                     const std::vector<long>* data = nullptr);
    void checkIndex(int index) const;
};

} // namespace ui
