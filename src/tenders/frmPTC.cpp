/*
 * Keeps a project's tenders: the name and date in PTenders, and for each floor the works of that
 * floor's estimate that the tender covers, as PTItems rows. Choosing a project fills the floors,
 * the works and the tender list; the floor, category and type narrow the works list and re-tick
 * the stored items, and choosing a tender loads its name and date. Saving updates or inserts the
 * tender and adds or removes items only for the works listed, all in one transaction; deleting
 * removes the PTenders row alone. The constructor also registers where the bill-of-quantities
 * report reads its project and tender.
 */
#include "tenders/frmPTC.h"

#include "core/KeyRoutines.h"
#include "core/Openers.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "estimate/EstimateReportForm.h"
#include "works/WorkLists.h"

#include <QSet>

#include <optional>

using namespace ui;

namespace {

// The contractor window's command name, used both to check that it is built and to open it.
const QString kTenderContractors = QStringLiteral("frmContractors1");

} // namespace

frmPTC::frmPTC() : Form("frmPTC")
{
    cmbProjectID.Click = on(&frmPTC::cmbProjectID_Click);
    cmbSectionID.Click = on(&frmPTC::cmbSectionID_Click);
    // Change is wired as well as Click, so typing into the floor, category or type box refilters
    // the works too.
    cmbSectionID.Change = on(&frmPTC::cmbSectionID_Click);
    cmbCatID.Click = on(&frmPTC::cmbCatID_Click);
    cmbCatID.Change = on(&frmPTC::cmbCatID_Click);
    cmbTypeID.Click = on(&frmPTC::cmbTypeID_Click);
    cmbTypeID.Change = on(&frmPTC::cmbTypeID_Click);
    // The tender box gets its own key handler instead of the list match, so a new tender ID can be
    // typed.
    cmbTenderID.Click = on(&frmPTC::cmbTenderID_Change);
    cmbTenderID.Change = on(&frmPTC::cmbTenderID_Change);
    cmbTenderID.KeyPress = on(&frmPTC::cmbTenderID_KeyPress);
    for (ComboBox* box : {&cmbProjectID, &cmbSectionID, &cmbCatID, &cmbTypeID})
        box->KeyPress = [](int& key) { comboMatch(key); };
    mnuSA.Click = on(&frmPTC::mnuSA_Click);
    mnuCA.Click = on(&frmPTC::mnuCA_Click);
    cmdOK.Click = on(&frmPTC::cmdOK_Click);
    cmdDel.Click = on(&frmPTC::cmdDel_Click);
    cmdReports.Click = on(&frmPTC::cmdReports_Click);
    cmdCancel.Click = on(&frmPTC::cmdCancel_Click);
    // The tender's bill of quantities prints the project and tender chosen here.
    estimate::setCriteriaReader(estimate::ChosenBy::TenderIssue, [] {
        // The form is looked up when the report asks, so it reads whatever is chosen at print
        // time.
        auto& f = form<frmPTC>();
        return estimate::Criteria{f.cmbProjectID.Text(), {}, true, f.cmbTenderID.Text()};
    });
}

