// Changes one line of the purchase request being prepared: its material, figures
// worked out again for a new one, quantity and required date.
#pragma once

#include "stores/MaterialLine.h"

class frmPInfoEd : public stores::MaterialLine {
public:
    frmPInfoEd();
};
