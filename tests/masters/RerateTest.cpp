// Saving a material, labour or machine re-rates every work of the master schedule:
// one table of works, re-rated by each of the three windows in turn.
#include "MastersFixture.h"

#include "masters/frmLabours.h"
#include "masters/frmMachines.h"
#include "masters/frmMaterials.h"
#include "masters/RateUpdate.h"

#include <optional>
#include <vector>

using namespace ui;

namespace {

// One resource master and the way its rates reach the works.
struct Kind {
    const char* name;
    // Returns the master's window, loading it if needed.
    std::function<ResourceMaster&()> open;
    const char* valueBox;      // the rate or wage box
    int id;                    // the resource the window saves; id + 1 and id + 2 are stored
    int missing;               // a number no resource has
    const char* table;         // the master and its rate column
    const char* rateColumn;
    // The analysis lines, each linking a work to a resource with a quantity. lineKey also keys the
    // master table, as addWorks shows.
    const char* lineTable;
    const char* lineKey;
    // The quantity of the resource per unit of work.
    const char* lineQty;
    const char* own;           // the component the kind recomputes
    const char* other1;        // the two it keeps as stored
    const char* other2;
};

// Each kind saves one ID; its neighbours id + 1 and id + 2 are stored beforehand, and missing lies
// outside all three.
const Kind kinds[] = {
    {"material", []() -> ResourceMaster& { return form<frmMaterials>(); }, "txtRate", 7, 99,
     "Materials", "Rate", "WMaterials", "MaterialID", "UMperUW", "MRate", "LRate", "ERate"},
    {"labour", []() -> ResourceMaster& { return form<frmLabours>(); }, "txtWage", 100001, 100099,
     "Labours", "Wage", "WLabours", "LabourID", "ULperUW", "LRate", "MRate", "ERate"},
    {"machine", []() -> ResourceMaster& { return form<frmMachines>(); }, "txtWage", 200001, 200099,
     "Machines", "Rate", "WMachines", "MID", "UeperUW", "ERate", "MRate", "LRate"},
};

// The resource a line names: the one saved (at rate 1, so the line's product is its
// quantity), two stored before at rates 3 and 7, or one no longer in the master.
enum Line { Saved, AtThree, AtSeven, Missing };

// One work: what is stored before the save, and what the re-rating leaves.
struct WorkCase {
    // Shown in the trace of each work.
    const char* what;
    int workId;
    // The work's lines of this kind, each a resource and a quantity.
    std::vector<std::pair<Line, double>> lines;   // (resource, quantity)
    // The stored own component, which the re-rating replaces, and the two components it keeps.
    double ownStored, other1, other2;
    std::optional<double> oeRate;               // nullopt: empty
    // The four stored percentages, which the re-rating reads and leaves alone.
    double macPer, contPer, watPer, ohPer;
    // expected after the save
    double own, mac, cont, wat, oh, total;
};

// Each charge is a percentage of the running total. Work 1 has 200, then Mac 10% = 20, Cont 5% of
// 220 = 11, Wat 2% of 231 = 4.62 and OH 10% of 235.62 = 23.56, for 259.18. Work 2's lines sum to
// 0.008 before rounding to 0.01, where each alone would round to 0. Work 7 comes to 100 + 10 + 5 +
// 2.5 = 117.5, work 8 to 25 + 10% = 27.5, and work 9 to 0.5 × 3 + 2 × 7 = 15.5.
const WorkCase works[] = {
    {"net 200 with 10, 5, 2 and 10 per cent", 1, {{Saved, 200}}, 0, 0, 0, 0.0, 10, 5, 2, 10,
     200, 20, 11, 4.62, 23.56, 259.18},
    {"two lines of 0.004 sum before rounding", 2, {{Saved, 0.004}, {Saved, 0.004}}, 0, 0, 0, 0.0, 0, 0, 0, 0,
     0.01, 0, 0, 0, 0, 0.01},
    {"exactly 0.125 rounds to the even 0.12", 3, {{Saved, 0.125}}, 0, 0, 0, 0.0, 0, 0, 0, 0,
     0.12, 0, 0, 0, 0, 0.12},
    {"exactly 0.375 rounds to the even 0.38", 4, {{Saved, 0.375}}, 0, 0, 0, 0.0, 0, 0, 0, 0,
     0.38, 0, 0, 0, 0, 0.38},
    {"an empty other expense is stored as 0", 5, {{Saved, 1}}, 0, 0, 0, std::nullopt, 0, 0, 0, 0,
     1, 0, 0, 0, 0, 1},
    {"a line of a deleted resource adds nothing", 6, {{Saved, 2}, {Missing, 5}}, 0, 0, 0, 0.0, 0, 0, 0, 0,
     2, 0, 0, 0, 0, 2},
    {"the other components are kept as stored", 7, {{Saved, 100}}, 999, 10, 5, 2.5, 0, 0, 0, 0,
     100, 0, 0, 0, 0, 117.5},
    {"a work without lines of the kind gets 0", 8, {}, 50, 10, 5, 10.0, 10, 0, 0, 0,
     0, 2.5, 0, 0, 0, 27.5},
    {"every line is priced at its own resource's rate", 9, {{AtThree, 0.5}, {AtSeven, 2}}, 0, 0, 0, 0.0,
     0, 0, 0, 0, 15.5, 0, 0, 0, 0, 15.5},
};

} // namespace

