/*
 * Shows the rates for the work whose id is in the hidden lblWorkID, on the tender and floor of the
 * window in gCaller. Form_Load sets the four column widths, and each activation clears the grid
 * and fills it again from [PTRates] joined with [Contractors]. Nothing here writes to the
 * database.
 */
#include "tenders/frmCmpRates.h"

#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "masters/RateRows.h"
#include "tenders/TenderContext.h"

using namespace ui;

namespace {

// These are the widths of the ID, Name, Quoted Rate and Final Rate columns; together they make
// 5700, less than the grid's 6100.
constexpr int kCmpRatesWidths[4] = {700, 3000, 1000, 1000};

} // namespace

frmCmpRates::frmCmpRates() : Form("frmCmpRates")
{
    cmdOK.Click = on(&frmCmpRates::cmdOK_Click);
    cmdCancel.Click = on(&frmCmpRates::cmdCancel_Click);
}

void frmCmpRates::design()
{
    setCaption(QStringLiteral("Contract Rates"));
    constexpr int left = 120, gridTop = 540, gridWidth = 6100, gridHeight = 3000, buttonTop = gridTop + gridHeight + 240;
    build({
        {Label1, "Label1", QStringLiteral("&Work"), {left, 150, 700, 255}, 0},
        {lblWork, "lblWork", {}, {left + 800, 150, gridWidth - 800, 255}, -1},
        {lblWorkID, "lblWorkID", {}, {left, 150, 700, 255}, -1, Hidden},
        {grd, "grd", QStringLiteral("ID|<Name|Quoted Rate|Final Rate"), {left, gridTop, gridWidth, gridHeight}, 1},
        {cmdOK, "cmdOK", QStringLiteral("&OK"), {left + gridWidth - 2550, buttonTop, 1215, 390}, 2, Default},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {left + gridWidth - 1215, buttonTop, 1215, 390}, 3, Cancel},
    });
    setClientSize(left + gridWidth + 120, buttonTop + 390 + 240);
}

void frmCmpRates::Form_Load()
{
    grd.setCols(4);
    for (int c = 0; c < 4; ++c)
        grd.setColWidth(c, kCmpRatesWidths[c]);
    grd.setWidth(6100);
}

void frmCmpRates::Form_Activate()
{
    // The grid is filled again on every activation, so rates changed in another window show when
    // this one comes back.
    grdFill();
    setBackColor(gBgColor);
    grd.setBackColorBkg(gBgColor);
}

void frmCmpRates::grdClear()
{
    clearKeyedRows(grd, 0);
}

void frmCmpRates::grdFill()
{
    grdClear();
    // If gCaller holds no tender, this throws after the grid has already been cleared.
    const tenders::TenderContext t = tenders::callerTender();
    db::Recordset rs;
    // Rows are sorted by final rate, then quoted rate, then contractor id, so equal rates keep a
    // fixed order.
    rs.open(QStringLiteral("select A.ContractorID, B.CName, A.quoterate, A.itemRate from [PTRates] A join "
                           "[Contractors] B on A.ContractorID = B.ContractorID where A.WorkID = ? and A.ProjectID = ? "
                           "and A.TenderID = ? and A.SectionID = ? order by A.itemRate, A.quoterate, A.ContractorID"),
            {base::toWhole(base::val(lblWorkID.Caption())), t.project, t.tender, t.floor},
            db::Recordset::ForwardOnly);
    for (; !rs.eof(); rs.moveNext())
        grd.AddItem(rs.field(0).toString() + QLatin1Char('\t') + base::properCase(rs.field(1).toString()) +
                        QLatin1Char('\t') + figureText(rs.field(2)) + QLatin1Char('\t') + figureText(rs.field(3)),
                    grd.Rows() - 1);
}

void frmCmpRates::cmdOK_Click()
{
    // OK and Exit both just close the window.
    Unload();
}

void frmCmpRates::cmdCancel_Click()
{
    Unload();
}
