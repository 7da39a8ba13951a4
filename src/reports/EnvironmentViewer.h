// The report windows fed by a command of the data environment. Each showing closes the
// command's recordset if a showing left it open, executes the command afresh (reading
// only the rows its selection prints, where it names them), hands the flattened rows to
// the report, sets the selection from its opener's values and the footer lines.
#pragma once

#include "reports/CRViewer.h"
#include "engine/DataEnvironment.h"

class EnvironmentViewer : public ReportViewerForm
{
public:
    EnvironmentViewer(const char* name, Options options, QString command, report::ReportDefinition (*definition)());

protected:
    // What a showing prints: the selection, and the same values bound into the command's
    // levels. `none` prints no line.
    struct Chosen {
        report::Formula selection;
        report::DENarrowing narrowing;
        bool none = false;
    };
    virtual Chosen chosen() const { return {}; }

    // The opener's control of that name read as its default value: the text of a combo
    // or text box, the caption of a label; empty when there is none.
    static QString openerText(const QString& control);
    // The same read as a number, as a caption's leading number reads.
    static double openerNumber(const QString& control);
    // A field of the command's table equal to a value, bound both ways.
    void choose(Chosen& c, const QString& column, const db::Value& value) const;

    std::unique_ptr<report::Report> createReport() override;
    void applySettings(report::Report& report) override;
    const QString& command() const { return command_; }

private:
    QString command_;
    report::ReportDefinition (*definition_)();
};

// The project's statements and analyses: the opener's project.
class ProjectEnvironmentViewer : public EnvironmentViewer
{
public:
    using EnvironmentViewer::EnvironmentViewer;

protected:
    Chosen chosen() const override;
};

// The reports a launcher shows after executing their command for one project: each
// showing prints the recordset as the launcher left it, with the title and date of the
// project it holds (the layout's texts when it holds none), and closing the window
// closes the recordset, so that the launcher can execute the command again.
class LaunchedEnvironmentViewer : public EnvironmentViewer
{
public:
    // `title` is followed by the project's name; empty, the layout's title stays.
    LaunchedEnvironmentViewer(const char* name, QString caption, QString command,
                              report::ReportDefinition (*definition)(), QString title = {});

    // What a launcher does: executes the command for the project, refused while the
    // recordset of an earlier showing is open.
    static void execute(const QString& command, const QString& project);

    void Form_Unload(int& cancel) override;

protected:
    void applySettings(report::Report& report) override;

private:
    // The seven lines closing a project.
    static void setLabels(report::Report& report);
    QString title_;
};
