// A key pasted with a fraction (the key filter keeps the point out of typing, not out
// of a paste) names one item everywhere: the whole number the box shows after a
// save is the one looked up, stored and given to the derived works.
#include "MastersFixture.h"

#include "masters/frmConcretes.h"
#include "masters/frmFloorings.h"
#include "masters/frmFrames.h"
#include "masters/frmLabours.h"
#include "masters/frmMachines.h"
#include "masters/frmMasonries.h"
#include "masters/frmMaterials.h"
#include "masters/frmMetals.h"
#include "masters/frmShutters.h"

using namespace ui;

namespace {

using Opener = std::function<ResourceMaster&()>;

template <class T>
Opener opener()
{
    return []() -> ResourceMaster& { return form<T>(); };
}

struct KeyCase {
    const char* what;
    Opener open;
    long long item;      // the whole number
    const char* pasted;  // with a fraction that rounds up
    int derivedWorks;    // works made from the type
};

const KeyCase keyCases[] = {
    {"materials", opener<frmMaterials>(), 12, "12.7", 0},
    {"labours", opener<frmLabours>(), 100012, "100012.7", 0},
    {"machines", opener<frmMachines>(), 200012, "200012.7", 0},
    {"metals", opener<frmMetals>(), 12, "12.7", 0},
    {"masonries", opener<frmMasonries>(), 5, "5.6", 0},
    {"concretes", opener<frmConcretes>(), 5, "5.6", 4},
    {"frames", opener<frmFrames>(), 5, "5.6", 1},
    {"shutters", opener<frmShutters>(), 5, "5.6", 1},
    {"floorings", opener<frmFloorings>(), 5, "5.6", 4},
};

void pasteKey(ResourceMaster& f, const char* text)
{
    focus(f.cmbID);
    f.cmbID.setText(QString::fromLatin1(text));
}

} // namespace

class PastedKey : public MastersTest {};

TEST_F(PastedKey, TheWholeNumberIsStoredShownAndGivenToTheDerivedWorks)
{
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(c.what);
        ResourceMaster& f = c.open();
        const QString key = QStringLiteral("[%1] = ?").arg(f.config().keyColumn);
        pasteKey(f, c.pasted);
        type(f.txtDesc, "pasted");
        for (const MasterForm::Field& fld : f.config().fields)
            if (!fld.required.isEmpty())
                type(fld.box, "Nos");
        runtime.expectMessage("Saved..");
        click(f.cmdSave);

        EXPECT_EQ(count(f.config().table, key, {c.item}), 1);
        EXPECT_EQ(count(f.config().table), 1);
        EXPECT_EQ(f.cmbID.Text(), QString::number(c.item));
        // every derived work carries the same type number
        EXPECT_EQ(count("Works"), c.derivedWorks);
        EXPECT_EQ(count("Works", QStringLiteral("WorkID % 1000 = ?"), {c.item % 1000}), c.derivedWorks);
        gConn.execute(QStringLiteral("delete from Works"));
        f.Unload();
    }
}

TEST_F(PastedKey, TheWholeNumberIsLookedUpAndSavedOver)
{
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(c.what);
        ResourceMaster& f = c.open();
        const QString table = f.config().table;
        const QString keyColumn = f.config().keyColumn;
        TestData::insert(table, {{keyColumn, c.item}, {"Desc", "STORED"}});
        TestData::insert(table, {{keyColumn, c.item + 1}, {"Desc", "NEXT"}});
        f.fill();

        // leaving the pasted key shows the item of its whole number
        pasteKey(f, c.pasted);
        leave(f.cmbID);
        EXPECT_FALSE(f.isNew);
        EXPECT_EQ(f.txtDesc.Text(), "STORED");

        // and the save changes that item, not the next
        retype(f.txtDesc, "CHANGED");
        for (const MasterForm::Field& fld : f.config().fields)
            if (!fld.required.isEmpty())
                retype(fld.box, "Nos");
        runtime.expectMessage("Saved..");
        click(f.cmdSave);
        EXPECT_EQ(value(QStringLiteral("select [Desc] from [%1] where [%2] = ?").arg(table, keyColumn), {c.item})
                      .toString(),
                  "CHANGED");
        EXPECT_EQ(value(QStringLiteral("select [Desc] from [%1] where [%2] = ?").arg(table, keyColumn),
                        {c.item + 1})
                      .toString(),
                  "NEXT");
        EXPECT_EQ(count(table), 2);
        f.Unload();
    }
}
