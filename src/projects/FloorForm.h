// What the project details hub needs of a window that edits one floor of a project:
// its project and floor boxes, and how to load it and run its fills. Each per-floor
// window implements FloorForm, and the hub holds one FloorTarget per button.
#pragma once

#include "core/ui/ComboBox.h"
#include "core/ui/Form.h"

#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace projects {

class FloorForm {
public:
    virtual ~FloorForm() = default;
    virtual ui::ComboBox& projectBox() = 0; // its cmbProjectID
    virtual ui::ComboBox& floorBox() = 0;   // its cmbSectionID
};

// How one per-floor window is opened: loaded (its Form_Load runs first), its floor
// list filled for the project written into it, then its fills run in order.
struct FloorTarget {
    std::function<ui::FormBase&()> load;                    // empty: the window is not built
    std::function<void(ui::FormBase&)> floorFill;           // empty: none
    std::vector<std::function<void(ui::FormBase&)>> fills;  // in order

    explicit operator bool() const { return bool(load); }
};

// The target of a window class T (a ui::Form and a FloorForm) with its floor-list
// fill and its fills as member functions.
template <class T>
FloorTarget floorTarget(void (T::*floorFill)() = nullptr, std::initializer_list<void (T::*)()> fills = {})
{
    static_assert(std::is_base_of_v<FloorForm, T> && std::is_base_of_v<ui::FormBase, T>);
    FloorTarget t;
    t.load = []() -> ui::FormBase& { return ui::form<T>(); };
    if (floorFill)
        t.floorFill = [floorFill](ui::FormBase& f) { (static_cast<T&>(f).*floorFill)(); };
    for (auto fill : fills)
        t.fills.push_back([fill](ui::FormBase& f) { (static_cast<T&>(f).*fill)(); });
    return t;
}

} // namespace projects
