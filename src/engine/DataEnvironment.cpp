#include "engine/DataEnvironment.h"

#include "core/db/Recordset.h"
#include "engine/Formula.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <unordered_map>

namespace report {

struct DEResult {
    struct Level {
        QStringList columns;
        size_t rows = 0;
        const db::Value* row(size_t r) const
        {
            return runs[r / kRun].data() + (r % kRun) * size_t(columns.size());
        }
        // Where the next row's values go, one per column.
        std::vector<db::Value>& next()
        {
            if (rows % kRun == 0) runs.emplace_back().reserve(kRun * size_t(columns.size()));
            ++rows;
            return runs.back();
        }

        std::vector<int> children; // child level indexes
        // For each child level (in `children` order), the child rows of each row here.
        std::vector<std::vector<std::vector<int>>> chapters;

    private:
        // The rows in runs of a fixed count, so that none is moved as more are read.
        static constexpr size_t kRun = 1024;
        std::vector<std::vector<db::Value>> runs;
    };
    const DECommand* command = nullptr;
    std::vector<Level> levels;
};

namespace {

// A row's key over some of its columns, which a relate or grouping compares by: numbers
// by value, texts without regard to case. Read once per row, compared without making
// text of them.
class RowKeys {
public:
    RowKeys(const DEResult::Level& rows, const std::vector<int>& cols)
        : width_(cols.size()), parts_(rows.rows * cols.size()), hashes_(rows.rows), nulls_(rows.rows, 0)
    {
        // a column's text as the row before held it, and folded: rows read in order
        // mostly repeat their parent's key, which is folded once
        std::vector<QString> lastText(width_), lastFolded(width_);
        for (size_t r = 0; r < rows.rows; ++r) {
            size_t h = width_;
            for (size_t k = 0; k < width_; ++k) {
                Part& p = parts_[r * width_ + k];
                const db::Value& v = rows.row(r)[cols[k]];
                if (v.isNull()) {
                    nulls_[r] = 1;
                } else if (v.isNumber()) {
                    p.kind = Part::Number;
                    double d = v.toDouble();
                    if (std::isnan(d)) d = std::numeric_limits<double>::quiet_NaN(); // every NaN alike
                    std::memcpy(&p.bits, &d, sizeof d);
                } else {
                    p.kind = Part::Text;
                    if (v.type() != db::Value::Text) {
                        p.text = v.toString().toCaseFolded();
                    } else {
                        if (v.textValue() != lastText[k] || lastText[k].isNull()) {
                            lastText[k] = v.textValue();
                            lastFolded[k] = lastText[k].toCaseFolded();
                        }
                        p.text = lastFolded[k];
                    }
                }
                h = qHashMulti(h, int(p.kind), p.bits, p.text);
            }
            hashes_[r] = h;
        }
    }

    // A part is empty: the row relates to nothing (a grouping keeps it as a value).
    bool hasNull(size_t r) const { return nulls_[r] != 0; }

