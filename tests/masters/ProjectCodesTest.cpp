// The project groups and project types: text codes in capitals, looked up at every
// key, added or renamed by Save, handed back on closing; never deleted.
#include "MastersFixture.h"

#include "masters/frmPG.h"
#include "masters/frmType.h"

using namespace ui;

namespace {

// One row per member, so every test runs for both groups and types; their tables, columns and
// boxes differ only in name.
struct Master {
    const char* what;
    std::function<MasterForm&()> open;
    const char* table;
    const char* keyColumn;
    const char* nameColumn;
    const char* keyBox;
    const char* nameBox;
    const char* keyCaption; // as the user reads it
    const char* caption;
    QString* handBack;
};

// Returns a function, so each open in a test goes through form<T>() again.
template <class T>
std::function<MasterForm&()> opener()
{
    return []() -> MasterForm& { return form<T>(); };
}

const Master masters[] = {
    {"groups", opener<frmPG>(), "Project Groups", "PGID", "Name", "cmbPGID", "txtName", "Group ID",
     "Project Groups", &gPickProjectGroup},
    {"types", opener<frmType>(), "Project Types", "TypeID", "TypeName", "cmbTypeID", "txtTypeName", "Type ID",
     "Project Types", &gPickProjectType},
};

} // namespace

class ProjectCodes : public MastersTest {
protected:
    static ComboBox& code(MasterForm& f, const Master& m) { return the<ComboBox>(f, m.keyBox); }
    static TextBox& name(MasterForm& f, const Master& m) { return the<TextBox>(f, m.nameBox); }

    // Inserts straight into the table, bypassing the form.
    static void add(const Master& m, const char* key, const char* name)
    {
        TestData::insert(QString::fromLatin1(m.table), {{m.keyColumn, key}, {m.nameColumn, name}});
    }

    // The key is bound as a parameter; the result is "no row" when no row matches, otherwise the
    // name column.
    static QString storedName(const Master& m, const QString& key)
    {
        db::Recordset rs;
        rs.open(QStringLiteral("select [%1] from [%2] where [%3] = ?")
                    .arg(QLatin1String(m.nameColumn), QLatin1String(m.table), QLatin1String(m.keyColumn)),
                {key});
        return rs.eof() ? QStringLiteral("no row") : rs.field(0).toString();
    }
};

TEST_F(ProjectCodes, CodesInCapitalsSortedAsTextLookedUpAtEveryKey)
{
    for (const Master& m : masters) {
        SCOPED_TRACE(m.what);
        add(m, "B1", "Bungalows");
        add(m, "A2", "Apartments");
        MasterForm& f = m.open();
        EXPECT_EQ(f.Caption(), m.caption);
        // Sorted as text: A2 comes before B1, although B1 was inserted first.
        EXPECT_EQ(listOf(code(f, m)), "A2|B1");

        // "b" completes to "B1" and the lookup fills the name.
        type(code(f, m), "b");
        EXPECT_EQ(code(f, m).Text(), "B1");
        EXPECT_EQ(name(f, m).Text(), "Bungalows");
        // every key looks the code up, the last one emptying the box too
        typeHere(f, "\b");
        // Backspace removes the completed "1". "B" matches no row, so the name box empties.
        EXPECT_EQ(code(f, m).Text(), "B");
        EXPECT_EQ(name(f, m).Text(), "");
        // Lower-case "a2" finds A2, since the code is put in capitals before the lookup.
        retype(code(f, m), "a2");
        EXPECT_EQ(name(f, m).Text(), "Apartments");
        typeHere(f, "\b\b");
        EXPECT_EQ(code(f, m).Text(), "");
        EXPECT_EQ(name(f, m).Text(), "");

        // a new code is added; r gives R
        type(code(f, m), "r");
        EXPECT_EQ(code(f, m).Text(), "R");
        type(name(f, m), "Residential");
        runtime.expectMessage("Saved..");
        click(f.cmdSave);
        EXPECT_EQ(storedName(m, "R"), "Residential");
        // After the save, the list holds the new code in its sorted place.
        EXPECT_EQ(listOf(code(f, m)), "A2|B1|R");
        EXPECT_EQ(code(f, m).Text(), "R");
        EXPECT_EQ(name(f, m).Text(), "Residential");

        // a rename keeps the code; names may repeat
        retype(code(f, m), "B1");
        retype(name(f, m), "Apartments");
        runtime.expectMessage("Saved..");
        click(f.cmdSave);
        EXPECT_EQ(storedName(m, "B1"), "Apartments");
        // The rename changed B1's row in place; the name "Apartments" now appears twice, and there
        // are still three rows.
        EXPECT_EQ(count(QString::fromLatin1(m.table)), 3);
        f.Unload();
    }
}

