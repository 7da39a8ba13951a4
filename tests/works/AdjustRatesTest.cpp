// One rate column of chosen works of a floor raised or lowered by a percentage from
// the works grid's menu, in one transaction, the products stored unrounded.
#include "WorksFixture.h"

#include "core/db/Connection.h"
#include "support/ui/GridHelpers.h"
#include "works/frmAdjustRates.h"
#include "works/frmPWorks.h"

#include <functional>

using namespace ui;

// Fixture with three works, 40001 to 40003, each stored on floors 1 and 2 of project P, every rate
// column at 100 and quantity 1, so any column or row that moves stands out against the untouched
// ones. The open project and floor point the works window at P, floor 1.
class AdjustRates : public WorksTest {
protected:
    void SetUp() override
    {
        // The base setup runs first so that the categories, types, works and rows below have their
        // tables to go into.
        WorksTest::SetUp();
        addCategory(1, "CIVIL");
        addType(1, "GENERAL", 1);
        addProject("P", {1, 2});
        // Six rows in all: three works times two floors, which lets each case check that floor 2
        // keeps its 100s.
        for (long id : {40001, 40002, 40003}) {
            // Each work's description is "W" followed by its number, for example "W40001".
            addWork(id, QByteArray("W").append(QByteArray::number(id)).constData(), 1);
            for (long floor : {1, 2})
                TestData::insert("Project Works",
                                 {{"ProjectID", "P"}, {"SectionID", floor}, {"WorkID", id}, {"Quantity", 1.0},
                                  {"MarketRate", 100.0}, {"CustomerRate", 100.0}, {"PWDRate", 100.0},
                                  {"ConfRate", 100.0}, {"LRate", 100.0}, {"MLRate", 100.0}, {"MRate", 100.0},
                                  {"ERate", 100.0}, {"TEFRate", 100.0}});
        }
        gOpenProjectID = QStringLiteral("P");
        // Grid rows 1, 2 and 3 are therefore works 40001, 40002 and 40003 on floor 1.
        gOpenSectionID = QStringLiteral("1");
    }

    void works(const std::function<void(frmPWorks&)>& inside)
    {
        // The handler is registered before the window is opened, so it is in place when openWindow
        // shows the window modally.
        runtime.onModal<frmPWorks>([&](frmPWorks& f) {
            inside(f);
            // Cancel is clicked only if the window is still loaded, so the next case always starts
            // from a freshly opened window.
            if (f.loaded())
                click(f.cmdCancel);
        });
        commands::openWindow(QStringLiteral("frmPWorks"));
    }
    // The dialog opened over rows dragged from one to the other, `inside` run on it.
    void adjust(frmPWorks& f, int fromRow, int toRow, const std::function<void(frmAdjustRates&)>& inside)
    {
        // Stays false if the menu never opened the dialog, which the expectation after the drag
        // then reports.
        bool shown = false;
        runtime.onModal<frmAdjustRates>([&](frmAdjustRates& d) {
            shown = true;
            inside(d);
        });
        // The popup choice is queued before the drag, and the menu item is taken on the row where
        // the drag ends.
        runtime.choosePopup(QStringLiteral("mnuAR"));
        // Both ends are in column 1. The two row numbers give the range, in either direction.
        dragCells(f.grd, fromRow, 1, toRow, 1);
        EXPECT_TRUE(shown);
    }
    // Types the percentage, sets the basis only when one is given, expects the success message and
    // checks that the dialog closed.
    void adjustBy(frmPWorks& f, int fromRow, int toRow, const QString& per, const QString& price = {})
    {
        adjust(f, fromRow, toRow, [&](frmAdjustRates& d) {
            type(d.cmbPer, per);
            // A default, null price leaves the basis the dialog took from the works window. An
            // empty but non-null string would still be retyped.
            if (!price.isNull())
                retype(d.cmbPrice, price);
            runtime.expectMessage("Rate Adjusted.");
            click(d.cmdAdjust);
            // A successful adjustment unloads the dialog.
            EXPECT_FALSE(d.loaded());
        });
    }
    // Defaults to work 40001 on floor 1. The column name is spliced into the SQL text because a
    // column cannot be a bound parameter. The query does not filter on the project, since only P
    // has rows here.
    static double rate(const char* column, long work = 40001, long floor = 1)
    {
        db::Recordset rs;
        rs.open(QStringLiteral("select [%1] from [Project Works] where SectionID = ? and WorkID = ?").arg(QLatin1String(column)),
                {floor, work}, db::Recordset::ReadOnly);
        return rs.field(0).toDouble();
    }
    static QString allRates()
    {
        // The whole table as text in rowid order, for exact before-and-after comparisons.
        return rows("select * from [Project Works] order by rowid");
    }
};

