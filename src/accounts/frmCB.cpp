/*
 * Sets up the contract bill as a BillForm: its grid titles, the query that fills the lines, a
 * second query for the measured figures, and the save dialog it opens. Both queries are built on
 * one shared tail. The tail's numbered parameters stand for project, section, tender and
 * contractor, and each may repeat. Its %1 slot takes extra joins that only the lines query needs
 * for its ordering.
 */
#include "accounts/frmCB.h"

#include "accounts/frmCBPaymentInfo.h"

namespace {

// The measured works of the floor that are items of the work order, each with what the
// contractor's earlier contract bills on the floor billed of it.
const QString kMeasuredWorks = QStringLiteral(
    "from [Project Works1] a join [Works] b on b.WorkID = a.WorkID "
    "join [PTItems] e on e.ProjectID = a.ProjectID and e.SectionID = a.SectionID and e.WorkID = a.WorkID "
    "%1"
    "left join (select l.WorkID, sum(l.Quantity) as Qty, sum(l.Quantity * l.Rate) as Amt "
    "from [CB] h join [CB Details] l on l.ProjectID = h.ProjectID and l.CBID = h.CBID "
    "where h.ProjectID = ?1 and h.SectionID = ?2 and h.ContractorID = ?4 group by l.WorkID) p "
    "on p.WorkID = a.WorkID "
    "where a.ProjectID = ?1 and a.SectionID = ?2 and e.TenderID = ?3 and a.ContractorID = ?4 ");

} // namespace

// The estimated quantity comes from [Project Works] and falls to 0 when the work has no row there.
// Works never billed before get a null previous quantity and amount from the left join.
frmCB::frmCB()
    : BillForm("frmCB",
               {
                   .caption = QStringLiteral("Contracts-Bill"),
                   .titles = QStringLiteral("ID|<Item|Unit|Qty Estimated|Qty Measured|Qty Previous|Balance|Qty "
                                            "Billing|Rate|Amt Previous|Amount"),
                   .tender = true,
                   .lines = QStringLiteral(
                                "select a.WorkID, b.WorkName, b.Unit, coalesce((select q.Quantity from [Project "
                                "Works] q where q.ProjectID = a.ProjectID and q.SectionID = a.SectionID and "
                                "q.WorkID = a.WorkID), 0), a.Quantity, p.Qty, p.Amt, a.ConfRate ") +
                            kMeasuredWorks.arg(QStringLiteral("join [Work Types] c on c.TypeID = b.TypeID "
                                                              "join [WCats] d on d.CatID = c.CatID ")) +
                            QStringLiteral("order by c.CatID, b.TypeID, b.WorkID"),
                   .measured = QStringLiteral("select a.WorkID, a.Quantity, p.Qty, p.Amt ") +
                               kMeasuredWorks.arg(QString()),
                   .saveDialog = [] () -> accounts::DocumentSave& { return ui::form<frmCBPaymentInfo>(); },
               })
{
}
