// Where a report's rows come from. Every source answers the same request: the fields
// the report prints or computes with, and its record selection. The SQL source builds
// its query from the definition's tables and links and runs it on gConn, so a report
// reads the data file open at that moment; the rows source takes rows handed in by the
// caller and selects them with the formula evaluator. A source over hierarchical
// commands fits the same interface: its columns carry flattened names
// ("cmdMS2-cmdMS3-QtyBal") under the command's alias.
#pragma once

#include "core/db/Value.h"
#include "reports/engine/Formula.h"
#include "reports/engine/ReportDefinition.h"

#include <QString>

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
};

class DataSource {
public:
    virtual ~DataSource();
    // The selected rows, one column per requested field in the requested order.
    // Throws Error (or FormulaError) with a description the viewer can show.
    virtual RowSet fetch(const FetchRequest& request) = 0;
};

// The query of the definition's tables and links, run on gConn.
class SqlSource : public DataSource {
public:
    RowSet fetch(const FetchRequest& request) override;

    // The statement and its bound values, as fetch() runs them.
    static SqlCondition buildQuery(const FetchRequest& request);
};

// Rows handed in by the caller, already combined; selected here with the evaluator.
class RowsSource : public DataSource {
public:
    explicit RowsSource(RowSet rows) : rows_(std::move(rows)) {}
    RowSet fetch(const FetchRequest& request) override;
    RowSet& rows() { return rows_; }

private:
    RowSet rows_;
};

} // namespace report
