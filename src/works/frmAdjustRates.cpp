#include "works/frmAdjustRates.h"

#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "works/ProjectEstimate.h"

#include <cmath>
#include <stdexcept>

using namespace ui;

namespace {

// The works window shows a rate to the cent; past thirteen whole digits its "0.00" text
// needs more digits than a stored figure holds, and would show cents that are not there.
bool rateShown(double rate)
{
    return std::isfinite(rate) && std::fabs(base::Round(rate, 2)) < 1e13;
}

} // namespace

frmAdjustRates::frmAdjustRates() : AdjustRatesDialog("frmAdjustRates") {}

void frmAdjustRates::Form_Load()
{
    perFill();
    cmbPrice.Clear();
    cmbPrice.AddItems({QStringLiteral("Labour Rate"), QStringLiteral("Market Rate"), QStringLiteral("Rate 1"),
                       QStringLiteral("Rate 2"), QStringLiteral("Rate 3")});
}

QString frmAdjustRates::rateColumn(const QString& price)
{
    static const std::pair<const char*, const char*> kColumns[] = {
        {"Labour Rate", "LRate"}, {"Rate 1", "MarketRate"},    {"Rate 2", "CustomerRate"},   {"Rate 3", "PWDRate"},
        {"Cost", "MLRate"},       {"Material Cost", "MRate"}, {"Machinery Cost", "ERate"},
    };
    for (const auto& [text, column] : kColumns)
        if (price == QLatin1String(text))
            return QLatin1String(column);
    return QStringLiteral("ConfRate");
}

bool frmAdjustRates::adjustable()
{
    // A blank box would read floor 0: no floor the user chose.
    if (callerProject().isEmpty()) {
        MsgBox(QStringLiteral("Project can't be blank"));
        return false;
    }
    if (callerFloorBlank()) {
        MsgBox(QStringLiteral("Floor can't be blank"));
        return false;
    }
    return true;
}

int frmAdjustRates::adjust(double percent)
{
    const double f = percent / 100 + 1;
    const QString column = rateColumn(cmbPrice.Text());
    // Only the rates the factor changes: an empty one stays empty, a 0 stays 0.
    const QString changing = QStringLiteral(" where ProjectID = ? and SectionID = ? and WorkID in (select value from "
                                            "json_each(?)) and [%1] * ? <> [%1]")
                                 .arg(column);
    const std::vector<db::Value> chosen{callerProject(), callerFloor(), works::workSet(chosenWorks()), f};
    db::Transaction tx;
    // The factor is not below 0, so the largest rate in size gives the largest new one.
    const db::Value largest =
        gConn.scalar(QStringLiteral("select max(abs([%1])) from [Project Works]").arg(column) + changing, chosen);
    if (!largest.isNull() && !rateShown(largest.toDouble() * f))
        throw std::overflow_error("Overflow");
    std::vector<db::Value> params{f};
    params.insert(params.end(), chosen.begin(), chosen.end());
    const int changed =
        gConn.execute(QStringLiteral("update [Project Works] set [%1] = [%1] * ?").arg(column) + changing, params);
    tx.commit();
    return changed;
}
