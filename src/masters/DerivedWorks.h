// The works of the catalogue that a component type implies: the RCC works of a
// concrete member type, the frame and shutter works of an opening part, the
// finishing and skirting works of a floor finish.
#pragma once

#include <QString>

enum class ComponentKind { Concrete, Frame, Shutter, Flooring };

// Makes sure category 100 "CIVIL WORKS", the kind's work type and every work
// derived from type number n exist, adding what is missing. A row already stored
// under one of these numbers is never changed, so a type saved again under a new
// description keeps its works' old texts. desc is the description as typed; the
// work descriptions use it in proper case. Runs in one transaction (nested in the
// caller's, when there is one): a name too long for its column fails it whole.
void addDerivedWorks(ComponentKind kind, long long n, const QString& desc);

// The longest description whose derived work names all fit their column: the
// column's size less the longest fixed part of a name (36 for concrete types).
int derivedNameRoom(ComponentKind kind);
