/*
 * Runs the works catalogue on MasterForm, with one configuration for the key, the name box used
 * for lookups and hand-back, and the data fields with their columns, two-decimal conversions and
 * fixed lists. The four entered rates accept numeric keys only, and Cost follows Material plus
 * Labour. Saving goes through the base save, and rowSaved then adds or renames the painting work
 * of a steel work. A hidden popup menu copies one work's fields onto the one shown. The
 * rate-analysis button saves quietly before opening that window by name.
 */
#include "masters/frmWorks.h"

#include "core/KeyRoutines.h"
#include "core/Openers.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "masters/frmWSpec.h"
#include "masters/frmWorkTypes.h"

namespace {

// Steel works; each has its painting work 1000 higher.
constexpr long long kFirstSteelWork = 39000;
// The bounds are inclusive: works 39000 to 39999 get a painting work at 40000 to 40999, the range
// frmWSpec lists as PAINTING STEEL.
constexpr long long kLastSteelWork = 39999;
constexpr long long kPaintingOffset = 1000;
// The trailing space belongs to the prefix, so all 9 characters count against the room a steel
// work's name has.
const QString kPaintingPrefix = QStringLiteral("PAINTING ");

// The rate analysis window is checked and opened through commands by this name, not by its class.
const QString kRateAnalysis = QStringLiteral("frmRA");

// The room a steel work's name has: its painting work's name holds it too.
int steelNameRoom()
{
    // It reads the declared size of Works.WorkName from the schema, so the schema must be loaded
    // before this window is first constructed. For example, a size of 60 leaves 51 characters for
    // a steel work's name.
    const db::ColumnDef* name = db::findTable(QStringLiteral("Works"))->column(QStringLiteral("WorkName"));
    return name->size - int(kPaintingPrefix.size());
}

} // namespace

