// A report definition as C++ data: the tables it reads and their links, the sections
// (bands) with their objects, formula fields, groups, sort orders and totals.
// Positions and sizes are in twips (1440 to the inch), relative to the section's top
// left corner for objects and to the page for the page setup.
#pragma once

#include "engine/Chart.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace report {

// A colour as the windows speak it: red in the low byte (0x00BBGGRR); with the high
// bit set, a system colour (0x80000000 + index) taken from the colour scheme when the
// report is drawn. `transparent` draws nothing.
using Colour = std::uint32_t;
constexpr Colour transparent = 0xFF000000;
constexpr Colour black = 0x000000;
constexpr Colour white = 0xFFFFFF;
constexpr Colour buttonFace = 0x8000000F;
constexpr Colour rgb(int r, int g, int b) { return Colour(r & 0xFF) | (Colour(g & 0xFF) << 8) | (Colour(b & 0xFF) << 16); }

// How two tables are combined. Inner keeps only matching pairs; KeepFrom keeps every
// row of the link's first table (a left outer join), KeepTo every row of its second.
enum class Join { Inner, KeepFrom, KeepTo };

struct TableRef {
    QString table; // as in the data file: "Work Types"
    QString alias; // as formulas name it: "Work_Types"
    // When set, the rows read under the alias: a fixed SELECT of some of `table`'s rows,
    // each at most once, with its columns (one quote of each work rather than every
    // tender's). A fixed text: no value is pasted into it, as nothing is bound to it.
    QString rows;
};

struct Link {
    QString fromAlias;
    QStringList fromColumns;
    QString toAlias;
    QStringList toColumns;
    Join join = Join::Inner;
};

enum class Area { ReportHeader, PageHeader, GroupHeader, Details, GroupFooter, PageFooter, ReportFooter };

enum class ObjectKind { Text, Field, Box, Line, Picture, Chart, Special };

// What a special field prints. PageNofM prints its pattern with %p (this page) and
// %P (the number of pages), which needs the whole report laid out first.
enum class Special { PageNofM, PrintDate, RecordNumber, GroupNumber };

enum class Align { Left, Centre, Right };
enum class LineStyle { Single, Double, Dotted, Dashed };

struct FontSpec {
    QString family = QStringLiteral("Arial"); // "Times New Roman" and "Arial" print in metric-compatible faces
    double points = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QString role;  // how code addresses it; several objects may share a role ("rule")
    QRectF rect;   // a line runs from the top left to the bottom right corner
    bool visible = true;

    // text, field and special objects
    QString text;    // Text: the text; Special: the pattern ("Page %p of %P")
    QString source;  // Field: what it prints, in formula syntax ("{Materials.Desc}", "{@Rate}", "{#Total}")
    QString format;  // "#,##0.00", "0.000", "dd-MM-yyyy"; empty: the value's plain text
    bool blankWhenZero = false;
    bool canGrow = false; // wraps and makes its section taller; otherwise clipped to one box
    FontSpec font;
    Align align = Align::Left;
    Colour textColour = black;
    Special special = Special::PageNofM;
    bool notOnFirstPage = false; // a "brought forward" line
    bool notOnLastPage = false;  // a "carried forward" line
    bool onlyOnRepeat = false;   // printed only where a group header is repeated on a new page ("(contd.)")
    // Text and field objects: printed on the line of the left-aligned object of this role in
    // the same section, just after its text, however long that prints ("(contd.)" after a heading).
    QString after;

    // Conditions on the row, in formula syntax; empty: never.
    QString suppressIf;   // the object is left out
    QString boldIf;       // the text prints bold
    QString otherFormatIf; // the value prints with `otherFormat` (empty: its plain text)
    QString otherFormat;

    // boxes and lines
    Colour lineColour = black;
    double lineWidth = 15; // twips
    LineStyle lineStyle = LineStyle::Single;
    Colour fill = transparent;
    // A box or line may run down to another section ("" = its own): on each page it
    // ends at `endY` within the end section's occurrence, or at the foot of the page's
    // body when that section is not on the page, and starts again on the next page.
    QString endSection;
    double endY = 0;

