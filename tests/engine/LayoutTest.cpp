// Laying out pages from rows handed in: grouping, totals, page numbers, growing
// sections, keep-together, page totals, the settings a window makes on a report, and
// output to PDF.
#include "EngineTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QTextLayout>
#include <QTemporaryDir>

#include <functional>
#include <map>

using namespace enginetest;

namespace {

// The IDs printed on a page, in order.
std::vector<int> idsOn(const Page& p)
{
    std::vector<int> ids;
    for (auto& t : p.textsOf("id")) ids.push_back(t.toInt());
    return ids;
}

double rateOf(int id) { return id * 1.5; }

// "1,234.50"
QString money(double x)
{
    QLocale c(QLocale::C);
    c.setNumberOptions({});
    return c.toString(x, 'f', 2);
}

} // namespace

TEST(Layout, GroupsWithTotalsAndPageNofMOverSeveralPages)
{
    Report r(materialList());
    r.setRows(materialRows(150, 3));
    const RenderedReport& out = r.render();

    ASSERT_GE(out.pageCount(), 4);
    EXPECT_EQ(out.recordCount, 150);
    for (int p = 0; p < out.pageCount(); ++p)
        EXPECT_EQ(out.pages[p].textsOf("pageNo"), std::vector<QString>{QString("Page %1 of %2").arg(p + 1).arg(out.pageCount())});

    // every row printed once, grouped by category and in ID order within each
    std::vector<int> printed;
    for (auto& p : out.pages)
        for (int id : idsOn(p)) printed.push_back(id);
    std::vector<int> expected;
    for (int c = 1; c <= 3; ++c)
        for (int id = c; id <= 150; id += 3) expected.push_back(id);
    EXPECT_EQ(printed, expected);

    // group footers hold each category's sum, the report footer the grand total
    std::vector<QString> catTotals;
    for (auto& p : out.pages)
        for (auto& t : p.textsOf("catTotal")) catTotals.push_back(t);
    std::vector<QString> wanted;
    double all = 0;
    for (int c = 1; c <= 3; ++c) {
        double sum = 0;
        for (int id = c; id <= 150; id += 3) sum += rateOf(id);
        all += sum;
        wanted.push_back(money(sum));
    }
    EXPECT_EQ(catTotals, wanted);
    EXPECT_EQ(out.pages.back().textsOf("grandTotal"), std::vector<QString>{money(all)});
    // a whole group total is known in the group's header
    EXPECT_EQ(out.pages[0].textsOf("catCount").front(), "50");

    // the title once, the column headings on every page
    EXPECT_EQ(out.pages[0].textsOf("title"), std::vector<QString>{"MATERIALS"});
    EXPECT_TRUE(out.pages[1].textsOf("title").empty());
    for (auto& p : out.pages) EXPECT_EQ(p.textsOf("hdDesc").size(), 1u);

    // a group running onto the next page prints its header again at the top
    const auto* firstDetail = out.pages[1].itemsOf("id").front();
    const auto captions = out.pages[1].itemsOf("catName");
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.front()->text, "CAT1");
    EXPECT_LT(captions.front()->rect.top(), firstDetail->rect.top());

    // the group tree: one node per category, at the page where it starts
    ASSERT_EQ(out.groupTree.size(), 3u);
    EXPECT_EQ(out.groupTree[0].caption, "CAT1");
    EXPECT_EQ(out.groupTree[0].page, 0);
    EXPECT_EQ(out.groupTree[2].caption, "CAT3");
    EXPECT_GE(out.groupTree[2].page, 2);
}

TEST(Layout, NothingRunsOffTheBodyOfAPage)
{
    Report r(materialList());
    r.setRows(materialRows(300, 7));
    const RenderedReport& out = r.render();
    const auto& pg = r.definition().page;
    for (int p = 0; p < out.pageCount(); ++p) {
        const auto footer = out.pages[p].itemsOf("pageNo");
        ASSERT_EQ(footer.size(), 1u);
        for (auto& it : out.pages[p].items) {
            if (it.section == "Section7") continue;
            EXPECT_LE(it.rect.bottom(), footer.front()->rect.top() + 0.5) << "page " << p + 1 << " " << it.text.toStdString();
            EXPECT_GE(it.rect.top(), pg.top);
        }
    }
}

// A category that fits on a page but not in what is left of this one starts a new
// page; without keep-together it starts where it is.
TEST(Layout, GroupIsKeptTogetherWhenItFitsOnAPage)
{
    RowSet rows;
    rows.addColumns({"Materials.MaterialID", "Materials.Desc", "Materials.Rate", "Materials.Category"});
    for (int i = 1; i <= 38; ++i) rows.addRow({i, QString("M%1").arg(i), 1.0, "A"});
    for (int i = 39; i <= 43; ++i) rows.addRow({i, QString("M%1").arg(i), 1.0, "B"});

    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        ReportDefinition d = materialList();
        d.groups[0].keepTogether = keep;
        Report r(d);
        r.setRows(rows);
        const RenderedReport& out = r.render();
        ASSERT_EQ(out.pageCount(), 2);
        const auto onFirst = out.pages[0].textsOf("catName");
        if (keep) {
            EXPECT_EQ(onFirst, std::vector<QString>{"A"});
            EXPECT_EQ(idsOn(out.pages[1]).front(), 39);
        } else {
            EXPECT_EQ(onFirst, (std::vector<QString>{"A", "B"}));
            EXPECT_EQ(idsOn(out.pages[0]).back(), 43);
        }
    }
}

