#include "engine/Layout.h"
#include "engine/Report.h"

#include "core/base/Numbers.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <numeric>
#include <unordered_map>

namespace report {

// ---------------------------------------------------------------- value texts

namespace {

bool isNumberMask(const QString& mask) { return mask.contains(u'0') || mask.contains(u'#'); }

// "#,##0.00": grouping when the mask has a comma, as many decimals as it has after the
// point; text before and after the digits is kept ("Rs. #,##0.00"). Written into one
// text, as a report formats every figure of every row.
QString formatNumber(double x, const QString& mask)
{
    // the figure is the run of placeholders, commas and point from the first digit
    // placeholder on: a point or comma in the text around it ("Rs. ") stays text
    const auto inFigure = [](QChar c) { return c == u'0' || c == u'#' || c == u',' || c == u'.'; };
    int first = 0;
    while (first < mask.size() && mask[first] != u'0' && mask[first] != u'#') ++first;
    int last = first;
    while (last + 1 < mask.size() && inFigure(mask[last + 1])) ++last;
    const QStringView core = QStringView(mask).mid(first, last - first + 1);
    const qsizetype point = core.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(core.size() - point - 1);
    const QString s = base::formatFixed(x, decimals);
    const QStringView head = QStringView(mask).left(first), tail = QStringView(mask).mid(last + 1);
    QString out;
    out.reserve(head.size() + s.size() + s.size() / 3 + tail.size());
    out += head;
    if (core.contains(u',')) {
        QStringView digits(s);
        if (digits.startsWith(u'-')) {
            out += u'-';
            digits = digits.mid(1);
        }
        const qsizetype dot = digits.indexOf(u'.');
        const qsizetype n = dot < 0 ? digits.size() : dot;
        for (qsizetype i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) out += u',';
            out += digits[i];
        }
        if (dot >= 0) out += digits.mid(dot);
    } else {
        out += s;
    }
    out += tail;
    return out;
}

} // namespace

QString formatValue(const db::Value& v, const QString& mask, bool blankWhenZero)
{
    if (v.isNull()) return {};
    if (blankWhenZero && v.isNumber() && v.toDouble() == 0) return {};
    if (mask.isEmpty()) {
        switch (v.type()) {
        case db::Value::Real: return base::numText(v.realValue());
        case db::Value::Date: return v.timePart() == QTime(0, 0) ? db::formatShortDate(v.datePart()) : v.toString();
        default: return v.toString();
        }
    }
    if (isNumberMask(mask)) {
        if (v.type() == db::Value::Date) return v.toString();
        const double x = v.toDouble();
        if (blankWhenZero && x == 0) return {};
        return formatNumber(x, mask);
    }
    if (v.type() == db::Value::Date && !mask.contains(u't')) {
        // the day and time as stored, without asking the time zone for their offset,
        // which only a zone name ("t") prints
        return QDateTime(v.datePart(), v.timePart(), Qt::UTC).toString(mask);
    }
    const QDateTime d = v.type() == db::Value::Date ? v.dateValue() : db::parseDateText(v.toString());
    return d.isValid() ? d.toString(mask) : v.toString();
}

namespace {

// ---------------------------------------------------------------- totals

struct Accumulator {
    TotalOp op = TotalOp::Sum;
    double sum = 0;
    long long count = 0;
    db::Value low, high;

    void reset()
    {
        sum = 0;
        count = 0;
        low = high = db::Value();
    }
    void add(const db::Value& v)
    {
        if (v.isNull()) return;
        ++count;
        if (op == TotalOp::Sum || op == TotalOp::Average) sum += v.toDouble();
        if (op == TotalOp::Minimum && (low.isNull() || compareValues(v, low) < 0)) low = v;
        if (op == TotalOp::Maximum && (high.isNull() || compareValues(v, high) > 0)) high = v;
    }
    db::Value value() const
    {
        switch (op) {
        case TotalOp::Sum: return db::Value(sum);
        case TotalOp::Count: return db::Value(count);
        case TotalOp::Average: return count ? db::Value(sum / double(count)) : db::Value();
        case TotalOp::Minimum: return low;
        case TotalOp::Maximum: return high;
        }
        return {};
    }
};

// ---------------------------------------------------------------- compiled report

int formulaIndexOf(const ReportDefinition& def, const QString& name)
{
    for (int i = 0; i < int(def.formulas.size()); ++i)
        if (compareNoCase(def.formulas[i].name, name) == 0) return i;
    bool ok = false;
    const int n = name.toInt(&ok);
    if (ok && n >= 1 && n <= int(def.formulas.size())) return n - 1;
    throw FormulaError(QStringLiteral("the report has no formula field {@%1}.").arg(name));
}

int totalIndexOf(const ReportDefinition& def, const QString& name)
{
    for (int i = 0; i < int(def.totals.size()); ++i)
        if (compareNoCase(def.totals[i].name, name) == 0) return i;
    throw FormulaError(QStringLiteral("the report has no total {#%1}.").arg(name));
}

// Every formula of the definition, parsed and bound to the slots of the fetched rows.
struct Compiled {
    std::vector<CompiledFormula> formulas;
    std::vector<CompiledFormula> totals;
    std::vector<CompiledFormula> groupKeys, groupCaptions, sortKeys;
    std::unordered_map<const ReportObject*, CompiledFormula> fields;
    std::unordered_map<const ReportObject*, CompiledFormula> chartValues;
    std::vector<int> totalsInOrder; // each after the totals it reads
    std::vector<int> totalLayer;    // 0 for a total that reads none, else one past those it reads
    std::unordered_map<const void*, CompiledFormula> suppress; // sections and objects
    std::unordered_map<const ReportObject*, CompiledFormula> bold, otherFormat;

    Compiled(const ReportDefinition& def, const FetchRequest& request)
    {
        auto slotOf = [&](const QString& t, const QString& c) {
            for (int i = 0; i < int(request.fields.size()); ++i)
                if (compareNoCase(request.fields[i].table, t) == 0 && compareNoCase(request.fields[i].column, c) == 0)
                    return i;
            throw FormulaError(QStringLiteral("the field {%1.%2} is not read by this report.").arg(t, c));
        };
        auto formulaOf = [&](const QString& n) { return formulaIndexOf(def, n); };
        auto totalOf = [&](const QString& n) { return totalIndexOf(def, n); };
        auto compile = [&](const QString& text) {
            return CompiledFormula(Formula::parse(text), slotOf, formulaOf, totalOf);
        };
        std::vector<std::vector<int>> uses;
        totalsInOrder = totalOrder(def, &uses);
        // a total's layer comes after the layers of every total it reads
        totalLayer.assign(def.totals.size(), 0);
        for (int t : totalsInOrder)
            for (int u : uses[t]) totalLayer[t] = std::max(totalLayer[t], totalLayer[u] + 1);
        for (auto& f : def.formulas) formulas.push_back(compile(f.text));
        for (auto& t : def.totals) totals.push_back(compile(t.source));
        for (auto& g : def.groups) {
            groupKeys.push_back(compile(g.source));
            groupCaptions.push_back(compile(g.caption));
        }
        for (auto& s : def.sorts) sortKeys.push_back(compile(s.source));
        for (auto& s : def.sections) {
            if (!s.suppressIf.trimmed().isEmpty()) suppress.emplace(&s, compile(s.suppressIf));
            for (auto& o : s.objects) {
                if (!o.suppressIf.trimmed().isEmpty()) suppress.emplace(&o, compile(o.suppressIf));
                if (!o.boldIf.trimmed().isEmpty()) bold.emplace(&o, compile(o.boldIf));
                if (!o.otherFormatIf.trimmed().isEmpty()) otherFormat.emplace(&o, compile(o.otherFormatIf));
            }
        }
        for (auto& s : def.sections)
            for (auto& o : s.objects) {
                if (o.kind == ObjectKind::Field) fields.emplace(&o, compile(o.source));
                if (o.kind == ObjectKind::Chart && o.chartGroup > 0) chartValues.emplace(&o, compile(o.chartValue));
            }
    }

    static void checkCycles(const ReportDefinition& def) { totalOrder(def); }

