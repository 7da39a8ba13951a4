// The base of every window test: on top of the scripted runtime and fresh forms, a
// fresh data file open on gConn, the shared variables back at their start values, the
// user holding every right, the cheapest password hashes, and the program's windows
// reachable by name with no stand-in opener left from another test.
#pragma once

#include "support/db/TestDataFile.h"
#include "support/ui/UiTest.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class WindowTest : public ui::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every right a log-in row can give, or none.
    static void grantAllRights(bool granted = true);
    // Points the data home at the data file's folder until the test ends; returns it.
    QString homeInTestFolder();

    std::unique_ptr<TestDataFile> data_;

private:
    std::optional<QByteArray> savedHome_;
};
