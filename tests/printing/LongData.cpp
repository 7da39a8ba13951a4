#include "LongData.h"

#include "core/db/Schema.h"
#include "support/db/TestDataFile.h"

#include <QDateTime>

#include <stdexcept>

namespace longdata {

namespace {

// A memo has no size: a paragraph of a few lines stands for a long one.
constexpr int kMemoSize = 240;

bool isKey(const QString& column) { return column.endsWith(QLatin1String("ID"), Qt::CaseInsensitive); }

// Large figures of each kind, as a large building's estimate and accounts print them: a
// bill's sums in millions, a work's rate in thousands, a material's or a labourer's in
// hundreds, the quantities of a large work; shares and consumptions per unit as they come.
double figureFor(const QString& table, const QString& column)
{
    const QString c = column.toLower();
    static const QStringList money{"amount", "amtpre", "amtbilled", "tot", "totpre", "net", "netpre", "cash",
                                   "cheque", "due", "balance", "ad", "adpre", "advance", "advancepre", "ded",
                                   "dedpre", "taxpre", "rt", "rtpre", "sur", "surpre", "wc", "wcpre",
                                   "discount", "service"};
    static const QStringList resources{"Materials", "Labours", "Machines", "Metals", "PMaterials", "PLabours",
                                       "PMachines", "WMaterials1", "WLabours1", "WMachines1", "SRates",
                                       "PO Details", "Purchase Details", "Rates"};
    if (money.contains(c)) return 9876543.21;
    if (c.endsWith(QLatin1String("per"))) return 12.5;
    if (c.contains(QLatin1String("peru"))) return 1.25;
    if (c.contains(QLatin1String("rate")) || c.contains(QLatin1String("wage")) || c.contains(QLatin1String("price")))
        return resources.contains(table, Qt::CaseInsensitive) ? 987.65 : 9876.54;
    return 1234.567;
}

} // namespace

QString text(const QString& table, const QString& column, int row)
{
    const db::TableDef* t = db::findTable(table);
    const db::ColumnDef* c = t ? t->column(column) : nullptr;
    if (!c || (c->type != db::ColumnType::Text && c->type != db::ColumnType::Memo))
        throw std::invalid_argument(QStringLiteral("no text column %1.%2").arg(table, column).toStdString());
    const int size = c->type == db::ColumnType::Memo ? kMemoSize : c->size;
    QString s = isKey(column) ? column.toUpper() : (t->name + u' ' + c->name).toUpper();
    if (row > 1) s += QStringLiteral(" %1").arg(row);
    while (s.size() < size) s += QStringLiteral(" CONSTRUCTION AND DEVELOPMENT WORKS");
    s.truncate(size);
    if (s.endsWith(u' ')) s[s.size() - 1] = u'S';
    return s;
}

void put(const QString& table, const Fields& given, int row)
{
    const db::TableDef* t = db::findTable(table);
    if (!t) throw std::invalid_argument(QStringLiteral("no table %1").arg(table).toStdString());
    Fields fields;
    for (const db::ColumnDef& c : t->columns) {
        const auto g = std::find_if(given.begin(), given.end(),
                                    [&](const auto& f) { return f.first.compare(c.name, Qt::CaseInsensitive) == 0; });
        if (g != given.end()) {
            fields.push_back({c.name, g->second});
            continue;
        }
        switch (c.type) {
        case db::ColumnType::Text:
        case db::ColumnType::Memo:
            // a row's keys are those of the rows it belongs to, whatever its number
            fields.push_back({c.name, text(table, c.name, isKey(c.name) ? 1 : row)});
            break;
        case db::ColumnType::Double: fields.push_back({c.name, figureFor(t->name, c.name)}); break;
        case db::ColumnType::Date: fields.push_back({c.name, db::Value(QDateTime(QDate(2026, 12, 28), QTime(0, 0)))}); break;
        case db::ColumnType::Long:
        case db::ColumnType::YesNo: break;
        }
    }
    for (const auto& g : given)
        if (t->columnIndex(g.first) < 0)
            throw std::invalid_argument(QStringLiteral("no column %1.%2").arg(table, g.first).toStdString());
    TestData::insert(table, fields);
}

} // namespace longdata
