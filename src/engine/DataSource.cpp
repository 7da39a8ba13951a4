#include "engine/DataSource.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"

#include <QDate>
#include <QStringList>
#include <QTime>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <numeric>
#include <optional>
#include <set>

namespace report {

// ---------------------------------------------------------------- RowSet

int RowSet::indexOf(const QString& alias, const QString& column) const
{
    for (int i = 0; i < int(columns.size()); ++i) {
        const QString& c = columns[i];
        const int dot = c.indexOf(u'.');
        if (dot < 0) continue;
        if (compareNoCase(QStringView(c).left(dot).toString(), alias) == 0
            && compareNoCase(c.mid(dot + 1), column) == 0)
            return i;
    }
    return -1;
}

int RowSet::indexOf(const QString& name) const
{
    for (int i = 0; i < int(columns.size()); ++i)
        if (compareNoCase(columns[i], name) == 0) return i;
    return -1;
}

RowSet& RowSet::addColumns(std::initializer_list<QString> names)
{
    columns.insert(columns.end(), names.begin(), names.end());
    return *this;
}

RowSet& RowSet::addRow(std::vector<db::Value> row)
{
    if (row.size() != columns.size())
        throw Error(QStringLiteral("A row of %1 values was handed to a report of %2 columns.")
                        .arg(row.size())
                        .arg(columns.size()));
    rows.push_back(std::move(row));
    return *this;
}

DataSource::~DataSource() = default;
RowStream::~RowStream() = default;
OrderedRows::~OrderedRows() = default;

std::unique_ptr<OrderedRows> DataSource::fetchOrdered(const FetchRequest& request, const KeysOf& keysOf,
                                                      const std::vector<bool>& descending, size_t, RowSet& few,
                                                      const Admit& admit)
{
    few = fetch(request);
    if (!admit) return nullptr;
    std::vector<db::Value> keys(descending.size());
    for (const auto& row : few.rows) {
        keysOf(row, keys);
        if (!admit(keys)) {
            few.rows.clear();
            break;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- rows handed in

namespace {

class RowContext : public EvalContext {
public:
    const std::vector<db::Value>* row = nullptr;
    const db::Value& field(int slot) const override { return (*row)[slot]; }
    db::Value formulaField(int) const override { return {}; }
    db::Value total(int) const override { return {}; }
};

int slotIn(const std::vector<Formula::FieldName>& fields, const QString& table, const QString& column)
{
    for (int i = 0; i < int(fields.size()); ++i)
        if (compareNoCase(fields[i].table, table) == 0 && compareNoCase(fields[i].column, column) == 0) return i;
    throw FormulaError(QStringLiteral("the field {%1.%2} is not read by this report.").arg(table, column));
}

} // namespace

std::vector<int> RowsSource::columnsOf(const FetchRequest& request, std::vector<QString>& names) const
{
    std::vector<int> map;
    map.reserve(request.fields.size());
    names.clear();
    for (auto& f : request.fields) {
        const int i = rows_.indexOf(f.table, f.column);
        if (i < 0)
            throw Error(QStringLiteral("The rows handed to the report have no column %1.%2.").arg(f.table, f.column));
        map.push_back(i);
        names.push_back(f.table + u'.' + f.column);
    }
    return map;
}

CompiledFormula RowsSource::selectionOf(const FetchRequest& request)
{
    request.selection.requireCondition(); // as the SQL source refuses it
    return CompiledFormula(request.selection,
                           [&](const QString& t, const QString& c) { return slotIn(request.fields, t, c); });
}

bool RowsSource::selects(const CompiledFormula& selection, const std::vector<db::Value>& row)
{
    if (selection.isEmpty()) return true;
    RowContext ctx;
    ctx.row = &row;
    return selection.selects(ctx);
}

RowSet RowsSource::fetch(const FetchRequest& request)
{
    RowSet out;
    const std::vector<int> map = columnsOf(request, out.columns);
    const CompiledFormula selection = selectionOf(request);
    std::vector<db::Value> projected(map.size());
    eachRow(map, projected, [&](const std::vector<db::Value>& row) {
        if (selects(selection, row)) out.rows.push_back(row);
    });
    return out;
}

void RowsSource::eachRow(const std::vector<int>& map, std::vector<db::Value>& projected, const TakeRow& take) const
{
    for (auto& row : rows_.rows) {
        for (size_t k = 0; k < map.size(); ++k) projected[k] = row[map[k]];
        take(projected);
    }
}

// ---------------------------------------------------------------- SQL

namespace {

QString bracket(const QString& name) { return u'[' + name + u']'; }

// A table as the FROM clause reads it: the table itself, or the SELECT of its rows.
QString fromOf(const TableRef& t)
{
    return (t.rows.isEmpty() ? bracket(t.table) : u'(' + t.rows + u')') + QStringLiteral(" AS ") + bracket(t.alias);
}

const TableRef* tableOf(const ReportDefinition& def, const QString& alias)
{
    for (auto& t : def.tables)
        if (compareNoCase(t.alias, alias) == 0) return &t;
    return nullptr;
}

QString columnOf(const ReportDefinition& def, const QString& alias, const QString& col)
{
    const TableRef* t = tableOf(def, alias);
    if (!t) throw FormulaError(QStringLiteral("the report reads no table named %1.").arg(alias));
    return bracket(t->alias) + u'.' + bracket(col);
}

// A field of the selection with what its column holds: the clause follows the
// evaluator only if it knows.
SqlField selectionField(const ReportDefinition& def, const QString& alias, const QString& col)
{
    SqlField f{columnOf(def, alias, col)};
    const db::TableDef* table = db::findTable(tableOf(def, alias)->table);
    if (const db::ColumnDef* c = table ? table->column(col) : nullptr) {
        switch (c->type) {
        case db::ColumnType::Text: case db::ColumnType::Memo: f.kind = FieldKind::Text; break;
        case db::ColumnType::Long: case db::ColumnType::Double: f.kind = FieldKind::Number; break;
        case db::ColumnType::YesNo: f.kind = FieldKind::YesNo; break;
        case db::ColumnType::Date: f.kind = FieldKind::Date; break;
        }
    }
    return f;
}

// The selection cut into what the query writes and what is applied to the rows it reads.
Formula::SqlSplit splitSelection(const FetchRequest& request)
{
    return request.selection.splitForSql(
        [&](const QString& alias, const QString& col) { return selectionField(*request.definition, alias, col); });
}

} // namespace

namespace {

// A column as "alias.column" in lower case.
QString columnKey(const QString& alias, const QString& column) { return alias.toLower() + u'.' + column.toLower(); }

// The query's joins as written, with the equalities each join's ON holds: what shows
// which columns fix others in every row read.
struct JoinStep {
    enum Kind { First, Inner, Left, Right, Cross };
    const TableRef* table;
    Kind kind;
    std::vector<std::pair<QString, QString>> on; // (a column of this table, one joined before)
};

// Which columns fix which in every row a query reads: a column the selection asks to
// equal a value; both sides of an equality every row keeps (an inner join's, the
// WHERE's); the columns an outer join adds, from the columns it looks them up by (a
// row of them, or none, for each value); and a whole row of a table from a unique key
// of its table that no row holds empty.
class FixedColumns {
public:
    FixedColumns(std::vector<JoinStep> steps, std::vector<std::pair<QString, QString>> everyRow,
                 std::vector<QString> values)
        : steps_(std::move(steps)), everyRow_(std::move(everyRow)), values_(std::move(values))
    {
        for (auto& [a, b] : everyRow_) notNull_.insert({a, b});
        notNull_.insert(values_.begin(), values_.end());
        for (auto& step : steps_) {
            if (step.kind == JoinStep::Right) sound_ = false; // a kept right side empties the left's rows
            if (step.kind == JoinStep::Inner)
                for (auto& [a, b] : step.on) notNull_.insert({a, b});
        }
    }

    // Whether the rows alike in `from` are alike in `column` too.
    bool fixes(const std::set<QString>& from, const QString& column) const
    {
        if (!sound_) return false;
        std::set<QString> fixed(from);
        fixed.insert(values_.begin(), values_.end());
        for (bool grew = true; grew && !fixed.count(column);) {
            grew = false;
            const auto add = [&](const QString& c) { grew |= fixed.insert(c).second; };
            const auto both = [&](const std::pair<QString, QString>& e) {
                if (fixed.count(e.first)) add(e.second);
                if (fixed.count(e.second)) add(e.first);
            };
            for (auto& e : everyRow_) both(e);
            for (auto& step : steps_) {
                const db::TableDef* table = db::findTable(step.table->table);
                const auto wholeRow = [&] {
                    if (!table) return;
                    for (auto& c : table->columns) add(columnKey(step.table->alias, c.name));
                };
                if (step.kind == JoinStep::Inner)
                    for (auto& e : step.on) both(e);
                if (step.kind == JoinStep::Left && !step.on.empty()
                    && std::all_of(step.on.begin(), step.on.end(), [&](auto& e) { return fixed.count(e.second); })) {
                    for (auto& e : step.on) add(e.first);
                    if (table && std::any_of(table->indexes.begin(), table->indexes.end(), [&](const db::IndexDef& ix) {
                            return ix.unique && std::all_of(ix.columns.begin(), ix.columns.end(), [&](const QString& c) {
                                       const QString k = columnKey(step.table->alias, c);
                                       return std::any_of(step.on.begin(), step.on.end(),
                                                          [&](auto& e) { return e.first == k; });
                                   });
                        }))
                        wholeRow();
                }
                if (table && std::any_of(table->indexes.begin(), table->indexes.end(), [&](const db::IndexDef& ix) {
                        return ix.unique && std::all_of(ix.columns.begin(), ix.columns.end(), [&](const QString& c) {
                                   const QString k = columnKey(step.table->alias, c);
                                   return fixed.count(k) && notNull_.count(k);
                               });
                    }))
                    wholeRow();
            }
        }
        return fixed.count(column) > 0;
    }

private:
    std::vector<JoinStep> steps_;
    std::vector<std::pair<QString, QString>> everyRow_;
    std::vector<QString> values_;
    std::set<QString> notNull_;
    bool sound_ = true;
};

// The columns a selection asks to equal a value of their own kind, in its top-level ands.
void valuesAskedFor(const FormulaNode* n, const ReportDefinition& def, std::vector<QString>& out)
{
    if (!n) return;
    using Op = FormulaNode::Op;
    if (n->op == Op::And) {
        for (auto& a : n->args) valuesAskedFor(a.get(), def, out);
        return;
    }
    if (n->op != Op::Eq || n->args.size() != 2) return;
    const FormulaNode* f = n->args[0].get();
    const FormulaNode* v = n->args[1].get();
    if (f->op != Op::Field) std::swap(f, v);
    if (f->op != Op::Field || v->op != Op::Literal || !tableOf(def, f->table)) return;
    const FieldKind kind = selectionField(def, f->table, f->name).kind;
    if ((kind == FieldKind::Text && v->value.type == Literal::Type::Text)
        || (kind == FieldKind::Number && v->value.type == Literal::Type::Number))
        out.push_back(columnKey(f->table, f->name));
}

bool numberColumn(const ReportDefinition& def, const Formula::FieldName& f)
{
    const TableRef* t = tableOf(def, f.table);
    const db::TableDef* table = t ? db::findTable(t->table) : nullptr;
    const db::ColumnDef* c = table ? table->column(f.column) : nullptr;
    return c && (c->type == db::ColumnType::Long || c->type == db::ColumnType::Double
                 || c->type == db::ColumnType::YesNo);
}

} // namespace

SqlCondition SqlSource::buildQuery(const FetchRequest& request)
{
    const ReportDefinition& def = *request.definition;
    if (def.tables.empty()) throw Error(QStringLiteral("The report %1 reads no table.").arg(def.name));

    auto column = [&](const QString& alias, const QString& col) { return columnOf(def, alias, col); };

    // Join order: start from a table that no outer link makes optional, then add the
    // tables linked to those already joined, so that a kept side always comes first.
    auto optional = [&](const TableRef& t) {
        for (auto& l : def.links) {
            if (l.join == Join::KeepFrom && compareNoCase(l.toAlias, t.alias) == 0) return true;
            if (l.join == Join::KeepTo && compareNoCase(l.fromAlias, t.alias) == 0) return true;
        }
        return false;
    };
    const TableRef* first = &def.tables.front();
    for (auto& t : def.tables)
        if (!optional(t)) { first = &t; break; }

    std::vector<const TableRef*> joined{first};
    std::vector<JoinStep> steps{{first, JoinStep::First, {}}};
    std::set<const Link*> used;
    auto isJoined = [&](const QString& alias) {
        for (auto* t : joined)
            if (compareNoCase(t->alias, alias) == 0) return true;
        return false;
    };
    QString from = QStringLiteral(" FROM ") + fromOf(*first);
    while (joined.size() < def.tables.size()) {
        // the next table linked to the joined ones; a table linked to none is crossed
        const TableRef* next = nullptr;
        for (auto& l : def.links) {
            const bool fromIn = isJoined(l.fromAlias), toIn = isJoined(l.toAlias);
            if (fromIn == toIn) continue;
            next = tableOf(def, fromIn ? l.toAlias : l.fromAlias);
            if (next) break;
        }
        if (!next) {
            for (auto& t : def.tables)
                if (!isJoined(t.alias)) { next = &t; break; }
            from += QStringLiteral(" CROSS JOIN ") + fromOf(*next);
            joined.push_back(next);
            steps.push_back({next, JoinStep::Cross, {}});
            continue;
        }
        QStringList on;
        JoinStep step{next, JoinStep::Inner, {}};
        QString kind = QStringLiteral(" INNER JOIN ");
        for (auto& l : def.links) {
            const bool newFrom = compareNoCase(l.fromAlias, next->alias) == 0 && isJoined(l.toAlias);
            const bool newTo = compareNoCase(l.toAlias, next->alias) == 0 && isJoined(l.fromAlias);
            if (!newFrom && !newTo) continue;
            if (l.fromColumns.size() != l.toColumns.size() || l.fromColumns.isEmpty())
                throw Error(QStringLiteral("The link from %1 to %2 of report %3 is not complete.")
                                .arg(l.fromAlias, l.toAlias, def.name));
            for (int c = 0; c < l.fromColumns.size(); ++c) {
                on << column(l.fromAlias, l.fromColumns[c]) + QStringLiteral(" = ") + column(l.toAlias, l.toColumns[c]);
                const QString a = columnKey(l.fromAlias, l.fromColumns[c]), b = columnKey(l.toAlias, l.toColumns[c]);
                step.on.emplace_back(newFrom ? a : b, newFrom ? b : a);
            }
            // the new table is the optional side: left join; the kept side: right join
            if ((l.join == Join::KeepFrom && newTo) || (l.join == Join::KeepTo && newFrom)) {
                kind = QStringLiteral(" LEFT JOIN ");
                step.kind = JoinStep::Left;
            } else if ((l.join == Join::KeepFrom && newFrom) || (l.join == Join::KeepTo && newTo)) {
                kind = QStringLiteral(" RIGHT JOIN ");
                step.kind = JoinStep::Right;
            }
            used.insert(&l);
        }
        from += kind + fromOf(*next) + QStringLiteral(" ON ")
              + on.join(QStringLiteral(" AND "));
        joined.push_back(next);
        steps.push_back(std::move(step));
    }
    // links between tables joined earlier by other links
    QStringList extra;
    std::vector<std::pair<QString, QString>> everyRow;
    for (auto& l : def.links) {
        if (used.count(&l)) continue;
        for (int c = 0; c < std::min(l.fromColumns.size(), l.toColumns.size()); ++c) {
            extra << column(l.fromAlias, l.fromColumns[c]) + QStringLiteral(" = ") + column(l.toAlias, l.toColumns[c]);
            everyRow.emplace_back(columnKey(l.fromAlias, l.fromColumns[c]), columnKey(l.toAlias, l.toColumns[c]));
        }
    }

    const Formula inSql = splitSelection(request).sql;
    SqlCondition where = inSql.toSql([&](const QString& alias, const QString& col) { return selectionField(def, alias, col); });

    SqlCondition q;
    q.sql = QStringLiteral("SELECT ");
    if (request.fields.empty()) q.sql += u'1';
    // a sum over every column would make one row of none
    const bool grouped =
        !request.summed.empty() && request.summed.size() + request.unread.size() < request.fields.size();
    const auto isIn = [](const std::vector<int>& v, size_t i) { return std::binary_search(v.begin(), v.end(), int(i)); };
    // The columns that set apart the rows summed together, less those the others fix in
    // every row (a work's name and type by its number, the project's client by the
    // project): those are alike in a group by the rest, and a sort by fewer columns is
    // quicker. Number columns lead, as they compare quicker.
    std::vector<int> alike, keys;
    for (size_t i = 0; grouped && i < request.fields.size(); ++i)
        if (!isIn(request.summed, i) && !isIn(request.unread, i)) alike.push_back(int(i));
    if (grouped) {
        std::vector<QString> values;
        valuesAskedFor(inSql.tree(), def, values);
        const FixedColumns fixedBy(steps, everyRow, values);
        const auto keyOf = [&](int i) { return columnKey(request.fields[i].table, request.fields[i].column); };
        std::set<QString> kept;
        for (int i : alike) kept.insert(keyOf(i));
        for (int i : alike) {
            std::set<QString> others(kept);
            others.erase(keyOf(i));
            if (!fixedBy.fixes(others, keyOf(i))) keys.push_back(i);
            else kept.erase(keyOf(i));
        }
        if (keys.empty()) keys.push_back(alike.front()); // a group by nothing would make a row of no rows
        std::stable_partition(keys.begin(), keys.end(), [&](int i) { return numberColumn(def, request.fields[i]); });
    }
    for (size_t i = 0; i < request.fields.size(); ++i) {
        if (i) q.sql += QStringLiteral(", ");
        const QString c = column(request.fields[i].table, request.fields[i].column);
        const bool sum = grouped && isIn(request.summed, i);
        // a column the keys fix is alike in every row of its group: SQLite gives it bare
        // from any of them, with no aggregate to work out
        q.sql += sum ? QStringLiteral("SUM(") + c + u')' : c;
    }
    q.sql += from;
    if (!extra.isEmpty() || !where.sql.isEmpty()) {
        q.sql += QStringLiteral(" WHERE ");
        if (!extra.isEmpty()) q.sql += extra.join(QStringLiteral(" AND "));
        if (!extra.isEmpty() && !where.sql.isEmpty()) q.sql += QStringLiteral(" AND ");
        q.sql += where.sql;
        q.params = std::move(where.params);
    }
    if (grouped) {
        QStringList by;
        for (int i : keys) by << QString::number(i + 1);
        q.sql += QStringLiteral(" GROUP BY ") + by.join(u',');
    }
    return q;
}

SqlSource::RowAdjuster SqlSource::rowAdjuster(const std::vector<QString>&) const { return {}; }

void SqlSource::read(const FetchRequest& request, const std::function<bool(std::vector<db::Value>&&)>& take)
{
    request.selection.requireCondition();
    // what SQL cannot write (functions, if, &, a part too deep for SQLite) is applied
    // here, to the rows it selects
    const Formula rest = splitSelection(request).memory;
    const CompiledFormula inMemory(rest, [&](const QString& t, const QString& c) { return slotIn(request.fields, t, c); });
    const SqlCondition q = buildQuery(request);
    std::vector<QString> columns;
    for (auto& f : request.fields) columns.push_back(f.table + u'.' + f.column);
    const RowAdjuster adjust = rowAdjuster(columns);
    try {
        if (!gConn.isOpen()) throw Error(QStringLiteral("No data file is open."));
        db::Recordset rs(gConn);
        rs.open(q.sql, q.params, db::Recordset::ForwardOnly);
        const int n = int(request.fields.size());
        for (; !rs.eof(); rs.moveNext()) {
            std::vector<db::Value> row(n);
            for (int i = 0; i < n; ++i) row[i] = rs.field(i);
            if (!inMemory.isEmpty()) {
                RowContext ctx;
                ctx.row = &row;
                if (!inMemory.selects(ctx)) continue;
            }
            if (adjust) adjust(row);
            if (!take(std::move(row))) break;
        }
    } catch (const db::Error& e) {
        throw Error(e.description());
    }
}

RowSet SqlSource::fetch(const FetchRequest& request)
{
    RowSet out;
    for (auto& f : request.fields) out.columns.push_back(f.table + u'.' + f.column);
    read(request, [&](std::vector<db::Value>&& row) {
        out.rows.push_back(std::move(row));
        return true;
    });
    return out;
}

// ---------------------------------------------------------------- rows kept in the file

namespace {

// How a column's values come back from the temporary table as the query gave them: a
// yes/no column's as yes or no, a date column's as dates.
enum class Restore { Plain, YesNo, Date };

db::Value restored(db::Value v, Restore kind)
{
    if (kind == Restore::YesNo && v.isNumber()) return db::Value(v.toDouble() != 0);
    if (kind == Restore::Date && v.type() == db::Value::Text) {
        // the form a date is written in: "YYYY-MM-DD HH:MM:SS"
        const QString& t = v.textValue();
        QDate day;
        QTime time;
        if (t.size() == 19 && t[4] == u'-' && t[7] == u'-' && t[10] == u' ' && t[13] == u':' && t[16] == u':'
            && db::parseDateText(t, day, time))
            return db::Value(day, time);
    }
    return v;
}

class TableStream : public RowStream {
public:
    TableStream(const QString& sql, long long from, std::vector<Restore> kinds) : kinds(std::move(kinds))
    {
        try {
            rs.open(sql, {db::Value(from)}, db::Recordset::ForwardOnly);
        } catch (const db::Error& e) {
            throw Error(e.description());
        }
    }
    bool next(std::vector<db::Value>& row, long long& fetched) override
    {
        try {
            if (started) rs.moveNext();
            started = true;
            if (rs.eof()) return false;
            const int n = int(kinds.size());
            row.resize(n);
            for (int i = 0; i < n; ++i) row[i] = restored(rs.field(i), kinds[i]);
            fetched = rs.field(n).toLongLong();
            return true;
        } catch (const db::Error& e) {
            throw Error(e.description());
        }
    }

private:
    db::Recordset rs{gConn};
    std::vector<Restore> kinds;
    bool started = false;
};

class TableRows : public OrderedRows {
public:
    TableRows(QString name, int columns, std::vector<Restore> kinds) : name(std::move(name)), kinds(std::move(kinds))
    {
        QStringList c;
        for (int i = 0; i < columns; ++i) c << QStringLiteral("c%1").arg(i);
        c << QStringLiteral("n");
        sql = QStringLiteral("SELECT %1 FROM temp.[%2] WHERE rowid > ? ORDER BY rowid").arg(c.join(u','), this->name);
    }
    ~TableRows() override
    {
        try {
            if (gConn.isOpen()) gConn.execute(QStringLiteral("DROP TABLE IF EXISTS temp.[%1]").arg(name));
        } catch (...) {
            // a file closed and another opened: the table went with the first
        }
    }
    std::unique_ptr<RowStream> open(long long from) const override
    {
        return std::make_unique<TableStream>(sql, from, kinds);
    }

private:
    QString name, sql;
    std::vector<Restore> kinds;
};

// Rows kept in memory, put in the report's order once read. A value takes 16 bytes
// rather than a value's 32 and a list of its own for each row, and a text is kept once
// for the rows that follow each other with it in its column (a work's name on each of
// its lines), so the same memory holds some three times the rows.
class HeldRows : public OrderedRows {
public:
    HeldRows(size_t values, size_t keys) : n(values), k(keys), cells(values), keyCells(keys), last(values + keys)
    {
    }

    // The memory the rows take, near enough: their values, texts, keys and order.
    size_t bytes() const { return bytes_; }
    size_t size() const { return count; }

    void add(const std::vector<db::Value>& row, const std::vector<db::Value>& keys)
    {
        Cell* c = cells.append();
        for (size_t i = 0; i < n; ++i) store(c[i], row[i], i, texts);
        Cell* kc = keyCells.append();
        for (size_t i = 0; i < k; ++i) store(kc[i], keys[i], n + i, keyTexts);
        ++count;
        bytes_ += (n + k) * sizeof(Cell) + sizeof(std::uint32_t);
    }

    // Row r as it was read, with its keys; before order().
    void row(size_t r, std::vector<db::Value>& values, std::vector<db::Value>& keys) const
    {
        values.resize(n);
        keys.resize(k);
        const Cell* c = cells.at(r);
        for (size_t i = 0; i < n; ++i) values[i] = value(c[i]);
        const Cell* kc = keyCells.at(r);
        for (size_t i = 0; i < k; ++i) keys[i] = value(kc[i]);
    }

    // Puts the rows in the order of their keys, as the report compares them, rows of
    // equal keys as they were read; the keys go.
    void order(const std::vector<bool>& descending)
    {
        sorted.resize(count);
        std::iota(sorted.begin(), sorted.end(), std::uint32_t(0));
        const auto before = [&](std::uint32_t a, std::uint32_t b) {
            const Cell* x = keyCells.at(a);
            const Cell* y = keyCells.at(b);
            for (size_t i = 0; i < k; ++i)
                if (const int c = compare(x[i], y[i]); c != 0) return descending[i] ? c > 0 : c < 0;
            return false;
        };
        // rows mostly come in their order already: then they stay as they are
        if (k > 0 && !std::is_sorted(sorted.begin(), sorted.end(), before))
            std::stable_sort(sorted.begin(), sorted.end(), before);
        keyCells = Cells(0);
        keyTexts = {};
        bytes_ -= count * k * sizeof(Cell);
    }

    std::unique_ptr<RowStream> open(long long from) const override { return std::make_unique<Stream>(*this, from); }

private:
    struct Cell {
        union {
            long long i; // Integer, Bool
            double d;
            qint64 day; // Date: its Julian day
            const QString* text;
        };
        int ms = 0; // Date: its time of day
        unsigned char type = db::Value::Null;
    };
    static_assert(sizeof(Cell) == 16);

    // Rows of `width` cells in blocks that never move.
    class Cells {
    public:
        explicit Cells(size_t width) : width(width), perBlock(std::max<size_t>(1, kBlock / std::max<size_t>(width, 1))) {}
        Cell* append()
        {
            if (width == 0) return nullptr;
            if (rows % perBlock == 0) blocks.push_back(std::make_unique<Cell[]>(perBlock * width));
            return at(rows++);
        }
        Cell* at(size_t r) const { return width ? blocks[r / perBlock].get() + (r % perBlock) * width : nullptr; }

    private:
        static constexpr size_t kBlock = 4096; // cells, 64 KB
        size_t width, perBlock, rows = 0;
        std::vector<std::unique_ptr<Cell[]>> blocks;
    };

    class Stream : public RowStream {
    public:
        Stream(const HeldRows& rows, long long from) : rows(rows), at(from) {}
        bool next(std::vector<db::Value>& row, long long& fetched) override
        {
            if (at < 0 || size_t(at) >= rows.sorted.size()) return false;
            const std::uint32_t r = rows.sorted[size_t(at++)];
            row.resize(rows.n);
            const Cell* c = rows.cells.at(r);
            for (size_t i = 0; i < rows.n; ++i) row[i] = value(c[i]);
            fetched = r;
            return true;
        }

    private:
        const HeldRows& rows;
        long long at;
    };

    void store(Cell& c, const db::Value& v, size_t column, std::deque<QString>& into)
    {
        c.type = static_cast<unsigned char>(v.type());
        switch (v.type()) {
        case db::Value::Null: break;
        case db::Value::Integer: c.i = v.integerValue(); break;
        case db::Value::Real: c.d = v.realValue(); break;
        case db::Value::Bool: c.i = v.boolValue(); break;
        case db::Value::Date:
            c.day = v.datePart().toJulianDay();
            c.ms = v.timePart().msecsSinceStartOfDay();
            break;
        case db::Value::Text: {
            const QString& t = v.textValue();
            const QString*& kept = last[column];
            if (!kept || *kept != t) {
                into.push_back(t);
                kept = &into.back();
                bytes_ += sizeof(QString) + 32 + 2 * size_t(t.capacity());
            }
            c.text = kept;
            break;
        }
        }
    }

    static db::Value value(const Cell& c)
    {
        switch (c.type) {
        case db::Value::Integer: return db::Value(c.i);
        case db::Value::Real: return db::Value(c.d);
        case db::Value::Bool: return db::Value(c.i != 0);
        case db::Value::Date: return db::Value(QDate::fromJulianDay(c.day), QTime::fromMSecsSinceStartOfDay(c.ms));
        case db::Value::Text: return db::Value(*c.text);
        default: return db::Value();
        }
    }

    // As compareValues() compares the values the cells hold, without making them where
    // both are of one kind.
    static int compare(const Cell& a, const Cell& b)
    {
        const auto three = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
        const auto number = [](const Cell& c) { return c.type == db::Value::Real ? c.d : double(c.i); };
        const auto isNumber = [](const Cell& c) {
            return c.type == db::Value::Integer || c.type == db::Value::Real || c.type == db::Value::Bool;
        };
        if (a.type == db::Value::Null || b.type == db::Value::Null)
            return three(a.type == db::Value::Null ? 0 : 1, b.type == db::Value::Null ? 0 : 1);
        if (isNumber(a) && isNumber(b)) return three(number(a), number(b));
        if (a.type == db::Value::Date && b.type == db::Value::Date) {
            const int c = three(a.day, b.day);
            return c != 0 ? c : three(a.ms, b.ms);
        }
        if (a.type == db::Value::Text && b.type == db::Value::Text) return compareNoCase(*a.text, *b.text);
        return compareValues(value(a), value(b));
    }

    const size_t n, k;
    Cells cells, keyCells;
    std::deque<QString> texts, keyTexts;
    std::vector<const QString*> last; // the text kept last in each column, the keys' after the values'
    std::vector<std::uint32_t> sorted;
    size_t count = 0;
    size_t bytes_ = 0;
};

} // namespace

std::unique_ptr<OrderedRows> SqlSource::fetchOrdered(const FetchRequest& request, const KeysOf& keysOf,
                                                     const std::vector<bool>& descending, size_t bytesInMemory,
                                                     RowSet& few, const Admit& admit)
{
    static int made = 0;
    const QString name = QStringLiteral("report rows %1").arg(++made);
    const int n = int(request.fields.size());
    const int k = int(descending.size());
    std::vector<Restore> kinds;
    for (auto& f : request.fields) {
        Restore kind = Restore::Plain;
        const TableRef* t = tableOf(*request.definition, f.table);
        if (const db::TableDef* table = t ? db::findTable(t->table) : nullptr)
            if (const db::ColumnDef* c = table->column(f.column))
                kind = c->type == db::ColumnType::YesNo ? Restore::YesNo : c->type == db::ColumnType::Date ? Restore::Date
                                                                                                       : Restore::Plain;
        kinds.push_back(kind);
    }
    QStringList columns, keys, marks;
    for (int i = 0; i < n; ++i) columns << QStringLiteral("c%1").arg(i);
    for (int i = 0; i < k; ++i) {
        columns << QStringLiteral("k%1").arg(i);
        keys << QStringLiteral("k%1 COLLATE NOCASE%2").arg(i).arg(descending[i] ? QStringLiteral(" DESC") : QString());
    }
    columns << QStringLiteral("n");
    keys << QStringLiteral("n");
    for (int i = 0; i < n + k + 1; ++i) marks << QStringLiteral("?");
    const QString scratch = QStringLiteral("temp.[%1 read]").arg(name);
    few = RowSet();
    for (auto& f : request.fields) few.columns.push_back(f.table + u'.' + f.column);
    auto held = std::make_unique<HeldRows>(size_t(n), size_t(k));
    std::unique_ptr<TableRows> rows;
    try {
        if (!gConn.isOpen()) throw Error(QStringLiteral("No data file is open."));
        std::optional<db::Transaction> t;
        const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(scratch, marks.join(u','));
        std::vector<db::Value> values(n + k + 1), rowKeys(k);
        long long fetched = 0;
        const auto keep = [&](std::vector<db::Value>& row, std::vector<db::Value>& itsKeys) {
            std::move(row.begin(), row.end(), values.begin());
            std::move(itsKeys.begin(), itsKeys.end(), values.begin() + n);
            values[n + k] = db::Value(fetched++);
            gConn.execute(insert, values);
        };
        bool stopped = false;
        read(request, [&](std::vector<db::Value>&& row) {
            keysOf(row, rowKeys);
            if (admit && !admit(rowKeys)) return !(stopped = true);
            if (rows) {
                keep(row, rowKeys);
                return true;
            }
            held->add(row, rowKeys);
            if (held->bytes() <= bytesInMemory) return true;
            // more than memory holds: these and the rest go to the file, in the order read
            t.emplace();
            rows = std::make_unique<TableRows>(name, n, kinds);
            gConn.execute(QStringLiteral("CREATE TEMP TABLE [%1 read] (%2)").arg(name, columns.join(u',')));
            for (size_t r = 0; r < held->size(); ++r) {
                held->row(r, row, rowKeys);
                keep(row, rowKeys);
            }
            // what they took goes back to the system before the file's sort asks for its own
            held.reset();
            malloc_trim(0);
            return true;
        });
        if (stopped) return nullptr;
        if (rows) {
            // the rows in print order, numbered by it; SQLite sorts in as much memory as
            // the file's pages may take, here in a quarter of what the rows might have
            // taken, in runs it merges from the disk
            const db::Value pages = gConn.scalar(QStringLiteral("PRAGMA cache_size"));
            gConn.execute(QStringLiteral("PRAGMA cache_size = %1").arg(-qint64(bytesInMemory / 4096 + 1)));
            try {
                gConn.execute(QStringLiteral("CREATE TEMP TABLE [%1] AS SELECT %2 FROM %3 ORDER BY %4")
                                  .arg(name, columns.join(u','), scratch, keys.join(u',')));
            } catch (...) {
                gConn.execute(QStringLiteral("PRAGMA cache_size = %1").arg(pages.toLongLong()));
                throw;
            }
            gConn.execute(QStringLiteral("PRAGMA cache_size = %1").arg(pages.toLongLong()));
            gConn.execute(QStringLiteral("DROP TABLE %1").arg(scratch));
            t->commit();
            return rows;
        }
    } catch (const db::Error& e) {
        throw Error(e.description());
    }
    held->order(descending);
    return held;
}

} // namespace report
