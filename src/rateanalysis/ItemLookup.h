// Pricing one material, labour or machine for a rate-analysis line: at the master
// rate, or at a project's own rate where the project's list holds the item and at
// the master rate where it does not. Adding a line, re-pricing one and the row
// editors all look items up here.
#pragma once

#include "masters/RateUpdate.h"

#include "core/db/Value.h"

#include <QString>

#include <optional>

// The tables and columns of one kind of resource.
struct ResourceTables {
    QString master;       // "Materials"
    QString item;         // "MaterialID"
    QString rate;         // the master's rate column: "Rate", "Wage"
    QString list;         // the project's list: "PMaterials"
    QString listRate;     // "Rate", "Wage"
    QString lines;        // the master analysis lines: "WMaterials"
    QString projectLines; // a project work's lines: "WMaterials0"
    QString quantity;     // quantity per unit of work: "UMperUW"
    bool hasCategory;     // only materials have one
};
const ResourceTables& tablesOf(ResourceKind kind);

struct PricedItem {
    long long id = 0;
    QString unit;
    QString category; // materials only
    db::Value rate;   // Null when the row holds none
    bool projectRate = false; // the project's list gave the rate
};

// project: nothing for the master rates; a project (even an empty code) for its own
// list first, the master after.
using RateSource = std::optional<QString>;

// The item of that number; nothing when neither the list (joined with the master
// for the unit) nor the master has it.
std::optional<PricedItem> priceItem(ResourceKind kind, long long id, const RateSource& project);
// The first item whose description is that text (without regard to case).
std::optional<PricedItem> priceItemNamed(ResourceKind kind, const QString& desc, const RateSource& project);

// A line's amount as adding a line and a master look-up give it: quantity times
// rate rounded to cents; a missing rate gives no amount.
QString roundedAmount(double quantity, const db::Value& rate);
