/*
 * Keeps one report definition and the settings a caller makes on it, such as visibility, texts,
 * fills, pictures, charts, formula fields and the record selection. It lays that definition out
 * into pages, which are cached until a setting changes. Each setter edits the copied definition
 * and then drops the cached paged and rendered results. Changes that can alter the fields needed
 * also drop the saved rows. paged() prunes the definition to what prints, works out the fields it
 * reads, reuses saved rows only when those fields match the previous request, and passes
 * everything to layOut; render(), PDF export and printing all go through paged().
 */
#include "engine/Report.h"

#include "core/db/Schema.h"
#include "engine/Layout.h"

#include <algorithm>

namespace report {

Report::Report(ReportDefinition definition) : def(std::move(definition))
{
    // An empty selection text leaves `selection` as a default Formula.
    if (!def.selection.isEmpty()) selection = Formula::parse(def.selection);
}

Report::~Report() = default;

void Report::setSectionVisible(const QString& name, bool visible)
{
    Section* s = def.findSection(name);
    if (!s) throw Error(QStringLiteral("The report %1 has no section %2.").arg(def.name, name));
    // Pages are dropped only when the visibility actually changes; setting the same value keeps
    // them.
    if (s->visible != visible) invalidate();
    s->visible = visible;
}

bool Report::sectionVisible(const QString& name) const
{
    const Section* s = def.findSection(name);
    if (!s) throw Error(QStringLiteral("The report %1 has no section %2.").arg(def.name, name));
    return s->visible;
}

std::vector<ReportObject*> Report::objectsOf(const QString& role)
{
    std::vector<ReportObject*> out;
    // Every section is searched and roles match without regard to case. Because an empty result
    // throws, the front() calls in text() and fill() always have an object.
    for (auto& s : def.sections)
        for (auto& o : s.objects)
            if (compareNoCase(o.role, role) == 0) out.push_back(&o);
    if (out.empty()) throw Error(QStringLiteral("The report %1 has no object %2.").arg(def.name, role));
    return out;
}

std::vector<const ReportObject*> Report::objectsOf(const QString& role) const
{
    std::vector<const ReportObject*> out;
    // The const overload reuses the non-const search and only makes the pointers const.
    for (auto* o : const_cast<Report*>(this)->objectsOf(role)) out.push_back(o);
    return out;
}

void Report::setObjectVisible(const QString& role, bool visible)
{
    // Visibility does not change the fields saved, so only the pages are dropped, not the rows.
    for (auto* o : objectsOf(role)) o->visible = visible;
    invalidate();
}

bool Report::objectVisible(const QString& role) const
{
    for (auto* o : objectsOf(role))
        if (o->visible) return true;
    return false;
}

void Report::setText(const QString& role, const QString& text)
{
    for (auto* o : objectsOf(role)) {
        if (o->kind != ObjectKind::Text)
            throw Error(QStringLiteral("The object %1 of report %2 is not a text.").arg(role, def.name));
        o->text = text;
    }
    invalidate();
}

// Reads the first object with the role, in section order.
QString Report::text(const QString& role) const { return objectsOf(role).front()->text; }

void Report::setFill(const QString& role, Colour colour)
{
    for (auto* o : objectsOf(role)) {
        if (o->kind != ObjectKind::Box)
            throw Error(QStringLiteral("The object %1 of report %2 is not a box.").arg(role, def.name));
        o->fill = colour;
    }
    invalidate();
}

Colour Report::fill(const QString& role) const { return objectsOf(role).front()->fill; }

void Report::setPicture(const QString& role, const QImage& image)
{
    for (auto* o : objectsOf(role)) o->picture = image;
    invalidate();
}

void Report::setChart(const QString& role, const ChartTable& table)
{
    for (auto* o : objectsOf(role)) o->chart = std::make_shared<ChartTable>(table);
    invalidate();
}

Formula Report::checked(const QString& text) const
{
    Formula f = Formula::parse(text);
    // A definition with no tables skips the check. Otherwise every field's table must match an
    // alias of the report, ignoring case.
    if (!def.tables.empty()) {
        for (auto& field : f.fields()) {
            bool known = false;
            for (auto& t : def.tables) known = known || compareNoCase(t.alias, field.table) == 0;
            if (!known)
                throw FormulaError(QStringLiteral("the report %1 reads no table named %2 (in {%2.%3}).")
                                       .arg(def.name, field.table, field.column));
        }
    }
    return f;
}

void Report::setFormulaText(int index, const QString& text)
{
    // `index` is 1-based: with 3 formulas, 1 to 3 are accepted.
    if (index < 1 || index > int(def.formulas.size()))
        throw Error(QStringLiteral("The report %1 has no formula field %2.").arg(def.name).arg(index));
    const Formula f = checked(text);
    // Each formula field and total the text names is looked up in the definition before anything
    // is changed.
    for (auto& name : f.formulaFieldRefs()) layout::formulaIndex(def, name);
    for (auto& name : f.totalRefs()) layout::totalIndex(def, name);
    const QString before = def.formulas[index - 1].text;
    // The canonical text is stored, and formulaText() returns it.
    def.formulas[index - 1].text = f.canonicalText();
    try {
        layout::checkCycles(def);
    } catch (...) {
        def.formulas[index - 1].text = before;
        throw;
    }
    invalidate();
    saved = {}; // a formula may read fields the rows fetched so far lack
}

void Report::setFormulaText(const QString& name, const QString& text)
{
    setFormulaText(layout::formulaIndex(def, name) + 1, text);
}

QString Report::formulaText(int index) const
{
    if (index < 1 || index > int(def.formulas.size()))
        throw Error(QStringLiteral("The report %1 has no formula field %2.").arg(def.name).arg(index));
    return def.formulas[index - 1].text;
}

void Report::setSelectionFormula(const QString& text) { setSelection(checked(text)); }

void Report::setSelection(const Formula& formula)
{
    // checked as a text would be: its canonical text parses to the same tree
    const Formula f = checked(formula.canonicalText());
    // The selection may read table fields only; any formula field or total reference is refused.
    if (!f.formulaFieldRefs().empty() || !f.totalRefs().empty())
        throw FormulaError(QStringLiteral("a record selection may only compare fields of the tables."));
    f.requireCondition();
    // It is stored only after every check has passed, so a refused formula keeps the previous
    // selection.
    selection = f;
    invalidate();
    saved = {};
}

QString Report::selectionFormula() const { return selection.canonicalText(); }

void Report::setDataSource(std::shared_ptr<DataSource> s)
{
    source = std::move(s);
    // A new source makes the saved rows stale, so both the rows and the pages are dropped.
    discardSavedData();
}

void Report::setRows(RowSet r) { setDataSource(std::make_shared<RowsSource>(std::move(r))); }

void Report::discardSavedData()
{
    saved = {};
    invalidate();
}

namespace {

bool sameFields(const std::vector<Formula::FieldName>& a, const std::vector<Formula::FieldName>& b)
{
    // Equal only when both lists have the same length and the same fields in the same order,
    // comparing names without regard to case.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return compareNoCase(x.table, y.table) == 0 && compareNoCase(x.column, y.column) == 0;
    });
}

