// How much of a material a project's estimate needs, and how much of it the project's
// saved requests, orders and receptions hold: the figures every store line shows.
#pragma once

#include "core/db/Value.h"

#include <QString>

#include <vector>

namespace stores {

enum class Store {
    Estimated, // the estimate's works on every floor at the material per unit of each
    Requested, // the lines of the project's saved requests
    Ordered,   // the lines of its orders
    Received,  // the lines of its receptions
};

// The figures asked for, in that order, each Null when no row counts. A document's
// lines count only under their own header, matched on project and number.
std::vector<db::Value> storeQuantities(const QString& project, long material, const std::vector<Store>& which);

// The statement of one figure for a material given as an expression of the statement
// it is put in; ?1 is the project.
QString storeSum(Store s, const QString& material);

// A figure as a store line shows it: "0.00", empty for Null.
QString storeText(const db::Value& figure);

} // namespace stores
