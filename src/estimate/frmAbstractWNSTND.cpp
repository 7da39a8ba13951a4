/*
 * A tender's bill of quantities for one contractor, set up as the shared estimate report form with
 * fixed options and then headed with what the tender contractor picker shows. The shared settings
 * are applied first. After them, each contractor field and the due date are copied as text from
 * the picker's boxes as they currently read.
 */
#include "estimate/frmAbstractWNSTND.h"

#include "core/db/Value.h"
#include "estimate/EstimateLayouts.h"
#include "masters/frmContractors1.h"

// No grouping switch; never a rate, so always a bill of quantities.
frmAbstractWNSTND::frmAbstractWNSTND()
    : EstimateReportForm("frmAbstractWNSTND",
                         {.caption = QStringLiteral("Bill of Quanties"),
                          .definition = &estimate::crAbstractWNSTND,
                          .grouping = {},
                          .clientInfo = {QStringLiteral("Section18"), QStringLiteral("Section19")},
                          .category = {QStringLiteral("Section16"), QStringLiteral("Section17")},
                          .blankHeaderHides = true,
                          .rateMode = estimate::RateMode::Empty,
                          .chosenBy = estimate::ChosenBy::TenderIssue})
{
}

void frmAbstractWNSTND::applySettings(report::Report& r)
{
    // The shared estimate settings are applied before any contractor text is set below.
    EstimateReportForm::applySettings(r);
    // the picker is open beneath, read directly; the boxes print as they show
    auto& picker = ui::form<frmContractors1>();
    r.setText(QStringLiteral("contractorID"), picker.cmbCntID.Text());
    r.setText(QStringLiteral("contactName"), picker.txtContactName.Text());
    r.setText(QStringLiteral("address"), picker.txtAddress.Text());
    r.setText(QStringLiteral("city"), picker.txtCity.Text());
    r.setText(QStringLiteral("pin"), picker.txtPin.Text());
    r.setText(QStringLiteral("phone"), picker.txtPhone.Text());
    // An unset due date prints as an empty text rather than as a date.
    const std::optional<QDate> due = picker.dtpdue.Value();
    r.setText(QStringLiteral("dueDate"), due ? db::formatShortDate(*due) : QString());
}
