/*
 * Puts a contractor label and a sorted combo at the top of the body, recaptions Label5 as the item
 * rate, and pushes the body down 400.
 */
#include "sheets/frmPWLS2.h"

int frmPWLS2::designBody(int top, int width)
{
    // the caption is wider than a rate's
    const int left = 120, lw = 1440, bw = width / 2 - lw;
    build({
        {lblCntID, "lblCntID", QStringLiteral("Contractor &ID"), {left, top + 30, lw, 255}, 13},
        {cmbCntID, "cmbCntID", {}, {left + lw, top, bw, 315}, 14, ui::Sorted},
    });
    Label5.setCaption(QStringLiteral("&Item Rate"));
    return top + 400;
}
