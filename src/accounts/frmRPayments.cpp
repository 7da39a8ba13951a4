/*
 * Configures the shared reprint form for payment vouchers, picked by an account within a category.
 * It borrows the payment window's own category list and account filler, so both windows offer the
 * same choices.
 */
#include "accounts/frmRPayments.h"

#include "accounts/frmPayments.h"

// VoucherNo is the only key named, and no separate number column is given. numberPerProject is
// false because vouchers take the next number of the whole table, not a per-project number.
// refillOnProject is false, so changing the project leaves the list as it is until the next
// account pick.
frmRPayments::frmRPayments()
    : ReprintForm("frmRPayments", {
                                      .caption = QStringLiteral("Reprints -Payments"),
                                      .party = Party::Accounts,
                                      .categories = frmPayments::categories(),
                                      .fillAccounts = &frmPayments::fillAccounts,
                                      .numberCaption = QStringLiteral("Voucher No"),
                                      .table = QStringLiteral("Payments"),
                                      .idColumn = QStringLiteral("VoucherNo"),
                                      .partyColumn = QStringLiteral("AccountID"),
                                      .categoryColumn = QStringLiteral("AccountType"),
                                      .numberPerProject = false,
                                      // the list follows the next account pick
                                      .refillOnProject = false,
                                      .print = {QStringLiteral("&Vouchers"), QStringLiteral("frmCrPayments")},
                                      .statements = {{QStringLiteral("&Summary"), QStringLiteral("frmCrAcPayments"),
                                                      false}},
                                      .deleteQuestion = itemQuestion(),
                                  })
{
}
