// The lists of the windows that choose works by project, floor, category and
// type: projects, a project's floors, categories, a category's types, and the
// narrowing of a works query by the type or category chosen.
#pragma once

#include "core/db/Value.h"
#include "core/ui/ComboBox.h"
#include "core/ui/ListBox.h"

#include <QString>

#include <vector>

namespace works {

// Category and type names are not unique: a name matches either the first row
// that bears it or every one.
enum class SameName { First, Every };

// Every project's code, in table order.
void fillProjects(ui::ComboBox &box);
// Every category's name, in table order.
void fillCategories(ui::ComboBox &box);
// The type names of the named category, in table order.
void fillTypes(ui::ComboBox &box, const QString &category, SameName match);
// The project's floors in number order, the first one chosen.
void fillFloors(ui::ComboBox &box, const QString &projectId);

// A condition on the works' type column: the named type when one is given, else
// the types of the named category, else none (empty). Its values go into
// params.
QString typeCondition(const QString &typeColumn, const QString &type,
                      const QString &category, SameName match,
                      std::vector<db::Value> &params);
// Clears the list and adds the query's rows: a work's name, with its ID as item
// data.
void fillWorks(ui::ListBox &list, const QString &sql,
               const std::vector<db::Value> &params);

} // namespace works
