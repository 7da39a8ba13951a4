/*
 * Supplies the work-scoped parts of the SteelListForm member lists: a box of works whose chosen
 * item's WorkID narrows every list load and save. The base form keeps the three grids and their
 * tables. This class fills the works and answers scope, scopeChosen, listsLoading and saveAllowed.
 * Activation with the main form as caller refills everything. Picking a work clears the entry
 * boxes, reloads all three grids and shows the work's unit.
 */
#include "steel/frmTruss.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "masters/frmWorks.h"

#include <QApplication>
#include <QStyle>

using namespace ui;

frmTruss::frmTruss()
    : SteelListForm("frmTruss", {
                                    .caption = QStringLiteral("Steel Works"),
                                    .barsOnly = false,
                                    .updateInList1 = true,
                                    .anyButtonMenus = true,
                                    .alwaysRefillRows = true,
                                    .list1Decimals = 2,
                                    .savedQtyDecimals = 2,
                                    .savesWeights = true,
                                    .tables = {QStringLiteral("TrussMat1"), QStringLiteral("TrussMat2"),
                                               QStringLiteral("TrussMat3")},
                                })
{
    cmbWorks.Click = on(&frmTruss::cmbWorks_Click);
    cmbWorks.KeyPress = [](int& key) { comboMatch(key); };
    cmdE1.Click = on(&frmTruss::cmdE1_Click);
}

void frmTruss::design()
{
    // Rows sit pitch apart; the gap under the work row is 90 wider.
    constexpr int h = kRow, lh = 255, lo = kLabelDrop, pitch = 405;
    int y = 120, tab = 0;
    build({
        {Label0, "Label0", QStringLiteral("Work &ID"), {kLeft, y + lo, 1000, lh}, tab++},
        {cmbWorks, "cmbWorks", {}, {kLeft + 1100, y, 4400, h}, tab++},
        {lblUnit, "lblUnit", {}, {kLeft + 5600, y + lo, 1500, lh}, tab++},
        {cmdE1, "cmdE1", QStringLiteral("..."), {kLeft + 7200, y, 400, h}, tab++},
    });
    y += pitch + 90;
    build({
        {Label1, "Label1", QStringLiteral("&Material"), {kLeft, y + lo, 1000, lh}, tab++},
        {cmbMaterials, "cmbMaterials", {}, {kLeft + 1100, y, 3600, h}, tab++},
        {cmdElipse, "cmdElipse", QStringLiteral("..."), {kLeft + 4760, y, 400, h}, tab++},
    });
    y += pitch;
    build({
        {Label2, "Label2", QStringLiteral("&Description"), {kLeft, y + lo, 1000, lh}, tab++},
        {txtDesc, "txtDesc", {}, {kLeft + 1100, y, 2900, h}, tab++},
        {Label3, "Label3", QStringLiteral("&Nos"), {kLeft + 4100, y + lo, 450, lh}, tab++},
        {txtNos, "txtNos", {}, {kLeft + 4570, y, 800, h}, tab++, AlignRight},
        {Label4, "Label4", QStringLiteral("&Length"), {kLeft + 5450, y + lo, 650, lh}, tab++},
        {txtL, "txtL", {}, {kLeft + 6120, y, 800, h}, tab++, AlignRight},
        {cmdDown, "cmdDown", {}, {kLeft + 7880, y, 420, h}, tab++},
    });
    cmdDown.setPicture(QApplication::style()->standardPixmap(QStyle::SP_ArrowDown));
    y += pitch;
    // buildLists places the grids from y downward and returns the bottom edge, which sets the
    // client height.
    const int bottom = buildLists(y, tab);
    setClientSize(kLeft + kGridWidth + 480, bottom);
}

// No lines are loaded here: the showing that follows starts with no work.
void frmTruss::Form_Load()
{
    shapeGrids();
    workFill();
    matFill();
    gPickMaterial.clear();
    // The caller is set to the main form, which is what the check in Form_Activate tests.
    gCaller = ui::mainForm();
}

void frmTruss::Form_Activate()
{
    paint();
    // Lists and grids are reloaded only when callerIsMain holds; otherwise the chosen work and its
    // lines are kept and only the totals are recalculated.
    if (callerIsMain()) {
        matFill();
        workFill();
        cmbWorks_Click();
    }
    calcTot();
}

void frmTruss::workFill()
{
    db::Recordset rs;
    // Works 39000 to 39999, in the order they were stored.
    rs.open(QStringLiteral("select [WorkID], [WorkName] from [Works] where [WorkID] >= 39000 and [WorkID] < 40000 "
                           "order by rowid"),
            db::Recordset::ForwardOnly);
    QStringList names;
    std::vector<long> ids;
    for (; !rs.eof(); rs.moveNext()) {
        ids.push_back(base::toWhole(rs.field(0).toDouble()));
        names << rs.field(1).toString();
    }
    rs.close();
    cmbWorks.Clear();
    // Each name carries its WorkID as item data, which scope and the unit lookup read back.
    cmbWorks.AddItems(names, ids);
}

void frmTruss::cmbWorks_Click()
{
    // The entry boxes are emptied before the grids refill for the new work.
    for (TextBox* t : {&txtDesc, &txtDesc2, &txtDesc3, &txtL, &txtb2, &txtNos, &txtNos2, &txtNos3})
        t->setText(QString());
    grdFill();
    grdFill2();
    grdFill3();
    // Typed text that matches no listed work is cleared, and the unit label keeps its previous
    // caption.
    if (cmbWorks.ListIndex() < 0) {
        cmbWorks.setText(QString());
        return;
    }
    db::Recordset rs;
    rs.open(QStringLiteral("select [Unit] from [Works] where [WorkID] = ?"), {cmbWorks.ItemData(cmbWorks.ListIndex())},
            db::Recordset::ForwardOnly);
    if (!rs.eof())
        lblUnit.setCaption(rs.field(0).toString());
}

void frmTruss::cmdE1_Click()
{
    form<frmWorks>().showModal();
}

bool frmTruss::scope(std::vector<QString>& columns, std::vector<db::Value>& values) const
{
    // With no work chosen there is no scope; otherwise the scope is the single WorkID column and
    // its value.
    if (cmbWorks.ListIndex() < 0)
        return false;
    columns = {QStringLiteral("WorkID")};
    values = {cmbWorks.ItemData(cmbWorks.ListIndex())};
    return true;
}

bool frmTruss::scopeChosen()
{
    if (cmbWorks.ListIndex() >= 0)
        return true;
    MsgBox(QStringLiteral("Please select the Work."));
    cmbWorks.SetFocus();
    return false;
}

void frmTruss::listsLoading(int)
{
    // Before a list loads, unmatched text is cleared so that the box shows nothing while no work
    // is chosen.
    if (cmbWorks.ListIndex() < 0)
        cmbWorks.setText(QString());
}

bool frmTruss::saveAllowed()
{
    if (cmbWorks.ListIndex() >= 0)
        return true;
    MsgBox(QStringLiteral("Please select the Work once again."));
    cmbWorks.SetFocus();
    return false;
}
