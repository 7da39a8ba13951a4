#include "works/SheetKinds.h"

namespace works {

QString sheetOf(std::span<const SheetKind> kinds, const QString& measurement, long workId)
{
    const bool steel = workId >= 39000 && workId < 40000;
    for (const SheetKind& k : kinds)
        if (measurement == QLatin1String(k.kind))
            return QLatin1String(steel ? k.steel : k.plain);
    return {};
}

} // namespace works
