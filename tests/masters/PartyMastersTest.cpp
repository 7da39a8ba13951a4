// The party masters (clients, suppliers, contractors, engineers): one family
// configured four ways.
#include "MastersFixture.h"

#include "masters/frmContractors.h"
#include "masters/frmCustomers.h"
#include "masters/frmEngineers.h"
#include "masters/frmSuppliers.h"

using namespace ui;

namespace {

// How each member treats deletion. None means the form has no cmdDel control at all. Rights means
// the button is enabled only when gRightDelete is set as the form opens. Never means the button
// exists but stays disabled, even with the right.
enum class Del { None, Rights, Never };

// One row of the table that drives each test over all four members: how to open the form, where
// its rows are stored, the names and texts the test expects, and which optional behaviours the
// member has.
struct Party {
    const char* what;
    std::function<PartyMaster&()> open;
    const char* table;
    const char* keyColumn;
    // The object name of the code combo box, looked up by name because each form names it
    // differently (cmbCustID, cmbSupID and so on).
    const char* keyBox;
    const char* keyCaption;  // as the user reads it
    const char* caption;
    // The message Save shows when the code box is empty; each member names its own ID in it.
    const char* blank;
    // The message after a successful save, which differs between members ("Saved.." or "Data
    // Saved..").
    const char* saved;
    Del del;
    // Whether the form has a cmdCRates button.
    bool rates;
    // Whether cmdSave is the default button, so that Enter in the address box saves. Of the four,
    // only suppliers set it.
    bool saveIsDefault;
    // The global that receives the typed code when the form closes. It is nullptr for engineers,
    // so no global ever matches it and all of them must keep their old value.
    QString* handBack;
};

// Returns a function rather than a form, so each call of open in a test goes through form<T>()
// again, including after an Unload.
template <class T>
std::function<PartyMaster&()> opener()
{
    return []() -> PartyMaster& { return form<T>(); };
}

// The order matters where a test picks one member: index 1 is the suppliers.
const Party parties[] = {
    {"clients", opener<frmCustomers>(), "Customers", "CustomerID", "cmbCustID", "Client ID", "Clients",
     "Customer ID can't be blank", "Saved..", Del::None, false, false, &gPickClient},
    {"suppliers", opener<frmSuppliers>(), "Suppliers", "SupplierID", "cmbSupID", "Supplier ID", "Suppliers",
     "Supplier ID can't be blank", "Data Saved..", Del::Rights, true, true, &gPickSupplier},
    {"contractors", opener<frmContractors>(), "Contractors", "ContractorID", "cmbCntID", "Contractor ID", "Contractors",
     "Contractor ID can't be blank", "Data Saved..", Del::Rights, true, false, &gPickContractor},
    {"engineers", opener<frmEngineers>(), "Engineers", "EngineerID", "cmbEngID", "Engineer ID", "Engineers",
     "Engineer ID can't be blank", "Saved..", Del::Never, false, false, nullptr},
};

// The confirmation asked before a delete; the delete test answers it first with vbNo, then with
// vbYes.
const char* const kQuestion =
    "Deleting this item may cause data loss in existing projects. Do you really want to delete it ?";

} // namespace

class PartyMasters : public MastersTest {
protected:
    // Finds the member's code box through its object name in the Party row.
    static ComboBox& code(PartyMaster& f, const Party& p) { return the<ComboBox>(f, p.keyBox); }

    // Joins the seven detail boxes, without the code, by "|". Six bars alone ("||||||") therefore
    // mean every box is empty.
    static QString fields(PartyMaster& f)
    {
        return QStringList({f.txtContactName.Text(), f.txtAddress.Text(), f.txtCity.Text(), f.txtPin.Text(),
                            f.txtPhone.Text(), f.txtFax.Text(), f.txtEmail.Text()})
            .join(QLatin1Char('|'));
    }

    // Reads the row of a key back as the key column followed by the seven detail columns, in the
    // same order as fields(), so the expected strings line up. The key goes in as a bound
    // parameter, so a quote in it needs no escaping. The result is "no row" when nothing matches.
    static QString stored(const Party& p, const QString& key)
    {
        db::Recordset rs;
        rs.open(QStringLiteral("select * from [%1] where [%2] = ?").arg(QLatin1String(p.table), QLatin1String(p.keyColumn)),
                {key});
        if (rs.eof())
            return QStringLiteral("no row");
        QStringList out;
        for (const char* c : {p.keyColumn, "CName", "Address", "City", "PIN", "Phone", "Fax", "Email"})
            out << rs.field(c).toString();
        return out.join(QLatin1Char('|'));
    }

