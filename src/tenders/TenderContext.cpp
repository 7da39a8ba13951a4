/*
 * callerTender reads the tender from the window held in gCaller, provided that window is a
 * TenderHost, and throws a runtime_error otherwise.
 */
#include "tenders/TenderContext.h"

#include "core/globals.h"
#include "core/ui/Form.h"

#include <stdexcept>

namespace tenders {

TenderContext callerTender()
{
    const auto* host = dynamic_cast<const TenderHost*>(gCaller);
    if (!host)
        throw std::runtime_error("The tender window is not open.");
    return host->tenderContext();
}

} // namespace tenders
