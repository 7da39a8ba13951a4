#include "rateanalysis/frmRAEst.h"

#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "rateanalysis/frmPLabRates.h"
#include "rateanalysis/frmPMacRates.h"
#include "rateanalysis/frmPMatRates.h"

#include <exception>

namespace {

// A project work's lines on its floor at the project's rates, in the order they were
// stored. The join is inner on the project's list: a line whose item the list lacks
// (or whose master row is gone) does not show, and the next save drops it.
QString projectLines(ResourceKind kind)
{
    const ResourceTables& t = tablesOf(kind);
    return QStringLiteral("select A.[%1], C.[Desc], A.[%2], C.Unit, B.[%3] from [%4] A "
                          "inner join [%5] B on A.ProjectID = B.ProjectID and A.[%1] = B.[%1] "
                          "inner join [%6] C on A.[%1] = C.[%1] "
                          "where A.ProjectID = ? and A.SectionID = ? and A.WorkID = ? order by A.rowid")
        .arg(t.item, t.quantity, t.listRate, t.projectLines, t.list, t.master);
}

} // namespace

frmRAEst::frmRAEst()
    : RateAnalysisForm("frmRAEst", {.caption = QStringLiteral("Rate Analysis (Projects)"),
                                    .otherExpenseCaption = QStringLiteral("&D"),
                                    .waterCaption = QStringLiteral("&G.Water && Electricity"),
                                    .viewer = QStringLiteral("frmCrMLesc1Work"),
                                    .projectRates = true,
                                    .copyAndPaste = false})
{
    cmdMRates.Click = on(&frmRAEst::cmdMRates_Click);
    cmdLRates.Click = on(&frmRAEst::cmdLRates_Click);
    cmdERates.Click = on(&frmRAEst::cmdERates_Click);
}

void frmRAEst::designWork()
{
    const QString rates = QStringLiteral("Rates ..");
    // Each "Rates .." button stands on its section's quantity row, in the column of
    // the totals; its tab index puts it after the add button, before the grid.
    build({
        {Label1, "Label1", QStringLiteral("Work &ID"), {60, 30, 880, 255}, 0},
        {lblWork, "lblWork", {}, {960, 0, 5505, 315}, 1},
        {lblPID, "lblPID", {}, {960, 0, 1000, 255}, 2, ui::Hidden},
        {lblSID, "lblSID", {}, {960, 0, 1000, 255}, 3, ui::Hidden},
        {lblWorkID, "lblWorkID", {}, {960, 0, 1000, 255}, 4, ui::Hidden},
        {lblrow, "lblrow", {}, {960, 0, 1000, 255}, 5, ui::Hidden},
        {cmdMRates, "cmdMRates", rates, {6085, 720, 1020, 315}, 16},
        {cmdLRates, "cmdLRates", rates, {6085, 3000, 1020, 315}, 26},
        {cmdERates, "cmdERates", rates, {6085, 5280, 1020, 315}, 36},
    });
    // the name, the project and the numbers come from data and show as they are
    for (ui::Label* l : {&lblWork, &lblPID, &lblSID, &lblWorkID, &lblrow})
        l->setUseMnemonic(false);
}

QString frmRAEst::pricingProject() const
{
    return lblPID.Caption();
}

double frmRAEst::floor() const
{
    return base::val(lblSID.Caption());
}

double frmRAEst::work() const
{
    return base::val(lblWorkID.Caption());
}

// ---- activation ---------------------------------------------------------------------------

void frmRAEst::Form_Activate()
{
    // the pickers are rebuilt each time: items added in the masters appear
    matFill();
    labFill();
    macFill();

    // After loading, and after a master or a project list was left, the lines come
    // back from the database at the project's rates as they now stand, and the
    // build-up's inputs from the estimate row; without one, the boxes keep theirs.
    if (gRefreshRA) {
        grdFill();
        grdFill2();
        grdFill3();
        db::Recordset rs;
        rs.open(QStringLiteral("select MacPer, ContPer, WatPer, OHPer, OERate, OESpec from [Project Works] "
                               "where WorkID = ? and ProjectID = ? and SectionID = ?"),
                {work(), pricingProject(), floor()}, db::Recordset::ForwardOnly);
        if (!rs.eof()) {
            txtMac.setText(plainFigure(rs.field("MacPer")));
            txtContigencies.setText(plainFigure(rs.field("ContPer")));
            txtWater.setText(plainFigure(rs.field("WatPer")));
            txtOH.setText(plainFigure(rs.field("OHPer")));
            txtOE.setText(twoDecimals(rs.field("OERate")));
            txtOESpec.setText(rs.field("OESpec").toString());
        }
        gRefreshRA = flagFalse;
    }

    setBackColor(gBgColor);
    for (ui::FlexGrid* g : {&grd, &grd2, &grd3})
        g->setBackColorBkg(gBgColor);
    calcTot();
}