void frmPTC::design()
{
    setCaption(QStringLiteral("Tender Creation"));
    // The name box spans the form, so a name of 50 characters shows whole.
    constexpr int left = 120, field = 1700, w = 3000, right = field + w + 150, rightField = right + 1000, rw = 2500,
                  h = 315, lh = 255, lo = 30;
    constexpr int r1 = 120, r2 = 540, r3 = 960, r4 = 1380, r5 = 1800, listHeight = 3300;
    // Buttons start at 1800 + 3300 + 240 = 5340; the pitch is a button's 1215 plus a 120 gap.
    constexpr int buttonTop = r5 + listHeight + 240, bw = 1215, bh = 390, pitch = 1335;
    build({
        {Label1, "Label1", QStringLiteral("&Project ID"), {left, r1 + lo, 1500, lh}, 0},
        {cmbProjectID, "cmbProjectID", {}, {field, r1, w, h}, 1, Sorted},
        {Label2, "Label2", QStringLiteral("&Tender ID"), {right, r1 + lo, 1000, lh}, 2},
        {cmbTenderID, "cmbTenderID", {}, {rightField, r1, rw, h}, 3, FillOrder},
        {Label3, "Label3", QStringLiteral("Tender &Name"), {left, r2 + lo, 1500, lh}, 4},
        {txtTName, "txtTName", {}, {field, r2, rightField + rw - field, h}, 5},
        {Label4, "Label4", QStringLiteral("&Date"), {left, r3 + lo, 1500, lh}, 6},
        {dtpdot, "dtpdot", QStringLiteral("dd MMMM yyyy"), {field, r3, w, h}, 7},
        {Label5, "Label5", QStringLiteral("&Floor ID"), {right, r3 + lo, 1000, lh}, 8},
        {cmbSectionID, "cmbSectionID", {}, {rightField, r3, rw, h}, 9, FillOrder},
        {Label6, "Label6", QStringLiteral("Work  &Category"), {left, r4 + lo, 1500, lh}, 10},
        {cmbCatID, "cmbCatID", {}, {field, r4, w, h}, 11, Sorted},
        {Label7, "Label7", QStringLiteral("Work &Type"), {right, r4 + lo, 1000, lh}, 12},
        {cmbTypeID, "cmbTypeID", {}, {rightField, r4, rw, h}, 13, Sorted},
        {Label8, "Label8", QStringLiteral("&Works"), {left, r5 + lo, 1500, lh}, 14},
        {cmbWorks, "cmbWorks", {}, {field, r5, rightField + rw - field, listHeight}, 15, Sorted | CheckStyle},
        {cmdOK, "cmdOK", QStringLiteral("&Save"), {field, buttonTop, bw, bh}, 16, Default},
        {cmdDel, "cmdDel", QStringLiteral("&Delete"), {field + pitch, buttonTop, bw, bh}, 17},
        {cmdReports, "cmdReports", QStringLiteral("&Tender..."), {field + 2 * pitch, buttonTop, bw, bh}, 18},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {field + 3 * pitch, buttonTop, bw, bh}, 19, Cancel},
    });
    buildMenus({
        {mnugrd, "mnugrd", QString(), nullptr, {}, Hidden},
        {mnuSA, "mnuSA", QStringLiteral("&Select All"), &mnugrd},
        {mnuCA, "mnuCA", QStringLiteral("&Clear All"), &mnugrd},
        {mnuSepC, "mnuSepC", QStringLiteral("-"), &mnugrd},
        {mnuC, "mnuC", QStringLiteral("&Cancel Menu"), &mnugrd},
    });
    // The client area comes to 5850 + 2500 + 240 = 8590 wide and 5340 + 390 + 240 = 5970 high.
    setClientSize(rightField + rw + 240, buttonTop + bh + 240);
}

void frmPTC::Form_Load()
{
    prjFill();
    catFill();
    // Types are filled after categories because typeFill reads the category box.
    typeFill();
    // The button opens the contractor form that prints the tender, where that form is built.
    const bool contractors = commands::built(kTenderContractors);
    // When the contractor window isn't built, the button is disabled and its tool tip says why.
    cmdReports.setEnabled(contractors);
    cmdReports.setToolTipText(contractors ? QString() : commands::notAvailableText());
}

void frmPTC::Form_Activate()
{
    setBackColor(gBgColor);
}

long frmPTC::floorNumber() const
{
    return base::toWhole(base::val(cmbSectionID.Text()));
}

// ---- the lists -----------------------------------------------------------------------------

// A category or type name shared by several rows stands for all of them.
void frmPTC::prjFill()
{
    works::fillProjects(cmbProjectID);
}

void frmPTC::catFill()
{
    works::fillCategories(cmbCatID);
}

void frmPTC::typeFill()
{
    works::fillTypes(cmbTypeID, cmbCatID.Text(), works::SameName::Every);
}

void frmPTC::tndFill()
{
    // The project's tenders in the order they were stored.
    const QStringList ids = db::texts(
        QStringLiteral("select TenderID from [PTenders] where ProjectID = ? order by rowid"), {cmbProjectID.Text()});
    cmbTenderID.Clear();
    cmbTenderID.AddItems(ids);
}

