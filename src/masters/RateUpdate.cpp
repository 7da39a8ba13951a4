#include "masters/RateUpdate.h"

#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <unordered_map>
#include <vector>

namespace {

struct KindSql {
    // The master rates of the kind: number, rate.
    const char* rates;
    // Every analysis line of the kind, in stored order: work, resource, quantity
    // per unit of work.
    const char* lines;
    // The column the kind recomputes.
    const char* component;
};

KindSql sqlOf(ResourceKind kind)
{
    switch (kind) {
    case ResourceKind::Material:
        return {"select MaterialID, Rate from [Materials]",
                "select WorkID, MaterialID, UMperUW from [WMaterials] order by rowid", "MRate"};
    case ResourceKind::Labour:
        return {"select LabourID, Wage from [Labours]",
                "select WorkID, LabourID, ULperUW from [WLabours] order by rowid", "LRate"};
    case ResourceKind::Machine:
        break;
    }
    return {"select MID, Rate from [Machines]", "select WorkID, MID, UeperUW from [WMachines] order by rowid",
            "ERate"};
}

struct WorkRow {
    long long rowId;
    long long workId;
    double a, b, c, d;  // MRate, LRate, ERate, OERate as stored (empty: 0)
    double macPer, contPer, watPer, ohPer;
};

// Every work read whole, before any is written, so the walk never meets a row it
// has already changed.
std::vector<WorkRow> readWorks()
{
    std::vector<WorkRow> works;
    db::Recordset rs;
    rs.open(QStringLiteral("select rowid, WorkID, MRate, LRate, ERate, OERate, MacPer, ContPer, "
                           "WatPer, OHPer from [Works]"),
            db::Recordset::ForwardOnly);
    for (; !rs.eof(); rs.moveNext())
        works.push_back({rs.field(0).toLongLong(), rs.field(1).toLongLong(), rs.field(2).toDouble(),
                         rs.field(3).toDouble(), rs.field(4).toDouble(), rs.field(5).toDouble(),
                         rs.field(6).toDouble(), rs.field(7).toDouble(), rs.field(8).toDouble(),
                         rs.field(9).toDouble()});
    return works;
}

} // namespace

Charges chargesOf(double material, double labour, double machine, double otherExpense, double macPer,
                  double contPer, double watPer, double ohPer)
{
    using base::Round;
    Charges c;
    c.net = Round(material + labour + machine + otherExpense, 2);
    c.mac = Round(c.net * macPer / 100, 2);
    c.cont = Round((c.net + c.mac) * contPer / 100, 2);
    c.wat = Round((c.net + c.mac + c.cont) * watPer / 100, 2);
    c.oh = Round((c.net + c.mac + c.cont + c.wat) * ohPer / 100, 2);
    c.total = Round(c.net + c.mac + c.cont + c.wat + c.oh, 2);
    return c;
}

void rerateWorksFromStoredParts()
{
    db::Transaction trans;
    const std::vector<WorkRow> works = readWorks();
    for (const WorkRow& w : works) {
        const Charges c = chargesOf(w.a, w.b, w.c, w.d, w.macPer, w.contPer, w.watPer, w.ohPer);
        gConn.execute(QStringLiteral("update [Works] set OERate = ?, MLRate = ?, Mac = ?, Cont = ?, Wat = ?, "
                                     "OH = ?, TEFRate = ? where rowid = ?"),
                      {w.d, c.total, c.mac, c.cont, c.wat, c.oh, c.total, w.rowId});
    }
    trans.commit();
}

void rerateWorks(ResourceKind kind)
{
    using base::Round;
    const KindSql sql = sqlOf(kind);

    // The master rates; a resource no longer in its master, or without a rate,
    // prices its lines at nothing.
    std::unordered_map<long long, double> rates;
    {
        db::Recordset rs;
        rs.open(QString::fromLatin1(sql.rates), db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext()) {
            const db::Value rate = rs.field(1);
            if (!rate.isNull())
                rates.emplace(rs.field(0).toLongLong(), rate.toDouble());
        }
    }

    // Every work's line products, summed in the order its lines are stored.
    std::unordered_map<long long, double> sums;
    {
        db::Recordset rs;
        rs.open(QString::fromLatin1(sql.lines), db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext()) {
            const db::Value work = rs.field(0);
            const db::Value resource = rs.field(1);
            const db::Value qty = rs.field(2);
            if (work.isNull() || resource.isNull() || qty.isNull())
                continue;
            const auto rate = rates.find(resource.toLongLong());
            if (rate == rates.end())
                continue;
            double& sum = sums[work.toLongLong()];
            sum = sum + qty.toDouble() * rate->second;
        }
    }

    std::vector<WorkRow> works = readWorks();

    const QString update = QStringLiteral("update [Works] set %1 = ?, OERate = ?, MLRate = ?, Mac = ?, "
                                          "Cont = ?, Wat = ?, OH = ?, TEFRate = ? where rowid = ?")
                               .arg(QLatin1String(sql.component));
    db::Transaction trans;
    for (WorkRow& w : works) {
        const auto found = sums.find(w.workId);
        const double component = Round(found == sums.end() ? 0.0 : found->second, 2);
        switch (kind) {
        case ResourceKind::Material: w.a = component; break;
        case ResourceKind::Labour: w.b = component; break;
        case ResourceKind::Machine: w.c = component; break;
        }
        const Charges c = chargesOf(w.a, w.b, w.c, w.d, w.macPer, w.contPer, w.watPer, w.ohPer);
        gConn.execute(update, {component, w.d, c.total, c.mac, c.cont, c.wat, c.oh, c.total, w.rowId});
    }
    trans.commit();
}