// ---- the lines -------------------------------------------------------------------------------

void frmRAEst::fillKind(ResourceKind kind)
{
    emptySection(kind);
    fillLines(linesGrid(kind), projectLines(kind), {pricingProject(), floor(), work()});
    calcTot();
}

void frmRAEst::grdFill()
{
    fillKind(ResourceKind::Material);
}

void frmRAEst::grdFill2()
{
    fillKind(ResourceKind::Labour);
}

void frmRAEst::grdFill3()
{
    fillKind(ResourceKind::Machine);
}

// ---- save ------------------------------------------------------------------------------------

void frmRAEst::onOk()
{
    struct Line {
        double item;
        double quantity; // rounded to three decimals
        db::Value rate;  // as the line shows it: a rate the project's list lacks enters it so
    };
    try {
        // Everything is read before anything is written: a line that cannot be
        // stored stops the save with the analysis and the lists as they were.
        const QString project = pricingProject();
        const double floor = this->floor();
        const double work = this->work();
        std::vector<Line> lines[std::size(resourceKinds)];
        for (size_t k = 0; k < std::size(resourceKinds); ++k) {
            const ui::FlexGrid& grid = linesGrid(resourceKinds[k]);
            for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
                const QString id = grid.TextMatrix(r, colID);
                if (!id.isEmpty())
                    lines[k].push_back({base::toNumber(id), base::Round(base::val(grid.TextMatrix(r, colQty)), 3),
                                        shownRate(grid, r)});
            }
        }
        const BuildUp b = buildUp();

        db::Transaction trans;
        for (size_t k = 0; k < std::size(resourceKinds); ++k) {
            const ResourceTables& t = tablesOf(resourceKinds[k]);
            gConn.execute(QStringLiteral("delete from [%1] where ProjectID = ? and SectionID = ? and WorkID = ?")
                              .arg(t.projectLines),
                          {project, floor, work});
            // the first line of an item the list lacks adds it; a second finds it
            const QString list = QStringLiteral("insert into [%1] (ProjectID, [%2], [%3]) select ?, ?, ? where not "
                                                "exists (select 1 from [%1] where ProjectID = ? and [%2] = ?)")
                                     .arg(t.list, t.item, t.listRate);
            const QString add = QStringLiteral("insert into [%1] (ProjectID, SectionID, WorkID, [%2], [%3]) "
                                               "values (?, ?, ?, ?, ?)")
                                    .arg(t.projectLines, t.item, t.quantity);
            for (const Line& l : lines[k]) {
                gConn.execute(list, {project, l.item, l.rate, project, l.item});
                gConn.execute(add, {project, floor, work, l.item, l.quantity});
            }
        }
        // only this work's row on this floor of this project; none is no error
        gConn.execute(QStringLiteral("update [Project Works] set MLRate = ?, MRate = ?, LRate = ?, ERate = ?, "
                                     "OERate = ?, MacPer = ?, Mac = ?, ContPer = ?, Cont = ?, WatPer = ?, Wat = ?, "
                                     "OHPer = ?, OH = ?, TEFRate = ?, OESpec = ? "
                                     "where ProjectID = ? and SectionID = ? and WorkID = ?"),
                      {b.total, b.material, b.labour, b.machine, b.otherExpense, b.macPer, b.mac, b.contPer, b.cont,
                       b.watPer, b.wat, b.ohPer, b.oh, b.total, txtOESpec.Text(), project, floor, work});
        trans.commit();
    } catch (const std::exception& e) {
        ui::MsgBox(db::describe(e));
        return;
    }
    if (saveMessage_)
        ui::MsgBox(QStringLiteral("Saved.."));
}

// ---- the project's rate lists --------------------------------------------------------------

void frmRAEst::openRateList(ResourceKind kind)
{
    // the list opens over a saved analysis, so it holds every item of it
    onOk();
    ProjectRatesForm* list = nullptr;
    switch (kind) {
    case ResourceKind::Material: list = &ui::form<frmPMatRates>(); break;
    case ResourceKind::Labour: list = &ui::form<frmPLabRates>(); break;
    case ResourceKind::Machine: list = &ui::form<frmPMacRates>(); break;
    }
    list->cmbProjectID.setText(pricingProject());
    list->grdFill();
    list->showModal();
}

void frmRAEst::cmdMRates_Click()
{
    openRateList(ResourceKind::Material);
}

void frmRAEst::cmdLRates_Click()
{
    openRateList(ResourceKind::Labour);
}

void frmRAEst::cmdERates_Click()
{
    openRateList(ResourceKind::Machine);
}
