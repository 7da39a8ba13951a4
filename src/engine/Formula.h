// Formulas of the report engine: record selections ("{Projects.ProjectID} = 'P1' and
// {CB.CBDate} in DateTime(2009,3,1,0,0,0) to DateTime(2009,3,8,0,0,0)") and formula
// fields ("{Project_Works.MRate}+{Project_Works.LRate}").
//
// A formula is parsed once into an immutable tree whose values are typed literals. The
// tree has two back ends: a WHERE clause whose values are bound parameters (never pasted
// into SQL), and an evaluator over rows held in memory. Both follow one set of rules, so
// a selection picks the same rows whichever back end runs it:
// - a comparison with an empty value (null) is unknown; `and`, `or` and `not` use
//   three-valued logic, and only a true condition keeps a row; `x in a to b` is
//   `x >= a and x <= b`;
// - numbers compare by value, texts without regard to case (A-Z folded, as the data
//   file's NOCASE columns do), dates by time;
// - a number and a text: as numbers when the whole text is a number (blanks around it
//   allowed), otherwise the number comes first; a date and a number: the number first;
// - a date and a text: a text written in the formula that reads as a date stands for
//   that date; any other text compares with the date's stored text (yyyy-MM-dd HH:mm:ss);
// - `+` joins texts when either value is a text (an empty value is none and adds
//   nothing; a number is written with up to 15 significant digits, a yes/no as True or
//   False, a date as dd-MM-yyyy), and adds numbers otherwise; in arithmetic an empty
//   value counts as 0, a yes/no as 1 or 0, a date as 0 and a text as its leading number
//   (leading blanks skipped); a division by zero is empty; a result that is no number
//   (infinity less infinity) stays so through further arithmetic, as in SQLite;
// - a field standing alone as a condition is true when its number is not 0 (a yes/no
//   when set); a record selection must be a condition, in both back ends.
// A report's own formulas (formula fields, totals, conditions on sections and objects)
// follow the same rules except in arithmetic: there an empty value makes an empty
// result (an empty rate, an empty amount) and a division by zero is an error that stops
// the report. Their vocabulary besides the operators:
// - Round(x [, n]): x to n decimals (0 when left out), half to even on the binary value;
//   a negative n rounds to tens, hundreds...; an empty x gives an empty value;
// - RoundShown(x [, n]): as Round, but an exact half goes away from zero, as the number
//   prints with n decimals (0.125 to 2 decimals gives 0.13);
// - if c then a [else b]: a where c is true, otherwise b (empty when left out);
// - IsNull(field): whether the field, formula field or total is empty;
// - ToText(x [, f]): x as text, numbers with two decimals and grouping unless f gives a
//   mask ("0.000") or a number of decimals; an empty x gives "";
// - Val(text): the leading number of a text, blanks skipped; a text with none gives 0;
// - a & b: both as text (as '+' writes them), an empty value adding nothing.
// A call with an unknown name, too few or too many arguments, or an argument of the
// wrong kind (where the kind is known from the formula itself) is refused with its
// position. A record selection using them is cut at its top-level `and`s: the SQL back
// end writes the parts it can and the evaluator applies the rest to the rows read.
// Formulas are bounded (nesting, length, number of values) so that neither back end
// can run out of stack; a larger one is refused as a FormulaError with its position.
// A part of a selection deeper than SQLite's parser takes is applied to the rows read.
#pragma once

#include "core/db/Value.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace report {

// Every failure of the engine; what() is the description a viewer shows.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& description);
    QString description() const { return QString::fromUtf8(what()); }
};

// A formula that does not parse, or names something the report does not know.
class FormulaError : public Error {
public:
    FormulaError(const QString& description, int position = -1);
    int position() const { return pos; } // character index into the text, -1 when none
private:
    int pos;
};

// A typed literal of a formula.
struct Literal {
    enum class Type { Null, Number, Text, Bool, DateTime };
    Type type = Type::Null;
    double number = 0;
    QString text;
    bool flag = false;
    QDateTime dateTime;

    static Literal ofNumber(double v);
    static Literal ofText(const QString& v);
    static Literal ofBool(bool v);
    static Literal ofDateTime(const QDateTime& v);
    static Literal of(const db::Value& v); // a date keeps its time, a yes/no is a truth value
    bool operator==(const Literal& o) const;
};

