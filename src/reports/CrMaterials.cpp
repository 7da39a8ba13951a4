/*
 * Builds the materials list's layout and hands it to the report base. The definition reads the
 * Materials table and groups the rows by category, putting missing and empty categories into one
 * group. It sorts by ID and keeps two counts. Its bands run in this order: the title; the shaded
 * column headings, with a box and rules reaching down to the page footer; a caption for each
 * category; one line per material; a gap after each group; the total count; and a footer with the
 * print date and page numbers.
 */
#include "reports/CrMaterials.h"

#include "reports/PageParts.h"

using namespace report;

// A4 upright, half-inch margins: the body is 10466 twips wide. Columns: ID, description
// (wraps onto more lines when long), unit, rate; ruled from the headings to the foot
// of each page, with the headings on every page and the categories as groups.
ReportDefinition CrMaterials::layout()
{
    constexpr double width = 10466;
    constexpr double idX = 60, idW = 900;
    constexpr double descX = 1080, descW = 5640;
    constexpr double unitX = 6840, unitW = 1300;
    constexpr double rateX = 8260, rateW = 2080;
    // Each rule falls midway in the gap between two columns. ID ends at 60 + 900 = 960 and the
    // description starts at 1080, so its rule is at 1020. Likewise 6720 and 6840 give 6780, and
    // 8140 and 8260 give 8200.
    const double rules[] = {1020, 6780, 8200};

    ReportDefinition d;
    d.name = QStringLiteral("CrMaterials");
    d.table(QStringLiteral("Materials"));
    // a material without a category, empty or never set, stands in one group with a caption
    const QString none = QStringLiteral("IsNull({Materials.Category}) or {Materials.Category} = ''");
    // The key turns a missing category into '', so missing and empty categories share one group.
    // These are the same rows the `none` test picks out for the caption.
    Group& byCategory = d.groupBy(QStringLiteral("if IsNull({Materials.Category}) then '' else {Materials.Category}"));
    byCategory.keepTogether = false;
    byCategory.caption = QStringLiteral("{@CategoryCaption}");
    // The caption formula takes `none` and noCategory() in place of %1 and %2. The caption text
    // sits inside single quotes there, so it must not contain a quote itself.
    d.formula(QStringLiteral("CategoryCaption"),
              QStringLiteral("if %1 then '%2' else {Materials.Category}").arg(none, noCategory()));
    d.sortBy(QStringLiteral("{Materials.MaterialID}"));
    // The report-wide count is what the report footer prints as {#Materials}; InCategory counts
    // within each group of level 1.
    d.total(QStringLiteral("Materials"), QStringLiteral("{Materials.MaterialID}"), TotalOp::Count, Scope::Report);
    d.total(QStringLiteral("InCategory"), QStringLiteral("{Materials.MaterialID}"), TotalOp::Count, Scope::Group, 1,
            false);

    Section& title = d.section(QStringLiteral("Section1"), Area::ReportHeader, 780);
    title.text(QStringLiteral("title"), QRectF(0, 60, width, 420), QStringLiteral("LIST OF MATERIALS"),
               face("Times New Roman", 14, true), Align::Centre);

    Section& head = d.section(QStringLiteral("Section2"), Area::PageHeader, 400);
    head.box(QStringLiteral("headingBox"), QRectF(0, 0, width, 400), rgb(225, 225, 225)).lineWidth = 15;
    // The zero-height box and the rules below name Section7, the page footer, as their end band,
    // so they are drawn from the headings down to the foot of each page.
    auto& outer = head.box(QStringLiteral("outerBox"), QRectF(0, 0, width, 0));
    outer.endSection = QStringLiteral("Section7");
    outer.lineWidth = 20;
    for (double x : rules) {
        auto& rule = head.line(QStringLiteral("rule"), x, 0, x, 0);
        rule.endSection = QStringLiteral("Section7");
    }
    const FontSpec heading = face("Arial", 9, true);
    // The heading texts sit at y 90, 240 high, inside the 400-high band; ID and Rate are
    // right-aligned like the figures under them.
    head.text(QStringLiteral("hdID"), QRectF(idX, 90, idW, 240), QStringLiteral("ID"), heading, Align::Right);
    head.text(QStringLiteral("hdDesc"), QRectF(descX, 90, descW, 240), QStringLiteral("Description"), heading);
    head.text(QStringLiteral("hdUnit"), QRectF(unitX, 90, unitW, 240), QStringLiteral("Unit"), heading);
    head.text(QStringLiteral("hdRate"), QRectF(rateX, 90, rateW, 240), QStringLiteral("Rate"), heading, Align::Right);

    Section& category = d.section(QStringLiteral("Section3"), Area::GroupHeader, 360, 1);
    category.field(QStringLiteral("category"), QRectF(descX, 100, descW, 240), QStringLiteral("{@CategoryCaption}"),
                   face("Arial", 9, true));

    const FontSpec body = face("Arial", 9);
    Section& line = d.section(QStringLiteral("Section4"), Area::Details, 260);
    line.field(QStringLiteral("materialID"), QRectF(idX, 20, idW, 230), QStringLiteral("{Materials.MaterialID}"), body,
               Align::Right);
    // Description and unit may grow, so a long value makes the details line taller instead of
    // being cut at 230 twips.
    line.field(QStringLiteral("desc"), QRectF(descX, 20, descW, 230), QStringLiteral("{Materials.Desc}"), body).canGrow =
        true;
    line.field(QStringLiteral("unit"), QRectF(unitX, 20, unitW, 230), QStringLiteral("{Materials.Unit}"), body).canGrow =
        true;
    // Rate prints with thousands separators and two decimals, e.g. 1234.5 as 1,234.50.
    line.field(QStringLiteral("rate"), QRectF(rateX, 20, rateW, 230), QStringLiteral("{Materials.Rate}"), body,
               Align::Right, QStringLiteral("#,##0.00"));

    d.section(QStringLiteral("Section5"), Area::GroupFooter, 100, 1);

    Section& end = d.section(QStringLiteral("Section6"), Area::ReportFooter, 420);
    end.line(QStringLiteral("endRule"), 0, 60, width, 60);
    // The count's box starts 2000 twips into the label's box, at 1080 + 2000 = 3080.
    end.text(QStringLiteral("countLabel"), QRectF(descX, 120, 3000, 240), QStringLiteral("Number of materials:"),
             face("Arial", 9, true));
    end.field(QStringLiteral("count"), QRectF(descX + 2000, 120, 1500, 240), QStringLiteral("{#Materials}"),
              face("Arial", 9, true));

    Section& foot = d.section(QStringLiteral("Section7"), Area::PageFooter, 420);
    foot.special(QStringLiteral("printDate"), QRectF(0, 120, 3000, 240), Special::PrintDate, QStringLiteral("dd-MM-yyyy"),
                 face("Arial", 8));
    foot.special(QStringLiteral("pageNo"), QRectF(width - 3000, 120, 3000, 240), Special::PageNofM,
                 QStringLiteral("Page %p of %P"), face("Arial", 8), Align::Right);
    return d;
}

CrMaterials::CrMaterials() : Report(layout()) {}
