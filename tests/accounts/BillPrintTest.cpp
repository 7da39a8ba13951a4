// A saved contract bill as printed, from its save dialog and from the bill reprints:
// each line with its present and earlier amounts, which make the bill's sub totals.
#include "BillsFixture.h"

#include "accounts/frmRCB.h"
#include "reports/CRViewer.h"

using namespace ui;

class BillPrint : public BillsTest {
protected:
    // The amounts the bill viewer printed when `print` opened it.
    QString printed(const std::function<void()>& print)
    {
        QStringList out;
        runtime.onModal("frmCrCB", [&](FormBase& f) {
            const report::RenderedReport& r = *dynamic_cast<ReportViewerForm&>(f).CRViewer1.rendered();
            for (const char* role : {"amount", "Tot", "amtPre", "TotPre"}) {
                QStringList texts;
                for (const report::Page& p : r.pages)
                    for (const QString& t : p.textsOf(QString::fromLatin1(role)))
                        texts << t;
                out << QStringLiteral("%1 %2").arg(QLatin1String(role), texts.join(QLatin1Char('+')));
            }
        });
        print();
        return out.join(QStringLiteral("; "));
    }

    // Bills two works on T1, saves the bill and prints it from the save dialog.
    QString saveAndPrint(const char* first, const char* second)
    {
        QString shown;
        contractBillOnT1([&](frmCB& f) {
            billLine(f, "101", QString::fromLatin1(first));
            billLine(f, "102", QString::fromLatin1(second));
            runtime.onModal<frmCBPaymentInfo>([&](frmCBPaymentInfo& d) {
                runtime.expectMessage("Saved..");
                click(d.cmdOK);
                shown = printed([&] { click(d.cmdOK); });
                click(d.cmdCancel);
            });
            click(f.cmdOK);
        });
        return shown;
    }
};

TEST_F(BillPrint, TheLinesAmountsMakeTheSubTotalsInTheViewerAndTheReprint)
{
    // 2 x 101.25 and 3 x 5
    EXPECT_EQ(saveAndPrint("2", "3"), "amount 202.50+15.00; Tot 217.50; amtPre 0.00+0.00; TotPre 0.00");
    // 1.35 x 101.25 = 136.6875 and 2.5 x 5, after the first bill
    const QString second = "amount 136.69+12.50; Tot 149.19; amtPre 202.50+15.00; TotPre 217.50";
    EXPECT_EQ(saveAndPrint("1.35", "2.5"), second);

    bool shown = false;
    runtime.onModal<frmRCB>([&](frmRCB& f) {
        shown = true;
        choose(f.cmbProjectID, "P");
        choose(f.cmbTenderID, "T1");
        choose(f.lblBNo, "2");
        EXPECT_EQ(printed([&] { click(f.cmdOK); }), second);
        click(f.cmdCancel);
    });
    commands::openWindow(QStringLiteral("frmRCB"));
    EXPECT_TRUE(shown);
}
