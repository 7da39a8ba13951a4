/*
 * Sets up and undoes the state every window test shares. SetUp builds the UI base before the data
 * file, and TearDown closes the data file before resetting globals. The data home is restored only
 * when homeInTestFolder changed it.
 */
#include "support/app/WindowTest.h"

#include "app/Commands.h"
#include "core/Passwords.h"
#include "core/globals.h"
#include "projects/frmPDetails.h"

void WindowTest::SetUp()
{
    ui::UiTest::SetUp();
    commands::installBuiltWindows();
    commands::resetOpeners();
    frmPDetails::resetTargets();
    resetGlobals();
    grantAllRights();
    pw::setHashLimits(pw::minimumHashLimits());
    data_ = std::make_unique<TestDataFile>();
}

void WindowTest::TearDown()
{
    ui::UiTest::TearDown();
    commands::resetOpeners();
    frmPDetails::resetTargets();
    data_.reset();
    if (savedHome_) {
        qputenv("CORVANTIS_HOME", *savedHome_);
        savedHome_.reset();
    }
    resetGlobals();
}

void WindowTest::grantAllRights(bool granted)
{
    for (const auto& right : pw::rightColumns())
        *right.variable = granted;
}

QString WindowTest::homeInTestFolder()
{
    // Only the first call saves the old value, so calling this twice still restores the home the
    // test began with.
    if (!savedHome_)
        savedHome_ = qgetenv("CORVANTIS_HOME");
    const QString home = data_->folder();
    qputenv("CORVANTIS_HOME", home.toUtf8());
    return home;
}