// The fields `def` reads, with `selection`: what a data source is asked for it.
FetchRequest requestFor(const ReportDefinition& def, const Formula& selection)
{
    FetchRequest req;
    // The request points into `def`, so it is valid only while that definition lives.
    req.definition = &def;
    req.selection = selection;
    // Adds each field the text reads once, in first-seen order; blank texts are skipped. That
    // order is what sameFields() compares.
    auto add = [&](const QString& text) {
        if (text.trimmed().isEmpty()) return;
        for (auto& f : Formula::parse(text).fields()) {
            bool seen = false;
            for (auto& g : req.fields)
                seen = seen || (compareNoCase(g.table, f.table) == 0 && compareNoCase(g.column, f.column) == 0);
            if (!seen) req.fields.push_back(f);
        }
    };
    for (auto& f : def.formulas) add(f.text);
    for (auto& t : def.totals) add(t.source);
    def.forEachPartText(add);
    add(selection.canonicalText());
    return req;
}

// The definition as it prints now: hidden sections without their objects, hidden
// objects left out, and formula fields that nothing left reads emptied. It lays out
// the same pages, and reads no column that only a part not printed needs (a client's
// address where the client's band is hidden).
ReportDefinition shownParts(const ReportDefinition& def)
{
    ReportDefinition d = def;
    for (auto& s : d.sections) {
        if (!s.visible) {
            s.objects.clear();
            // A hidden section also loses its suppression formula, so the fields and formula
            // fields it names are no longer read.
            s.suppressIf.clear();
            continue;
        }
        std::erase_if(s.objects, [](const ReportObject& o) { return !o.visible; });
    }
    // Worklist closure: totals and part texts seed it, and each formula reached adds the formulas
    // it names. If a part reads @A and A reads @B, both are kept, and a formula that nothing
    // reaches is emptied. `read` marks each formula once, so cycles end.
    std::vector<char> read(d.formulas.size(), 0);
    std::vector<int> toRead;
    const auto reads = [&](const QString& text) {
        if (text.trimmed().isEmpty()) return;
        for (auto& name : Formula::parse(text).formulaFieldRefs())
            if (const int i = layout::formulaIndex(d, name); !read[i]) {
                read[i] = 1;
                toRead.push_back(i);
            }
    };
    for (auto& t : d.totals) reads(t.source);
    d.forEachPartText(reads);
    while (!toRead.empty()) {
        const int i = toRead.back();
        toRead.pop_back();
        reads(d.formulas[i].text);
    }
    for (size_t i = 0; i < d.formulas.size(); ++i)
        if (!read[i]) d.formulas[i].text.clear();
    return d;
}