TEST_F(AdjustRates, ThePercentageIsAppliedUnroundedToTheChosenColumnOnly)
{
    // Each case writes `start` into `column` of work 40001 on floor 1, adjusts only that row, and
    // expects `expected` in the same column. For 12.5 on 101.5, 101.5 × 1.125 = 114.1875 is stored
    // as is, not 114.19.
    struct Case {
        const char* per;
        const char* price; // typed into the dialog; null: the works window's own
        double start;
        const char* column;
        double expected;
    } cases[] = {
        {"25", nullptr, 100, "ConfRate", 125},       {"-25", nullptr, 100, "ConfRate", 75},
        {"12.5", nullptr, 101.5, "ConfRate", 114.1875}, {"-100", nullptr, 100, "ConfRate", 0},
        {"150", nullptr, 100, "ConfRate", 250},      {"10", "Rate 1", 100, "MarketRate", 110},
        {"10", "Rate 2", 100, "CustomerRate", 110},  {"10", "Rate 3", 100, "PWDRate", 110},
        {"10", "Labour Rate", 100, "LRate", 110},    {"10", "Market Rate", 100, "ConfRate", 110},
        {"10", "anything", 100, "ConfRate", 110},
    };
    for (const Case& c : cases) {
        // A null price is labelled "shown", for the basis taken from the window.
        SCOPED_TRACE(QStringLiteral("%1 on %2").arg(QLatin1String(c.per), QLatin1String(c.price ? c.price : "shown")).toStdString());
        // Only the one target cell is set to the case's start value. Every other cell is still
        // 100.
        gConn.execute(QStringLiteral("update [Project Works] set [%1] = ? where SectionID = 1 and WorkID = 40001")
                          .arg(QLatin1String(c.column)),
                      {c.start});
        // Snapshot of every other row, compared after the adjustment to prove that only the
        // dragged row changed.
        const QString others = rows(QStringLiteral("select * from [Project Works] where not (SectionID = 1 and WorkID = 40001)"));
        // Dragging row 1 onto itself selects work 40001 alone.
        works([&](frmPWorks& f) { adjustBy(f, 1, 1, QLatin1String(c.per), c.price ? QLatin1String(c.price) : QString()); });
        EXPECT_DOUBLE_EQ(rate(c.column), c.expected);
        EXPECT_EQ(rows(QStringLiteral("select * from [Project Works] where not (SectionID = 1 and WorkID = 40001)")), others);
        // Restores 100 so that the next case starts from the same table.
        gConn.execute(QStringLiteral("update [Project Works] set [%1] = 100 where SectionID = 1 and WorkID = 40001")
                          .arg(QLatin1String(c.column)));
        // The row's total, TEFRate, is not recomputed by an adjustment.
        EXPECT_EQ(rate("TEFRate"), 100);
    }
}

TEST_F(AdjustRates, TheWorksWindowsBasisNamesTheColumnAndAdjustmentsCompound)
{
    works([&](frmPWorks& f) {
        // "Cost" in the window's basis names the MLRate column. The dialog takes it over, as the
        // check inside shows.
        choose(f.cmbPrice, "Cost");
        // Row 2 is work 40002.
        adjust(f, 2, 2, [&](frmAdjustRates& d) {
            EXPECT_EQ(d.Caption(), "Adjust Rates");
            EXPECT_EQ(d.Label1.Caption(), "&%");
            EXPECT_EQ(d.Label3.Caption(), "&Rate");
            EXPECT_EQ(d.cmdAdjust.Caption(), "&Adjust");
            // The scope starts on the selected rows.
            EXPECT_TRUE(d.optSel.Value());
            EXPECT_EQ(d.cmbPrice.Text(), "Cost");
            EXPECT_EQ(d.cmbPer.Text(), "");
            // 201 entries, from "-100" first to "100" last.
            ASSERT_EQ(d.cmbPer.ListCount(), 201);
            EXPECT_EQ(d.cmbPer.List(0), "-100");
            EXPECT_EQ(d.cmbPer.List(200), "100");
            type(d.cmbPer, "25");
            runtime.expectMessage("Rate Adjusted.");
            click(d.cmdAdjust);
        });
        // 100 × 1.25 = 125 in MLRate, while the total stays at 100.
        EXPECT_EQ(rate("MLRate", 40002), 125);
        EXPECT_EQ(rate("TEFRate", 40002), 100);
        choose(f.cmbPrice, "Market Rate");
        // upwards from the third row to the second, twice
        adjustBy(f, 3, 2, "25");
        adjustBy(f, 3, 2, "25");
        // All Items from one selected row
        adjust(f, 1, 1, [&](frmAdjustRates& d) {
            // All Items widens the scope from the one dragged row to every row of floor 1. −50%
            // then gives 100 → 50 for 40001 and 156.25 → 78.125 for the other two.
            click(d.optAll);
            type(d.cmbPer, "-50");
            runtime.expectMessage("Rate Adjusted.");
            click(d.cmdAdjust);
        });
    });
    EXPECT_EQ(rate("ConfRate", 40001), 50);
    EXPECT_EQ(rate("ConfRate", 40002), 78.125);
    EXPECT_EQ(rate("ConfRate", 40003), 78.125);
    // Floor 2's copy of 40002 is outside the open floor and stays at 100.
    EXPECT_EQ(rate("ConfRate", 40002, 2), 100);
}

