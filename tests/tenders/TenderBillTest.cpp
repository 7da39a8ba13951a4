// A tender's bill of quantities, printed from the window that issues tenders through the
// tender contractor picker: the picker's list, look-up and due date, and what the bill
// prints of the tender for the contractor picked.
#include "tenders/frmPTC.h"
#include "core/globals.h"
#include "estimate/frmAbstractWNSTND.h"
#include "estimate/frmEstCr.h"
#include "masters/frmContractors1.h"

#include "estimate/ShownReport.h"
#include "support/app/WindowTest.h"
#include "support/db/TestDataFile.h"
#include "support/ui/UiTest.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <memory>

using namespace ui;

namespace {

const QDate kBillToday(2026, 5, 14);

// What the bill's viewer showed at one opening.
struct BillShown : ShownReport {
    // The addressee block as printed: code, name, address, city, PIN, phone, due date.
    QStringList block() const
    {
        QStringList out;
        for (const char* role : {"contractorID", "contactName", "address", "city", "pin", "phone", "dueDate"}) {
            const QStringList t = texts(QString::fromLatin1(role));
            out << (t.isEmpty() ? QString() : t.join(QLatin1Char('|')));
        }
        return out;
    }
};

class TenderBill : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        runtime.setNow(QDateTime(kBillToday, QTime(10, 30)));
        TestData::insert("WCats", {{"CatID", 1}, {"CatName", "CIVIL"}});
        TestData::insert("Work Types", {{"TypeID", 10}, {"TypeName", "EXCAVATION"}, {"CatID", 1}});
        TestData::insert("Work Types", {{"TypeID", 20}, {"TypeName", "PAINTING"}, {"CatID", 1}});
        for (auto [id, name, type] : {std::tuple{101, "EARTH CUT", 10}, {102, "FILLING", 10}, {201, "EMULSION", 20}})
            TestData::insert("Works", {{"WorkID", id}, {"WorkName", name}, {"Unit", "m3"}, {"TypeID", type},
                                       {"Measurement", "L"}, {"ConfRate", 99.0}});
        TestData::insert("Sections", {{"SectionID", 1}, {"SectionName", "GROUND FLOOR"}});
        TestData::insert("Sections", {{"SectionID", 2}, {"SectionName", "FIRST FLOOR"}});
        // stored out of order: the list sorts them
        TestData::insert("Contractors", {{"ContractorID", "ZED"}, {"CName", "ZED WORKS"}, {"Address", "1 Road\nEast"},
                                         {"City", "KOCHI"}, {"PIN", "682001"}, {"Phone", "555 01"}});
        TestData::insert("Contractors", {{"ContractorID", "ABC"}, {"CName", "ABC BUILDERS"}, {"City", "TOWN"}});
        TestData::insert("Contractors", {{"ContractorID", "AAB"}, {"CName", "AAB AND SONS"}});
        billProject("P");
        // tender T1: work 101 on both floors, 201 on floor 2; T2 holds 102 only
        for (auto [floor, work, qty] : {std::tuple{1, 101, 10.0}, {2, 101, 5.5}, {1, 102, 3.0}, {2, 201, 7.0}})
            TestData::insert("Project Works", {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", work},
                                               {"SlNo", work % 100}, {"Quantity", qty}, {"ConfRate", 40.0}});
        billTender("P", "T1", {{1, 101}, {2, 101}, {2, 201}});
        billTender("P", "T2", {{1, 102}});
    }

    static void billProject(const QString& id)
    {
        TestData::insert("Projects", {{"ProjectID", id}, {"ProjectName", "Name of " + id}});
        for (int f : {1, 2}) TestData::insert("Project Sections", {{"ProjectID", id}, {"SectionID", f}});
    }
    static void billTender(const QString& p, const QString& t, std::initializer_list<std::pair<int, int>> items,
                           bool saved = true)
    {
        if (saved)
            TestData::insert("PTenders", {{"ProjectID", p}, {"TenderID", t}, {"TName", "Tender " + t},
                                          {"TDate", QDate(2026, 4, 1)}});
        for (auto [floor, work] : items)
            TestData::insert("PTItems", {{"ProjectID", p}, {"TenderID", t}, {"SectionID", floor}, {"WorkID", work}});
    }

    // Opens the picker from the window that issues tenders for this project and tender;
    // `drive` works the picker, calling `bill` to press "&Tender" and read the bill shown.
    using Bill = std::function<BillShown()>;
    void picker(const QString& projectId, const QString& tenderId, const std::function<void(frmContractors1&, Bill)>& drive)
    {
        bool opened = false;
        runtime.onModal<frmContractors1>([&](frmContractors1& f) {
            opened = true;
            drive(f, [&f, this] {
                auto s = std::make_shared<BillShown>();
                runtime.onModal<frmAbstractWNSTND>([s](frmAbstractWNSTND& v) {
                    s->report = v.reportObject();
                    s->caption = v.Caption();
                    if (v.CRViewer1.rendered())
                        s->pages = std::make_shared<report::RenderedReport>(*v.CRViewer1.rendered());
                });
                click(f.cmdSave);
                EXPECT_TRUE(s->report && s->pages);
                return *s;
            });
        });
        auto& t = form<frmPTC>();
        t.cmbProjectID.setText(projectId);
        t.cmbTenderID.setText(tenderId);
        EXPECT_TRUE(t.cmdReports.Enabled());
        click(t.cmdReports);
        EXPECT_TRUE(opened);
    }
    // The bill of one tender with no contractor picked.
    BillShown billOf(const QString& projectId, const QString& tenderId)
    {
        BillShown shown;
        picker(projectId, tenderId, [&](frmContractors1&, Bill bill) { shown = bill(); });
        return shown;
    }
};

} // namespace