TEST_F(ProjectCodes, SaveChecksTheCodeThenTheNameAndAnEmptyCodeIsHandedBack)
{
    for (const Master& m : masters) {
        SCOPED_TRACE(m.what);
        *m.handBack = QStringLiteral("OLD");
        MasterForm& f = m.open();
        type(name(f, m), "Nameless");
        // Unlike the party masters, both members use the same text for a blank ID.
        runtime.expectMessage("ID can't be blank");
        click(f.cmdSave);
        EXPECT_EQ(runtime.focused(), &code(f, m));
        EXPECT_EQ(count(QString::fromLatin1(m.table)), 0);
        click(f.cmdExit);
        // Exit with an empty code box hands back an empty string, replacing "OLD".
        EXPECT_EQ(*m.handBack, "");

        MasterForm& g = m.open();
        type(code(g, m), "X");
        runtime.expectMessage("Name can't be blank");
        click(g.cmdSave);
        EXPECT_EQ(runtime.focused(), &name(g, m));
        closeBox(g);
        EXPECT_EQ(*m.handBack, "X"); // whatever the box holds, saved or not
    }
}

TEST_F(ProjectCodes, QuotesAreFoundAndStoredAsTypedAndLongCodesRefused)
{
    for (const Master& m : masters) {
        SCOPED_TRACE(m.what);
        add(m, "O'K", "Quoted");
        MasterForm& f = m.open();
        // A quote in the typed prefix still completes, here "o'" to "O'K".
        type(code(f, m), "o'");
        EXPECT_EQ(code(f, m).Text(), "O'K");
        EXPECT_EQ(name(f, m).Text(), "Quoted");

        retype(code(f, m), "it's");
        type(name(f, m), "Don't \"quote\" me");
        runtime.expectMessage("Saved..");
        click(f.cmdSave);
        // The code is put in capitals ("it's" becomes "IT'S"); the name keeps both kinds of quote
        // as typed.
        EXPECT_EQ(storedName(m, "IT'S"), "Don't \"quote\" me");

        // the code box has no limit of its own; the column has
        retype(code(f, m), QString(51, QLatin1Char('C')));
        retype(name(f, m), "Too long");
        runtime.expectMessage(QStringLiteral("The text is too long for the field %1, which holds at most 50 characters.")
                                  .arg(QLatin1String(m.keyCaption)));
        click(f.cmdSave);
        EXPECT_EQ(runtime.focused(), &code(f, m));
        // Two rows, O'K and IT'S: the 51-character code was not stored.
        EXPECT_EQ(count(QString::fromLatin1(m.table)), 2);
        EXPECT_EQ(name(f, m).MaxLength(), 50);
        f.Unload();
    }
}

TEST_F(ProjectCodes, TheGroupKeepsItsDescription)
{
    // G1 has a description; G2 has none, so the box must empty when G2 is chosen.
    TestData::insert(QStringLiteral("Project Groups"), {{"PGID", "G1"}, {"Name", "Govt"}, {"Description", "public works"}});
    TestData::insert(QStringLiteral("Project Groups"), {{"PGID", "G2"}, {"Name", "Private"}});
    auto& f = form<frmPG>();
    EXPECT_EQ(f.txtDesc.MaxLength(), 250);
    type(f.cmbPGID, "G1");
    EXPECT_EQ(f.txtDesc.Text(), "public works");
    retype(f.cmbPGID, "G2");
    EXPECT_EQ(f.txtDesc.Text(), "");
    type(f.txtDesc, "homes");
    runtime.expectMessage("Saved..");
    click(f.cmdSave);
    // The description typed for G2 is saved with its row and stays shown after the save.
    EXPECT_EQ(value("select Description from [Project Groups] where PGID = 'G2'").toString(), "homes");
    EXPECT_EQ(f.txtDesc.Text(), "homes");
}

TEST_F(ProjectCodes, NeitherDeletesTheTypesDeleteIsNeverUsable)
{
    // Runs without and with the delete right; neither changes the result.
    for (bool right : {false, true}) {
        gRightDelete = right;
        auto& t = form<frmType>();
        // The types form shows a delete button that is never enabled, while the groups form has no
        // such control.
        EXPECT_TRUE(t.cmdDel.Visible());
        EXPECT_FALSE(t.cmdDel.Enabled());
        t.Unload();
        auto& g = form<frmPG>();
        EXPECT_EQ(g.control(QStringLiteral("cmdDel")), nullptr);
        g.Unload();
    }
}

TEST_F(ProjectCodes, ADatabaseErrorIsShownAndTheWindowStaysUsable)
{
    for (const Master& m : masters) {
        SCOPED_TRACE(m.what);
        MasterForm& f = m.open();
        // Renaming the table away makes every lookup and save of the form fail until it is renamed
        // back.
        gConn.execute(QStringLiteral("alter table [%1] rename to [Gone]").arg(QLatin1String(m.table)));
        // The text is matched without its first letter, so both "No such table" and "no such
        // table" pass. This one comes from the lookup at the typed key.
        runtime.expectMessageContaining("o such table");
        type(code(f, m), "Z");
        runtime.expectMessageContaining("o such table"); // leaving the code box looks it up
        type(name(f, m), "Zed");
        runtime.expectMessageContaining("o such table");
        click(f.cmdSave);
        // After the failed save the form is still loaded, with the typed code and name kept.
        EXPECT_TRUE(f.loaded());

        gConn.execute(QStringLiteral("alter table [Gone] rename to [%1]").arg(QLatin1String(m.table)));
        runtime.expectMessage("Saved..");
        // The same code and name save once the table is back, with no retyping.
        click(f.cmdSave);
        EXPECT_EQ(storedName(m, "Z"), "Zed");
        f.Unload();
    }
}