    // The totals in an order in which each comes after every total it reads, directly or
    // through formula fields. A formula field or a total that reads itself is refused.
    static std::vector<int> totalOrder(const ReportDefinition& def, std::vector<std::vector<int>>* usesOut = nullptr)
    {
        const int n = int(def.formulas.size());
        std::vector<std::vector<int>> refs(n), totalRefs(n);
        for (int i = 0; i < n; ++i) {
            const Formula f = Formula::parse(def.formulas[i].text);
            for (auto& name : f.formulaFieldRefs()) refs[i].push_back(formulaIndexOf(def, name));
            for (auto& name : f.totalRefs()) totalRefs[i].push_back(totalIndexOf(def, name));
        }
        std::vector<int> state(n, 0);
        std::function<void(int)> visit = [&](int i) {
            if (state[i] == 2) return;
            if (state[i] == 1)
                throw FormulaError(QStringLiteral("the formula field {@%1} refers to itself.").arg(def.formulas[i].name));
            state[i] = 1;
            for (int j : refs[i]) {
                visit(j);
                totalRefs[i].insert(totalRefs[i].end(), totalRefs[j].begin(), totalRefs[j].end());
            }
            state[i] = 2;
        };
        for (int i = 0; i < n; ++i) visit(i);

        const int t = int(def.totals.size());
        std::vector<std::vector<int>> uses(t);
        for (int i = 0; i < t; ++i) {
            const Formula f = Formula::parse(def.totals[i].source);
            for (auto& name : f.totalRefs()) uses[i].push_back(totalIndexOf(def, name));
            for (auto& name : f.formulaFieldRefs()) {
                const auto& via = totalRefs[formulaIndexOf(def, name)];
                uses[i].insert(uses[i].end(), via.begin(), via.end());
            }
        }
        std::vector<int> order, tstate(t, 0), path;
        std::function<void(int)> place = [&](int i) {
            if (tstate[i] == 2) return;
            if (tstate[i] == 1) {
                QStringList names;
                auto from = std::find(path.begin(), path.end(), i);
                for (auto it = from; it != path.end(); ++it) names << QStringLiteral("{#%1}").arg(def.totals[*it].name);
                throw FormulaError(names.size() == 1
                                       ? QStringLiteral("the total %1 is computed from itself.").arg(names[0])
                                       : QStringLiteral("the totals %1 are computed from each other.")
                                             .arg(names.join(QStringLiteral(", "))));
            }
            tstate[i] = 1;
            path.push_back(i);
            for (int j : uses[i]) place(j);
            path.pop_back();
            tstate[i] = 2;
            order.push_back(i);
        };
        for (int i = 0; i < t; ++i) place(i);
        if (usesOut) *usesOut = std::move(uses);
        return order;
    }
};

// A row as the bands printed from it see it.
struct RowRef {
    long long index = -1; // in print order
    std::vector<db::Value> values;
    std::vector<db::Value> keys; // the group keys, then the sort keys
    std::vector<int> instance;   // of each group level, counted from 0
    int change = 0;              // the first group level whose key is not the row before's
    long long fetched = 0;       // its place as read, before ordering
};
using RowPtr = std::shared_ptr<const RowRef>;

class Context : public EvalContext {
public:
    const std::vector<CompiledFormula>* formulas = nullptr;
    RowPtr row;
    const std::vector<db::Value>* values = nullptr; // a row's values alone, read in place of `row`
    std::vector<db::Value> totals;

    const db::Value& field(int slot) const override
    {
        static const db::Value null;
        return values ? (*values)[slot] : row ? row->values[slot] : null;
    }
    db::Value formulaField(int index) const override { return (*formulas)[index].value(*this); }
    db::Value total(int index) const override { return index < int(totals.size()) ? totals[index] : db::Value(); }
    bool reportArithmetic() const override { return true; }
};

// ---------------------------------------------------------------- layout

// An item left out where it stands (a "brought forward" line on the first page).
void blank(PlacedItem& i)
{
    i.kind = PlacedItem::Kind::Text;
    i.text.clear();
}

// Texts that grew past their designed height (item, growth) push down what stands below
// them and shares some of their width (the rest of their column, a rule across the page)
// by as much, and what those moved push what stands below them in turn, so that no
// further line of a text is printed over while the figures in the other columns of its
// row stay where they are. Returns how far each item moved, and raises `growth` to what
// the section needs to hold the grown and moved items.
std::vector<double> pushBelowGrown(std::vector<PlacedItem>& items, const std::vector<std::pair<size_t, double>>& grown,
                                   double sectionHeight, double& growth)
{
    std::vector<double> moved(items.size(), 0.0);
    if (grown.empty()) return moved;
    const size_t n = items.size();
    std::vector<double> extra(n, 0.0), top(n), bottom(n), left(n), right(n);
    for (const auto& [i, e] : grown) extra[i] = e;
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) {
        order[i] = i;
        const QRectF r = items[i].rect.normalized(); // a line may run upwards or leftwards
        top[i] = r.top();
        bottom[i] = r.bottom();
        left[i] = r.left();
        right[i] = r.right();
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return top[a] < top[b]; });
    const auto shareWidth = [&](size_t a, size_t b) { return left[a] < right[b] - 0.5 && left[b] < right[a] - 0.5; };
    std::vector<size_t> pushing; // grown texts and moved items, from the top down
    for (size_t j : order) {
        // below an item: starting past the middle of its designed box, so that a row's
        // neighbours a little lower than it stay where they are
        for (size_t i : pushing)
            if (top[j] > top[i] && top[j] >= top[i] + (bottom[i] - top[i] - extra[i]) / 2 && shareWidth(i, j))
                moved[j] = std::max(moved[j], moved[i] + extra[i]);
        if (moved[j] > 0) items[j].rect.translate(0, moved[j]);
        if (extra[j] > 0 || moved[j] > 0) pushing.push_back(j);
        if (extra[j] > 0) {
            // a grown text keeps under it as much room as it had over it, as far as it had it
            const double below = std::min(std::max(0.0, top[j]), std::max(0.0, sectionHeight - (bottom[j] - extra[j])));
            growth = std::max(growth, bottom[j] + moved[j] + below - sectionHeight);
        } else if (moved[j] > 0) {
            // a moved item keeps the room it had below it
            growth = std::max(growth, moved[j] + std::max(0.0, bottom[j] - sectionHeight));
        }
    }
    return moved;
}

// Where a wrapped text's last line ends, and where it stands below the text's top.
struct LastLine {
    double width = 0, top = 0, height = 0;
};

LastLine lastLineOf(const QString& text, const FontSpec& font, double width, bool anywhere)
{
    QString lines = text;
    lines.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(lines, fontFor(font));
    layout.setTextOption(wrapOption(Align::Left, anywhere));
    LastLine last;
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setLeadingIncluded(true); // as the painter lays a wrapped text out
        line.setPosition(QPointF(0, y));
        last = {line.naturalTextWidth(), y, line.height()};
        y += line.height();
    }
    layout.endLayout();
    return last;
}

LastLine lastLineOf(const PlacedItem& t) { return lastLineOf(t.text, t.font, t.rect.width(), t.wrapAnywhere); }

struct Span {
    const ReportObject* object = nullptr;
    const Section* section = nullptr;
    double x = 0; // page coordinates
    double top = 0;
};

struct Band {
    const Section* section = nullptr; // nullptr: the start of a group
    RowPtr row;
    double height = 0;
    double growth = 0;
    std::vector<PlacedItem> items;       // relative to the band's top left corner
    std::vector<int> pageTexts;          // items whose text holds %p / %P
    std::vector<int> notOnFirst, notOnLast;
    std::vector<int> onlyOnRepeat;       // items left out unless the band is a repeated header
    std::vector<const ReportObject*> spans;
    std::vector<db::Value> totalsAfter;
    std::vector<db::Value> pageContrib; // one per total; the detail's value for page totals

    // group start
    int groupLevel = 0;
    QString caption;
    long long blockEnd = -1; // the group's last band, once it is made
};

// Rows sorted in memory, read where they are.
class MemoryStream : public RowStream {
public:
    MemoryStream(const std::vector<const std::vector<db::Value>*>& rows, long long from) : rows(rows), at(from) {}
    bool next(std::vector<db::Value>& row, long long& fetched) override
    {
        if (at >= (long long)(rows.size())) return false;
        row = *rows[size_t(at)];
        fetched = at++;
        return true;
    }

private:
    const std::vector<const std::vector<db::Value>*>& rows;
    long long at;
};

// Rows the source kept are not in the order the report compares its keys in.
struct Unordered {};

// What every pass over one laying out shares, fixed before its first page: the
// definition as it was, the rows in print order, the whole totals.
struct Prepared {
    Prepared(ReportDefinition d, const FetchRequest& request, const QDate& date)
        : def(std::move(d)), compiled(def, request), printDate(date)
    {
        for (auto& g : def.groups) descending.push_back(g.descending);
        for (auto& o : def.sorts) descending.push_back(o.descending);
    }
    Prepared(const Prepared&) = delete;

    std::unique_ptr<RowStream> open(long long from) const
    {
        return ordered ? ordered->open(from) : std::make_unique<MemoryStream>(sorted, from);
    }

    const ReportDefinition def;
    Compiled compiled;
    QDate printDate;
    std::vector<bool> descending; // of each key, the group keys first
    // the rows: kept by the source in print order, or in memory, sorted here
    std::shared_ptr<const OrderedRows> ordered;
    std::shared_ptr<const RowSet> data;
    std::vector<const std::vector<db::Value>*> sorted;
    std::vector<std::vector<db::Value>> whole; // [total][instance]
    std::unordered_map<const ReportObject*, std::shared_ptr<const ChartTable>> charts;
    // The fonts measured, each with the widths of texts measured in it: the same texts
    // come again row after row.
    struct Measured {
        FontSpec font;
        QFontMetricsF metrics;
        QHash<QString, double> widths;

