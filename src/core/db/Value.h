// One value read from or written to the data file: empty (Null), a whole number, a
// decimal number, a text, a date or a yes/no. Dates travel as QDateTime and are stored
// as ISO text 'YYYY-MM-DD HH:MM:SS'.
#pragma once

#include "core/base/Numbers.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <iosfwd>
#include <stdexcept>
#include <variant>

namespace db {

// What a column refused, so that a window can name the box the value came from
// instead of the column.
struct FieldFault {
    enum Reason {
        TooLong,        // ErrTextTooLong
        HasNul,         // ErrTextHasNul
        NotANumber,     // ErrNotANumber
        TooLarge,       // ErrNotANumber: a number the column cannot hold
        NotADate,       // ErrNotADate
        NotAYesNo,      // ErrNotAYesNo
    };
    Reason reason;
    QString column;     // the column's name as the schema writes it
    int limit = 0;      // Text(n): n (a text too long)
    QString value;      // the value refused, as text
    bool valueShown = false;   // the value is known and worth showing
};

// Every failure of the database layer. number() and description() are what a window
// shows; the description never holds the database password.
class Error : public std::runtime_error {
public:
    Error(int number, const QString& description);
    // A value that one column refused; the number follows the reason and the
    // description names the column.
    explicit Error(const FieldFault& fault);
    int number() const { return number_; }
    QString description() const { return description_; }

    // The column that refused the value; empty when the error is about no one column.
    QString column() const { return fault_.column; }
    int limit() const { return fault_.limit; }
    // The same failure told about the field the user knows as name, holding at most
    // limit characters (0: the column's own limit); the plain description when the
    // error is about no one column.
    QString describeAs(const QString& name, int limit = 0) const;

private:
    int number_;
    QString description_;
    FieldFault fault_{FieldFault::TooLong, {}, 0, {}, false};
};

// What a message shows of any failure: a database error's description, else the
// exception's own text.
QString describe(const std::exception& e);

// Numbers of the errors the layer raises itself. Errors that come from SQLite carry
// SQLite's extended result code instead (all below 20000).
enum ErrorNumber : int {
    ErrTextTooLong = 20001,     // text longer than its Text(n) column
    ErrNotANumber = 20002,      // number column given a text that is not a number
    ErrNotADate = 20003,        // date column given something that is not a date
    ErrNotAYesNo = 20004,       // yes/no column given something that is not yes/no
    ErrDuplicateKey = 20005,    // a unique key already holds the value
    ErrTextHasNul = 20006,      // a text holding the character NUL (code 0)
    ErrUnknownField = 20010,    // no field of that name in the recordset
    ErrNoCurrentRow = 20011,    // BOF or EOF, or the current row was deleted
    ErrNotEditable = 20012,     // change through a read-only or forward-only recordset
    ErrRecordsetClosed = 20013, // recordset not open (or its connection was closed)
    ErrNotEditing = 20014,      // update() without addNew() or a field change
    ErrForwardOnly = 20015,     // moving back in a forward-only recordset
    ErrNotOpen = 20020,         // connection not open
    ErrFileNotFound = 20021,    // data file does not exist
    ErrNotADataFile = 20022,    // not SQLite, or SQLite without our mark
    ErrWrongPassword = 20023,   // made with another database password
    ErrFileExists = 20024,      // createDataFile over an existing file
    ErrNoTransaction = 20030,   // commit/rollback without beginTrans
    ErrTransactionRolledBack = 20031, // commit after an inner level rolled back
    ErrBadStatement = 20040,    // more than one statement, or none, in one call
    ErrBadValue = 20041,        // a conversion the value cannot make
};

class Value {
public:
    enum Type { Null, Integer, Real, Text, Date, Bool };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(static_cast<long long>(v)) {}
    Value(unsigned v) : v_(static_cast<long long>(v)) {}
    Value(long v) : v_(static_cast<long long>(v)) {}
    Value(unsigned long v) : v_(static_cast<long long>(v)) {}
    Value(long long v) : v_(v) {}
    Value(unsigned long long v) : v_(static_cast<long long>(v)) {}
    Value(double v) : v_(v) {}
    Value(bool v) : v_(v) {}
    Value(const char* v);            // UTF-8; nullptr gives Null
    Value(const QString& v) : v_(v) {}
    Value(QString&& v) : v_(std::move(v)) {}
    Value(QStringView v) : v_(v.toString()) {}
    Value(QLatin1StringView v) : v_(QString(v)) {}
    Value(const QDate& d);           // the day at 00:00:00; an invalid date gives Null
    Value(const QDate& d, const QTime& t);
    Value(const QDateTime& dt);      // an invalid date-time gives Null
    template <class T> Value(T*) = delete;   // no pointer turns silently into a yes/no

