// Saving a purchase request: numbered per project inside its transaction whatever
// number is typed, its lines numbered over the rows stored, nothing kept of a failed
// save, the print handed the internal number, and the form's lines cleared once the
// saved dialog is left either way.
#include "RequestsFixture.h"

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
            // This runs after the save dialog has been left, on the same request form, so it sees
            // what leaving did to the grid and the project box.
            if (afterwards)
                afterwards(f);
        });
    }
    void save(frmPReqSaveInfo& d)
    {
        // The confirmation is expected before the click because the save shows it while the click
        // is handled.
        runtime.expectMessage("Saved..");
        click(d.cmdOK);
    }
    static QString storedLines(long id)
    {
        // Columns come back joined by "|" and rows by ";", in the order selected here; the
        // expected strings follow that order.
        return rows("select SlNo, MaterialID, QtyEst, QtyPre, Quantity, ReqDate, QtyMes, Received from [PReq Details] "
                    "where ProjectID = 'P' and PReqID = ? order by SlNo",
                    {id});
    }
};

TEST_F(RequestSave, TheRequestIsNumberedPerProjectWhateverIsTyped)
{
    gUserID = "STORES";
    // O'NEIL's request numbered 4 must not move P's numbering: the dialog below still proposes 1.
    savedRequest("O'NEIL", 4, {{3, 1}});
    saveDialog([&](frmPReqSaveInfo& d) {
        EXPECT_EQ(d.Caption(), "Save Info");
        EXPECT_EQ(d.cmbPRNo.Text(), "1");
        EXPECT_EQ(d.cmbProjectID.Caption(), "P");
        EXPECT_FALSE(d.cmbProjectID.Visible());
        EXPECT_EQ(d.dtpdob.Value(), QDate(2009, 3, 7));
        EXPECT_EQ(d.dtpdor.Value(), QDate(2009, 3, 7));
        // The typed number is upper-cased and stored only as RNo. PReqID stays the per-project
        // number the save assigns.
        retype(d.cmbPRNo, "pr-7a");
        EXPECT_EQ(d.cmbPRNo.Text(), "PR-7A");
        // Only the required date moves, so RequiredDate reads 20-03-2009 while PReqDate keeps the
        // proposed 07-03-2009.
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
    // Both requests carry RNo PR-7A yet get PReqID 1 and 2. The second has no remark since none
    // was typed, and login comes from gUserID.
    EXPECT_EQ(rows("select PReqID, login, ProjectID, RNo, PReqDate, RequiredDate, rem, EmployeeID, SupplierID "
                   "from [PReq] where ProjectID = 'P' order by PReqID"),
              "1|STORES|P|PR-7A|07-03-2009|20-03-2009|urgent|<null>|<null>;"
              "2|STORES|P|PR-7A|07-03-2009|07-03-2009||<null>|<null>");
    // Cement carries its estimate 6 and sand 0. QtyPre is 0 because P had no request before this
    // one.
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
        // The dialog stays in its Save state with the remark kept, so the same dialog can try
        // again.
        EXPECT_EQ(d.cmdOK.Caption(), "&Save");
        EXPECT_EQ(d.txtREM.Text(), "kept");
        gConn.execute(QStringLiteral("drop trigger refuse_second"));
        // The second try is stored as request 1, so the failed try took no number.
        save(d);
    });
    EXPECT_EQ(rows("select PReqID, rem from [PReq]"), "1|kept");
    EXPECT_EQ(storedLines(1), "1|1|6|0|2|07-03-2009|<null>|<null>;2|2|0|0|3|07-03-2009|<null>|<null>");
}

TEST_F(RequestSave, ARequestNumberTooLongIsRefusedWithItsName)
{
    saveDialog([&](frmPReqSaveInfo& d) {
        // A 51-character number is refused with a message naming the field, and the text and the
        // focus stay on the box.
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
    // The opener records gCaller's selection and the save dialog's number label at the moment
    // Print opens the report.
    commands::setOpener(QStringLiteral("frmCrPReq"), [&] {
        printed = reportSelectionOf(gCaller);
        label = form<frmPReqSaveInfo>().lblBNo.Caption();
    });
    saveDialog([&](frmPReqSaveInfo& d) {
        retype(d.cmbPRNo, "77");
        save(d);
        // After the save, cmdOK is the Print button.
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
    // Both ways out after a save, the Exit button and the window's close box, must clear the
    // lines.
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
                       // Two rows are the header and one empty row.
                       EXPECT_EQ(f.grd.Rows(), 2);
                       EXPECT_EQ(f.cmbProjectID.Text(), "P");
                   });
    }
    // leaving before a save keeps them
    saveDialog([&](frmPReqSaveInfo& d) { click(d.cmdCancel); },
               [&](frmPReq& f) { EXPECT_EQ(gridOf(f.grd, {0}), "1;2"); });
    // Only the loop's two saves were stored; leaving before a save stored nothing.
    EXPECT_EQ(count("PReq"), 2);
}
