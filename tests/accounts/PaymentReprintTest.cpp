// The reprint window of payment vouchers: its accounts listed by category, and a deleted
// voucher's number given again.
#include "stores/StoreReprintsFixture.h"

using accounts::ReprintForm;
using PaymentReprints = StoreReprints;

TEST_F(PaymentReprints, PaymentsListAccountsByCategoryAndVouchersOfTheAccountPicked)
{
    fromMenu<ReprintForm>("mnuRPay", [&](ReprintForm& f) {
        EXPECT_EQ(listOf(f.cmbCat), "Contractors|Suppliers|Engineers|Clients|Others");
        EXPECT_EQ(f.cmbID.ListCount(), 0);
        EXPECT_EQ(f.lblBNo.ListCount(), 0);
        // no party list of its own, and no payment-status buttons
        for (const char* name : {"cmbCntID", "cmbTenderID", "cmdAcQty", "cmdStat1", "cmdStat2", "Stat3"})
            EXPECT_EQ(f.control(name), nullptr) << name;
        choose(f.cmbProjectID, QStringLiteral("P"));
        EXPECT_EQ(f.lblBNo.ListCount(), 0);
        choose(f.cmbCat, QStringLiteral("Contractors"));
        EXPECT_EQ(listOf(f.cmbID), "C1");
        choose(f.cmbID, QStringLiteral("C1"));
        EXPECT_EQ(listOf(f.lblBNo), "2|5|9");
        // a category pick refills the accounts and keeps the vouchers
        choose(f.cmbCat, QStringLiteral("Suppliers"));
        EXPECT_EQ(listOf(f.cmbID), "S1|S2");
        EXPECT_EQ(listOf(f.lblBNo), "2|5|9");
        // a project pick changes nothing by itself
        choose(f.cmbProjectID, QStringLiteral("10"));
        EXPECT_EQ(listOf(f.lblBNo), "2|5|9");
        choose(f.cmbCat, QStringLiteral("Contractors"));
        choose(f.cmbID, QStringLiteral("C1"));
        EXPECT_EQ(listOf(f.lblBNo), "8");
        // Clients and Others keep their own vouchers for the same account
        choose(f.cmbProjectID, QStringLiteral("P"));
        for (const auto& [category, listed] : {std::pair{"Clients", "3"}, std::pair{"Others", "4"}}) {
            choose(f.cmbCat, QString::fromLatin1(category));
            EXPECT_EQ(listOf(f.cmbID), "K1");
            choose(f.cmbID, QStringLiteral("K1"));
            EXPECT_EQ(listOf(f.lblBNo), listed) << category;
        }
    });
}

TEST_F(PaymentReprints, TheHighestVoucherDeletedItsNumberIsGivenToTheNextVoucher)
{
    fromMenu<ReprintForm>("mnuRPay", [&](ReprintForm& f) {
        choose(f.cmbProjectID, QStringLiteral("P"));
        choose(f.cmbCat, QStringLiteral("Contractors"));
        choose(f.cmbID, QStringLiteral("C1"));
        choose(f.lblBNo, QStringLiteral("9"));
        runtime.expectMessage(ReprintForm::itemQuestion(), vbYes);
        runtime.expectMessage("Deleted..");
        click(f.cmdDel);
        EXPECT_EQ(listOf(f.lblBNo), "2|5");
    });
    fromMenu<frmPayments>("mnuPayments", [&](frmPayments& f) {
        choose(f.cmbProjectID, QStringLiteral("10"));
        choose(f.cmbCat, QStringLiteral("Contractors"));
        choose(f.cmbID, QStringLiteral("C1"));
        type(f.txtCash, QStringLiteral("75"));
        runtime.expectMessage("Saved..");
        click(f.cmdOK);
    });
    EXPECT_EQ(rows("select VoucherNo, ProjectID, Amount from [Payments] where VoucherNo >= 9"), "9|10|75");
}