TEST(Layout, SectionGrowsWithItsText)
{
    RowSet rows;
    rows.addColumns({"Materials.MaterialID", "Materials.Desc", "Materials.Rate", "Materials.Category"});
    const QString longDesc = QString("CEMENT MORTAR 1:4 ").repeated(12).trimmed();
    rows.addRow({1, longDesc, 10.0, "A"});
    rows.addRow({2, "SAND", 20.0, "A"});
    Report r(materialList());
    r.setRows(rows);
    const Page& p = r.render().pages[0];
    const auto desc = p.itemsOf("desc");
    ASSERT_EQ(desc.size(), 2u);
    EXPECT_EQ(desc[0]->text, longDesc);
    EXPECT_TRUE(desc[0]->wrap);
    EXPECT_GT(desc[0]->rect.height(), 3 * 200); // several lines of a 9-point face
    const auto ids = p.itemsOf("id");
    // the next line starts below the grown one, which kept its other fields at its top
    EXPECT_NEAR(ids[1]->rect.top() - ids[0]->rect.top(), desc[0]->rect.height(), 1.0);
    EXPECT_DOUBLE_EQ(ids[0]->rect.top(), desc[0]->rect.top());
}

// A growing text that fits on one line stands and prints as one line; one with a line
// break wraps however short it is.
TEST(Layout, AGrowingTextThatFitsIsPlacedAsOneLine)
{
    RowSet rows;
    rows.addColumns({"Materials.MaterialID", "Materials.Desc", "Materials.Rate", "Materials.Category"});
    rows.addRow({1, "SAND", 10.0, "A"});
    rows.addRow({2, "RIVER\nSAND", 20.0, "A"});
    rows.addRow({3, "LIME", 30.0, "A"});
    Report r(materialList());
    r.setRows(rows);
    const Page& p = r.render().pages[0];
    const auto desc = p.itemsOf("desc");
    ASSERT_EQ(desc.size(), 3u);
    EXPECT_FALSE(desc[0]->wrap);
    EXPECT_DOUBLE_EQ(desc[0]->rect.height(), 300);
    EXPECT_TRUE(desc[1]->wrap);
    EXPECT_GT(desc[1]->rect.height(), 300);
    const auto ids = p.itemsOf("id");
    EXPECT_DOUBLE_EQ(ids[1]->rect.top() - ids[0]->rect.top(), 300);
    EXPECT_NEAR(ids[2]->rect.top() - ids[1]->rect.top(), desc[1]->rect.height(), 1.0);
}

// A text's width is its own in each face: the same text fits one line in a small face
// and wraps in a large one, row after row.
TEST(Layout, TheSameTextIsMeasuredInEachFace)
{
    RowSet rows;
    rows.addColumns({"Materials.MaterialID", "Materials.Desc", "Materials.Rate", "Materials.Category"});
    for (int i = 1; i <= 3; ++i) rows.addRow({i, "CEMENT MORTAR 1:4 CEMENT", 10.0, "A"});
    ReportDefinition d = materialList();
    d.findSection("Section4")->field("descBig", QRectF(1100, 0, 5000, 300), "{Materials.Desc}", arial(28)).canGrow = true;
    Report r(std::move(d));
    r.setRows(rows);
    const Page& p = r.render().pages[0];
    const auto small = p.itemsOf("desc");
    const auto big = p.itemsOf("descBig");
    ASSERT_EQ(small.size(), 3u);
    ASSERT_EQ(big.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(small[i]->wrap) << i;
        EXPECT_TRUE(big[i]->wrap) << i;
        EXPECT_GT(big[i]->rect.height(), 300) << i;
    }
}

// A word longer than its box, such as an e-mail address, is broken where it must be
// and never runs out of the box; texts of ordinary words still break between them.
TEST(Layout, AWordLongerThanItsBoxIsBrokenWithinIt)
{
    RowSet rows;
    rows.addColumns({"Materials.MaterialID", "Materials.Desc", "Materials.Rate", "Materials.Category"});
    const QString address = "accounts.department.of.the.company@suppliersandsonsofpune.co.in";
    rows.addRow({1, address, 10.0, "A"});
    rows.addRow({2, QString("CEMENT MORTAR 1:4 ").repeated(12).trimmed(), 10.0, "A"});
    Report r(materialList());
    r.setRows(rows);
    const Page& p = r.render().pages[0];
    const auto desc = p.itemsOf("desc");
    ASSERT_EQ(desc.size(), 2u);
    EXPECT_TRUE(desc[0]->wrapAnywhere);
    EXPECT_FALSE(desc[1]->wrapAnywhere);
    QFontMetricsF fm(fontFor(desc[0]->font));
    const QRectF drawn = fm.boundingRect(desc[0]->rect, Qt::TextWrapAnywhere | Qt::AlignTop, address);
    EXPECT_LE(drawn.right(), desc[0]->rect.right() + 0.5);
    EXPECT_LE(drawn.bottom(), desc[0]->rect.bottom() + 0.5);
    EXPECT_GT(desc[0]->rect.height(), 300);
}

