// A value the database refuses is told about the box the user typed it into, as the
// user sees the box, with the limit the user must keep there: never a column.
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
#include "masters/frmSuppliers.h"

using namespace ui;

namespace {

using Opener = std::function<MasterForm&()>;

template <class T>
Opener opener()
{
    return []() -> MasterForm& { return form<T>(); };
}

struct BoxCase {
    const char* what;
    Opener open;
    const char* box;       // the box given the text
    QString text;          // pasted, so no key filter touches it
    QString message;
};

QString tooLong(const char* box, int limit)
{
    return QStringLiteral("The text is too long for the field %1, which holds at most %2 characters.")
        .arg(QLatin1String(box))
        .arg(limit);
}

QString letters(int n)
{
    return QString(n, QLatin1Char('X'));
}

const QString nul = QStringLiteral("CEM") + QChar(0) + QStringLiteral("ENT");

const BoxCase boxCases[] = {
    // a description that becomes part of derived work names: the room it has there
    {"concrete description one past its works' names", opener<frmConcretes>(), "txtDesc", letters(37),
     tooLong("Description", 36)},
    {"concrete description past its own column", opener<frmConcretes>(), "txtDesc", letters(51),
     tooLong("Description", 36)},
    {"frame description", opener<frmFrames>(), "txtDesc", letters(44), tooLong("Description", 43)},
    {"shutter description", opener<frmShutters>(), "txtDesc", letters(42), tooLong("Description", 41)},
    {"floor finish description", opener<frmFloorings>(), "txtDesc", letters(35), tooLong("Description", 34)},
    // a box that goes into its own column only
    {"material description", opener<frmMaterials>(), "txtDesc", letters(51), tooLong("Description", 50)},
    {"material unit", opener<frmMaterials>(), "txtUnit", letters(51), tooLong("Unit", 50)},
    {"material category", opener<frmMaterials>(), "cmbCategory", letters(51), tooLong("Category", 50)},
    {"labour unit", opener<frmLabours>(), "txtUnit", letters(51), tooLong("Unit", 50)},
    {"metal description", opener<frmMetals>(), "txtDesc", letters(51), tooLong("Description", 50)},
    {"masonry description", opener<frmMasonries>(), "txtDesc", letters(51), tooLong("Description", 50)},
    {"supplier code", opener<frmSuppliers>(), "cmbSupID", letters(51), tooLong("Supplier ID", 50)},
    {"supplier name", opener<frmSuppliers>(), "txtContactName", letters(51), tooLong("Contact Name", 50)},
    // a NUL, which would hide the rest of the text from the size check
    {"material description with a NUL", opener<frmMaterials>(), "txtDesc", nul + letters(80),
     QStringLiteral("The field Description cannot hold a NUL character.")},
    {"material unit with a NUL", opener<frmMaterials>(), "txtUnit", nul,
     QStringLiteral("The field Unit cannot hold a NUL character.")},
    // a key that is no number, or none the key column holds
    {"material key no number", opener<frmMaterials>(), "cmbID", QStringLiteral("12-"),
     QStringLiteral("The field ID takes only a number; \"12-\" is not a number.")},
    {"machine key too large", opener<frmMachines>(), "cmbID", QStringLiteral("99999999999"),
     QStringLiteral("The number is too large for the field ID.")},
};

} // namespace

class BoxMessages : public MastersTest {
protected:
    // Gives a box its text as a paste does: no key reaches the key filters.
    static void paste(MasterForm& f, const char* name, const QString& text)
    {
        Control* c = f.control(QString::fromLatin1(name));
        focus(*c);
        if (auto* t = dynamic_cast<TextBox*>(c))
            t->setText(text);
        else
            dynamic_cast<ComboBox&>(*c).setText(text);
    }

    // A valid item with one box pasted: the key first, since leaving a new key
    // empties the other boxes.
    static void fillIn(MasterForm& f, const char* pasted, const QString& text)
    {
        const MasterForm::Config& cfg = f.config();
        const bool numberKey = cfg.keyKind == MasterForm::KeyKind::Number;
        if (QLatin1String(pasted) == QLatin1String(cfg.keyName))
            paste(f, pasted, text);
        else if (!numberKey)
            type(*cfg.keyBox, "P5");
        else
            for (int key : {5, 100005, 200005})
                if (!cfg.inRange || cfg.inRange(key)) {
                    type(*cfg.keyBox, QString::number(key));
                    break;
                }
        if (cfg.descBox)
            type(*cfg.descBox, "ITEM");
        for (const MasterForm::Field& fld : cfg.fields)
            if (!fld.required.isEmpty())
                type(fld.box, "Nos");
        if (QLatin1String(pasted) != QLatin1String(cfg.keyName))
            paste(f, pasted, text);
    }
};

TEST_F(BoxMessages, ARefusedValueNamesTheBoxAndItsLimitAndSavesNothing)
{
    for (const BoxCase& c : boxCases) {
        SCOPED_TRACE(c.what);
        MasterForm& f = c.open();
        fillIn(f, c.box, c.text);
        runtime.expectMessage(c.message);
        click(f.cmdSave);
        EXPECT_EQ(runtime.focused(), f.control(QString::fromLatin1(c.box)));
        EXPECT_EQ(count(f.config().table), 0);
        EXPECT_EQ(count("Works"), 0);
        EXPECT_TRUE(f.loaded());
        f.Unload();
        EXPECT_TRUE(runtime.scriptUsedUp());
    }
}

TEST_F(BoxMessages, TheLongestTextTheMessageAllowsIsSaved)
{
    // the limit told is the one that holds: one letter fewer saves
    for (const BoxCase& c : boxCases) {
        if (!c.message.startsWith(QLatin1String("The text is too long")))
            continue;
        SCOPED_TRACE(c.what);
        const int limit = c.message.section(QLatin1Char(' '), -2, -2).toInt();
        MasterForm& f = c.open();
        fillIn(f, c.box, letters(limit));
        runtime.expectMessage(f.config().saved);
        click(f.cmdSave);
        EXPECT_EQ(count(f.config().table), 1);
        gConn.execute(QStringLiteral("delete from [%1]").arg(f.config().table));
        gConn.execute(QStringLiteral("delete from Works"));
        f.Unload();
    }
}
