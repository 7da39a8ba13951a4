// The bar length and bar count calculators: spans offered from the member's sizes,
// laps beyond 12 m, hooks and cranks, the number of bars at a spacing, and the result
// handed to the bar schedule's entry.
#include "SteelFixture.h"

#include "steel/frmPS.h"
#include "steel/frmSteelL.h"
#include "steel/frmSteelNos.h"

using namespace ui;

// Both members are on floor "1" with Nos 1; the beam is 4 × 3 × 0.45 and the slab 12 × 3 × 0.15.
class BarCalculators : public SteelTest {
protected:
    void SetUp() override
    {
        SteelTest::SetUp();
        addMetal(1, "TOR 12 MM", 0.617);
        auto& c = form<StandInConcretes>();
        c.cmbProjectID.setText("P1");
        c.cmbSectionID.setText("1");
        beam = c.addMember(101, "B1", 4.0, 3.0, 0.45, 1);
        slab = c.addMember(102, "S1", 12.0, 3.0, 0.15, 1);
    }

    void showPS(int row, const std::function<void(frmPS&)>& body)
    {
        // The bar is chosen before body runs because the calculators refuse to open without one.
        runtime.onModal<frmPS>([&](frmPS& f) {
            choose(f.cmbMaterials, "TOR 12 MM");
            body(f);
            if (f.loaded())
                click(f.cmdCancel);
        });
        form<frmPS>().lblrow.setCaption(QString::number(row));
        form<frmPS>().showModal();
    }

    int beam = 0, slab = 0;
};

TEST_F(BarCalculators, TheDiameterIsTheNumberEndingTheBarsName)
{
    const struct {
        const char* name;
        double mm;
    } cases[] = {{"TOR 12 MM", 12}, {"TOR 12MM", 12}, {"TOR 8 MM", 8}, {"TOR 12", 12}, {"MS ROD", 0}, {"", 0},
                 {"Fe 500 10mm", 10}};
    // The diameter is the last number in the name, so "Fe 500 10mm" gives 10 rather than 500, and
    // a name without digits gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(frmSteelL::diameterOf(c.name), c.mm) << c.name;
}

TEST_F(BarCalculators, TheLengthAddsLapsHooksAndCranks)
{
    showPS(beam, [&](frmPS& f) {
        runtime.onModal<frmSteelL>([&](frmSteelL& s) {
            EXPECT_EQ(s.Caption(), "Steel");
            // Each of the beam's sizes less 0.1 is offered (0.45, 3 and 4 give 0.35, 2.9 and 3.9),
            // and none is preselected.
            EXPECT_EQ(listOf(s.cmbSpan), "0.35|2.9|3.9");
            EXPECT_EQ(s.cmbSpan.ListIndex(), -1);
            EXPECT_EQ(s.txtD.Text(), "0.4");
            EXPECT_EQ(s.txtL.Text(), "0");
            EXPECT_FALSE(s.txtD.Visible());
            const struct {
                const char* span;
                const char* length;
                double lap;
            } spans[] = {{"12", "12", 0}, {"12.00", "12", 0}, {"12.01", "12.61", 0.6}, {"18", "19.2", 1.2},
                         {"30", "31.2", 1.2}, {"42", "44.4", 2.4}, {"15", "15.6", 0.6}};
            // Up to exactly 12 m no lap is added. The length is span plus lap, e.g. 12.01 + 0.6 =
            // 12.61 and 42 + 2.4 = 44.4, and the last span of 15 (giving 15.6) carries into the
            // steps below.
            for (const auto& c : spans) {
                SCOPED_TRACE(c.span);
                retype(s.cmbSpan, c.span);
                EXPECT_EQ(s.txtL.Text(), c.length);
                EXPECT_DOUBLE_EQ(s.lapLength(), c.lap);
            }
            click(s.chkHooked);
            // Hooking adds 0.216 to 15.6 for this bar; unticking it restores 15.6.
            EXPECT_EQ(s.txtL.Text(), "15.816");
            click(s.chkHooked);
            click(s.chkCr);
            EXPECT_TRUE(s.txtD.Visible());
            retype(s.txtD, "0.45");
            // Cranking with depth 0.45 adds 0.2, giving 15.8; the second option with depth 0.4
            // adds 0.36, giving 15.96.
            EXPECT_EQ(s.txtL.Text(), "15.8");
            click(s.opt2);
            retype(s.txtD, "0.4");
            EXPECT_EQ(s.txtL.Text(), "15.96");
            // the user may overwrite the length
            retype(s.txtL, "16.5m");
            click(s.cmdOK);
        });
        click(f.cmdElL);
        // The letter in "16.5m" is dropped when the length reaches the schedule, and OK unloads
        // the calculator.
        EXPECT_EQ(f.txtL.Text(), "16.5");
        EXPECT_FALSE(isLoaded<frmSteelL>());
    });
}

TEST_F(BarCalculators, SpansAreListedAsTexts)
{
    showPS(slab, [&](frmPS& f) {
        runtime.onModal<frmSteelL>([&](frmSteelL& s) {
            // The slab's sizes less 0.1 are 11.9, 2.9 and 0.05, sorted as texts, so "11.9" comes
            // before "2.9".
            EXPECT_EQ(listOf(s.cmbSpan), "0.05|11.9|2.9");
            click(s.cmdCancel);
        });
        click(f.cmdElL);
        // Cancel leaves the schedule's length empty.
        EXPECT_EQ(f.txtL.Text(), "");
    });
}

TEST_F(BarCalculators, TheCountIsTheSpanOverTheSpacingPlusOne)
{
    showPS(beam, [&](frmPS& f) {
        runtime.onModal<frmSteelNos>([&](frmSteelNos& s) {
            // Only the length and breadth spans are offered here.
            EXPECT_EQ(listOf(s.cmbSpan), "2.9|3.9");
            EXPECT_EQ(s.cmbSpacing.ListCount(), 11);
            choose(s.cmbSpacing, "0.15");
            choose(s.cmbSpan, "3.9"); // a pick recomputes
            // 3.9 / 0.15 = 26 spaces, plus one gives 27.
            EXPECT_EQ(s.txtNos.Text(), "27");
            retype(s.cmbSpan, "2.75");
            retype(s.cmbSpacing, "0.5");
            // 2.75 / 0.5 = 5.5, whole spaces 5, plus one gives 6.
            EXPECT_EQ(s.txtNos.Text(), "6");
            retype(s.cmbSpacing, "0");
            // A zero spacing leaves the last count in place.
            EXPECT_EQ(s.txtNos.Text(), "6");
            click(s.cmdOK);
        });
        click(f.cmdElNos);
        EXPECT_EQ(f.txtNos.Text(), "6");
        // gCaller points at the schedule that opened the calculator.
        EXPECT_EQ(gCaller, &f);
    });
}