        double width(const QString& text)
        {
            if (auto it = widths.constFind(text); it != widths.constEnd()) return *it;
            // every text once, so that laying the pages out again measures none: a report
            // of many distinct texts (numbers of documents) would otherwise measure each
            // again on every pass
            if (widths.size() >= 65536) widths.clear();
            return *widths.insert(text, metrics.horizontalAdvance(text));
        }

        // Whether a text prints on one line of this width. Without kerning a text is never
        // wider than the sum of its letters' widths, so most texts, well short of their
        // box, are passed without measuring them whole.
        bool fitsIn(const QString& text, double room)
        {
            if (ascii.empty()) {
                ascii.resize(95);
                for (int c = 0; c < 95; ++c) ascii[size_t(c)] = metrics.horizontalAdvance(QChar(0x20 + c));
            }
            double sum = 0;
            for (const QChar c : text) {
                const ushort u = c.unicode();
                if (u < 0x20 || u > 0x7E) return text.contains(u'\n') ? false : width(text) <= room;
                sum += ascii[u - 0x20];
            }
            return sum + 1 <= room || width(text) <= room;
        }
        std::vector<double> ascii; // the widths of the printable ASCII letters
    };
    std::deque<Measured> fm;
};

// Reads the rows in print order, each with its keys, the group level at which it starts
// new groups and the instance of each group. A copy reads on from where it was.
class RowReader {
public:
    explicit RowReader(const Prepared& p) : prep(&p)
    {
        keyCtx.formulas = &p.compiled.formulas;
        keyCtx.totals.assign(p.def.totals.size(), db::Value());
    }
    RowReader(const RowReader& o) : prep(o.prep), keyCtx(o.keyCtx), prev(o.prev) {}

    // The next row, or nullptr at the end. Throws Unordered when rows the source kept
    // are not in the report's order.
    RowPtr next()
    {
        if (!stream) stream = prep->open(prev ? prev->index + 1 : 0);
        auto r = std::make_shared<RowRef>();
        if (!stream->next(r->values, r->fetched)) return nullptr;
        const auto& c = prep->compiled;
        const int g = int(c.groupKeys.size());
        r->index = prev ? prev->index + 1 : 0;
        keyCtx.row = r;
        r->keys.reserve(g + c.sortKeys.size());
        for (auto& k : c.groupKeys) r->keys.push_back(k.value(keyCtx));
        for (auto& k : c.sortKeys) r->keys.push_back(k.value(keyCtx));
        keyCtx.row.reset();
        r->change = prev ? g : 0;
        if (prev) {
            for (int i = 0; i < g; ++i)
                if (compareValues(r->keys[i], prev->keys[i]) != 0) {
                    r->change = i;
                    break;
                }
            if (prep->ordered) checkOrder(*prev, *r);
        }
        r->instance.resize(g);
        for (int i = 0; i < g; ++i) r->instance[i] = !prev ? 0 : prev->instance[i] + (i >= r->change ? 1 : 0);
        prev = r;
        return r;
    }

private:
    void checkOrder(const RowRef& a, const RowRef& b) const
    {
        for (size_t i = 0; i < a.keys.size(); ++i) {
            const int c = compareValues(a.keys[i], b.keys[i]);
            if (c != 0) {
                if (prep->descending[i] ? c < 0 : c > 0) throw Unordered{};
                return;
            }
        }
        if (a.fetched > b.fetched) throw Unordered{};
    }

    const Prepared* prep;
    Context keyCtx;
    RowPtr prev;
    std::unique_ptr<RowStream> stream; // opened again by a copy
};

// Lays a report out band by band and hands each page on as soon as it is finished. It
// keeps the bands it has made but not placed (a group's header chain, a group it may
// move whole to a new page), the open groups' headers and the page being filled. A copy
// taken between two steps lays out the same pages again from there.
class Layouter {
public:
    using Sink = std::function<void(int index, Page&& page)>;

    explicit Layouter(std::shared_ptr<Prepared> p)
        : prep(std::move(p)), def(prep->def), compiled(prep->compiled), printDate(prep->printDate),
          whole(prep->whole), charts(prep->charts), fm(prep->fm), reader(*prep)
    {
        ctx.formulas = &compiled.formulas;
        ctx.totals.assign(def.totals.size(), db::Value());
        acc.resize(def.totals.size());
        for (size_t i = 0; i < def.totals.size(); ++i) acc[i].op = def.totals[i].op;
    }
    Layouter(const Layouter&) = default;

    // Sorts rows kept in memory; once, before the first page.
    void sortInMemory() { sortRows(); }

    // Takes the whole totals and the charts' figures; once, before the first page.
    void prepare()
    {
        wholeTotals();
        buildCharts();
    }

    // A copy that goes on from here, handing its pages to nobody yet; the group tree
    // made so far stays with this one.
    Layouter mark()
    {
        std::vector<GroupNode> keptTree = std::move(tree); // its nodes stay where they are
        std::vector<GroupNode*> keptPath = std::move(treePath);
        Layouter copy(*this);
        tree = std::move(keptTree);
        treePath = std::move(keptPath);
        copy.sink = nullptr;
        copy.keepTree = false;
        return copy;
    }

    Sink sink;
    int totalPages = 0;    // known after a first pass: what "of %P" prints
    bool keepTree = false; // the first pass builds the group tree
    std::vector<GroupNode> tree;
    int pageIndex = -1;    // the page being filled
    int recordCount = 0;

    void begin()
    {
        openHeaders.assign(def.groups.size(), {});
        lastTotals.assign(def.totals.size(), db::Value());
        for (size_t i = 0; i < def.totals.size(); ++i) {
            Accumulator a;
            a.op = def.totals[i].op;
            lastTotals[i] = def.totals[i].running ? a.value() : (whole[i].empty() ? db::Value() : whole[i][0]);
        }
        lastRow = peek();
        footerTop = def.page.height - def.page.bottom - pageFooterHeight(lastRow, lastTotals);
        startPage(lastRow, lastTotals);
    }

    // Places the next band; false once none is left and the last page is handed on.
    bool step()
    {
        if (!ensure(next)) {
            finish();
            return false;
        }
        const long long i = next;
        const Band& b = at(i);
        const bool isReportHeader = b.section && b.section->area == Area::ReportHeader;
        if (!isReportHeader && pageHeaderPending) placePageHeader();
        const double room = footerTop - st.y;
        const double fresh = footerTop - st.bodyTop;
        if (b.section == nullptr && b.groupLevel > 0) {
            // a group starts: its headers are no longer repeated, and it moves to a
            // new page whole when it fits on one but not in what is left of this one
            for (int level = b.groupLevel - 1; level < int(openHeaders.size()); ++level) openHeaders[level].clear();
            const Group& grp = def.groups[b.groupLevel - 1];
            if (st.hasBody) {
                const double chain = heightOf(i, chainEnd(i) + 1); // headers with their first line
                bool move = chain > room;
                if (!move && grp.keepTogether) {
                    const double all = groupHeight(i, fresh);
                    move = all > room && all <= fresh;
                }
                if (move) newPage(b.row);
            }
            if (pageHeaderPending) placePageHeader();
            if (keepTree) {
                GroupNode node;
                node.caption = b.caption;
                node.level = b.groupLevel;
                node.page = pageIndex;
                node.y = st.y;
                treePath.resize(b.groupLevel - 1);
                std::vector<GroupNode>& siblings = treePath.empty() ? tree : treePath.back()->children;
                siblings.push_back(node);
                treePath.push_back(&siblings.back());
            }
            return advance();
        }
        if (b.section == nullptr) {
            // a row whose details are hidden
            for (size_t t = 0; t < b.pageContrib.size(); ++t) pageAcc[t].add(b.pageContrib[t]);
            lastTotals = b.totalsAfter;
            lastRow = b.row;
            return advance();
        }
        if (st.hasBody && b.height > room) {
            newPage(b.row);
        } else if (st.hasBody && b.section->area == Area::GroupHeader) {
            if (heightOf(i, chainEnd(i) + 1) > room) newPage(b.row);
        }
        if (!isReportHeader && pageHeaderPending) placePageHeader();
        place(b);
        if (!isReportHeader) st.hasBody = true;
        for (size_t t = 0; t < b.pageContrib.size(); ++t) pageAcc[t].add(b.pageContrib[t]);
        lastTotals = b.totalsAfter;
        if (b.row) lastRow = b.row;
        if (b.section->area == Area::GroupHeader) openHeaders[b.section->group - 1].push_back(b);
        if (b.section->area == Area::GroupFooter)
            for (int level = b.section->group - 1; level < int(openHeaders.size()); ++level)
                openHeaders[level].clear();
        if (b.section->newPageAfter && ensure(i + 1)) newPage(at(i + 1).row);
        return advance();
    }

private:
    // -------------------------------------------------------- bands not yet placed

    long long produced() const { return base + (long long)(window.size()); }
    Band& at(long long i) { return window[size_t(i - base)]; }