TEST_F(TenderBill, ThePickerListsTheCodesSortedAndShowsAChosenContractorReadOnly)
{
    picker("P", "T1", [&](frmContractors1& f, Bill) {
        EXPECT_EQ(f.Caption(), "Contractors");
        QStringList codes;
        for (int i = 0; i < f.cmbCntID.ListCount(); ++i) codes << f.cmbCntID.List(i);
        EXPECT_EQ(codes, QStringList({"AAB", "ABC", "ZED"}));
        QStringList labels;
        for (Label* l : {&f.Label1, &f.Label2, &f.Label3, &f.Label4, &f.Label5, &f.Label6, &f.Label7})
            labels << l->Caption();
        EXPECT_EQ(labels.join('|'), "Contractor &ID|Contact &Name|&Address|&City|&ZIP|Ph&one|&Due Date");
        EXPECT_EQ(f.cmdSave.Caption(), "&Tender");
        EXPECT_EQ(f.cmdExit.Caption(), "E&xit");
        EXPECT_EQ(f.dtpdue.Value(), kBillToday);
        for (TextBox* b : {&f.txtContactName, &f.txtAddress, &f.txtCity, &f.txtPin, &f.txtPhone}) {
            EXPECT_TRUE(b->Locked()) << b->Name().toStdString();
            EXPECT_EQ(b->Text(), "");
        }
        EXPECT_TRUE(f.txtAddress.MultiLine());

        // a key that begins no code is discarded; one that does picks the code and looks it up
        type(f.cmbCntID, "Q");
        EXPECT_EQ(f.cmbCntID.Text(), "");
        type(f.cmbCntID, "z");
        EXPECT_EQ(f.cmbCntID.Text(), "ZED");
        EXPECT_EQ(f.txtContactName.Text(), "ZED WORKS");
        EXPECT_EQ(f.txtAddress.Text(), "1 Road\nEast");
        EXPECT_EQ(f.txtCity.Text(), "KOCHI");
        EXPECT_EQ(f.txtPin.Text(), "682001");
        EXPECT_EQ(f.txtPhone.Text(), "555 01");
        // a contractor whose details are partly empty empties the other boxes
        choose(f.cmbCntID, "ABC");
        EXPECT_EQ(f.txtContactName.Text(), "ABC BUILDERS");
        EXPECT_EQ(f.txtAddress.Text(), "");
        EXPECT_EQ(f.txtCity.Text(), "TOWN");
        EXPECT_EQ(f.txtPhone.Text(), "");
        // Backspace empties the code and keeps the details shown
        type(f.cmbCntID, "\b");
        EXPECT_EQ(f.cmbCntID.Text(), "");
        EXPECT_EQ(f.txtContactName.Text(), "ABC BUILDERS");
        // Esc presses "E&xit"
        type(f.cmbCntID, "\x1b");
        EXPECT_FALSE(f.loaded());
    });
    // a contractor added meanwhile is listed at the next opening, which starts empty
    TestData::insert("Contractors", {{"ContractorID", "MID"}, {"CName", "MIDDLE"}});
    picker("P", "T1", [&](frmContractors1& f, Bill) {
        EXPECT_EQ(f.cmbCntID.ListCount(), 4);
        EXPECT_EQ(f.cmbCntID.List(2), "MID");
        EXPECT_EQ(f.cmbCntID.Text(), "");
        EXPECT_EQ(f.txtContactName.Text(), "");
    });
}

