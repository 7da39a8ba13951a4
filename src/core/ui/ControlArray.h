/*
 * Keeps the elements of a control array in a std::map keyed by index, so indices may be sparse and
 * always iterate in ascending order. operator() creates an element on first reference, gives it
 * its array index and runs every binder registered so far. onEach binds the elements that exist
 * now and keeps the binder for those made later.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace ui {

// A control array: elements by index, made on first reference.
template <class T>
class ControlArray {
public:
    T& operator()(int index)
    {
        // Even a read through operator() or [] creates the element. Use has() to test an index
        // without making it.
        auto& slot = elems_[index];
        if (!slot) {
            slot = std::make_unique<T>();
            slot->setArrayIndex(index);
            for (auto& b : binders_)
                b(*slot, index);
        }
        return *slot;
    }
    T& operator[](int index) { return (*this)(index); }
    bool has(int index) const { return elems_.count(index) != 0; }
    // An empty array gives LBound 0 and UBound -1, so a loop from one to the other runs zero
    // times.
    int LBound() const { return elems_.empty() ? 0 : elems_.begin()->first; }
    int UBound() const { return elems_.empty() ? -1 : elems_.rbegin()->first; }
    int Count() const { return int(elems_.size()); }
    // Binds the events of every element, present and future.
    void onEach(std::function<void(T&, int)> binder)
    {
        for (auto& [i, e] : elems_)
            binder(*e, i);
        binders_.push_back(std::move(binder));
    }
    template <class Fn>
    void forEach(Fn fn)
    {
        for (auto& [i, e] : elems_)
            fn(*e, i);
    }

private:
    std::map<int, std::unique_ptr<T>> elems_;
    std::vector<std::function<void(T&, int)>> binders_;
};

} // namespace ui