    // A row of these keys, as a hash table holds it.
    struct Ref {
        const RowKeys* keys;
        size_t row;
        bool operator==(const Ref& o) const
        {
            return std::equal(keys->parts_.begin() + long(row * keys->width_),
                              keys->parts_.begin() + long((row + 1) * keys->width_),
                              o.keys->parts_.begin() + long(o.row * o.keys->width_));
        }
    };
    struct Hash {
        size_t operator()(const Ref& k) const { return k.keys->hashes_[k.row]; }
    };
    Ref operator[](size_t r) const { return {this, r}; }

private:
    struct Part {
        enum Kind : char { Null, Number, Text } kind = Null;
        quint64 bits = 0; // a number's bits
        QString text;     // case-folded
        bool operator==(const Part& o) const { return kind == o.kind && bits == o.bits && text == o.text; }
    };
    size_t width_;
    std::vector<Part> parts_; // width_ per row
    std::vector<size_t> hashes_;
    std::vector<char> nulls_;
};

using KeyTable = std::unordered_map<RowKeys::Ref, int, RowKeys::Hash>;

int columnIndex(const QStringList& columns, const QString& name)
{
    for (int i = 0; i < columns.size(); ++i)
        if (compareNoCase(columns[i], name) == 0) return i;
    return -1;
}

int requireColumn(const QStringList& columns, const QString& name, const QString& alias)
{
    const int i = columnIndex(columns, name);
    if (i < 0) throw Error(QStringLiteral("The level %1 has no column %2.").arg(alias, name));
    return i;
}

QString withoutSemicolon(QString sql)
{
    sql = sql.trimmed();
    while (sql.endsWith(u';')) sql.chop(1);
    return sql;
}

} // namespace

QString DECommand::table() const
{
    const int top = !levels.empty() && !levels[0].computeBy.isEmpty() && levels.size() > 1 ? 1 : 0;
    return QStringLiteral("de1_") + (levels.empty() ? name : levels[size_t(top)].alias);
}

// ---------------------------------------------------------------- recordset

DERecordset::DERecordset(std::shared_ptr<const DEResult> result, int level, std::vector<int> rows)
    : result_(std::move(result)), level_(level), rows_(std::move(rows))
{
}

int DERecordset::State() const { return result_ ? 1 : 0; }

void DERecordset::Close()
{
    if (!result_) throw Error(QStringLiteral("The recordset is not open."));
    result_.reset();
    rows_.clear();
    pos_ = 0;
}

bool DERecordset::Bof() const { return !result_ || rows_.empty() || pos_ < 0; }
bool DERecordset::Eof() const { return !result_ || pos_ >= static_cast<long long>(rows_.size()); }
void DERecordset::MoveFirst() { pos_ = 0; }

void DERecordset::MoveNext()
{
    if (Eof()) throw Error(QStringLiteral("There is no current row."));
    ++pos_;
}

long long DERecordset::RecordCount() const { return result_ ? static_cast<long long>(rows_.size()) : 0; }

const db::Value* DERecordset::current() const
{
    if (!result_ || pos_ < 0 || pos_ >= static_cast<long long>(rows_.size()))
        throw Error(QStringLiteral("There is no current row."));
    return result_->levels[size_t(level_)].row(size_t(rows_[size_t(pos_)]));
}

db::Value DERecordset::Fields(const QString& name) const
{
    const db::Value* row = current();
    const auto& level = result_->levels[size_t(level_)];
    const int i = columnIndex(level.columns, name);
    if (i < 0) throw Error(QStringLiteral("The recordset has no field %1.").arg(name));
    return row[i];
}

QStringList DERecordset::fieldNames() const
{
    return result_ ? result_->levels[size_t(level_)].columns : QStringList{};
}

DERecordset DERecordset::chapter(const QString& alias) const
{
    current();
    const auto& level = result_->levels[size_t(level_)];
    for (size_t k = 0; k < level.children.size(); ++k) {
        const int child = level.children[k];
        if (compareNoCase(result_->command->levels[size_t(child)].alias, alias) == 0)
            return DERecordset(result_, child, level.chapters[k][size_t(rows_[size_t(pos_)])]);
    }
    throw Error(QStringLiteral("The recordset has no chapter %1.").arg(alias));
}

// ---------------------------------------------------------------- environment

DataEnvironment::DataEnvironment(std::vector<DECommand> catalogue) : commands_(std::move(catalogue)) {}

const DECommand& DataEnvironment::command(const QString& name) const
{
    for (auto& c : commands_)
        if (compareNoCase(c.name, name) == 0) return c;
    throw Error(QStringLiteral("The data environment has no command %1.").arg(name));
}

DERecordset& DataEnvironment::recordset(const QString& name)
{
    return recordsets_[command(name).name];
}

void DataEnvironment::execute(const QString& name, const db::Value& parameter, const DENarrowing& narrowing)
{
    const DECommand& cmd = command(name);
    DERecordset& rs = recordsets_[cmd.name];
    if (rs.State() == 1) throw Error(QStringLiteral("The recordset of %1 is open.").arg(cmd.name));

    auto result = std::make_shared<DEResult>();
    result->command = &cmd;
    result->levels.resize(cmd.levels.size());
    for (size_t i = 0; i < cmd.levels.size(); ++i)
        if (cmd.levels[i].parent >= 0) result->levels[size_t(cmd.levels[i].parent)].children.push_back(int(i));

    // the query levels, each read once
    for (size_t i = 0; i < cmd.levels.size(); ++i) {
        const DELevel& lv = cmd.levels[i];
        if (!lv.computeBy.isEmpty()) continue;
        QString sql = withoutSemicolon(lv.sql);
        std::vector<db::Value> params;
        if (cmd.parameter) params.push_back(parameter.isNull() ? db::Value(QString()) : parameter);
        QStringList conditions;
        for (auto& [column, value] : narrowing)
            if (lv.narrowBy.contains(column, Qt::CaseInsensitive)) {
                conditions << QStringLiteral("[%1] = ?").arg(column);
                params.push_back(value);
            }
        if (!conditions.isEmpty())
            sql = QStringLiteral("select * from (%1) where %2").arg(sql, conditions.join(QStringLiteral(" and ")));
        db::Recordset r;
        r.open(sql, params, db::Recordset::ForwardOnly);
        auto& out = result->levels[i];
        const int n = r.fieldCount();
        for (int c = 0; c < n; ++c) out.columns << r.fieldName(c);
        // A text equal to the row before's in its column shares its copy: rows read in
        // order repeat their parent's keys and names, which are then kept once.
        std::vector<db::Value> last(static_cast<size_t>(n));
        for (; !r.eof(); r.moveNext()) {
            std::vector<db::Value>& values = out.next();
            for (int c = 0; c < n; ++c) {
                db::Value v = r.field(c);
                db::Value& before = last[size_t(c)];
                if (v.type() == db::Value::Text) {
                    if (before.type() == db::Value::Text && before.textValue() == v.textValue()) v = before;
                    else before = v;
                }
                values.push_back(std::move(v));
            }
        }
    }

    // grouping levels: the distinct values of their columns over their detail level
    for (size_t i = 0; i < cmd.levels.size(); ++i) {
        const DELevel& lv = cmd.levels[i];
        if (lv.computeBy.isEmpty()) continue;
        auto& out = result->levels[i];
        if (out.children.size() != 1) throw Error(QStringLiteral("The grouping %1 needs one detail level.").arg(lv.alias));
        const auto& detail = result->levels[size_t(out.children[0])];
        std::vector<int> cols;
        for (const QString& c : lv.computeBy) cols.push_back(requireColumn(detail.columns, c, lv.alias));
        out.columns = lv.computeBy;
        const RowKeys keys(detail, cols);
        KeyTable seen;
        for (size_t r = 0; r < detail.rows; ++r) {
            if (!seen.emplace(keys[r], int(out.rows)).second) continue;
            std::vector<db::Value>& values = out.next();
            for (int c : cols) values.push_back(detail.row(r)[c]);
        }
    }

    // chapters: each child row to the parent rows of equal keys, in the child's order
    for (size_t p = 0; p < cmd.levels.size(); ++p) {
        auto& parent = result->levels[p];
        for (int child : parent.children) {
            const DELevel& lv = cmd.levels[size_t(child)];
            const auto& rows = result->levels[size_t(child)];
            std::vector<int> pc, cc;
            if (!cmd.levels[p].computeBy.isEmpty()) {
                for (const QString& c : cmd.levels[p].computeBy) {
                    pc.push_back(requireColumn(parent.columns, c, cmd.levels[p].alias));
                    cc.push_back(requireColumn(rows.columns, c, lv.alias));
                }
            } else {
                for (auto& [pcol, ccol] : lv.relate) {
                    pc.push_back(requireColumn(parent.columns, pcol, cmd.levels[p].alias));
                    cc.push_back(requireColumn(rows.columns, ccol, lv.alias));
                }
            }
            const RowKeys parentKeys(parent, pc), childKeys(rows, cc);
            KeyTable parentOf; // key to the first parent row; others share it
            std::vector<int> sameAs(parent.rows, -1);
            for (size_t r = 0; r < parent.rows; ++r) {
                if (parentKeys.hasNull(r)) continue;
                const auto [it, first] = parentOf.emplace(parentKeys[r], int(r));
                if (!first) sameAs[r] = it->second;
            }
            std::vector<std::vector<int>> chapter(parent.rows);
            for (size_t r = 0; r < rows.rows; ++r) {
                if (childKeys.hasNull(r)) continue;
                auto it = parentOf.find(childKeys[r]);
                if (it != parentOf.end()) chapter[size_t(it->second)].push_back(int(r));
            }
            for (size_t r = 0; r < parent.rows; ++r)
                if (sameAs[r] >= 0) chapter[r] = chapter[size_t(sameAs[r])];
            parent.chapters.push_back(std::move(chapter));
        }
    }

    std::vector<int> top(result->levels.empty() ? 0 : result->levels[0].rows);
    for (size_t i = 0; i < top.size(); ++i) top[i] = int(i);
    rs = DERecordset(std::move(result), 0, std::move(top));
}

namespace {

// The levels a flattened row is made of, top first (a grouping top is left out), and
// the flattened names of their columns, level by level.
struct Chain {
    std::vector<int> levels;
    std::vector<int> first; // per level, where its columns start among `columns`
    std::vector<QString> columns;
};

Chain chainOf(const DEResult& res)
{
    const DECommand& cmd = *res.command;
    Chain out;
    for (int l = 0;;) {
        if (cmd.levels[size_t(l)].computeBy.isEmpty()) out.levels.push_back(l);
        const auto& kids = res.levels[size_t(l)].children;
        if (kids.empty()) break;
        l = kids[0];
    }
    const QString table = cmd.table();
    QString prefix;
    for (size_t k = 0; k < out.levels.size(); ++k) {
        if (k > 0) prefix += cmd.levels[size_t(out.levels[k])].alias + u'-';
        out.first.push_back(int(out.columns.size()));
        for (const QString& c : res.levels[size_t(out.levels[k])].columns) out.columns.push_back(table + u'.' + prefix + c);
    }
    return out;
}

// Each flattened row as the rows it is made of, one per level of the chain (-1 below an
// upper row without children), handed to `take` in order: a row per row of the deepest
// level, carrying the rows above it; an upper row without children stands alone.
template <class Take> void walk(const DEResult& res, const Chain& chain, Take&& take)
{
    const size_t depth = chain.levels.size();
    if (depth == 0) return;
    std::vector<const DEResult::Level*> levels;
    for (int l : chain.levels) levels.push_back(&res.levels[size_t(l)]);
    std::vector<int> at(depth, -1);
    const auto down = [&](const auto& self, size_t k, int r) -> void {
        at[k] = r;
        if (k + 1 == depth) return take(at.data());
        const DEResult::Level& lv = *levels[k];
        const std::vector<int>* kids = lv.chapters.empty() ? nullptr : &lv.chapters[0][size_t(r)];
        if (!kids || kids->empty()) {
            std::fill(at.begin() + long(k) + 1, at.end(), -1);
            return take(at.data());
        }
        for (int c : *kids) self(self, k + 1, c);
    };
    if (chain.levels[0] == 0) {
        for (size_t r = 0; r < res.levels[0].rows; ++r) down(down, 0, int(r));
    } else {
        // under a grouping: the detail rows in their groups' order
        for (auto& ch : res.levels[0].chapters[0])
            for (int r : ch) down(down, 0, r);
    }
}

// Writes the columns `map` lists (indexes into chain.columns), in that order, of the
// flattened row made of the rows `at` into a row; a level without a row writes empties.
class Filler {
public:
    Filler(const DEResult& res, const Chain& chain, const std::vector<int>& map)
        : width_(map.size()), writes_(chain.levels.size())
    {
        const size_t depth = chain.levels.size();
        for (size_t slot = 0; slot < map.size(); ++slot) {
            const int col = map[slot];
            size_t k = depth - 1;
            while (k > 0 && chain.first[k] > col) --k;
            writes_[k].emplace_back(slot, size_t(col - chain.first[k]));
        }
        for (int l : chain.levels) levels_.push_back(&res.levels[size_t(l)]);
    }