    // Whether band i exists, making bands until it does.
    bool ensure(long long i)
    {
        while (produced() <= i)
            if (!produce()) return false;
        return true;
    }

    bool advance()
    {
        ++next;
        while (base < next && !window.empty()) {
            window.pop_front();
            ++base;
        }
        return true;
    }

    double heightOf(long long from, long long to)
    {
        double h = 0;
        for (long long j = from; j <= to && ensure(j); ++j) h += at(j).height;
        return h;
    }

    // The last of the group headers that follow band i without a line between.
    long long chainEnd(long long i)
    {
        long long e = i;
        while (ensure(e + 1) && isGroupHeaderBand(at(e + 1))) ++e;
        return e;
    }

    // The height of the group starting at band i, or a height above `limit` once it is
    // known to be taller: no more of it is made than that.
    double groupHeight(long long i, double limit)
    {
        double h = 0;
        for (long long j = i; ensure(j); ++j) {
            h += at(j).height;
            const long long end = at(i).blockEnd;
            if ((end >= 0 && j >= end) || h > limit) break;
        }
        return h;
    }

    // -------------------------------------------------------- rows and groups

    void sortRows()
    {
        std::vector<const std::vector<db::Value>*>& rows = prep->sorted;
        rows.clear();
        rows.reserve(prep->data->rows.size());
        for (const auto& row : prep->data->rows) rows.push_back(&row);
        const int n = int(rows.size());
        const int g = int(def.groups.size());
        const int s = int(def.sorts.size());
        if (g + s == 0) return;
        // the keys of row r from k[r * w] on
        const int w = g + s;
        std::vector<db::Value> k(size_t(n) * w);
        Context keyCtx;
        keyCtx.formulas = &compiled.formulas;
        keyCtx.totals.assign(def.totals.size(), db::Value());
        for (int r = 0; r < n; ++r) {
            keyCtx.values = rows[r];
            db::Value* keys = k.data() + size_t(r) * w;
            for (int i = 0; i < g; ++i) keys[i] = compiled.groupKeys[i].value(keyCtx);
            for (int i = 0; i < s; ++i) keys[g + i] = compiled.sortKeys[i].value(keyCtx);
        }
        // a key that is a number or empty on every row compares as compareValues does,
        // on plain numbers read once
        std::vector<char> desc(w), numeric(w, 1);
        for (int i = 0; i < w; ++i) {
            desc[i] = prep->descending[i];
            for (int r = 0; r < n && numeric[i]; ++r) {
                const db::Value& v = k[size_t(r) * w + i];
                numeric[i] = v.isNull() || v.isNumber();
            }
        }
        std::vector<double> number(size_t(n) * w);
        std::vector<char> empty(size_t(n) * w);
        for (size_t j = 0; j < k.size(); ++j)
            if (numeric[j % w]) {
                empty[j] = k[j].isNull();
                if (!k[j].isNull()) number[j] = k[j].toDouble();
            }
        const auto three = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
        const auto before = [&](int a, int b) {
            for (int i = 0; i < w; ++i) {
                const size_t ia = size_t(a) * w + i, ib = size_t(b) * w + i;
                int c;
                if (numeric[i])
                    c = empty[ia] || empty[ib] ? three(!empty[ia], !empty[ib]) : three(number[ia], number[ib]);
                else
                    c = compareValues(k[ia], k[ib]);
                if (c != 0) return desc[i] ? c > 0 : c < 0;
            }
            return false;
        };
        std::vector<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        // rows mostly come in their order already: then they stay as they are
        if (std::is_sorted(order.begin(), order.end(), before)) return;
        std::stable_sort(order.begin(), order.end(), before);
        // rows in print order from here on
        std::vector<const std::vector<db::Value>*> sorted;
        sorted.reserve(n);
        for (int i : order) sorted.push_back(rows[i]);
        rows = std::move(sorted);
    }

    // Whether a total takes row r's value: every row, or only the first row of each
    // group of its level.
    bool counts(const Total& tot, const RowRef& r) const
    {
        if (tot.onChangeOf < 1 || tot.onChangeOf > int(def.groups.size())) return true;
        if (tot.running && tot.atGroupFooter) return false; // taken at the footer instead
        return r.change < tot.onChangeOf;
    }

    bool perGroup(const Total& tot) const
    {
        return tot.scope == Scope::Group && tot.group >= 1 && tot.group <= int(def.groups.size());
    }

    // Whole totals, a pass over the rows for each layer of them: a total that reads
    // another sees it complete.
    void wholeTotals()
    {
        const int t = int(def.totals.size());
        whole.assign(t, {});
        std::vector<bool> done(t, false);
        int layers = 0;
        for (int i = 0; i < t; ++i)
            if (!def.totals[i].running) layers = std::max(layers, compiled.totalLayer[i] + 1);
        for (int layer = 0; layer < layers; ++layer) {
            std::vector<int> now;
            for (int i : compiled.totalsInOrder)
                if (!def.totals[i].running && compiled.totalLayer[i] == layer) now.push_back(i);
            if (now.empty()) continue;
            std::vector<std::vector<Accumulator>> a(t);
            std::vector<int> shown(t, -1); // the instance whose whole total the context holds
            RowReader rowsIn(*prep);
            while (RowPtr r = rowsIn.next()) {
                ctx.row = r;
                for (int j = 0; j < t; ++j) {
                    if (!done[j]) continue;
                    const int instance = perGroup(def.totals[j]) ? r->instance[def.totals[j].group - 1] : 0;
                    if (shown[j] == instance) continue;
                    ctx.totals[j] = whole[j][instance];
                    shown[j] = instance;
                }
                for (int i : now) {
                    const Total& tot = def.totals[i];
                    const int instance = perGroup(tot) ? r->instance[tot.group - 1] : 0;
                    if (int(a[i].size()) <= instance) a[i].resize(instance + 1);
                    if (counts(tot, *r)) {
                        a[i][instance].op = tot.op;
                        a[i][instance].add(compiled.totals[i].value(ctx));
                    }
                }
            }
            for (int i : now) {
                // every instance has its total, those that took no value too
                Accumulator none;
                none.op = def.totals[i].op;
                whole[i].reserve(std::max<size_t>(a[i].size(), 1));
                for (auto& x : a[i]) {
                    x.op = def.totals[i].op;
                    whole[i].push_back(x.value());
                }
                if (whole[i].empty() && !perGroup(def.totals[i])) whole[i].push_back(none.value());
                done[i] = true;
            }
        }
        ctx.row.reset();
    }

    // What formulas see as totals at row r: running totals as accumulated, whole totals
    // for the scope instance of the row.
    void refreshTotals(const RowPtr& r)
    {
        ctx.row = r;
        if (overrideTotals) {
            ctx.totals = *overrideTotals;
            return;
        }
        for (size_t i = 0; i < def.totals.size(); ++i) {
            const Total& tot = def.totals[i];
            if (tot.running) {
                ctx.totals[i] = acc[i].value();
            } else if (perGroup(tot)) {
                ctx.totals[i] = r ? whole[i][r->instance[tot.group - 1]] : db::Value();
            } else {
                ctx.totals[i] = whole[i].empty() ? db::Value() : whole[i][0];
            }
        }
    }

    QString captionAt(int level, const RowPtr& r)
    {
        refreshTotals(r);
        if (!compiled.groupCaptions[level].isEmpty())
            return formatValue(compiled.groupCaptions[level].value(ctx), {}, false);
        return formatValue(r->keys[level], {}, false);
    }

    // One bar or slice per group, from the group's first row: a pass over the rows.
    void buildCharts()
    {
        if (compiled.chartValues.empty()) return;
        std::unordered_map<const ReportObject*, std::shared_ptr<ChartTable>> tables;
        for (auto& [obj, value] : compiled.chartValues) {
            if (obj->chartGroup - 1 >= int(def.groups.size())) continue;
            auto table = std::make_shared<ChartTable>(obj->chart ? *obj->chart : ChartTable());
            table->labels.clear();
            table->values.clear();
            tables[obj] = table;
        }
        RowReader rowsIn(*prep);
        while (RowPtr r = rowsIn.next())
            for (auto& [obj, table] : tables) {
                const int level = obj->chartGroup - 1;
                if (r->change > level) continue;
                table->labels << captionAt(level, r);
                refreshTotals(r);
                table->values.push_back({compiled.chartValues.at(obj).value(ctx).toDouble()});
            }
        for (auto& [obj, table] : tables) charts[obj] = table;
        ctx.row.reset();
    }

    // -------------------------------------------------------- bands

    Prepared::Measured& metrics(const FontSpec& f)
    {
        for (Prepared::Measured& m : fm)
            if (m.font.points == f.points && m.font.bold == f.bold && m.font.italic == f.italic
                && m.font.family == f.family)
                return m;
        fm.push_back({f, QFontMetricsF(fontFor(f)), {}, {}});
        return fm.back();
    }

