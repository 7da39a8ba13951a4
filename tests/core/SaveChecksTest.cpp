// The check a save makes that the rows it writes under are still there: the first one
// missing refuses with the words a window shows.
#include "core/SaveChecks.h"

#include "core/db/Value.h"
#include "core/globals.h"
#include "support/db/TestDataFile.h"

#include <gtest/gtest.h>

// The three rows checked are the inserted project P, its section 1 and section 2 of P, which no
// row holds, so floor2 is the row a save would find gone.
TEST(SaveChecks, TheFirstRowMissingIsNamed)
{
    TestDataFile data;
    TestData::insert("Projects", {{"ProjectID", "P"}});
    TestData::insert("Project Sections", {{"ProjectID", "P"}, {"SectionID", 1}});
    const NeededRow project{"project", "Projects", {"ProjectID"}, {QStringLiteral("P")}};
    const NeededRow floor1{"floor", "Project Sections", {"ProjectID", "SectionID"}, {QStringLiteral("P"), 1}};
    const NeededRow floor2{"floor", "Project Sections", {"ProjectID", "SectionID"}, {QStringLiteral("P"), 2}};
    // Project Q was never inserted; in the third case it comes before floor2, which is also
    // missing, and only the project is named because checking stops at the first missing row.
    const NeededRow other{"project", "Projects", {"ProjectID"}, {QStringLiteral("Q")}};
    const struct {
        std::vector<NeededRow> rows;
        const char* refusal; // empty: all there
    } cases[] = {
        {{project, floor1}, ""},
        {{project, floor2}, "The floor can't be found; nothing was saved."},
        {{other, floor2}, "The project can't be found; nothing was saved."},
    };
    for (const auto& c : cases) {
        QString refused;
        // requireRow throws for the first missing row, so the remaining rows of the case are never
        // checked and refused keeps its empty text when every row is there.
        try {
            for (const NeededRow& r : c.rows)
                requireRow(r);
        } catch (const std::exception& e) {
            refused = db::describe(e);
        }
        EXPECT_EQ(refused, QString::fromLatin1(c.refusal));
    }
    // requireRows takes the whole list at once and throws RowGone for the same missing floor.
    EXPECT_THROW(requireRows({project, floor2}), RowGone);
    EXPECT_NO_THROW(requireRows({project, floor1}));
}
