/*
 * Holds the table of report windows that the criteria windows can open by name, and the behaviour
 * those windows share. Form_Load fills the project box from [Projects]. A report button calls
 * openChosen, which stops on a blank project, picks the window name of the first chosen option (or
 * the fallback), sets gCaller and opens that window by name. reportBuilt and openReport both look
 * names up in the same table, so a name missing from it is reported as absent and never opened.
 */
#include "estimate/ReportCriteriaForm.h"

#include "core/KeyRoutines.h"
#include "core/Openers.h"
#include "core/globals.h"
#include "core/db/Recordset.h"
#include "core/ui/Runtime.h"
#include "estimate/DetailedReports.h"
#include "estimate/EstimateReports.h"
#include "estimate/MeasuredReports.h"
#include "estimate/frmAbstractWNSQtycmp.h"
#include "reports/GraphReports.h"

#include <map>

using namespace ui;

namespace {

// Each instantiation is a plain function with no arguments, so windows of different types can sit
// side by side in one table of function pointers; the window is shown modally.
template <class T>
void criteriaOpen()
{
    form<T>().showModal();
}

// The report windows this version has.
const std::map<QString, void (*)()>& criteriaViewers()
{
    // A function-local static is built once, on the first call, and C++ makes that initialisation
    // thread-safe. Keys are compared as exact, case-sensitive QStrings, and a name listed twice
    // here would keep only its first entry.
    static const std::map<QString, void (*)()> viewers{
        {QStringLiteral("frmAbstract"), &criteriaOpen<frmAbstract>},
        {QStringLiteral("frmAbstractTD"), &criteriaOpen<frmAbstractTD>},
        {QStringLiteral("frmAbstractW"), &criteriaOpen<frmAbstractW>},
        {QStringLiteral("frmAbstractWTD"), &criteriaOpen<frmAbstractWTD>},
        {QStringLiteral("frmAbstractWNS"), &criteriaOpen<frmAbstractWNS>},
        {QStringLiteral("frmBrief"), &criteriaOpen<frmBrief>},
        {QStringLiteral("frmAbstractNS"), &criteriaOpen<frmAbstractNS>},
        {QStringLiteral("frmAbstractTDNS"), &criteriaOpen<frmAbstractTDNS>},
        {QStringLiteral("frmAbstractWTDNS"), &criteriaOpen<frmAbstractWTDNS>},
        {QStringLiteral("frmBriefS"), &criteriaOpen<frmBriefS>},
        {QStringLiteral("frmBriefW"), &criteriaOpen<frmBriefW>},
        {QStringLiteral("frmDetailed"), &criteriaOpen<frmDetailed>},
        {QStringLiteral("frmDetailedNS"), &criteriaOpen<frmDetailedNS>},
        {QStringLiteral("frmDetailedW"), &criteriaOpen<frmDetailedW>},
        {QStringLiteral("frmDetailedWNS"), &criteriaOpen<frmDetailedWNS>},
        {QStringLiteral("frmAbstractSB"), &criteriaOpen<frmAbstractSB>},
        {QStringLiteral("frmDetailedSB"), &criteriaOpen<frmDetailedSB>},
        {QStringLiteral("frmBriefSB"), &criteriaOpen<frmBriefSB>},
        {QStringLiteral("frmAbstractMB"), &criteriaOpen<frmAbstractMB>},
        {QStringLiteral("frmDetailedMB"), &criteriaOpen<frmDetailedMB>},
        {QStringLiteral("frmBriefMB"), &criteriaOpen<frmBriefMB>},
        {QStringLiteral("frmAbstractWMB"), &criteriaOpen<frmAbstractWMB>},
        {QStringLiteral("frmDetailedWMB"), &criteriaOpen<frmDetailedWMB>},
        {QStringLiteral("frmBriefWMB"), &criteriaOpen<frmBriefWMB>},
        {QStringLiteral("frmAbstractMBsub"), &criteriaOpen<frmAbstractMBsub>},
        {QStringLiteral("frmDetailedMBSub"), &criteriaOpen<frmDetailedMBSub>},
        {QStringLiteral("frmAbstractWMBSub"), &criteriaOpen<frmAbstractWMBSub>},
        {QStringLiteral("frmDetailedWMBSub"), &criteriaOpen<frmDetailedWMBSub>},
        {QStringLiteral("frmAbstractWcmpRA"), &criteriaOpen<frmAbstractWcmpRA>},
        {QStringLiteral("frmAbstractWcmp"), &criteriaOpen<frmAbstractWcmp>},
        {QStringLiteral("frmAbstractWcmpEst"), &criteriaOpen<frmAbstractWcmpEst>},
        {QStringLiteral("frmAbstractWNSQtycmp"), &criteriaOpen<frmAbstractWNSQtycmp>},
        {QStringLiteral("frmCrEstRateCmp"), &criteriaOpen<frmCrEstRateCmp>},
        {QStringLiteral("frmCrEstCstCmp"), &criteriaOpen<frmCrEstCstCmp>},
        {QStringLiteral("frmCrEstCstLvl"), &criteriaOpen<frmCrEstCstLvl>},
        {QStringLiteral("frmCrEstCstCat"), &criteriaOpen<frmCrEstCstCat>},
        {QStringLiteral("frmCrEstBars"), &criteriaOpen<frmCrEstBars>},
        {QStringLiteral("frmCrActRateCmp"), &criteriaOpen<frmCrActRateCmp>},
        {QStringLiteral("frmCrActCstCmp"), &criteriaOpen<frmCrActCstCmp>},
        {QStringLiteral("frmCrActLvl"), &criteriaOpen<frmCrActLvl>},
        {QStringLiteral("frmCrActCat"), &criteriaOpen<frmCrActCat>},
        {QStringLiteral("frmCrRateCmpGraph"), &criteriaOpen<frmCrRateCmpGraph>},
    };
    // The reference stays valid until the program exits, because the map is static.
    return viewers;
}

} // namespace

