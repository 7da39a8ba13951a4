// The percentage charges set for every work of a type, or of all works, and the
// re-rating of the whole master schedule that follows, in one transaction.
#include "MastersFixture.h"

#include "masters/frmRatesPer.h"

#include <array>

using namespace ui;

namespace {
// The confirmation every save asks; Yes goes on, No stops the save.
const char* const kSure = "Are You Sure?";
}

class RatesPerType : public MastersTest {
protected:
    // Three types; PAINTING is given no works.
    void SetUp() override
    {
        MastersTest::SetUp();
        addType(1, "RCC");
        addType(2, "BRICK WORK");
        addType(3, "PAINTING"); // no works
    }

    static void addType(int id, const char* name)
    {
        // Types go straight into the table the type box lists.
        TestData::insert(QStringLiteral("Work Types"), {{"TypeID", id}, {"TypeName", name}});
    }

    // A work with its stored parts and percentages; its rate columns hold what an
    // earlier re-rating left (here: stale figures, so a re-rating shows).
    static void addWork(int id, int type, db::Value m, db::Value l, db::Value e, db::Value oe,
                        std::array<double, 4> per = {0, 0, 0, 0})
    {
        // MLRate and TEFRate start at 1, so any total a test reads back was written by the
        // re-rating.
        TestData::insert(QStringLiteral("Works"), {{"WorkID", id},
                                                   {"WorkName", QStringLiteral("WORK %1").arg(id)},
                                                   {"TypeID", type},
                                                   {"MRate", m},
                                                   {"LRate", l},
                                                   {"ERate", e},
                                                   {"OERate", oe},
                                                   {"MacPer", per[0]},
                                                   {"ContPer", per[1]},
                                                   {"WatPer", per[2]},
                                                   {"OHPer", per[3]},
                                                   {"MLRate", 1},
                                                   {"TEFRate", 1}});
    }

    // Percentages, then charges and rates, as stored.
    static QString work(int id)
    {
        db::Recordset rs;
        rs.open(QStringLiteral("select * from [Works] where WorkID = ?"), {id});
        if (rs.eof())
            return QStringLiteral("no row");
        QStringList out;
        // Read in this order: the four percentages, OERate, the four charges, MLRate and TEFRate.
        // A missing work reads "no row".
        for (const char* c : {"MacPer", "ContPer", "WatPer", "OHPer", "OERate", "Mac", "Cont", "Wat", "OH", "MLRate",
                              "TEFRate"})
            out << rs.field(c).toString();
        return out.join(QLatin1Char('|'));
    }

    static void enter(frmRatesPer& f, const char* type, const char* mac, const char* cont, const char* wat,
                      const char* oh)
    {
        // An empty type leaves the box alone, so a freshly opened form saves with no type chosen.
        if (*type)
            choose(f.cmbTypeID, QString::fromLatin1(type));
        f.txtMac.setText(QString::fromLatin1(mac));
        f.txtContigencies.setText(QString::fromLatin1(cont));
        f.txtWater.setText(QString::fromLatin1(wat));
        f.txtOH.setText(QString::fromLatin1(oh));
    }

    void save(frmRatesPer& f)
    {
        // Both messages are queued before the click: Yes to the question, then the notice that the
        // save went through.
        runtime.expectMessage(kSure, vbYes);
        runtime.expectMessage("Data Saved..");
        click(f.cmdSave);
    }
};

TEST_F(RatesPerType, TheWorksOfTheTypeTakeThePercentagesAndEveryWorkIsReRated)
{
    // Each charge is a percentage of the running total. The parts come to 1200 + 450.5 + 0 + 49.5
    // = 1700, Mac is 5% = 85, Cont is 3% of 1785 = 53.55, Wat is 2% of 1838.55 = 36.77, OH is 10%
    // of 1875.32 = 187.53, and the total is 2062.85.
    addWork(1, 1, 1200, 450.5, 0, 49.5);                    // the worked example
    addWork(2, 2, 100, 0, 0, 0, {1, 1, 1, 1});               // another type keeps its percentages
    addWork(3, 2, 10, 20, db::Value(), db::Value(), {10, 0, 0, 0}); // empty parts count 0
    auto& f = form<frmRatesPer>();
    EXPECT_EQ(f.Caption(), "Rates");
    EXPECT_EQ(f.txtMac.Text(), "");
    enter(f, "RCC", "5", "3", "2", "10");
    save(f);
    EXPECT_EQ(work(1), "5|3|2|10|49.5|85|53.55|36.77|187.53|2062.85|2062.85");
    // Work 2 keeps 1% for each charge but is still re-rated: on 100 the charges are 1, then 1.01
    // on 101, 1.02 on 102.01 and 1.03 on 103.03, for a total of 104.06.
    EXPECT_EQ(work(2), "1|1|1|1|0|1|1.01|1.02|1.03|104.06|104.06");
    // Work 3 has 10 + 20 with its empty parts counted as 0, giving 30; Mac is 10% = 3 and the
    // total is 33. Its empty other expense is written back as 0.
    EXPECT_EQ(work(3), "10|0|0|0|0|3|0|0|0|33|33");
    // The 0 written back is stored as a real number.
    EXPECT_EQ(value("select OERate from Works where WorkID = 3").type(), db::Value::Real);
    // the form stays open with its entries
    EXPECT_TRUE(f.loaded());
    EXPECT_EQ(f.cmbTypeID.Text(), "RCC");
    EXPECT_EQ(f.txtOH.Text(), "10");
}