    std::vector<const Section*> sectionsOf(Area area, int group = 0) const
    {
        std::vector<const Section*> out;
        for (auto& s : def.sections)
            if (s.area == area && s.group == group && s.visible) out.push_back(&s);
        return out;
    }

    Band prepare(const Section& s, const RowPtr& r)
    {
        refreshTotals(r);
        Band b;
        b.section = &s;
        b.row = r;
        b.items.reserve(s.objects.size() + 1); // and a background
        std::vector<std::pair<size_t, const QString*>> following; // items placed after another's text
        std::vector<std::pair<size_t, double>> grown;             // texts taller than designed, by how much
        for (const ReportObject& o : s.objects) {
            if (!o.visible || (!o.suppressIf.isEmpty() && holds(&o))) continue;
            const bool spansDown = (o.kind == ObjectKind::Box || o.kind == ObjectKind::Line) && !o.endSection.isEmpty()
                                && compareNoCase(o.endSection, s.name) != 0;
            if (spansDown) {
                b.spans.push_back(&o);
                continue;
            }
            PlacedItem it;
            it.rect = o.rect;
            it.role = o.role;
            it.section = s.name;
            switch (o.kind) {
            case ObjectKind::Text:
            case ObjectKind::Field:
            case ObjectKind::Special:
                it.kind = PlacedItem::Kind::Text;
                it.font = o.font;
                if (!o.boldIf.isEmpty())
                    if (auto bf = compiled.bold.find(&o); bf != compiled.bold.end() && bf->second.truth(ctx) == true)
                        it.font.bold = true;
                it.align = o.align;
                it.textColour = o.textColour;
                it.wrap = o.canGrow;
                if (o.kind == ObjectKind::Text) {
                    it.text = o.text;
                } else if (o.kind == ObjectKind::Field) {
                    bool useOther = false;
                    if (!o.otherFormatIf.isEmpty()) {
                        const auto other = compiled.otherFormat.find(&o);
                        useOther = other != compiled.otherFormat.end() && other->second.truth(ctx) == true;
                    }
                    it.text = formatValue(compiled.fields.at(&o).value(ctx), useOther ? o.otherFormat : o.format,
                                          o.blankWhenZero);
                } else {
                    switch (o.special) {
                    case Special::PageNofM: it.text = o.text; b.pageTexts.push_back(int(b.items.size())); break;
                    case Special::PrintDate: it.text = printDate.toString(o.text.isEmpty() ? QStringLiteral("dd-MM-yyyy") : o.text); break;
                    case Special::RecordNumber: it.text = QString::number(r ? r->index + 1 : 0); break;
                    case Special::GroupNumber:
                        it.text = def.groups.empty() || !r ? QString() : QString::number(r->instance.back() + 1);
                        break;
                    }
                }
                // a text longer than its box is never cut: it wraps and grows as one
                // designed to grow does (a page number is set later and keeps its box)
                if (!o.canGrow && !it.text.isEmpty() && o.kind != ObjectKind::Special
                    && !metrics(o.font).fitsIn(it.text, o.rect.width()))
                    it.wrap = true;
                if (it.wrap && !it.text.isEmpty()) {
                    Prepared::Measured& measured = metrics(o.font);
                    const QFontMetricsF& fm = measured.metrics;
                    // a text that fits on one line is laid out and drawn as one line: the
                    // same place, without the cost of wrapping it
                    const bool oneLine = !it.text.contains(u'\n') && measured.width(it.text) <= o.rect.width();
                    if (oneLine) it.wrap = false;
                    double h = std::ceil(fm.height());
                    if (!oneLine) {
                        const QRectF area(0, 0, o.rect.width(), 1e7);
                        QRectF m = fm.boundingRect(area, Qt::TextWordWrap | Qt::AlignLeft, it.text);
                        h = std::ceil(m.height());
                        // a word longer than the line (an e-mail address) would run out of its
                        // box: it is broken where it must be, the others still between words
                        if (m.width() > o.rect.width() + 0.5) {
                            it.wrapAnywhere = true;
                            const LastLine last = lastLineOf(it.text, o.font, o.rect.width(), true);
                            h = std::ceil(last.top + last.height);
                        }
                    }
                    if (h > o.rect.height()) {
                        grown.push_back({b.items.size(), h - o.rect.height()});
                        it.rect.setHeight(h);
                    }
                }
                break;
            case ObjectKind::Box:
            case ObjectKind::Line:
                it.kind = o.kind == ObjectKind::Box ? PlacedItem::Kind::Box : PlacedItem::Kind::Line;
                it.lineColour = o.lineColour;
                it.lineWidth = o.lineWidth;
                it.lineStyle = o.lineStyle;
                it.fill = o.fill;
                break;
            case ObjectKind::Picture:
                it.kind = PlacedItem::Kind::Picture;
                it.picture = o.picture;
                break;
            case ObjectKind::Chart: {
                it.kind = PlacedItem::Kind::Chart;
                auto c = charts.find(&o);
                if (c != charts.end()) it.chart = c->second;
                else if (o.chart) it.chart = o.chart;
                break;
            }
            }
            if (o.onlyOnRepeat) b.onlyOnRepeat.push_back(int(b.items.size()));
            if (!o.after.isEmpty() && it.kind == PlacedItem::Kind::Text) following.push_back({b.items.size(), &o.after});
            if (o.notOnFirstPage) b.notOnFirst.push_back(int(b.items.size()));
            if (o.notOnLastPage) b.notOnLast.push_back(int(b.items.size()));
            b.items.push_back(std::move(it));
        }
        // where each text that follows another stands from the top left of that one, which
        // may yet move down below a grown text
        struct Follow {
            size_t item, lead;
            QPointF at;
        };
        std::vector<Follow> follows;
        for (const auto& [i, role] : following) {
            const auto lead = std::find_if(b.items.begin(), b.items.end(), [&](const PlacedItem& x) {
                return x.kind == PlacedItem::Kind::Text && x.role == *role && x.align == Align::Left;
            });
            if (lead == b.items.end()) continue;
            PlacedItem& l = *lead;
            const size_t li = size_t(lead - b.items.begin());
            const double dy = b.items[i].rect.top() - l.rect.top();
            if (!l.wrap) {
                const double w = l.text.isEmpty() ? 0 : std::min(l.rect.width(), metrics(l.font).width(l.text + u' '));
                follows.push_back({i, li, QPointF(w, dy)});
                continue;
            }
            // after a wrapped text: on its last line where there is room, else on a line of
            // its own under it, which the text's box takes in
            const LastLine last = lastLineOf(l);
            const double space = metrics(l.font).width(QStringLiteral(" "));
            if (last.width + space + metrics(b.items[i].font).width(b.items[i].text) <= l.rect.width()) {
                follows.push_back({i, li, QPointF(last.width + space, last.top + dy)});
                continue;
            }
            follows.push_back({i, li, QPointF(0, last.top + last.height + dy)});
            const double need = last.top + 2 * last.height - l.rect.height();
            if (need > 0) {
                const auto g = std::find_if(grown.begin(), grown.end(), [&](const auto& x) { return x.first == li; });
                if (g != grown.end()) g->second += need;
                else grown.push_back({li, need});
                l.rect.setHeight(l.rect.height() + need);
            }
        }
        const std::vector<double> moved = pushBelowGrown(b.items, grown, s.height, b.growth);
        for (const Follow& f : follows) b.items[f.item].rect.moveTopLeft(b.items[f.lead].rect.topLeft() + f.at);
        b.growth = std::max(0.0, b.growth);
        b.height = s.height + b.growth;
        if (b.growth > 0) {
            // rules and boxes that reach the foot of the section stretch with it
            for (size_t i = 0; i < b.items.size(); ++i) {
                PlacedItem& it = b.items[i];
                if ((it.kind == PlacedItem::Kind::Box || it.kind == PlacedItem::Kind::Line) && moved[i] == 0
                    && std::max(it.rect.top(), it.rect.bottom()) >= s.height - 1)
                    it.rect.setBottom(it.rect.bottom() + b.growth);
            }
        }
        if (s.background != transparent) {
            PlacedItem bg;
            bg.kind = PlacedItem::Kind::Box;
            bg.rect = QRectF(0, 0, def.bodyWidth(), b.height);
            bg.fill = s.background;
            bg.lineColour = transparent;
            bg.section = s.name;
            b.items.insert(b.items.begin(), std::move(bg));
            for (auto& i : b.pageTexts) ++i;
            for (auto& i : b.onlyOnRepeat) ++i;
            for (auto& i : b.notOnFirst) ++i;
            for (auto& i : b.notOnLast) ++i;
        }
        b.totalsAfter = ctx.totals;
        return b;
    }

    // Whether the suppress condition of a section or object holds at the current row.
    bool holds(const void* what)
    {
        const auto f = compiled.suppress.find(what);
        return f != compiled.suppress.end() && f->second.truth(ctx) == true;
    }

    void addSections(Area area, int group, const RowPtr& r)
    {
        for (const Section* s : sectionsOf(area, group)) {
            if (!s->suppressIf.isEmpty()) {
                refreshTotals(r);
                if (holds(s)) continue;
            }
            push(prepare(*s, r));
        }
    }