struct FormulaNode {
    enum class Op {
        Literal,
        Field,        // {Table.Column}
        FormulaField, // {@Name}
        Total,        // {#Name}: a running total or summary of the report
        Not, Neg,
        And, Or,
        Eq, Ne, Lt, Le, Gt, Ge,
        InRange,      // args: value, low, high (both ends included)
        Add, Sub, Mul, Div,
        Concat,       // a & b: both written as text, an empty value as none
        If,           // args: condition, then, else (a missing else is an empty value)
        Call,         // name: Round, IsNull, ToText, Val
    };
    Op op = Op::Literal;
    Literal value;      // Literal
    QString table;      // Field: the alias as written
    QString name;       // Field: column as written; FormulaField/Total: the name
    std::vector<std::shared_ptr<const FormulaNode>> args;
    // Size of the tree below and including this node, kept within the limits below.
    int depth = 1;      // nodes on the longest path down to a leaf
    int nesting = 0;    // levels of nesting, not counting the links of a left-to-right
                        // chain such as "a or b or c" or "a + b - c"
    int values = 0;     // literals
};
using NodePtr = std::shared_ptr<const FormulaNode>;

// A WHERE clause and the values bound to its '?' markers, in order.
struct SqlCondition {
    QString sql;
    std::vector<db::Value> params;
};

// What a column holds, for the SQL back end: dates are stored as text and yes/no as
// numbers, so the clause needs to know them to follow the evaluator. Unknown: the kind
// is read from the stored value (null, number or text), and a date is its stored text.
enum class FieldKind { Unknown, Number, YesNo, Text, Date };
struct SqlField {
    QString sql; // "[Projects].[ProjectID]"
    FieldKind kind = FieldKind::Unknown;
};

// The limits every formula keeps.
constexpr int kFormulaMaxNesting = 50;  // levels of brackets and operators within operators
// operations one below another, e.g. one long "or" chain: the back ends walk them in up
// to about a kilobyte of stack each, so a formula at the limit fits a thread's 256 KB
constexpr int kFormulaMaxDepth = 100;
constexpr int kFormulaMaxValues = 1000; // literal values

class Formula {
public:
    Formula() = default; // the empty formula: no condition, no value

    // Throws FormulaError with the position and what was expected.
    static Formula parse(const QString& text);

    bool isEmpty() const { return !root; }
    const FormulaNode* tree() const { return root.get(); }

    // Whether the formula can select rows: comparisons and ranges, fields standing alone,
    // true and false, joined by and, or and not. A record selection must be one.
    bool isCondition() const;
    // Throws the FormulaError both back ends give for a selection that is no condition.
    void requireCondition() const;

    // One text for one tree: parsing it again gives the same tree, so a caller may
    // read the formula back and extend it ("... and {Project_Works.WorkID} = 35002").
    QString canonicalText() const;

    // Fields named in the formula, each once (first spelling kept), in order of appearance.
    struct FieldName { QString table, column; };
    std::vector<FieldName> fields() const;
    std::vector<QString> formulaFieldRefs() const; // {@Name}
    std::vector<QString> totalRefs() const;        // {#Name}

    // Whether the SQL back end writes the formula: functions, if ... then ... else and
    // '&' it leaves to the evaluator.
    bool sqlExpressible() const;
    // A selection cut at its top-level `and`s into the part the SQL back end writes and
    // the rest, which the evaluator applies to the rows the first part selects: the parts
    // with functions, if ... then ... else or '&', and those whose SQL SQLite would refuse
    // as too deep or too large. Only a row for which every part is true is kept, so the
    // cut selects the same rows. `column` is as for toSql, whose SQL it measures.
    struct SqlSplit;
    template <class F> SqlSplit splitForSql(F&& column) const;

