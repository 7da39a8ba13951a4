// The figures the size boxes of the walls and member windows offer, as their lists
// show them: two decimals.
#pragma once

#include <QStringList>

#include <initializer_list>

namespace components {

// Each figure with two decimals.
QStringList twoDecimals(std::initializer_list<double> figures);
// from, from + step, ... up to `to` (included), with two decimals; the figures are
// counted in hundredths, so no step drifts.
QStringList steps(double from, double to, double step);

// 0.10, 0.12, 0.15, 0.20, 0.23, 0.25, then 0.30 to 1.00 in steps of 0.05: the sizes
// of the member rows.
QStringList memberSizes();

} // namespace components
