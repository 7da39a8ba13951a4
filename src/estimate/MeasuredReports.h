// The report windows of the measurement book, of the sub-contracted works, of the rate
// comparisons, and the work order of a tender: each is one
// descriptor over the estimate report frame.
#pragma once

#include "estimate/EstimateReportForm.h"

class frmAbstractMB : public EstimateReportForm { public: frmAbstractMB(); };
class frmDetailedMB : public EstimateReportForm { public: frmDetailedMB(); };
class frmBriefMB : public EstimateReportForm { public: frmBriefMB(); };
class frmAbstractWMB : public EstimateReportForm { public: frmAbstractWMB(); };
class frmDetailedWMB : public EstimateReportForm { public: frmDetailedWMB(); };
class frmBriefWMB : public EstimateReportForm { public: frmBriefWMB(); };

class frmAbstractMBsub : public EstimateReportForm { public: frmAbstractMBsub(); };
class frmDetailedMBSub : public EstimateReportForm { public: frmDetailedMBSub(); };
class frmAbstractWMBSub : public EstimateReportForm { public: frmAbstractWMBSub(); };
class frmDetailedWMBSub : public EstimateReportForm { public: frmDetailedWMBSub(); };
class frmAbstractWcmpRA : public EstimateReportForm { public: frmAbstractWcmpRA(); };
class frmAbstractWcmp : public EstimateReportForm { public: frmAbstractWcmp(); };
class frmAbstractWcmpEst : public EstimateReportForm { public: frmAbstractWcmpEst(); };

class frmAbstractWNSWO : public EstimateReportForm { public: frmAbstractWNSWO(); };
