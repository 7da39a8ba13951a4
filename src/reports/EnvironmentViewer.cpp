/*
 * Report windows that execute a data-environment command and bind its rows to a report built from
 * a stored definition function. The base class closes any open recordset, takes a selection and
 * narrowing from the subclass's chosen(), executes the command with that narrowing, and hands the
 * source plus selection and footers to the report. ProjectEnvironmentViewer chooses by project ID.
 * LaunchedEnvironmentViewer instead prints the recordset its launcher executed, fills title, date
 * and seven label lines from it, and closes it on unload.
 */
#include "reports/EnvironmentViewer.h"

#include "core/base/Numbers.h"
#include "core/globals.h"
#include "core/ui/ComboBox.h"
#include "core/ui/Label.h"
#include "core/ui/TextBox.h"
#include "core/db/Value.h"
#include "reports/ViewerSelection.h"

using namespace report;

// The definition is kept as a function, so each createReport call builds a fresh definition.
EnvironmentViewer::EnvironmentViewer(const char* name, Options options, QString command,
                                     ReportDefinition (*definition)())
    : ReportViewerForm(name, std::move(options)), command_(std::move(command)), definition_(definition)
{
}

std::unique_ptr<Report> EnvironmentViewer::createReport() { return std::make_unique<Report>(definition_()); }

QString EnvironmentViewer::openerText(const QString& control)
{
    // gCaller is the opening form; with no opener, no control of that name, or a control of
    // another kind, the text is empty.
    const ui::FormBase* opener = gCaller;
    ui::Control* c = opener ? opener->control(control) : nullptr;
    if (auto* label = dynamic_cast<ui::Label*>(c)) return label->Caption();
    if (auto* combo = dynamic_cast<ui::ComboBox*>(c)) return combo->Text();
    if (auto* box = dynamic_cast<ui::TextBox*>(c)) return box->Text();
    return {};
}

double EnvironmentViewer::openerNumber(const QString& control) { return base::val(openerText(control)); }

void EnvironmentViewer::choose(Chosen& c, const QString& column, const db::Value& value) const
{
    const DECommand& cmd = de1().command(command_);
    // the level that holds the column, from the second one down, names it
    QString name = column;
    // For example "Works-ProjectID" gives plain "ProjectID"; a column with no dash stays whole.
    const int dash = column.lastIndexOf(u'-');
    const QString plain = dash < 0 ? column : column.mid(dash + 1);
    // Each call combines one more equality into the selection, so repeated calls narrow together;
    // the formula uses the table-qualified name, the narrowing the plain one.
    c.selection = c.selection && Formula::equals(cmd.table() + u'.' + name, value);
    c.narrowing.emplace_back(plain, value);
}

void EnvironmentViewer::applySettings(Report& report)
{
    DataEnvironment& de = de1();
    DERecordset& rs = de.recordset(command_);
    // An open recordset (state 1) is closed first so the command is executed afresh rather than
    // showing an earlier showing's rows.
    if (rs.State() == 1) rs.Close();
    const Chosen c = chosen();
    de.execute(command_, {}, c.narrowing);
    // The second argument is false only when the subclass marked the showing as printing no line.
    report.setDataSource(de.source(command_, !c.none));
    setSelectionAndFooters(report, c.selection);
}

EnvironmentViewer::Chosen ProjectEnvironmentViewer::chosen() const
{
    Chosen c;
    // With no launcher in the options, the project is read from the opener's cmbProjectID control;
    // otherwise it comes from the launcher's selection.
    const QString project = options().launcher.isEmpty() ? openerText(QStringLiteral("cmbProjectID"))
                                                         : openerSelection().project;
    choose(c, QStringLiteral("ProjectID"), textValue(project));
    return c;
}

LaunchedEnvironmentViewer::LaunchedEnvironmentViewer(const char* name, QString caption, QString command,
                                                     ReportDefinition (*definition)(), QString title)
    : EnvironmentViewer(name, {.caption = std::move(caption), .groupTree = false, .selectionDialog = false},
                        std::move(command), definition),
      title_(std::move(title))
{
}

void LaunchedEnvironmentViewer::execute(const QString& command, const QString& project)
{
    // The project is the command's only parameter; the recordset stays open for the showing to
    // read.
    de1().execute(command, db::Value(project));
}

void LaunchedEnvironmentViewer::applySettings(Report& report)
{
    DERecordset& rs = de1().recordset(command());
    // A closed recordset, never executed or closed at unload, leaves the report with an empty row
    // set.
    if (rs.State() == 1) report.setDataSource(de1().source(command()));
    else report.setRows(RowSet{});
    if (title_.isEmpty()) return; // the layout's own texts, with no footer lines
    setFooterTexts(report);
    // set at every showing, so that a second showing carries its own project
    const bool project = rs.State() == 1 && !(rs.Bof() && rs.Eof());
    if (project) rs.MoveFirst();
    report.setText(QStringLiteral("title"), project ? title_ + rs.Fields(QStringLiteral("ProjectName")).toString()
                                                    : QStringLiteral("ABSTRACT OF ESTIMATE FOR A"));
    bool dated = false; // not every such report prints the date
    // Every object of every section is checked for the date role.
    for (const Section& sec : report.definition().sections)
        for (const ReportObject& o : sec.objects) dated = dated || o.role == QLatin1String("date");
    if (!dated) return setLabels(report);
    // Without a project row the date is a null QDate and only the bare "Date :" prints.
    const QDate doe = project ? rs.Fields(QStringLiteral("doe")).toDate() : QDate();
    report.setText(QStringLiteral("date"), project ? QStringLiteral("Date : ") + db::formatShortDate(doe)
                                                   : QStringLiteral("Date :"));
    setLabels(report);
}

void LaunchedEnvironmentViewer::setLabels(Report& report)
{
    const QString* labels[] = {&gRptLabel1, &gRptLabel2, &gRptLabel3, &gRptLabel4,
                               &gRptLabel5, &gRptLabel6, &gRptLabel7};
    // lblb1 to lblb7 receive gRptLabel1 to gRptLabel7 in order.
    for (int i = 0; i < 7; ++i) report.setText(QStringLiteral("lblb%1").arg(i + 1), *labels[i]);
}

void LaunchedEnvironmentViewer::Form_Unload(int& cancel)
{
    // The unload is never cancelled; closing the recordset frees the command for the launcher's
    // next execution.
    cancel = 0;
    DERecordset& rs = de1().recordset(command());
    if (rs.State() == 1) rs.Close();
}