// In a text with a word longer than its box only that word is broken: the words after it
// still wrap between words, as the page paints them.
TEST(Layout, OnlyTheWordLongerThanItsBoxIsBroken)
{
    RowSet rows;
    rows.addColumns({"Materials.MaterialID", "Materials.Desc", "Materials.Rate", "Materials.Category"});
    const QString words = "CEMENT MORTAR AND RIVER SAND FOR PLASTERING THE WALLS";
    rows.addRow({1, "accounts.department.of.the.company@suppliersandsonsofpune.co.in " + words, 10.0, "A"});
    Report r(materialList());
    r.setRows(rows);
    const PlacedItem& desc = *r.render().pages[0].itemsOf("desc").front();
    ASSERT_TRUE(desc.wrapAnywhere);
    QTextLayout layout(desc.text, fontFor(desc.font));
    layout.setTextOption(wrapOption(desc.align, desc.wrapAnywhere));
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(desc.rect.width());
        lines << desc.text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    ASSERT_GT(lines.size(), 2);
    QStringList printed;
    for (const QString& l : lines) printed << l.split(' ', Qt::SkipEmptyParts);
    for (const QString& w : words.split(' ')) EXPECT_TRUE(printed.contains(w)) << w.toStdString();
}

// What stands below a text that grows to more lines moves down with it, a rule under it
// included, while the figures on the text's own row stay where they are; the next row
// starts below all of it.
TEST(Layout, WhatStandsBelowAGrowingTextMovesDownWithIt)
{
    RowSet rows;
    rows.addColumns({"Materials.MaterialID", "Materials.Desc", "Materials.Rate", "Materials.Category"});
    rows.addRow({1, QString("CEMENT MORTAR 1:4 ").repeated(6).trimmed(), 10.0, "A"});
    rows.addRow({2, "SAND", 10.0, "A"});
    ReportDefinition d = materialList();
    Section& det = *d.findSection("Section4");
    det.height = 600;
    det.field("category", QRectF(1100, 300, 3000, 250), "{Materials.Category}", arial());
    det.line("underline", 1100, 580, 6100, 580);
    for (ReportObject& o : det.objects)
        if (o.role == "rate") o.rect.moveTop(20);
    Report r(std::move(d));
    r.setRows(rows);
    const Page& p = r.render().pages[0];
    const auto desc = p.itemsOf("desc"), category = p.itemsOf("category"), rule = p.itemsOf("underline"),
               rate = p.itemsOf("rate"), id = p.itemsOf("id");
    ASSERT_EQ(desc.size(), 2u);
    ASSERT_EQ(category.size(), 2u);
    ASSERT_EQ(rule.size(), 2u);
    ASSERT_EQ(id.size(), 2u);
    const double grew = desc[0]->rect.height() - 300;
    ASSERT_GT(grew, 0);
    EXPECT_GE(category[0]->rect.top(), desc[0]->rect.bottom());
    EXPECT_DOUBLE_EQ(category[0]->rect.top() - id[0]->rect.top(), 300 + grew);
    EXPECT_DOUBLE_EQ(rule[0]->rect.top(), rule[0]->rect.bottom()); // still level
    EXPECT_DOUBLE_EQ(rule[0]->rect.top() - id[0]->rect.top(), 580 + grew);
    EXPECT_DOUBLE_EQ(rate[0]->rect.top() - id[0]->rect.top(), 20);
    EXPECT_DOUBLE_EQ(id[1]->rect.top() - id[0]->rect.top(), 600 + grew);
    // a text of one line moves nothing
    EXPECT_DOUBLE_EQ(category[1]->rect.top() - id[1]->rect.top(), 300);
    EXPECT_DOUBLE_EQ(rule[1]->rect.top() - id[1]->rect.top(), 580);
}