    // Makes the next bands: the report header, one row's, or the closing ones; false
    // when all are made.
    bool produce()
    {
        switch (stage) {
        case Stage::Header:
            // a band carries its row's values for page totals only where the report has them
            contribSize = std::any_of(def.totals.begin(), def.totals.end(),
                                      [](const Total& t) { return t.scope == Scope::Page; })
                              ? def.totals.size()
                              : 0;
            openMarker.assign(def.groups.size(), -1);
            addSections(Area::ReportHeader, 0, peek());
            stage = Stage::Rows;
            return true;
        case Stage::Rows:
            if (RowPtr r = take()) {
                produceRow(r);
                return true;
            }
            if (prevRow) closeGroups(0, prevRow);
            addSections(Area::ReportFooter, 0, prevRow);
            stage = Stage::Done;
            return true;
        case Stage::Done: break;
        }
        return false;
    }

    // The row to make bands from next, read but not yet taken.
    const RowPtr& peek()
    {
        if (!peeked && !rowsEnded) {
            peeked = reader.next();
            rowsEnded = !peeked;
        }
        return peeked;
    }

    RowPtr take()
    {
        peek();
        return std::move(peeked);
    }

    void push(Band&& b) { window.push_back(std::move(b)); }

    void closeGroups(int fromLevel, const RowPtr& lastRow)
    {
        for (int level = int(def.groups.size()) - 1; level >= fromLevel; --level) {
            // running totals taken where this level's footer prints
            std::vector<db::Value> contrib(contribSize);
            bool taken = false;
            for (int t : compiled.totalsInOrder) {
                const Total& tot = def.totals[t];
                if (!tot.running || !tot.atGroupFooter || tot.onChangeOf != level + 1) continue;
                if (!taken) refreshTotals(lastRow);
                taken = true;
                const db::Value v = compiled.totals[t].value(ctx);
                acc[t].add(v);
                ctx.totals[t] = acc[t].value();
                if (tot.scope == Scope::Page) contrib[t] = v;
            }
            const long long before = produced();
            addSections(Area::GroupFooter, level + 1, lastRow);
            if (taken) {
                if (produced() == before) {
                    Band empty;
                    empty.row = lastRow;
                    empty.totalsAfter = ctx.totals;
                    empty.groupLevel = -1;
                    push(std::move(empty));
                }
                at(before).pageContrib = std::move(contrib);
            }
            if (openMarker[level] >= base) at(openMarker[level]).blockEnd = produced() - 1;
        }
    }

    void produceRow(const RowPtr& r)
    {
        const int g = int(def.groups.size());
        const int c = r->change;
        if (prevRow && c < g) closeGroups(c, prevRow);
        for (int level = c; level < g; ++level) {
            for (size_t t = 0; t < def.totals.size(); ++t)
                if (def.totals[t].scope == Scope::Group && def.totals[t].group >= level + 1) acc[t].reset();
            Band marker;
            marker.groupLevel = level + 1;
            marker.row = r;
            marker.caption = captionAt(level, r);
            marker.totalsAfter = ctx.totals;
            openMarker[level] = produced();
            push(std::move(marker));
            addSections(Area::GroupHeader, level + 1, r);
        }
        refreshTotals(r);
        std::vector<db::Value> contrib(contribSize);
        for (int t : compiled.totalsInOrder) {
            if (!def.totals[t].running || !counts(def.totals[t], *r)) continue;
            const db::Value v = compiled.totals[t].value(ctx);
            acc[t].add(v);
            ctx.totals[t] = acc[t].value(); // a total that reads this one sees this row in it
            if (def.totals[t].scope == Scope::Page) contrib[t] = v;
        }
        const long long before = produced();
        addSections(Area::Details, 0, r);
        if (produced() == before) {
            // the row still counts for page totals when its details are hidden
            Band empty;
            empty.row = r;
            empty.totalsAfter = ctx.totals;
            empty.pageContrib = std::move(contrib);
            empty.groupLevel = -1;
            push(std::move(empty));
        } else {
            at(before).pageContrib = std::move(contrib);
        }
        prevRow = r;
        recordCount = int(r->index + 1);
    }

    // -------------------------------------------------------- pages

    struct PageState {
        double y = 0;
        double bodyTop = 0;
        bool hasBody = false;
        std::vector<PlacedItem> underlay;
        std::vector<int> notOnLast;
        std::vector<std::pair<int, QString>> pageTexts;
    };

    // The room the page footer takes at the foot of every page: as designed, or more
    // where its texts (the organisation's lines) wrap.
    double pageFooterHeight(const RowPtr& row, const std::vector<db::Value>& totals)
    {
        double h = 0;
        for (const Section* s : sectionsOf(Area::PageFooter)) h += std::max(s->height, prepareAt(*s, row, totals).height);
        return h;
    }

    void place(const Band& b, bool repeated = false)
    {
        Page& page = cur;
        const double x0 = def.page.left;
        const double y0 = st.y;
        const size_t base = page.items.size();
        for (const PlacedItem& i : b.items) {
            page.items.push_back(i);
            page.items.back().rect.translate(x0, y0);
        }
        if (!repeated)
            for (int i : b.onlyOnRepeat) blank(page.items[base + i]);
        const bool first = pageIndex == 0;
        for (int i : b.notOnFirst)
            if (first) blank(page.items[base + i]);
        for (int i : b.notOnLast) st.notOnLast.push_back(int(base + i));
        for (int i : b.pageTexts) st.pageTexts.push_back({int(base + i), page.items[base + i].text});
        if (b.section && b.section->area == Area::ReportFooter) footersPlaced.push_back(b.section);
        // spans ending here, then spans starting here
        if (b.section) {
            for (size_t k = 0; k < open.size();) {
                if (compareNoCase(open[k].object->endSection, b.section->name) == 0) {
                    closeSpan(open[k], y0 + open[k].object->endY);
                    open.erase(open.begin() + k);
                } else {
                    ++k;
                }
            }
            for (const ReportObject* o : b.spans) open.push_back({o, b.section, x0 + o->rect.left(), y0 + o->rect.top()});
        }
        st.y += b.height;
    }

    void closeSpan(const Span& s, double bottom)
    {
        PlacedItem it;
        const ReportObject& o = *s.object;
        it.kind = o.kind == ObjectKind::Box ? PlacedItem::Kind::Box : PlacedItem::Kind::Line;
        it.role = o.role;
        it.section = s.section->name;
        it.lineColour = o.lineColour;
        it.lineWidth = o.lineWidth;
        it.lineStyle = o.lineStyle;
        it.fill = o.fill;
        if (o.kind == ObjectKind::Box) it.rect = QRectF(s.x, s.top, o.rect.width(), std::max(0.0, bottom - s.top));
        else it.rect = QRectF(QPointF(s.x, s.top), QPointF(s.x + o.rect.width(), bottom));
        st.underlay.push_back(std::move(it));
    }

    Band prepareAt(const Section& s, const RowPtr& row, const std::vector<db::Value>& totals)
    {
        // page headers and footers see the totals as they stand where they print; the
        // bands still to be made go on from the context as it was
        RowPtr keptRow = ctx.row;
        std::vector<db::Value> keptTotals = ctx.totals;
        overrideTotals = &totals;
        Band b = prepare(s, row);
        overrideTotals = nullptr;
        ctx.row = std::move(keptRow);
        ctx.totals = std::move(keptTotals);
        return b;
    }

    void newPage(const RowPtr& nextRow)
    {
        finishPage(lastRow, lastTotals);
        startPage(nextRow, lastTotals);
    }

    void startPage(const RowPtr& nextRow, const std::vector<db::Value>& totalsBefore)
    {
        // the page before is not the last one: it goes as it is
        if (held) handOn();
        ++pageIndex;
        cur = Page();
        st = PageState();
        st.y = def.page.top;
        pageAcc.assign(def.totals.size(), Accumulator());
        for (size_t i = 0; i < def.totals.size(); ++i) pageAcc[i].op = def.totals[i].op;
        pageHeaderPending = true;
        pendingRow = nextRow;
        pendingTotals = totalsBefore;
    }

    void handOn()
    {
        Page p = std::move(*held);
        held.reset();
        if (sink) sink(pageIndex, std::move(p));
    }

    void placePageHeader()
    {
        pageHeaderPending = false;
        std::vector<db::Value> t = pendingTotals;
        applyPageTotals(t);
        for (const Section* s : sectionsOf(Area::PageHeader)) place(prepareAt(*s, pendingRow, t));
        st.bodyTop = st.y;
        // boxes and rules that ran off the last page go on from the top of the body
        for (auto& s : carried) open.push_back({s.object, s.section, s.x, st.y});
        carried.clear();
        // open groups that want their header again
        for (int level = 0; level < int(openHeaders.size()); ++level) {
            if (!def.groups[level].repeatHeader) continue;
            for (const Band& b : openHeaders[level]) place(b, true);
        }
    }