// Whether `columns` of `table` hold a unique key of it: one row at most for each value.
bool uniqueKey(const QString& table, const QStringList& columns)
{
    const db::TableDef* t = db::findTable(table);
    if (!t) return false;
    for (const db::IndexDef& index : t->indexes) {
        if (!index.unique || index.columns.isEmpty()) continue;
        bool covered = true;
        // A unique index counts when all its columns are among `columns`, ignoring case. An index
        // on (id) is covered by the link columns (id, region).
        for (const QString& c : index.columns) covered = covered && columns.contains(c, Qt::CaseInsensitive);
        if (covered) return true;
    }
    return false;
}

// Leaves out the tables `d` reads no field of that are joined only as the optional side
// of one outer link, by a unique key of theirs: each row of the rest finds one row of
// such a table or none, and keeps its place either way, so the rows are the same
// without it (a client's table where no client's field prints).
void leaveOutUnread(ReportDefinition& d, const std::vector<Formula::FieldName>& fields)
{
    // Repeats until a pass removes nothing, since dropping one table and its link can leave
    // another table with a single link.
    for (bool again = true; again;) {
        again = false;
        // At least one table always remains.
        for (auto t = d.tables.begin(); t != d.tables.end() && d.tables.size() > 1; ++t) {
            const QString& alias = t->alias;
            bool read = false;
            for (const auto& f : fields) read = read || compareNoCase(f.table, alias) == 0;
            if (read) continue;
            const Link* only = nullptr;
            int links = 0;
            for (const Link& l : d.links)
                if (compareNoCase(l.fromAlias, alias) == 0 || compareNoCase(l.toAlias, alias) == 0) {
                    only = &l;
                    ++links;
                }
            if (links != 1) continue;
            // The table is the optional side of a keep-from link when it is the link's `to` table,
            // or of a keep-to link when it is the `from` table. A link from a table to itself does
            // not qualify.
            const bool optionalTo = only->join == Join::KeepFrom && compareNoCase(only->toAlias, alias) == 0
                                    && compareNoCase(only->fromAlias, alias) != 0;
            const bool optionalFrom = only->join == Join::KeepTo && compareNoCase(only->fromAlias, alias) == 0
                                      && compareNoCase(only->toAlias, alias) != 0;
            if (!optionalTo && !optionalFrom) continue;
            if (!uniqueKey(t->table, optionalTo ? only->toColumns : only->fromColumns)) continue;
            // The link and the table are erased, which invalidates the iterator, so the scan
            // breaks and starts again.
            d.links.erase(d.links.begin() + (only - d.links.data()));
            d.tables.erase(t);
            again = true;
            break;
        }
    }
}

} // namespace

// Built from the full definition, hidden parts included, unlike the request paged() makes.
FetchRequest Report::fetchRequest() const { return requestFor(def, selection); }

std::shared_ptr<const PagedReport> Report::paged()
{
    // Cached pages are returned until a setter drops them. Without a source, rows come from an
    // SqlSource.
    if (pages) return pages;
    if (!source) source = std::make_shared<SqlSource>();
    ReportDefinition shown = shownParts(def);
    const FetchRequest request = requestFor(shown, selection);
    // Unread tables are dropped after the request is built; their fields are not in it by
    // construction.
    leaveOutUnread(shown, request.fields);
    // rows read for other parts shown lack the columns these need
    if (!sameFields(request.fields, savedFields)) saved = {};
    // layOut may fill `saved`, and the fields are recorded only after it returns, so a throw
    // leaves the old record.
    pages = layOut(shown, request, *source, saved, printDate.isValid() ? printDate : QDate::currentDate());
    savedFields = request.fields;
    return pages;
}

const RenderedReport& Report::render()
{
    // Every page is collected once and kept until the next change drops `rendered`.
    if (!rendered) rendered = std::make_shared<const RenderedReport>(paged()->collect());
    return *rendered;
}

std::shared_ptr<const RenderedReport> Report::renderShared()
{
    render();
    return rendered;
}

void Report::exportPdf(const QString& path) { writePdf(*paged(), path, def.name); }

void Report::print(QPrinter& printer, int firstPage, int lastPage) { printPages(*paged(), printer, firstPage, lastPage); }

} // namespace report
