// The tender the receipts window has chosen, as the windows it opens read it: the
// comparison, the contractor choice, the contract rates and their adjustment, and the
// work order.
#pragma once

#include <QString>

namespace tenders {

struct TenderContext {
    QString project;
    QString tender;
    long floor = 0; // the floor box read as a number; an empty box is floor 0
};

// A window that holds a chosen tender.
class TenderHost {
public:
    virtual ~TenderHost() = default;
    virtual TenderContext tenderContext() const = 0;
};

// The tender of the window in gCaller; an error when gCaller holds no tender.
TenderContext callerTender();

} // namespace tenders
