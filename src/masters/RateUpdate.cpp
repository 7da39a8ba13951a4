#include "masters/RateUpdate.h"

#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace {

// What one kind of resource names in the analysis lines and the price lists.
struct KindNames {
    const char* item;       // the resource's number column
    const char* quantity;   // quantity per unit of work
    const char* rate;       // the master's rate column
    const char* listRate;   // the project list's rate column
    const char* lines;      // master analysis lines
    const char* master;
    const char* projectLines;
    const char* list;
    const char* component;  // the cost column of a work the kind feeds
};

KindNames namesOf(ResourceKind kind)
{
    switch (kind) {
    case ResourceKind::Material:
        return {"MaterialID", "UMperUW", "Rate", "Rate", "WMaterials", "Materials", "WMaterials0", "PMaterials",
                "MRate"};
    case ResourceKind::Labour:
        return {"LabourID", "ULperUW", "Wage", "Wage", "WLabours", "Labours", "WLabours0", "PLabours", "LRate"};
    case ResourceKind::Machine:
        break;
    }
    return {"MID", "UeperUW", "Rate", "Rate", "WMachines", "Machines", "WMachines0", "PMachines", "ERate"};
}

// The works a re-rating recomputes and where their lines and rates come from. Each
// query takes the same parameters.
struct Scope {
    // The price of each item: its number and rate.
    QString rates;
    // Every line of the works: floor, work, item, quantity per unit of work. Each
    // work's lines come in the order they are stored, whether read through the lines'
    // index (whose keys end in the work, then the row id) or by a scan of the table;
    // the works among themselves come in any order, so no sort is asked for.
    QString lines;
    // The works: row id, floor, work, MRate, LRate, ERate, OERate, MacPer, ContPer,
    // WatPer, OHPer.
    QString works;
    QString table;
    std::vector<db::Value> params;
};

Scope masterScope(const KindNames& n)
{
    return {QStringLiteral("select [%1], [%2] from [%3]")
                .arg(QLatin1String(n.item), QLatin1String(n.rate), QLatin1String(n.master)),
            QStringLiteral("select 0, WorkID, [%1], [%2] from [%3]")
                .arg(QLatin1String(n.item), QLatin1String(n.quantity), QLatin1String(n.lines)),
            QStringLiteral("select rowid, 0, WorkID, MRate, LRate, ERate, OERate, MacPer, ContPer, WatPer, OHPer "
                           "from [Works]"),
            QStringLiteral("[Works]"),
            {}};
}

Scope projectScope(const KindNames& n, const QString& projectId)
{
    return {QStringLiteral("select [%1], [%2] from [%3] where ProjectID = ? order by rowid")
                .arg(QLatin1String(n.item), QLatin1String(n.listRate), QLatin1String(n.list)),
            QStringLiteral("select SectionID, WorkID, [%1], [%2] from [%3] where ProjectID = ?")
                .arg(QLatin1String(n.item), QLatin1String(n.quantity), QLatin1String(n.projectLines)),
            QStringLiteral("select rowid, SectionID, WorkID, MRate, LRate, ERate, OERate, MacPer, ContPer, WatPer, "
                           "OHPer from [Project Works] where ProjectID = ?"),
            QStringLiteral("[Project Works]"),
            {projectId}};
}

// A work on a floor (the master schedule has floor 0).
struct WorkKey {
    long long floor, work;
    bool operator==(const WorkKey&) const = default;
};
struct WorkKeyHash {
    size_t operator()(const WorkKey& k) const
    {
        return std::hash<long long>()(k.floor * 1000003LL ^ k.work);
    }
};

struct WorkRow {
    long long rowId;
    WorkKey key;
    double a, b, c, d;  // MRate, LRate, ERate, OERate as stored (empty: 0)
    double macPer, contPer, watPer, ohPer;
};

// Every work read whole, before any is written, so the walk never meets a row it
// has already changed.
std::vector<WorkRow> readWorks(const Scope& scope)
{
    std::vector<WorkRow> works;
    db::Recordset rs;
    rs.open(scope.works, scope.params, db::Recordset::ForwardOnly);
    for (; !rs.eof(); rs.moveNext())
        works.push_back({rs.field(0).toLongLong(),
                         {rs.field(1).toLongLong(), rs.field(2).toLongLong()},
                         rs.field(3).toDouble(), rs.field(4).toDouble(), rs.field(5).toDouble(),
                         rs.field(6).toDouble(), rs.field(7).toDouble(), rs.field(8).toDouble(),
                         rs.field(9).toDouble(), rs.field(10).toDouble()});
    return works;
}

