// What the plain sides share when they talk to SQLite directly: a failed call thrown
// with the database's message, and a text bound without a copy.
#pragma once

#include <QByteArray>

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

} // namespace bench