// A row whose description grows beside two figures stacked in another column: the note
// right under the description moves down with its further lines; the figures stay on
// the lines they were designed on, and the row grows by the description's growth.
TEST(Layout, AGrowingTextMovesOnlyWhatStandsUnderIt)
{
    RowSet rows;
    rows.addColumns({"Materials.MaterialID", "Materials.Desc", "Materials.Rate", "Materials.Category"});
    rows.addRow({1, QString("CEMENT MORTAR 1:4 ").repeated(6).trimmed(), 10.0, "A"});
    rows.addRow({2, "SAND", 10.0, "A"});
    ReportDefinition d = materialList();
    Section& det = *d.findSection("Section4");
    det.height = 600;
    det.field("note", QRectF(1100, 320, 5000, 250), "{Materials.Category}", arial());
    det.field("double", QRectF(7000, 320, 1500, 250), "{@Amount}", arial(), Align::Right, "0.00");
    Report r(std::move(d));
    r.setRows(rows);
    const Page& p = r.render().pages[0];
    const auto desc = p.itemsOf("desc"), note = p.itemsOf("note"), rate = p.itemsOf("rate"),
               twice = p.itemsOf("double"), id = p.itemsOf("id");
    ASSERT_EQ(desc.size(), 2u);
    ASSERT_EQ(note.size(), 2u);
    ASSERT_EQ(twice.size(), 2u);
    const double grew = desc[0]->rect.height() - 300;
    ASSERT_GT(grew, 300); // more than a line
    const double row = id[0]->rect.top();
    EXPECT_DOUBLE_EQ(note[0]->rect.top() - row, 320 + grew);
    EXPECT_GE(note[0]->rect.top(), desc[0]->rect.bottom());
    EXPECT_DOUBLE_EQ(rate[0]->rect.top() - row, 0);
    EXPECT_DOUBLE_EQ(twice[0]->rect.top() - row, 320);
    EXPECT_DOUBLE_EQ(id[1]->rect.top() - row, 600 + grew);
}

// A text longer than a box not designed to grow is not cut: it wraps within the box's
// width, whichever side it is aligned to, and its row grows to hold it; a text that fits
// stays one line.
TEST(Layout, AOneLineTextLongerThanItsBoxWrapsAndGrows)
{
    const QString longName = QString("SUPPLY OF CEMENT MORTAR 1:4 ").repeated(3).trimmed();
    for (Align align : {Align::Left, Align::Right, Align::Centre}) {
        SCOPED_TRACE(int(align));
        RowSet rows;
        rows.addColumns({"Materials.MaterialID", "Materials.Desc", "Materials.Rate", "Materials.Category"});
        rows.addRow({1, "SAND", 10.0, longName});
        rows.addRow({2, "LIME", 10.0, "SHORT"});
        ReportDefinition d = materialList();
        d.findSection("Section4")->field("label", QRectF(8600, 0, 1500, 300), "{Materials.Category}", arial(), align);
        Report r(std::move(d));
        r.setRows(rows);
        const Page& p = r.render().pages[0];
        const auto label = p.itemsOf("label"), id = p.itemsOf("id");
        ASSERT_EQ(label.size(), 2u);
        ASSERT_EQ(id.size(), 2u);
        // the rows print by category: the short one first
        const PlacedItem &shortOne = *label[0], &longOne = *label[1];
        ASSERT_EQ(longOne.text, longName);
        EXPECT_TRUE(longOne.wrap);
        const QFontMetricsF fm(fontFor(longOne.font));
        const QRectF drawn = fm.boundingRect(longOne.rect, Qt::TextWordWrap | Qt::AlignTop, longName);
        EXPECT_LE(drawn.width(), longOne.rect.width() + 0.5);
        EXPECT_LE(drawn.height(), longOne.rect.height() + 0.5);
        EXPECT_GT(longOne.rect.height(), 2 * 200);
        EXPECT_GE(p.itemsOf("grandTotal").front()->rect.top(), longOne.rect.bottom());
        EXPECT_FALSE(shortOne.wrap);
        EXPECT_DOUBLE_EQ(shortOne.rect.height(), 300);
        EXPECT_DOUBLE_EQ(id[1]->rect.top(), longOne.rect.top());
    }
}

// The organisation's footer lines that wrap take their room at the foot of every page:
// nothing of the body stands over them, and their last line ends above the bottom margin.
TEST(Layout, APageFooterThatWrapsKeepsTheBodyAboveIt)
{
    ReportDefinition d = materialList();
    Section& pf = *d.findSection("Section7");
    pf.text("footer1", QRectF(0, 300, 7400, 220), QString("ACME ESTATES AND BUILDERS, MAIN ROAD ").repeated(6), arial(8));
    Report r(std::move(d));
    r.setRows(materialRows(300, 7));
    const RenderedReport& out = r.render();
    const auto& pg = r.definition().page;
    ASSERT_GT(out.pageCount(), 2);
    for (int p = 0; p < out.pageCount(); ++p) {
        SCOPED_TRACE(p + 1);
        const auto footer = out.pages[p].itemsOf("footer1");
        ASSERT_EQ(footer.size(), 1u);
        EXPECT_TRUE(footer.front()->wrap);
        EXPECT_LE(footer.front()->rect.bottom(), pg.height - pg.bottom + 0.5);
        for (const auto* id : out.pages[p].itemsOf("id")) EXPECT_LE(id->rect.bottom(), footer.front()->rect.top());
    }
}

