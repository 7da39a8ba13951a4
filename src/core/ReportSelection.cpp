/*
 * Returns a window's report selection when it implements ReportSelectionSource, found by
 * dynamic_cast.
 */
#include "core/ReportSelection.h"

#include "core/ui/Form.h"

std::optional<ReportSelection> reportSelectionOf(const ui::FormBase* window)
{
    if (const auto* source = dynamic_cast<const ReportSelectionSource*>(window))
        return source->reportSelection();
    return std::nullopt;
}
