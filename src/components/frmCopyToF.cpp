#include "components/frmCopyToF.h"

#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/db/RowCopy.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "projects/FloorForm.h"

#include <exception>

using namespace ui;

namespace {

// The project and floor of the window that opened the dialog.
projects::FloorForm* callerFloor()
{
    return dynamic_cast<projects::FloorForm*>(gCaller);
}

} // namespace

frmCopyToF::frmCopyToF() : Form("frmCopyToF")
{
    cmdCopy.Click = on(&frmCopyToF::cmdCopy_Click);
}

void frmCopyToF::design()
{
    setCaption(QStringLiteral("Copy To"));
    build({
        {Label1, "Label1", QStringLiteral("&Floor ID"), {240, 270, 900, 255}, 0},
        {cmbSectionID, "cmbSectionID", {}, {1200, 240, 1500, 315}, 1, DropDownList | FillOrder},
        {cmdCopy, "cmdCopy", QStringLiteral("&Copy"), {1605, 780, 1095, 375}, 2},
    });
    setClientSize(2940, 1395);
}

void frmCopyToF::Form_Load()
{
    sectFill();
}

void frmCopyToF::Form_Activate()
{
    setBackColor(gBgColor);
}

// Every floor of the project, in numeric order, the one shown among them.
void frmCopyToF::sectFill()
{
    cmbSectionID.Clear();
    projects::FloorForm* from = callerFloor();
    if (!from)
        return;
    db::Recordset rs;
    rs.open(QStringLiteral("select [SectionID] from [Project Sections] where [ProjectID] = ? order by [SectionID]"),
            {from->projectBox().Text()}, db::Recordset::ForwardOnly);
    for (; !rs.eof(); rs.moveNext())
        cmbSectionID.AddItem(rs.field(0).toString());
}

void frmCopyToF::cmdCopy_Click()
{
    projects::FloorForm* from = callerFloor();
    if (!from)
        return;
    // Only a floor of the list: an empty choice names no floor at all.
    if (cmbSectionID.ListIndex() < 0) {
        MsgBox(QStringLiteral("Floor can't be blank"));
        cmbSectionID.SetFocus();
        return;
    }
    project_ = from->projectBox().Text();
    source_ = base::toWhole(base::val(from->floorBox().Text()));
    target_ = base::toWhole(base::val(cmbSectionID.Text()));
    if (source_ == target_)
        return;
    try {
        db::Transaction trans;
        db::copyRowOver(gConn, QStringLiteral("Project Sections"),
                        {{"ProjectID", project_}, {"SectionID", source_}},
                        {{"ProjectID", project_}, {"SectionID", target_}});
        copyCL();
        trans.commit();
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    MsgBox(QStringLiteral("Copied."));
    Unload();
}

// The pieces of both centre lines and the masonry items: the target floor's go, the
// source floor's are copied under the target's number.
void frmCopyToF::copyCL()
{
    for (const char* table : {"PSCL", "PSSCL", "Project Masonries"}) {
        const QString name = QString::fromLatin1(table);
        gConn.execute(QStringLiteral("delete from [%1] where [ProjectID] = ? and [SectionID] = ?").arg(name),
                      {project_, target_});
        db::copyRows(gConn, name, {{"ProjectID", project_}, {"SectionID", target_}},
                     QStringLiteral("[ProjectID] = ? and [SectionID] = ?"), {project_, source_});
    }
}