frmWorks::frmWorks() : MasterForm("frmWorks")
{
    cmbWorkID.Click = on(&frmWorks::cmbWorkID_Click);
    cmbWorkID.KeyPress = on(&frmWorks::cmbWorkID_KeyPress);
    cmbWorkID.KeyUp = on(&frmWorks::cmbWorkID_KeyUp);
    cmbWorkID.LostFocus = on(&frmWorks::cmbWorkID_LostFocus);
    Command1.Click = on(&frmWorks::Command1_Click);
    txtWorkName.Click = on(&frmWorks::txtWorkName_Click);
    txtWorkName.KeyPress = on(&frmWorks::txtWorkName_KeyPress);
    txtWorkName.LostFocus = on(&frmWorks::txtWorkName_LostFocus);
    txtMRate.KeyPress = on(&frmWorks::txtMRate_KeyPress);
    txtCRate.KeyPress = on(&frmWorks::txtCRate_KeyPress);
    txtPWDRate.KeyPress = on(&frmWorks::txtPWDRate_KeyPress);
    txtConfRate.KeyPress = on(&frmWorks::txtConfRate_KeyPress);
    txtMatRate.Change = on(&frmWorks::txtMatRate_Change);
    txtLRate.Change = on(&frmWorks::txtLRate_Change);
    cmbUnit.KeyPress = on(&frmWorks::cmbUnit_KeyPress);
    cmbMeasurement.KeyPress = on(&frmWorks::cmbMeasurement_KeyPress);
    cmbTypeID.KeyPress = on(&frmWorks::cmbTypeID_KeyPress);
    cmdElipse.Click = on(&frmWorks::cmdElipse_Click);
    cmdRA.Click = on(&frmWorks::cmdRA_Click);
    mnuCopy.Click = on(&frmWorks::mnuCopy_Click);
    mnuPaste.Click = on(&frmWorks::mnuPaste_Click);
    mnuC.Click = on(&frmWorks::mnuC_Click);

    // Every rate is a two-decimal field cleared when a name is picked. Boxes the user does not
    // enter (Cost, Material and Labour) are locked and marked not written, so only the four
    // entered rates are saved from here.
    const auto rate = [](ui::TextBox& box, const char* name, const char* caption, const char* column,
                         bool entered) {
        return Field{.box = box, .name = name, .caption = QString::fromLatin1(caption),
                     .column = QString::fromLatin1(column), .conv = Conv::Fixed2, .clearOnDescPick = true,
                     .flags = entered ? 0u : unsigned(ui::Locked), .written = entered};
    };
    const auto multiLine = unsigned(ui::MultiLine | ui::VScroll);
    configure({
        .caption = QStringLiteral("Works"),
        .table = QStringLiteral("Works"),
        .keyColumn = QStringLiteral("WorkID"),
        .keyBox = &cmbWorkID,
        .keyName = "cmbWorkID",
        .keyCaption = QStringLiteral("Work &ID"),
        .keyButton = &Command1,
        .keyButtonName = "Command1",
        .descBox = &txtWorkName,
        .descName = "txtWorkName",
        .descCaption = QStringLiteral("Work &Name"),
        .descColumn = QStringLiteral("WorkName"),
        .descBlank = QStringLiteral("Name can't be blank"),
        .descMaxLength = 50,
        .descTooLong = QStringLiteral("Name can't exceed 50 characters"),
        .duplicate = QStringLiteral("WorkName allready exists."),
        // a steel work's name is also part of its painting work's name
        .descFeeds = {{QStringLiteral("WorkName"), steelNameRoom()}},
        .fields = {
            {.box = txtWorkDesc, .name = "txtWorkDesc", .caption = QStringLiteral("Work &Description"),
             .column = QStringLiteral("WorkDescription"), .required = QStringLiteral("Description can't be blank"),
             .clearOnDescPick = true, .rows = 3, .flags = multiLine},
            {.box = txtBDesc, .name = "txtBDesc", .caption = QStringLiteral("&Brief Description"),
             .column = QStringLiteral("BDesc"), .clearOnDescPick = true, .maxLength = 250, .rows = 3,
             .flags = multiLine},
            // Cost before the analysed rates: each change of these sets it to their sum
            rate(txtRate, "txtRate", "&Cost", "MLRate", false),
            rate(txtMRate, "txtMRate", "&Rate 1", "MarketRate", true),
            rate(txtCRate, "txtCRate", "&Rate 2", "CustomerRate", true),
            rate(txtPWDRate, "txtPWDRate", "&Rate 3", "PWDRate", true),
            rate(txtConfRate, "txtConfRate", "&Market Rate", "ConfRate", true),
            rate(txtMatRate, "txtMatRate", "Ma&terial Rate", "MRate", false),
            rate(txtLRate, "txtLRate", "&Labour Rate", "LRate", false),
            {.box = cmbUnit, .name = "cmbUnit", .caption = QStringLiteral("&Unit"), .column = QStringLiteral("Unit"),
             .required = QStringLiteral("Unit can't be blank"), .clearOnDescPick = true,
             .fixedList = {"cc", "cm", "Cu.Ft.", "Cu.M", "Each", "Ft.", "Kg", "L.S.", "Lt.", "m", "M", "m2", "m3", "ml",
                           "mm", "MT", "Nos", "Pair", "Points", "q", "Sq.Ft.", "Sq.M", "t", "Tonne"}},
            {.box = cmbMeasurement, .name = "cmbMeasurement", .caption = QStringLiteral("Measuremen&t"),
             .column = QStringLiteral("Measurement"), .required = QStringLiteral("Measurement can't be blank"),
             .clearOnDescPick = true, .fixedList = {"L", "L.S.", "LB", "LBD", "LBH", "LBHD", "LH", "LHD", "Nos"}},
            // the type by name; a work whose type is gone leaves the name shown
            {.box = cmbTypeID, .name = "cmbTypeID", .caption = QStringLiteral("Work &Type"),
             .column = QStringLiteral("TypeID"), .required = QStringLiteral("Work Type can't be blank"),
             .clearOnDescPick = true,
             .lookup = {QStringLiteral("Work Types"), QStringLiteral("TypeID"), QStringLiteral("TypeName"), true},
             .button = &cmdElipse, .buttonName = "cmdElipse"},
            {.box = chkDisc, .name = "chkDisc", .caption = QStringLiteral("&Discontinued"),
             .column = QStringLiteral("Discontinued"), .keepOnClear = true},
        },
        .ratesButton = &cmdRA,
        .ratesAvailable = true,
        .ratesName = "cmdRA",
        .ratesCaption = QStringLiteral("&Rate Analysis"),
        .saved = QStringLiteral("Data Saved.."),
        .deleteRule = DeleteRule::Rights,
        .handBack = HandBack::DescText,
        .handBackVar = &gPickWork,
        .fieldWidth = 4800,
    });
}

