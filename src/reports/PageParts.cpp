/*
 * Builds the font specs and ruled lines the layouts draw with; the family overload starts from the
 * Arial face at the given size and weight and changes only the family.
 */
#include "reports/PageParts.h"

namespace report {

FontSpec face(double points, bool bold, bool italic)
{
    FontSpec f;
    f.family = QStringLiteral("Arial");
    f.points = points;
    f.bold = bold;
    f.italic = italic;
    return f;
}

FontSpec face(const QString& family, double points, bool bold)
{
    FontSpec f = face(points, bold);
    f.family = family;
    return f;
}

void rule(Section& s, double y, double x1, double x2)
{
    s.line(QStringLiteral("rule"), x1, y, x2, y);
}

} // namespace report
