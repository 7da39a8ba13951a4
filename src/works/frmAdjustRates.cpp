#include "works/frmAdjustRates.h"

#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "works/ProjectEstimate.h"

#include <cmath>

using namespace ui;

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

void frmAdjustRates::adjustRates()
{
    // A blank box would read floor 0: no floor the user chose.
    if (callerProject().isEmpty()) {
        MsgBox(QStringLiteral("Project can't be blank"));
        return;
    }
    if (callerFloorBlank()) {
        MsgBox(QStringLiteral("Floor can't be blank"));
        return;
    }
    const QString column = rateColumn(cmbPrice.Text());
    const auto refuse = [this](const QString& message) {
        MsgBox(message);
        cmbPer.SetFocus();
    };
    double f = 1;
    try {
        const double per = base::val(cmbPer.Text());
        // A rate lowered by more than itself would turn negative.
        if (per < -100)
            return refuse(QStringLiteral("The percentage can't be less than -100."));
        f = per / 100 + 1;
    } catch (const std::exception& e) {
        return refuse(db::describe(e));
    }
    try {
        db::Transaction tx;
        const double largest =
            gConn.scalar(QStringLiteral("select max(abs([%1])) from [Project Works] where ProjectID = ? and SectionID = ? "
                                        "and WorkID in (select value from json_each(?))")
                             .arg(column),
                         {callerProject(), callerFloor(), works::workSet(chosenWorks())})
                .toDouble();
        if (!std::isfinite(largest * f))
            return refuse(QStringLiteral("Overflow"));
        gConn.execute(QStringLiteral("update [Project Works] set [%1] = [%1] * ? where ProjectID = ? and SectionID = ? "
                                     "and WorkID in (select value from json_each(?))")
                          .arg(column),
                      {f, callerProject(), callerFloor(), works::workSet(chosenWorks())});
        tx.commit();
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    MsgBox(QStringLiteral("Rate Adjusted."));
    Unload();
}
