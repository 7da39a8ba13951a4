/*
 * Builds the report definitions of the master lists. Each function starts a fresh ReportDefinition
 * with its name, tables, links, groups and sort, then hands its columns and per-line cells to
 * listFrame, and, for grouped lists, adds group headings at the levels its groups were declared.
 * The flat lists go through plainList, with one cell for each column and rules between the
 * columns. The two per-unit-of-work lists share itemsPerWork, and differ only in the item table,
 * its key, the analysis table and the per-unit column. The number formats are shared constants, so
 * every money figure prints alike.
 */
#include "reports/MasterLists.h"

#include "reports/ListLayout.h"

namespace report::lists
{

namespace
{

// Money format, with thousands separators and two decimals: 1234567.5 prints as 1,234,567.50.
const QString kMoney = QStringLiteral("#,##0.00");
// Three fixed decimals, for quantities and measures: 0.25 prints as 0.250.
const QString kThree = QStringLiteral("0.000");

// The analysed items of each work: the work as the heading, its items as the lines.
ReportDefinition itemsPerWork(const QString& name, const QString& items, const QString& itemKey,
                              const QString& analysis, const QString& perUnit, const QString& title)
{
    // The items table links to the analysis by the item key, and the analysis links to Works by
    // WorkID, so each printed line is one analysis row of one item under one work.
    ReportDefinition d;
    d.name = name;
    d.table(items);
    d.table(analysis);
    d.table(QStringLiteral("Works"));
    d.link(items, itemKey, analysis, itemKey);
    d.link(analysis, QStringLiteral("WorkID"), QStringLiteral("Works"), QStringLiteral("WorkID"));
    // One group per work, with keepTogether off so that a work with many items may run over a page
    // break; the caption is set on groups.back(), taken here as the group groupBy has just added.
    d.groupBy(QStringLiteral("{Works.WorkID}")).keepTogether = false;
    d.groups.back().caption = QStringLiteral("{Works.WorkName}");
    // Inside each work, the items print in the order of their own key.
    d.sortBy(QStringLiteral("{%1.%2}").arg(items, itemKey));

    // Each x is the previous column's x plus its width, e.g. 1000 + 5566 = 6566, and the last
    // column ends at 8166 + 2300 = 10466, the full kA4Width.
    const std::vector<Column> cols{{"ID", 0, 1000, Align::Right},
                                   {"Description", 1000, 5566, Align::Left},
                                   {"Unit", 6566, 1600, Align::Left},
                                   {"Per Unit of Work", 8166, 2300, Align::Right}};
    // Only the per-unit figure carries a format, three decimals; the ID, description and unit
    // print as they are stored.
    listFrame(d, {.title = title, .columns = cols, .ruled = false},
              {{QStringLiteral("itemID"), QStringLiteral("{%1.%2}").arg(items, itemKey)},
               {QStringLiteral("itemDesc"), QStringLiteral("{%1.Desc}").arg(items)},
               {QStringLiteral("itemUnit"), QStringLiteral("{%1.Unit}").arg(items)},
               {QStringLiteral("perUnit"), QStringLiteral("{%1.%2}").arg(analysis, perUnit), kThree}});
    // The heading's three cells sit at the same x and width as the first three columns, so the
    // work's ID, name and unit line up over the items' ID, description and unit.
    groupHeading(d, 1,
                 {{QStringLiteral("workID"), QStringLiteral("{Works.WorkID}"), 0, 1000},
                  {QStringLiteral("workName"), QStringLiteral("{Works.WorkName}"), 1000, 5566},
                  {QStringLiteral("workUnit"), QStringLiteral("{Works.Unit}"), 6566, 1600}});
    return d;
}

} // namespace

// Two nested groups, category outside and type inside, with each type's works sorted by WorkID.
ReportDefinition crWorks()
{
    ReportDefinition d;
    d.name = QStringLiteral("crWorks");
    d.table(QStringLiteral("Works"));
    d.table(QStringLiteral("Work Types"));
    d.table(QStringLiteral("WCats"));
    // the masters let a type or category be deleted under its works: keep the works
    d.link(QStringLiteral("Works"), QStringLiteral("TypeID"), QStringLiteral("Work_Types"), QStringLiteral("TypeID"),
           Join::KeepFrom);
    // The category is reached through the type, so a work whose type row is gone also finds no
    // category and prints under empty headings at both levels.
    d.link(QStringLiteral("Work_Types"), QStringLiteral("CatID"), QStringLiteral("WCats"), QStringLiteral("CatID"),
           Join::KeepFrom);
    // Groups take their levels from the order of groupBy calls: category is level 1 and type level
    // 2, the levels the groupHeading calls below use.
    Group& category = d.groupBy(QStringLiteral("{Work_Types.CatID}"));
    category.keepTogether = false;
    category.caption = QStringLiteral("{WCats.CatName}");
    // Grouped on the work's own TypeID, so works whose type row is gone still fall into one group
    // per missing type.
    Group& type = d.groupBy(QStringLiteral("{Works.TypeID}"));
    type.keepTogether = false;
    type.caption = QStringLiteral("{Work_Types.TypeName}");
    d.sortBy(QStringLiteral("{Works.WorkID}"));

    // the rates under the captions of the works master
    const std::vector<Column> cols{{"ID", 0, 700, Align::Right},         {"Name", 700, 3250, Align::Left},
                                   {"Unit", 3950, 866, Align::Left},     {"Market Rate", 4816, 1130, Align::Right},
                                   {"Rate 1", 5946, 1130, Align::Right}, {"Rate 2", 7076, 1130, Align::Right},
                                   {"Rate 3", 8206, 1130, Align::Right}, {"Cost", 9336, 1130, Align::Right}};
    // Eight columns fill the width: 9336 + 1130 = 10466.
    listFrame(d, {.title = QStringLiteral("LIST OF WORKS"), .columns = cols, .ruled = false},
              {{QStringLiteral("workID"), QStringLiteral("{Works.WorkID}")},
               {QStringLiteral("workName"), QStringLiteral("{Works.WorkName}")},
               {QStringLiteral("unit"), QStringLiteral("{Works.Unit}")},
               {QStringLiteral("confRate"), QStringLiteral("{Works.ConfRate}"), kMoney},
               {QStringLiteral("marketRate"), QStringLiteral("{Works.MarketRate}"), kMoney},
               {QStringLiteral("customerRate"), QStringLiteral("{Works.CustomerRate}"), kMoney},
               {QStringLiteral("pwdRate"), QStringLiteral("{Works.PWDRate}"), kMoney},
               {QStringLiteral("mlRate"), QStringLiteral("{Works.MLRate}"), kMoney}});
    // The category heading starts at the margin and spans 6000, over the ID, name and unit
    // columns.
    groupHeading(d, 1, {{QStringLiteral("category"), QStringLiteral("{WCats.CatName}"), 0, 6000}});
    // The type heading is italic and starts at 700, the width of the ID column, so it reads
    // indented under its category.
    groupHeading(d, 2, {{QStringLiteral("workType"), QStringLiteral("{Work_Types.TypeName}"), 700, 5300}}, true);
    return d;
}

// One ruled line per work type, sorted by TypeID; the last column ends at 8966 + 1500 = 10466.
ReportDefinition crWorkTypes()
{
    return plainList(QStringLiteral("crWorkTypes"), QStringLiteral("Work Types"), QStringLiteral("{Work_Types.TypeID}"),
                     QStringLiteral("LIST OF WORK TYPES"),
                     {{"ID", 0, 900, Align::Right},
                      {"Name", 900, 3000, Align::Left},
                      {"Description", 3900, 5066, Align::Left},
                      {"Sch. No.", 8966, 1500, Align::Left}},
                     {{QStringLiteral("typeID"), QStringLiteral("{Work_Types.TypeID}")},
                      {QStringLiteral("typeName"), QStringLiteral("{Work_Types.TypeName}")},
                      {QStringLiteral("description"), QStringLiteral("{Work_Types.Description}")},
                      {QStringLiteral("schNo"), QStringLiteral("{Work_Types.SchNo}")}});
}

// The materials each work's analysis takes, read from WMaterials, with the per-unit quantity from
// its UMperUW column.
ReportDefinition CrWMaterial()
{
    return itemsPerWork(QStringLiteral("CrWMaterial"), QStringLiteral("Materials"), QStringLiteral("MaterialID"),
                        QStringLiteral("WMaterials"), QStringLiteral("UMperUW"),
                        QStringLiteral("MATERIALS PER UNIT OF WORK"));
}

// The labour counterpart of CrWMaterial: the Labours master, the WLabours analysis and its ULperUW
// column.
ReportDefinition CrWLabour()
{
    return itemsPerWork(QStringLiteral("CrWLabour"), QStringLiteral("Labours"), QStringLiteral("LabourID"),
                        QStringLiteral("WLabours"), QStringLiteral("ULperUW"),
                        QStringLiteral("LABOURS PER UNIT OF WORK"));
}

// One ruled line per labour in LabourID order, with the wage in the money format.
ReportDefinition CrLabours()
{
    return plainList(QStringLiteral("CrLabours"), QStringLiteral("Labours"), QStringLiteral("{Labours.LabourID}"),
                     QStringLiteral("LIST OF LABOURS"),
                     {{"ID", 0, 1100, Align::Right},
                      {"Description", 1100, 5566, Align::Left},
                      {"Unit", 6666, 1600, Align::Left},
                      {"Wage", 8266, 2200, Align::Right}},
                     {{QStringLiteral("labourID"), QStringLiteral("{Labours.LabourID}")},
                      {QStringLiteral("desc"), QStringLiteral("{Labours.Desc}")},
                      {QStringLiteral("unit"), QStringLiteral("{Labours.Unit}")},
                      {QStringLiteral("wage"), QStringLiteral("{Labours.Wage}"), kMoney}});
}

// Eight columns from 0 to 8600 + 1866 = 10466: the rate in money format and the three measures
// with three decimals.
ReportDefinition CrMatals()
{
    return plainList(QStringLiteral("CrMatals"), QStringLiteral("Metals"), QStringLiteral("{Metals.MaterialID}"),
                     QStringLiteral("LIST OF METALS"),
                     {{"ID", 0, 700, Align::Right},
                      {"Description", 700, 2900, Align::Left},
                      {"Unit", 3600, 800, Align::Left},
                      {"Rate", 4400, 1200, Align::Right},
                      {"Weight", 5600, 1000, Align::Right},
                      {"Perimeter", 6600, 1000, Align::Right},
                      {"Sectional Area", 7600, 1000, Align::Right},
                      {"Category", 8600, 1866, Align::Left}},
                     {{QStringLiteral("metalID"), QStringLiteral("{Metals.MaterialID}")},
                      {QStringLiteral("desc"), QStringLiteral("{Metals.Desc}")},
                      {QStringLiteral("unit"), QStringLiteral("{Metals.Unit}")},
                      {QStringLiteral("rate"), QStringLiteral("{Metals.Rate}"), kMoney},
                      {QStringLiteral("weight"), QStringLiteral("{Metals.Weight}"), kThree},
                      {QStringLiteral("surfaceArea"), QStringLiteral("{Metals.SurfaceArea}"), kThree},
                      {QStringLiteral("secArea"), QStringLiteral("{Metals.SecArea}"), kThree},
                      {QStringLiteral("category"), QStringLiteral("{Metals.Category}")}});
}

// The area prints with two decimals; the length, height and frame measures with three.
ReportDefinition CrOpening()
{
    return plainList(QStringLiteral("CrOpening"), QStringLiteral("Structures"),
                     QStringLiteral("{Structures.StructureID}"), QStringLiteral("LIST OF OPENINGS"),
                     {{"ID", 0, 700, Align::Right},
                      {"Name", 700, 3166, Align::Left},
                      {"Length", 3866, 1100, Align::Right},
                      {"Height", 4966, 1100, Align::Right},
                      {"Area", 6066, 1100, Align::Right},
                      {"Frame Length", 7166, 1100, Align::Right},
                      {"Frame Breadth", 8266, 1100, Align::Right},
                      {"Frame Height", 9366, 1100, Align::Right}},
                     {{QStringLiteral("structureID"), QStringLiteral("{Structures.StructureID}")},
                      {QStringLiteral("structureName"), QStringLiteral("{Structures.StructureName}")},
                      {QStringLiteral("l"), QStringLiteral("{Structures.L}"), kThree},
                      {QStringLiteral("h"), QStringLiteral("{Structures.H}"), kThree},
                      {QStringLiteral("area"), QStringLiteral("{Structures.Area}"), QStringLiteral("0.00")},
                      {QStringLiteral("fl"), QStringLiteral("{Structures.fl}"), kThree},
                      {QStringLiteral("fb"), QStringLiteral("{Structures.fb}"), kThree},
                      {QStringLiteral("fh"), QStringLiteral("{Structures.fh}"), kThree}});
}

// The steel share prints with two decimals, e.g. 1.5 as 1.50.
ReportDefinition CrConcretes()
{
    return plainList(QStringLiteral("CrConcretes"), QStringLiteral("Concretes"),
                     QStringLiteral("{Concretes.StructureID}"), QStringLiteral("LIST OF CONCRETES"),
                     {{"ID", 0, 1100, Align::Right},
                      {"Description", 1100, 6566, Align::Left},
                      {"Steel % of RCC Volume", 7666, 2800, Align::Right}},
                     {{QStringLiteral("structureID"), QStringLiteral("{Concretes.StructureID}")},
                      {QStringLiteral("desc"), QStringLiteral("{Concretes.Desc}")},
                      {QStringLiteral("sr"), QStringLiteral("{Concretes.SR}"), QStringLiteral("0.00")}});
}

} // namespace report::lists
