// The lump-sum sheet: no lines, a quantity of 1; Save removes whatever lines the work
// had and writes its description and rates.
#pragma once

#include "sheets/SheetBase.h"

class frmPWLS : public sheets::SheetBase {
public:
    frmPWLS();

    void Form_Activate() override;
    bool linesKept() const override { return false; }

protected:
    frmPWLS(const char* name, Config config);

    int designBody(int top, int) override { return top; }
    int bodyWidth() const override { return 0; }
    double quantity() override { return 1; }
    void writeLines(sheets::LineSink&) override {}
};
