// Rows of a query or a table, walked one at a time, read by field name.
//
//   Editable    one table (a table name, or a plain SELECT ... FROM [T] [WHERE ...]
//               [ORDER BY ...]); the row set is fixed when the rows are first read, and
//               rows are written back by row id, so they can be changed while walked.
//   ReadOnly    anything (joins, aggregates); rows fixed at first read.
//   ForwardOnly bulk reads: streams from the statement, moveNext only, no count.
//   Auto        Editable when the source allows it, else ReadOnly.
#pragma once

#include "core/db/Connection.h"
#include "core/db/Value.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <vector>

namespace db {

class Recordset {
public:
    enum Mode { Auto, Editable, ReadOnly, ForwardOnly };

    explicit Recordset(Connection& conn = gConn);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // sqlOrTable: a SELECT statement, or a table name with or without brackets
    // ("Materials", "[Project Works]"). A recordset already open is closed first.
    void open(const QString& sqlOrTable, std::initializer_list<Value> params = {}, Mode mode = Auto);
    void open(const QString& sqlOrTable, const std::vector<Value>& params, Mode mode = Auto);
    void open(const QString& sqlOrTable, Mode mode);
    // Cancels a pending change. Safe to call at any time.
    void close();
    bool isOpen() const;
    Mode mode() const;           // the mode in effect (never Auto once open)
    bool isEditable() const;

    bool eof() const;
    bool bof() const;
    // A pending change (addNew or field assignment) is written first.
    void moveNext();
    void moveFirst();
    // Rows of the fixed row set, deleted ones left out; -1 for ForwardOnly.
    long long recordCount() const;

    int fieldCount() const;
    QString fieldName(int index) const;
    int fieldIndex(const QString& name) const;   // -1 when there is none; any letter case
    int fieldIndex(const char* name) const;

    // Current row's value (or the value being assigned after addNew / setField).
    // Unknown name: ErrUnknownField. No current row: ErrNoCurrentRow.
    Value field(const QString& name) const;
    Value field(const char* name) const;
    Value field(int index) const;

    // Assigning converts to the column's type at once (a number column takes a text only
    // when the whole text is a number; a date column a date or a date text), raising
    // ErrNotANumber / ErrNotADate. Without addNew, it starts a change of the current row.
    void setField(const QString& name, const Value& v);
    void setField(const char* name, const Value& v);
    void setField(int index, const Value& v);

    void addNew();
    // Writes the new row or the changed fields. After addNew the new row is current.
    void update();
    void cancelUpdate();
    bool isEditing() const;      // addNew or a field change pending
    // Deletes the current row from the table; it stays current until a move.
    void deleteCurrent();

    struct Impl;

private:
    std::unique_ptr<Impl> d;
    friend struct Connection::Impl;
};

// The first column of every row a query gives, as text, in the rows' order: what a
// list of a window shows.
QStringList texts(const QString& sql, const std::vector<Value>& params = {}, Connection& conn = gConn);

} // namespace db
