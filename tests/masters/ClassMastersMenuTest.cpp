// The Masters commands of the opening types, floors, project groups and types and
// the rate percentages: built, allowed with the masters right, each opening its
// window modally and empty.
#include "MastersFixture.h"

#include "app/Commands.h"
#include "masters/frmRatesPer.h"

using namespace ui;

// Adds nothing to MastersTest.
class ClassMastersMenu : public MastersTest {};

TEST_F(ClassMastersMenu, TheCommandsOpenTheirWindowsEmpty)
{
    // A Masters command, the window it opens and the caption that window must show.
    struct Row {
        const char* command;
        const char* window;
        const char* caption;
    };
    const Row rows[] = {
        {"mnuStructures", "frmStructures", "Openings"},
        {"mnuSections", "frmSections", "Floors"},
        {"mnuPG", "frmPG", "Project Groups"},
        {"mnuPTypes", "frmType", "Project Types"},
        {"mnuRates", "frmRatesPer", "Rates"},
    };
    // One work type, so the rates window's type list reads "All Items|RCC".
    TestData::insert(QStringLiteral("Work Types"), {{"TypeID", 1}, {"TypeName", "RCC"}});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.window);
        // The command is allowed only with the masters right; the right is left off when
        // openWindow runs below.
        gRightMasters = true;
        EXPECT_TRUE(commands::available(QString::fromLatin1(r.command)));
        EXPECT_TRUE(commands::allowed(QString::fromLatin1(r.command)));
        gRightMasters = false;
        EXPECT_FALSE(commands::allowed(QString::fromLatin1(r.command)));

        bool shown = false;
        // Registered before openWindow, so it runs during the modal show; the exit click ends the
        // modal run.
        runtime.onModal(QString::fromLatin1(r.window), [&](FormBase& f) {
            shown = true;
            EXPECT_EQ(f.Caption(), r.caption);
            EXPECT_TRUE(f.Visible());
            // Every window in the table except frmRatesPer is a MasterForm; the reference cast
            // throws if another kind appears.
            if (auto* m = dynamic_cast<MasterForm*>(&f)) {
                EXPECT_EQ(m->config().keyBox->Text(), "");
                click(m->cmdExit);
            } else {
                auto& rates = dynamic_cast<frmRatesPer&>(f);
                EXPECT_EQ(listOf(rates.cmbTypeID), "All Items|RCC");
                EXPECT_EQ(rates.cmbTypeID.Text(), "");
                click(rates.cmdExit);
            }
        });
        commands::openWindow(QString::fromLatin1(r.window));
        EXPECT_TRUE(shown);
        // The window last run modally is the one this command opened.
        EXPECT_EQ(runtime.modalRuns().back(), r.window);
    }
}
