/*
 * Sets up the shared three-list window as the bar schedule of one concrete member, with tables
 * PSA, PSB and PSC and three decimals for list 1 weights and saved quantities. Its own entry rows
 * add a bar-type prefix, a unit weight shown from [Metals] and two Calculate buttons that open
 * calculators over this window. The member is found only through memberRow_, which takeRow copies
 * from lblrow on load, when list 1 loads and before a save. scope and piecesOf read the member
 * from that row each time they run.
 */
#include "steel/frmPS.h"

#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "steel/frmSteelL.h"
#include "steel/frmSteelNos.h"

#include <QApplication>
#include <QStyle>

using namespace ui;
using base::numText;
using base::Round;
using base::val;

frmPS::frmPS()
    : SteelListForm("frmPS", {
                                 .caption = QStringLiteral("Project Steels"),
                                 .barsOnly = true,
                                 .updateInList1 = false,
                                 .anyButtonMenus = false,
                                 .alwaysRefillRows = false,
                                 .list1Decimals = 3,
                                 .savedQtyDecimals = 3,
                                 .savesWeights = false,
                                 .tables = {QStringLiteral("PSA"), QStringLiteral("PSB"), QStringLiteral("PSC")},
                             })
{
    cmbMaterials.Click = on(&frmPS::cmbMaterials_Click);
    cmbMat2.Click = on(&frmPS::cmbMat2_Click);
    cmbMat3.Click = on(&frmPS::cmbMat3_Click);
    cmdElL.Click = on(&frmPS::cmdElL_Click);
    cmdElNos.Click = on(&frmPS::cmdElNos_Click);
}

void frmPS::design()
{
    constexpr int h = kRow, lh = 255, lo = kLabelDrop, pitch = 405;
    int y = 120, tab = 0;
    build({
        {Label1, "Label1", QStringLiteral("&Bar"), {kLeft, y + lo, 1000, lh}, tab++},
        {cmbMaterials, "cmbMaterials", {}, {kLeft + 1100, y, 3600, h}, tab++},
        {cmdElipse, "cmdElipse", QStringLiteral("..."), {kLeft + 4760, y, 400, h}, tab++},
        {Label17, "Label17", QStringLiteral("&Unit Weight"), {kLeft + 5400, y + lo, 1100, lh}, tab++},
        {lblUW, "lblUW", {}, {kLeft + 6600, y, 1400, h}, tab++},
    });
    y += pitch;
    build({
        {Label2, "Label2", QStringLiteral("&Description"), {kLeft, y + lo, 1000, lh}, tab++},
        {cmbBar, "cmbBar", {}, {kLeft + 1100, y, 1700, h}, tab++, FillOrder},
        {txtDesc, "txtDesc", {}, {kLeft + 2860, y, 5140, h}, tab++},
    });
    y += pitch;
    build({
        {Label3, "Label3", QStringLiteral("&Nos"), {kLeft, y + lo, 1000, lh}, tab++},
        {txtNos, "txtNos", {}, {kLeft + 1100, y, 900, h}, tab++, AlignRight},
        {cmdElNos, "cmdElNos", QStringLiteral("&Calculate"), {kLeft + 2060, y, 1100, h}, tab++},
        {Label4, "Label4", QStringLiteral("&Length"), {kLeft + 3400, y + lo, 700, lh}, tab++},
        {txtL, "txtL", {}, {kLeft + 4150, y, 900, h}, tab++, AlignRight},
        {cmdElL, "cmdElL", QStringLiteral("&Calculate"), {kLeft + 5110, y, 1100, h}, tab++},
        {cmdDown, "cmdDown", {}, {kLeft + 7880, y, 420, h}, tab++},
        {lblrow, "lblrow", QStringLiteral("Dont Delete"), {kLeft + 6300, y + lo, 1000, lh}, -1, Hidden},
    });
    cmdDown.setPicture(QApplication::style()->standardPixmap(QStyle::SP_ArrowDown));
    y += pitch;
    // The three lists and the Save and Exit buttons go below the entry rows; the bottom they
    // return sizes the window.
    const int bottom = buildLists(y, tab);
    // Each prefix ends in " - ", so list1Description yields e.g. "Main - " followed by the typed
    // text.
    for (const char* kind : {"Bent up - ", "Cranked - ", "Distributor - ", "Main - ", "Spacer - ", "Stirrups - "})
        cmbBar.AddItem(QString::fromLatin1(kind));
    setClientSize(kLeft + kGridWidth + 480, bottom);
}

