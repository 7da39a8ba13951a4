#include "estimate/ComparisonLayouts.h"

#include "estimate/EstimateLayouts.h"

using namespace report;

namespace estimate {

namespace {

const QString kQtyTwo = QStringLiteral("0.00");

ReportObject& qtyCell(Section& s, const QString& role, const Column& c, double y, const QString& source,
                      const QString& format = {}, bool bold = false)
{
    return s.field(role, QRectF(c.x + 40, y, c.w - 80, 220), source, face(8, bold), c.align, format);
}

} // namespace

ReportDefinition crAbstractWNSQtyCmp()
{
    const std::vector<Column> cols{
        {"No.", 0, 600, Align::Right},           {"Description", 600, 3900, Align::Left},
        {"Unit", 4500, 700, Align::Left},        {"Estimated", 5200, 1300, Align::Right},
        {"Measured", 6500, 1300, Align::Right},  {"Difference", 7800, 1300, Align::Right},
        {"% Done", 9100, 1366, Align::Right},
    };
    const Column &no = cols[0], &desc = cols[1], &unit = cols[2], &est = cols[3], &mes = cols[4], &diff = cols[5],
                 &done = cols[6];
    ReportDefinition d;
    d.name = QStringLiteral("crAbstractWNSQtyCmp");
    estimateTables(d);
    // each work of the estimate meets the measured work of its floor, if there is one
    d.table(QStringLiteral("Project Works1"));
    Link& measured = d.link(QStringLiteral("Project_Works"), QString(), QStringLiteral("Project_Works1"), QString(),
                            Join::KeepFrom);
    measured.fromColumns = measured.toColumns = {QStringLiteral("ProjectID"), QStringLiteral("SectionID"),
                                                 QStringLiteral("WorkID")};

    // formula fields 1 to 6 as the abstracts number them; the sixth (a rate) stays empty
    d.formula(QStringLiteral("Item"), QStringLiteral("{Works.WorkName}"));
    // an empty quantity counts 0: the sums are 0 for it
    d.formula(QStringLiteral("Difference"), QStringLiteral("{#WorkMeasured} - {#WorkEstimated}"));
    // the share of the estimate measured: none where nothing was estimated
    d.formula(QStringLiteral("Done"), QStringLiteral("if {#WorkEstimated} <> 0 then {#WorkMeasured} * 100 / "
                                                     "{#WorkEstimated}"));
    d.formula(QStringLiteral("FloorName"), QStringLiteral("{Sections.SectionName}"));
    d.formula(QStringLiteral("TypeName"), QStringLiteral("{Work_Types.TypeName}"));
    d.formula(QStringLiteral("Rate"), QString());

    for (const auto& [source, caption] : {std::pair{"{Work_Types.CatID}", "{WCats.CatName}"},
                                          {"{Works.TypeID}", "{Work_Types.TypeName}"},
                                          {"{Project_Works.WorkID}", "{@Item}"}}) {
        Group& g = d.groupBy(QString::fromLatin1(source));
        g.caption = QString::fromLatin1(caption);
        g.keepTogether = false;
    }
    constexpr int catLevel = 1, typeLevel = 2, workLevel = 3;
    d.total(QStringLiteral("WorkEstimated"), QStringLiteral("{Project_Works.Quantity}"), TotalOp::Sum, Scope::Group,
            workLevel, false);
    d.total(QStringLiteral("WorkMeasured"), QStringLiteral("{Project_Works1.Quantity}"), TotalOp::Sum, Scope::Group,
            workLevel, false);

    frame(d, cols, {.client = QStringLiteral("Section18"), .title = QStringLiteral("QUANTITY COMPARISON REPORT")});
    // the table ends at the closing band, which carries no figure
    constexpr double kClose = 80;
    for (auto& s : d.sections)
        for (auto& o : s.objects)
            if (o.endSection == QLatin1String("Section4")) o.endY = kClose - 20;

    categoryAndTypeHeadings(d, desc, QStringLiteral("Section16"), catLevel, typeLevel);
    d.section(QStringLiteral("Section12"), Area::GroupHeader, 0, workLevel);
    d.section(QStringLiteral("Section3"), Area::Details, 280).visible = false; // a work prints once, below
    {
        Section& s = d.section(QStringLiteral("Section13"), Area::GroupFooter, 300, workLevel);
        rule(s, 5, desc.x, kPageWidth);
        qtyCell(s, QStringLiteral("slNo"), no, 30, QStringLiteral("{Project_Works.WorkID}"));
        qtyCell(s, QStringLiteral("item"), desc, 30, QStringLiteral("{@Item}")).canGrow = true;
        qtyCell(s, QStringLiteral("unit"), unit, 30, QStringLiteral("{Works.Unit}"));
        // quantities print blank when their sum is 0, as in the work-wise abstracts, so that
        // the works are read summed over their floors
        qtyCell(s, QStringLiteral("estimated"), est, 30, QStringLiteral("{#WorkEstimated}"), kQtyTwo).blankWhenZero =
            true;
        // a work never measured, or measured as nothing, prints an empty measured quantity
        qtyCell(s, QStringLiteral("measured"), mes, 30, QStringLiteral("{#WorkMeasured}"), kQtyTwo).blankWhenZero =
            true;
        qtyCell(s, QStringLiteral("difference"), diff, 30, QStringLiteral("{@Difference}"), kQtyTwo);
        // a figure of its own, not the share of cost the "% Cost" setting shows or hides
        qtyCell(s, QStringLiteral("done"), done, 30, QStringLiteral("{@Done}"), kQtyTwo);
    }
    d.section(QStringLiteral("Section11"), Area::GroupFooter, 120, typeLevel);
    d.section(QStringLiteral("Section17"), Area::GroupFooter, 60, catLevel);
    {
        Section& s = d.section(QStringLiteral("Section4"), Area::ReportFooter, kClose);
        rule(s, kClose - 20);
    }
    footer(d);
    return d;
}

} // namespace estimate
