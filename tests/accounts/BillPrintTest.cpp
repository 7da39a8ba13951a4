// A saved bill as printed, from its save dialog and from the bill reprints: each line
// with its present and earlier amounts, which make the bill's sub totals.
#include "BillsFixture.h"

#include "accounts/frmRAB.h"
#include "accounts/frmRCB.h"
#include "accounts/frmRSB.h"
#include "reports/CRViewer.h"

using namespace ui;

class BillPrint : public BillsTest {
protected:
    // The amounts the bill viewer printed when `print` opened it.
    QString printed(const std::function<void()>& print, const QString& viewer = QStringLiteral("frmCrCB"),
                    std::initializer_list<const char*> roles = {"amount", "Tot", "amtPre", "TotPre"})
    {
        QStringList out;
        runtime.onModal(viewer, [&](FormBase& f) {
            const report::RenderedReport& r = *dynamic_cast<ReportViewerForm&>(f).CRViewer1.rendered();
            for (const char* role : roles) {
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

    // The bill of C1 (of T1 for a contract bill) numbered `number` printed again from the
    // bill reprints.
    QString reprinted(Kind kind, const char* number, std::initializer_list<const char*> roles)
    {
        QString shown;
        const auto print = [&]<class R>(R& f, ComboBox& party, const char* partyID) {
            choose(f.cmbProjectID, "P");
            choose(party, partyID);
            choose(f.lblBNo, number);
            shown = printed([&] { click(f.cmdOK); }, viewerOf(kind), roles);
            click(f.cmdCancel);
        };
        const QString window = kind == Kind::Contract ? "frmRCB" : kind == Kind::SubContract ? "frmRSB" : "frmRAB";
        runtime.onModal<frmRCB>([&](frmRCB& f) { print(f, f.cmbTenderID, "T1"); });
        runtime.onModal<frmRSB>([&](frmRSB& f) { print(f, f.cmbCntID, "C1"); });
        runtime.onModal<frmRAB>([&](frmRAB& f) { print(f, f.cmbCntID, "C1"); });
        commands::openWindow(window);
        EXPECT_FALSE(shown.isEmpty()) << nameOf(kind);
        return shown;
    }

    // Whether the printed amounts of "amount a+b; Tot t" add up to the printed sub total.
    static bool addsUp(const QString& printed)
    {
        const auto cents = [](QString figure) { return qRound64(base::val(figure.remove(u',')) * 100); };
        const QStringList parts = printed.split(QStringLiteral("; "));
        if (parts.size() < 2)
            return false;
        qint64 sum = 0;
        for (const QString& a : parts[0].mid(QStringLiteral("amount ").size()).split(u'+'))
            sum += cents(a);
        return sum == cents(parts[1].mid(QStringLiteral("Tot ").size()));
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

// Each line's amount is rounded where it is billed, and the sub total is the sum of the
// amounts so rounded: on every bill the printed lines add up to the printed sub total.
TEST_F(BillPrint, EveryBillsPrintedLinesAddUpToItsPrintedSubTotal)
{
    for (Kind kind : kinds) {
        SCOPED_TRACE(nameOf(kind));
        QString fromDialog;
        // 0.15 x 6.03 = 0.9045 twice, and 3 x 3.375 = 10.125 exactly, half to the even 10.12
        drawUp(kind, {{101, 0.15, 6.03}, {102, 0.15, 6.03}, {901, 3, 3.375}}, [&](accounts::BillNumberSave& d) {
            runtime.expectMessage("Saved..");
            click(d.cmdOK);
            fromDialog = printed([&] { click(d.cmdOK); }, viewerOf(kind), {"amount", "Tot"});
            click(d.cmdCancel);
        });
        EXPECT_EQ(fromDialog, "amount 0.90+0.90+10.12; Tot 11.92");
        EXPECT_TRUE(addsUp(fromDialog)) << fromDialog.toStdString();
        EXPECT_EQ(reprinted(kind, "1", {"amount", "Tot"}), fromDialog);
    }
}
