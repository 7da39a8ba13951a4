// What the plain sides share when they talk to SQLite directly: a failed call thrown
// with the database's message, a text bound without a copy, and figures read and
// written as the program's lists write them into their cells.
#pragma once

#include "core/base/Numbers.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <stdexcept>

namespace bench {

inline void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// The text must outlive the statement's use of it.
inline void bindText(sqlite3_stmt* st, int i, const QByteArray& text)
{
    sqlite3_bind_text(st, i, text.constData(), int(text.size()), SQLITE_STATIC);
}

// A figure as a list writes it into a cell: its shortest exact form.
inline QString plainNumber(double v)
{
    return QString::number(v, 'g', 15);
}

// A column's figure to two decimals; nothing (NULL) is 0.
inline double twoDecimals(sqlite3_stmt* st, int col)
{
    return sqlite3_column_type(st, col) == SQLITE_NULL ? 0.0 : base::Round(sqlite3_column_double(st, col), 2);
}

} // namespace bench
