#include "works/FloorCopyDialog.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "works/ProjectEstimate.h"

using namespace ui;

namespace works {

FloorCopyDialog::FloorCopyDialog(const char* name, const char* caption)
    : ApplyToDialog(name), caption_(QLatin1String(caption))
{
    cmbSectionID.KeyPress = [](int& key) { comboMatch(key); };
    cmdCopy.Click = on(&FloorCopyDialog::cmdCopy_Click);
}

void FloorCopyDialog::design()
{
    setCaption(caption_);
    buildApplyTo(240, 180, 0);
    build({
        {Label1, "Label1", QStringLiteral("&Floor ID"), {240, 1350, 900, 255}, 3},
        {cmbSectionID, "cmbSectionID", {}, {1200, 1320, 1340, 315}, 4, FillOrder},
        {cmdCopy, "cmdCopy", QStringLiteral("&Copy"), {1445, 1860, 1095, 375}, 5},
    });
    setClientSize(2780, 2460);
}

void FloorCopyDialog::Form_Load()
{
    sectFill();
}

// Every floor of the works window's project in numeric order, its own among them.
void FloorCopyDialog::sectFill()
{
    cmbSectionID.Clear();
    db::Recordset rs;
    rs.open(QStringLiteral("select SectionID from [Project Sections] where ProjectID = ? order by SectionID"),
            {callerProject()}, db::Recordset::ForwardOnly);
    for (; !rs.eof(); rs.moveNext())
        cmbSectionID.AddItem(rs.field(0).toString());
}

// The works of the rows taken that are stored on the source floor: a grid row not
// saved there is passed over, so the target keeps what it has of that work.
QString FloorCopyDialog::storedWorks(const QString& project, long from) const
{
    std::vector<long> ids;
    db::Recordset rs;
    rs.open(QStringLiteral("select distinct WorkID from [Project Works] where ProjectID = ? and SectionID = ? and "
                           "WorkID in (select value from json_each(?)) order by WorkID"),
            {project, from, workSet(chosenWorks())}, db::Recordset::ForwardOnly);
    for (; !rs.eof(); rs.moveNext())
        ids.push_back(long(rs.field(0).toLongLong()));
    return workSet(ids);
}

void FloorCopyDialog::addRA(const QString& project, long from, long to, const QString& works)
{
    copyAnalysis(project, from, to, works);
}

void FloorCopyDialog::cmdCopy_Click()
{
    copyRows();
}

void FloorCopyDialog::copyRows()
{
    // Only a listed floor: a blank box names no floor, and floor 0 is nobody's choice.
    if (cmbSectionID.findExact(cmbSectionID.Text()) < 0) {
        MsgBox(QStringLiteral("Floor can't be blank"));
        cmbSectionID.SetFocus();
        return;
    }
    const QString project = callerProject();
    const long from = callerFloor();
    const long to = base::toWhole(base::val(cmbSectionID.Text()));
    if (from == to)
        return;
    const QString works = storedWorks(project, from);
    try {
        db::Transaction tx;
        copyWorks(project, from, to, works);
        tx.commit();
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    MsgBox(QStringLiteral("Copied."));
    Unload();
}

} // namespace works