TEST_F(AdjustRates, ABlankProjectOrFloorOrAFailureChangesNothing)
{
    const QString before = allRates();
    works([&](frmPWorks& f) {
        // The dialog reads the window's floor at the time of the adjustment, so clearing it here
        // is enough.
        f.cmbSectionID.setText(QString());
        adjust(f, 1, 1, [&](frmAdjustRates& d) {
            type(d.cmbPer, "25");
            runtime.expectMessage("Floor can't be blank");
            click(d.cmdAdjust);
            // A refusal keeps the dialog open, and closeBox dismisses it.
            EXPECT_TRUE(d.loaded());
            closeBox(d);
        });
        // The floor is still blank here, so getting the project message shows that the project is
        // checked before the floor.
        f.cmbProjectID.setText(QString());
        adjust(f, 1, 1, [&](frmAdjustRates& d) {
            type(d.cmbPer, "25");
            runtime.expectMessage("Project can't be blank");
            click(d.cmdAdjust);
            closeBox(d);
        });
    });
    EXPECT_EQ(allRates(), before);
    // The trigger aborts only work 40002's update. Since rows 1 to 3 are adjusted together, 40001
    // and 40003 must be rolled back with it.
    gConn.execute("create temp trigger refuse before update of ConfRate on [Project Works] when new.WorkID = 40002 "
                  "begin select raise(abort, 'refused'); end");
    works([&](frmPWorks& f) {
        adjust(f, 1, 3, [&](frmAdjustRates& d) {
            type(d.cmbPer, "25");
            // The database's abort text is shown capitalised and ending with a full stop.
            runtime.expectMessage("Refused.");
            click(d.cmdAdjust);
            EXPECT_TRUE(d.loaded());
            closeBox(d);
        });
    });
    // Nothing of the partly done adjustment survives.
    EXPECT_EQ(allRates(), before);
}

// What is typed is the percentage: the box adds nothing of its list to it; a pick from
// the list is one too.
TEST_F(AdjustRates, APercentageIsTakenAsItIsTypedOrPicked)
{
    // Each case adjusts work 40001's ConfRate from 100. For example, "2.5" gives 102.5 and "-0.5"
    // gives 99.5.
    const struct {
        const char* per;
        bool picked;
        double expected;
    } cases[] = {
        {"-5", false, 95},  {"-1", false, 99},  {"5", false, 105},   {"1", false, 101},
        {"-10", false, 90}, {"2.5", false, 102.5}, {"-0.5", false, 99.5}, {"-5", true, 95},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1%2").arg(QLatin1String(c.per), c.picked ? " picked" : "").toStdString());
        works([&](frmPWorks& f) {
            adjust(f, 1, 1, [&](frmAdjustRates& d) {
                if (c.picked)
                    choose(d.cmbPer, QLatin1String(c.per));
                else
                    type(d.cmbPer, QLatin1String(c.per));
                // For example, "1" stays "1" and gives 101, rather than a longer entry such as
                // "10", which would give 110.
                EXPECT_EQ(d.cmbPer.Text(), QLatin1String(c.per));
                runtime.expectMessage("Rate Adjusted.");
                click(d.cmdAdjust);
            });
        });
        EXPECT_DOUBLE_EQ(rate("ConfRate"), c.expected);
        // Only row 1 was dragged, so work 40002 keeps 100.
        EXPECT_EQ(rate("ConfRate", 40002), 100);
        // Resets every row so that each case starts from 100.
        gConn.execute("update [Project Works] set ConfRate = 100");
    }
}

