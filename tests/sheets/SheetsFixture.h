// What the measurement sheet tests share: a project with one floor, works of each
// kind, estimate rows, and opening a work's sheet from the works grid as a user does
// (the grid menu's Edit), with the sheet driven inside.
#pragma once

#include "app/Commands.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "support/ui/GridHelpers.h"
#include "support/app/WindowTest.h"
#include "works/frmPWorks.h"

#include <QStringList>

#include <functional>
#include <memory>

class SheetTest : public WindowTest {
protected:
    void SetUp() override
    {
        // The base setup runs first. The rows that follow give every test one category, one work
        // type, project P and floor 1 with zero margins.
        WindowTest::SetUp();
        TestData::insert("WCats", {{"CatID", 1}, {"CatName", "CIVIL"}});
        TestData::insert("Work Types", {{"TypeID", 1}, {"TypeName", "GENERAL"}, {"CatID", 1}});
        TestData::insert("Projects", {{"ProjectID", "P"}});
        TestData::insert("Project Sections", {{"ProjectID", "P"}, {"SectionID", 1}});
        TestData::insert("Sections", {{"SectionID", 1}, {"Margin", 0.0}, {"LMargin", 0.0}});
        // These globals make P and floor "1" the open project and floor for the works window and
        // its sheets.
        gOpenProjectID = QStringLiteral("P");
        gOpenSectionID = QStringLiteral("1");
    }

    // A work of the master and its estimate row on floor 1.
    static void work(long id, const char* kind, double qty = 0, double rate1 = 0)
    {
        // Inserts the master work and its estimate row on floor 1. kind is stored as the work's
        // Measurement, qty as its Quantity and rate1 as its MarketRate.
        TestData::insert("Works", {{"WorkID", id}, {"WorkName", QStringLiteral("WORK %1").arg(id)}, {"TypeID", 1},
                                   {"Unit", "CUM"}, {"Discontinued", false}, {"Measurement", kind}});
        TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", id}, {"Quantity", qty},
                                           {"MarketRate", rate1}, {"WorkDescription", QStringLiteral("work %1").arg(id)}});
    }
    static void line(long workId, long seg, const QString& desc, const QString& nos, const QString& l,
                     const QString& b, const QString& h, const QString& qty)
    {
        // Inserts one stored line, with the sizes and quantity as the texts given.
        TestData::insert("PWork Segments", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", workId},
                                            {"SegmentID", seg}, {"SegmentDesc", desc}, {"Nos", nos}, {"L", l},
                                            {"B", b}, {"H", h}, {"Quantity", qty}});
    }
    static void marker(long workId, long seg, const QString& desc, const QString& qty = {})
    {
        // Inserts a line with only a description and a quantity. An empty qty is stored as null.
        TestData::insert("PWork Segments", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", workId},
                                            {"SegmentID", seg}, {"SegmentDesc", desc},
                                            {"Quantity", qty.isEmpty() ? db::Value() : db::Value(qty)}});
    }

    // The rows of a query, columns joined by "|", rows by ";".
    static QString rows(const QString& sql, std::initializer_list<db::Value> params = {})
    {
        // Opened read-only. Null fields read "<null>", and a query with no rows gives an empty
        // string.
        db::Recordset rs;
        rs.open(sql, params, db::Recordset::ReadOnly);
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cols;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cols << (rs.field(i).isNull() ? QStringLiteral("<null>") : rs.field(i).toString());
            out << cols.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(';'));
    }
    static QString linesOf(long workId)
    {
        // Ordered by SegmentID, so the result shows the numbering as well as the content.
        return rows(QStringLiteral("select SegmentID, SegmentDesc, Nos, L, B, H, Quantity from [PWork Segments] "
                                   "where ProjectID = 'P' and SectionID = 1 and WorkID = ? order by SegmentID"),
                    {workId});
    }
    static QString gridRows(ui::FlexGrid& g)
    {
        QStringList out;
        // Starts at row 1 to skip the grid's header row.
        for (int r = 1; r < g.Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g.Cols(); ++c)
                cells << g.TextMatrix(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(';'));
    }

    static int rowOf(frmPWorks& f, long workId)
    {
        // Finds the works grid row by the WorkID text in column 0. It gives -1 when the work is
        // not shown.
        for (int r = 1; r < f.grd.Rows(); ++r)
            if (f.grd.TextMatrix(r, 0) == QString::number(workId))
                return r;
        return -1;
    }

    // Opens the works window on floor 1, chooses Edit on the work's row and drives
    // the sheet that opens; `works` then sees the works window after the sheet closed.
    template <class Sheet>
    void edit(long workId, const std::function<void(Sheet&, frmPWorks&)>& body,
              const std::function<void(frmPWorks&)>& works = {})
    {
        // Set inside the sheet's handler, so the test fails if Edit never opened the sheet.
        bool opened = false;
        // The handlers are registered before openWindow, whose modal loop runs them. The sheet
        // handler is nested so that it can reach the works window.
        runtime.onModal<frmPWorks>([&](frmPWorks& f) {
            runtime.onModal<Sheet>([&](Sheet& s) {
                opened = true;
                body(s, f);
            });
            // The popup choice is set before the click, so the menu that the click opens picks
            // mnuDet.
            runtime.choosePopup(QStringLiteral("mnuDet"));
            ui::clickCell(f.grd, rowOf(f, workId), 1);
            // Runs after the sheet has closed, so it sees the works window as refreshed by
            // closing.
            if (works)
                works(f);
            // Cancel is clicked only while the window is still loaded, so that openWindow returns.
            if (f.loaded())
                ui::click(f.cmdCancel);
        });
        commands::openWindow(QStringLiteral("frmPWorks"));
        EXPECT_TRUE(opened);
    }
};