TEST_F(RatesPerType, AllItemsStandsInItsSortedPlaceAndSetsEveryWork)
{
    addType(4, "AC WORKS");
    addType(5, "ALUMINIUM");
    addWork(1, 1, 100, 0, 0, 0);
    addWork(2, 2, 200, 0, 0, 0, {9, 9, 9, 9});
    addWork(3, 77, 300, 0, 0, 0); // of a type no longer there
    auto& f = form<frmRatesPer>();
    // The list is sorted without regard to case, so "All Items" falls between "AC WORKS" and
    // "ALUMINIUM".
    EXPECT_EQ(listOf(f.cmbTypeID), "AC WORKS|All Items|ALUMINIUM|BRICK WORK|PAINTING|RCC");
    enter(f, "All Items", "10", "0", "0", "0");
    save(f);
    // Every work takes 10, 0, 0, 0, including work 2 with its former 9s and work 3 of a missing
    // type: 100 becomes 110, 200 becomes 220 and 300 becomes 330.
    EXPECT_EQ(work(1), "10|0|0|0|0|10|0|0|0|110|110");
    EXPECT_EQ(work(2), "10|0|0|0|0|20|0|0|0|220|220");
    EXPECT_EQ(work(3), "10|0|0|0|0|30|0|0|0|330|330");
}

TEST_F(RatesPerType, ATypeWithoutWorksOrNoTypeStillReRatesAll)
{
    addWork(1, 1, 100, 0, 0, 0, {5, 0, 0, 0});
    addWork(2, 2, 100, 0, 0, 0, {0, 0, 0, 10});
    for (const char* type : {"PAINTING", ""}) {
        SCOPED_TRACE(type);
        // Undoes the previous round's re-rating so that each round shows its own.
        gConn.execute(QStringLiteral("update Works set MLRate = 1, TEFRate = 1, Mac = 0, OH = 0"));
        auto& f = form<frmRatesPer>();
        // Neither choice sets any percentages, yet every work is re-rated from the percentages it
        // stores. Work 1 gets 5% of 100 = 5 for a total of 105, and work 2 gets 10% overhead = 10
        // for a total of 110.
        enter(f, type, "50", "50", "50", "50");
        save(f);
        EXPECT_EQ(work(1), "5|0|0|0|0|5|0|0|0|105|105");
        EXPECT_EQ(work(2), "0|0|0|10|0|0|0|0|10|110|110");
        // Unloaded so that the next round opens a fresh form.
        f.Unload();
    }
}

TEST_F(RatesPerType, EachBoxIsReadByItsLeadingNumberAndRoundedToTwoDecimals)
{
    addWork(1, 1, 100, 0, 0, 0, {1, 1, 1, 1});
    auto& f = form<frmRatesPer>();
    // The boxes are read as 12.5, 7.12, 0 and 0.38: text after the number is dropped, a box with
    // no number counts 0, and exact halves go to the even digit. On 100, Mac is 12.5, Cont is
    // 7.12% of 112.5 = 8.01, OH is 0.38% of 120.51 = 0.46, and the total is 120.97.
    enter(f, "RCC", "12.5%", "7.125", "abc", "0.375");
    save(f);
    EXPECT_EQ(work(1), "12.5|7.12|0|0.38|0|12.5|8.01|0|0.46|120.97|120.97");
}

