// The row editor of a floor's concrete members: it writes into the member grid of the
// concrete members window. For a stair the opener relabels the sizes first.
#pragma once

#include "components/RowEditor.h"

class frmEdConcretes : public components::RowEditor {
public:
    frmEdConcretes();
};