// Runs every test once for each Kind.
class Rerating : public MastersTest, public ::testing::WithParamInterface<Kind> {
protected:
    void addWorks(const Kind& k)
    {
        // The two neighbours go into the master at rates 3 and 7. The saved ID itself is not
        // stored, so the window saves it as a new resource.
        for (const auto& [offset, rate] : {std::pair{1, 3.0}, std::pair{2, 7.0}})
            TestData::insert(QString::fromLatin1(k.table), {{k.lineKey, k.id + offset},
                                                            {"Desc", QStringLiteral("AT %1").arg(rate)},
                                                            {"Unit", "Nos"},
                                                            {k.rateColumn, rate}});
        for (const WorkCase& w : works) {
            TestData::insert(QStringLiteral("Works"),
                             {{"WorkID", w.workId},
                              {"WorkName", QStringLiteral("WORK %1").arg(w.workId)},
                              {"WorkDescription", "a work"},
                              {"Unit", "Nos"},
                              {"Measurement", "Nos"},
                              {k.own, w.ownStored},
                              {k.other1, w.other1},
                              {k.other2, w.other2},
                              {"OERate", w.oeRate ? db::Value(*w.oeRate) : db::Value()},
                              {"MacPer", w.macPer},
                              {"ContPer", w.contPer},
                              {"WatPer", w.watPer},
                              {"OHPer", w.ohPer}});
            for (const auto& [line, qty] : w.lines) {
                // The Line value indexes this array: Saved gives k.id, AtThree gives id + 1,
                // AtSeven gives id + 2 and Missing gives k.missing.
                const int resources[] = {k.id, k.id + 1, k.id + 2, k.missing};
                const int resource = resources[line];
                TestData::insert(QString::fromLatin1(k.lineTable),
                                 {{"WorkID", w.workId}, {k.lineKey, resource}, {k.lineQty, qty}});
            }
        }
    }

    // Saves the resource at rate 1, so each Saved line adds its quantity unchanged.
    void saveResource(const Kind& k)
    {
        ResourceMaster& f = k.open();
        type(f.cmbID, QString::number(k.id));
        type(f.txtDesc, "ITEM");
        type(the<ComboBox>(f, "txtUnit"), "Nos");
        type(the<TextBox>(f, k.valueBox), "1");
        runtime.expectMessage("Saved..");
        click(f.cmdSave);
    }
};

