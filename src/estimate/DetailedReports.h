// The detailed estimates and the schedules of bars the criteria window opens.
#pragma once

#include "estimate/EstimateReportForm.h"

// A detailed estimate or schedule of bars: the estimate frame, titled by its kind. A
// schedule is narrowed to the steel work's rows when the rate column asks for bars.
class LineReportForm : public EstimateReportForm {
public:
    LineReportForm(const char* name, estimate::ReportLayout layout, QString scheduleTitle = {});

protected:
    void applySettings(report::Report& report) override;

private:
    QString scheduleTitle_; // empty: a detailed estimate, titled by its rate
};

class frmDetailed : public LineReportForm { public: frmDetailed(); };
class frmDetailedNS : public LineReportForm { public: frmDetailedNS(); };
class frmDetailedW : public LineReportForm { public: frmDetailedW(); };
class frmDetailedWNS : public LineReportForm { public: frmDetailedWNS(); };
class frmAbstractSB : public LineReportForm { public: frmAbstractSB(); };
class frmDetailedSB : public LineReportForm { public: frmDetailedSB(); };
class frmBriefSB : public LineReportForm { public: frmBriefSB(); };
