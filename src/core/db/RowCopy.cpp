/*
 * Builds and runs the single SQL statements behind copyRows and copyRowOver. Each function first
 * resolves the table through the schema and maps the caller's column names to the schema's
 * spelling, refusing any it does not know. It then assembles bracketed column lists and "[c] = ?"
 * conditions. The values are pushed in exactly the order their placeholders appear in the finished
 * text. copyRows writes an INSERT ... SELECT on the table into itself. copyRowOver writes an
 * UPDATE that reads the new values from a correlated subquery on the same table.
 */
#include "core/db/RowCopy.h"

#include "core/db/Schema.h"

#include <QStringList>

#include <algorithm>

namespace db {

namespace {

// findTable matches the name in any letter case, with or without brackets; an unknown table raises
// ErrBadStatement before any SQL is built.
const TableDef& tableOf(const QString& table)
{
    const TableDef* t = findTable(table);
    if (!t)
        throw Error(ErrBadStatement, QStringLiteral("There is no table %1.").arg(table));
    return *t;
}

// The columns as the schema spells them; an unknown one is an error.
QStringList schemaNames(const TableDef& t, const ColumnValues& columns)
{
    // Names come back in the order of `columns`, so position k here is position k in the caller's
    // list; copyRows relies on that to find a key's value.
    QStringList names;
    for (const auto& [name, value] : columns) {
        const ColumnDef* c = t.column(name);
        if (!c)
            throw Error(ErrUnknownField, QStringLiteral("The table %1 has no column %2.").arg(t.name, name));
        // The schema's spelling is kept, e.g. "projectid" becomes "ProjectID", so the later
        // case-sensitive indexOf and contains against ColumnDef names still match.
        names << c->name;
    }
    return names;
}

QString bracketed(const QString& column)
{
    // Brackets let column names that are SQL keywords, such as Desc or Date in the schema, stand
    // as plain names.
    return QLatin1Char('[') + column + QLatin1Char(']');
}

// "[a] = ? and [b] = ?"
QString matching(const QStringList& columns)
{
    QStringList parts;
    for (const QString& c : columns)
        parts << bracketed(c) + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" and "));
}

// A table of a work's lines has a plain index by project, floor and work, whose
// entries hold each work's lines in stored order: read through it, a copy keeps that
// order without sorting the rows by their ids.
QString copyOrder(const TableDef& t)
{
    // Built once; the comparison below ignores letter case but needs these three columns in
    // exactly this order.
    static const QStringList byWork{QStringLiteral("ProjectID"), QStringLiteral("SectionID"), QStringLiteral("WorkID")};
    // Only a non-unique index qualifies: "Project Works" has a unique index on the same three
    // columns and so falls back to rowid, while "WMaterials0" or "PWork Segments" get work order.
    for (const IndexDef& ix : t.indexes)
        if (!ix.unique && ix.columns.size() == byWork.size()
            && std::equal(ix.columns.begin(), ix.columns.end(), byWork.begin(),
                          [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }))
            return QStringLiteral("[ProjectID], [SectionID], [WorkID], rowid");
    return QStringLiteral("rowid");
}

} // namespace

int copyRows(Connection& conn, const QString& table, const ColumnValues& keys, const QString& where,
             const std::vector<Value>& whereParams)
{
    const TableDef& t = tableOf(table);
    const QStringList keyNames = schemaNames(t, keys);
    QStringList into, picked;
    std::vector<Value> params;
    // Every schema column is listed, so the copy fills all of them; a key column selects "?" in
    // place of its own value.
    for (const ColumnDef& c : t.columns) {
        into << bracketed(c.name);
        // A column named twice in `keys` takes the value of its first entry.
        const int k = int(keyNames.indexOf(c.name));
        if (k >= 0) {
            picked << QStringLiteral("?");
            params.push_back(keys[size_t(k)].second);
        } else {
            picked << bracketed(c.name);
        }
    }
    // The WHERE clause comes after the select list in the text, so its values follow the key
    // values. Example: keys {ProjectID: "P2"}, where "[ProjectID] = ?", whereParams {"P1"} gives
    // params {"P2", "P1"}.
    params.insert(params.end(), whereParams.begin(), whereParams.end());
    // Source and target are the same table (%1 twice); an empty `where` copies every row of the
    // table.
    const QString sql = QStringLiteral("insert into %1 (%2) select %3 from %1%4 order by %5")
                            .arg(t.sqlName(), into.join(QStringLiteral(", ")), picked.join(QStringLiteral(", ")),
                                 where.isEmpty() ? QString() : QStringLiteral(" where ") + where, copyOrder(t));
    return conn.execute(sql, params);
}

int copyRowOver(Connection& conn, const QString& table, const ColumnValues& from, const ColumnValues& to)
{
    const TableDef& t = tableOf(table);
    const QStringList fromKeys = schemaNames(t, from);
    const QStringList toKeys = schemaNames(t, to);
    QStringList copied;
    // Only the `to` key columns are left out of the copied list; the header requires `from` to
    // name the same key columns.
    for (const ColumnDef& c : t.columns)
        if (!toKeys.contains(c.name))
            copied << bracketed(c.name);
    // When every column is a key there is nothing to set, and no SQL runs.
    if (copied.isEmpty())
        return 0;
    const QString list = copied.join(QStringLiteral(", "));
    const QString source = QStringLiteral("from %1 where %2").arg(t.sqlName(), matching(fromKeys));
    // Without the EXISTS guard, a missing source row would make the subquery yield NULL for every
    // copied column. Example: from {ProjectID "P1", SectionID 1}, to {ProjectID "P1", SectionID 2}
    // reads "... = (select ... where [ProjectID] = ? and [SectionID] = ?) where [ProjectID] = ?
    // and [SectionID] = ? and exists (...)".
    const QString sql = QStringLiteral("update %1 set (%2) = (select %2 %3) where %4 and exists (select 1 %3)")
                            .arg(t.sqlName(), list, source, matching(toKeys));
    // Parameters follow the placeholders' order in the text: `from` for the subquery, `to` for the
    // target row, then `from` again for EXISTS; for the example, P1, 1, P1, 2, P1, 1.
    std::vector<Value> params;
    for (const auto& [name, value] : from)
        params.push_back(value);
    for (const auto& [name, value] : to)
        params.push_back(value);
    for (const auto& [name, value] : from)
        params.push_back(value);
    return conn.execute(sql, params);
}

} // namespace db
