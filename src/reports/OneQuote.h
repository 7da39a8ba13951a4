// The tender rates as the measurement book reads them: a measured work names only its
// contractor, not the tender, so it is joined to one of his quotes rather than to each.
#pragma once

#include <QString>

namespace report {

// One quote of each contractor for a work on a floor, however many tenders he quoted it
// in: the quote of a tender awarded to him, else of a tender still there (a deleted
// tender leaves its rates behind), else the lowest tender's. Joined by the work and its
// contractor, every quote would print the work again.
inline const QString kOneQuote = QStringLiteral(
    "SELECT * FROM (SELECT r.*, ROW_NUMBER() OVER (PARTITION BY r.[ProjectID], r.[ContractorID], r.[WorkID], "
    "r.[SectionID] ORDER BY EXISTS (SELECT 1 FROM [PTenders] AS t WHERE t.[ProjectID] = r.[ProjectID] "
    "AND t.[TenderID] = r.[TenderID] AND t.[ContractorID] = r.[ContractorID]) DESC, "
    "EXISTS (SELECT 1 FROM [PTenders] AS t WHERE t.[ProjectID] = r.[ProjectID] AND t.[TenderID] = r.[TenderID]) "
    "DESC, r.[TenderID]) AS [Preference] FROM [PTRates] AS r) WHERE [Preference] = 1");

} // namespace report
