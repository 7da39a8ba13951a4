// Saving a purchase request: numbered per project inside its transaction whatever
// number is typed, its lines numbered over the rows stored, nothing kept of a failed
// save, the print handed the internal number, and the form's lines cleared once the
// saved dialog is left either way.
#include "RequestsFixture.h"

#include "stores/frmPO.h"
#include "stores/frmPOSaveInfo.h"
#include "stores/frmPRec.h"
#include "stores/frmPRecSaveInfo.h"
#include "core/ReportSelection.h"

using namespace ui;

class RequestSave : public RequestsTest {
protected:
    // The request form on P with cement and sand, then its save dialog driven by body.
    void saveDialog(const std::function<void(frmPReqSaveInfo&)>& body,
                    const std::function<void(frmPReq&)>& afterwards = {})
    {
        requestFor("P", [&](frmPReq& f) {
            addLine(f, "CEMENT", "2");
            addLine(f, "SAND", "3");
            dialog<frmPReqSaveInfo>([&] { click(f.cmdOK); }, body, false);
            if (afterwards)
                afterwards(f);
        });
    }
    void save(frmPReqSaveInfo& d)
    {
        runtime.expectMessage("Saved..");
        click(d.cmdOK);
    }
    static QString storedLines(long id)
    {
        return rows("select SlNo, MaterialID, QtyEst, QtyPre, Quantity, ReqDate, QtyMes, Received from [PReq Details] "
                    "where ProjectID = 'P' and PReqID = ? order by SlNo",
                    {id});
    }
};

TEST_F(RequestSave, TheRequestIsNumberedPerProjectWhateverIsTyped)
{
    gUserID = "STORES";
    savedRequest("O'NEIL", 4, {{3, 1}});
    saveDialog([&](frmPReqSaveInfo& d) {
        EXPECT_EQ(d.Caption(), "Save Info");
        EXPECT_EQ(d.cmbPRNo.Text(), "1");
        EXPECT_EQ(d.cmbProjectID.Caption(), "P");
        EXPECT_FALSE(d.cmbProjectID.Visible());
        EXPECT_EQ(d.dtpdob.Value(), QDate(2009, 3, 7));
        EXPECT_EQ(d.dtpdor.Value(), QDate(2009, 3, 7));
        retype(d.cmbPRNo, "pr-7a");
        EXPECT_EQ(d.cmbPRNo.Text(), "PR-7A");
        pickDate(d.dtpdor, QDate(2009, 3, 20));
        type(d.txtREM, "urgent");
        save(d);
        EXPECT_EQ(d.cmdOK.Caption(), "&Print");
        EXPECT_EQ(d.cmdCancel.Caption(), "E&xit");
    });
    saveDialog([&](frmPReqSaveInfo& d) {
        EXPECT_EQ(d.cmbPRNo.Text(), "2");
        retype(d.cmbPRNo, "PR-7A"); // a repeated number is accepted
        save(d);
    });
    EXPECT_EQ(rows("select PReqID, login, ProjectID, RNo, PReqDate, RequiredDate, rem, EmployeeID, SupplierID "
                   "from [PReq] where ProjectID = 'P' order by PReqID"),
              "1|STORES|P|PR-7A|07-03-2009|20-03-2009|urgent|<null>|<null>;"
              "2|STORES|P|PR-7A|07-03-2009|07-03-2009||<null>|<null>");
    EXPECT_EQ(storedLines(1), "1|1|6|0|2|07-03-2009|<null>|<null>;2|2|0|0|3|07-03-2009|<null>|<null>");
    // the second request saw the first one's quantities as requested before
    EXPECT_EQ(storedLines(2), "1|1|6|2|2|07-03-2009|<null>|<null>;2|2|0|3|3|07-03-2009|<null>|<null>");
}

TEST_F(RequestSave, SkippedRowsLeaveNoGapInTheLineNumbers)
{
    requestFor("P", [&](frmPReq& f) {
        addLine(f, "CEMENT", "2");
        addLine(f, "LIME", "1");
        addLine(f, "SAND", "3");
        f.grd.setTextMatrix(2, 6, QStringLiteral("0")); // a row requesting nothing
        runtime.onModal<frmPReqSaveInfo>([&](frmPReqSaveInfo& d) { save(d); });
        click(f.cmdOK);
    });
    EXPECT_EQ(rows("select SlNo, MaterialID, QtyEst, Quantity from [PReq Details] order by SlNo"),
              "1|1|6|2;2|2|0|3");
}

