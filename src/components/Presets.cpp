/*
 * Builds the preset figure lists for the size boxes, each figure formatted to two decimals.
 */
#include "components/Presets.h"

#include "core/base/Numbers.h"

#include <cmath>

namespace components {

QStringList twoDecimals(std::initializer_list<double> figures)
{
    QStringList out;
    for (double f : figures)
        out << base::formatFixed(f, 2);
    return out;
}

QStringList steps(double from, double to, double step)
{
    // Counting in hundredths makes 0.30 to 1.00 by 0.05 into 30, 35, …, 100, which is exactly 15
    // figures. A step that rounds to 0 or below gives an empty list.
    const long long first = std::llround(from * 100), last = std::llround(to * 100), by = std::llround(step * 100);
    QStringList out;
    for (long long h = first; by > 0 && h <= last; h += by)
        out << base::formatFixed(double(h) / 100, 2);
    return out;
}

QStringList memberSizes()
{
    return twoDecimals({0.10, 0.12, 0.15, 0.20, 0.23, 0.25}) + steps(0.30, 1.00, 0.05);
}

} // namespace components
