/*
 * Maps each resource kind to its table and column names and builds two look-ups from them: one
 * reads the master table alone, the other reads the project's list joined to the master for the
 * unit and the category. When a project is given, priceItem and priceItemNamed try the list first
 * and fall back to the master. firstRow reads only the first row and marks whether the rate came
 * from the list.
 */
#include "rateanalysis/ItemLookup.h"

#include "core/base/Numbers.h"
#include "core/db/Recordset.h"

#include <vector>

const ResourceTables& tablesOf(ResourceKind kind)
{
    // Each set of names is built once, on first use; only materials name a category column.
    static const ResourceTables materials{"Materials", "MaterialID", "Rate", "PMaterials", "Rate",
                                          "WMaterials", "WMaterials0", "UMperUW", true};
    static const ResourceTables labours{"Labours", "LabourID", "Wage", "PLabours", "Wage",
                                        "WLabours", "WLabours0", "ULperUW", false};
    static const ResourceTables machines{"Machines", "MID", "Rate", "PMachines", "Rate",
                                         "WMachines", "WMachines0", "UeperUW", false};
    switch (kind) {
    case ResourceKind::Material: return materials;
    case ResourceKind::Labour: return labours;
    // Machine breaks out to the return after the switch, so any value other than Material or
    // Labour gets the machine tables.
    case ResourceKind::Machine: break;
    }
    return machines;
}

namespace {

// The first row of a query whose columns are the number, the unit, the rate and,
// for materials, the category.
std::optional<PricedItem> firstRow(const QString& sql, const std::vector<db::Value>& params, bool fromList,
                                   bool category)
{
    db::Recordset rs;
    rs.open(sql, params, db::Recordset::ForwardOnly);
    if (rs.eof())
        return std::nullopt;
    PricedItem item;
    // Read by position, so the select lists below must keep the order number, unit, rate,
    // category.
    item.id = rs.field(0).toLongLong();
    item.unit = rs.field(1).toString();
    // The rate is kept as a db::Value, so a Null rate stays Null instead of reading as 0.
    item.rate = rs.field(2);
    if (category)
        item.category = rs.field(3).toString();
    item.projectRate = fromList;
    return item;
}

// The select list and joins of the two look-ups; where follows.
QString masterQuery(const ResourceTables& t)
{
    // For materials this gives select [MaterialID], Unit, [Rate], Category from [Materials] where,
    // with the condition appended by the caller.
    return QStringLiteral("select [%1], Unit, [%2]%3 from [%4] where ")
        .arg(t.item, t.rate, t.hasCategory ? QStringLiteral(", Category") : QString(), t.master);
}

QString listQuery(const ResourceTables& t)
{
    // The rate comes from the project's list (A); the unit and the category come from the master
    // (B).
    return QStringLiteral("select A.[%1], B.Unit, A.[%2]%3 from [%4] A inner join [%5] B on A.[%1] = B.[%1] where ")
        .arg(t.item, t.listRate, t.hasCategory ? QStringLiteral(", B.Category") : QString(), t.list, t.master);
}

} // namespace

std::optional<PricedItem> priceItem(ResourceKind kind, long long id, const RateSource& project)
{
    const ResourceTables& t = tablesOf(kind);
    // An empty project code still holds a value, so the list is queried for it too.
    if (project) {
        if (auto item = firstRow(listQuery(t) + QStringLiteral("A.ProjectID = ? and A.[%1] = ?").arg(t.item),
                                 {*project, id}, true, t.hasCategory))
            return item;
    }
    return firstRow(masterQuery(t) + QStringLiteral("[%1] = ?").arg(t.item), {id}, false, t.hasCategory);
}

std::optional<PricedItem> priceItemNamed(ResourceKind kind, const QString& desc, const RateSource& project)
{
    const ResourceTables& t = tablesOf(kind);
    if (project) {
        // The parameters follow the placeholders: the description first, then the project, the
        // reverse of priceItem's order.
        if (auto item = firstRow(listQuery(t) + QStringLiteral("B.[Desc] = ? and A.ProjectID = ?"), {desc, *project},
                                 true, t.hasCategory))
            return item;
    }
    return firstRow(masterQuery(t) + QStringLiteral("[Desc] = ?"), {desc}, false, t.hasCategory);
}

QString roundedAmount(double quantity, const db::Value& rate)
{
    // A quantity of 2.5 at a rate of 13.333 gives 33.3325, shown as 33.33.
    return rate.isNull() ? QString() : base::numText(base::Round(quantity * rate.toDouble(), 2));
}