ReportCriteriaForm::ReportCriteriaForm(const char* name) : Form(name)
{
    // The key is passed by reference, so comboMatch can change or cancel the keystroke before the
    // combo box sees it.
    cmbProjectID.KeyPress = [](int& key) { comboMatch(key); };
    cmdCancel.Click = on(&ReportCriteriaForm::cmdCancel_Click);
}

void ReportCriteriaForm::Form_Load()
{
    prjFill();
}

void ReportCriteriaForm::prjFill()
{
    // Ordering by rowid lists the projects in the order they were stored.
    const QStringList ids = db::texts(QStringLiteral("select ProjectID from [Projects] order by rowid"));
    // Clearing before adding means that reloading the form does not list any project twice.
    cmbProjectID.Clear();
    cmbProjectID.AddItems(ids);
}

bool ReportCriteriaForm::projectChosen()
{
    // Text made only of spaces counts as blank. Typed text that is not in the list still passes
    // this test.
    if (!cmbProjectID.Text().trimmed().isEmpty()) return true;
    MsgBox(QStringLiteral("Please select a Project."));
    // Focus goes back to the box so the user can pick a project straight away; the false result
    // tells the caller to stop.
    cmbProjectID.SetFocus();
    return false;
}

void ReportCriteriaForm::openChosen(const std::vector<std::pair<const OptionButton*, const char*>>& options,
                                    const char* otherwise)
{
    if (!projectChosen()) return;
    // The vector's order sets priority. For example, with {optA, "frmAbstract"} and {optB,
    // "frmDetailed"} and only optB set, the result is "frmDetailed"; with neither set, it is
    // `otherwise`.
    const char* window = otherwise;
    for (const auto& [option, name] : options)
        if (option->Value()) {
            window = name;
            break;
        }
    // gCaller is set before the open call, so it already points at this form while the report
    // window is created and shown.
    gCaller = this;
    // Window names are plain ASCII literals, so reading them as Latin-1 keeps them unchanged.
    commands::openWindow(QString::fromLatin1(window));
}

void ReportCriteriaForm::cmdCancel_Click()
{
    Unload();
}

ReportSelection ReportCriteriaForm::reportSelection() const
{
    ReportSelection s;
    // The text is returned as it is, without the blank test, so a caller that skips projectChosen
    // can get an empty project.
    s.project = cmbProjectID.Text();
    return s;
}

bool ReportCriteriaForm::reportBuilt(const QString& window)
{
    return criteriaViewers().count(window) > 0;
}

void ReportCriteriaForm::openReport(const QString& window)
{
    const auto& viewers = criteriaViewers();
    const auto it = viewers.find(window);
    // An unknown name shows a message and opens nothing, and the caller gets no other sign of it.
    if (it == viewers.end()) {
        MsgBox(QStringLiteral("Not available in this version"));
        return;
    }
    // This calls the stored criteriaOpen instantiation, which shows that window modally.
    it->second();
}
