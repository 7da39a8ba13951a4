// What several suites' data files share: a new file open in gConn, the footer lines
// the reports print, and a store project's documents: its supplier, the materials he
// quotes, and requests, orders and receptions with their lines.
#pragma once

#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "core/db/Value.h"
#include "core/globals.h"

#include <QDate>
#include <QString>

#include <functional>

namespace bench {

// A new data file at `path`, open in gConn.
inline void newDataFile(const QString& path)
{
    db::createDataFile(path);
    gConn.open(path);
}

// The company's lines every report prints at a page's foot.
inline void setReportFooters()
{
    gFooter1 = QStringLiteral("Hillside Builders, 12 Hill Road, Pune");
    gFooter2 = QStringLiteral("Phone 020-2555 1234");
}

// The project and two suppliers, `supplier` and OTHER.
inline void storeProject(const QString& project, const QString& supplier)
{
    gConn.execute(QStringLiteral("insert into Projects (ProjectID) values (?)"), {project});
    gConn.execute(QStringLiteral("insert into Suppliers (SupplierID) values (?), ('OTHER')"), {supplier});
}

// Materials 1 to n in Kg, those `quoted` says with the supplier's rate and tax.
inline void quotedMaterials(int n, const QString& supplier, const std::function<bool(int)>& quoted)
{
    for (int m = 1; m <= n; ++m) {
        gConn.execute(QStringLiteral("insert into Materials (MaterialID, [Desc], Unit, Category) values (?, ?, 'Kg', "
                                     "'C')"),
                      {m, QStringLiteral("MATERIAL %1").arg(m)});
        if (quoted(m))
            gConn.execute(QStringLiteral("insert into SRates (SupplierID, MaterialID, Rate, Tax) values (?, ?, ?, ?)"),
                          {supplier, m, 10.25 + m % 31, double(m % 3 * 5)});
    }
}

// A store document of the project: a request, an order or a reception, numbered by its
// id; `line` gives each of its `lines` lines (from 1) its material and quantity.
enum class StoreDocument { Request, Order, Reception };

struct StoreLine {
    long long material;
    double quantity;
    db::Value date = {}; // a request's line: the date it is wanted by
};

inline void storeDocument(StoreDocument kind, const QString& project, const QString& supplier, int id, int lines,
                          const std::function<StoreLine(int)>& line)
{
    const QString number = QString::number(id);
    const char* table = nullptr;
    const char* key = nullptr;
    switch (kind) {
    case StoreDocument::Request:
        gConn.execute(QStringLiteral("insert into PReq (ProjectID, PReqID, RNo) values (?, ?, ?)"), {project, id, number});
        table = "PReq Details", key = "PReqID";
        break;
    case StoreDocument::Order:
        gConn.execute(QStringLiteral("insert into PO (POID, ProjectID, SupplierID, ONo) values (?, ?, ?, ?)"),
                      {id, project, supplier, number});
        table = "PO Details", key = "POID";
        break;
    case StoreDocument::Reception:
        gConn.execute(QStringLiteral("insert into Purchase (PurchaseID, ProjectID, MRNo, SupplierID, Net) values (?, ?, "
                                     "?, ?, 100)"),
                      {id, project, number, supplier});
        table = "Purchase Details", key = "PurchaseID";
        break;
    }
    const QString sql = kind == StoreDocument::Request
                            ? QStringLiteral("insert into [%1] (ProjectID, %2, SlNo, MaterialID, Quantity, ReqDate) "
                                             "values (?, ?, ?, ?, ?, ?)")
                            : QStringLiteral("insert into [%1] (ProjectID, %2, SlNo, MaterialID, Quantity) values (?, "
                                             "?, ?, ?, ?)");
    const QString insert = sql.arg(QLatin1String(table), QLatin1String(key));
    for (int k = 1; k <= lines; ++k) {
        const StoreLine l = line(k);
        if (kind == StoreDocument::Request)
            gConn.execute(insert, {project, id, k, l.material, l.quantity, l.date});
        else
            gConn.execute(insert, {project, id, k, l.material, l.quantity});
    }
}

} // namespace bench
