// A window that opens a report viewer hands it its selection; another window has none.
#include "core/ReportSelection.h"
#include "core/globals.h"
#include "support/app/WindowTest.h"

namespace {

// A form that is also a selection source and returns fixed values, leaving the end of the period
// unset.
class ChoosingWindow : public ui::Form, public ReportSelectionSource {
public:
    ChoosingWindow() : Form("ChoosingWindow") {}
    ReportSelection reportSelection() const override
    {
        ReportSelection s;
        s.project = QStringLiteral("P1");
        s.party = QStringLiteral("O'Brien Stores");
        s.document = 3;
        s.from = QDate(2008, 3, 5);
        return s;
    }
};

class PlainWindow : public ui::Form {
public:
    PlainWindow() : Form("PlainWindow") {}
};

} // namespace

class ReportSelectionOfWindows : public WindowTest {};

// Only a selection source yields a selection; a plain form and a null caller yield none, and an
// unset end date stays empty.
TEST_F(ReportSelectionOfWindows, OnlyASelectionSourceGivesOne)
{
    gCaller = &ui::form<ChoosingWindow>();
    const std::optional<ReportSelection> s = reportSelectionOf(gCaller);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->project, "P1");
    EXPECT_EQ(s->party, "O'Brien Stores");
    EXPECT_EQ(s->document, 3);
    EXPECT_EQ(s->from, QDate(2008, 3, 5));
    EXPECT_FALSE(s->to.has_value());
    EXPECT_FALSE(reportSelectionOf(&ui::form<PlainWindow>()).has_value());
    EXPECT_FALSE(reportSelectionOf(nullptr).has_value());
}