    void applyPageTotals(std::vector<db::Value>& t) const
    {
        for (size_t i = 0; i < def.totals.size(); ++i)
            if (def.totals[i].scope == Scope::Page && def.totals[i].running) t[i] = pageAcc[i].value();
    }

    void finishPage(const RowPtr& lastRow, const std::vector<db::Value>& totalsNow)
    {
        if (pageHeaderPending) placePageHeader();
        std::vector<db::Value> t = totalsNow;
        applyPageTotals(t);
        // spans that do not end in the page footer stop at the foot of the body
        std::vector<Span> endsInFooter;
        for (auto& s : open) {
            const Section* end = def.findSection(s.object->endSection);
            if (end && end->area == Area::PageFooter && end->visible) endsInFooter.push_back(s);
            else if (std::find(footersPlaced.begin(), footersPlaced.end(), end) != footersPlaced.end()) {
                // what it ran down to printed on an earlier page: on a page of the report's
                // last bands it frames the headings alone
                closeSpan(s, std::max(s.top, st.bodyTop));
            } else {
                closeSpan(s, footerTop);
                if (s.section->area != Area::PageHeader) carried.push_back(s); // a page header opens its own
            }
        }
        open = endsInFooter;
        st.y = footerTop;
        for (const Section* s : sectionsOf(Area::PageFooter)) place(prepareAt(*s, lastRow, t));
        for (auto& s : open) closeSpan(s, footerTop);
        open.clear();
        Page& page = cur;
        page.items.insert(page.items.begin(), std::make_move_iterator(st.underlay.begin()),
                          std::make_move_iterator(st.underlay.end()));
        const int shift = int(st.underlay.size());
        const QString number = QString::number(pageIndex + 1), total = QString::number(totalPages);
        for (auto& [i, pattern] : st.pageTexts) {
            QString& text = page.items[i + shift].text;
            text = pattern;
            text.replace(QStringLiteral("%p"), number);
            text.replace(QStringLiteral("%P"), total);
        }
        heldDrops.clear();
        for (int i : st.notOnLast) heldDrops.push_back(i + shift);
        held = std::move(cur);
        cur = Page();
    }

    // The last page drops its "carried forward" lines.
    void finish()
    {
        finishPage(lastRow, lastTotals);
        for (int i : heldDrops) blank(held->items[i]);
        handOn();
    }

    bool isGroupHeaderBand(const Band& b) const
    {
        return b.section == nullptr ? b.groupLevel > 0 : b.section->area == Area::GroupHeader;
    }

    // shared by every pass
    std::shared_ptr<Prepared> prep;
    const ReportDefinition& def;
    Compiled& compiled;
    const QDate& printDate;
    std::vector<std::vector<db::Value>>& whole;
    std::unordered_map<const ReportObject*, std::shared_ptr<const ChartTable>>& charts;
    std::deque<Prepared::Measured>& fm;

    // this pass
    Context ctx;
    std::vector<Accumulator> acc, pageAcc;
    enum class Stage { Header, Rows, Done } stage = Stage::Header;
    RowReader reader;
    RowPtr peeked, prevRow;
    bool rowsEnded = false;
    size_t contribSize = 0;
    std::vector<long long> openMarker;
    std::deque<Band> window; // bands made, from `base` on
    long long base = 0;
    long long next = 0; // the band to place next
    double footerTop = 0;
    Page cur;
    std::optional<Page> held; // finished, handed on once it is known whether it is the last
    std::vector<int> heldDrops;
    PageState st;
    std::vector<Span> open, carried;
    std::vector<const Section*> footersPlaced; // the report footer's bands placed so far
    std::vector<std::vector<Band>> openHeaders;
    std::vector<GroupNode*> treePath;
    bool pageHeaderPending = false;
    RowPtr pendingRow;
    std::vector<db::Value> pendingTotals;
    const std::vector<db::Value>* overrideTotals = nullptr;
    std::vector<db::Value> lastTotals;
    RowPtr lastRow;
};

// The memory a report's rows may take, their values, texts and keys together; past it
// they go to the data file. A source keeps a value in 16 bytes, a text repeated down its
// column once, so some four million values fit: a detailed estimate of 150,000 lines.
constexpr size_t kBytesInMemory = 64 * 1024 * 1024;

// Points to lay out again from: one every few pages, the few growing further apart as
// the report grows, so that their number stays below twice this.
constexpr int kMarks = 64;

} // namespace

struct PagedReport::State {
    std::shared_ptr<Prepared> prep;
    std::vector<std::pair<int, Layouter>> marks; // the first page still to come, the layout there
    int pages = 0;
    int markEvery = 1;
    // the layout after the page asked for last, so that the next one costs one page
    std::optional<std::pair<int, Layouter>> live;
};

namespace {

std::shared_ptr<const PagedReport> layOutPrepared(const std::shared_ptr<Prepared>& prep)
{
    auto state = std::make_shared<PagedReport::State>();
    state->prep = prep;
    Layouter first(prep);
    if (!prep->ordered) first.sortInMemory();
    first.prepare();
    first.keepTree = true;
    first.begin();
    auto& marks = state->marks;
    marks.emplace_back(first.pageIndex, first.mark());
    while (first.step()) {
        if (first.pageIndex < marks.back().first + state->markEvery) continue;
        marks.emplace_back(first.pageIndex, first.mark());
        if (int(marks.size()) < 2 * kMarks) continue;
        // every other point goes
        std::vector<std::pair<int, Layouter>> kept;
        for (size_t i = 0; i < marks.size(); i += 2) kept.push_back(std::move(marks[i]));
        marks.swap(kept);
        state->markEvery *= 2;
    }
    state->pages = first.pageIndex + 1;
    auto out = std::make_shared<PagedReport>(state);
    out->pageSize = QSizeF(prep->def.page.width, prep->def.page.height);
    out->groupTree = std::move(first.tree);
    out->recordCount = first.recordCount;
    return out;
}

// Rows a source kept, back in memory in the order they were read.
std::shared_ptr<const RowSet> readBack(const OrderedRows& kept, const FetchRequest& request)
{
    std::vector<std::pair<long long, std::vector<db::Value>>> all;
    auto in = kept.open(0);
    std::vector<db::Value> row;
    long long fetched = 0;
    while (in->next(row, fetched)) all.emplace_back(fetched, row);
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto out = std::make_shared<RowSet>();
    for (auto& f : request.fields) out->columns.push_back(f.table + u'.' + f.column);
    out->rows.reserve(all.size());
    for (auto& [f, r] : all) out->rows.push_back(std::move(r));
    return out;
}

// The fields a report may read summed over the rows alike in every other field. Where
// no detail prints and a field is read only by sums within the innermost group, one row
// for each set of rows alike in the rest lays out the same pages as all of them: group
// headers and footers print the same values, totals taken once per group take the same
// ones, and a minimum or maximum over rows alike is the same over one of them. Fields
// that nothing prints or computes with do not set rows apart.
struct Summing {
    std::vector<int> summed, unread;
};
Summing summableFields(const ReportDefinition& def, const FetchRequest& request)
{
    const int g = int(def.groups.size());
    if (g == 0) return {};
    for (auto& s : def.sections) {
        if (s.area == Area::Details && s.visible) return {};
        for (auto& o : s.objects)
            if (o.kind == ObjectKind::Special && o.special == Special::RecordNumber) return {};
    }
    const auto slotOf = [&](const Formula::FieldName& f) {
        for (int i = 0; i < int(request.fields.size()); ++i)
            if (compareNoCase(request.fields[i].table, f.table) == 0
                && compareNoCase(request.fields[i].column, f.column) == 0)
                return i;
        return -1;
    };
    std::vector<char> summed(request.fields.size(), 0), readOtherwise(request.fields.size(), 0);
    std::vector<char> formulaRead(def.formulas.size(), 0);
    std::vector<int> formulasToRead;
    const auto reads = [&](const QString& text) {
        if (text.trimmed().isEmpty()) return;
        const Formula f = Formula::parse(text);
        for (auto& field : f.fields())
            if (const int i = slotOf(field); i >= 0) readOtherwise[i] = 1;
        for (auto& name : f.formulaFieldRefs())
            if (const int i = formulaIndexOf(def, name); i >= 0 && !formulaRead[i]) {
                formulaRead[i] = 1;
                formulasToRead.push_back(i);
            }
    };
    for (auto& t : def.totals) {
        if (t.scope == Scope::Page) return {}; // pages add up every row
        const bool perRow = t.onChangeOf < 1 || t.onChangeOf > g;
        if (perRow && t.op == TotalOp::Sum && t.scope == Scope::Group && t.group == g) {
            // a sum of one field alone
            const auto fields = Formula::parse(t.source).fields();
            if (fields.size() == 1
                && compareNoCase(t.source.trimmed(),
                                 u'{' + fields[0].table + u'.' + fields[0].column + u'}') == 0) {
                if (const int i = slotOf(fields[0]); i >= 0) summed[i] = 1;
                continue;
            }
        }
        if (perRow && t.op != TotalOp::Minimum && t.op != TotalOp::Maximum) return {}; // counts every row
        reads(t.source);
    }
    def.forEachPartText(reads);
    reads(request.selection.canonicalText());
    // the formula fields read, and those they read; the others are left aside
    while (!formulasToRead.empty()) {
        const int i = formulasToRead.back();
        formulasToRead.pop_back();
        reads(def.formulas[i].text);
    }
    Summing out;
    for (int i = 0; i < int(summed.size()); ++i) {
        if (summed[i] && readOtherwise[i]) return {}; // its sum would miss rows merged by the others
        if (summed[i]) out.summed.push_back(i);
        if (!summed[i] && !readOtherwise[i]) out.unread.push_back(i);
    }
    if (out.summed.empty() || out.summed.size() + out.unread.size() == request.fields.size()) return {};
    return out;
}

// Whether anything but the record selection reads the rows. Where nothing does, and no
// detail, group, sort or total is made from them, no rows lay out the same pages.
bool rowsRead(const ReportDefinition& def)
{
    if (!def.groups.empty() || !def.sorts.empty() || !def.totals.empty()) return true;
    const auto reads = [](const QString& text) {
        return !text.trimmed().isEmpty() && !Formula::parse(text).fields().empty();
    };
    for (auto& f : def.formulas)
        if (reads(f.text)) return true;
    for (auto& s : def.sections) {
        if (s.area == Area::Details || reads(s.suppressIf)) return true;
        for (auto& o : s.objects) {
            if (o.kind == ObjectKind::Special && (o.special == Special::RecordNumber || o.special == Special::GroupNumber))
                return true;
            if ((o.kind == ObjectKind::Field && reads(o.source)) || (o.kind == ObjectKind::Chart && o.chartGroup > 0)
                || reads(o.suppressIf) || reads(o.boldIf) || reads(o.otherFormatIf))
                return true;
        }
    }
    return false;
}

// The innermost groups of the rows as they are read, by a row's first `groups` keys. A
// row of a group met before is seen as it comes where its keys are of the kinds the
// earlier row's were, so that the reading can stop there; any other once all are read,
// as the report sorts them.
class SingleGroups {
public:
    explicit SingleGroups(int groups) : g(size_t(groups)) {}