    static Value fromVariant(const QVariant& v);
    QVariant toVariant() const;      // Null gives a null QVariant

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return type() == Null; }
    bool isNumber() const { return type() == Integer || type() == Real || type() == Bool; }

    // Null gives "", a decimal number its plain text (up to 15 significant digits,
    // "1E-05" below 0.0001), a date "dd-MM-yyyy" (with " HH:mm:ss" when not midnight),
    // a yes/no "True" or "False".
    QString toString() const;
    // A text gives its leading number ("12.5abc" 12.5, "abc" 0); a date gives 0; Null 0.
    double toDouble() const;
    // Decimals round to the nearest whole number, halves to the even one; a number
    // past what the type holds throws std::overflow_error("Overflow").
    long long toLongLong() const;
    int toInt() const { return base::toWhole<int>(double(toLongLong())); }
    // Null false; numbers true when not 0; texts "True"/"Yes"/a non-zero number.
    bool toBool() const;
    // A date as it is; a text in the short-date form or ISO form; anything else invalid.
    QDateTime toDateTime() const;
    QDate toDate() const;

    // Same type and value; whole and decimal numbers (and yes/no) compare by value;
    // Null equals only Null. Texts compare exactly, with letter case.
    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

    // Direct access for the layer; valid only for the matching type().
    long long integerValue() const { return std::get<long long>(v_); }
    double realValue() const { return std::get<double>(v_); }
    const QString& textValue() const { return std::get<QString>(v_); }
    QDateTime dateValue() const { return QDateTime(datePart(), timePart()); }
    QDate datePart() const { return std::get<Stamp>(v_).date; }
    QTime timePart() const { return std::get<Stamp>(v_).time; }
    bool boolValue() const { return std::get<bool>(v_); }

private:
    // A date kept as its parts: a local QDateTime costs a time-zone look-up each time
    // it is made or taken apart, and the stored form has no zone anyway.
    struct Stamp {
        QDate date;
        QTime time;
    };
    std::variant<std::monostate, long long, double, QString, Stamp, bool> v_;
};

// The program's one short-date text, "dd-MM-yyyy" (grid cells, typed dates).
QString formatShortDate(const QDate& d);
// Reads "dd-MM-yyyy" (one-digit day and month accepted); anything else gives an
// invalid QDate.
QDate parseShortDate(const QString& text);
// Reads any date text the layer accepts for a date column: the short-date form
// (optionally followed by " HH:mm:ss"), or ISO "yyyy-MM-dd" / "yyyy-MM-dd HH:mm:ss"
// (also with a 'T'). Invalid when it is none of these.
QDateTime parseDateText(const QString& text);
// The same, as separate parts; false when the text is none of these.
bool parseDateText(const QString& text, QDate& date, QTime& time);
// The stored form 'YYYY-MM-DD HH:MM:SS'.
QString formatIsoDateTime(const QDateTime& dt);
QString formatIsoDateTime(const QDate& d, const QTime& t);

// Whole-text number reading used for number columns: blanks around it allowed, a sign,
// digits with at most one point, an optional exponent; nothing else. Empty is not a number.
bool parseWholeNumber(const QString& text, double& out);

std::ostream& operator<<(std::ostream& os, const Value& v);  // for test messages

} // namespace db