TEST_F(RequestSave, AFailedSaveKeepsNothingAndASecondTryStoresTheWholeRequest)
{
    gConn.execute(QStringLiteral("create trigger refuse_second before insert on [PReq Details] when new.SlNo = 2 "
                                 "begin select raise(abort, 'line refused'); end"));
    saveDialog([&](frmPReqSaveInfo& d) {
        retype(d.txtREM, "kept");
        runtime.expectMessageContaining("ine refused");
        click(d.cmdOK);
        EXPECT_EQ(count("PReq"), 0);
        EXPECT_EQ(count("PReq Details"), 0);
        EXPECT_EQ(d.cmdOK.Caption(), "&Save");
        EXPECT_EQ(d.txtREM.Text(), "kept");
        gConn.execute(QStringLiteral("drop trigger refuse_second"));
        save(d);
    });
    EXPECT_EQ(rows("select PReqID, rem from [PReq]"), "1|kept");
    EXPECT_EQ(storedLines(1), "1|1|6|0|2|07-03-2009|<null>|<null>;2|2|0|0|3|07-03-2009|<null>|<null>");
}

TEST_F(RequestSave, ARequestNumberTooLongIsRefusedWithItsName)
{
    saveDialog([&](frmPReqSaveInfo& d) {
        retype(d.cmbPRNo, QString(51, QLatin1Char('A')));
        runtime.expectMessageContaining("PR No");
        click(d.cmdOK);
        EXPECT_EQ(count("PReq"), 0);
        EXPECT_EQ(count("PReq Details"), 0);
        EXPECT_EQ(d.cmdOK.Caption(), "&Save");
        EXPECT_EQ(d.cmbPRNo.Text(), QString(51, QLatin1Char('A')));
        EXPECT_EQ(runtime.focused(), &d.cmbPRNo);
    });
}

TEST_F(RequestSave, PrintHandsTheInternalNumberNotTheTypedOne)
{
    std::optional<ReportSelection> printed;
    QString label;
    commands::setOpener(QStringLiteral("frmCrPReq"), [&] {
        printed = reportSelectionOf(gCaller);
        label = form<frmPReqSaveInfo>().lblBNo.Caption();
    });
    saveDialog([&](frmPReqSaveInfo& d) {
        retype(d.cmbPRNo, "77");
        save(d);
        click(d.cmdOK);
    });
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->project, "P");
    EXPECT_EQ(printed->document, 1);
    EXPECT_EQ(label, "1");
}

// Saving the same lines again would request the same materials twice.
TEST_F(RequestSave, LeavingAfterASaveEitherWayClearsTheLinesAndKeepsTheProject)
{
    for (bool closeBoxUsed : {false, true}) {
        saveDialog([&](frmPReqSaveInfo& d) {
                       save(d);
                       if (closeBoxUsed)
                           closeBox(d);
                       else
                           click(d.cmdCancel);
                   },
                   [&](frmPReq& f) {
                       EXPECT_EQ(lines(f), "") << closeBoxUsed;
                       EXPECT_EQ(f.grd.Rows(), 2);
                       EXPECT_EQ(f.cmbProjectID.Text(), "P");
                   });
    }
    // leaving before a save keeps them
    saveDialog([&](frmPReqSaveInfo& d) { click(d.cmdCancel); },
               [&](frmPReq& f) { EXPECT_EQ(gridOf(f.grd, {0}), "1;2"); });
    EXPECT_EQ(count("PReq"), 2);
}

// A document saved without its number would show as an empty entry among the reprints.
TEST_F(RequestsTest, ADocumentWithoutItsNumberIsRefused)
{
    supplier("S");
    rate("S", 1, 10, 0);
    savedOrder("P", 1, {{1, 2}}, "S");
    savedRequest("P", 1, {{1, 5}});
    const std::vector<std::pair<QString, long>> before{{"PReq", count("PReq")}, {"PO", count("PO")},
                                                       {"Purchase", count("Purchase")}};
    auto refuse = [&](ui::ComboBox& number, ui::CommandButton& ok, const char* message) {
        for (const QString& blank : {QString(QChar(8)), QStringLiteral("  ")}) {
            retype(number, blank);
            runtime.expectMessage(message);
            click(ok);
            EXPECT_EQ(runtime.focused(), &number) << message;
            EXPECT_EQ(ok.Caption(), "&Save") << message;
        }
    };
    requestFor("P", [&](frmPReq& f) {
        addLine(f, "CEMENT", "2");
        dialog<frmPReqSaveInfo>([&] { click(f.cmdOK); },
                                [&](frmPReqSaveInfo& d) { refuse(d.cmbPRNo, d.cmdOK, "PR No can't be blank."); });
    });
    documentFor<frmPO>("mnuPo", "frmPO", "P", "S", [&](frmPO& f) {
        dialog<frmPOSaveInfo>([&] { click(f.cmdOK); },
                              [&](frmPOSaveInfo& d) { refuse(d.cmbONo, d.cmdOK, "Order No can't be blank."); });
    });
    documentFor<frmPRec>("mnuPRec", "frmPRec", "P", "S", [&](frmPRec& f) {
        dialog<frmPRecSaveInfo>([&] { click(f.cmdOK); },
                                [&](frmPRecSaveInfo& d) { refuse(d.cmbMRNo, d.cmdOK, "MR No can't be blank."); });
    });
    for (const auto& [table, rowsBefore] : before)
        EXPECT_EQ(count(table), rowsBefore) << table.toStdString();
}