// Rules that run from the column headings down to the report's total stop at the
// headings on a page that holds only what follows the total.
TEST(Layout, RulesDownToTheTotalStopAtTheHeadingsOnThePagesAfterIt)
{
    ReportDefinition d = materialList();
    d.groups.clear();
    Section& ph = *d.findSection("Section2");
    ph.line("columnRule", 6900, 0, 6900, 0).endSection = "Section6";
    d.findSection("Section6")->height = 400;
    // a signature band after the total, too tall to share the total's page
    Section& sign = d.section("Section8", Area::ReportFooter, 12000);
    sign.text("signature", QRectF(0, 0, 5000, 300), "Prepared by", arial());
    Report r(std::move(d));
    r.setRows(materialRows(20, 1));
    const RenderedReport& out = r.render();
    ASSERT_EQ(out.pageCount(), 2);
    const auto total = out.pages[0].itemsOf("grandTotal");
    const auto onFirst = out.pages[0].itemsOf("columnRule");
    ASSERT_EQ(total.size(), 1u);
    ASSERT_EQ(onFirst.size(), 1u);
    EXPECT_DOUBLE_EQ(std::max(onFirst[0]->rect.top(), onFirst[0]->rect.bottom()), total[0]->rect.top());
    const auto signature = out.pages[1].itemsOf("signature");
    const auto onLast = out.pages[1].itemsOf("columnRule");
    ASSERT_EQ(signature.size(), 1u);
    for (const auto* rule : onLast) EXPECT_LE(std::max(rule->rect.top(), rule->rect.bottom()), signature[0]->rect.top());
}

// "Brought forward" in the page header and "carried forward" in the page footer are
// report totals read where they print; the page total restarts on every page.
TEST(Layout, PageTotalsAreCarriedForward)
{
    ReportDefinition d = materialList();
    d.total("PageRate", "{Materials.Rate}", TotalOp::Sum, Scope::Page);
    auto& ph = *d.findSection("Section2");
    ph.height = 700;
    ph.field("broughtForward", QRectF(7000, 350, 1500, 300), "{#AllRate}", arial(), Align::Right, "0.00").notOnFirstPage = true;
    auto& pf = *d.findSection("Section7");
    pf.height = 1000;
    pf.field("pageTotal", QRectF(7000, 350, 1500, 300), "{#PageRate}", arial(), Align::Right, "0.00");
    pf.field("carriedForward", QRectF(7000, 650, 1500, 300), "{#AllRate}", arial(), Align::Right, "0.00").notOnLastPage = true;
    Report r(d);
    r.setRows(materialRows(120, 2));
    const RenderedReport& out = r.render();
    ASSERT_GE(out.pageCount(), 3);

    double through = 0;
    for (int p = 0; p < out.pageCount(); ++p) {
        SCOPED_TRACE(p + 1);
        const Page& page = out.pages[p];
        double onPage = 0;
        for (int id : idsOn(page)) onPage += rateOf(id);
        if (p == 0) EXPECT_TRUE(page.textsOf("broughtForward").empty());
        else EXPECT_EQ(page.textsOf("broughtForward"), std::vector<QString>{QString::number(through, 'f', 2)});
        through += onPage;
        EXPECT_EQ(page.textsOf("pageTotal"), std::vector<QString>{QString::number(onPage, 'f', 2)});
        if (p == out.pageCount() - 1) EXPECT_TRUE(page.textsOf("carriedForward").empty());
        else EXPECT_EQ(page.textsOf("carriedForward"), std::vector<QString>{QString::number(through, 'f', 2)});
    }
}

// What a report window sets: sections by name, objects by role, texts and fills.
TEST(Layout, WindowSettingsShowInThePages)
{
    Report r(materialList());
    r.setRows(materialRows(6, 2));
    EXPECT_EQ(r.render().pages[0].textsOf("catName").size(), 2u);

    r.setSectionVisible("section3", false); // names in any letter case
    r.setObjectVisible("rate", false);
    r.setText("title", "LIST OF MATERIALS");
    const Page& p = r.render().pages[0];
    EXPECT_TRUE(p.textsOf("catName").empty());
    EXPECT_TRUE(p.textsOf("rate").empty());
    EXPECT_EQ(p.textsOf("title"), std::vector<QString>{"LIST OF MATERIALS"});
    EXPECT_EQ(idsOn(p).size(), 6u); // the grouping still orders the rows
    EXPECT_FALSE(r.sectionVisible("Section3"));
    EXPECT_FALSE(r.objectVisible("rate"));

    r.setSectionVisible("Section3", true);
    EXPECT_EQ(r.render().pages[0].textsOf("catName").size(), 2u);

    EXPECT_THROW(r.setSectionVisible("Section99", false), Error);
    EXPECT_THROW(r.setObjectVisible("nothing", false), Error);
    EXPECT_THROW(r.setText("rate", "x"), Error); // a field, not a text
    EXPECT_THROW(r.setFill("title", white), Error);
}

