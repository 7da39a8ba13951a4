/*
 * Provides the parts every measurement sheet shares: openers that lead back to the calling works
 * grid, preset settings that point a sheet at the estimate, measurement book or sub-contract
 * tables, and the sheet form itself. design lays out the name, description and rate boxes, has the
 * member build its body through designBody, then places Save and Exit below it. cmdOK_Click
 * validates, then in one transaction replaces the work's lines through a LineSink and stores the
 * quantity and rates, or a contractor's share through saveShare. After the commit it writes
 * quantity, rates and amounts into the grid row named by lblrow. The hidden labels hold the key
 * the opener handed over, read back at save time.
 */
#include "sheets/SheetBase.h"

#include "components/PerFloorList.h"
#include "contracts/frmPWorks1.h"
#include "contracts/frmPWorks2.h"
#include "core/KeyRoutines.h"
#include "core/SaveChecks.h"
#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "works/Takeoff.h"
#include "works/frmPWorks.h"

using namespace ui;
using base::format00;
using base::val;

namespace sheets {

Opener estimateOpener()
{
    // Both lambdas reach frmPWorks only when called, so building the opener never touches that
    // window; present stays unset, so the write-back is always tried.
    return {[]() -> FlexGrid& { return form<frmPWorks>().grd; }, [] { return form<frmPWorks>().optDet.Value(); }};
}

Opener measurementBookOpener()
{
    // Reads the grid and the Detailed option of frmPWorks1 on demand, like the estimate's opener.
    return {[]() -> FlexGrid& { return form<frmPWorks1>().grd; }, [] { return form<frmPWorks1>().optDet.Value(); }};
}

Opener subContractOpener()
{
    // Detailed is always false here, but the subContract setting saves through saveShare, which
    // never asks for it.
    return {[]() -> FlexGrid& { return form<frmPWorks2>().grd; }, [] { return false; }};
}

Opener measuredWorksIfOpen()
{
    // isLoaded is tested before optDet, so asking for Detailed never opens the window; present
    // then stops cmdOK_Click before grid() would reach a closed window.
    return {[]() -> FlexGrid& { return form<frmPWorks1>().grd; },
            [] { return isLoaded<frmPWorks1>() && form<frmPWorks1>().optDet.Value(); },
            [] { return isLoaded<frmPWorks1>(); }};
}

SheetBase::Config SheetBase::subContract()
{
    // A non-empty sharesTable turns on byContractor, which moves the save to saveShare and the
    // first rate row to the contractor and item rate. needsWorkRow false means the missing-row
    // stop never fires here.
    return {.opener = subContractOpener(),
            .linesTable = QStringLiteral("PWork Segments2"),
            .worksTable = QStringLiteral("Project Works2"),
            .ratesVisible = false,
            .needsWorkRow = false,
            .checksRows = true,
            .sharesTable = QStringLiteral("PWorks2C")};
}

SheetBase::Config SheetBase::measurementBook()
{
    // datesWork adds MDate to the work's update. needsWorkRow false keeps the lines stored even
    // when no work row is updated.
    return {.opener = measurementBookOpener(),
            .linesTable = QStringLiteral("PWork Segments1"),
            .worksTable = QStringLiteral("Project Works1"),
            .ratesVisible = false,
            .datesWork = true,
            .needsWorkRow = false,
            .checksRows = true};
}

SheetBase::Config SheetBase::measurementBookLocked()
{
    // Starts from the measurement book's setting, so tables, window and checks stay the same; only
    // the rate flags change.
    Config c = measurementBook();
    c.ratesVisible = true;
    c.ratesLocked = true;
    return c;
}

SheetBase::Config SheetBase::measurementBookCopy()
{
    // Same tables as measurementBook, but the write-back goes to the measured works grid only
    // while that window is loaded.
    Config c = measurementBook();
    c.opener = measuredWorksIfOpen();
    c.ratesVisible = true;
    return c;
}

bool callerIsMain()
{
    // gCaller is matched by pointer to the main form, or by the name "MDIMain" when it is set; a
    // null gCaller that differs from mainForm() gives false.
    return gCaller == ui::mainForm() || (gCaller && gCaller->Name() == QLatin1String("MDIMain"));
}

// The insert is built once per sink. %2 and %3 add the date and remarks columns and their
// placeholders, %4 and %5 the contractor's. A dated sink with a contractor inserts 13 columns: the
// 10 fixed ones plus MDate1, Remarks and ContractorID.
LineSink::LineSink(QString table, QString projectId, long sectionId, long workId, bool dated,
                   std::optional<QString> contractor)
    : sql_(QStringLiteral("insert into [%1] (ProjectID, SectionID, WorkID, SegmentID, SegmentDesc, L, B, H, Nos, "
                          "Quantity%2%4) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?%3%5)")
               .arg(table, dated ? QStringLiteral(", MDate1, Remarks") : QString(),
                    dated ? QStringLiteral(", ?, ?") : QString(),
                    contractor ? QStringLiteral(", ContractorID") : QString(),
                    contractor ? QStringLiteral(", ?") : QString())),
      project_(std::move(projectId)), floor_(sectionId), work_(workId), dated_(dated),
      contractor_(std::move(contractor))
{
}

void LineSink::add(const db::Value& desc, const db::Value& l, const db::Value& b, const db::Value& h,
                   const db::Value& nos, const db::Value& quantity, const db::Value& date, const db::Value& remarks)
{
    std::vector<db::Value> params{project_, floor_, work_, ++seg_, desc, l, b, h, nos, quantity};
    if (dated_)
        params.insert(params.end(), {date, remarks});
    if (contractor_)
        params.emplace_back(*contractor_);
    gConn.execute(sql_, params);
}

QString cellText(const QString& cell)
{
    // Only text that parses whole as a number is reformatted; "12.5" becomes its 0.00 form, and
    // "abc" comes back unchanged.
    if (const auto n = base::parseNumber(cell))
        return format00(*n);
    return cell;
}

SheetBase::SheetBase(const char* name, Config config) : Form(name), cfg_(std::move(config))
{
    cmdOK.Click = on(&SheetBase::cmdOK_Click);
    cmdCancel.Click = on(&SheetBase::cmdCancel_Click);
    cmbCntID.Click = on(&SheetBase::cmbCntID_Click);
    cmbCntID.KeyPress = [](int& key) { comboMatch(key); };
    // The five rate boxes accept numeric keys only; the member's boxes are set up by the member.
    for (Control* c : std::initializer_list<Control*>{&txtRate1, &txtRate2, &txtRate3, &txtRate4, &txtLRate})
        numericKeys(*c);
}

void SheetBase::numericKeys(Control& box)
{
    box.KeyPress = [](int& key) { keyNumeric(key); };
}

long SheetBase::sectionId() const
{
    // The floor comes from the hidden label's caption, so it is only right after the opener has
    // filled lblSID.
    return base::toWhole(val(lblSID.Caption()));
}

long SheetBase::workId() const
{
    return base::toWhole(val(lblWorkID.Caption()));
}

QString SheetBase::linesWhere() const
{
    // The placeholders must match linesKey value for value: three fixed ones, plus ContractorID
    // when lines are kept per contractor.
    return byContractor() ? QStringLiteral(" where ProjectID = ? and SectionID = ? and WorkID = ? and ContractorID = ?")
                          : QStringLiteral(" where ProjectID = ? and SectionID = ? and WorkID = ?");
}

std::vector<db::Value> SheetBase::linesKey() const
{
    // This order must match linesWhere; the contractor is whatever cmbCntID shows at the time of
    // the call.
    std::vector<db::Value> key{projectId(), sectionId(), workId()};
    if (byContractor())
        key.emplace_back(cmbCntID.Text());
    return key;
}

void SheetBase::cntFill()
{
    cmbCntID.Clear();
    // The list is reloaded from the table each time, replacing anything already in it.
    cmbCntID.AddItems(db::texts(QStringLiteral("select ContractorID from [Contractors]")));
}

void SheetBase::cmbCntID_Click()
{
    contractorChosen();
}

void SheetBase::design()
{
    setCaption(QStringLiteral("Work Details"));
    // The form is at least 5500 twips wide. At that width, half is 2750 and each rate box is 2750
    // - 1200 - 240 = 1310 twips.
    const int width = std::max(bodyWidth(), 5500), left = 120;
    // Hidden rate controls take no visible space, and locked ones show but refuse edits; with
    // neither flag the rates are editable.
    const unsigned rates = !cfg_.ratesVisible ? unsigned(Hidden) : cfg_.ratesLocked ? unsigned(Locked) : 0u;
    const int half = width / 2, lw = 1200, bw = half - lw - 240;
    // Rate rows sit 400 twips apart from 1260: 1260, 1660, 2060, so a body after all rates starts
    // at 2460.
    auto rateRow = [](int i) { return 1260 + i * 400; };
    build({
        {lblrow, "lblrow", QStringLiteral("dont delete"), {left, 60, 600, 255}, -1, Hidden},
        {lblPID, "lblPID", {}, {left, 60, 600, 255}, -1, Hidden},
        {lblSID, "lblSID", {}, {left, 60, 600, 255}, -1, Hidden},
        {lblWorkID, "lblWorkID", QStringLiteral("WorkID"), {left, 60, 600, 255}, -1, Hidden},
        {Label1, "Label1", QStringLiteral("&Work"), {left, 150, 800, 255}, 0},
        {lblWork, "lblWork", {}, {left + 900, 120, width - 900, 315}, 1},
        {lblDesc, "lblDesc", {}, {left, 540, width, 600}, 2, MultiLine | VScroll},
        {Label2, "Label2", QStringLiteral("Rate &1"), {left, rateRow(0) + 30, lw, 255}, 3, rates},
        {txtRate1, "txtRate1", {}, {left + lw, rateRow(0), bw, 315}, 4, AlignRight | rates},
        {Label3, "Label3", QStringLiteral("Rate &2"), {left + half, rateRow(0) + 30, lw, 255}, 5, rates},
        {txtRate2, "txtRate2", {}, {left + half + lw, rateRow(0), bw, 315}, 6, AlignRight | rates},
        {Label4, "Label4", QStringLiteral("Rate &3"), {left, rateRow(1) + 30, lw, 255}, 7, rates},
        {txtRate3, "txtRate3", {}, {left + lw, rateRow(1), bw, 315}, 8, AlignRight | rates},
        {Label5, "Label5", QStringLiteral("&Market Rate"), {left + half, rateRow(1) + 30, lw, 255}, 9, rates},
        {txtRate4, "txtRate4", {}, {left + half + lw, rateRow(1), bw, 315}, 10, AlignRight | rates},
        {Label6, "Label6", QStringLiteral("&Labour Rate"), {left, rateRow(2) + 30, lw, 255}, 11, rates},
        {txtLRate, "txtLRate", {}, {left + lw, rateRow(2), bw, 315}, 12, AlignRight | rates},
    });
    lblWork.setBackColor(0xFFFFFF);
    int top = cfg_.ratesVisible ? rateRow(3) : rateRow(0); // hidden rates leave no gap
    // The contractor takes the left half of the first rate row, and Label5/txtRate4 move beside it
    // and are made visible even when rates are hidden. The body starts at rateRow(1) = 1660.
    if (byContractor()) {
        // One row: the contractor, and the item rate, the one rate shown.
        build({
            {lblCntID, "lblCntID", QStringLiteral("Contractor &ID"), {left, rateRow(0) + 30, lw + 240, 255}, 13},
            {cmbCntID, "cmbCntID", {}, {left + lw + 240, rateRow(0), bw - 240, 315}, 14, Sorted},
        });
        Label5.setCaption(QStringLiteral("&Item Rate"));
        Label5.Move(left + half, rateRow(0) + 30, lw, 255);
        txtRate4.Move(left + half + lw, rateRow(0), bw, 315);
        Label5.setVisible(true);
        txtRate4.setVisible(true);
        top = rateRow(1);
    }
    // The member builds its controls from top down; Save and Exit sit 150 twips below what it
    // reports.
    const int bottom = designBody(top, width) + 150;
    build({
        {cmdOK, "cmdOK", QStringLiteral("&Save"), {left, bottom, 1095, 375}, 90, Default},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {left + width - 1095, bottom, 1095, 375}, 91, Cancel},
    });
    // Leaves room for the 375-twip buttons plus a 180-twip bottom margin.
    setClientSize(width + 2 * left, bottom + 375 + 180);
}

