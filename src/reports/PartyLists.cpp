/*
 * Builds the contractor and supplier rate lists and the lists of parties. contractRates and
 * supplierRates make the tables and links a rate list reads; each public rate list then adds, to
 * the definition they return, its groups, sort, frame and group headings, in that order, so the
 * heading levels match the groups already declared. The party lists go through partyList, which
 * fills plainList with the same eight address columns for any party table. All four rate lists
 * leave out the column rules and print the organisation's two footer lines in place of the date.
 */
#include "reports/PartyLists.h"

#include "reports/ListLayout.h"

namespace report::lists
{

namespace
{

// Money format for the rates: 1500 prints as 1,500.00.
const QString kRate = QStringLiteral("#,##0.00");

// The contractors, their rates and the works rated, named with their types and categories.
ReportDefinition contractRates(const QString& name)
{
    // The chain runs from the contractor through his rates to the works rated; the type and
    // category only name a work, so they are joined outward.
    ReportDefinition d;
    d.name = name;
    d.table(QStringLiteral("Contractors"));
    d.table(QStringLiteral("CRates"));
    d.table(QStringLiteral("Works"));
    d.table(QStringLiteral("WCats"));
    d.table(QStringLiteral("Work Types"));
    // Linking Contractors to CRates by ContractorID makes each printed line one rate of one
    // contractor.
    d.link(QStringLiteral("Contractors"), QStringLiteral("ContractorID"), QStringLiteral("CRates"),
           QStringLiteral("ContractorID"));
    d.link(QStringLiteral("CRates"), QStringLiteral("WorkID"), QStringLiteral("Works"), QStringLiteral("WorkID"));
    // the masters let a type or category be deleted under its works: keep the rates
    d.link(QStringLiteral("Works"), QStringLiteral("TypeID"), QStringLiteral("Work_Types"), QStringLiteral("TypeID"),
           Join::KeepFrom);
    d.link(QStringLiteral("Work_Types"), QStringLiteral("CatID"), QStringLiteral("WCats"), QStringLiteral("CatID"),
           Join::KeepFrom);
    return d;
}

// The suppliers, their rates and the materials rated.
ReportDefinition supplierRates(const QString& name)
{
    // Suppliers link to their rates by SupplierID, and each rate to the material it prices by
    // MaterialID.
    ReportDefinition d;
    d.name = name;
    d.table(QStringLiteral("Suppliers"));
    d.table(QStringLiteral("SRates"));
    d.table(QStringLiteral("Materials"));
    d.link(QStringLiteral("Suppliers"), QStringLiteral("SupplierID"), QStringLiteral("SRates"),
           QStringLiteral("SupplierID"));
    d.link(QStringLiteral("SRates"), QStringLiteral("MaterialID"), QStringLiteral("Materials"),
           QStringLiteral("MaterialID"));
    return d;
}

// Adds a group on source, lets it break across pages and sets its caption; groups nest in call
// order, the first call being the outermost.
Group& groupOf(ReportDefinition& d, const QString& source, const QString& caption)
{
    Group& g = d.groupBy(source);
    g.keepTogether = false;
    g.caption = caption;
    return g;
}

// A party's heading: its ID, then its name.
std::vector<Heading> partyHeading(const QString& table, const QString& key)
{
    // Both cells start at x 0, but the name's after names partyID, so the name prints just after
    // the ID, however long the ID is, rather than at a fixed place.
    return {{QStringLiteral("partyID"), QStringLiteral("{%1.%2}").arg(table, key), 0, 2000},
            {QStringLiteral("partyName"), QStringLiteral("{%1.CName}").arg(table), 0, 8000, QStringLiteral("partyID")}};
}

ReportDefinition partyList(const QString& name, const QString& table, const QString& key, const QString& title)
{
    // Builds a field of the party table: for Suppliers, col("City") gives "{Suppliers.City}".
    const auto col = [&](const QString& column) { return QStringLiteral("{%1.%2}").arg(table, column); };
    // Sorted by the party's key; eight left-aligned columns, with Email ending at 9150 + 1316 =
    // 10466.
    return plainList(name, table, col(key), title,
                     {{"ID", 0, 900, Align::Left},
                      {"Name", 900, 1700, Align::Left},
                      {"Address", 2600, 2200, Align::Left},
                      {"City", 4800, 1050, Align::Left},
                      {"PIN", 5850, 700, Align::Left},
                      {"Phone", 6550, 1300, Align::Left},
                      {"Fax", 7850, 1300, Align::Left},
                      {"Email", 9150, 1316, Align::Left}},
                     {{QStringLiteral("partyID"), col(key)},
                      {QStringLiteral("name"), col(QStringLiteral("CName"))},
                      {QStringLiteral("address"), col(QStringLiteral("Address"))},
                      {QStringLiteral("city"), col(QStringLiteral("City"))},
                      {QStringLiteral("pin"), col(QStringLiteral("PIN"))},
                      {QStringLiteral("phone"), col(QStringLiteral("Phone"))},
                      {QStringLiteral("fax"), col(QStringLiteral("Fax"))},
                      {QStringLiteral("email"), col(QStringLiteral("Email"))}});
}

} // namespace

// One group per contractor, with his rates in WorkID order and each work named with its unit, type
// and category.
ReportDefinition crCRates()
{
    ReportDefinition d = contractRates(QStringLiteral("crCRates"));
    groupOf(d, QStringLiteral("{Contractors.ContractorID}"), QStringLiteral("{Contractors.CName}"));
    d.sortBy(QStringLiteral("{CRates.WorkID}"));
    // Seven columns, ending at 9266 + 1200 = 10466; both rates use the money format.
    listFrame(d,
              {.title = QStringLiteral("CONTRACT RATES - CONTRACTORWISE"),
               .columns = {{"Work ID", 0, 800, Align::Right},
                           {"Work", 800, 3000, Align::Left},
                           {"Unit", 3800, 700, Align::Left},
                           {"Type", 4500, 1800, Align::Left},
                           {"Category", 6300, 1766, Align::Left},
                           {"Item Rate", 8066, 1200, Align::Right},
                           {"Labour Rate", 9266, 1200, Align::Right}},
               .ruled = false,
               .footerLines = true},
              {{QStringLiteral("workID"), QStringLiteral("{Works.WorkID}")},
               {QStringLiteral("workName"), QStringLiteral("{Works.WorkName}")},
               {QStringLiteral("unit"), QStringLiteral("{Works.Unit}")},
               {QStringLiteral("workType"), QStringLiteral("{Work_Types.TypeName}")},
               {QStringLiteral("category"), QStringLiteral("{WCats.CatName}")},
               {QStringLiteral("itemRate"), QStringLiteral("{CRates.ItemRate}"), kRate},
               {QStringLiteral("lRate"), QStringLiteral("{CRates.LRate}"), kRate}});
    // A single heading at level 1, matching the single contractor group.
    groupHeading(d, 1, partyHeading(QStringLiteral("Contractors"), QStringLiteral("ContractorID")));
    return d;
}

// Three nested groups, category, type and work, so each work lists its contractors, sorted by
// ContractorID.
ReportDefinition crCRatesItemwise()
{
    ReportDefinition d = contractRates(QStringLiteral("crCRatesItemwise"));
    groupOf(d, QStringLiteral("{Work_Types.CatID}"), QStringLiteral("{WCats.CatName}"));
    groupOf(d, QStringLiteral("{Works.TypeID}"), QStringLiteral("{Work_Types.TypeName}"));
    groupOf(d, QStringLiteral("{Works.WorkID}"), QStringLiteral("{Works.WorkName}"));
    d.sortBy(QStringLiteral("{CRates.ContractorID}"));
    // The first column starts at 800, leaving empty the width of the work heading's ID cell, so
    // contractors print indented under their work.
    listFrame(d,
              {.title = QStringLiteral("CONTRACT RATES - ITEMWISE"),
               .columns = {{"Contractor", 800, 1700, Align::Left},
                           {"Name", 2500, 5566, Align::Left},
                           {"Item Rate", 8066, 1200, Align::Right},
                           {"Labour Rate", 9266, 1200, Align::Right}},
               .ruled = false,
               .footerLines = true},
              {{QStringLiteral("contractorID"), QStringLiteral("{CRates.ContractorID}")},
               {QStringLiteral("contractorName"), QStringLiteral("{Contractors.CName}")},
               {QStringLiteral("itemRate"), QStringLiteral("{CRates.ItemRate}"), kRate},
               {QStringLiteral("lRate"), QStringLiteral("{CRates.LRate}"), kRate}});
    // Levels 1 to 3 follow the order of the groupOf calls above: category, type, work.
    groupHeading(d, 1, {{QStringLiteral("category"), QStringLiteral("{WCats.CatName}"), 0, 8000}});
    groupHeading(d, 2, {{QStringLiteral("workType"), QStringLiteral("{Work_Types.TypeName}"), 0, 8000}}, true);
    // The work's ID, name and unit end at 6866 + 1200 = 8066, where the Item Rate column starts.
    groupHeading(d, 3,
                 {{QStringLiteral("workID"), QStringLiteral("{Works.WorkID}"), 0, 800},
                  {QStringLiteral("workName"), QStringLiteral("{Works.WorkName}"), 800, 6066},
                  {QStringLiteral("unit"), QStringLiteral("{Works.Unit}"), 6866, 1200}});
    return d;
}

// One group per supplier, his materials in MaterialID order, with the rate in money format and the
// tax in two decimals.
ReportDefinition crSRates()
{
    ReportDefinition d = supplierRates(QStringLiteral("crSRates"));
    groupOf(d, QStringLiteral("{Suppliers.SupplierID}"), QStringLiteral("{Suppliers.CName}"));
    d.sortBy(QStringLiteral("{SRates.MaterialID}"));
    listFrame(d,
              {.title = QStringLiteral("SUPPLIER RATES - SUPPLIERWISE"),
               .columns = {{"Material ID", 0, 1100, Align::Right},
                           {"Description", 1100, 4966, Align::Left},
                           {"Unit", 6066, 1400, Align::Left},
                           {"Rate", 7466, 1700, Align::Right},
                           {"Tax (%)", 9166, 1300, Align::Right}},
               .ruled = false,
               .footerLines = true},
              {{QStringLiteral("materialID"), QStringLiteral("{Materials.MaterialID}")},
               {QStringLiteral("desc"), QStringLiteral("{Materials.Desc}")},
               {QStringLiteral("unit"), QStringLiteral("{Materials.Unit}")},
               {QStringLiteral("rate"), QStringLiteral("{SRates.Rate}"), kRate},
               {QStringLiteral("tax"), QStringLiteral("{SRates.Tax}"), QStringLiteral("0.00")}});
    // The supplier's ID with his name just after it, as the only heading, at level 1.
    groupHeading(d, 1, partyHeading(QStringLiteral("Suppliers"), QStringLiteral("SupplierID")));
    return d;
}

// One group per material, its suppliers sorted by SupplierID; the Supplier column starts at 1100,
// the width of the heading's material ID cell.
ReportDefinition crSRatesItemwise()
{
    ReportDefinition d = supplierRates(QStringLiteral("crSRatesItemwise"));
    groupOf(d, QStringLiteral("{Materials.MaterialID}"), QStringLiteral("{Materials.Desc}"));
    d.sortBy(QStringLiteral("{SRates.SupplierID}"));
    listFrame(d,
              {.title = QStringLiteral("SUPPLIER RATES - ITEMWISE"),
               .columns = {{"Supplier", 1100, 1900, Align::Left},
                           {"Name", 3000, 4466, Align::Left},
                           {"Rate", 7466, 1700, Align::Right},
                           {"Tax (%)", 9166, 1300, Align::Right}},
               .ruled = false,
               .footerLines = true},
              {{QStringLiteral("supplierID"), QStringLiteral("{SRates.SupplierID}")},
               {QStringLiteral("supplierName"), QStringLiteral("{Suppliers.CName}")},
               {QStringLiteral("rate"), QStringLiteral("{SRates.Rate}"), kRate},
               {QStringLiteral("tax"), QStringLiteral("{SRates.Tax}"), QStringLiteral("0.00")}});
    // The description ends at 1100 + 6366 = 7466 and the unit spans the Rate column's 1700, so the
    // heading fills the columns before Tax.
    groupHeading(d, 1,
                 {{QStringLiteral("materialID"), QStringLiteral("{Materials.MaterialID}"), 0, 1100},
                  {QStringLiteral("desc"), QStringLiteral("{Materials.Desc}"), 1100, 6366},
                  {QStringLiteral("unit"), QStringLiteral("{Materials.Unit}"), 7466, 1700}});
    return d;
}

// One line per supplier in SupplierID order.
ReportDefinition crSuppliers()
{
    return partyList(QStringLiteral("crSuppliers"), QStringLiteral("Suppliers"), QStringLiteral("SupplierID"),
                     QStringLiteral("LIST OF SUPPLIERS"));
}

// One line per contractor in ContractorID order.
ReportDefinition crContractors()
{
    return partyList(QStringLiteral("crContractors"), QStringLiteral("Contractors"), QStringLiteral("ContractorID"),
                     QStringLiteral("LIST OF CONTRACTORS"));
}

// The clients are read from the Customers table, in CustomerID order.
ReportDefinition crClients()
{
    return partyList(QStringLiteral("crClients"), QStringLiteral("Customers"), QStringLiteral("CustomerID"),
                     QStringLiteral("LIST OF CLIENTS"));
}

} // namespace report::lists
