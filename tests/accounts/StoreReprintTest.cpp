// The material statements window and the reprint windows of payments, orders,
// receptions and requests: the lists each fills and when, what its buttons hand the
// viewers, and the delete of a document with its lines.
#include "works/WorksFixture.h"

#include "accounts/frmRMS.h"
#include "app/Commands.h"
#include "core/Openers.h"
#include "core/ReportSelection.h"
#include "core/globals.h"
#include "reports/CRViewer.h"
#include "reports/engine/Report.h"

#include <functional>

using namespace ui;

class StoreReprints : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        runtime.setNow(QDateTime(QDate(2009, 3, 7), QTime(9, 0)));
        addProject("P");
        addProject("O'NEIL");
        addProject("10");
    }

    // Opens a window from its menu command and drives it; it is closed afterwards.
    template <class T>
    void fromMenu(const char* command, const std::function<void(T&)>& body)
    {
        ASSERT_TRUE(commands::available(QString::fromLatin1(command))) << command;
        bool shown = false;
        runtime.onModal<T>([&](T& f) {
            shown = true;
            body(f);
            if (f.loaded())
                click(f.cmdCancel);
        });
        commands::openWindow(commands::find(QString::fromLatin1(command))->window);
        EXPECT_TRUE(shown) << command;
    }

    static QStringList itemsOf(const ComboBox& box)
    {
        QStringList items;
        for (int i = 0; i < box.ListCount(); ++i)
            items << box.List(i);
        return items;
    }
};

// ---- material statements ------------------------------------------------------------

namespace {

struct StatementButton {
    CommandButton frmRMS::*button;
    const char* viewer;
    bool setsCaller;
};

const StatementButton kStatementButtons[] = {
    {&frmRMS::cmdOK, "frmCrMS1", true},        {&frmRMS::cmdAcMat, "frmCrAcPMat", false},
    {&frmRMS::cmdAcSup, "frmCrAcPSup", false}, {&frmRMS::cmdReqPnd, "frmCrReqPnd", true},
    {&frmRMS::cmdOrdOut, "frmCrOrdOut", true},
};

} // namespace

TEST_F(StoreReprints, MaterialStatementsOpenEachViewerWithTheProjectInTheBoxThen)
{
    for (const char* command : {"mnuRMS", "mnuRMS1"}) {
        fromMenu<frmRMS>(command, [&](frmRMS& f) {
            EXPECT_EQ(f.Caption(), "Material Statement");
            EXPECT_EQ(itemsOf(f.cmbProjectID), QStringList({"10", "O'NEIL", "P"}));
            EXPECT_EQ(f.cmbProjectID.Text(), "");
            for (const StatementButton& b : kStatementButtons) {
                QStringList seen;
                commands::setOpener(QString::fromLatin1(b.viewer), [&] {
                    // what the viewer reads: the window of that name, loaded
                    for (const FormBase* w : allForms())
                        if (w->loaded() && w->Name() == "frmRMS")
                            seen << reportSelectionOf(w).value_or(ReportSelection{}).project;
                    EXPECT_EQ(gCaller == &f, b.setsCaller) << b.viewer;
                });
                for (const char* project : {"P", "O'NEIL", "10"}) {
                    gCaller = nullptr;
                    choose(f.cmbProjectID, QString::fromLatin1(project));
                    click(f.*b.button);
                }
                EXPECT_EQ(seen, QStringList({"P", "O'NEIL", "10"})) << b.viewer;
                commands::setOpener(QString::fromLatin1(b.viewer), {});
            }
        });
    }
}

// The viewer itself, opened by the button: its selection is the project of the box.
TEST_F(StoreReprints, MaterialWiseStatementSelectsTheChosenProject)
{
    QStringList formulas;
    runtime.onModal("frmCrAcPMat", [&](FormBase& v) {
        formulas << dynamic_cast<ReportViewerForm&>(v).reportObject()->selectionFormula();
    });
    fromMenu<frmRMS>("mnuRMS1", [&](frmRMS& f) {
        choose(f.cmbProjectID, QStringLiteral("O'NEIL"));
        click(f.cmdAcMat);
        choose(f.cmbProjectID, QStringLiteral("P"));
        click(f.cmdAcMat);
    });
    EXPECT_EQ(formulas, QStringList({"{Projects.ProjectID} = 'O''NEIL'", "{Projects.ProjectID} = 'P'"}));
}
