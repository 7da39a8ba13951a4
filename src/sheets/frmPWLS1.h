// The measurement book's lump-sum sheet: the rates shown locked; its save drops the
// lines of every work, painting works included.
#pragma once

#include "sheets/frmPWLS.h"

class frmPWLS1 : public frmPWLS {
public:
    frmPWLS1() : frmPWLS("frmPWLS1", measurementBookLocked()) {}
};
