/*
 * Configures the material master on the shared resource form: keys below 100000, a required unit
 * from a fixed list, numeric rate and weight, a category whose list comes from stored values, and
 * deletion gated by rights. Every save re-rates works from their material lines, and both Exit and
 * the close box raise a refresh.
 */
#include "masters/frmMaterials.h"

#include "core/KeyRoutines.h"
#include "masters/RateUpdate.h"

frmMaterials::frmMaterials() : ResourceMaster("frmMaterials")
{
    txtUnit.KeyPress = on(&frmMaterials::txtUnit_KeyPress);
    txtRate.KeyPress = on(&frmMaterials::txtRate_KeyPress);
    txtWeight.KeyPress = on(&frmMaterials::txtWeight_KeyPress);
    // The category box both upper-cases keys and completes them; the unit box only completes,
    // since its list already has mixed case such as "m" and "M".
    cmbCategory.KeyPress = on(&frmMaterials::cmbCategory_KeyPress);

    // The bound is exclusive: 99999 passes and 100000, the first labour ID, fails; negative IDs
    // also pass. Category is the only field without clearOnDescPick and the only one with
    // storedList instead of a fixed list.
    configure({
        .caption = QStringLiteral("Materials"),
        .table = QStringLiteral("Materials"),
        .keyColumn = QStringLiteral("MaterialID"),
        .keyBox = &cmbID,
        .inRange = [](double id) { return id < 100000; },
        .rangeMessage = QStringLiteral("ID can't be greater than 100000"),
        .leaveTest = LeaveTest::Always,
        .descBox = &txtDesc,
        .fields = {
            {.box = txtUnit, .name = "txtUnit", .caption = QStringLiteral("&Unit"),
             .column = QStringLiteral("Unit"), .required = QStringLiteral("Unit can't be blank"),
             .clearOnDescPick = true,
             .fixedList = {"cc", "cm", "Cu Ft", "Cu M", "Each", "Ft", "Kg", "Lt", "m", "M", "m2", "m3", "ml",
                           "mm", "MT", "Nos", "Pair", "q", "Sq Ft", "Sq M", "t", "Tonne"}},
            {.box = txtRate, .name = "txtRate", .caption = QStringLiteral("&Rate"),
             .column = QStringLiteral("Rate"), .conv = Conv::Number, .clearOnDescPick = true},
            {.box = txtWeight, .name = "txtWeight", .caption = QStringLiteral("&Weight"),
             .column = QStringLiteral("Weight"), .conv = Conv::Number, .clearOnDescPick = true},
            {.box = cmbCategory, .name = "cmbCategory", .caption = QStringLiteral("&Category"),
             .column = QStringLiteral("Category"), .storedList = true},
        },
        .deleteRule = DeleteRule::Rights,
        .refreshOnExit = true,
        .refreshOnClose = true,
    });
}

void frmMaterials::rateUpdate()
{
    // Only the Material kind is passed to the shared re-rating routine.
    rerateWorks(ResourceKind::Material);
}

void frmMaterials::txtUnit_KeyPress(int& key)
{
    comboComplete(key);
}

void frmMaterials::txtRate_KeyPress(int& key)
{
    // Rate and weight take the same numeric-only keys.
    keyNumeric(key);
}

void frmMaterials::txtWeight_KeyPress(int& key)
{
    keyNumeric(key);
}

void frmMaterials::cmbCategory_KeyPress(int& key)
{
    // Upper-casing runs before completion, so completion works on the capital letter that will
    // actually be inserted.
    keyUpper(key);
    comboComplete(key);
}