TEST(Layout, BoxFillIsASystemColourResolvedWhenDrawn)
{
    ReportDefinition d = materialList();
    d.findSection("Section2")->box("shade", QRectF(0, 0, 10466, 400));
    Report r(d);
    r.setRows(materialRows(1, 1));
    r.setFill("shade", buttonFace);
    const auto boxes = r.render().pages[0].itemsOf("shade");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->fill, buttonFace);
    EXPECT_EQ(colourOf(boxes[0]->fill), QGuiApplication::palette().color(QPalette::Button));
    r.setFill("shade", white);
    EXPECT_EQ(colourOf(r.render().pages[0].itemsOf("shade")[0]->fill), QColor(Qt::white));
}

TEST(Layout, FormulaFieldsByIndexAndName)
{
    Report r(materialList());
    r.setRows(materialRows(3, 1));
    EXPECT_EQ(r.render().pages[0].textsOf("amount"), (std::vector<QString>{"3.00", "6.00", "9.00"}));

    r.setFormulaText(1, "{Materials.Rate}+{Materials.Rate}*{Materials.MaterialID}");
    EXPECT_EQ(r.formulaText(1), "{Materials.Rate} + {Materials.Rate} * {Materials.MaterialID}");
    EXPECT_EQ(r.render().pages[0].textsOf("amount"), (std::vector<QString>{"3.00", "9.00", "18.00"}));

    r.setFormulaText("amount", ""); // the empty text makes the field empty
    EXPECT_TRUE(r.render().pages[0].textsOf("amount").empty());

    // refused: the field keeps its formula
    r.setFormulaText(1, "{Materials.Rate}");
    EXPECT_THROW(r.setFormulaText(1, "{Materials.Rate} +"), FormulaError);
    EXPECT_THROW(r.setFormulaText(1, "{Project_Works.LRate}"), FormulaError);
    EXPECT_THROW(r.setFormulaText(1, "{@Amount} + 1"), FormulaError); // refers to itself
    EXPECT_THROW(r.setFormulaText(7, "1"), Error);
    EXPECT_EQ(r.formulaText(1), "{Materials.Rate}");
    EXPECT_EQ(r.render().pages[0].textsOf("amount"), (std::vector<QString>{"1.50", "3.00", "4.50"}));
}

TEST(Layout, SelectionOverRowsHandedIn)
{
    Report r(materialList());
    r.setRows(materialRows(30, 3));
    r.setSelectionFormula("{materials.category} = 'cat2' and {Materials.Rate} > 10");
    EXPECT_EQ(r.selectionFormula(), "{materials.category} = 'cat2' and {Materials.Rate} > 10");
    EXPECT_EQ(idsOn(r.render().pages[0]), (std::vector<int>{8, 11, 14, 17, 20, 23, 26, 29}));

    // refused: the earlier selection stands
    EXPECT_THROW(r.setSelectionFormula("{Materials.Category} = "), FormulaError);
    EXPECT_THROW(r.setSelectionFormula("{Nowhere.Category} = 'x'"), FormulaError);
    EXPECT_EQ(idsOn(r.render().pages[0]).size(), 8u);

    r.setSelectionFormula("{Materials.Category} = 'none'");
    const RenderedReport& none = r.render();
    EXPECT_EQ(none.pageCount(), 1);
    EXPECT_EQ(none.recordCount, 0);
}

TEST(Layout, EmptyTablePrintsTheFrameWithoutDetailLines)
{
    Report r(materialList());
    r.setRows(materialRows(0, 1));
    const RenderedReport& out = r.render();
    ASSERT_EQ(out.pageCount(), 1);
    const Page& p = out.pages[0];
    EXPECT_TRUE(p.textsOf("id").empty());
    EXPECT_TRUE(p.textsOf("catName").empty());
    EXPECT_EQ(p.textsOf("title"), std::vector<QString>{"MATERIALS"});
    EXPECT_EQ(p.textsOf("hdDesc"), std::vector<QString>{"Description"});
    EXPECT_EQ(p.textsOf("grandTotal"), std::vector<QString>{"0.00"});
    EXPECT_EQ(p.textsOf("pageNo"), std::vector<QString>{"Page 1 of 1"});
    EXPECT_TRUE(out.groupTree.empty());
}

// A box drawn from the page header down to the page footer frames the body of every
// page, behind the texts.
TEST(Layout, OuterBoxRunsFromPageHeaderToPageFooterOnEveryPage)
{
    ReportDefinition d = materialList();
    auto& box = d.findSection("Section2")->box("outer", QRectF(0, 0, 10466, 100));
    box.endSection = "Section7";
    box.endY = 50;
    Report r(d);
    r.setRows(materialRows(120, 2));
    const RenderedReport& out = r.render();
    ASSERT_GE(out.pageCount(), 3);
    for (auto& p : out.pages) {
        const auto boxes = p.itemsOf("outer");
        ASSERT_EQ(boxes.size(), 1u);
        const auto header = p.itemsOf("hdID").front();
        const auto footer = p.itemsOf("pageNo").front();
        EXPECT_DOUBLE_EQ(boxes[0]->rect.top(), header->rect.top());
        EXPECT_DOUBLE_EQ(boxes[0]->rect.bottom(), footer->rect.top() + 50);
        EXPECT_EQ(&p.items.front(), boxes[0]); // drawn first, under everything
    }
}

