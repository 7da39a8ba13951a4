// What the store document tests share: two projects (one named with a quote), an
// estimate that uses cement on two floors, materials in two categories, suppliers,
// their rates and saved requests and orders put in, and helpers that open a document
// form from its command, drive a dialog it shows and pick from its grid menu.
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
    static void supplier(const char* id) { TestData::insert("Suppliers", {{"SupplierID", id}, {"CName", id}}); }
    static void rate(const char* supplierId, long materialId, double r, double tax)
    {
        TestData::insert("SRates", {{"SupplierID", supplierId}, {"MaterialID", materialId}, {"Rate", r}, {"Tax", tax}});
    }
    // A saved order, of a supplier when one is given, with one line per (material, quantity).
    static void savedOrder(const char* project, long id, std::initializer_list<std::pair<long, double>> lines,
                           const char* supplierId = nullptr)
    {
        TestData::insert("PO", {{"ProjectID", project}, {"POID", id}, {"ONo", QString::number(id)},
                                {"SupplierID", supplierId ? db::Value(supplierId) : db::Value()}});
        long sl = 0;
        for (const auto& [materialId, qty] : lines)
            TestData::insert("PO Details", {{"ProjectID", project}, {"POID", id}, {"SlNo", ++sl},
                                            {"MaterialID", materialId}, {"Quantity", qty}});
    }

    // Opens a document form from the main window's command and drives it; Exit leaves it.
    template <class F>
    void document(const char* command, const char* window, const std::function<void(F&)>& body)
    {
        ASSERT_TRUE(commands::available(QString::fromLatin1(command)));
        bool shown = false;
        runtime.onModal<F>([&](F& f) {
            shown = true;
            body(f);
            if (f.loaded())
                ui::click(f.cmdCancel);
        });
        commands::openWindow(QString::fromLatin1(window));
        EXPECT_TRUE(shown);
    }
    // The same with its project chosen, and its supplier when one is named.
    template <class F>
    void documentFor(const char* command, const char* window, const char* project, const char* supplierId,
                     const std::function<void(F&)>& body)
    {
        document<F>(command, window, [&](F& f) {
            ui::choose(f.cmbProjectID, QString::fromUtf8(project));
            if constexpr (requires { f.cmbSupID; }) {
                if (*supplierId)
                    ui::choose(f.cmbSupID, QString::fromUtf8(supplierId));
            }
            body(f);
        });
    }
    // A dialog shown by open and driven by body; cancelled afterwards when asked and left open.
    template <class D>
    void dialog(const std::function<void()>& open, const std::function<void(D&)>& body, bool cancel = true)
    {
        bool shown = false;
        runtime.onModal<D>([&](D& d) {
            shown = true;
            body(d);
            if (cancel && d.loaded())
                ui::click(d.cmdCancel);
        });
        open();
        EXPECT_TRUE(shown);
    }
    // A grid menu item on a row (the release over the grid shows the menu), with the
    // messages it is expected to show and their answers.
    template <class F>
    void gridMenu(F& f, const char* item, int row, std::initializer_list<std::pair<const char*, int>> messages = {})
    {
        runtime.choosePopup(QString::fromLatin1(item));
        for (const auto& [text, answer] : messages)
            runtime.expectMessage(QString::fromUtf8(text), answer);
        ui::clickCell(f.grd, row, 1);
    }

    void request(const std::function<void(frmPReq&)>& body) { document<frmPReq>("mnuPReq", "frmPReq", body); }
    void requestFor(const char* project, const std::function<void(frmPReq&)>& body)
    {
        documentFor<frmPReq>("mnuPReq", "frmPReq", project, "", body);
    }
    // Opens the line dialog from Add and drives it; it is cancelled afterwards.
    void lineDialog(frmPReq& f, const std::function<void(frmPInfo&)>& body)
    {
        dialog<frmPInfo>([&] { ui::click(f.cmdAdd); }, body);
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
    static QString lines(const frmPReq& f) { return gridOf(f.grd, {0, 1, 2, 3, 4, 5, 6, 7}); }
};