void frmPS::takeRow()
{
    // The caption written by the members window is turned into a whole row number.
    memberRow_ = base::toWhole<int>(val(lblrow.Caption()));
}

// Loaded by the first write to lblrow, before the row arrives: no member yet, so no
// lines; the showing that follows loads them.
void frmPS::Form_Load()
{
    takeRow();
    shapeGrids();
    matFill();
    gPickMaterial.clear();
    gCaller = ui::mainForm();
    grdFill();
    grdFill2();
    grdFill3();
}

void frmPS::Form_Activate()
{
    // Metals and lists are reloaded only while callerIsMain() holds; totals and colours are
    // refreshed on every activation.
    if (callerIsMain()) {
        matFill();
        grdFill();
        grdFill2();
        grdFill3();
    }
    calcTot();
    paint();
}

bool frmPS::scope(std::vector<QString>& columns, std::vector<db::Value>& values) const
{
    steel::Member m;
    // An unreadable member row gives no scope, so nothing is loaded or saved for it.
    if (!steel::readMember(memberRow_, m))
        return false;
    columns = {QStringLiteral("ProjectID"), QStringLiteral("SectionID"), QStringLiteral("StructureID"),
               QStringLiteral("Desc")};
    // Values follow the column order: project, floor, member type, member description.
    values = {m.project, m.floor, m.type, m.desc};
    return true;
}

double frmPS::piecesOf(double typed) const
{
    steel::Member m;
    const double members = steel::readMember(memberRow_, m) ? m.nos : 0;
    // A typed count is per member, so it is multiplied by the member's count: 8 bars in a member
    // built 3 times make 24 pieces. With no member it gives 0.
    return Round(members * typed, 2);
}

QString frmPS::list1Description() const
{
    return cmbBar.Text() + txtDesc.Text();
}

double frmPS::list1UnitWeight(double) const
{
    // The metal's own weight passed in is ignored; the weight shown in lblUW is used instead.
    return val(lblUW.Caption());
}

void frmPS::listsLoading(int list)
{
    // grdFill loads list 1 first, so taking the row here refreshes memberRow_ at the start of each
    // full reload.
    if (list == 1)
        takeRow();
}

bool frmPS::saveAllowed()
{
    // The row is re-read just before saving, so the lines go to the member lblrow names now.
    takeRow();
    return true;
}

void frmPS::cmbMaterials_Click()
{
    // Any pick copies its text into the description; the unit weight is fetched only for a listed
    // metal.
    txtDesc.setText(cmbMaterials.Text());
    if (cmbMaterials.ListIndex() < 0)
        return;
    db::Recordset rs;
    rs.open(QStringLiteral("select [Weight] from [Metals] where [MaterialID] = ?"),
            {cmbMaterials.ItemData(cmbMaterials.ListIndex())}, db::Recordset::ForwardOnly);
    if (!rs.eof())
        lblUW.setCaption(numText(rs.field(0).toDouble()));
}

void frmPS::cmbMat2_Click()
{
    txtDesc2.setText(cmbMat2.Text());
}

void frmPS::cmbMat3_Click()
{
    txtDesc3.setText(cmbMat3.Text());
}

bool frmPS::calculatorAllowed()
{
    if (cmbMaterials.Text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Material can't be blank"));
        cmbMaterials.SetFocus();
        return false;
    }
    // The calculators are shown with this form as gCaller.
    gCaller = this;
    return true;
}

void frmPS::cmdElL_Click()
{
    if (calculatorAllowed())
        form<frmSteelL>().showModal();
}

void frmPS::cmdElNos_Click()
{
    if (calculatorAllowed())
        form<frmSteelNos>().showModal();
}