    // Inserts a row straight into the table, bypassing the form. Unused columns get empty strings
    // rather than NULL, so stored() gives for example "KEEP|Kept Party||||||".
    static void addParty(const Party& p, const char* key, const char* name, const char* city = "")
    {
        TestData::insert(QString::fromLatin1(p.table), {{p.keyColumn, key},
                                                        {"CName", name},
                                                        {"Address", ""},
                                                        {"City", city},
                                                        {"PIN", ""},
                                                        {"Phone", ""},
                                                        {"Fax", ""},
                                                        {"Email", ""}});
    }
};

TEST_F(PartyMasters, SaveReloadByCodeAndOverwrite)
{
    for (const Party& p : parties) {
        SCOPED_TRACE(p.what);
        PartyMaster& f = p.open();
        EXPECT_EQ(f.Caption(), p.caption);
        type(code(f, p), "hb01");
        type(f.txtContactName, "Hillside Builders");
        type(f.txtAddress, "12 Main Road");
        // Stored as "ST PAULWEST": the city is put in capitals and loses its dot and hyphen. The
        // other details keep their case and punctuation, as the phone "+91 80 1234" and the fax
        // "-" show.
        type(f.txtCity, "st. paul-west");
        type(f.txtPin, "560 001");
        type(f.txtPhone, "+91 80 1234");
        type(f.txtFax, "-");
        type(f.txtEmail, "office@hillside.example");
        // The expected message is registered before the click, since the message box comes up
        // during the Save.
        runtime.expectMessage(QString::fromLatin1(p.saved));
        click(f.cmdSave);
        // The lower-case code "hb01" is stored as "HB01".
        EXPECT_EQ(stored(p, "HB01"),
                  "HB01|Hillside Builders|12 Main Road|ST PAULWEST|560 001|+91 80 1234|-|office@hillside.example");
        // the window still shows the party, the code box its code
        EXPECT_EQ(code(f, p).Text(), "HB01");
        // After the save, the list of the code box holds the new code.
        EXPECT_EQ(listOf(code(f, p)), "HB01");
        EXPECT_EQ(f.txtContactName.Text(), "Hillside Builders");
        f.Unload();

        // opened again: blank, and the code brings the party back
        PartyMaster& g = p.open();
        // A reopened form starts with every detail box empty.
        EXPECT_EQ(fields(g), "||||||");
        // One key is enough: "h" completes to HB01 and the lookup fills all seven boxes.
        type(code(g, p), "h");
        EXPECT_EQ(code(g, p).Text(), "HB01");
        EXPECT_EQ(fields(g), "Hillside Builders|12 Main Road|ST PAULWEST|560 001|+91 80 1234|-|office@hillside.example");

        // changed details overwrite the row of the code
        retype(g.txtPhone, "");
        retype(g.txtContactName, "Hillside Homes");
        runtime.expectMessage(QString::fromLatin1(p.saved));
        click(g.cmdSave);
        // Saving an existing code updates its row instead of adding a second one.
        EXPECT_EQ(count(QString::fromLatin1(p.table)), 1);
        EXPECT_EQ(stored(p, "HB01"),
                  "HB01|Hillside Homes|12 Main Road|ST PAULWEST|560 001||-|office@hillside.example");
        g.Unload();
    }
}

TEST_F(PartyMasters, SaveChecksTheCodeThenTheName)
{
    for (const Party& p : parties) {
        SCOPED_TRACE(p.what);
        PartyMaster& f = p.open();
        type(f.txtContactName, "Nobody");
        // The code is checked before the name: a name alone draws the member's blank-code message
        // and puts the focus on the code box.
        runtime.expectMessage(QString::fromLatin1(p.blank));
        click(f.cmdSave);
        EXPECT_EQ(runtime.focused(), &code(f, p));

        // a code typed after the details empties them: the code comes first
        type(code(f, p), "X1");
        EXPECT_EQ(f.txtContactName.Text(), "");
        // The name check uses the same text for all four members.
        runtime.expectMessage("Name can't be blank");
        click(f.cmdSave);
        EXPECT_EQ(runtime.focused(), &f.txtContactName);

        // a code and a name only: the other columns hold empty texts
        type(f.txtContactName, "Only A Name");
        runtime.expectMessage(QString::fromLatin1(p.saved));
        click(f.cmdSave);
        EXPECT_EQ(stored(p, "X1"), "X1|Only A Name||||||");
        // Columns left empty hold an empty string, not NULL.
        EXPECT_FALSE(value(QStringLiteral("select Address from [%1]").arg(QLatin1String(p.table))).isNull());
        f.Unload();
    }
}

