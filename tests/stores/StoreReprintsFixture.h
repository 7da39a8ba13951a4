// Projects with vouchers, requests, orders and receptions saved out of their order, and
// the reprint windows opened from their menu commands: the data the reprint tests of
// stores and payments share.
#pragma once

#include "RequestsFixture.h"

#include "accounts/ReprintForm.h"
#include "stores/frmPO.h"
#include "stores/frmPOSaveInfo.h"
#include "accounts/frmPayments.h"
#include "stores/frmRPO.h"
#include "stores/frmRPRec.h"
#include "stores/frmRPReq.h"
#include "stores/frmRMS.h"
#include "accounts/frmRPayments.h"
#include "app/Commands.h"
#include "core/Openers.h"
#include "core/ReportSelection.h"
#include "core/globals.h"
#include "reports/CRViewer.h"
#include "engine/Report.h"

#include <functional>

using namespace ui;

class StoreReprints : public RequestsTest {
protected:
    void SetUp() override
    {
        RequestsTest::SetUp(); // projects P and O'NEIL, cement estimated for P
        addProject("10");
        for (const char* id : {"S1", "S2"})
            TestData::insert("Suppliers", {{"SupplierID", id}, {"CName", id}});
        TestData::insert("Contractors", {{"ContractorID", "C1"}, {"CName", "First"}});
        TestData::insert("Customers", {{"CustomerID", "K1"}, {"CName", "Client One"}});
        // vouchers saved out of their order; one of another category for the same account
        for (long v : {5, 2, 9})
            voucher(v, "P", "Contractors", "C1");
        voucher(3, "P", "Clients", "K1");
        voucher(4, "P", "Others", "K1");
        voucher(8, "10", "Contractors", "C1");
        // P's requests, orders and receptions, each with two lines; O'NEIL's number 2
        // of each must never be touched from P
        savedRequest("P", 1, {{1, 4}, {2, 1}});
        savedRequest("P", 2, {{1, 3}, {4, 1}});
        savedRequest("O'NEIL", 2, {{3, 1}});
        order("P", 1, "S1", {{1, 4}, {2, 1}});
        order("P", 2, "S2", {{2, 1}});
        order("P", 3, "S1", {{1, 3}, {4, 1}});
        order("O'NEIL", 2, "S1", {{3, 1}});
        reception("P", 1, "S1");
        reception("P", 2, "S1");
        reception("P", 3, "S2");
        reception("O'NEIL", 2, "S1");
    }

    static void voucher(long number, const char* project, const char* category, const char* account)
    {
        TestData::insert("Payments", {{"ProjectID", project}, {"VoucherNo", number}, {"AccountType", category},
                                      {"AccountID", account}, {"Amount", 100.0}});
    }
    static void order(const char* project, long id, const char* supplier,
                      std::initializer_list<std::pair<long, double>> lines)
    {
        TestData::insert("PO", {{"ProjectID", project}, {"POID", id}, {"SupplierID", supplier},
                                {"ONo", QString::number(id)}});
        long sl = 0;
        for (const auto& [materialId, qty] : lines)
            TestData::insert("PO Details", {{"ProjectID", project}, {"POID", id}, {"SlNo", ++sl},
                                            {"MaterialID", materialId}, {"Quantity", qty}});
    }
    static void reception(const char* project, long id, const char* supplier)
    {
        TestData::insert("Purchase", {{"ProjectID", project}, {"PurchaseID", id}, {"SupplierID", supplier}});
        for (long sl : {1, 2})
            TestData::insert("Purchase Details", {{"ProjectID", project}, {"PurchaseID", id}, {"SlNo", sl},
                                                  {"MaterialID", sl}, {"Quantity", 1.0}});
    }

    // Opens a window from its menu command and drives it; it is closed afterwards.
    template <class T>
    void fromMenu(const char* command, const std::function<void(T&)>& body)
    {
        ASSERT_TRUE(commands::available(QString::fromLatin1(command))) << command;
        bool shown = false;
        runtime.onModal(commands::find(QString::fromLatin1(command))->window, [&](FormBase& w) {
            shown = true;
            T& f = dynamic_cast<T&>(w);
            body(f);
            if (f.loaded())
                click(f.cmdCancel);
        });
        commands::openWindow(commands::find(QString::fromLatin1(command))->window);
        EXPECT_TRUE(shown) << command;
    }

    static QStringList itemsOf(const ComboBox& box)
    {
        QStringList items;
        for (int i = 0; i < box.ListCount(); ++i)
            items << box.List(i);
        return items;
    }
    // The internal numbers the items carry.
    static QString itemData(const ComboBox& box)
    {
        QStringList data;
        for (int i = 0; i < box.ListCount(); ++i)
            data << QString::number(box.ItemData(i));
        return data.join(QLatin1Char('|'));
    }
};
