// The pieces the report layouts build their pages from: the printed faces, a ruled
// line and a column of a layout's table.
#pragma once

#include "engine/ReportDefinition.h"

namespace report {

constexpr double kA4Width = 10466; // A4 upright: the width between half-inch margins

// Arial unless another family is named.
FontSpec face(double points, bool bold = false, bool italic = false);
FontSpec face(const QString& family, double points, bool bold = false);
// A horizontal line of the role "rule", which the line options show or hide.
void rule(Section& s, double y, double x1 = 0, double x2 = kA4Width);

// A column of the table part of a layout.
struct Column {
    const char* heading;
    double x, w;
    Align align;
};

} // namespace report