// Every work's line products, summed in the order its lines are stored. A line is
// priced by every price row of its item, as a join of the two would price it; an
// item without a price row, or without a rate, prices its lines at nothing.
std::unordered_map<WorkKey, double, WorkKeyHash> lineSums(const Scope& scope)
{
    std::unordered_map<long long, std::vector<double>> rates;
    {
        db::Recordset rs;
        rs.open(scope.rates, scope.params, db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext()) {
            const db::Value item = rs.field(0);
            const db::Value rate = rs.field(1);
            if (!item.isNull() && !rate.isNull())
                rates[item.toLongLong()].push_back(rate.toDouble());
        }
    }
    std::unordered_map<WorkKey, double, WorkKeyHash> sums;
    db::Recordset rs;
    rs.open(scope.lines, scope.params, db::Recordset::ForwardOnly);
    for (; !rs.eof(); rs.moveNext()) {
        const db::Value work = rs.field(1);
        const db::Value item = rs.field(2);
        const db::Value qty = rs.field(3);
        if (work.isNull() || item.isNull() || qty.isNull())
            continue;
        const auto priced = rates.find(item.toLongLong());
        if (priced == rates.end())
            continue;
        double& sum = sums[{rs.field(0).toLongLong(), work.toLongLong()}];
        for (const double rate : priced->second)
            sum = sum + qty.toDouble() * rate;
    }
    return sums;
}

void rerate(ResourceKind kind, const KindNames& names, const Scope& scope)
{
    using base::Round;
    const QString update = QStringLiteral("update %1 set %2 = ?, OERate = ?, MLRate = ?, Mac = ?, Cont = ?, "
                                          "Wat = ?, OH = ?, TEFRate = ? where rowid = ?")
                               .arg(scope.table, QLatin1String(names.component));
    db::Transaction trans;
    const auto sums = lineSums(scope);
    std::vector<WorkRow> works = readWorks(scope);
    for (WorkRow& w : works) {
        const auto found = sums.find(w.key);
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
    // A charge past what a number holds is never stored as a rate.
    c.total = base::finite(Round(c.net + c.mac + c.cont + c.wat + c.oh, 2));
    return c;
}

void rerateWorksFromStoredParts()
{
    db::Transaction trans;
    const std::vector<WorkRow> works = readWorks(masterScope(namesOf(ResourceKind::Material)));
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
    const KindNames names = namesOf(kind);
    rerate(kind, names, masterScope(names));
}

void rerateProjectWorks(ResourceKind kind, const QString& projectId)
{
    const KindNames names = namesOf(kind);
    rerate(kind, names, projectScope(names, projectId));
}

void rerateProjectAnalyses(const QString& projectId)
{
    using base::Round;
    constexpr ResourceKind kinds[] = {ResourceKind::Material, ResourceKind::Labour, ResourceKind::Machine};
    db::Transaction trans;
    std::unordered_map<WorkKey, double, WorkKeyHash> sums[3];
    for (int k = 0; k < 3; ++k)
        sums[k] = lineSums(projectScope(namesOf(kinds[k]), projectId));
    const std::vector<WorkRow> works = readWorks(projectScope(namesOf(ResourceKind::Material), projectId));
    const auto component = [&](int k, const WorkKey& key) {
        const auto found = sums[k].find(key);
        return Round(found == sums[k].end() ? 0.0 : found->second, 2);
    };
    for (const WorkRow& w : works) {
        const double m = component(0, w.key), l = component(1, w.key), e = component(2, w.key);
        const Charges c = chargesOf(m, l, e, w.d, w.macPer, w.contPer, w.watPer, w.ohPer);
        gConn.execute(QStringLiteral("update [Project Works] set MRate = ?, LRate = ?, ERate = ?, OERate = ?, "
                                     "Mac = ?, Cont = ?, Wat = ?, OH = ?, TEFRate = ?, MLRate = ? where rowid = ?"),
                      {m, l, e, w.d, c.mac, c.cont, c.wat, c.oh, c.total, c.total, w.rowId});
    }
    trans.commit();
}
