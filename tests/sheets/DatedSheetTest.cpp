// A sheet whose lines carry their dates, configured on the same frame: lines take the
// picker's date, keep it through Update, change it in their editor, and are stored
// and read back with it in the table the sheet is set to.
#include "SheetsFixture.h"

#include "core/ui/DatePicker.h"
#include "sheets/GridSheet.h"
#include "sheets/LineEditor.h"

using namespace ui;

namespace {

// Line editor for the dated sheet: the same LB sizes as its sheet, with dated set so it shows and
// writes a line's date.
class DatedEditor : public sheets::LineEditor {
public:
    DatedEditor() : LineEditor("DatedEditor", {.sizes = QStringLiteral("LB"), .dated = true}) {}
};

// Grid sheet with LB sizes, deductions and a date column. Its Edit opens the DatedEditor form, and
// its lines and work go to the two tables named here, which the test reads back at the end.
class DatedSheet : public sheets::GridSheet {
public:
    DatedSheet()
        : GridSheet("DatedSheet",
                    {.sizes = QStringLiteral("LB"),
                     .deductions = true,
                     .editor = []() -> sheets::LineEditor& { return form<DatedEditor>(); },
                     .dateColumn = true},
                    {.linesTable = QStringLiteral("PWork Segments1"), .worksTable = QStringLiteral("Project Works1")})
    {
    }
};

} // namespace

class DatedLines : public SheetTest {};

TEST_F(DatedLines, LinesKeepTheirDatesFromEntryToTheTable)
{
    // Seeds the work with quantity 1. The save at the end rewrites this row with the sheet's net
    // total.
    TestData::insert("Project Works1", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 9001}, {"Quantity", 1.0}});
    // One stored line, Nos 1, L 2, B 1 and quantity 2, dated 31 Jan 2024. It should reach the grid
    // with that date in column 0.
    TestData::insert("PWork Segments1", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", 9001}, {"SegmentID", 1},
                                         {"SegmentDesc", "Old"}, {"Nos", "1.00"}, {"L", "2.00"}, {"B", "1.00"},
                                         {"H", "-"}, {"Quantity", "2.00"}, {"MDate1", QDate(2024, 1, 31)}});
    // The captions set below identify the work: row 0, project P, section 1, work 9001. With them
    // the sheet loads the seeded line when it is shown at the end of the test.
    auto& s = form<DatedSheet>();
    s.lblrow.setCaption(QStringLiteral("0"));
    s.lblPID.setCaption(QStringLiteral("P"));
    s.lblSID.setCaption(QStringLiteral("1"));
    s.lblWorkID.setCaption(QStringLiteral("9001"));
    s.lblDesc.setText(QStringLiteral("dated work"));
    // Registered before showModal; the handler runs while the sheet is open and checks everything
    // through its controls.
    runtime.onModal<DatedSheet>([&](DatedSheet& d) {
        EXPECT_EQ(d.grd.TextMatrix(0, 0), "Date");
        // Rows are split by ';' and cells by '|'. The stored date is shown as dd-MM-yyyy, and the
        // last row is the blank one kept for entry.
        EXPECT_EQ(gridRows(d.grd), "31-01-2024|Old|1.00|2.00|1.00|2.00;|||||");
        pickDate(d.dtpdom, QDate(2024, 3, 5));
        retype(d.txtDesc, "New");
        retype(d.txtNos, "2");
        retype(d.cmbL, "1.5");
        retype(d.cmbB, "2");
        // Adds a line from the boxes: 2 × 1.5 × 2 = 6. It lands on row 2, under the seeded line,
        // with the picked date 5 Mar 2024.
        click(d.Command1);
        EXPECT_EQ(d.grd.TextMatrix(2, 0), "05-03-2024");
        // Update rewrites the line but not its date
        runtime.choosePopup(QStringLiteral("mnuUpdate"));
        // Update on row 1 takes the boxes' texts, which this sheet leaves in place after Command1.
        // The row becomes New|2|1.5|2|6 but keeps 31-01-2024.
        clickCell(d.grd, 1, 0);
        EXPECT_EQ(gridRows(d.grd), "31-01-2024|New|2|1.5|2|6;05-03-2024|New|2|1.5|2|6;|||||");
        // the editor shows the line's date and writes the one chosen there
        runtime.onModal<DatedEditor>([&](DatedEditor& e) {
            EXPECT_EQ(e.dtpdom.Value(), QDate(2024, 1, 31));
            pickDate(e.dtpdom, QDate(2024, 2, 1));
            click(e.cmdOK);
        });
        // Edit on row 1 opens the DatedEditor handled just above. Its new date shows in the grid.
        runtime.choosePopup(QStringLiteral("mnuEdit"));
        clickCell(d.grd, 1, 0);
        EXPECT_EQ(d.grd.TextMatrix(1, 0), "01-02-2024");
        // Both lines are 6 and no deductions were entered, so the net total is 6 + 6 = 12.
        EXPECT_EQ(d.lblTotX.Text(), "12");
        runtime.expectMessage(QStringLiteral("Works Saved.."));
        click(d.cmdOK);
    });
    s.showModal();
    // Segments 1 and 2 carry the dates chosen in the editor and the picker. Segment 3 is the
    // "----" separator the save writes after the lines, which has no date.
    EXPECT_EQ(rows(QStringLiteral("select SegmentID, SegmentDesc, date(MDate1), Quantity from [PWork Segments1] where "
                                  "WorkID = 9001 and SegmentID in (1, 2, 3) order by SegmentID")),
              "1|New|2024-02-01|6.00;2|New|2024-03-05|6.00;3|----|<null>|----");
    // The work row takes the net total and the description typed into lblDesc.
    EXPECT_EQ(rows(QStringLiteral("select Quantity, WorkDescription from [Project Works1] where WorkID = 9001")),
              "12|dated work");
    // The fixture's linesOf finds nothing for 9001, so the save kept the lines out of the table
    // that helper reads.
    EXPECT_EQ(linesOf(9001), "");
}
