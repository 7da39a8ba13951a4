/*
 * Configures the labour master on the shared resource form: keys from 100000 to 200000 inclusive,
 * a required unit picked from four fixed entries, a numeric wage, deletion gated by rights, and a
 * refresh raised on both Exit and the close box. Each save then re-rates works through rateUpdate.
 */
#include "masters/frmLabours.h"

#include "core/KeyRoutines.h"
#include "masters/RateUpdate.h"

frmLabours::frmLabours() : ResourceMaster("frmLabours")
{
    txtUnit.KeyPress = on(&frmLabours::txtUnit_KeyPress);

    // Both bounds are inclusive, so 100000 and 200000 pass while 99999 and 200001 fail; 200000
    // also passes the machine range.
    configure({
        .caption = QStringLiteral("Labours"),
        .table = QStringLiteral("Labours"),
        .keyColumn = QStringLiteral("LabourID"),
        .keyBox = &cmbID,
        .inRange = [](double id) { return id >= 100000 && id <= 200000; },
        .rangeMessage = QStringLiteral("ID should be within  100000-200000"),
        .leaveTest = LeaveTest::UnlessZero,
        .descBox = &txtDesc,
        .fields = {
            {.box = txtUnit, .name = "txtUnit", .caption = QStringLiteral("&Unit"),
             .column = QStringLiteral("Unit"), .required = QStringLiteral("Unit can't be blank"),
             .clearOnDescPick = true, .fixedList = {"Days", "Each", "Hrs", "Nos"}},
            {.box = txtWage, .name = "txtWage", .caption = QStringLiteral("&Wage"),
             .column = QStringLiteral("Wage"), .conv = Conv::Number, .clearOnDescPick = true},
        },
        .deleteRule = DeleteRule::Rights,
        .refreshOnExit = true,
        .refreshOnClose = true,
    });
}

void frmLabours::rateUpdate()
{
    // Only the Labour kind is passed, so this re-rates from labour lines alone.
    rerateWorks(ResourceKind::Labour);
}

void frmLabours::txtUnit_KeyPress(int& key)
{
    comboComplete(key);
}
