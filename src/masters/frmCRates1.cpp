/*
 * Lists the contractors quoting for one work: their [CRates] row for the work given as the query's
 * one parameter, with names from [Contractors]. It skips rows where both rates are 0 and orders by
 * contractor ID.
 */
#include "masters/frmCRates1.h"

frmCRates1::frmCRates1() : RatePicker("frmCRates1")
{
    configure({
        .caption = QStringLiteral("Contract Rates"),
        .format = QStringLiteral("ID|Name|Item Rate|Labour Rate"),
        .widths = {700, 3000, 1000, 1000},
        .itemCaption = QStringLiteral("&Work"),
        .item = &lblWork,
        .itemName = "lblWork",
        .itemID = &lblWorkID,
        .itemIDName = "lblWorkID",
        // both rates 0 is no quote
        .query = QStringLiteral("select A.[ContractorID], B.[CName], A.[ItemRate], A.[LRate] from [CRates] A "
                                "inner join [Contractors] B on A.[ContractorID] = B.[ContractorID] "
                                "where A.[WorkID] = ? and (A.[ItemRate] <> 0 or A.[LRate] <> 0) "
                                "order by A.[ContractorID]"),
    });
}

void frmCRates1::pickRow(int row)
{
    // Grid columns 2, 3 and 0 (item rate, labour rate, contractor ID) go to txtRate4, txtLRate and
    // cmbCntID.
    setCallerText("txtRate4", grd.TextMatrix(row, 2));
    setCallerText("txtLRate", grd.TextMatrix(row, 3));
    setCallerText("cmbCntID", grd.TextMatrix(row, 0));
}