TEST_F(RatesPerType, NoChangesNothingAndShowsNothingMore)
{
    addWork(1, 1, 100, 0, 0, 0, {1, 1, 1, 1});
    const QString before = work(1);
    auto& f = form<frmRatesPer>();
    enter(f, "RCC", "5", "5", "5", "5");
    runtime.expectMessage(kSure, vbNo);
    click(f.cmdSave);
    EXPECT_EQ(runtime.messages().size(), 1u);
    // The question has Yes and No buttons and the critical icon; with No it stays the only
    // message.
    EXPECT_EQ(runtime.messages()[0].buttons, vbYesNo | vbCritical);
    EXPECT_EQ(work(1), before);
    EXPECT_EQ(f.txtMac.Text(), "5");
}

TEST_F(RatesPerType, AFailureLeavesEveryWorkAsItWas)
{
    addWork(1, 1, 100, 0, 0, 0, {1, 1, 1, 1});
    addWork(2, 1, 200, 0, 0, 0, {2, 2, 2, 2});
    addWork(3, 1, 300, 0, 0, 0, {3, 3, 3, 3});
    // the re-rating of the last work fails, after the percentages and two works
    gConn.execute(QStringLiteral("create trigger refuse before update of MLRate on Works when old.WorkID = 3 "
                                 "begin select raise(abort, 'work 3 refused'); end"));
    // Taken after the trigger exists and before anything is entered.
    const QStringList before{work(1), work(2), work(3)};
    auto& f = form<frmRatesPer>();
    enter(f, "All Items", "5", "5", "5", "5");
    runtime.expectMessage(kSure, vbYes);
    // The error's text is shown; only this part of it is matched.
    runtime.expectMessageContaining("ork 3 refused");
    click(f.cmdSave);
    // Works 1 and 2 had already been written when work 3 was refused, so matching the snapshot
    // shows the whole save was undone.
    EXPECT_EQ(QStringList({work(1), work(2), work(3)}), before);
    EXPECT_TRUE(f.loaded());

    // a percentage too large for a number: "Overflow", nothing written
    gConn.execute(QStringLiteral("drop trigger refuse"));
    f.txtMac.setText(QString(400, QLatin1Char('9')));
    runtime.expectMessage(kSure, vbYes);
    runtime.expectMessage("Overflow");
    click(f.cmdSave);
    EXPECT_EQ(QStringList({work(1), work(2), work(3)}), before);

    // and the save goes through once the box is mended
    f.txtMac.setText(QStringLiteral("5"));
    // The same entries, now with 5 in every box, go through. On 100, Mac is 5, Cont is 5.25 on
    // 105, Wat is 5.51 on 110.25, OH is 5.79 on 115.76, and the total is 121.55.
    save(f);
    EXPECT_EQ(work(1), "5|5|5|5|0|5|5.25|5.51|5.79|121.55|121.55");
}

TEST_F(RatesPerType, APercentageWhoseChargeIsNoLongerANumberIsRefused)
{
    addWork(1, 1, 100, 0, 0, 0, {1, 1, 1, 1});
    // Work 2, of BRICK WORK, has a material part of 1E10; the second case sets a percentage only
    // for its type.
    addWork(2, 2, 1E10, 0, 0, 0, {2, 2, 2, 2});
    const QStringList before{work(1), work(2)};
    struct Case {
        const char *type, *mac, *cont, *wat, *oh;
    };
    // Each case is refused with "Overflow" and leaves both works as they were, whichever type the
    // case chose.
    for (const Case& c : {Case{"All Items", "1E300", "0", "0", "0"}, Case{"BRICK WORK", "0", "0", "0", "1E300"},
                          Case{"All Items", "1E300", "-1E300", "0", "0"}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.mac, c.cont, c.wat, c.oh).toStdString());
        auto& f = form<frmRatesPer>();
        enter(f, c.type, c.mac, c.cont, c.wat, c.oh);
        runtime.expectMessage(kSure, vbYes);
        runtime.expectMessage("Overflow");
        click(f.cmdSave);
        EXPECT_EQ(QStringList({work(1), work(2)}), before);
    }
}

TEST_F(RatesPerType, TheTypeBoxTakesOnlyTheBeginningOfAType)
{
    auto& f = form<frmRatesPer>();
    // "b" takes the first type that begins with it, BRICK WORK; "x" is not taken, because no type
    // begins "bx".
    type(f.cmbTypeID, "bx");
    EXPECT_EQ(f.cmbTypeID.Text(), "BRICK WORK");
    // Backspace empties the box, and "q" begins no type, so the box stays empty.
    typeHere(f, "\b");
    EXPECT_EQ(f.cmbTypeID.Text(), "");
    typeHere(f, "q");
    EXPECT_EQ(f.cmbTypeID.Text(), "");
    // Escape closes the form.
    pressKey(f, vbKeyEscape);
    EXPECT_FALSE(f.loaded());
}