TEST_P(Rerating, EveryWorkIsRecomputedFromItsLinesAtTheSavedRate)
{
    const Kind& k = GetParam();
    addWorks(k);
    saveResource(k);

    for (const WorkCase& w : works) {
        SCOPED_TRACE(w.what);
        db::Recordset rs;
        rs.open(QStringLiteral("select * from Works where WorkID = ?"), {w.workId});
        ASSERT_FALSE(rs.eof());
        // The own component is recomputed, while the other two come back as stored.
        EXPECT_DOUBLE_EQ(rs.field(k.own).toDouble(), w.own);
        EXPECT_DOUBLE_EQ(rs.field(k.other1).toDouble(), w.other1);
        EXPECT_DOUBLE_EQ(rs.field(k.other2).toDouble(), w.other2);
        // An empty other expense comes back as 0, not as empty.
        EXPECT_FALSE(rs.field("OERate").isNull());
        EXPECT_DOUBLE_EQ(rs.field("OERate").toDouble(), w.oeRate.value_or(0));
        EXPECT_DOUBLE_EQ(rs.field("Mac").toDouble(), w.mac);
        EXPECT_DOUBLE_EQ(rs.field("Cont").toDouble(), w.cont);
        EXPECT_DOUBLE_EQ(rs.field("Wat").toDouble(), w.wat);
        EXPECT_DOUBLE_EQ(rs.field("OH").toDouble(), w.oh);
        // The total is written into both TEFRate and MLRate.
        EXPECT_DOUBLE_EQ(rs.field("TEFRate").toDouble(), w.total);
        EXPECT_DOUBLE_EQ(rs.field("MLRate").toDouble(), w.total);
        // what the re-rating does not touch
        EXPECT_DOUBLE_EQ(rs.field("MacPer").toDouble(), w.macPer);
        EXPECT_EQ(rs.field("WorkName").toString(), QStringLiteral("WORK %1").arg(w.workId));
    }
}

TEST_P(Rerating, AReratingFailingMidwayLeavesEveryWorkAndTheResourceAsTheyWere)
{
    const Kind& k = GetParam();
    addWorks(k);
    // the works are re-rated in their stored order; the third one's update is refused,
    // after the first two have been rewritten
    gConn.execute(QStringLiteral("create trigger refuse_third before update on Works when old.WorkID = 3 "
                                 "begin select raise(abort, 'the third work cannot be changed'); end"));
    // Every column of every work, in stored order, so whole rows can be compared before and after.
    auto allWorks = [] {
        QStringList rows;
        db::Recordset rs;
        rs.open(QStringLiteral("select * from Works order by rowid"), db::Recordset::ForwardOnly);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList row;
            for (int i = 0; i < rs.fieldCount(); ++i)
                row << rs.field(i).toString();
            rows << row.join(QLatin1Char('|'));
        }
        return rows;
    };
    const QStringList before = allWorks();

    ResourceMaster& f = k.open();
    type(f.cmbID, QString::number(k.id));
    type(f.txtDesc, "ITEM");
    type(the<ComboBox>(f, "txtUnit"), "Nos");
    type(the<TextBox>(f, k.valueBox), "1");
    // The trigger's text is shown capitalised and ended with a full stop.
    runtime.expectMessage("The third work cannot be changed.");
    click(f.cmdSave);

    // No "Saved.." was shown.
    EXPECT_EQ(runtime.messageTexts().filter(QStringLiteral("Saved..")).size(), 0);
    // Works 1 and 2, already rewritten when work 3 was refused, are back as they were.
    EXPECT_EQ(allWorks(), before);
    // The resource itself was not stored either; its insert is undone along with the works.
    EXPECT_EQ(count(f.config().table, QStringLiteral("[%1] = ?").arg(f.config().keyColumn), {k.id}), 0);
    // The window still holds the entry as new and keeps its ID, so the same Save can be pressed
    // again.
    EXPECT_TRUE(f.isNew);
    EXPECT_EQ(f.cmbID.Text(), QString::number(k.id));

    // without the refusal the same save rewrites the first works
    gConn.execute(QStringLiteral("drop trigger refuse_third"));
    runtime.expectMessage("Saved..");
    click(f.cmdSave);
    EXPECT_NE(allWorks(), before);
    // Work 1 reaches the 259.18 worked out in the table above.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select TEFRate from Works where WorkID = 1")).toDouble(), 259.18);
}

