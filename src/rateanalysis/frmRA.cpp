#include "rateanalysis/frmRA.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

#include <exception>

namespace {

const QString kNoWork = QStringLiteral("Please select the Work once again.");

} // namespace

frmRA::frmRA()
    : RateAnalysisForm("frmRA", {.caption = QStringLiteral("Rate Analysis"),
                                 .otherExpenseCaption = QStringLiteral("&D."),
                                 .waterCaption = QStringLiteral("&G.Water && Electricty"),
                                 .viewer = QStringLiteral("frmCrCrRaesc1Work"),
                                 .projectRates = false,
                                 .copyAndPaste = true})
{
    cmbWorks.Click = on(&frmRA::cmbWorks_Click);
    cmbWorks.KeyPress = on(&frmRA::cmbWorks_KeyPress);
    cmbWorks.Change = on(&frmRA::cmbWorks_Change);
    mnuCopy.Click = on(&frmRA::mnuCopy_Click);
    mnuPaste.Click = on(&frmRA::mnuPaste_Click);
    mnuWC.Click = on(&frmRA::mnuWC_Click);
    mnuWP.Click = on(&frmRA::mnuWP_Click);
}

void frmRA::designWork()
{
    build({
        {Label1, "Label1", QStringLiteral("&Work"), {60, 30, 880, 255}, 0},
        {cmbWorks, "cmbWorks", {}, {960, 0, 5505, 315}, 1},
    });
    buildMenus({
        {mnuW, "mnuW", QString(), nullptr, {}, ui::Hidden},
        {mnuWC, "mnuWC", QStringLiteral("&Copy"), &mnuW},
        {mnuWP, "mnuWP", QStringLiteral("&Paste"), &mnuW},
        {mnuWCM, "mnuWCM", QStringLiteral("&Cancel Menu"), &mnuW},
    });
}

void frmRA::Form_Load()
{
    RateAnalysisForm::Form_Load();
    loadedWork_.reset();
    workFill();
}

void frmRA::Form_Activate()
{
    setBackColor(gBgColor);
    for (ui::FlexGrid* g : {&grd, &grd2, &grd3})
        g->setBackColorBkg(gBgColor);

    // the pickers are rebuilt each time: items added in the masters appear
    matFill();
    labFill();
    macFill();

    // Lines come back from the database after a master closed (its rates may have
    // changed) and on the first showing. This comes before the hand-over below, so
    // a name that begins no work stays in the box as typed.
    if (gRefreshRA) {
        grdFill();
        grdFill2();
        grdFill3();
        gRefreshRA = flagFalse;
    }

    // The work handed over: its name less the last character is put in the box and
    // the last one typed, which selects the first work it begins, as typing would.
    if (!gPickWork.isEmpty()) {
        const QString name = gPickWork;
        gPickWork.clear();
        const QList<uint> points = name.toUcs4();
        const int lastSize = points.back() > 0xFFFF ? 2 : 1;
        cmbWorks.SetFocus();
        cmbWorks.setText(name.left(name.size() - lastSize));
        cmbWorks.setSelStart(int(name.size()));
        int key = int(points.back());
        comboMatch(key);
    }
}

// ---- the work --------------------------------------------------------------------------

void frmRA::workFill()
{
    db::Recordset rs;
    rs.open(QStringLiteral("select WorkID, WorkName from [Works]"), db::Recordset::ForwardOnly);
    cmbWorks.Clear();
    for (; !rs.eof(); rs.moveNext()) {
        cmbWorks.AddItem(rs.field(1).toString());
        cmbWorks.setItemData(cmbWorks.NewIndex(), long(rs.field(0).toLongLong()));
    }
}

std::optional<long long> frmRA::chosenWork() const
{
    const int i = cmbWorks.ListIndex();
    if (i < 0)
        return std::nullopt;
    return cmbWorks.ItemData(i);
}

void frmRA::cmbWorks_KeyPress(int& key)
{
    comboMatch(key);
}

void frmRA::cmbWorks_Change()
{
    // Save stores the lines on screen under the selected work, so a work selected
    // must be the one loaded.
    const auto work = chosenWork();
    if (work && work != loadedWork_)
        cmbWorks_Click();
}

void frmRA::cmbWorks_Click()
{
    loadedWork_ = chosenWork();
    grdFill();
    grdFill2();
    grdFill3();
    const auto work = chosenWork();
    if (!work) {
        cmbWorks.setText(QString());
        return;
    }
    if (const auto values = readWork(*work))
        showWork(*values);
    calcTot();
}

std::optional<frmRA::WorkValues> frmRA::readWork(long long work)
{
    db::Recordset rs;
    rs.open(QStringLiteral("select Unit, LRate, MacPer, ContPer, WatPer, OHPer, OERate, OESpec from [Works] "
                           "where WorkID = ?"),
            {work}, db::Recordset::ForwardOnly);
    if (rs.eof())
        return std::nullopt;
    return WorkValues{rs.field("Unit").toString(),     twoDecimals(rs.field("LRate")),
                      plainFigure(rs.field("MacPer")),       plainFigure(rs.field("ContPer")),
                      plainFigure(rs.field("WatPer")),       plainFigure(rs.field("OHPer")),
                      twoDecimals(rs.field("OERate")), rs.field("OESpec").toString()};
}

void frmRA::showWork(const WorkValues& v)
{
    lblUnit.setCaption(v.unit);
    lblTot3.setText(v.lRate);
    txtMac.setText(v.macPer);
    txtContigencies.setText(v.contPer);
    txtWater.setText(v.watPer);
    txtOH.setText(v.ohPer);
    txtOE.setText(v.oeRate);
    txtOESpec.setText(v.oeSpec);
}