void frmPTC::workFill()
{
    // Distinct, so a work joined to more than one matching row shows once.
    QString sql = QStringLiteral("select distinct W.WorkName, W.WorkID from [Works] W join [Project Works] P on "
                                 "P.WorkID = W.WorkID where P.ProjectID = ? and P.SectionID = ?");
    std::vector<db::Value> params{cmbProjectID.Text(), floorNumber()};
    // The type condition gets the parameter list, so any values it needs follow the project and
    // floor already there; with no type filter it is empty and nothing is added.
    const QString type = works::typeCondition(QStringLiteral("W.TypeID"), cmbTypeID.Text(), cmbCatID.Text(),
                                              works::SameName::Every, params);
    if (!type.isEmpty())
        sql += QStringLiteral(" and ") + type;
    works::fillWorks(cmbWorks, sql, params);
}

void frmPTC::tickAll(bool on)
{
    for (int i = 0; i < cmbWorks.ListCount(); ++i)
        cmbWorks.setSelected(i, on);
}

void frmPTC::tickRestore()
{
    tickAll(false);
    // Items left by a deleted tender tick nothing until a tender of that ID is saved again.
    const QStringList stored = db::texts(
        QStringLiteral("select WorkID from [PTItems] where ProjectID = ?1 and TenderID = ?2 and SectionID = ?3 and "
                       "exists (select 1 from [PTenders] where ProjectID = ?1 and TenderID = ?2)"),
        {cmbProjectID.Text(), cmbTenderID.Text(), floorNumber()});
    // A set of the stored work IDs, each looked up against the ID carried by a list item; stored
    // works that the current filters hide are simply not ticked.
    QSet<long> works;
    for (const QString& id : stored)
        works.insert(long(base::val(id)));
    for (int i = 0; i < cmbWorks.ListCount(); ++i)
        if (works.contains(cmbWorks.ItemData(i)))
            cmbWorks.setSelected(i, true);
}

// ---- the steps -----------------------------------------------------------------------------

void frmPTC::cmbProjectID_Click()
{
    // Floors first, so the floor click that follows refills the works for the new project's first
    // floor.
    works::fillFloors(cmbSectionID, cmbProjectID.Text());
    cmbSectionID_Click();
    workFill();
    // The tender list is refilled last, for the new project.
    tndFill();
}

void frmPTC::cmbSectionID_Click()
{
    workFill();
    tickRestore();
}

void frmPTC::cmbCatID_Click()
{
    typeFill();
    // Changing the category rebuilds the type list for it and then refilters the works through the
    // type step.
    cmbTypeID_Click();
}

void frmPTC::cmbTypeID_Click()
{
    workFill();
    tickRestore();
}

void frmPTC::cmbTenderID_KeyPress(int& key)
{
    // Tender IDs are upper-cased as typed, then completed from the list.
    keyUpper(key);
    comboComplete(key);
}

void frmPTC::cmbTenderID_Change()
{
    db::Recordset rs;
    rs.open(QStringLiteral("select TName, TDate from [PTenders] where ProjectID = ? and TenderID = ?"),
            {cmbProjectID.Text(), cmbTenderID.Text()}, db::Recordset::ReadOnly);
    // An ID not yet stored clears the name, sets today's date and unticks every work, ready for a
    // new tender.
    if (rs.eof()) {
        txtTName.setText(QString());
        dtpdot.setValue(Now().date());
        tickAll(false);
        return;
    }
    txtTName.setText(rs.field(0).toString());
    // A tender the award added has no date of its own.
    const QDate date = rs.field(1).toDate();
    dtpdot.setValue(date.isValid() ? date : Now().date());
    rs.close();
    // The ticks are restored only for a stored tender, after the name and date.
    tickRestore();
}

// ---- the pop-up menu -----------------------------------------------------------------------

void frmPTC::Form_MouseUp(int button, int, float, float)
{
    if (button == vbLeftButton)
        PopupMenu(mnugrd);
}

