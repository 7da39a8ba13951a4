/*
 * Builds a ReportDefinition piece by piece. Each builder appends one element to the matching
 * vector of the definition or section and returns a reference to it, so a caller can set the
 * fields the builder does not take. That reference points into a std::vector and stays valid only
 * until the next element is added to the same vector. findSection and forEachPartText then read
 * the finished definition.
 */
#include "engine/ReportDefinition.h"

#include "engine/Formula.h"

namespace report {

// ---------------------------------------------------------------- definition

QString aliasOf(const QString& table)
{
    // Only blanks change, one underscore each: "Work Types" gives "Work_Types"; case, other
    // characters and length stay as they are.
    QString a = table;
    a.replace(u' ', u'_');
    return a;
}

// Every Section builder goes through add, which sets only kind, role and rect; all other fields
// keep the ReportObject defaults. The returned objects.back() may move when another object is
// added to this section.
ReportObject& Section::add(ObjectKind kind, const QString& role, const QRectF& rect)
{
    ReportObject o;
    o.kind = kind;
    o.role = role;
    o.rect = rect;
    objects.push_back(std::move(o));
    return objects.back();
}

ReportObject& Section::text(const QString& role, const QRectF& rect, const QString& t, const FontSpec& font,
                            Align align)
{
    ReportObject& o = add(ObjectKind::Text, role, rect);
    o.text = t;
    o.font = font;
    o.align = align;
    return o;
}

ReportObject& Section::field(const QString& role, const QRectF& rect, const QString& source, const FontSpec& font,
                             Align align, const QString& format)
{
    ReportObject& o = add(ObjectKind::Field, role, rect);
    o.source = source;
    o.font = font;
    o.align = align;
    o.format = format;
    return o;
}

ReportObject& Section::box(const QString& role, const QRectF& rect, Colour fill)
{
    ReportObject& o = add(ObjectKind::Box, role, rect);
    o.fill = fill;
    return o;
}

ReportObject& Section::line(const QString& role, double x1, double y1, double x2, double y2)
{
    // A QRectF built from two points takes them as top left and bottom right without reordering,
    // so a line from (500, 20) to (100, 20) keeps a negative width and its direction.
    return add(ObjectKind::Line, role, QRectF(QPointF(x1, y1), QPointF(x2, y2)));
}

ReportObject& Section::special(const QString& role, const QRectF& rect, Special what, const QString& pattern,
                               const FontSpec& font, Align align)
{
    ReportObject& o = add(ObjectKind::Special, role, rect);
    o.special = what;
    // Only PageNofM gets a default pattern when none is given; the other specials keep an empty
    // text.
    o.text = pattern.isEmpty() && what == Special::PageNofM ? QStringLiteral("Page %p of %P") : pattern;
    o.font = font;
    o.align = align;
    return o;
}

TableRef& ReportDefinition::table(const QString& name, const QString& alias)
{
    // An empty alias falls back to aliasOf(name); rows stays empty until a caller sets it.
    tables.push_back({.table = name, .alias = alias.isEmpty() ? aliasOf(name) : alias, .rows = {}});
    return tables.back();
}

Link& ReportDefinition::link(const QString& fromAlias, const QString& fromColumn, const QString& toAlias,
                             const QString& toColumn, Join join)
{
    // Each side gets a one-column list; callers joining on several columns overwrite fromColumns
    // and toColumns on the returned link.
    links.push_back({fromAlias, QStringList{fromColumn}, toAlias, QStringList{toColumn}, join});
    return links.back();
}

Section& ReportDefinition::section(const QString& name, Area area, double height, int group)
{
    Section s;
    s.name = name;
    s.area = area;
    s.height = height;
    s.group = group;
    sections.push_back(std::move(s));
    return sections.back();
}

FormulaField& ReportDefinition::formula(const QString& name, const QString& text)
{
    formulas.push_back({name, text});
    return formulas.back();
}

Group& ReportDefinition::groupBy(const QString& source)
{
    Group g;
    g.source = source;
    groups.push_back(g);
    return groups.back();
}

SortField& ReportDefinition::sortBy(const QString& source, bool descending)
{
    sorts.push_back({source, descending});
    return sorts.back();
}

Total& ReportDefinition::total(const QString& name, const QString& source, TotalOp op, Scope scope, int group,
                               bool running)
{
    // The braces fill name through running in declaration order; onChangeOf and atGroupFooter stay
    // 0 and false, so every detail row contributes until a caller sets them.
    totals.push_back({name, source, op, scope, group, running});
    return totals.back();
}

Section* ReportDefinition::findSection(const QString& name)
{
    // Returns the first section for which compareNoCase reports 0, or nullptr when none matches.
    for (auto& s : sections)
        if (compareNoCase(s.name, name) == 0) return &s;
    return nullptr;
}

const Section* ReportDefinition::findSection(const QString& name) const
{
    // The non-const search only reads, so casting const away here does not change the definition.
    return const_cast<ReportDefinition*>(this)->findSection(name);
}

void ReportDefinition::forEachPartText(const std::function<void(const QString&)>& visit) const
{
    // Empty texts are visited too, such as an unset caption or condition, so the visitor must
    // accept an empty string. Text objects' texts and specials' patterns are never visited.
    for (auto& g : groups) {
        visit(g.source);
        visit(g.caption);
    }
    for (auto& o : sorts) visit(o.source);
    for (auto& s : sections) {
        visit(s.suppressIf);
        for (auto& o : s.objects) {
            if (o.kind == ObjectKind::Field) visit(o.source);
            if (o.kind == ObjectKind::Chart) visit(o.chartValue);
            visit(o.suppressIf);
            visit(o.boldIf);
            visit(o.otherFormatIf);
        }
    }
}

} // namespace report