// A number or invoice on two lines would show so in the reprint lists and reports.
TEST_F(RequestsTest, TheReceptionsNumbersStayOnOneLine)
{
    supplier("S");
    savedOrder("P", 1, {{1, 2}}, "S");
    documentFor<frmPRec>("mnuPRec", "frmPRec", "P", "S", [&](frmPRec& f) {
        dialog<frmPRecSaveInfo>([&] { click(f.cmdOK); }, [&](frmPRecSaveInfo& d) {
            const std::pair<TextEditing*, const char*> boxes[] = {
                {&d.cmbMRNo, "MR No"}, {&d.txtInvoice, "Invoice No"}, {&d.txtDC, "DC No"}};
            for (const auto& [box, name] : boxes) {
                for (const char* pasted : {"A\nB", "A\tB"}) {
                    auto& control = dynamic_cast<Control&>(*box);
                    retype(control, "1");
                    if (auto* t = dynamic_cast<TextBox*>(box))
                        t->userEdited(QString::fromLatin1(pasted), 3, 0);
                    else
                        d.cmbMRNo.setText(QString::fromLatin1(pasted));
                    runtime.expectMessage(QString::fromLatin1(name) +
                                          " can't contain a line break, a tab or any other control character.");
                    click(d.cmdOK);
                    EXPECT_EQ(runtime.focused(), &control) << name;
                    EXPECT_EQ(d.cmdOK.Caption(), "&Save") << name;
                    retype(control, "1");
                }
            }
        });
    });
    EXPECT_EQ(count("Purchase"), 0);
}

// Another copy of the program deletes what a document is written under while its save
// dialog is open: the save refuses by name, stores nothing and keeps the entries.
struct RowDeleted {
    const char* document;
    const char* deletion;
    const char* message;
};

class SaveUnderDeletedRow : public RequestsTest, public ::testing::WithParamInterface<RowDeleted> {};

TEST_P(SaveUnderDeletedRow, IsRefusedAndKeepsTheEntries)
{
    const RowDeleted& c = GetParam();
    supplier("S");
    rate("S", 1, 10, 0);
    savedOrder("P", 1, {{1, 2}}, "S");
    savedRequest("P", 1, {{1, 5}});
    auto attempt = [&](accounts::DocumentSave& d, ui::TextBox& remarks) {
        type(remarks, "kept");
        gConn.execute(QString::fromLatin1(c.deletion));
        const long long stored = count("PReq") + count("PO") + count("Purchase");
        runtime.expectMessage(c.message);
        click(d.cmdOK);
        EXPECT_EQ(d.cmdOK.Caption(), "&Save");
        EXPECT_EQ(remarks.Text(), "kept");
        EXPECT_EQ(count("PReq") + count("PO") + count("Purchase"), stored);
        click(d.cmdCancel);
    };
    const QLatin1String document(c.document);
    if (document == QLatin1String("request"))
        requestFor("P", [&](frmPReq& f) {
            addLine(f, "CEMENT", "2");
            dialog<frmPReqSaveInfo>([&] { click(f.cmdOK); }, [&](frmPReqSaveInfo& d) { attempt(d, d.txtREM); });
        });
    else if (document == QLatin1String("order"))
        documentFor<frmPO>("mnuPo", "frmPO", "P", "S", [&](frmPO& f) {
            choose(f.cmbPRid, "1");
            dialog<frmPOSaveInfo>([&] { click(f.cmdOK); }, [&](frmPOSaveInfo& d) { attempt(d, d.txtREM); });
        });
    else
        documentFor<frmPRec>("mnuPRec", "frmPRec", "P", "S", [&](frmPRec& f) {
            choose(f.cmbPOid, "1");
            dialog<frmPRecSaveInfo>([&] { click(f.cmdOK); }, [&](frmPRecSaveInfo& d) { attempt(d, d.txtREM); });
        });
}

INSTANTIATE_TEST_SUITE_P(
    StoreDocuments, SaveUnderDeletedRow,
    ::testing::Values(
        RowDeleted{"request", "delete from [Projects] where ProjectID = 'P'",
                   "The project can't be found; nothing was saved."},
        RowDeleted{"request", "delete from [Materials] where MaterialID = 1",
                   "The material CEMENT can't be found; nothing was saved."},
        RowDeleted{"order", "delete from [Projects] where ProjectID = 'P'",
                   "The project can't be found; nothing was saved."},
        RowDeleted{"order", "delete from [Suppliers] where SupplierID = 'S'",
                   "The supplier can't be found; nothing was saved."},
        RowDeleted{"order", "delete from [PReq] where PReqID = 1", "The request 1 can't be found; nothing was saved."},
        RowDeleted{"reception", "delete from [Suppliers] where SupplierID = 'S'",
                   "The supplier can't be found; nothing was saved."},
        RowDeleted{"reception", "delete from [PO] where POID = 1", "The order 1 can't be found; nothing was saved."},
        RowDeleted{"reception", "delete from [Materials] where MaterialID = 1",
                   "The material CEMENT can't be found; nothing was saved."}));
