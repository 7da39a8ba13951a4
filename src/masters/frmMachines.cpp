/*
 * Configures the machine master on the shared resource form: keys from 200000 up, a required unit
 * picked from three fixed entries, a numeric rate kept in the Rate column but shown in a box named
 * txtWage, and deletion gated by rights. Each save re-rates works from machine lines through
 * rateUpdate.
 */
#include "masters/frmMachines.h"

#include "core/KeyRoutines.h"
#include "masters/RateUpdate.h"

frmMachines::frmMachines() : ResourceMaster("frmMachines")
{
    txtUnit.KeyPress = on(&frmMachines::txtUnit_KeyPress);
    // Unlike the labour form, the value box here is hooked to numeric-only keys.
    txtWage.KeyPress = on(&frmMachines::txtWage_KeyPress);

    // The range has only a lower bound: 200000 and every larger ID pass, and 199999 fails.
    configure({
        .caption = QStringLiteral("Machines"),
        .table = QStringLiteral("Machines"),
        .keyColumn = QStringLiteral("MID"),
        .keyBox = &cmbID,
        .inRange = [](double id) { return id >= 200000; },
        .rangeMessage = QStringLiteral("ID can't be less than 200000"),
        .leaveTest = LeaveTest::UnlessZero,
        .descBox = &txtDesc,
        .fields = {
            {.box = txtUnit, .name = "txtUnit", .caption = QStringLiteral("&Unit"),
             .column = QStringLiteral("Unit"), .required = QStringLiteral("Unit can't be blank"),
             .clearOnDescPick = true, .fixedList = {"Days", "Hrs", "Nos"}},
            {.box = txtWage, .name = "txtWage", .caption = QStringLiteral("&Rate"),
             .column = QStringLiteral("Rate"), .conv = Conv::Number, .clearOnDescPick = true},
        },
        .deleteRule = DeleteRule::Rights,
        // Only Exit raises the refresh: the close box leaves it as it was.
        .refreshOnExit = true,
        .refreshOnClose = false,
    });
}

void frmMachines::rateUpdate()
{
    // Only the Machine kind is passed to the shared re-rating routine.
    rerateWorks(ResourceKind::Machine);
}

void frmMachines::txtUnit_KeyPress(int& key)
{
    comboComplete(key);
}

void frmMachines::txtWage_KeyPress(int& key)
{
    keyNumeric(key);
}
