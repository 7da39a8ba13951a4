/*
 * Configures the shared bill form for sub-contract bills. Each grid line is one of the
 * contractor's shares of the floor's sub-contracted works. A line carries the project estimate,
 * the contracted share, what earlier bills took and the confirmed rate. Saving goes through
 * frmSBPaymentInfo.
 */
#include "accounts/frmSB.h"

#include "accounts/frmSBPaymentInfo.h"

namespace {

// The contractor's shares of the floor's sub-contracted works, each with what the
// contractor's earlier sub-contract bills on the floor billed of it.
const QString kShares = QStringLiteral(
    "from [PWorks2C] a join [Works] b on b.WorkID = a.WorkID "
    "left join (select l.WorkID, sum(l.Quantity) as Qty, sum(l.Quantity * l.Rate) as Amt "
    "from [SB] h join [SB Details] l on l.ProjectID = h.ProjectID and l.SBID = h.SBID "
    "where h.ProjectID = ?1 and h.SectionID = ?2 and h.ContractorID = ?4 group by l.WorkID) p "
    "on p.WorkID = a.WorkID "
    "where a.ProjectID = ?1 and a.SectionID = ?2 and a.ContractorID = ?4 ");

} // namespace

// kShares binds ?1 to the project, ?2 to the floor and ?4 to the contractor. Its trailing space
// lets "order by" be appended directly. A work with no Project Works row shows an estimate of 0. A
// work never billed before gets null Qty and Amt from the left join.
frmSB::frmSB()
    : BillForm("frmSB",
               {
                   .caption = QStringLiteral("SubContracts-Bill"),
                   .titles = QStringLiteral("ID|<Item|Unit |Qty Estimated|Qty Measured|Qty Previous|Balance|Qty "
                                            "Billing|Rate|Amt Previous|Amount"),
                   .tender = false,
                   .lines = QStringLiteral(
                                "select a.WorkID, b.WorkName, b.Unit, coalesce((select q.Quantity from [Project "
                                "Works] q where q.ProjectID = a.ProjectID and q.SectionID = a.SectionID and "
                                "q.WorkID = a.WorkID), 0), a.Quantity, p.Qty, p.Amt, a.ConfRate ") +
                            kShares + QStringLiteral("order by b.TypeID, b.WorkID"),
                   .measured = QStringLiteral("select a.WorkID, a.Quantity, p.Qty, p.Amt ") + kShares,
                   .saveDialog = [] () -> accounts::DocumentSave& { return ui::form<frmSBPaymentInfo>(); },
               })
{
}
