// Opening a report viewer from the window that chose what it prints, as its button does,
// and reading back what the viewer selected and printed. A stand-in window takes the
// place of an opener not built in this program; it is a report selection source named
// as the opener is.
#pragma once

#include "core/Openers.h"
#include "core/ReportSelection.h"
#include "core/globals.h"
#include "core/ui/Form.h"
#include "reports/CRViewer.h"

#include "support/app/WindowTest.h"
#include "support/ui/TestRuntime.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <functional>
#include <optional>

namespace viewer_test {

inline const char* const kOpenerNames[] = {"frmRPO", "frmRPRec", "frmRMS", "frmPRecSaveInfo", "frmPOSaveInfo",
                                           "frmPReqSaveInfo", "frmRCB", "frmRSB", "frmRAB", "frmRPayments",
                                           "frmPayments", "frmABPaymentInfo"};

template <int N>
class StandIn : public ui::Form, public ReportSelectionSource {
public:
    StandIn() : Form(kOpenerNames[N]) {}
    ReportSelection chosen;
    ReportSelection reportSelection() const override { return chosen; }
};

using frmRPO = StandIn<0>;
using frmRPRec = StandIn<1>;
using frmRMS = StandIn<2>;
using frmPRecSaveInfo = StandIn<3>;
using frmPOSaveInfo = StandIn<4>;
using frmPReqSaveInfo = StandIn<5>;
using frmRCB = StandIn<6>;
using frmRSB = StandIn<7>;
using frmRAB = StandIn<8>;
using frmRPayments = StandIn<9>;
using frmPayments = StandIn<10>;
using frmABPaymentInfo = StandIn<11>;

// What one showing selected and printed.
struct Shown {
    QString caption;
    QString formula;
    report::RenderedReport pages;
    bool maximized = false, sizable = false, zoom100 = false;
    std::function<bool(const QString&)> sectionVisible;

    std::vector<QString> texts(const QString& role) const
    {
        std::vector<QString> out;
        for (auto& p : pages.pages)
            for (auto& t : p.textsOf(role)) out.push_back(t);
        return out;
    }
    QString joined(const QString& role) const
    {
        QStringList l;
        for (auto& t : texts(role)) l << t;
        return l.join(u'|');
    }
};

// Opens `viewer` by name as its opener's button does (gCaller set to `opener` when given);
// `look` may write the pages to PDF while the viewer is open.
inline Shown openViewer(ui::TestRuntime& runtime, const QString& viewer, ui::FormBase* opener,
                        const std::function<void(ReportViewerForm&)>& look = {})
{
    Shown s;
    bool ran = false;
    runtime.onModal(viewer, [&](ui::FormBase& f) {
        ran = true;
        auto& v = dynamic_cast<ReportViewerForm&>(f);
        s.caption = v.Caption();
        s.formula = v.reportObject()->selectionFormula();
        s.pages = *v.CRViewer1.rendered();
        s.maximized = v.WindowState() == ui::vbMaximized;
        s.sizable = v.windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
        s.zoom100 = v.CRViewer1.ZoomLevel() == 100;
        report::Report* r = v.reportObject();
        std::map<QString, bool> shown;
        for (auto& sec : r->definition().sections) shown[sec.name] = r->sectionVisible(sec.name);
        s.sectionVisible = [shown](const QString& name) { return shown.at(name); };
        if (look) look(v);
    });
    if (opener) gCaller = opener;
    commands::openWindow(viewer);
    EXPECT_TRUE(ran) << viewer.toStdString();
    return s;
}

// Writes the viewer's pages to a PDF and turns them into PNG pages; with
// CORVANTIS_KEEP_PAGES set, both are kept there to be looked at.
inline void pdfPages(ReportViewerForm& v, const QString& name)
{
    const QString keep = qEnvironmentVariable("CORVANTIS_KEEP_PAGES");
    const QString dir = keep.isEmpty() ? QDir::tempPath() + "/corvantis-viewer-pages" : keep;
    QDir().mkpath(dir);
    const QString pdf = dir + "/" + name + ".pdf";
    // Pages of an earlier run (perhaps numbered with another width) would be counted.
    for (const QString& old : QDir(dir).entryList({name + "-*.png"}, QDir::Files))
        QFile::remove(dir + "/" + old);
    v.reportObject()->exportPdf(pdf);
    QProcess ppm;
    ppm.start("pdftoppm", {"-png", "-r", "70", pdf, dir + "/" + name});
    ASSERT_TRUE(ppm.waitForFinished(60000));
    const QStringList pngs = QDir(dir).entryList({name + "-*.png"}, QDir::Files);
    EXPECT_EQ(pngs.size(), v.CRViewer1.PageCount()) << name.toStdString();
}

} // namespace viewer_test