TEST_F(PartyMasters, TheFieldsFollowTheCodeAsItIsTyped)
{
    // Suppliers only; the completion behaviour is taken to be shared by all members.
    const Party& p = parties[1];
    addParty(p, "ABC", "Abc Traders", "PUNE");
    PartyMaster& f = p.open();
    type(code(f, p), "ab");
    EXPECT_EQ(code(f, p).Text(), "ABC");
    // The completed part "C" is left selected, so the next key replaces it: "d" turns "ABC" into
    // "ABD", which matches no row and empties the details.
    EXPECT_EQ(code(f, p).SelText(), "C");
    EXPECT_EQ(f.txtContactName.Text(), "Abc Traders");
    typeHere(f, "d");
    EXPECT_EQ(code(f, p).Text(), "ABD");
    EXPECT_EQ(fields(f), "||||||");

    // emptying the code box empties the fields
    retype(code(f, p), "ABC");
    EXPECT_EQ(f.txtCity.Text(), "PUNE");
    // Three backspaces empty the code box, and the empty code clears every detail box.
    typeHere(f, "\b\b\b");
    EXPECT_EQ(code(f, p).Text(), "");
    EXPECT_EQ(fields(f), "||||||");
}

TEST_F(PartyMasters, DeleteFollowsEachMembersRule)
{
    for (const Party& p : parties) {
        SCOPED_TRACE(p.what);
        addParty(p, "OLD", "Old Party");
        addParty(p, "KEEP", "Kept Party");
        // The flag is set before the form opens, because the test reads the button's state right
        // after opening.
        gRightDelete = false;
        PartyMaster& f = p.open();
        // A member without delete has no cmdDel control at all, rather than a hidden one.
        const bool hasButton = f.control(QStringLiteral("cmdDel")) != nullptr;
        EXPECT_EQ(hasButton, p.del != Del::None);
        if (hasButton) {
            EXPECT_FALSE(f.cmdDel.Enabled());
        }
        f.Unload();

        gRightDelete = true;
        PartyMaster& g = p.open();
        // For Del::None and Del::Never the right changes nothing; any button stays disabled and
        // the rest of the loop is skipped.
        if (p.del != Del::Rights) {
            if (hasButton) {
                EXPECT_FALSE(g.cmdDel.Enabled());
            }
            g.Unload();
            continue;
        }
        EXPECT_TRUE(g.cmdDel.Enabled());
        type(code(g, p), "OLD");
        runtime.expectMessage(kQuestion, vbNo);
        click(g.cmdDel);
        // Answering vbNo keeps both rows.
        EXPECT_EQ(count(QString::fromLatin1(p.table)), 2);

        runtime.expectMessage(kQuestion, vbYes);
        runtime.expectMessage("Deleted..");
        click(g.cmdDel);
        // The last message, "Deleted..", is shown with an OK button only.
        EXPECT_EQ(runtime.messages().back().buttons, vbOKOnly);
        EXPECT_EQ(stored(p, "OLD"), "no row");
        EXPECT_EQ(stored(p, "KEEP"), "KEEP|Kept Party||||||");
        // After the delete, OLD leaves the list, and the code box and details are empty.
        EXPECT_EQ(listOf(code(g, p)), "KEEP");
        EXPECT_EQ(code(g, p).Text(), "");
        EXPECT_EQ(fields(g), "||||||");
        g.Unload();
    }
}

TEST_F(PartyMasters, ExitAndCloseHandBackTheCode)
{
    for (const Party& p : parties) {
        for (bool byExit : {true, false}) {
            SCOPED_TRACE(std::string(p.what) + (byExit ? " exit" : " close box"));
            // All four globals start as "OLD", so a write to the wrong one shows up.
            gPickClient = gPickSupplier = gPickContractor = gPickEngineer = QStringLiteral("OLD");
            PartyMaster& f = p.open();
            // "c7" is handed back as "C7". The Exit button and the window's close box hand it back
            // alike, and both unload the form.
            type(code(f, p), "c7");
            if (byExit)
                click(f.cmdExit);
            else
                closeBox(f);
            EXPECT_FALSE(f.loaded());
            for (QString* v : {&gPickClient, &gPickSupplier, &gPickContractor, &gPickEngineer})
                EXPECT_EQ(*v, v == p.handBack ? QStringLiteral("C7") : QStringLiteral("OLD"));
        }
    }
}