void frmWorks::design()
{
    MasterForm::design();
    // mnuWorks is hidden, so its three items are reached only through the popup on mouse-up. The
    // menus are added after the base design has laid out the configured fields.
    buildMenus({
        {mnuWorks, "mnuWorks", QString(), nullptr, {}, ui::Hidden},
        {mnuCopy, "mnuCopy", QStringLiteral("&Copy"), &mnuWorks},
        {mnuPaste, "mnuPaste", QStringLiteral("&Paste"), &mnuWorks},
        {mnuC, "mnuC", QStringLiteral("&Cancel Menu"), &mnuWorks},
    });
}

void frmWorks::Form_Load()
{
    // Both are reset at every load, so a quiet save or a copied work from an earlier opening
    // cannot carry over.
    quietSave = false;
    copiedWorkID = 0;
    // the rate analysis opens once its window is built
    const bool analysis = commands::built(kRateAnalysis);
    // If the analysis window is not built, the button stays disabled and its tooltip gives the
    // not-available text.
    cmdRA.setEnabled(analysis);
    cmdRA.setToolTipText(analysis ? QString() : commands::notAvailableText());
    MasterForm::Form_Load();
}

void frmWorks::Form_Activate()
{
    // A type name left by the work-type picker is applied once. The type list is refilled so a
    // type just added is in it, the name is selected, and the variable is cleared so the next
    // activation does not apply it again.
    if (!gPickWorkType.isEmpty()) {
        typeFill();
        cmbTypeID.setText(gPickWorkType);
        gPickWorkType.clear();
    }
    MasterForm::Form_Activate();
    // The checkbox is given the same global background colour as the form.
    chkDisc.setBackColor(gBgColor);
}

void frmWorks::Form_MouseUp(int, int, float, float)
{
    // A mouse-up anywhere on the form itself, with any button, opens the Copy/Paste menu.
    PopupMenu(mnuWorks);
}

void frmWorks::Command1_Click()
{
    // The button beside the ID opens the read-only table of work-number ranges.
    ui::form<frmWSpec>().showModal();
}

// Only the four entered rates filter keys; the other three rate boxes are locked.
void frmWorks::txtMRate_KeyPress(int& key)
{
    keyNumeric(key);
}

void frmWorks::txtCRate_KeyPress(int& key)
{
    keyNumeric(key);
}

void frmWorks::txtPWDRate_KeyPress(int& key)
{
    keyNumeric(key);
}

void frmWorks::txtConfRate_KeyPress(int& key)
{
    keyNumeric(key);
}

void frmWorks::showCost()
{
    // Cost is Material plus Labour, so 120.5 and 80 give 200.5, written through format00. A change
    // to either box recomputes it.
    txtRate.setText(base::format00(base::val(txtMatRate.Text()) + base::val(txtLRate.Text())));
}

void frmWorks::txtMatRate_Change()
{
    showCost();
}

void frmWorks::txtLRate_Change()
{
    showCost();
}

void frmWorks::cmbUnit_KeyPress(int& key)
{
    comboComplete(key);
}

void frmWorks::cmbMeasurement_KeyPress(int& key)
{
    comboMatch(key);
}

