// Saving any store document (request, order, reception): a blank number is refused,
// and a save whose project, party, material or source document another copy of the
// program deleted meanwhile stores nothing and keeps the entries.
#include "RequestsFixture.h"

#include "accounts/DocumentSave.h"
#include "stores/frmPO.h"
#include "stores/frmPOSaveInfo.h"
#include "stores/frmPRec.h"
#include "stores/frmPRecSaveInfo.h"

using namespace ui;

// A document saved without its number would show as an empty entry among the reprints.
TEST_F(RequestsTest, ADocumentWithoutItsNumberIsRefused)
{
    supplier("S");
    rate("S", 1, 10, 0);
    savedOrder("P", 1, {{1, 2}}, "S");
    savedRequest("P", 1, {{1, 5}});
    // Header counts of requests, orders and receptions before any attempt; the loop at the end
    // checks that no refused save added to them.
    const std::vector<std::pair<QString, long>> before{{"PReq", count("PReq")}, {"PO", count("PO")},
                                                       {"Purchase", count("Purchase")}};
    // refuse tries both blank numbers on one save dialog: each must show the message, put the
    // focus back on the number box and leave OK captioned "&Save", so the dialog stays ready for
    // another try.
    auto refuse = [&](ui::ComboBox& number, ui::CommandButton& ok, const char* message) {
        // Two kinds of blank are tried, so text made only of spaces must be refused as well as a
        // lone control character.
        for (const QString& blank : {QString(QChar(8)), QStringLiteral("  ")}) {
            retype(number, blank);
            runtime.expectMessage(message);
            click(ok);
            EXPECT_EQ(runtime.focused(), &number) << message;
            EXPECT_EQ(ok.Caption(), "&Save") << message;
        }
    };
    requestFor("P", [&](frmPReq& f) {
        // A line is added first so that the request has something to save and only the number is
        // at fault.
        addLine(f, "CEMENT", "2");
        dialog<frmPReqSaveInfo>([&] { click(f.cmdOK); },
                                [&](frmPReqSaveInfo& d) { refuse(d.cmbPRNo, d.cmdOK, "PR No can't be blank."); });
    });
    // The order and reception forms get project P and supplier S from documentFor; the dialog
    // helper cancels each save dialog after refuse returns, since its cancel argument defaults to
    // true.
    documentFor<frmPO>("mnuPo", "frmPO", "P", "S", [&](frmPO& f) {
        dialog<frmPOSaveInfo>([&] { click(f.cmdOK); },
                              [&](frmPOSaveInfo& d) { refuse(d.cmbONo, d.cmdOK, "Order No can't be blank."); });
    });
    documentFor<frmPRec>("mnuPRec", "frmPRec", "P", "S", [&](frmPRec& f) {
        dialog<frmPRecSaveInfo>([&] { click(f.cmdOK); },
                                [&](frmPRecSaveInfo& d) { refuse(d.cmbMRNo, d.cmdOK, "MR No can't be blank."); });
    });
    // Every table keeps its earlier row count, so none of the six refused saves stored a header.
    for (const auto& [table, rowsBefore] : before)
        EXPECT_EQ(count(table), rowsBefore) << table.toStdString();
}

// Another copy of the program deletes what a document is written under while its save
// dialog is open: the save refuses by name, stores nothing and keeps the entries.
struct RowDeleted {
    // Selects the form: "request", "order", and any other value drives the reception form.
    const char* document;
    // SQL run through gConn while the save dialog is open, as another copy of the program would.
    const char* deletion;
    // The exact message the save must show; it names the missing row, a material by its
    // description and a request or order by its number.
    const char* message;
};

// Each parameter runs on fresh data from RequestsTest::SetUp, so one case's deletion never reaches
// another.
class SaveUnderDeletedRow : public RequestsTest, public ::testing::WithParamInterface<RowDeleted> {};

TEST_P(SaveUnderDeletedRow, IsRefusedAndKeepsTheEntries)
{
    const RowDeleted& c = GetParam();
    supplier("S");
    rate("S", 1, 10, 0);
    savedOrder("P", 1, {{1, 2}}, "S");
    savedRequest("P", 1, {{1, 5}});
    // attempt types the remarks before the deletion, so that the entries the refusal must keep are
    // already in the dialog.
    auto attempt = [&](accounts::DocumentSave& d, ui::TextBox& remarks) {
        type(remarks, "kept");
        // The row goes only after the form and its dialog are loaded, so whatever they checked on
        // opening has already passed and only the save itself can notice.
        gConn.execute(QString::fromLatin1(c.deletion));
        // The total is taken after the deletion, because deleting a PReq or PO row itself lowers
        // these counts.
        const long long stored = count("PReq") + count("PO") + count("Purchase");
        runtime.expectMessage(c.message);
        click(d.cmdOK);
        EXPECT_EQ(d.cmdOK.Caption(), "&Save");
        EXPECT_EQ(remarks.Text(), "kept");
        EXPECT_EQ(count("PReq") + count("PO") + count("Purchase"), stored);
        // The dialog is closed here; the dialog helper then clicks cancel only if it is still
        // loaded.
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
            // Picking request 1 puts the order under a source document, which is the row the
            // "PReq" case deletes.
            choose(f.cmbPRid, "1");
            dialog<frmPOSaveInfo>([&] { click(f.cmdOK); }, [&](frmPOSaveInfo& d) { attempt(d, d.txtREM); });
        });
    else
        documentFor<frmPRec>("mnuPRec", "frmPRec", "P", "S", [&](frmPRec& f) {
            // The reception is put under order 1, which is the row the "PO" case deletes.
            choose(f.cmbPOid, "1");
            dialog<frmPRecSaveInfo>([&] { click(f.cmdOK); }, [&](frmPRecSaveInfo& d) { attempt(d, d.txtREM); });
        });
}

// Eight cases: project and material for requests; project, supplier and request for orders;
// supplier, order and material for receptions.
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
