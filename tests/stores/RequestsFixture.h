// What the purchase request tests share: two projects (one named with a quote), an
// estimate that uses cement on two floors, materials in two categories, helpers to
// open the request form from its command, add lines through the line dialog and
// put saved requests in.
#pragma once

#include "works/WorksFixture.h"

#include "stores/frmPInfo.h"
#include "stores/frmPInfoEd.h"
#include "stores/frmPReq.h"
#include "stores/frmPReqSaveInfo.h"
#include "core/Openers.h"
#include "core/db/Connection.h"
#include "support/ui/GridHelpers.h"

#include <functional>

class RequestsTest : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        runtime.setNow(QDateTime(QDate(2009, 3, 7), QTime(10, 30)));
        addProject("P", {0, 1});
        addProject("O'NEIL", {0});
        material(1, "CEMENT", "Bag", "BINDERS");
        material(2, "SAND", "CUM", "AGGREGATES");
        material(3, "O'BRIEN TILE", "No", "FINISHES");
        material(4, "LIME", "Kg", "BINDERS");
        // 10 at 0.5 on floor 0 and 4 at 0.25 on floor 1: 6 bags
        addEstimate("P", 0, 101, 10.0);
        addEstimate("P", 1, 102, 4.0);
        uses("P", 0, 101, 1, 0.5);
        uses("P", 1, 102, 1, 0.25);
        addEstimate("O'NEIL", 0, 101, 2.0);
        uses("O'NEIL", 0, 101, 3, 1.5);
    }

    static void material(long id, const char* desc, const char* unit, const char* category)
    {
        TestData::insert("Materials",
                         {{"MaterialID", id}, {"Desc", desc}, {"Unit", unit}, {"Category", category}});
    }
    static void uses(const char* project, long floor, long work, long material, double perUnit)
    {
        TestData::insert("WMaterials0", {{"ProjectID", project}, {"SectionID", floor}, {"WorkID", work},
                                         {"MaterialID", material}, {"UMperUW", perUnit}});
    }
    // A saved request with one line per (material, quantity).
    static void savedRequest(const char* project, long id, std::initializer_list<std::pair<long, double>> lines)
    {
        TestData::insert("PReq", {{"ProjectID", project}, {"PReqID", id}, {"RNo", QString::number(id)}});
        long sl = 0;
        for (const auto& [materialId, qty] : lines)
            TestData::insert("PReq Details", {{"ProjectID", project}, {"PReqID", id}, {"SlNo", ++sl},
                                              {"MaterialID", materialId}, {"Quantity", qty}});
    }

    // Opens the request form from the main window's command and drives it.
    void request(const std::function<void(frmPReq&)>& body)
    {
        ASSERT_TRUE(commands::available(QStringLiteral("mnuPReq")));
        bool shown = false;
        runtime.onModal<frmPReq>([&](frmPReq& f) {
            shown = true;
            body(f);
            if (f.loaded())
                ui::click(f.cmdCancel);
        });
        commands::openWindow(QStringLiteral("frmPReq"));
        EXPECT_TRUE(shown);
    }
    void requestFor(const char* project, const std::function<void(frmPReq&)>& body)
    {
        request([&](frmPReq& f) {
            ui::choose(f.cmbProjectID, QString::fromUtf8(project));
            body(f);
        });
    }
    // Opens the line dialog from Add and drives it; it is cancelled afterwards.
    void lineDialog(frmPReq& f, const std::function<void(frmPInfo&)>& body)
    {
        bool shown = false;
        runtime.onModal<frmPInfo>([&](frmPInfo& d) {
            shown = true;
            body(d);
            if (d.loaded())
                ui::click(d.cmdCancel);
        });
        ui::click(f.cmdAdd);
        EXPECT_TRUE(shown);
    }
    // Adds a line: the material picked, the quantity typed, OK.
    void addLine(frmPReq& f, const char* material, const QString& qty)
    {
        lineDialog(f, [&](frmPInfo& d) {
            ui::choose(d.txtDesc, QString::fromUtf8(material));
            ui::type(d.txtQty, qty);
            ui::click(d.cmdOK);
        });
    }
    // A grid menu item on a row (the release over the grid shows the menu), with the
    // messages it is expected to show and their answers.
    void gridMenu(frmPReq& f, const char* item, int row,
                  std::initializer_list<std::pair<const char*, int>> messages = {})
    {
        runtime.choosePopup(QString::fromLatin1(item));
        for (const auto& [text, answer] : messages)
            runtime.expectMessage(QString::fromUtf8(text), answer);
        ui::clickCell(f.grd, row, 1);
    }
    static QString lines(const frmPReq& f) { return gridOf(f.grd, {0, 1, 2, 3, 4, 5, 6, 7}); }
};