// A percentage that is no number or below -100, or that takes a rate past what the works
// window shows to the cent, is refused in the open dialog; one that changes no rate says so.
TEST_F(AdjustRates, APercentageIsRefusedOrChangingNothingSaysSo)
{
    // one rate large enough that a large percentage takes it past what is shown
    gConn.execute("update [Project Works] set ConfRate = 1E10 where SectionID = 1 and WorkID = 40002");
    // Taken after the 1E10 update, so each refused case must leave even that value untouched.
    const QString before = allRates();
    // "1" followed by 400 zeros, a value beyond the range of a double.
    const QString pastAll = QStringLiteral("1") + QString(400, QLatin1Char('0'));
    struct Case {
        QString per;
        bool pasted;
        const char* message;
        // A refused case leaves the dialog open with focus on the percentage box. "0" closes it
        // after saying that nothing changed.
        bool open; // refused: the dialog stays open
    } cases[] = {
        {"", false, "The percentage must be a number.", true},
        {"abc", false, "The percentage must be a number.", true}, // no key of it reaches the box
        {".", false, "The percentage must be a number.", true},
        {"-", false, "The percentage must be a number.", true},
        {"1.2.3", false, "The percentage must be a number.", true},
        {"-101", false, "The percentage can't be less than -100.", true},
        {"-100.5", false, "The percentage can't be less than -100.", true},
        {"99999999999999999999", true, "Overflow", true},
        {pastAll, true, "Overflow", true},
        {"99999900", false, "Overflow", true}, // 1E10 times a million: thirteen whole digits and more
        {"0", false, "No rate was changed.", false},
    };
    // Every case drags rows 1 to 3, so the 1E10 row of 40002 is always in the selection.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.per.left(20).toStdString());
        works([&](frmPWorks& f) {
            adjust(f, 1, 3, [&](frmAdjustRates& d) {
                if (c.pasted) {
                    focus(d.cmbPer);
                    // Sets the whole text in one edit with the cursor at its end, as a paste
                    // would, so the text skips the per-key filter that typing goes through.
                    d.cmbPer.userEdited(c.per, int(c.per.size()), 0);
                } else {
                    type(d.cmbPer, c.per);
                }
                runtime.expectMessage(c.message);
                click(d.cmdAdjust);
                EXPECT_EQ(d.loaded(), c.open);
                if (c.open) {
                    // Focus returns to the percentage box so it can be corrected at once.
                    EXPECT_EQ(runtime.focused(), &d.cmbPer);
                    closeBox(d);
                }
            });
        });
        // The table is unchanged after every case, including "0".
        EXPECT_EQ(allRates(), before);
    }
    // Works whose rows went after the grid listed them change nothing either.
    works([&](frmPWorks& f) {
        // The rows are deleted while the grid still lists them. The update then matches no row,
        // and the dialog reports that no rate changed and closes.
        gConn.execute("delete from [Project Works] where SectionID = 1");
        adjust(f, 1, 1, [&](frmAdjustRates& d) {
            type(d.cmbPer, "10");
            runtime.expectMessage("No rate was changed.");
            click(d.cmdAdjust);
            EXPECT_FALSE(d.loaded());
        });
    });
}

// The largest rate the works window shows to the cent is below ten thousand billion.
TEST_F(AdjustRates, ARateUpToWhatTheWindowShowsIsAdjusted)
{
    const struct {
        const char* per;
        const char* message;
        double expected;
    } cases[] = {
        {"9999999999899", "Rate Adjusted.", 9999999999999},
        {"9999999999900", "Overflow", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.per);
        // Resets the rate before each case, so the refused case can be checked against 100.
        gConn.execute("update [Project Works] set ConfRate = 100");
        works([&](frmPWorks& f) {
            adjust(f, 1, 1, [&](frmAdjustRates& d) {
                type(d.cmbPer, QLatin1String(c.per));
                runtime.expectMessage(c.message);
                click(d.cmdAdjust);
                if (d.loaded())
                    closeBox(d);
            });
        });
        // A tolerance of one cent, since a 13-digit product is not exact in a double.
        EXPECT_NEAR(rate("ConfRate"), c.expected, 0.01);
    }
}
