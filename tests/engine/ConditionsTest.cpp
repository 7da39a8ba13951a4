// Sections and objects left out or printed another way by a condition on the row, and a
// group header that says it is continued where it is repeated on a new page.
#include "EngineTest.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace enginetest;

namespace {

// A work's measurement lines with the sheet's marker rows among them; a work without
// lines comes with empty line fields (the outer join).
ReportDefinition measurementSheet()
{
    ReportDefinition d;
    d.name = "TestSheet";
    d.table("Works");
    d.table("Lines");
    d.groupBy("{Works.WorkID}");
    d.sortBy("{Lines.LineNo}");
    auto& wh = d.section("WorkHeader", Area::GroupHeader, 300, 1);
    wh.field("work", QRectF(0, 0, 3000, 300), "{Works.Desc}", arial());
    auto& whQty = wh.field("workQty", QRectF(6000, 0, 1500, 300), "{Works.Quantity}", arial(), Align::Right, "0.000");
    whQty.suppressIf = "not IsNull({Lines.LineNo})"; // printed here only for a work without lines
    auto& det = d.section("Line", Area::Details, 300);
    det.suppressIf = "IsNull({Lines.LineNo}) or {Lines.Desc} = '----'";
    auto& desc = det.field("desc", QRectF(500, 0, 4000, 300), "{Lines.Desc}", arial());
    desc.boldIf = "{Lines.Desc} = 'Total'";
    auto& qty = det.field("qty", QRectF(6000, 0, 1500, 300), "{Lines.Qty}", arial(), Align::Right, "0.000");
    qty.boldIf = "{Lines.Desc} = 'Total'";
    qty.otherFormatIf = "{Lines.Desc} = 'Deduction for Openings'";
    return d;
}

RowSet sheetRows()
{
    RowSet rows;
    rows.addColumns({"Works.WorkID", "Works.Desc", "Works.Quantity", "Lines.LineNo", "Lines.Desc", "Lines.Qty"});
    const db::Value none;
    rows.addRow({1, "Brick work", 12.5, 1, "Wall A", 8.0});
    rows.addRow({1, "Brick work", 12.5, 2, "Wall B", 6.5});
    rows.addRow({1, "Brick work", 12.5, 3, "Deduction for Openings", -2.0});
    rows.addRow({1, "Brick work", 12.5, 4, "----", none});
    rows.addRow({1, "Brick work", 12.5, 5, "Total", 12.5});
    rows.addRow({2, "Painting", 40.0, none, none, none});
    return rows;
}

} // namespace

TEST(Conditions, MarkerLinesAreHiddenOrBoldAsTheSheetReads)
{
    Report r(measurementSheet());
    r.setRows(sheetRows());
    const Page& p = r.render().pages[0];
    // the "----" line and the work without lines print no line
    EXPECT_EQ(p.textsOf("desc"), (std::vector<QString>{"Wall A", "Wall B", "Deduction for Openings", "Total"}));
    EXPECT_EQ(p.textsOf("qty"), (std::vector<QString>{"8.000", "6.500", "-2", "12.500"}));
    // the work without lines prints its quantity on its own line
    EXPECT_EQ(p.textsOf("work"), (std::vector<QString>{"Brick work", "Painting"}));
    EXPECT_EQ(p.textsOf("workQty"), std::vector<QString>{"40.000"});
    std::vector<bool> bold;
    for (auto* it : p.itemsOf("desc")) bold.push_back(it->font.bold);
    EXPECT_EQ(bold, (std::vector<bool>{false, false, false, true}));
    bold.clear();
    for (auto* it : p.itemsOf("qty")) bold.push_back(it->font.bold);
    EXPECT_EQ(bold, (std::vector<bool>{false, false, false, true}));
    // no empty line stands where the hidden ones would be: 2 headers and 4 lines
    double lowest = 0;
    for (auto& it : p.items) lowest = std::max(lowest, it.rect.bottom());
    EXPECT_EQ(lowest, r.definition().page.top + 6 * 300);
}

TEST(Conditions, ConditionThatDoesNotParseStopsTheReport)
{
    ReportDefinition d = measurementSheet();
    d.findSection("Line")->suppressIf = "{Lines.Desc} = ";
    Report r(d);
    r.setRows(sheetRows());
    EXPECT_THROW(r.render(), FormulaError);
}

TEST(Conditions, RepeatedGroupHeaderSaysContinued)
{
    ReportDefinition d = materialList();
    d.groups[0].keepTogether = false;
    auto& gh = *d.findSection("Section3");
    gh.text("contd", QRectF(6100, 0, 900, 300), "(contd.)", arial()).onlyOnRepeat = true;
    Report r(d);
    r.setRows(materialRows(80, 1));
    const RenderedReport& out = r.render();
    ASSERT_GE(out.pageCount(), 2);
    EXPECT_TRUE(out.pages[0].textsOf("contd").empty());
    EXPECT_EQ(out.pages[0].textsOf("catName"), std::vector<QString>{"CAT1"});
    for (int p = 1; p < out.pageCount(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(out.pages[p].textsOf("contd"), std::vector<QString>{"(contd.)"});
        EXPECT_EQ(out.pages[p].textsOf("catName"), std::vector<QString>{"CAT1"});
    }
}

TEST(Conditions, ATextAfterAHeadingPrintsJustAfterItsText)
{
    ReportDefinition d = materialList();
    d.groups[0].keepTogether = false;
    auto& gh = *d.findSection("Section3");
    auto& contd = gh.text("contd", QRectF(9000, 0, 1200, 300), "(contd.)", arial(8));
    contd.onlyOnRepeat = true;
    contd.after = "catName";
    Report r(d);
    r.setRows(materialRows(80, 1));
    const RenderedReport& out = r.render();
    ASSERT_GE(out.pageCount(), 2);
    const PlacedItem* heading = out.pages[1].itemsOf("catName").at(0);
    const PlacedItem* after = out.pages[1].itemsOf("contd").at(0);
    // on the heading's line, a space after its text, well inside the heading's own box
    const double text = QFontMetricsF(fontFor(heading->font)).horizontalAdvance(heading->text + u' ');
    EXPECT_DOUBLE_EQ(after->rect.left(), heading->rect.left() + text);
    EXPECT_LT(after->rect.left(), heading->rect.left() + 2000);
    EXPECT_EQ(after->rect.top(), heading->rect.top());
    EXPECT_EQ(after->rect.width(), 1200);
}
