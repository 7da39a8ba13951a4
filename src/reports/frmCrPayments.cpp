/*
 * Prints one payment voucher. It is selected by voucher number alone, which is taken from the
 * opener's document, and the receipt text and signature fields are emptied before the document
 * texts are filled in.
 */
#include "reports/frmCrPayments.h"

#include "reports/BillReports.h"
#include "reports/DocumentLayout.h"
#include "reports/ViewerSelection.h"

using namespace report;

frmCrPayments::frmCrPayments()
    : ReportViewerForm("frmCrPayments", {.caption = QStringLiteral("Payment Voucher")})
{
}

std::unique_ptr<Report> frmCrPayments::createReport()
{
    return std::make_unique<Report>(bills::crPayments());
}

void frmCrPayments::applySettings(Report& report)
{
    // a voucher number is unique over every project
    const Formula selection =
        Formula::equals(QStringLiteral("Payments.VoucherNo"), db::Value(openerSelection().document));
    setSelectionAndFooters(report, selection);
    // These two fields are set to empty strings before docs::setDocumentTexts runs last.
    report.setText(QStringLiteral("receiptText"), QString());
    report.setText(QStringLiteral("signature"), QString());
    docs::setDocumentTexts(report);
}