    QImage picture;                    // Picture
    std::shared_ptr<ChartTable> chart; // Chart: set by code, or filled from groups
    int chartGroup = 0;                // Chart: when > 0, one bar or slice per group of this level
    QString chartValue;                // Chart: the total shown for each group ("{#GroupAmount}")
};

struct Section {
    QString name; // "Section10"
    Area area = Area::Details;
    int group = 0; // 1-based level for group headers and footers
    double height = 0;
    bool visible = true;
    bool newPageAfter = false;
    QString suppressIf; // a condition on the row, in formula syntax: the section is left out where it holds
    Colour background = transparent;
    std::vector<ReportObject> objects;

    ReportObject& add(ObjectKind kind, const QString& role, const QRectF& rect);
    ReportObject& text(const QString& role, const QRectF& rect, const QString& text, const FontSpec& font = {},
                       Align align = Align::Left);
    ReportObject& field(const QString& role, const QRectF& rect, const QString& source, const FontSpec& font = {},
                        Align align = Align::Left, const QString& format = {});
    ReportObject& box(const QString& role, const QRectF& rect, Colour fill = transparent);
    ReportObject& line(const QString& role, double x1, double y1, double x2, double y2);
    ReportObject& special(const QString& role, const QRectF& rect, Special what, const QString& pattern = {},
                          const FontSpec& font = {}, Align align = Align::Left);
};

struct Group {
    QString source; // what groups the rows ("{Materials.Category}")
    bool descending = false;
    bool keepTogether = true; // start on a new page rather than split, when it fits on one
    bool repeatHeader = true; // print the header again at the top of a page it runs onto
    QString caption;          // what the group tree shows; empty: the group's value
};

struct SortField {
    QString source;
    bool descending = false;
};

enum class TotalOp { Sum, Count, Average, Minimum, Maximum };
enum class Scope { Report, Page, Group };

// A total over the detail rows. A running total prints what has accumulated up to where
// it stands (a page-scope sum in the page footer is the page total; a report-scope sum
// in the page header is the amount brought forward). A whole total is known everywhere
// in its scope (a group header may print its group's sum).
struct Total {
    QString name;
    QString source; // the value summed, in formula syntax
    TotalOp op = TotalOp::Sum;
    Scope scope = Scope::Report;
    int group = 0; // Scope::Group: 1-based level
    bool running = true;
    // When > 0: the value is taken once per group of this 1-based level, at the group's
    // first row, rather than on every detail row (a work's amount repeated on each of
    // its measurement lines adds once to the floor's total).
    int onChangeOf = 0;
    // A running total with onChangeOf: the value is taken where the group's footer
    // prints rather than at its first row, so a page that ends before a group's footer
    // carries over none of that group (a line printed by the footer).
    bool atGroupFooter = false;
};

struct FormulaField {
    QString name;
    QString text;
};

struct PageSetup {
    double width = 11906; // A4
    double height = 16838;
    double left = 720, right = 720, top = 720, bottom = 720;
};

struct ReportDefinition {
    QString name;
    std::vector<TableRef> tables;
    std::vector<Link> links;
    std::vector<Section> sections; // in print order within each area
    std::vector<FormulaField> formulas; // addressed by 1-based index or by name
    std::vector<Group> groups;          // outermost first
    std::vector<SortField> sorts;       // within the innermost group
    std::vector<Total> totals;
    QString selection; // the definition's own record selection
    PageSetup page;

    // "Work Types" gets the alias "Work_Types" unless one is given.
    TableRef& table(const QString& name, const QString& alias = {});
    Link& link(const QString& fromAlias, const QString& fromColumn, const QString& toAlias,
               const QString& toColumn, Join join = Join::Inner);
    Section& section(const QString& name, Area area, double height, int group = 0);
    FormulaField& formula(const QString& name, const QString& text);
    Group& groupBy(const QString& source);
    SortField& sortBy(const QString& source, bool descending = false);
    Total& total(const QString& name, const QString& source, TotalOp op, Scope scope, int group = 0,
                 bool running = true);

    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;
    int bodyWidth() const { return int(page.width - page.left - page.right); }

    // Every formula text its groups, sorts and sections read, in that order (not the
    // totals' or formula fields' own texts): what decides the fields a rendering needs.
    void forEachPartText(const std::function<void(const QString&)>& visit) const;
};

QString aliasOf(const QString& table); // blanks become underscores

} // namespace report
