// The component type masters (concrete members, frames, shutters, floor finishes)
// and the works each type implies in the catalogue.
#include "MastersFixture.h"

#include "masters/frmConcretes.h"
#include "masters/frmFloorings.h"
#include "masters/frmFrames.h"
#include "masters/frmShutters.h"

#include <vector>

using namespace ui;

namespace {

using Opener = std::function<ResourceMaster&()>;

// Wraps form<T>() as a ResourceMaster, so cases for different master types share one table.
template <class T>
Opener opener()
{
    return []() -> ResourceMaster& { return form<T>(); };
}

// One work a type is expected to create in Works, with its id for the case's own key.
struct Work {
    int id;
    const char* name;
    const char* unit;
    const char* measurement;
    const char* description;
};

// One master type: the key it is saved under, its typed description, the work type its works
// belong to, the works expected, and the global that receives the description when the window
// closes.
struct TypeCase {
    const char* what;
    Opener open;
    const char* table;
    int type;
    const char* desc;  // as typed
    int workType;
    const char* workTypeName;
    std::vector<Work> works;
    QString* handBack;
    int longest;       // the longest description whose works' names fit
};

// Work ids follow the key: worksOf shifts each id by (key minus type), so the frame work 19000 for
// key 0 becomes 19001 for key 1, the id the category test reads as FRAMES SAL.
const TypeCase typeCases[] = {
    {"concrete member type", opener<frmConcretes>(), "Concretes", 1, "column", 400, "RCC",
     {{12001, "RCC COLUMN 1:2:4", "Cu.M", "LBH", "RCC for Column using CM 1:2:4."},
      {13001, "RCC COLUMN 1:1.5:3", "Cu.M", "LBH", "RCC for Column using CM 1:1.5:3."},
      {14001, "RCC COLUMN 1:1:2", "Cu.M", "LBH", "RCC for Column using CM 1:1:2."},
      {55001, "RCC COLUMN READY MIX", "Cu.M", "LBH", "RCC for Column using Ready Mix."}},
     &gPickConcrete, 36},
    {"frame type", opener<frmFrames>(), "Frames", 0, "teak", 800, "DOORs AND WINDOWS",
     {{19000, "FRAMES TEAK", "Cu.M", "LBH", "Frames Teak"}}, &gPickFrame, 43},
    {"shutter type", opener<frmShutters>(), "Shutters", 0, "flush door", 800, "DOORs AND WINDOWS",
     {{20000, "SHUTTERS FLUSH DOOR", "Sq.M", "LH", "Shutters Flush Door"}}, &gPickShutter, 41},
    {"floor finish type", opener<frmFloorings>(), "Floorings", 7, "green marble", 700, "FLOOR AND WALL FINISHING",
     {{22007, "FLOOR FINISHING GREEN MARBLE", "Sq.M", "LB", "Floor finishing using Green Marble"},
      {23007, "WALL FINISHING GREEN MARBLE", "Sq.M", "LH", "Wall finishing using Green Marble"},
      {24007, "SKIRTING GREEN MARBLE IN M", "m", "L", "Skirting using Green Marble"},
      {44007, "SKIRTING GREEN MARBLE IN SqM", "Sq.M", "LH", "Skirting using Green Marble"}},
     &gPickFlooring, 34},
};

} // namespace

class ComponentTypes : public MastersTest {
protected:
    // Key first, then description: typing a new key empties the other boxes, as the last test
    // shows. A null expected sets no message expectation, so the caller can expect its own.
    void saveType(const TypeCase& c, int type, const QString& desc, const char* expected = "Saved..")
    {
        ResourceMaster& f = c.open();
        retype(f.cmbID, QString::number(type));
        retype(f.txtDesc, desc);
        if (expected)
            runtime.expectMessageContaining(QString::fromLatin1(expected));
        click(f.cmdSave);
    }