TEST_P(Rerating, DeletingAResourceReratesNothing)
{
    const Kind& k = GetParam();
    addWorks(k);
    // Saved first so that there is a stored resource to delete.
    saveResource(k);
    // Marks every work so that any re-rating would show.
    gConn.execute(QStringLiteral("update Works set TEFRate = 1234"));

    ResourceMaster& f = k.open();
    // retype brings up the stored resource.
    retype(f.cmbID, QString::number(k.id));
    runtime.expectMessage(
        "Deleting this item may cause data loss in existing projects. Do you really want to delete it ?", vbYes);
    runtime.expectMessage("Deleted..");
    click(f.cmdDel);
    // Every work still reads 1234.
    EXPECT_EQ(count("Works", "TEFRate = 1234"), std::size(works));
    // the analysis lines stay
    EXPECT_GT(count(QString::fromLatin1(k.lineTable)), 0);
}

// Names each instance after its kind: material, labour or machine.
INSTANTIATE_TEST_SUITE_P(Kinds, Rerating, ::testing::ValuesIn(kinds),
                         [](const auto& info) { return std::string(info.param.name); });

// Setting the percentage charges re-rates every work from the parts it stores.
TEST_F(MastersTest, ReratingFromStoredPartsCascadesTheChargesOfEveryWork)
{
    struct Stored {
        int id;
        db::Value m, l, e, oe;
        double macPer, contPer, watPer, ohPer;
        double mac, cont, wat, oh, total;
    };
    // Work 1 repeats the percentage window's worked example: 1700, then 85, 53.55, 36.77 and
    // 187.53, for a total of 2062.85.
    const Stored works[] = {
        {1, 1200.0, 450.5, 0.0, 49.5, 5, 3, 2, 10, 85, 53.55, 36.77, 187.53, 2062.85},
        // empty parts count as nothing, and the other expense is written back as 0
        {2, db::Value(), 100.0, db::Value(), db::Value(), 10, 0, 0, 0, 10, 0, 0, 0, 110},
        // an exact half of a cent goes to the even digit: 0.125 -> 0.12
        {3, 2.5, 0.0, 0.0, 0.0, 5, 0, 0, 0, 0.12, 0, 0, 0, 2.62},
    };
    for (const Stored& w : works)
        TestData::insert("Works", {{"WorkID", w.id}, {"WorkName", QStringLiteral("WORK %1").arg(w.id)}, {"MRate", w.m},
                                   {"LRate", w.l}, {"ERate", w.e}, {"OERate", w.oe}, {"MacPer", w.macPer},
                                   {"ContPer", w.contPer}, {"WatPer", w.watPer}, {"OHPer", w.ohPer}});
    // Re-rates each work from the parts it stores, with no resource saved.
    rerateWorksFromStoredParts();
    for (const Stored& w : works) {
        SCOPED_TRACE(w.id);
        db::Recordset rs;
        rs.open(QStringLiteral("select * from Works where WorkID = ?"), {w.id});
        ASSERT_FALSE(rs.eof());
        EXPECT_DOUBLE_EQ(rs.field("Mac").toDouble(), w.mac);
        EXPECT_DOUBLE_EQ(rs.field("Cont").toDouble(), w.cont);
        EXPECT_DOUBLE_EQ(rs.field("Wat").toDouble(), w.wat);
        EXPECT_DOUBLE_EQ(rs.field("OH").toDouble(), w.oh);
        EXPECT_DOUBLE_EQ(rs.field("TEFRate").toDouble(), w.total);
        EXPECT_DOUBLE_EQ(rs.field("MLRate").toDouble(), w.total);
        EXPECT_FALSE(rs.field("OERate").isNull());
        EXPECT_DOUBLE_EQ(rs.field("OERate").toDouble(), w.oe.toDouble());
        // A null component stays null and a stored one stays set.
        EXPECT_EQ(rs.field("MRate").isNull(), w.m.isNull()); // the components stay as stored
    }
    // a refusal midway leaves every work as it was
    gConn.execute(QStringLiteral("update Works set MacPer = 50"));
    gConn.execute(QStringLiteral("create trigger refuse_third before update of Mac on Works when old.WorkID = 3 "
                                 "begin select raise(abort, 'no'); end"));
    // The refusal comes out of the call as an exception.
    EXPECT_THROW(rerateWorksFromStoredParts(), std::exception);
    // Had it stayed, work 1's Mac would be 50% of 1700 = 850; reading 85 shows it was undone.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select Mac from Works where WorkID = 1")).toDouble(), 85);
}
