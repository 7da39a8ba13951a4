/*
 * Lets the user pick a project and what to compare by, then opens the comparison window named for
 * that choice. reportChoice maps the combo text to a window name. cmdRep_Click requires a project
 * accepted by projectChosen. For the three material and labour comparisons, it runs a command for
 * the project through the environment viewer and opens the window directly. Every other comparison
 * goes through openReport.
 */
#include "estimate/frmEstCr2.h"

#include "core/KeyRoutines.h"
#include "core/Openers.h"
#include "core/globals.h"
#include "reports/EnvironmentViewer.h"

using namespace ui;

frmEstCr2::frmEstCr2() : ReportCriteriaForm("frmEstCr2")
{
    cmbCmp.KeyPress = [](int& key) { comboMatch(key); };
    cmdRep.Click = on(&frmEstCr2::cmdRep_Click);
}

const QStringList& frmEstCr2::compareItems()
{
    static const QStringList items{QStringLiteral("Contract Rate"), QStringLiteral("Estimated Rate"),
                                   QStringLiteral("Labour"),        QStringLiteral("Material"),
                                   QStringLiteral("Material & Labour"), QStringLiteral("Quantity"),
                                   QStringLiteral("RA Rate")};
    return items;
}

void frmEstCr2::design()
{
    setCaption(QStringLiteral("Comparisons"));
    build({
        {Label1, "Label1", QStringLiteral("&Project ID"), {150, 180, 1200, 255}, 0},
        {cmbProjectID, "cmbProjectID", {}, {1400, 150, 3000, 315}, 1, FillOrder},
        {Label2, "Label2", QStringLiteral("Compare &By"), {150, 600, 1200, 255}, 2},
        {cmbCmp, "cmbCmp", {}, {1400, 570, 3000, 315}, 3, FillOrder},
        {cmdRep, "cmdRep", QStringLiteral("&Compare"), {1400, 1100, 1400, 390}, 4},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), {3000, 1100, 1400, 390}, 5, Cancel},
    });
    // No default text is set. An empty box therefore falls through reportChoice to
    // frmAbstractWcmp, as do "Contract Rate" and any typed text that is not in the table.
    cmbCmp.AddItems(compareItems());
    setClientSize(4600, 1700);
}

void frmEstCr2::Form_Activate()
{
    setBackColor(gBgColor);
}

QString frmEstCr2::reportChoice() const
{
    // The texts are compared whole and with case, so "Material" never matches "Material & Labour",
    // whichever order the rows are in.
    const std::pair<const char*, const char*> routes[] = {
        {"Material & Labour", "rptMLcmp"},
        {"Material", "rptMcmp"},
        {"Labour", "rptLcmp"},
        {"Quantity", "frmAbstractWNSQtycmp"},
        {"Estimated Rate", "frmAbstractWcmpEst"},
        {"RA Rate", "frmAbstractWcmpRA"},
    };
    const QString by = cmbCmp.Text();
    for (const auto& [text, window] : routes)
        if (by == QLatin1String(text)) return QString::fromLatin1(window);
    return QStringLiteral("frmAbstractWcmp");
}

void frmEstCr2::cmdRep_Click()
{
    if (!projectChosen()) return;
    const QString window = reportChoice();
    // the comparisons with the measurement book print the command executed for the project
    const std::pair<const char*, const char*> bound[] = {
        {"rptMLcmp", "cmdMLcmp"}, {"rptMcmp", "cmdMcmp"}, {"rptLcmp", "cmdLcmp"}};
    // Only these three windows take the command path. Any other window reaches openReport at the
    // end.
    for (const auto& [report, command] : bound)
        if (window == QLatin1String(report)) {
            LaunchedEnvironmentViewer::execute(QString::fromLatin1(command), cmbProjectID.Text());
            commands::openWindow(window);
            return;
        }
    openReport(window);
}
