/*
 * Builds the statements that total a material's quantities for a project, and runs any set of them
 * as one select of scalar subqueries, with one column per figure. The estimate total multiplies
 * each work's quantity by the material per unit of that work. The other three totals add the lines
 * of requests, orders or receptions that join a header with the same project and number.
 */
#include "stores/StoreQuantities.h"

#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <QStringList>

namespace stores {

// ?1 the project; the material is an expression of the enclosing statement.
QString storeSum(Store s, const QString& material)
{
    // Each case fills %1 with the material expression and leaves ?1 for the caller to bind.
    switch (s) {
    case Store::Estimated:
        return QStringLiteral("select sum(a.Quantity * b.UMperUW) from [WMaterials0] b join [Project Works] a "
                              "on a.ProjectID = b.ProjectID and a.SectionID = b.SectionID and a.WorkID = b.WorkID "
                              "where b.ProjectID = ?1 and b.MaterialID = %1").arg(material);
    case Store::Requested:
        return QStringLiteral("select sum(l.Quantity) from [PReq Details] l join [PReq] h "
                              "on h.ProjectID = l.ProjectID and h.PReqID = l.PReqID "
                              "where l.ProjectID = ?1 and l.MaterialID = %1").arg(material);
    case Store::Ordered:
        return QStringLiteral("select sum(l.Quantity) from [PO Details] l join [PO] h "
                              "on h.ProjectID = l.ProjectID and h.POID = l.POID "
                              "where l.ProjectID = ?1 and l.MaterialID = %1").arg(material);
    case Store::Received:
        return QStringLiteral("select sum(l.Quantity) from [Purchase Details] l join [Purchase] h "
                              "on h.ProjectID = l.ProjectID and h.PurchaseID = l.PurchaseID "
                              "where l.ProjectID = ?1 and l.MaterialID = %1").arg(material);
    }
    // Reached only by a value outside the four listed, and gives an empty statement.
    return {};
}

// One statement for all the figures a line shows, so a look-up costs one step.
std::vector<db::Value> storeQuantities(const QString& project, long material, const std::vector<Store>& which)
{
    QStringList parts;
    for (Store s : which)
        parts << QStringLiteral("(%1)").arg(storeSum(s, QStringLiteral("?2")));
    std::vector<db::Value> out;
    // When no figure is asked for, no statement is run.
    if (parts.isEmpty())
        return out;
    db::Recordset rs;
    rs.open(QStringLiteral("select ") + parts.join(QStringLiteral(", ")), {project, material},
            db::Recordset::ForwardOnly);
    for (int i = 0; i < int(which.size()); ++i)
        out.push_back(rs.eof() ? db::Value() : rs.field(i));
    return out;
}

QString storeText(const db::Value& figure)
{
    // Null stays empty rather than showing 0.00.
    return figure.isNull() ? QString() : base::format00(figure.toDouble());
}

} // namespace stores
