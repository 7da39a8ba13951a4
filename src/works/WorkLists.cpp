/*
 * Fills the combo boxes and list box of the work-choosing windows, and builds the SQL condition
 * that narrows works by type or category. Each fill runs one query, clears the box and then adds
 * the rows. typeCondition returns SQL text and appends its bound values to the caller's params in
 * the order of its placeholders. The values therefore line up only when that text sits where those
 * params are pushed.
 */
#include "works/WorkLists.h"

#include "core/db/Recordset.h"

namespace works {

namespace {

// How a column is compared with the rows a name picks.
QString sameNameOperator(SameName match) {
  // With First, `=` compares against the subquery's first row only; with Every, `in` matches any
  // row that bears the name.
  return match == SameName::First ? QStringLiteral(" = ")
                                  : QStringLiteral(" in ");
}

} // namespace

void fillProjects(ui::ComboBox &box) {
  const QStringList ids = db::texts(
      QStringLiteral("select ProjectID from [Projects] order by rowid"));
  box.Clear();
  box.AddItems(ids);
}

void fillCategories(ui::ComboBox &box) {
  const QStringList names =
      db::texts(QStringLiteral("select CatName from [WCats] order by rowid"));
  box.Clear();
  box.AddItems(names);
}

void fillTypes(ui::ComboBox &box, const QString &category, SameName match) {
  const QStringList names = db::texts(
      QStringLiteral("select TypeName from [Work Types] where CatID") +
          sameNameOperator(match) +
          QStringLiteral(
              "(select CatID from [WCats] where CatName = ?) order by rowid"),
      {category});
  box.Clear();
  box.AddItems(names);
}

void fillFloors(ui::ComboBox &box, const QString &projectId) {
  // Adding 0 makes the order numeric, so floor 10 sorts after floor 2 rather than after floor 1.
  const QStringList floors =
      db::texts(QStringLiteral("select SectionID from [Project Sections] where "
                               "ProjectID = ? order by SectionID + 0"),
                {projectId});
  box.Clear();
  box.AddItems(floors);
  // A project without floors leaves the box empty with nothing chosen.
  if (box.ListCount() > 0)
    box.setText(box.List(0));
}

QString typeCondition(const QString &typeColumn, const QString &type,
                      const QString &category, SameName match,
                      std::vector<db::Value> &params) {
  // A type takes priority over a category. With neither, the empty return adds no condition and
  // pushes no value.
  if (!type.isEmpty()) {
    params.emplace_back(type);
    return typeColumn + sameNameOperator(match) +
           QStringLiteral(
               "(select TypeID from [Work Types] where TypeName = ?)");
  }
  if (!category.isEmpty()) {
    params.emplace_back(category);
    // The category name picks category IDs and then every type of them, so the match choice
    // applies to the category name only, never to the type names.
    return typeColumn +
           QStringLiteral(" in (select TypeID from [Work Types] where CatID") +
           sameNameOperator(match) +
           QStringLiteral("(select CatID from [WCats] where CatName = ?))");
  }
  return {};
}

void fillWorks(ui::ListBox &list, const QString &sql,
               const std::vector<db::Value> &params) {
  db::Recordset rs;
  rs.open(sql, params, db::Recordset::ForwardOnly);
  QStringList names;
  std::vector<long> ids;
  // Column 0 of the query is taken as the name and column 1 as the ID. The two vectors stay paired
  // by index for AddItems.
  for (; !rs.eof(); rs.moveNext()) {
    names << rs.field(0).toString();
    ids.push_back(long(rs.field(1).toLongLong()));
  }
  list.Clear();
  list.AddItems(names, ids);
}

} // namespace works