    // Builders for callers that hold values rather than formula text.
    static Formula field(const QString& table, const QString& column);
    static Formula literal(const Literal& v);
    static Formula compare(FormulaNode::Op op, const Formula& a, const Formula& b);
    static Formula inRange(const Formula& v, const Formula& low, const Formula& high);
    static Formula both(const Formula& a, const Formula& b); // "a and b"; either may be empty
    // Selections from values as the windows hold them, never pasted into formula text:
    // field is "Table.Column".
    static Formula equals(const QString& field, const db::Value& value);
    static Formula inRange(const QString& field, const db::Value& low, const db::Value& high);

    // The SQL back end: the condition, in brackets only where it must be for a caller to
    // join it to others with AND. `column(table, column)` maps a field to its SQL
    // expression, as a QString (kind unknown) or as an SqlField, and throws FormulaError
    // for a field the caller does not know. Only fields and literals may appear: a formula
    // or total reference is refused, as is a formula that is no condition, and one too
    // deep for SQLite (splitForSql leaves such a part to the evaluator).
    template <class F> SqlCondition toSql(F&& column) const
    {
        if (!root) return {};
        return sqlOf(*root, sqlColumns(column));
    }

private:
    explicit Formula(NodePtr n) : root(std::move(n)) {}
    using SqlColumns = std::function<SqlField(const FormulaNode&)>;
    template <class F> static SqlColumns sqlColumns(F& column)
    {
        return [&column](const FormulaNode& n) -> SqlField {
            if constexpr (std::is_convertible_v<decltype(column(n.table, n.name)), QString>)
                return SqlField{column(n.table, n.name), FieldKind::Unknown};
            else
                return column(n.table, n.name);
        };
    }
    static SqlCondition sqlOf(const FormulaNode& n, const SqlColumns& column);
    SqlSplit splitWith(const SqlColumns& column) const;
    NodePtr root;
    friend class CompiledFormula;
};

struct Formula::SqlSplit {
    Formula sql, memory;
};

template <class F> Formula::SqlSplit Formula::splitForSql(F&& column) const
{
    return splitWith(sqlColumns(column));
}

inline Formula operator&&(const Formula& a, const Formula& b) { return Formula::both(a, b); }

// Folds A-Z only, like SQLite's NOCASE, then compares.
int compareNoCase(const QString& a, const QString& b);

// What an evaluation reads: database fields by slot, formula fields and totals by name.
class EvalContext {
public:
    virtual ~EvalContext() = default;
    virtual const db::Value& field(int slot) const = 0;
    virtual db::Value formulaField(int index) const = 0;
    virtual db::Value total(int index) const = 0;
    // A report's own formulas print what they compute: there an empty value makes an
    // empty result in arithmetic and a division by zero is an error. A record selection
    // keeps its rules (an empty value counts 0, a quotient by zero is empty), which the
    // SQL back end follows too.
    virtual bool reportArithmetic() const { return false; }
};

// A value's text under a format mask, as a field object prints it: "#,##0.00",
// "0.000", "dd-MM-yyyy"; empty mask: the value's plain text. Null prints nothing.
QString formatValue(const db::Value& v, const QString& mask, bool blankWhenZero = false);

// A formula bound to the slots of a row layout: the evaluator's back end.
class CompiledFormula {
public:
    CompiledFormula() = default;
    // `slotOf` maps a field (table, column) to its slot and throws FormulaError when unknown;
    // `formulaOf` and `totalOf` map names the same way (they may be empty functions when the
    // formula is not allowed to refer to them).
    CompiledFormula(const Formula& f,
                    const std::function<int(const QString&, const QString&)>& slotOf,
                    const std::function<int(const QString&)>& formulaOf = {},
                    const std::function<int(const QString&)>& totalOf = {});

    bool isEmpty() const { return !root; }
    db::Value value(const EvalContext& ctx) const;
    // For a selection: true, false or unknown (a null compared); only true keeps a row.
    std::optional<bool> truth(const EvalContext& ctx) const;
    bool selects(const EvalContext& ctx) const { return isEmpty() || truth(ctx).value_or(false); }

    struct Node;
private:
    std::shared_ptr<const Node> root;
};

// Typed comparison used by sorting: null first, numbers by value, text without regard to
// case, dates by time. A number and a text holding a whole number compare as numbers.
// (A formula's comparisons follow the rules at the top of this file.)
int compareValues(const db::Value& a, const db::Value& b);

} // namespace report
