// What a report viewer prints, as the window that opened it chose it. A save dialog or
// a reprint window is a selection source: the viewer takes it from gCaller (or from
// its fixed launcher) and reads the project, the party, the document and the dates
// from here rather than from the window's controls.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace ui {
class FormBase;
}

struct ReportSelection {
    QString project;
    QString tender;   // a contract bill's work order
    QString party;    // contractor, supplier or account holder
    QString category; // payment category
    QString account;
    // The chosen document's internal number (0: none chosen), and the number its
    // users know it by where that is a text of its own (bills).
    long document = 0;
    QString number;
    std::optional<QDate> from, to;
};

class ReportSelectionSource {
public:
    virtual ~ReportSelectionSource() = default;
    virtual ReportSelection reportSelection() const = 0;
};

// The selection of a window that is a selection source; nothing for another window or
// for none.
std::optional<ReportSelection> reportSelectionOf(const ui::FormBase* window);