    size_t depth() const { return levels_.size(); }

    void fill(const int* at, std::vector<db::Value>& row) const
    {
        row.resize(width_);
        for (size_t k = 0; k < levels_.size(); ++k) {
            if (at[k] < 0) {
                for (auto [slot, c] : writes_[k]) row[slot] = db::Value();
                continue;
            }
            const db::Value* values = levels_[k]->row(size_t(at[k]));
            for (auto [slot, c] : writes_[k]) row[slot] = values[c];
        }
    }

private:
    size_t width_;
    std::vector<std::vector<std::pair<size_t, size_t>>> writes_; // per level: (slot, its column)
    std::vector<const DEResult::Level*> levels_;
};

// The selected flattened rows, each kept as the rows it is made of, and read in their
// order from any of them.
class FlatRows : public OrderedRows {
public:
    FlatRows(std::shared_ptr<const DEResult> result, Filler filler, std::vector<int> at)
        : result_(std::move(result)), filler_(std::move(filler)), at_(std::move(at))
    {
    }

    std::unique_ptr<RowStream> open(long long from) const override { return std::make_unique<Stream>(*this, from); }

private:
    class Stream : public RowStream {
    public:
        Stream(const FlatRows& rows, long long from) : rows_(rows), next_(from) {}
        bool next(std::vector<db::Value>& row, long long& fetched) override
        {
            const size_t depth = rows_.filler_.depth();
            if (next_ < 0 || size_t(next_) * depth >= rows_.at_.size()) return false;
            rows_.filler_.fill(rows_.at_.data() + size_t(next_) * depth, row);
            fetched = next_++;
            return true;
        }