TEST(Layout, ChartOfGroupTotals)
{
    ReportDefinition d = materialList();
    d.total("CategorySum", "{Materials.Rate}", TotalOp::Sum, Scope::Group, 1, false);
    auto& chart = d.findSection("Section6")->add(ObjectKind::Chart, "chart", QRectF(0, 0, 6000, 3000));
    chart.chartGroup = 1;
    chart.chartValue = "{#CategorySum}";
    d.findSection("Section6")->height = 3200;
    Report r(d);
    r.setRows(materialRows(6, 2));
    const auto charts = r.render().pages.back().itemsOf("chart");
    ASSERT_EQ(charts.size(), 1u);
    ASSERT_TRUE(charts[0]->chart);
    EXPECT_EQ(charts[0]->chart->labels, (QStringList{"CAT1", "CAT2"}));
    ASSERT_EQ(charts[0]->chart->values.size(), 2u);
    EXPECT_DOUBLE_EQ(charts[0]->chart->values[0][0], rateOf(1) + rateOf(3) + rateOf(5));
    EXPECT_DOUBLE_EQ(charts[0]->chart->values[1][0], rateOf(2) + rateOf(4) + rateOf(6));
}

namespace {

// Rows handed in, counting how often the report asks for them.
class CountedRows : public RowsSource {
public:
    using RowsSource::RowsSource;
    int asked = 0;
    RowSet fetch(const FetchRequest& request) override
    {
        ++asked;
        return RowsSource::fetch(request);
    }
};

} // namespace