void SheetBase::cmdCancel_Click()
{
    Unload();
}

// The order is fixed: description, contractor, member checks, then all database writes in one
// transaction, then the message and the grid write-back. A failure anywhere before the commit
// shows a message and leaves the grid untouched.
void SheetBase::cmdOK_Click()
{
    if (lblDesc.Text().isEmpty()) {
        MsgBox(QStringLiteral("Work Description can't be blank."));
        lblDesc.SetFocus();
        return;
    }
    // A share without a contractor counts in the work, yet no bill can reach it.
    if (byContractor() && cmbCntID.Text().isEmpty()) {
        MsgBox(QStringLiteral("Contractor can't be blank"));
        cmbCntID.SetFocus();
        return;
    }
    if (!entriesValid())
        return;
    const QString project = projectId();
    // rates[i] follows txtRate1, txtRate2, txtRate3, txtRate4 and txtLRate, and feeds the five
    // rate columns of the update in that order. saveShare stores only rates[3] and rates[4].
    double total = 0, rates[5] = {};
    bool stored = false; // total is the row's stored quantity
    try {
        const long floor = sectionId(), work = workId();
        const TextBox* boxes[5] = {&txtRate1, &txtRate2, &txtRate3, &txtRate4, &txtLRate};
        for (int i = 0; i < 5; ++i)
            rates[i] = val(boxes[i]->Text());
        db::Transaction tx;
        // Every existence check runs before the first write of this save.
        if (cfg_.checksRows) {
            requireRows({
                {QStringLiteral("project"), QStringLiteral("Projects"), {QStringLiteral("ProjectID")}, {project}},
                {QStringLiteral("floor"), QStringLiteral("Project Sections"),
                 {QStringLiteral("ProjectID"), QStringLiteral("SectionID")}, {project, floor}},
            });
            // A contractor's lines and share stand without the work's row, not without him.
            if (byContractor())
                requireRow({QStringLiteral("contractor"), QStringLiteral("Contractors"), {QStringLiteral("ContractorID")},
                            {cmbCntID.Text()}});
            else
                requireRow({QStringLiteral("work"), cfg_.worksTable,
                            {QStringLiteral("ProjectID"), QStringLiteral("SectionID"), QStringLiteral("WorkID")},
                            {project, floor, work}});
        }
        // The delete uses linesKey, so per contractor only the chosen contractor's lines are
        // replaced. The new sink numbers segments from 1 again.
        if (!linesKept()) {
            gConn.execute(QStringLiteral("delete from [%1]").arg(cfg_.linesTable) + linesWhere(), linesKey());
            LineSink sink(cfg_.linesTable, project, floor, work, datedLines(),
                          byContractor() ? std::optional<QString>(cmbCntID.Text()) : std::nullopt);
            writeLines(sink);
        }
        if (byContractor()) {
            total = saveShare(project, floor, work, rates);
            tx.commit();
        } else {
            // The description is stored twice, in WorkDescription and in DDesc or BDesc depending
            // on the opener's Detailed option.
            const bool detailed = cfg_.opener.detailed();
            QString set = QStringLiteral("WorkDescription = ?, %1 = ?, MarketRate = ?, CustomerRate = ?, PWDRate = ?, "
                                         "ConfRate = ?, LRate = ?")
                              .arg(detailed ? QStringLiteral("DDesc") : QStringLiteral("BDesc"));
            std::vector<db::Value> params{lblDesc.Text(), lblDesc.Text(), rates[0], rates[1], rates[2], rates[3], rates[4]};
            if (cfg_.datesWork) {
                set += QStringLiteral(", MDate = ?");
                params.emplace_back(Now().date());
            }
            const QString where = QStringLiteral(" where ProjectID = ? and SectionID = ? and WorkID = ?");
            // quantity() is asked only after writeLines. Prepending both the column and its value
            // keeps the placeholders aligned; the stored value is rounded to 2 places.
            if (!quantityKept()) {
                total = quantity();
                set.prepend(QStringLiteral("Quantity = ?, "));
                params.insert(params.begin(), base::Round(total, 2));
            }
            // The key goes last to fill the three placeholders of where.
            params.insert(params.end(), {project, floor, work});
            const int written =
                gConn.execute(QStringLiteral("update [%1] set %2").arg(cfg_.worksTable, set) + where, params);
            // A null stored Quantity leaves stored false and total 0, so the grid's own value is
            // used further down.
            if (quantityKept()) {
                const db::Value q =
                    gConn.scalar(QStringLiteral("select Quantity from [%1]").arg(cfg_.worksTable) + where,
                                 {project, floor, work});
                stored = !q.isNull();
                total = stored ? q.toDouble() : 0;
            }
            // The work's row went while the sheet was open (deleted, or changed by
            // another copy of the program): its lines would belong to nothing.
            if (written == 0 && cfg_.needsWorkRow) {
                tx.rollback();
                MsgBox(QStringLiteral("This work is no longer on the floor; the sheet was not saved."));
                return;
            }
            // The steel work weighs the floor's RCC quantities as this save leaves them.
            if (cfg_.rebuildsSteel && works::isRccWork(work))
                works::rebuildSteelWork(project, floor, works::kSteelRebuild);
            // The member's extra work runs inside the same transaction, so a throw here undoes the
            // lines and the work's row as well.
            afterRow();
            tx.commit();
        }
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    MsgBox(cfg_.savedMessage);
    // An unset present means the write-back always proceeds.
    if (cfg_.opener.present && !cfg_.opener.present())
        return;
    FlexGrid& grid = cfg_.opener.grid();
    // The row handed over at open is checked against the grid's current fixed rows and row count;
    // a row now out of range is skipped.
    const int r = base::toWhole<int>(val(lblrow.Caption()));
    if (r < grid.FixedRows() || r >= grid.Rows())
        return;
    // Without a row of its own, a kept quantity is the one the grid shows.
    if (quantityKept() && !stored)
        total = val(grid.TextMatrix(r, 2));
    // Column 2 takes the quantity, 4 to 8 the rates, and 9 to 13 quantity times each rate. A total
    // of 10 with rates[0] = 25.5 writes 255.00 to column 9.
    grid.setTextMatrix(r, 2, format00(total));
    for (int i = 0; i < 5; ++i) {
        grid.setTextMatrix(r, 4 + i, format00(rates[i]));
        grid.setTextMatrix(r, 9 + i, format00(total * rates[i]));
    }
}

// The contractor's share is updated or, when no row matched, inserted. Then every contractor's
// shares for the work are summed into the work's Quantity. With shares of 3.00 and 4.50 the work
// gets 7.5. Shares are written even when the work has no row; only the return value shows that
// case, as 0.
double SheetBase::saveShare(const QString& project, long floor, long work, const double (&rates)[5])
{
    const QString where = QStringLiteral(" where ProjectID = ? and SectionID = ? and WorkID = ?");
    // The share is rounded to 2 places before storing, so the sum adds up rounded values.
    const double share = base::Round(quantity(), 2);
    const int updated = gConn.execute(
        QStringLiteral("update [%1] set Quantity = ?, ConfRate = ?, LRate = ?").arg(cfg_.sharesTable) + where +
            QStringLiteral(" and ContractorID = ?"),
        {share, rates[3], rates[4], project, floor, work, cmbCntID.Text()});
    // A zero update count means this contractor has no share row yet, so one is inserted with the
    // same values.
    if (updated == 0)
        gConn.execute(QStringLiteral("insert into [%1] (ProjectID, SectionID, WorkID, ContractorID, Quantity, ConfRate, "
                                     "LRate) values (?, ?, ?, ?, ?, ?, ?)")
                          .arg(cfg_.sharesTable),
                      {project, floor, work, cmbCntID.Text(), share, rates[3], rates[4]});
    const double sum =
        gConn.scalar(QStringLiteral("select sum(Quantity) from [%1]").arg(cfg_.sharesTable) + where, {project, floor, work})
            .toDouble();
    const int written = gConn.execute(QStringLiteral("update [%1] set Quantity = ?").arg(cfg_.worksTable) + where,
                                      {sum, project, floor, work});
    return written == 0 ? 0 : sum;
}

} // namespace sheets