    // The derived works as stored: id, name, unit, measurement, descriptions, type.
    static QString worksOf(const TypeCase& c, int type)
    {
        // Reads each expected work at its shifted id and joins its stored fields with "|"; a
        // missing row becomes "<id> missing", so a comparison failure names it.
        QStringList out;
        for (const Work& w : c.works) {
            const int id = w.id - c.type + type;
            db::Recordset rs;
            rs.open(QStringLiteral("select * from Works where WorkID = ?"), {id});
            if (rs.eof()) {
                out << QStringLiteral("%1 missing").arg(id);
                continue;
            }
            out << QStringList({rs.field("WorkID").toString(), rs.field("WorkName").toString(),
                                rs.field("Unit").toString(), rs.field("Measurement").toString(),
                                rs.field("WorkDescription").toString(), rs.field("BDesc").toString(),
                                rs.field("TypeID").toString(), rs.field("Discontinued").toString(),
                                rs.field("TEFRate").toString()})
                       .join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    }

    // Only valid when the key equals c.type, since ids are not shifted; the description fills both
    // WorkDescription and BDesc via the repeated %5, with Discontinued False and TEFRate 0.
    static QString expectedWorks(const TypeCase& c)
    {
        QStringList out;
        for (const Work& w : c.works)
            out << QStringLiteral("%1|%2|%3|%4|%5|%5|%6|False|0")
                       .arg(w.id)
                       .arg(QString::fromLatin1(w.name), QString::fromLatin1(w.unit),
                            QString::fromLatin1(w.measurement), QString::fromLatin1(w.description))
                       .arg(c.workType);
        return out.join(QLatin1Char('\n'));
    }
};

TEST_F(ComponentTypes, SavingATypeCreatesItsWorksWithTheirCategoryAndWorkType)
{
    for (const TypeCase& c : typeCases) {
        SCOPED_TRACE(c.what);
        saveType(c, c.type, QString::fromLatin1(c.desc));
        // The description is stored upper-cased.
        EXPECT_EQ(value(QStringLiteral("select [Desc] from [%1]").arg(QLatin1String(c.table))).toString(),
                  QString::fromLatin1(c.desc).toUpper());
        EXPECT_EQ(worksOf(c, c.type), expectedWorks(c));
        // All cases share category 100, which is created once; each work type points at it.
        EXPECT_EQ(count("WCats"), 1);
        EXPECT_EQ(value("select CatName from WCats where CatID = 100").toString(), "CIVIL WORKS");
        EXPECT_EQ(value("select TypeName from [Work Types] where TypeID = ?", {c.workType}).toString(),
                  c.workTypeName);
        EXPECT_EQ(value("select CatID from [Work Types] where TypeID = ?", {c.workType}).toInt(), 100);
        c.open().Unload();
    }
    // the frame and shutter types share work type 800
    EXPECT_EQ(count("Work Types"), 3);
    // 4 concrete, 1 frame, 1 shutter and 4 floor-finish works.
    EXPECT_EQ(count("Works"), 10);
}

TEST_F(ComponentTypes, TheCategoryAndWorkTypeAreAddedOnceAndNeverChanged)
{
    // A category 100 and work type 800 already stored under other names and CatID 5 must survive
    // both saves unchanged.
    TestData::insert(QStringLiteral("WCats"), {{"CatID", 100}, {"CatName", "BUILDING WORKS"}});
    TestData::insert(QStringLiteral("Work Types"), {{"TypeID", 800}, {"TypeName", "JOINERY"}, {"CatID", 5}});
    const TypeCase& frames = typeCases[1];
    saveType(frames, 0, "TEAK");
    saveType(frames, 1, "SAL");
    EXPECT_EQ(count("WCats"), 1);
    EXPECT_EQ(value("select CatName from WCats where CatID = 100").toString(), "BUILDING WORKS");
    EXPECT_EQ(count("Work Types"), 1);
    EXPECT_EQ(value("select TypeName from [Work Types] where TypeID = 800").toString(), "JOINERY");
    EXPECT_EQ(value("select CatID from [Work Types] where TypeID = 800").toInt(), 5);
    // The second frame key still gets its work, at 19000 + 1.
    EXPECT_EQ(value("select WorkName from Works where WorkID = 19001").toString(), "FRAMES SAL");
}

// Saving a stored type again under a new description keeps changed works as they are and recreates
// only a deleted one.
TEST_F(ComponentTypes, AStoredWorkIsNeverChangedAndAMissingOneComesBack)
{
    for (const TypeCase& c : typeCases) {
        SCOPED_TRACE(c.what);
        saveType(c, c.type, QString::fromLatin1(c.desc));
        // a work changed in the catalogue, and (where a type has several) one deleted
        const int first = c.works.front().id;
        // For single-work types, 0 is used, and the delete that follows matches no row.
        const int deleted = c.works.size() > 1 ? c.works.back().id : 0;
        gConn.execute(QStringLiteral("update Works set TEFRate = 55 where WorkID = ?"), {first});
        gConn.execute(QStringLiteral("delete from Works where WorkID = ?"), {deleted});

        // the same type saved again under a new description
        ResourceMaster& f = c.open();
        retype(f.cmbID, QString::number(c.type));
        // The key is found, so the form edits the stored type rather than a new one.
        EXPECT_FALSE(f.isNew);
        retype(f.txtDesc, "pillar");
        runtime.expectMessage("Saved..");
        click(f.cmdSave);
        EXPECT_EQ(value(QStringLiteral("select [Desc] from [%1] where %2 = ?")
                            .arg(QLatin1String(c.table), f.config().keyColumn),
                        {c.type})
                      .toString(),
                  "PILLAR");
        EXPECT_EQ(count(QString::fromLatin1(c.table)), 1);
        for (const Work& w : c.works) {
            const QString name = value("select WorkName from Works where WorkID = ?", {w.id}).toString();
            // Only the recreated work takes the new description into its name.
            if (w.id == deleted)
                EXPECT_TRUE(name.contains(QLatin1String("PILLAR"))) << name.toStdString();
            else
                EXPECT_EQ(name, w.name);
        }
        // The catalogue edit survives the second save.
        EXPECT_EQ(value("select TEFRate from Works where WorkID = ?", {first}).toDouble(), 55);
        f.Unload();
    }
}

// One letter past the limit refuses the whole save: no type, work, category or work type is
// stored, focus returns to the description, and the form stays new with the text kept.
TEST_F(ComponentTypes, ADescriptionTooLongForAWorkNameSavesNothing)
{
    for (const TypeCase& c : typeCases) {
        SCOPED_TRACE(c.what);
        const QString longest(c.longest, QLatin1Char('A'));
        // one more letter and a work's name no longer fits: the type is not saved either
        // the message names the box and the limit the user must keep there
        const auto savedBefore = runtime.messageTexts().filter(QStringLiteral("Saved..")).size();
        runtime.expectMessage(
            QStringLiteral("The text is too long for the field Description, which holds at most %1 characters.")
                .arg(c.longest));
        saveType(c, c.type, longest + QLatin1Char('B'), nullptr);
        EXPECT_EQ(runtime.focused(), &c.open().txtDesc);
        EXPECT_EQ(runtime.messageTexts().filter(QStringLiteral("Saved..")).size(), savedBefore);
        EXPECT_EQ(count(QString::fromLatin1(c.table)), 0);
        EXPECT_EQ(count("Works"), 0);
        EXPECT_EQ(count("WCats"), 0);
        EXPECT_EQ(count("Work Types"), 0);
        ResourceMaster& f = c.open();
        EXPECT_TRUE(f.isNew);
        EXPECT_EQ(f.txtDesc.Text(), longest + QLatin1Char('B'));

        // the longest that fits saves whole
        retype(f.txtDesc, longest);
        runtime.expectMessage("Saved..");
        click(f.cmdSave);
        EXPECT_EQ(count("Works"), qsizetype(c.works.size()));
        // Emptied so the next case starts with all four tables at 0, which its checks rely on.
        gConn.execute(QStringLiteral("delete from [%1]").arg(QLatin1String(c.table)));
        gConn.execute(QStringLiteral("delete from Works"));
        gConn.execute(QStringLiteral("delete from WCats"));
        gConn.execute(QStringLiteral("delete from [Work Types]"));
        f.Unload();
    }
}

// A second key with the same description is refused, with the message exactly as the code spells
// it.
TEST_F(ComponentTypes, ANewTypeWithAStoredDescriptionIsRefused)
{
    for (const TypeCase& c : typeCases) {
        SCOPED_TRACE(c.what);
        saveType(c, 5, "OAK");
        saveType(c, 6, "OAK", "Name allready exists.");
        EXPECT_EQ(count(QString::fromLatin1(c.table)), 1);
        EXPECT_EQ(runtime.focused(), &c.open().txtDesc);
        c.open().Unload();
    }
    // each master looks in its own table only
    EXPECT_EQ(count("Frames"), 1);
    EXPECT_EQ(count("Shutters"), 1);
}

TEST_F(ComponentTypes, TheKeyIsTestedOnSaveOnly)
{
    for (const TypeCase& c : typeCases) {
        // Keys 0 and 999 lie in range; 1000 and -1 do not.
        for (const char* key : {"0", "999", "1000", "-1"}) {
            SCOPED_TRACE(std::string(c.what) + " " + key);
            const bool inRange = QByteArray(key) == "0" || QByteArray(key) == "999";
            ResourceMaster& f = c.open();
            type(f.cmbID, QString::fromLatin1(key));
            // Tab only moves on to the description, with no message, whatever the key.
            typeHere(f, QStringLiteral("\t"));  // leaving tests nothing
            EXPECT_EQ(runtime.focused(), &f.txtDesc);
            focus(f.cmbID);
            runtime.expectMessage(inRange ? QStringLiteral("Description can't be blank")
                                          : QStringLiteral("ID should be between 0 and 999"));
            // Enter in the key box runs the checks: an in-range key fails on the blank description
            // and focus moves to it, an out-of-range key fails on the range and focus stays on the
            // key.
            typeHere(f, QStringLiteral("\r"));
            EXPECT_EQ(runtime.focused(), inRange ? static_cast<Control*>(&f.txtDesc) : &f.cmbID);
            f.Unload();
        }
    }
}

TEST_F(ComponentTypes, ExitAndCloseHandBackTheDescriptionInProperCase)
{
    for (const TypeCase& c : typeCases) {
        // Both ways unload the form and set only this case's global to the proper-case
        // description; the other three keep "OLD".
        for (bool byExit : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (byExit ? " exit" : " close box"));
            gPickConcrete = gPickFrame = gPickShutter = gPickFlooring = QStringLiteral("OLD");
            ResourceMaster& f = c.open();
            // A fresh form has nothing to delete.
            EXPECT_FALSE(f.cmdDel.Enabled());
            type(f.cmbID, "3");
            type(f.txtDesc, "green marble");
            if (byExit)
                click(f.cmdExit);
            else
                closeBox(f);
            EXPECT_FALSE(f.loaded());
            for (QString* v : {&gPickConcrete, &gPickFrame, &gPickShutter, &gPickFlooring})
                EXPECT_EQ(*v, v == c.handBack ? QStringLiteral("Green Marble") : QStringLiteral("OLD"));
        }
        // an empty description hands back an empty text
        ResourceMaster& f = c.open();
        click(f.cmdExit);
        EXPECT_EQ(*c.handBack, "");
    }
}

