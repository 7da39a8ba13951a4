/*
 * Configures a picker listing the suppliers that quote a nonzero rate for one material, with
 * supplier ID, supplier name, rate and tax, ordered by supplier ID. The material comes from lblMat
 * and lblMatID, and the query takes one material ID parameter.
 */
#include "masters/frmSRates1.h"

frmSRates1::frmSRates1() : RatePicker("frmSRates1")
{
    configure({
        .caption = QStringLiteral("Supplier Rates"),
        .format = QStringLiteral("ID|Name|Rate|Tax"),
        .widths = {1500, 2500, 1000, 800},
        .itemCaption = QStringLiteral("&Material"),
        .item = &lblMat,
        .itemName = "lblMat",
        .itemID = &lblMatID,
        .itemIDName = "lblMatID",
        // a rate of 0 is no quote
        .query = QStringLiteral("select A.[SupplierID], B.[CName], A.[Rate], A.[Tax] from [SRates] A "
                                "inner join [Suppliers] B on A.[SupplierID] = B.[SupplierID] "
                                "where A.[MaterialID] = ? and A.[Rate] <> 0 order by A.[SupplierID]"),
    });
}

void frmSRates1::pickRow(int row)
{
    // Column 0 is A.[SupplierID], the first column of the query, and it goes into the caller's box
    // named cmbSupID.
    setCallerText("cmbSupID", grd.TextMatrix(row, 0));
}
