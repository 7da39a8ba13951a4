// Where a report's rows come from. Every source answers the same request: the fields
// the report prints or computes with, and its record selection. The SQL source builds
// its query from the definition's tables and links and runs it on gConn, so a report
// reads the data file open at that moment; the rows source takes rows handed in by the
// caller and selects them with the formula evaluator. A source over hierarchical
// commands fits the same interface: its columns carry flattened names
// ("cmdMS2-cmdMS3-QtyBal") under the command's alias.
#pragma once

#include "core/db/Value.h"
#include "engine/Formula.h"
#include "engine/ReportDefinition.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace report {

// Rows with named columns. A column is named "Alias.Column"; lookups ignore letter case.
struct RowSet {
    std::vector<QString> columns;
    std::vector<std::vector<db::Value>> rows;

    int indexOf(const QString& alias, const QString& column) const; // -1 when absent
    int indexOf(const QString& name) const;                         // "Alias.Column"
    RowSet& addColumns(std::initializer_list<QString> names);
    RowSet& addRow(std::vector<db::Value> row); // as many values as columns
};

struct FetchRequest {
    const ReportDefinition* definition = nullptr;
    std::vector<Formula::FieldName> fields; // the columns wanted, in this order
    Formula selection;                      // may be empty
    // Fields read as their sum over the rows alike in every other field, one row for each
    // such set (indexes into `fields`, rising). A source may ignore it and give every row.
    std::vector<int> summed;
    // With `summed`: fields nothing reads, which do not set rows apart (any row's value).
    std::vector<int> unread;
};

// Rows in the order a report prints them, read from the start or from a later row as
// often as the report is laid out.
class RowStream {
public:
    virtual ~RowStream();
    // The next row; `fetched` is its place among the rows as they were read, before
    // they were ordered. False at the end.
    virtual bool next(std::vector<db::Value>& row, long long& fetched) = 0;
};

class OrderedRows {
public:
    virtual ~OrderedRows();
    // The rows from the `from`th (0-based) on. Throws Error.
    virtual std::unique_ptr<RowStream> open(long long from) const = 0;
};

// A row's sort keys (`keys` has one value per key on return).
using KeysOf = std::function<void(const std::vector<db::Value>& row, std::vector<db::Value>& keys)>;
// Shown each row's keys as the row is read: false ends the reading.
using Admit = std::function<bool(const std::vector<db::Value>& keys)>;

class DataSource {
public:
    virtual ~DataSource();
    // The selected rows, one column per requested field in the requested order.
    // Throws Error (or FormulaError) with a description the viewer can show.
    virtual RowSet fetch(const FetchRequest& request) = 0;
    // The same rows ordered by their keys (`descending` says which keys run down), rows
    // of equal keys as they were read. A source that keeps rows holds them in memory up to
    // `bytesInMemory` (values, texts and keys together) and the rest where it keeps rows
    // otherwise; a source that holds them already in that order gives them at any count.
    // A source that keeps none gives them in `few` as fetch() gives them, and nullptr.
    // `admit`, where set, sees each row's keys as the row is read: once it says no, the
    // reading stops and nothing comes (nullptr, `few` empty). The ordering follows the
    // source's own comparison, which the caller checks.
    virtual std::unique_ptr<OrderedRows> fetchOrdered(const FetchRequest& request, const KeysOf& keysOf,
                                                      const std::vector<bool>& descending, size_t bytesInMemory,
                                                      RowSet& few, const Admit& admit);
};

// The query of the definition's tables and links, run on gConn.
// fetchOrdered() keeps the rows in memory, ordered there, or past its bytes in a
// temporary table of the data file's connection.
class SqlSource : public DataSource {
public:
    RowSet fetch(const FetchRequest& request) override;
    std::unique_ptr<OrderedRows> fetchOrdered(const FetchRequest& request, const KeysOf& keysOf,
                                              const std::vector<bool>& descending, size_t bytesInMemory,
                                              RowSet& few, const Admit& admit) override;

    // The statement and its bound values, as fetch() runs them.
    static SqlCondition buildQuery(const FetchRequest& request);

protected:
    // What a source makes of each row it reads before the report sees it (nothing
    // here); called once a reading with the columns' names ("Alias.Column").
    using RowAdjuster = std::function<void(std::vector<db::Value>& row)>;
    virtual RowAdjuster rowAdjuster(const std::vector<QString>& columns) const;

private:
    // Reads the selected rows, adjusted, handing each to `take` until it says no.
    void read(const FetchRequest& request, const std::function<bool(std::vector<db::Value>&&)>& take);
};

// Rows handed in by the caller, already combined; selected here with the evaluator.
class RowsSource : public DataSource {
public:
    explicit RowsSource(RowSet rows) : rows_(std::move(rows)) {}
    RowSet fetch(const FetchRequest& request) override;
    RowSet& rows() { return rows_; }

protected:
    // The columns `request` asks for, as indexes into rows().columns (an unknown one
    // throws Error), and their names in the rows fetch() gives.
    std::vector<int> columnsOf(const FetchRequest& request, std::vector<QString>& names) const;
    // The request's record selection over rows of its fields, refused as the SQL source
    // refuses it.
    static CompiledFormula selectionOf(const FetchRequest& request);
    static bool selects(const CompiledFormula& selection, const std::vector<db::Value>& row);

    using TakeRow = std::function<void(const std::vector<db::Value>& row)>;
    // Each row with the columns `map` lists (indexes into rows().columns) written into
    // `row` in that order, handed to `take`. A source that makes its rows as they are
    // read makes only those columns.
    virtual void eachRow(const std::vector<int>& map, std::vector<db::Value>& row, const TakeRow& take) const;

private:
    RowSet rows_;
};

} // namespace report