void frmWorks::cmbTypeID_KeyPress(int& key)
{
    comboMatch(key);
}

void frmWorks::cmdElipse_Click()
{
    ui::form<frmWorkTypes>().showModal();
}

void frmWorks::cmdSave_Click()
{
    // The base save is called with the quiet flag, which is false here, so a save from the button
    // shows its message.
    save(quietSave);
}

void frmWorks::cmdRA_Click()
{
    // With no number there is nothing to save or analyse, so the configured blank-key message is
    // shown and focus returns to the ID.
    if (cmbWorkID.Text().isEmpty()) {
        ui::MsgBox(config().blankKey);
        cmbWorkID.SetFocus();
        return;
    }
    // The flag is set around this one save only, so the user sees no save message before the
    // analysis opens. It is cleared again whatever the result.
    quietSave = true;
    const bool saved = save(quietSave);
    quietSave = false;
    // The analysis is opened only for a work that is stored: it finds its work by
    // the name handed over.
    if (!saved)
        return;
    gPickWork = txtWorkName.Text();
    commands::openWindow(kRateAnalysis);
}

void frmWorks::rowSaved()
{
    // Only works numbered 39000 to 39999 get a painting work; for example, saving 39012 adds or
    // renames work 40012.
    const long long id = keyNumber();
    if (id < kFirstSteelWork || id > kLastSteelWork)
        return;
    const QString name = txtWorkName.Text();
    db::Value type = 0;
    db::Recordset rs;
    // The type is stored by its ID, so the shown type name is mapped back. If no type has that
    // name, TypeID stays 0.
    rs.open(QStringLiteral("select TypeID from [Work Types] where TypeName = ?"), {cmbTypeID.Text()},
            db::Recordset::ReadOnly);
    if (!rs.eof())
        type = rs.field(0);
    // An editable recordset on the painting work's number; eof means that work does not exist yet.
    rs.open(QStringLiteral("select * from [Works] where WorkID = ?"), {id + kPaintingOffset}, db::Recordset::Editable);
    if (rs.eof()) {
        // For a steel work named ROOF TRUSS, the new work is named PAINTING ROOF TRUSS. Both
        // descriptions are built from properCase of that name.
        const QString description =
            QStringLiteral("Painting ") + base::properCase(name) + QStringLiteral(" using enamel paint.");
        rs.addNew();
        rs.setField("WorkID", id + kPaintingOffset);
        rs.setField("WorkName", kPaintingPrefix + name);
        rs.setField("Unit", "m2");
        rs.setField("Measurement", "LBH");
        rs.setField("WorkDescription", description);
        rs.setField("BDesc", description);
        rs.setField("TypeID", type);
    } else {
        // an existing painting work only follows the name
        rs.setField("WorkName", kPaintingPrefix + name);
    }
    rs.update();
}

void frmWorks::mnuCopy_Click()
{
    // Copy only remembers the shown work's number; nothing is read until Paste.
    if (cmbWorkID.Text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Select a Work."));
        cmbWorkID.SetFocus();
        return;
    }
    copiedWorkID = keyNumber();
}

void frmWorks::mnuPaste_Click()
{
    db::Recordset rs;
    // When no work has copiedWorkID, the else branch blanks the name and every field not marked
    // keepOnClear. Of the configured fields, only Discontinued keeps its value.
    rs.open(QStringLiteral("select * from [Works] where WorkID = ?"), {copiedWorkID}, db::Recordset::ReadOnly);
    if (!rs.eof()) {
        // the number and name stay; Cost is taken from the total of the build-up
        for (const Field& f : config().fields)
            showField(f, rs.field(&f.box == &txtRate ? QStringLiteral("TEFRate") : f.column));
    } else {
        txtWorkName.setText(QString());
        for (const Field& f : config().fields)
            if (!f.keepOnClear)
                clearField(f);
    }
    rs.close();
    // It ends with the same step the name box runs when it loses focus.
    descLeft();
}