TEST_F(TenderBill, EachContractorInTurnHeadsTheBillWithItsDetailsAndDueDate)
{
    picker("P", "T1", [&](frmContractors1& f, Bill bill) {
        // nothing picked: an empty block and today's date
        const BillShown first = bill();
        EXPECT_EQ(first.caption, "Bill of Quanties");
        EXPECT_EQ(first.block(), QStringList({"", "", "", "", "", "", "14-05-2026"}));

        choose(f.cmbCntID, "ZED");
        pickDate(f.dtpdue, QDate(2026, 6, 30));
        const BillShown zed = bill();
        EXPECT_EQ(zed.block(), QStringList({"ZED", "ZED WORKS", "1 Road\nEast", "KOCHI", "682001", "555 01",
                                            "30-06-2026"}));
        EXPECT_EQ(zed.texts("tenderName"), QStringList{"Tender T1"});
        EXPECT_EQ(zed.texts("tenderDate"), QStringList{"01-04-2026"});
        // back from the viewer: today again, the contractor still chosen
        EXPECT_EQ(f.dtpdue.Value(), kBillToday);
        EXPECT_EQ(f.cmbCntID.Text(), "ZED");

        // another contractor, "&Tender" again: the same tender headed with the new one
        choose(f.cmbCntID, "ABC");
        const BillShown abc = bill();
        EXPECT_EQ(abc.block(), QStringList({"ABC", "ABC BUILDERS", "", "TOWN", "", "", "14-05-2026"}));
        EXPECT_EQ(abc.texts("item"), zed.texts("item"));
        EXPECT_EQ(abc.texts("quantity"), zed.texts("quantity"));

        // the code emptied by Backspace: the details kept print with an empty code
        type(f.cmbCntID, "\b");
        const BillShown kept = bill();
        EXPECT_EQ(kept.block(), QStringList({"", "ABC BUILDERS", "", "TOWN", "", "", "14-05-2026"}));
        // Enter presses "&Tender"
        auto s = std::make_shared<int>(0);
        runtime.onModal<frmAbstractWNSTND>([s](frmAbstractWNSTND&) { ++*s; });
        type(f.cmbCntID, "\r");
        EXPECT_EQ(*s, 1);
    });
}

TEST_F(TenderBill, TheBillListsEachWorkOfTheTenderOnceWithItsFloorsSummedAndNoRate)
{
    // whatever rate column the estimate criteria hold
    form<frmEstCr>().cmbPrice.setText(QStringLiteral("Market Rate"));
    const BillShown s = billOf("P", "T1");
    EXPECT_EQ(s.report->text("title"), "BILL OF QUANTITIES");
    EXPECT_EQ(s.texts("title"), QStringList{"BILL OF QUANTITIES"});
    EXPECT_TRUE(s.report->formulaText(6).isEmpty());
    EXPECT_EQ(s.texts("item"), QStringList({"EARTH CUT", "EMULSION"}));
    EXPECT_EQ(s.texts("quantity"), QStringList({"15.50", "7.00"}));
    EXPECT_EQ(s.texts("unit"), QStringList({"m3", "m3"}));
    EXPECT_TRUE(s.texts("rate").isEmpty());
    EXPECT_TRUE(s.texts("amount").isEmpty());
    EXPECT_EQ(s.texts("type"), QStringList({"EXCAVATION", "PAINTING"}));
    EXPECT_TRUE(s.report->sectionVisible("Section10"));
    EXPECT_TRUE(s.report->sectionVisible("Section11"));
    // the estimate criteria's grouping choice plays no part
    click(form<frmEstCr>().optugrp);
    EXPECT_TRUE(billOf("P", "T1").report->sectionVisible("Section10"));

    const BillShown t2 = billOf("P", "T2");
    EXPECT_EQ(t2.texts("item"), QStringList{"FILLING"});
    EXPECT_EQ(t2.texts("quantity"), QStringList{"3.00"});
}

TEST_F(TenderBill, WithoutARateTheBillHasNoShareOfCostToPrint)
{
    gOptPerCost = true;
    const BillShown s = billOf("P", "T1");
    EXPECT_EQ(s.texts("heading"), QStringList({"No.", "Description", "Quantity", "Unit", "Rate", "Amount"}));
    // the last column rule is the amount's
    const report::Page& page = s.pages->pages.front();
    double last = 0;
    for (const report::PlacedItem* r : page.itemsOf("rule"))
        if (r->rect.width() == 0 && r->rect.height() > 0) last = std::max(last, r->rect.x());
    const report::PlacedItem* amount = page.itemsOf("heading").back();
    EXPECT_EQ(amount->text, "Amount");
    EXPECT_EQ(last + 40, amount->rect.x());
}