// A page of one chart set by code, as the graph reports print, is laid out without
// reading the rows its selection picks; a report that prints anything of them reads them.
TEST(Layout, RowsAreReadOnlyWhereSomethingPrintsThem)
{
    struct Case {
        const char* what;
        std::function<void(ReportDefinition&)> add;
        int asked;
        std::vector<QString> texts; // what the report header's and details' roles print
    };
    const Case cases[] = {
        {"a title and a chart", [](ReportDefinition&) {}, 0, {"MATERIALS"}},
        {"a field of the first row",
         [](ReportDefinition& d) {
             d.findSection("Section1")->field("first", QRectF(0, 3200, 4000, 300), "{Materials.Desc}", arial());
         },
         1, {"MATERIALS", "MATERIAL 2"}},
        {"a detail line of text alone",
         [](ReportDefinition& d) {
             d.section("Section2", Area::Details, 300).text("line", QRectF(0, 0, 4000, 300), "LINE", arial());
         },
         1, {"MATERIALS", "LINE", "LINE", "LINE"}},
        {"a formula field of the rows",
         [](ReportDefinition& d) {
             d.formula("Rate", "{Materials.Rate} * 2");
             d.findSection("Section1")->field("rate", QRectF(0, 3200, 4000, 300), "{@Rate}", arial(), Align::Left, "0.00");
         },
         1, {"MATERIALS", "6.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportDefinition d;
        d.name = "Chart";
        d.table("Materials");
        auto& head = d.section("Section1", Area::ReportHeader, 3600);
        head.text("title", QRectF(0, 0, 10000, 400), "MATERIALS", arial(14, true), Align::Centre);
        head.add(ObjectKind::Chart, "chart", QRectF(0, 500, 6000, 2600));
        d.section("Section9", Area::PageFooter, 400).special("pageNo", QRectF(0, 0, 10000, 300), Special::PageNofM);
        c.add(d);
        Report r(d);
        auto rows = std::make_shared<CountedRows>(materialRows(6, 2));
        r.setDataSource(rows);
        r.setSelectionFormula("{Materials.Category} = 'CAT2'");
        ChartTable t;
        t.columns = {"A", "B"};
        t.labels = {"Cost"};
        t.values = {{1.5, 2}};
        r.setChart("chart", t);
        const RenderedReport& out = r.render();
        EXPECT_EQ(rows->asked, c.asked);
        ASSERT_EQ(out.pageCount(), 1);
        std::vector<QString> texts;
        for (const auto& item : out.pages[0].items)
            if (item.kind == PlacedItem::Kind::Text && item.role != "pageNo") texts.push_back(item.text);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(out.pages[0].textsOf("pageNo"), std::vector<QString>{"Page 1 of 1"});
        ASSERT_EQ(out.pages[0].itemsOf("chart").size(), 1u);
        EXPECT_EQ(*out.pages[0].itemsOf("chart")[0]->chart, t);
    }
}

TEST(Layout, SearchFindsPrintedTextsInTurn)
{
    Report r(materialList());
    r.setRows(materialRows(150, 3));
    const RenderedReport& out = r.render();
    auto hit = out.find("material 149");
    ASSERT_TRUE(hit);
    EXPECT_EQ(out.pages[hit->page].items[hit->item].text, "MATERIAL 149");
    auto again = out.find("material 149", *hit);
    ASSERT_TRUE(again); // round to the same one
    EXPECT_EQ(again->page, hit->page);
    EXPECT_EQ(again->item, hit->item);
    auto first = out.find("MATERIAL 1");
    auto second = out.find("MATERIAL 1", *first);
    EXPECT_NE(out.pages[first->page].items[first->item].text, out.pages[second->page].items[second->item].text);
    EXPECT_FALSE(out.find("CONCRETE"));
}

TEST(Layout, DataIsKeptUntilDiscarded)
{
    auto source = std::make_shared<RowsSource>(materialRows(2, 1));
    Report r(materialList());
    r.setDataSource(source);
    EXPECT_EQ(r.render().recordCount, 2);
    source->rows().addRow({3, "NEW", 1.0, "CAT1"});
    r.setText("title", "AGAIN"); // settings lay the pages out again from the same rows
    EXPECT_EQ(r.render().recordCount, 2);
    r.discardSavedData();
    EXPECT_EQ(r.render().recordCount, 3);
}

// The pages written as PDF, and turned back into pictures by pdftoppm.
TEST(Layout, PdfExportHoldsEveryPage)
{
    QTemporaryDir dir;
    Report r(materialList());
    r.setRows(materialRows(150, 3));
    const QString pdf = dir.filePath("materials.pdf");
    r.exportPdf(pdf);
    ASSERT_TRUE(QFile::exists(pdf));

    QProcess ppm;
    ppm.start("pdftoppm", {"-png", "-r", "40", pdf, dir.filePath("page")});
    ASSERT_TRUE(ppm.waitForFinished(60000));
    ASSERT_EQ(ppm.exitCode(), 0) << ppm.readAllStandardError().toStdString();
    const QStringList pngs = QDir(dir.path()).entryList({"page*.png"}, QDir::Files, QDir::Name);
    ASSERT_EQ(pngs.size(), r.render().pageCount());
    const QImage first(dir.filePath(pngs.front()));
    ASSERT_FALSE(first.isNull());
    // A4 at 40 dpi
    EXPECT_NEAR(first.width(), 8.27 * 40, 2);
    EXPECT_NEAR(first.height(), 11.69 * 40, 2);
    int dark = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) dark += qGray(first.pixel(x, y)) < 128;
    EXPECT_GT(dark, 500); // ink on the page

    if (qEnvironmentVariableIsSet("CORVANTIS_KEEP_PDF")) QFile::copy(pdf, qEnvironmentVariable("CORVANTIS_KEEP_PDF"));

    EXPECT_THROW(r.exportPdf(dir.filePath("no/such/folder/x.pdf")), Error);
}

// Two levels of groups: each footer sums its own group, the inner totals restart in
// every outer group, and the tree nests.
TEST(Layout, NestedGroupsSumAtEachLevel)
{
    ReportDefinition d = materialList();
    d.groupBy("{Materials.Unit}");
    d.total("UnitRate", "{Materials.Rate}", TotalOp::Sum, Scope::Group, 2);
    d.section("Section8", Area::GroupHeader, 300, 2).field("unitName", QRectF(0, 0, 3000, 300), "{Materials.Unit}");
    d.section("Section9", Area::GroupFooter, 300, 2)
        .field("unitTotal", QRectF(7000, 0, 1500, 300), "{#UnitRate}", arial(), Align::Right, "0.00");
    RowSet rows;
    rows.addColumns({"Materials.MaterialID", "Materials.Desc", "Materials.Rate", "Materials.Category", "Materials.Unit"});
    const struct {
        int id;
        const char* cat;
        const char* unit;
        double rate;
    } data[] = {{1, "A", "Kg", 1}, {2, "B", "Kg", 2}, {3, "A", "Nos", 4}, {4, "A", "Kg", 8}, {5, "B", "Cum", 16}};
    for (auto& r : data) rows.addRow({r.id, "X", r.rate, r.cat, r.unit});
    Report r(d);
    r.setRows(rows);
    const RenderedReport& out = r.render();
    const Page& p = out.pages[0];
    EXPECT_EQ(p.textsOf("catName"), (std::vector<QString>{"A", "B"}));
    EXPECT_EQ(p.textsOf("unitName"), (std::vector<QString>{"Kg", "Nos", "Cum", "Kg"}));
    EXPECT_EQ(p.textsOf("unitTotal"), (std::vector<QString>{"9.00", "4.00", "16.00", "2.00"}));
    EXPECT_EQ(p.textsOf("catTotal"), (std::vector<QString>{"13.00", "18.00"}));
    EXPECT_EQ(idsOn(p), (std::vector<int>{1, 4, 3, 5, 2}));
    ASSERT_EQ(out.groupTree.size(), 2u);
    ASSERT_EQ(out.groupTree[1].children.size(), 2u);
    EXPECT_EQ(out.groupTree[1].children[0].caption, "Cum");
    EXPECT_EQ(out.groupTree[1].children[0].level, 2);
}
