// Small report definitions built in code for the engine's tests.
#pragma once

#include "engine/Report.h"

#include <QString>

#include <ostream>

// Lets googletest print a QString in a failed assertion as quoted text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace enginetest {

using namespace report;

// The defaults give 9-point regular Arial, which is the font of every detail field; titles and
// headings pass their own size and weight.
inline FontSpec arial(double pt = 9, bool bold = false)
{
    FontSpec f;
    f.family = "Arial";
    f.points = pt;
    f.bold = bold;
    return f;
}

// A price list of materials grouped by category: each category has a header with its
// name and a footer with its sum; the report footer has the grand total; the page
// footer "Page N of M". Detail lines are 300 twips high.
inline ReportDefinition materialList()
{
    ReportDefinition d;
    d.name = "TestList";
    d.table("Materials");
    d.groupBy("{Materials.Category}");
    d.sortBy("{Materials.MaterialID}");
    d.total("CategoryRate", "{Materials.Rate}", TotalOp::Sum, Scope::Group, 1);
    d.total("AllRate", "{Materials.Rate}", TotalOp::Sum, Scope::Report);
    // The count fills the catCount field in the group header, so each category header shows how
    // many materials it holds.
    d.total("CategoryCount", "{Materials.MaterialID}", TotalOp::Count, Scope::Group, 1, false);
    d.formula("Amount", "{Materials.Rate} * 2");
    // The title prints in the 600-twip report header, above the first page header.
    auto& rh = d.section("Section1", Area::ReportHeader, 600);
    rh.text("title", QRectF(0, 0, 10000, 500), "MATERIALS", arial(14, true), Align::Centre);
    auto& ph = d.section("Section2", Area::PageHeader, 400);
    ph.text("hdID", QRectF(0, 0, 1000, 300), "ID", arial(9, true));
    ph.text("hdDesc", QRectF(1100, 0, 5000, 300), "Description", arial(9, true));
    ph.text("hdRate", QRectF(7000, 0, 1500, 300), "Rate", arial(9, true), Align::Right);
    auto& gh = d.section("Section3", Area::GroupHeader, 350, 1);
    gh.field("catName", QRectF(0, 0, 6000, 300), "{Materials.Category}", arial(10, true));
    gh.field("catCount", QRectF(7000, 0, 1500, 300), "{#CategoryCount}", arial(9), Align::Right);
    auto& det = d.section("Section4", Area::Details, 300);
    det.field("id", QRectF(0, 0, 1000, 300), "{Materials.MaterialID}", arial());
    // canGrow lets a long description take more than the 300 twips of its line.
    det.field("desc", QRectF(1100, 0, 5000, 300), "{Materials.Desc}", arial()).canGrow = true;
    det.field("rate", QRectF(7000, 0, 1500, 300), "{Materials.Rate}", arial(), Align::Right, "#,##0.00");
    // Amount doubles the rate, so material 2, with a rate of 3.0, prints "6.00".
    det.field("amount", QRectF(8600, 0, 1500, 300), "{@Amount}", arial(), Align::Right, "0.00");
    auto& gf = d.section("Section5", Area::GroupFooter, 350, 1);
    gf.field("catTotal", QRectF(7000, 0, 1500, 300), "{#CategoryRate}", arial(9, true), Align::Right, "#,##0.00");
    auto& rf = d.section("Section6", Area::ReportFooter, 400);
    rf.field("grandTotal", QRectF(7000, 0, 1500, 300), "{#AllRate}", arial(9, true), Align::Right, "#,##0.00");
    auto& pf = d.section("Section7", Area::PageFooter, 400);
    pf.special("pageNo", QRectF(0, 0, 10466, 300), Special::PageNofM, {}, arial(), Align::Centre);
    return d;
}

inline RowSet materialRows(int count, int categories)
{
    RowSet rows;
    rows.addColumns({"Materials.MaterialID", "Materials.Desc", "Materials.Rate", "Materials.Category"});
    // Row i gets ID i, rate i * 1.5 and category (i - 1) % categories + 1. With 5 rows in 2
    // categories, row 3 gets rate 4.5 and category CAT1, so the categories alternate from row to
    // row. With one category, every row is CAT1.
    for (int i = 1; i <= count; ++i)
        rows.addRow({db::Value(i), db::Value(QString("MATERIAL %1").arg(i)), db::Value(i * 1.5),
                     db::Value(QString("CAT%1").arg((i - 1) % categories + 1))});
    return rows;
}

} // namespace enginetest
