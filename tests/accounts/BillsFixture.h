// What the bill tests share: a project with two floors, works of two categories, two
// contractors, work orders awarded and not, measured works and sub-contracted shares,
// and helpers to open the bill forms and read their grids and stored bills.
#pragma once

#include "works/WorksFixture.h"

#include "accounts/frmAB.h"
#include "accounts/frmABInfo.h"
#include "accounts/frmABPaymentInfo.h"
#include "accounts/frmCB.h"
#include "accounts/frmCBPaymentInfo.h"
#include "accounts/frmSB.h"
#include "accounts/frmSBInfo.h"
#include "accounts/frmSBPaymentInfo.h"
#include "core/Openers.h"
#include "core/base/Numbers.h"
#include "support/ui/GridHelpers.h"

#include <functional>

class BillsTest : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        addCategory(1, "CIVIL");
        addCategory(2, "FINISHES");
        addType(1, "EARTH WORK", 1);
        addType(5, "PAINTING", 2);
        addWork(101, "EXCAVATION", 1);
        addWork(102, "FILLING", 1);
        addWork(103, "TRENCH", 1);
        addWork(901, "EMULSION", 5);
        addProject("P", {2, 1});
        addProject("10", {1});
        TestData::insert("Contractors", {{"ContractorID", "C1"}, {"CName", "First"}});
        TestData::insert("Contractors", {{"ContractorID", "C2"}, {"CName", "Second"}});
        tender("T1", "C1");
        tender("T2", "C1");
        tender("T3", db::Value());
        for (long w : {901, 101, 102, 103})
            TestData::insert("PTItems", {{"ProjectID", "P"}, {"TenderID", "T1"}, {"SectionID", 1}, {"WorkID", w}});
        measured(1, 101, "C1", 12.35, 101.25);
        measured(1, 102, "C1", 10.0, 5.0);
        measured(1, 901, "C1", 3.0, db::Value());
        measured(1, 103, "C2", 4.0, 7.0); // measured for another contractor
        addEstimate("P", 1, 101, 20.0);
    }

    static void tender(const char* id, db::Value contractor)
    {
        TestData::insert("PTenders", {{"ProjectID", "P"}, {"TenderID", id}, {"ContractorID", contractor}});
    }
    static void measured(long floor, long work, const char* contractor, db::Value qty, db::Value rate)
    {
        TestData::insert("Project Works1", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", work},
                                            {"ContractorID", contractor}, {"Quantity", qty}, {"ConfRate", rate}});
    }
    static void share(long floor, long work, const char* contractor, double qty, double rate)
    {
        TestData::insert("PWorks2C", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", work},
                                      {"ContractorID", contractor}, {"Quantity", qty}, {"ConfRate", rate}});
    }
    // An earlier bill with one line per (work, quantity, rate).
    static void earlierBill(const char* table, long id, long floor, const char* contractor, const char* tender,
                            std::initializer_list<std::tuple<long, double, double>> lines, double tot = 0,
                            double net = 0)
    {
        const QString t = QString::fromLatin1(table);
        const bool contract = t == QLatin1String("CB");
        std::vector<std::pair<QString, db::Value>> header{
            {contract ? "CBID" : "SBID", id}, {"billno", QString::number(id)}, {"ProjectID", "P"},
            {"SectionID", floor}, {"ContractorID", contractor}, {"Tot", tot}, {"Net", net}, {"Tax", 1.0}};
        if (contract)
            header.emplace_back("TenderID", tender);
        TestData::insert(t, header);
        long sl = 0;
        for (const auto& [work, qty, rate] : lines)
            TestData::insert(t + " Details", {{"ProjectID", "P"}, {contract ? "CBID" : "SBID", id}, {"SlNo", ++sl},
                                              {"WorkID", work}, {"Quantity", qty}, {"Rate", rate}});
    }

    // Opens a bill form from the main window's command and drives it.
    template <class F>
    void open(const char* command, const char* window, const std::function<void(F&)>& body)
    {
        ASSERT_TRUE(commands::available(QString::fromLatin1(command)));
        bool shown = false;
        runtime.onModal<F>([&](F& f) {
            shown = true;
            body(f);
            if (f.loaded())
                click(f.cmdCancel);
        });
        commands::openWindow(QString::fromLatin1(window));
        EXPECT_TRUE(shown);
    }
    void contractBill(const std::function<void(frmCB&)>& body) { open<frmCB>("mnuBillCont", "frmCB", body); }
    void subContractBill(const std::function<void(frmSB&)>& body) { open<frmSB>("mnuBillSub", "frmSB", body); }

    // The contract bill on P, floor 1, order T1, as the measured works' button hands it over.
    void contractBillOnT1(const std::function<void(frmCB&)>& body)
    {
        contractBill([&](frmCB& f) {
            choose(f.cmbProjectID, "P");
            choose(f.cmbSectionID, "1");
            choose(f.cmbTenderID, "T1");
            body(f);
        });
    }

    // The three bills, drawn up alike for what holds for each of them.
    enum class Kind { Contract, SubContract, Additional };
    static constexpr Kind kinds[] = {Kind::Contract, Kind::SubContract, Kind::Additional};
    static const char* nameOf(Kind k)
    {
        return k == Kind::Contract ? "contract" : k == Kind::SubContract ? "sub-contract" : "additional";
    }
    // The report viewer that prints a bill of the kind.
    static QString viewerOf(Kind k)
    {
        return k == Kind::Contract ? "frmCrCB" : k == Kind::SubContract ? "frmCrSB" : "frmCrAB";
    }
    struct Line {
        long work;
        double quantity, rate;
    };
    // A bill of `kind` on P, floor 1, for C1 (the contract bill under T1), billing each
    // line's quantity at its rate: the measured works or the shares set to them and all
    // billed at once, or the additional bill's items (named after the works) added through
    // its item dialog. `body` drives the save dialog.
    void drawUp(Kind kind, std::initializer_list<Line> lines,
                const std::function<void(accounts::BillNumberSave&)>& body)
    {
        switch (kind) {
        case Kind::Contract:
            TestData::value("update [Project Works1] set Quantity = 0");
            for (const Line& l : lines)
                TestData::value("update [Project Works1] set Quantity = ?, ConfRate = ? where WorkID = ?",
                                {l.quantity, l.rate, l.work});
            contractBillOnT1([&](frmCB& f) {
                ui::click(f.cmdShipAll);
                saveThrough<frmCBPaymentInfo>(f.cmdOK, body);
            });
            break;
        case Kind::SubContract:
            for (const Line& l : lines)
                share(1, l.work, "C1", l.quantity, l.rate);
            subContractBill([&](frmSB& f) {
                ui::choose(f.cmbProjectID, "P");
                ui::choose(f.cmbSectionID, "1");
                ui::choose(f.cmbCntID, "C1");
                ui::click(f.cmdShipAll);
                saveThrough<frmSBPaymentInfo>(f.cmdOK, body);
            });
            break;
        case Kind::Additional:
            open<frmAB>("mnuAB", "frmAB", [&](frmAB& f) {
                ui::choose(f.cmbProjectID, "P");
                ui::choose(f.cmbSectionID, "1");
                ui::choose(f.cmbCntID, "C1");
                runtime.onModal<frmABInfo>([&](frmABInfo& d) {
                    for (const Line& l : lines) {
                        ui::type(d.txtDesc, QStringLiteral("ITEM %1").arg(l.work));
                        ui::leave(d.txtDesc);
                        ui::type(d.txtQty, base::numText(l.quantity));
                        ui::retype(d.txtRate, base::numText(l.rate));
                        ui::click(d.cmdOK);
                    }
                    ui::click(d.cmdCancel);
                });
                ui::click(f.cmdShip);
                saveThrough<frmABPaymentInfo>(f.cmdOK, body);
            });
            break;
        }
    }

    // Opens a bill's save dialog by the bill form's button and drives it.
    template <class D>
    void saveThrough(ui::CommandButton& ok, const std::function<void(accounts::BillNumberSave&)>& body)
    {
        bool shown = false;
        runtime.onModal<D>([&](D& d) {
            shown = true;
            body(d);
        });
        ui::click(ok);
        EXPECT_TRUE(shown);
    }

    // The row of the grid holding a work.
    static int rowOf(const ui::FlexGrid& g, const char* work)
    {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 0) == QLatin1String(work))
                return r;
        return -1;
    }
    // Bills one row through the line dialog.
    void billLine(accounts::BillForm& f, const char* work, const QString& qty, const QString& rate = QString())
    {
        runtime.onModal<frmSBInfo>([qty, rate](frmSBInfo& d) {
            ui::type(d.txtQty, qty);
            if (!rate.isNull())
                ui::retype(d.txtRate, rate);
            ui::click(d.cmdOK);
        });
        // a release over the grid shows its menu; its "&Bill" opens the dialog
        runtime.choosePopup(QStringLiteral("mnuShip"));
        ui::clickCell(f.grd, rowOf(f.grd, work), 1);
    }
};
