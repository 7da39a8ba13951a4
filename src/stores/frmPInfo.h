// Adds material lines to the purchase request being prepared, each with the project's
// estimated and earlier requested quantity of its material.
#pragma once

#include "stores/MaterialLine.h"

class frmPInfo : public stores::MaterialLine {
public:
    frmPInfo();
};