// ---- the lines -------------------------------------------------------------------------

namespace {

// A master work's lines at the current master rates, in the order they were stored;
// a line whose item is gone from its master does not show.
QString masterLines(ResourceKind kind)
{
    const ResourceTables& t = tablesOf(kind);
    return QStringLiteral("select A.[%1], B.[Desc], A.[%2], B.Unit, B.[%3] from [%4] A inner join [%5] B "
                          "on A.[%1] = B.[%1] where A.WorkID = ? order by A.rowid")
        .arg(t.item, t.quantity, t.rate, t.lines, t.master);
}

} // namespace

void frmRA::fillKind(ResourceKind kind)
{
    emptySection(kind);
    const auto work = chosenWork();
    if (!work) {
        cmbWorks.setText(QString());
        return;
    }
    fillLines(linesGrid(kind), masterLines(kind), {*work});
    calcTot();
}

void frmRA::grdFill()
{
    fillKind(ResourceKind::Material);
}

void frmRA::grdFill2()
{
    fillKind(ResourceKind::Labour);
}

void frmRA::grdFill3()
{
    fillKind(ResourceKind::Machine);
}

bool frmRA::mayAddLines()
{
    if (chosenWork())
        return true;
    ui::MsgBox(QStringLiteral("Please select the Work."));
    cmbWorks.SetFocus();
    return false;
}

bool frmRA::mayEditLines()
{
    if (!cmbWorks.Text().isEmpty())
        return true;
    ui::MsgBox(QStringLiteral("Select a Work"));
    cmbWorks.SetFocus();
    return false;
}

// ---- copy and paste ----------------------------------------------------------------------

void frmRA::mnuCopy_Click()
{
    // what is copied is the work: Paste reads its analysis as stored then
    const auto work = chosenWork();
    if (!work) {
        cmbWorks.setText(QString());
        ui::MsgBox(QStringLiteral("Select a Work"));
        return;
    }
    copiedWorkID = *work;
}

void frmRA::mnuPaste_Click()
{
    // Everything is read before anything changes: a failing read leaves the lines
    // and the boxes as they were.
    QStringList lines[std::size(resourceKinds)];
    std::optional<WorkValues> values;
    if (!guarded([&] {
            for (size_t i = 0; i < std::size(resourceKinds); ++i)
                lines[i] = readLines(masterLines(resourceKinds[i]), {copiedWorkID});
            values = readWork(copiedWorkID);
        }))
        return;
    for (size_t i = 0; i < std::size(resourceKinds); ++i) {
        emptySection(resourceKinds[i]);
        putLines(linesGrid(resourceKinds[i]), lines[i]);
    }
    // a copied work deleted since keeps the values on screen
    if (values)
        showWork(*values);
    calcTot();
}

void frmRA::mnuWC_Click()
{
    mnuCopy_Click();
}

void frmRA::mnuWP_Click()
{
    mnuPaste_Click();
}

void frmRA::Form_MouseUp(int, int, float, float)
{
    PopupMenu(mnuW);
}

// ---- save and print --------------------------------------------------------------------

void frmRA::onOk()
{
    const auto work = chosenWork();
    if (!work) {
        ui::MsgBox(kNoWork);
        cmbWorks.SetFocus();
        return;
    }
    try {
        // Everything is read before anything is written: a line that cannot be
        // stored stops the save with the analysis as it was.
        struct Kind {
            const ui::FlexGrid& grid;
            const char* table;
            const char* item;
            const char* quantity;
        };
        const Kind kinds[] = {{grd, "WMaterials", "MaterialID", "UMperUW"},
                              {grd2, "WLabours", "LabourID", "ULperUW"},
                              {grd3, "WMachines", "MID", "UeperUW"}};
        std::vector<std::vector<StoredLine>> lines;
        for (const Kind& k : kinds)
            lines.push_back(storedLines(k.grid));
        const BuildUp b = buildUp();

        db::Transaction trans;
        for (size_t i = 0; i < std::size(kinds); ++i) {
            const Kind& k = kinds[i];
            gConn.execute(QStringLiteral("delete from [%1] where WorkID = ?").arg(QLatin1String(k.table)), {*work});
            const QString add = QStringLiteral("insert into [%1] (WorkID, [%2], [%3]) values (?, ?, ?)")
                                    .arg(QLatin1String(k.table), QLatin1String(k.item), QLatin1String(k.quantity));
            for (const StoredLine& l : lines[i])
                gConn.execute(add, {*work, l.item, l.quantity});
        }
        gConn.execute(QStringLiteral("update [Works] set MRate = ?, LRate = ?, ERate = ?, OERate = ?, OESpec = ?, "
                                     "MacPer = ?, Mac = ?, ContPer = ?, Cont = ?, WatPer = ?, Wat = ?, OHPer = ?, "
                                     "OH = ?, MLRate = ?, TEFRate = ? where WorkID = ?"),
                      {b.material, b.labour, b.machine, b.otherExpense, txtOESpec.Text(), b.macPer, b.mac, b.contPer,
                       b.cont, b.watPer, b.wat, b.ohPer, b.oh, b.total, b.total, *work});
        trans.commit();
    } catch (const std::exception& e) {
        ui::MsgBox(db::describe(e));
        return;
    }
    if (saveMessage_)
        ui::MsgBox(QStringLiteral("Saved.."));
}

void frmRA::cmdPrint_Click()
{
    // the report shows the stored analysis of one work
    if (!chosenWork()) {
        ui::MsgBox(kNoWork);
        cmbWorks.SetFocus();
        return;
    }
    RateAnalysisForm::cmdPrint_Click();
}