void frmPTC::mnuSA_Click()
{
    tickAll(true);
}

void frmPTC::mnuCA_Click()
{
    tickAll(false);
}

// ---- the buttons ---------------------------------------------------------------------------

void frmPTC::cmdOK_Click()
{
    const struct {
        Control& box;
        QString text;
        const char* blank;
    } checks[] = {
        {cmbProjectID, cmbProjectID.Text(), "ProjectID can't be blank"},
        {cmbTenderID, cmbTenderID.Text(), "Tender ID can't be blank"},
        {txtTName, txtTName.Text(), "Tender Name can't be blank"},
    };
    // Checked in the order project, tender, name; the first blank one shows its message, takes the
    // focus and stops the save.
    for (const auto& c : checks)
        if (c.text.isEmpty()) {
            MsgBox(QLatin1String(c.blank));
            c.box.SetFocus();
            return;
        }
    const QString project = cmbProjectID.Text();
    const QString tender = cmbTenderID.Text();
    const long floor = floorNumber();
    // An empty date picker saves today's date.
    const db::Value date(dtpdot.Value().value_or(Now().date()));
    try {
        db::Transaction t;
        // An awarded tender keeps its contractor and work-order date.
        if (gConn.execute(QStringLiteral("update [PTenders] set ProjectID = ?1, TenderID = ?2, TName = ?3, TDate = ?4 "
                                         "where ProjectID = ?1 and TenderID = ?2"),
                          {project, tender, txtTName.Text(), date}) == 0)
            gConn.execute(QStringLiteral("insert into [PTenders] (ProjectID, TenderID, TName, TDate) values (?, ?, ?, ?)"),
                          {project, tender, txtTName.Text(), date});
        // Only the works listed are touched: other floors, and works the filters hide, keep their items.
        for (int i = 0; i < cmbWorks.ListCount(); ++i) {
            const long work = cmbWorks.ItemData(i);
            // A ticked work is inserted only when absent, so saving twice makes no duplicate; an
            // unticked one has its item deleted on this floor.
            if (cmbWorks.Selected(i))
                gConn.execute(QStringLiteral("insert into [PTItems] (ProjectID, TenderID, WorkID, SectionID) select ?1, "
                                             "?2, ?3, ?4 where not exists (select 1 from [PTItems] where ProjectID = ?1 "
                                             "and TenderID = ?2 and WorkID = ?3 and SectionID = ?4)"),
                              {project, tender, work, floor});
            else
                gConn.execute(QStringLiteral("delete from [PTItems] where ProjectID = ? and TenderID = ? and WorkID = ? "
                                             "and SectionID = ?"),
                              {project, tender, work, floor});
        }
        // The commit is reached only after every statement ran; a failure shows its message and
        // skips the reload below.
        t.commit();
    } catch (const std::exception& e) {
        MsgBox(db::describe(e));
        return;
    }
    // The tender list is refilled first so a newly saved ID is in it when it is set back.
    tndFill();
    cmbTenderID.setText(tender); // reloads the name, the date and the ticks as stored
    MsgBox(QStringLiteral("Saved.."));
}

void frmPTC::cmdDel_Click()
{
    // Only a Yes answer deletes.
    if (MsgBox(QStringLiteral("Are You Sure ? You cannot undo this action."), vbYesNo + vbCritical) != vbYes)
        return;
    // The tender's items and rates stay: a tender saved again under this ID finds them.
    gConn.execute(QStringLiteral("delete from [PTenders] where ProjectID = ? and TenderID = ?"),
                  {cmbProjectID.Text(), cmbTenderID.Text()});
    MsgBox(QStringLiteral("Tender Deleted."));
    // After the delete the list is refilled and the tender reloaded; with no stored row it blanks
    // the name and unticks every work.
    tndFill();
    cmbTenderID_Change();
}

void frmPTC::cmdReports_Click()
{
    // Opens the contractor window by its command name; the button is enabled only when that window
    // is built.
    commands::openWindow(kTenderContractors);
}

void frmPTC::cmdCancel_Click()
{
    Unload();
}
