/*
 * Builds one existence query per needed row from its table and key columns, binding the values as
 * parameters, and throws RowGone when the query yields Null.
 */
#include "core/SaveChecks.h"

#include "core/db/Connection.h"
#include "core/globals.h"

QString rowGoneText(const QString& what)
{
    return QStringLiteral("The %1 can't be found; nothing was saved.").arg(what);
}

RowGone::RowGone(const QString& what) : std::runtime_error(rowGoneText(what).toStdString()) {}

void requireRow(const NeededRow& row)
{
    // Keys and values pair by position; e.g. keys {"Project","Work"} give "[Project] = ? and
    // [Work] = ?".
    QStringList conditions;
    for (const QString& key : row.keys)
        conditions << QStringLiteral("[%1] = ?").arg(key);
    const QString sql =
        QStringLiteral("select 1 from [%1] where %2").arg(row.table, conditions.join(QStringLiteral(" and ")));
    if (gConn.scalar(sql, row.values).isNull())
        throw RowGone(row.what);
}

void requireRows(std::initializer_list<NeededRow> rows)
{
    for (const NeededRow& row : rows)
        requireRow(row);
}