TEST_F(ComponentTypes, TheValueBoxesAndDescriptionFilters)
{
    // a blank steel requirement or painting factor is stored as 0; typed ones as typed
    auto& conc = form<frmConcretes>();
    type(conc.cmbID, "2");
    type(conc.txtDesc, "beam");
    runtime.expectMessage("Saved..");
    click(conc.cmdSave);
    // A blank steel requirement is stored as 0, not as null.
    EXPECT_EQ(value("select SR from Concretes where StructureID = 2").toDouble(), 0);
    EXPECT_FALSE(value("select SR from Concretes where StructureID = 2").isNull());
    type(conc.txtSR, "1.25");
    runtime.expectMessage("Saved..");
    click(conc.cmdSave);
    EXPECT_EQ(value("select SR from Concretes where StructureID = 2").toDouble(), 1.25);

    auto& shut = form<frmShutters>();
    type(shut.cmbID, "4");
    // The shutter box drops the apostrophe, hyphen and period and upper-cases: "o'neil-type.
    // panel" becomes "ONEILTYPE PANEL".
    type(shut.txtDesc, "o'neil-type. panel");  // punctuation never enters the description
    EXPECT_EQ(shut.txtDesc.Text(), "ONEILTYPE PANEL");
    type(shut.txtMF, "2.5");
    runtime.expectMessage("Saved..");
    click(shut.cmdSave);
    EXPECT_EQ(value("select mf from Shutters where sType = 4").toDouble(), 2.5);
    // Work 20000 + key 4 takes the filtered description.
    EXPECT_EQ(value("select WorkName from Works where WorkID = 20004").toString(), "SHUTTERS ONEILTYPE PANEL");

    // a stored shutter shows its factor; a new number empties both boxes
    retype(shut.cmbID, "4");
    EXPECT_EQ(shut.txtMF.Text(), "2.5");
    retype(shut.cmbID, "5");
    EXPECT_EQ(shut.txtDesc.Text(), "");
    EXPECT_EQ(shut.txtMF.Text(), "");

    // the concrete description keeps its punctuation, a quote included
    retype(conc.cmbID, "3");
    retype(conc.txtDesc, "2'x2' column");
    runtime.expectMessage("Saved..");
    click(conc.cmdSave);
    // Concrete work names upper-case the description with its quotes, while BDesc keeps proper
    // case.
    EXPECT_EQ(value("select WorkName from Works where WorkID = 12003").toString(), "RCC 2'X2' COLUMN 1:2:4");
    EXPECT_EQ(value("select BDesc from Works where WorkID = 55003").toString(), "RCC for 2'x2' Column using Ready Mix.");
}