    // False once a row falls in a group met before.
    bool add(const std::vector<db::Value>& keys)
    {
        const size_t r = rows++;
        kept.insert(kept.end(), keys.begin(), keys.begin() + long(g));
        const size_t h = hashOf(r);
        for (auto [it, end] = seen.equal_range(h); it != end; ++it)
            if (compare(it->second, r) == 0) return !(repeated = true);
        seen.emplace(h, r);
        return true;
    }

    // Whether no two rows fall in the same group, so that each stands for all the rows
    // of its group.
    bool single() const
    {
        if (repeated) return false;
        std::vector<size_t> order(rows);
        std::iota(order.begin(), order.end(), size_t(0));
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return compare(a, b) < 0; });
        for (size_t i = 1; i < order.size(); ++i)
            if (compare(order[i - 1], order[i]) == 0) return false;
        return true;
    }

private:
    int compare(size_t a, size_t b) const
    {
        for (size_t i = 0; i < g; ++i)
            if (const int c = compareValues(kept[a * g + i], kept[b * g + i]); c != 0) return c;
        return 0;
    }
    // The same for rows whose keys are alike and of one kind, texts whatever their case.
    size_t hashOf(size_t r) const
    {
        size_t h = 0;
        for (size_t i = 0; i < g; ++i) {
            const db::Value& v = kept[r * g + i];
            size_t x = v.type() == db::Value::Null ? 1 : 0;
            if (v.isNumber()) x = std::hash<double>()(v.toDouble() + 0.0);
            else if (v.type() == db::Value::Date)
                x = std::hash<qint64>()(v.datePart().toJulianDay() * 86400000 + v.timePart().msecsSinceStartOfDay());
            else if (v.type() == db::Value::Text)
                for (const QChar c : v.textValue()) x = x * 31 + c.toCaseFolded().unicode();
            h = h * 1000003 ^ x;
        }
        return h;
    }

    const size_t g;
    size_t rows = 0;
    bool repeated = false;
    std::vector<db::Value> kept; // g keys a row
    std::unordered_multimap<size_t, size_t> seen; // a hash of a row's keys, the row
};

} // namespace

std::shared_ptr<const PagedReport> layOut(const ReportDefinition& def, const FetchRequest& request,
                                          DataSource& source, SavedRows& saved, const QDate& printDate)
{
    const Summing summable = summableFields(def, request);
    if (!saved.summed.empty() && saved.summed != summable.summed) saved = {}; // rows summed as the report no longer may
    for (;;) {
        auto prep = std::make_shared<Prepared>(def, request, printDate);
        if (!saved.rows && !saved.ordered && !rowsRead(def)) {
            auto none = std::make_shared<RowSet>();
            for (auto& f : request.fields) none->columns.push_back(f.table + u'.' + f.column);
            saved.rows = std::move(none);
        }
        if (!saved.rows && !saved.ordered) {
            Context keyCtx;
            keyCtx.formulas = &prep->compiled.formulas;
            keyCtx.totals.assign(def.totals.size(), db::Value());
            const Compiled& c = prep->compiled;
            const KeysOf keysOf = [&](const std::vector<db::Value>& row, std::vector<db::Value>& keys) {
                keyCtx.values = &row;
                size_t i = 0;
                for (auto& k : c.groupKeys) keys[i++] = k.value(keyCtx);
                for (auto& k : c.sortKeys) keys[i++] = k.value(keyCtx);
                keyCtx.values = nullptr;
            };
            RowSet few;
            if (!summable.summed.empty()) {
                // the rows summed by the source, kept when each is a group of its own: the
                // reading stops at the first row of a group met before
                FetchRequest summing = request;
                summing.summed = summable.summed;
                summing.unread = summable.unread;
                SingleGroups groups(int(def.groups.size()));
                auto summed = source.fetchOrdered(summing, keysOf, prep->descending, kBytesInMemory, few,
                                                  [&](const std::vector<db::Value>& keys) { return groups.add(keys); });
                if (groups.single()) {
                    if (summed) saved.ordered = std::move(summed);
                    else saved.rows = std::make_shared<const RowSet>(std::move(few));
                    saved.summed = summable.summed;
                }
                few = RowSet();
            }
            if (!saved.rows && !saved.ordered) {
                saved.ordered = source.fetchOrdered(request, keysOf, prep->descending, kBytesInMemory, few, {});
                if (!saved.ordered) saved.rows = std::make_shared<const RowSet>(std::move(few));
                saved.summed.clear();
            }
        }
        prep->ordered = saved.ordered;
        prep->data = saved.rows;
        try {
            return layOutPrepared(prep);
        } catch (const Unordered&) {
            // the source orders some keys otherwise than the report compares them: the
            // rows are sorted here
            saved.rows = readBack(*saved.ordered, request);
            saved.ordered.reset();
        }
    }
}

PagedReport::PagedReport(std::shared_ptr<State> s) : state(std::move(s)) {}

int PagedReport::pageCount() const { return state->pages; }

void PagedReport::forEachPage(int firstPage, const std::function<bool(int, Page&)>& visit) const
{
    if (firstPage >= state->pages) return;
    firstPage = std::max(0, firstPage);
    auto mark = std::upper_bound(state->marks.begin(), state->marks.end(), firstPage,
                                 [](int page, const auto& m) { return page < m.first; });
    --mark;
    // from the layout after the last page asked for, when it is on the way
    auto& live = state->live;
    const bool goOn = live && live->first <= firstPage && live->first >= mark->first;
    Layouter l = goOn ? std::move(live->second) : mark->second;
    live.reset();
    l.totalPages = state->pages;
    bool stop = false;
    int last = -1;
    l.sink = [&](int index, Page&& page) {
        last = index;
        if (!stop && index >= firstPage) stop = !visit(index, page);
    };
    while (!stop && l.step()) {
    }
    if (stop && last + 1 < state->pages) live.emplace(last + 1, l.mark());
}

Page PagedReport::page(int index) const
{
    Page out;
    forEachPage(index, [&](int, Page& p) {
        out = std::move(p);
        return false;
    });
    return out;
}

RenderedReport PagedReport::collect() const
{
    RenderedReport out;
    out.pageSize = pageSize;
    out.groupTree = groupTree;
    out.recordCount = recordCount;
    out.pages.reserve(state->pages);
    forEachPage(0, [&](int, Page& p) {
        out.pages.push_back(std::move(p));
        return true;
    });
    return out;
}

// ---------------------------------------------------------------- rules the report object checks

namespace layout {

int formulaIndex(const ReportDefinition& def, const QString& name) { return formulaIndexOf(def, name); }
int totalIndex(const ReportDefinition& def, const QString& name) { return totalIndexOf(def, name); }
void checkCycles(const ReportDefinition& def) { Compiled::checkCycles(def); }

} // namespace layout

} // namespace report