TEST_F(PartyMasters, ButtonsOfEachMember)
{
    for (const Party& p : parties) {
        SCOPED_TRACE(p.what);
        PartyMaster& f = p.open();
        // Only the suppliers make Save the default button; Exit is the Cancel button everywhere.
        EXPECT_EQ(f.cmdSave.Default(), p.saveIsDefault);
        EXPECT_TRUE(f.cmdExit.Cancel());
        EXPECT_EQ(f.control(QStringLiteral("cmdCRates")) != nullptr, p.rates);
        if (p.rates) {
            EXPECT_EQ(f.cmdCRates.Caption(), "&Rates");
            EXPECT_TRUE(f.cmdCRates.Enabled());
            EXPECT_EQ(f.cmdCRates.ToolTipText(), "");
        }
        EXPECT_EQ(f.txtContactName.MaxLength(), 50);
        EXPECT_EQ(f.txtAddress.MaxLength(), 250);
        EXPECT_EQ(f.txtEmail.MaxLength(), 100);
        f.Unload();
    }
}

TEST_F(PartyMasters, EnterInTheAddressSavesOnlyWhereSaveIsTheDefault)
{
    for (const Party& p : parties) {
        SCOPED_TRACE(p.what);
        PartyMaster& f = p.open();
        type(code(f, p), "E1");
        type(f.txtContactName, "Enter Test");
        if (p.saveIsDefault)
            runtime.expectMessage(QString::fromLatin1(p.saved));
        // With Save as default, the Enter saves at once and the stored address is only "Line one".
        // Otherwise the Enter stays in the box as a line break: no row is stored, both lines are
        // kept, and they are not run together.
        type(f.txtAddress, "Line one\rLine two");
        if (p.saveIsDefault) {
            EXPECT_EQ(stored(p, "E1"), "E1|Enter Test|Line one|||||");
        } else {
            EXPECT_EQ(count(QString::fromLatin1(p.table)), 0);
            EXPECT_EQ(f.txtAddress.Text().count(QLatin1String("Line")), 2);
            EXPECT_NE(f.txtAddress.Text(), "Line oneLine two");
        }
        f.Unload();
    }
}

TEST_F(PartyMasters, ACodeTooLongForItsColumnIsRefusedAndNothingStored)
{
    for (const Party& p : parties) {
        SCOPED_TRACE(p.what);
        PartyMaster& f = p.open();
        // 51 characters, one more than the key column holds.
        type(code(f, p), QString(51, QLatin1Char('Q')));
        type(f.txtContactName, "Long Code");
        // the code box as the user sees it, never the column
        runtime.expectMessage(
            QStringLiteral("The text is too long for the field %1, which holds at most 50 characters.")
                .arg(QString::fromLatin1(p.keyCaption)));
        // The refusal stores nothing and keeps the form loaded with its name, and the focus goes
        // back to the code box.
        click(f.cmdSave);
        EXPECT_EQ(count(QString::fromLatin1(p.table)), 0);
        EXPECT_TRUE(f.loaded());
        EXPECT_EQ(f.txtContactName.Text(), "Long Code");
        EXPECT_EQ(runtime.focused(), &code(f, p));
        // a quote in a code is a code like any other
        retype(code(f, p), "O'HARA");
        type(f.txtContactName, "O'Hara & Sons");
        runtime.expectMessage(QString::fromLatin1(p.saved));
        click(f.cmdSave);
        EXPECT_EQ(stored(p, "O'HARA"), "O'HARA|O'Hara & Sons||||||");
        f.Unload();
    }
}

TEST_F(PartyMasters, ACodeWithALineBreakOrTabIsRefusedAndNothingStored)
{
    const QString message = QStringLiteral("An ID can't contain a line break, a tab or any other control character.");
    for (const Party& p : parties) {
        // A newline inside, a CR LF at the end, a leading tab, and the Unicode line separator
        // U+2028. Each is refused with the same message.
        for (const QString& pasted : {QStringLiteral("AB\nCD"), QStringLiteral("AB\r\n"), QStringLiteral("\tAB"),
                                      QStringLiteral("AB") + QChar(0x2028)}) {
            // The trace names both the member and the pasted text, since each member runs four
            // cases.
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(p.what), pasted).toStdString());
            PartyMaster& f = p.open();
            // setText puts the text in as a paste would, without going through the key handling of
            // typing.
            code(f, p).setText(pasted);
            type(f.txtContactName, "Pasted");
            runtime.expectMessage(message);
            click(f.cmdSave);
            EXPECT_EQ(count(QString::fromLatin1(p.table)), 0);
            EXPECT_EQ(runtime.focused(), &code(f, p));
            f.Unload();
        }
    }
}