    private:
        const FlatRows& rows_;
        long long next_;
    };

    std::shared_ptr<const DEResult> result_; // what filler_ reads
    Filler filler_;
    std::vector<int> at_; // depth per row
};

// The flattened rows of an executed command as a report reads them.
class FlattenedSource : public RowsSource {
public:
    FlattenedSource(std::shared_ptr<const DEResult> result, Chain chain, bool rows)
        : RowsSource(RowSet{chain.columns, {}}), result_(std::move(result)), chain_(std::move(chain)), rows_(rows)
    {
    }

    // The rows come from the levels as they were read; where they are already in the
    // report's order, each is made again from its levels as the report reads it instead
    // of being copied whole first.
    std::unique_ptr<OrderedRows> fetchOrdered(const FetchRequest& request, const KeysOf& keysOf,
                                              const std::vector<bool>& descending, size_t, RowSet& few,
                                              const Admit& admit) override
    {
        few = RowSet();
        const std::vector<int> map = columnsOf(request, few.columns);
        const CompiledFormula selection = selectionOf(request);
        if (!rows_) return nullptr;
        Filler filler(*result_, chain_, map);
        const size_t depth = filler.depth();
        std::vector<int> kept;
        std::vector<db::Value> row, keys(descending.size()), last(descending.size());
        bool ordered = true, first = true, stopped = false;
        walk(*result_, chain_, [&](const int* at) {
            if (stopped) return;
            filler.fill(at, row);
            if (!selects(selection, row)) return;
            if (!ordered && !admit) {
                kept.insert(kept.end(), at, at + depth);
                return;
            }
            keysOf(row, keys);
            if (admit && !admit(keys)) {
                stopped = true;
                return;
            }
            kept.insert(kept.end(), at, at + depth);
            if (!ordered) return;
            if (!first) ordered = !before(keys, last, descending);
            first = false;
            keys.swap(last);
        });
        if (stopped) return nullptr;
        if (ordered) return std::make_unique<FlatRows>(result_, std::move(filler), std::move(kept));
        few.rows.reserve(kept.size() / std::max<size_t>(depth, 1));
        for (size_t i = 0; i < kept.size(); i += depth) {
            filler.fill(kept.data() + i, row);
            few.rows.push_back(row);
        }
        return nullptr;
    }

protected:
    void eachRow(const std::vector<int>& map, std::vector<db::Value>& row, const TakeRow& take) const override
    {
        if (!rows_) return;
        const Filler filler(*result_, chain_, map);
        walk(*result_, chain_, [&](const int* at) {
            filler.fill(at, row);
            take(row);
        });
    }

private:
    // Whether keys `a` come before `b` in the order `descending` gives, as the report
    // compares them.
    static bool before(const std::vector<db::Value>& a, const std::vector<db::Value>& b,
                       const std::vector<bool>& descending)
    {
        for (size_t i = 0; i < a.size(); ++i)
            if (const int c = compareValues(a[i], b[i]); c != 0) return descending[i] ? c > 0 : c < 0;
        return false;
    }

    std::shared_ptr<const DEResult> result_;
    Chain chain_; // its columns are the source's
    bool rows_;
};

} // namespace

std::shared_ptr<const DEResult> DataEnvironment::opened(const QString& name) const
{
    const DECommand& cmd = command(name);
    auto it = recordsets_.find(cmd.name);
    if (it == recordsets_.end() || it->second.State() != 1)
        throw Error(QStringLiteral("The recordset of %1 is not open.").arg(cmd.name));
    return it->second.result_;
}

RowSet DataEnvironment::flattened(const QString& name) const
{
    const auto res = opened(name);
    Chain chain = chainOf(*res);
    std::vector<int> all(chain.columns.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = int(i);
    RowSet out;
    std::vector<db::Value> row;
    const Filler filler(*res, chain, all);
    walk(*res, chain, [&](const int* at) {
        filler.fill(at, row);
        out.rows.push_back(row);
    });
    out.columns = std::move(chain.columns);
    return out;
}

std::shared_ptr<DataSource> DataEnvironment::source(const QString& name, bool rows) const
{
    auto res = opened(name);
    Chain chain = chainOf(*res);
    return std::make_shared<FlattenedSource>(std::move(res), std::move(chain), rows);
}

} // namespace report
