// A report object: one definition, the settings its window makes on it (sections and
// objects shown or hidden, texts, fills, formula fields, the record selection), and the
// pages it lays out from the rows of its data source. The window keeps the object for
// the run and sets it again at every showing; discardSavedData() makes the next
// rendering read the rows afresh.
#pragma once

#include "engine/DataSource.h"
#include "engine/Formula.h"
#include "engine/Pages.h"
#include "engine/ReportDefinition.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

class QPrinter;

namespace report {

// Rows read for a report, kept for its later layings out: by the source in print order,
// or in memory.
struct SavedRows {
    std::shared_ptr<const OrderedRows> ordered;
    std::shared_ptr<const RowSet> rows;
    std::vector<int> summed; // the fields they hold summed (FetchRequest::summed)
};

class Report {
public:
    explicit Report(ReportDefinition definition);
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const ReportDefinition& definition() const { return def; }
    QString name() const { return def.name; }

    // Sections by name ("Section10"); an unknown name throws Error.
    void setSectionVisible(const QString& name, bool visible);
    bool sectionVisible(const QString& name) const;

    // Objects by role: every object carrying the role; an unknown role throws Error.
    void setObjectVisible(const QString& role, bool visible);
    bool objectVisible(const QString& role) const; // true when any object of the role shows
    void setText(const QString& role, const QString& text); // text objects
    QString text(const QString& role) const;
    void setFill(const QString& role, Colour colour); // boxes
    Colour fill(const QString& role) const;
    void setPicture(const QString& role, const QImage& image);
    void setChart(const QString& role, const ChartTable& table);

    // Formula fields by 1-based index or by name. The empty text makes the field empty.
    // A text that does not parse, or names a table the report does not read, throws
    // FormulaError and leaves the field as it was.
    void setFormulaText(int index, const QString& text);
    void setFormulaText(const QString& name, const QString& text);
    QString formulaText(int index) const; // canonical text
    int formulaCount() const { return int(def.formulas.size()); }

    // The record selection; its canonical text is read back. Refused as above.
    void setSelectionFormula(const QString& text);
    void setSelection(const Formula& formula); // built from values (Formula::equals ...)
    QString selectionFormula() const;

    // Rows come from gConn (the default) or from elsewhere.
    void setDataSource(std::shared_ptr<DataSource> source);
    void setRows(RowSet rows); // rows handed in
    std::shared_ptr<DataSource> dataSource() const { return source; }

    // Forget the rows and pages of an earlier rendering.
    void discardSavedData();
    bool hasSavedData() const { return saved.rows || saved.ordered; }

    // The date a print-date field shows (today unless set).
    void setPrintDate(const QDate& date) { printDate = date; invalidate(); }

    // Reads the rows if needed and lays the report out, keeping a few points to lay any
    // page out again from rather than the pages. Shared: it stays valid after the report
    // is changed or discarded. Throws Error.
    std::shared_ptr<const PagedReport> paged();
    // Every page laid out and kept, for callers that read the pages' contents.
    const RenderedReport& render();
    std::shared_ptr<const RenderedReport> renderShared();

    // Output, each page painted as it is laid out.
    void exportPdf(const QString& path);
    void print(QPrinter& printer, int firstPage = 0, int lastPage = 0);

    // The fields every part of the report reads, shown or not, the selection applied. A
    // rendering asks its data source only for those of the parts it prints.
    FetchRequest fetchRequest() const;

private:
    void invalidate()
    {
        pages.reset();
        rendered.reset();
    }
    std::vector<ReportObject*> objectsOf(const QString& role);
    std::vector<const ReportObject*> objectsOf(const QString& role) const;
    Formula checked(const QString& text) const; // parsed, with its tables checked

    ReportDefinition def;
    Formula selection;
    std::shared_ptr<DataSource> source;
    SavedRows saved; // fetched rows, kept until discarded
    std::vector<Formula::FieldName> savedFields; // the columns they hold
    std::shared_ptr<const PagedReport> pages;
    std::shared_ptr<const RenderedReport> rendered;
    QDate printDate;
};

// Lays a report out from a definition (the engine's core, used by Report::paged): from
// the rows saved, or else from rows fetched from `source` for `request` and saved.
std::shared_ptr<const PagedReport> layOut(const ReportDefinition& def, const FetchRequest& request,
                                          DataSource& source, SavedRows& saved, const QDate& printDate);

} // namespace report
