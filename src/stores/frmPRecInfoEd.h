// The reception's editing line dialog: rewrites the row it was handed and closes.
#pragma once

#include "stores/MaterialLine.h"

class frmPRecInfoEd : public stores::MaterialLine {
public:
    frmPRecInfoEd();
};
