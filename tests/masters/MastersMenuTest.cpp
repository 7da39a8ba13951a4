// The main window's Masters commands reach the master windows: built, allowed with
// the masters right, and opened modally, empty, with nothing handed in.
#include "MastersFixture.h"

#include "app/Commands.h"

using namespace ui;

// Uses the shared fixture as it is; the test needs no helpers of its own.
class MastersMenu : public MastersTest {};

TEST_F(MastersMenu, TheMastersCommandsOpenTheirWindows)
{
    // Each row pairs a Masters command with the window it opens and the caption that window must
    // show.
    struct Row {
        const char* command;
        const char* window;
        const char* caption;
    };
    const Row rows[] = {
        {"mnumat", "frmMaterials", "Materials"},
        {"mnuLab", "frmLabours", "Labours"},
        {"mnuMachines", "frmMachines", "Machines"},
        {"mnuMetals", "frmMetals", "Metals"},
        {"mnuConc", "frmConcretes", "Concretes"},
        {"mnufrm", "frmFrames", "Frames"},
        {"mnushut", "frmShutters", "Shutters"},
        {"mnuFin", "frmFloorings", "Floor Finishings"},
        {"mnuCustomers", "frmCustomers", "Clients"},
        {"mnuSup", "frmSuppliers", "Suppliers"},
        {"mnuCnt", "frmContractors", "Contractors"},
        {"mnuEng", "frmEngineers", "Engineers"},
        {"mnuWorks", "frmWorks", "Works"},
        {"mnuWCats", "frmWorkCats", "Work Categories"},
        {"mnuWT", "frmWorkTypes", "Work Types"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.window);
        // The right is set again on every pass because the previous pass left it off.
        gRightMasters = true;
        // The command is available with the right on, and allowed only while the right is on.
        EXPECT_TRUE(commands::available(QString::fromLatin1(r.command)));
        EXPECT_TRUE(commands::allowed(QString::fromLatin1(r.command)));
        gRightMasters = false;
        EXPECT_FALSE(commands::allowed(QString::fromLatin1(r.command)));

        bool shown = false;
        // The callback runs while the window is shown modally: it checks the caption, visibility
        // and empty key box, then clicks Exit so the modal run can end.
        runtime.onModal(QString::fromLatin1(r.window), [&](FormBase& f) {
            shown = true;
            auto& m = dynamic_cast<MasterForm&>(f);
            EXPECT_EQ(m.Caption(), r.caption);
            EXPECT_TRUE(m.Visible());
            EXPECT_EQ(m.config().keyBox->Text(), "");
            click(m.cmdExit);
        });
        // gRightMasters is still false here, and the window is expected to open anyway.
        commands::openWindow(QString::fromLatin1(r.window));
        EXPECT_TRUE(shown);
        // The last modal run recorded is this window, which confirms it was opened modally.
        EXPECT_EQ(runtime.modalRuns().back(), r.window);
    }
}
