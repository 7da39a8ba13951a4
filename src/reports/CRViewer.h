// The report viewer control and the window every report viewer is made from.
//
// CRViewer shows the pages of a report: page navigation, zoom, text search, print,
// export to PDF, the record-selection dialog, refresh, and the tree of the report's
// groups beside the pages. ReportViewerForm is the one base of the report windows: a
// member names its caption, border and viewer commands, makes its report object and
// adds its own settings; the base runs the showing steps, keeps the viewer filling the
// window and, when the engine fails, shows the error's description and closes.
#pragma once

#include "core/ReportSelection.h"
#include "core/ui/Controls.h"
#include "core/ui/Form.h"
#include "engine/Report.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;

class ViewerWidget;

class CRViewer : public ui::Control {
public:
    CRViewer();
    ~CRViewer() override;

    // The report shown; the viewer does not own it.
    void setReportSource(report::Report* report);
    report::Report* ReportSource() const { return report_; }

    // Lays the report out (reading its rows when it has none) and shows the first page.
    // Engine errors (report::Error) are thrown to the caller.
    void ViewReport();
    // Per cent of the printed size on the screen (1 to 400).
    void Zoom(int percent);
    int ZoomLevel() const { return zoom_; }

    // Pages, counted from 1.
    int CurrentPageNumber() const { return page_ + 1; }
    int PageCount() const;
    void ShowFirstPage();
    void ShowLastPage();
    void ShowNextPage();
    void ShowPreviousPage();
    void ShowNthPage(int n);

    // Finds the next printed text holding `text` (without regard to case), from the
    // current find onwards, and shows its page; false when the report has none.
    bool SearchForText(const QString& text);
    std::optional<report::RenderedReport::Hit> searchHit() const { return hit_; }

    // The toolbar commands. Each asks what it needs through the runtime (a file name,
    // a formula, a printer); a cancelled question does nothing. Export offers the
    // window's document name in the folder last exported to.
    void PrintReport();
    void ExportReport();
    void SelectionDialog();
    void RefreshReport();

    // Which commands the window offers (fixed when the window is designed; the
    // refresh command may be switched on after showing).
    bool groupTreeVisible() const { return groupTree_; }
    void setGroupTreeVisible(bool on);
    bool selectionDialogEnabled() const { return selection_; }
    void setSelectionDialogEnabled(bool on);
    bool exportEnabled() const { return export_; }
    void setExportEnabled(bool on);
    bool refreshEnabled() const { return refresh_; }
    void setRefreshEnabled(bool on);

    // The groups beside the pages; choosing one shows the page it starts on.
    const std::vector<report::GroupNode>& groupTree() const;
    void showGroup(const report::GroupNode& node);

    // What the viewer shows now: the current page at the current zoom.
    QImage pageImage() const;
    // Every page laid out and kept, for callers that read the pages' contents; the viewer
    // itself keeps only the page it shows.
    const report::RenderedReport* rendered() const;

    bool canFocus() const override { return false; }

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetState() override;
    void syncWidget() override;

private:
    friend class ViewerWidget;
    void showPage(int index);
    void setPages(std::shared_ptr<const report::PagedReport> pages);
    const report::Page& shownPage() const; // the current page, laid out again when it changes
    ViewerWidget* view() const;

    report::Report* report_ = nullptr;
    std::shared_ptr<const report::PagedReport> pages_;
    mutable std::shared_ptr<const report::RenderedReport> all_;
    struct Shown {
        int page = -1;
        report::Page items;
        int zoom = 0;
        qint64 palette = 0;
        QImage image;
    };
    mutable Shown shown_;
    int page_ = 0;
    int zoom_ = 100;
    bool groupTree_ = true;
    bool selection_ = true;
    bool export_ = true;
    bool refresh_ = false;
    QString search_;
    std::optional<report::RenderedReport::Hit> hit_;
};

// The base of every report window.
class ReportViewerForm : public ui::Form {
public:
    struct Options {
        QString caption;          // the report's title
        bool fixedBorder = false; // fixed single border, no minimize or maximize button
        bool groupTree = true;
        bool selectionDialog = true;
        bool exportEnabled = true;
        bool refresh = false;   // switch the refresh command on after showing
        bool zoomFirst = false; // set the zoom before showing the report
        // The window the viewer always takes its selection from, when it has one; else
        // the window that opened it (gCaller).
        QString launcher{};
    };

    ReportViewerForm(const char* name, Options options);
    ~ReportViewerForm() override;

    CRViewer CRViewer1;

    // The window's report object: made on the first load, kept for the run.
    report::Report* reportObject() const { return report_.get(); }
    const Options& options() const { return opt_; }
    // What an exported file is named after: the report's caption, and what a member adds.
    virtual QString documentName() const { return Caption(); }

protected:
    // The member's report object, made once.
    virtual std::unique_ptr<report::Report> createReport() = 0;
    // The member's own settings at each showing: selection formula, texts, sections,
    // formula fields, rows handed in.
    virtual void applySettings(report::Report& report) {}
    // The organisation's two page-footer lines, as they stand now, into the texts
    // "footer1" and "footer2".
    static void setFooterTexts(report::Report& report);
    // The project's name from [Projects]; none when no project has that ID.
    static std::optional<QString> projectName(const QString& project);
    // What to print, as the opener chose it now: the launcher's loaded window, else
    // gCaller; nothing chosen when that window is not a selection source.
    ReportSelection openerSelection() const;
    // A selection built from the opener's values (none set when it is empty), then the
    // footer lines.
    static void setSelectionAndFooters(report::Report& report, const report::Formula& selection);

    void design() override;

public:
    // The showing steps; the viewer filling the window.
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    // Esc closes the window, as its close box does.
    void Form_KeyPress(int& key) override;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

private:
    void holdSize();

    Options opt_;
    std::optional<QSize> kept_; // the size a fixed border keeps, once the shown window has it
    bool holding_ = false;
    std::unique_ptr<report::Report> report_;
    bool failed_ = false;
};

