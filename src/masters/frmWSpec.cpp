/*
 * Shows a fixed, read-only table of work-number ranges in a four-column grid. The constructor
 * wires only Exit, and design places the grid and button. Form_Load writes the title row and
 * column widths, and Form_Activate appends every row of ranges to the grid. Nothing is read from
 * or written to the database.
 */
#include "masters/frmWSpec.h"

#include "core/globals.h"

// Each row is range, category, measurement and unit. The count of 53 must match the header: more
// initialisers fail to compile, and fewer would leave trailing rows of null pointers that
// Form_Activate would still pass to QLatin1String.
const std::array<frmWSpec::Range, 53> frmWSpec::ranges{{
    {"0-999", "-", "-", "-"},
    {"1000-1999", "EARTH WORK EXCAVATION", "LBH", "CuM"},
    {"2000-2999", "BRICK SOLING", "LB", "SqM"},
    {"3000-3999", "PCC/SAND FOUNDATION", "LBH", "CuM"},
    {"4000-4999", "FOUNDATION", "LBH", "CuM"},
    {"5000-5999", "BASEMENT", "LBH", "CuM"},
    {"6000-6999", "DAMP PROOF COURSE", "LB", "SqM"},
    {"7000-7999", "EARTH WORK FILLING", "LBH", "CuM"},
    {"8000-8999", "PLINTH AREA", "LB", "SqM"},
    {"9000-9999", "BRICK WORK WALLS", "LBHD", "CuM"},
    {"10000-10999", "SPECIAL BRICK WORKS", "LBH", "CuM"},
    {"11000-11999", "PCC", "LBH", "CuM"},
    {"12000-14999", "RCC", "LBH", "CuM"},
    {"15000-15999", "PLASTERING BASEMENT", "LHD", "SqM"},
    {"16000-16999", "PLASTERING WALLS", "LHD", "SqM"},
    {"17000-17999", "PLASTERING CEILINGS", "LB", "SqM"},
    {"18000-18999", "PLASTERING ROOF TOP", "LB", "SqM"},
    {"19000-19999", "FRAMES", "LBH", "CuM"},
    {"20000-20999", "SHUTTERS", "LH", "SqM"},
    {"21000-21999", "PCC FLOORING", "LBH/LB", "CuM"},
    {"22000-22999", "FLOOR FINISHING", "LB", "SqM"},
    {"23000-23999", "WALL FINISHING", "LH", "SqM"},
    {"24000-24999", "SKIRTING IN M", "L", "M"},
    {"25000-25999", "PAINTING WOOD /METAL", "LH", "SqM"},
    {"26000-26999", "PAINTING BASEMENT", "LHD", "SqM"},
    {"27000-27999", "PAINTING WALLS", "LHD", "SqM"},
    {"28000-28999", "PAINTING CEILINGS", "LB", "SqM"},
    {"29000-29999", "PAINTING ROOF TOP", "LB", "SqM"},
    {"30000-30999", "ANY", "-", "-"},
    {"31000-31999", "ELECTRIFICATION", "Points", "Points"},
    {"32000-32999", "ELECTRIFICATION", "-", "-"},
    {"33000-33999", "PLUMBING", "Points", "Points"},
    {"34000-34999", "PLUMBING", "-", "-"},
    {"35000-35999", "STEEL REQUIREMENTS", "Kg", "Kg"},
    {"36000-36999", "FORM WORKS", "LB", "SqM"},
    {"37000-37999", "PILING", "L", "M"},
    {"38000-38999", "PILING TESTS", "Nos", "Nos"},
    {"39000-39999", "STEEL WORKS", "Kg", "Kg"},
    {"40000-40999", "PAINTING STEEL", "LB", "SqM"},
    {"41000-41999", "ROOFING", "LB", "SqM"},
    {"42000-42999", "RIDGE", "L", "M"},
    {"43000-43999", "GRILLE FOR WINDOWS", "LH", "SqM"},
    {"44000-44999", "SKIRTING IN M2", "LH", "SqM"},
    {"46000-46999", "PLASTERING WALLS EXT.", "LHD", "SqM"},
    {"47000-47999", "PAINTING WALLS EXT.", "LHD", "SqM"},
    {"48000-48999", "PLASTERING WALLS INT.", "LHD", "SqM"},
    {"49000-49999", "PAINTING WALLS INT.", "LHD", "SqM"},
    {"50000-50999", "DOORS", "LH", "SqM"},
    {"51000-51999", "WINDOWS", "LH", "SqM"},
    {"52000-52999", "PCC/SAND BED", "LBH", "CuM"},
    {"55000-55999", "RCC READY MIX", "LBH", "CuM"},
    {"-59999", "-", "-", "-"},
    {"60000-", "ANY", "-", "-"},
}};

frmWSpec::frmWSpec() : ui::Form("frmWSpec")
{
    cmdCancel.Click = on(&frmWSpec::cmdCancel_Click);
}

void frmWSpec::design()
{
    setCaption(QStringLiteral("Work ID"));
    // The grid starts 120 in from the left and is 5100 wide, leaving a 120 margin inside the
    // 5340-wide client area.
    build({
        {grd, "grd", QString(), {120, 120, 5100, 5250}, 0},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {4125, 5520, 1095, 375}, 1, ui::Cancel},
    });
    setClientSize(5340, 6015);
}

void frmWSpec::Form_Load()
{
    // Row 0 is the fixed title row and row 1 an empty data row; the ranges are later inserted
    // before that row, so it stays last.
    grd.setCols(4);
    grd.setRows(2);
    grd.setFixedRows(1);
    const char* const titles[] = {"Work ID", "Description ", "Measurements", "Unit"};
    // The widths add up to 4800, a little less than the 5100 the grid is given.
    const int widths[] = {1100, 2500, 600, 600};
    for (int c = 0; c < 4; ++c) {
        grd.setTextMatrix(0, c, QString::fromLatin1(titles[c]));
        grd.setColWidth(c, widths[c]);
    }
    // the fixed row's titles stand centred, as fixed cells do
    grd.setWidth(5100);
}

void frmWSpec::Form_Activate()
{
    setBackColor(gBgColor);
    grd.setBackColorBkg(gBgColor);
    // Each range is inserted at Rows() - 1, just before the last row, so the rows keep table
    // order. For example, Rows() is 2 at first, so the first range goes in at 1. Then Rows() is 3
    // and the next range goes in at 2, and the empty row ends at index 54.
    for (const Range& r : ranges)
        grd.AddItem(QStringLiteral("%1\t%2\t%3\t%4")
                        .arg(QLatin1String(r[0]), QLatin1String(r[1]), QLatin1String(r[2]), QLatin1String(r[3])),
                    grd.Rows() - 1);
}

void frmWSpec::cmdCancel_Click()
{
    // Only the window is unloaded; the range table is static and unchanged.
    Unload();
}