TEST_F(TenderBill, ATenderNotSavedOrEmptyGivesTheHeadingsAndNoWorks)
{
    billTender("P", "T9", {{1, 101}}, false); // items without a stored tender
    billTender("P", "T8", {});                 // stored without items
    for (const char* t : {"T9", "T8", "", "T1' or '1'='1"}) {
        SCOPED_TRACE(t);
        const BillShown s = billOf("P", QString::fromLatin1(t));
        EXPECT_EQ(s.texts("title"), QStringList{"BILL OF QUANTITIES"});
        EXPECT_TRUE(s.texts("heading").contains("Description"));
        EXPECT_TRUE(s.texts("item").isEmpty());
        EXPECT_EQ(s.texts("dueDate"), QStringList{"14-05-2026"});
    }
    // a tender ID with a quote reports its own works only
    billProject("Q'R");
    TestData::insert("Project Works", {{"ProjectID", "Q'R"}, {"SectionID", 1}, {"WorkID", 102}, {"Quantity", 2.0}});
    TestData::insert("Project Works", {{"ProjectID", "Q'R"}, {"SectionID", 1}, {"WorkID", 201}, {"Quantity", 4.0}});
    billTender("Q'R", "T'1", {{1, 102}});
    billTender("Q'R", "T1", {{1, 201}});
    const BillShown q = billOf("Q'R", "T'1");
    EXPECT_EQ(q.texts("item"), QStringList{"FILLING"});
    EXPECT_EQ(q.texts("quantity"), QStringList{"2.00"});
}

TEST_F(TenderBill, TheOptionsSwitchTheFrameAndABlankFirstHeaderLineHidesTheHeader)
{
    gOptHeader = gOptCat = gOptTypeDesc = gOptTitle = true;
    gHeader1 = "HEAD";
    const BillShown on = billOf("P", "T1");
    EXPECT_TRUE(on.report->sectionVisible("Section14"));
    EXPECT_EQ(on.texts("header1"), QStringList{"HEAD"});
    EXPECT_EQ(on.texts("category"), QStringList{"CIVIL"});
    gHeader1.clear();
    gOptCat = false;
    gOptTitle = false;
    const BillShown off = billOf("P", "T1");
    EXPECT_FALSE(off.report->sectionVisible("Section14"));
    EXPECT_FALSE(off.report->sectionVisible("Section16"));
    EXPECT_FALSE(off.report->sectionVisible("Section17"));
    EXPECT_TRUE(off.texts("category").isEmpty());
    EXPECT_TRUE(off.texts("title").isEmpty());
    EXPECT_EQ(off.texts("item"), on.texts("item"));
    // six spare boxes, never shown
    int spares = 0;
    for (auto& sec : off.report->definition().sections)
        for (auto& o : sec.objects) spares += o.role == QLatin1String("spare");
    EXPECT_EQ(spares, 6);
    EXPECT_FALSE(off.report->objectVisible("spare"));
}

TEST_F(TenderBill, AnEngineErrorIsShownTheBillClosesAndThePickerStaysOpen)
{
    picker("P", "T1", [&](frmContractors1& f, Bill) {
        choose(f.cmbCntID, "ABC");
        gConn.execute(QStringLiteral("drop table [PTItems]"));
        runtime.onModal<frmAbstractWNSTND>([](frmAbstractWNSTND&) {});
        runtime.expectMessageContaining("PTItems");
        click(f.cmdSave);
        EXPECT_FALSE(isLoaded<frmAbstractWNSTND>());
        EXPECT_TRUE(f.loaded());
        EXPECT_EQ(f.txtContactName.Text(), "ABC BUILDERS");
    });
}

// Writes a PDF of the bill where CORVANTIS_PDF_DIR names a folder, for a person to look at.
TEST_F(TenderBill, TheBillExportsItsPages)
{
    gOptHeader = gOptCat = gOptTypeDesc = gOptTitle = gOptClientInfo = true;
    gHeader1 = "A HEADER";
    gFooter1 = "Footer one";
    const QString folder = qEnvironmentVariable("CORVANTIS_PDF_DIR", TestDataFile::testFolder());
    picker("P", "T1", [&](frmContractors1& f, Bill bill) {
        choose(f.cmbCntID, "ZED");
        const BillShown s = bill();
        const QString pdf = folder + "/frmAbstractWNSTND.pdf";
        s.report->exportPdf(pdf);
        EXPECT_TRUE(QFile(pdf).size() > 0);
    });
}
