/*
 * Configures the metal master on the shared resource form: keys below 5000 stored under MaterialID
 * in the Metals table, a required unit from a fixed list, numeric rate, weight, perimeter and
 * sectional area, and a stored-list category. There is no rowSaved override and no refresh flag,
 * so saving a metal re-rates no works. Each numeric box is limited to numeric keys, and the
 * category box upper-cases then completes.
 */
#include "masters/frmMetals.h"

#include "core/KeyRoutines.h"

frmMetals::frmMetals() : ResourceMaster("frmMetals")
{
    txtUnit.KeyPress = on(&frmMetals::txtUnit_KeyPress);
    txtRate.KeyPress = on(&frmMetals::txtRate_KeyPress);
    txtWeight.KeyPress = on(&frmMetals::txtWeight_KeyPress);
    // Perimeter and sectional area take the same numeric-only keys as rate and weight.
    txtPerimeter.KeyPress = on(&frmMetals::txtPerimeter_KeyPress);
    txtSecArea.KeyPress = on(&frmMetals::txtSecArea_KeyPress);
    cmbCategory.KeyPress = on(&frmMetals::cmbCategory_KeyPress);

    // The perimeter box is stored in the SurfaceArea column, and weight, perimeter and sectional
    // area use Conv::Number3 where the rate uses Conv::Number. Deletion is gated by rights, as for
    // materials.
    configure({
        .caption = QStringLiteral("Metals"),
        .table = QStringLiteral("Metals"),
        .keyColumn = QStringLiteral("MaterialID"),
        .keyBox = &cmbID,
        // No lower bound: a negative number passes.
        .inRange = [](double id) { return id < 5000; },
        .rangeMessage = QStringLiteral("ID can't be greater than 5000"),
        .descBox = &txtDesc,
        .fields = {
            {.box = txtUnit, .name = "txtUnit", .caption = QStringLiteral("&Unit"),
             .column = QStringLiteral("Unit"), .required = QStringLiteral("Unit can't be blank"),
             .clearOnDescPick = true,
             .fixedList = {"Cu Ft", "Cu M", "Each", "Ft", "Kg", "Lt", "m", "M", "m2", "m3", "ml", "MT", "Nos",
                           "Sq Ft", "Sq M", "Tonne"}},
            {.box = txtRate, .name = "txtRate", .caption = QStringLiteral("&Rate"),
             .column = QStringLiteral("Rate"), .conv = Conv::Number, .clearOnDescPick = true},
            {.box = txtWeight, .name = "txtWeight", .caption = QStringLiteral("&Weight"),
             .column = QStringLiteral("Weight"), .conv = Conv::Number3, .clearOnDescPick = true},
            {.box = txtPerimeter, .name = "txtPerimeter", .caption = QStringLiteral("&Perimeter"),
             .column = QStringLiteral("SurfaceArea"), .conv = Conv::Number3, .clearOnDescPick = true},
            {.box = txtSecArea, .name = "txtSecArea", .caption = QStringLiteral("&Sectional Area"),
             .column = QStringLiteral("SecArea"), .conv = Conv::Number3, .clearOnDescPick = true},
            {.box = cmbCategory, .name = "cmbCategory", .caption = QStringLiteral("&Category"),
             .column = QStringLiteral("Category"), .storedList = true},
        },
        .deleteRule = DeleteRule::Rights,
    });
}

void frmMetals::txtUnit_KeyPress(int& key)
{
    comboComplete(key);
}

void frmMetals::txtRate_KeyPress(int& key)
{
    keyNumeric(key);
}

void frmMetals::txtWeight_KeyPress(int& key)
{
    keyNumeric(key);
}

void frmMetals::txtPerimeter_KeyPress(int& key)
{
    // Same filter as the other three numeric boxes; the unit and category boxes are not filtered.
    keyNumeric(key);
}

void frmMetals::txtSecArea_KeyPress(int& key)
{
    keyNumeric(key);
}

void frmMetals::cmbCategory_KeyPress(int& key)
{
    // Upper-casing comes first so completion matches on the capital letter that will be inserted.
    keyUpper(key);
    comboComplete(key);
}
