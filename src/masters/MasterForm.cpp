/*
 * Implements the shared single-record master window that resource, named and party masters
 * configure. configure() keeps the Config and makes one label per captioned row, and design() lays
 * out the key row, an optional description row, the fields with their headings and side buttons,
 * then Save, Rates, Delete and Exit, sizing the window to what it placed. Form_Load fills the
 * lists, and the key and description handlers look rows up and show them through showRow and
 * showField. save() runs its checks in a fixed order, then writes the row and calls rowSaved() in
 * one transaction before refilling and restoring the saved texts. Exit and close hand the current
 * item back through storeHandBack.
 */
#include "masters/MasterForm.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace {

// design() indexes this by the same counter that walks labels_, so the i-th label built gets the
// i-th name.
const char* const kLabelNames[] = {"Label1",  "Label2",  "Label3",  "Label4",  "Label5",  "Label6",
                                   "Label7",  "Label8",  "Label9",  "Label10", "Label11", "Label12",
                                   "Label13", "Label14", "Label15", "Label16", "Label17", "Label18",
                                   "Label19", "Label20", "Label21", "Label22", "Label23", "Label24"};

const QString kDeleteQuestion = QStringLiteral(
    "Deleting this item may cause data loss in existing projects. Do you really want to delete it ?");

// Any control other than a TextBox or ComboBox, such as a CheckBox, reads as an empty string.
QString textOf(const ui::Control& c)
{
    if (auto* t = dynamic_cast<const ui::TextBox*>(&c))
        return t->Text();
    if (auto* b = dynamic_cast<const ui::ComboBox*>(&c))
        return b->Text();
    return {};
}

// Controls that are neither a TextBox nor a ComboBox are left as they are.
void setTextOf(ui::Control& c, const QString& text)
{
    if (auto* t = dynamic_cast<ui::TextBox*>(&c))
        t->setText(text);
    else if (auto* b = dynamic_cast<ui::ComboBox*>(&c))
        b->setText(text);
}

bool isCheck(const ui::Control& c)
{
    return dynamic_cast<const ui::CheckBox*>(&c) != nullptr;
}

// The width of a button that shows its caption whole, in twips.
int buttonWidthFor(const QString& caption, int least)
{
    // The caption is measured in the application font in pixels, padded, then converted to twips
    // and never made narrower than least; a short "&Save" therefore keeps the 1095 that design()
    // passes.
    const QFontMetrics fm(QApplication::font());
    return std::max(least, ui::toTwips(fm.horizontalAdvance(ui::shownCaption(caption)) + 18));
}

} // namespace

MasterForm::MasterForm(const char* name) : ui::Form(name)
{
    // Only the three shared buttons are wired here; each member class wires its own key and
    // description boxes.
    cmdSave.Click = on(&MasterForm::cmdSave_Click);
    cmdDel.Click = on(&MasterForm::cmdDel_Click);
    cmdExit.Click = on(&MasterForm::cmdExit_Click);
}

MasterForm::~MasterForm() = default;

void MasterForm::configure(Config config)
{
    cfg_ = std::move(config);
    labels_.clear();
    // One label for the key, one for the description, one per field that is not a check box, and
    // one per heading; for example key, description, three text fields, one check field and one
    // heading make 1+1+3+0+1 = 6 labels. design() consumes them in this same order, so configure()
    // must run first.
    size_t rows = 1 + (cfg_.descBox ? 1 : 0);
    for (const Field& f : cfg_.fields) {
        if (!isCheck(f.box))
            ++rows; // a check box carries its own caption
        if (!f.heading.isEmpty())
            ++rows;
    }
    for (size_t i = 0; i < rows; ++i)
        labels_.push_back(std::make_unique<ui::Label>());
}

void MasterForm::design()
{
    setCaption(cfg_.caption);
    // All positions and sizes are in twips.
    constexpr int left = 240, gap = 120, rowHeight = 315, pitch = 420;
    // the label column holds the widest caption in the font we have
    int labelWidth = cfg_.labelWidth;
    const QFontMetrics fm(QApplication::font());
    auto widen = [&](const QString& caption) {
        // labelWidth only grows from the configured width, so a configured width wider than every
        // caption is kept.
        labelWidth = std::max(labelWidth, ui::toTwips(fm.horizontalAdvance(ui::shownCaption(caption)) + 2));
    };
    widen(cfg_.keyCaption);
    if (cfg_.descBox)
        widen(cfg_.descCaption);
    for (const Field& f : cfg_.fields)
        if (!isCheck(f.box))
            widen(f.caption);
    const int fieldLeft = left + labelWidth + gap;
    constexpr int sideGap = 60, sideWidth = 375;
    // right tracks the rightmost edge placed so far; a side button beside a row can push it past
    // the field column.
    int right = fieldLeft + cfg_.fieldWidth;
    int top = 240;
    int tab = 0;
    size_t label = 0;

    auto heading = [&](const QString& caption) {
        // A heading takes the next label and one pitch of height, with nothing in the field
        // column.
        build({{*labels_[label], kLabelNames[label], caption, {left, top + 30, labelWidth, 255}, tab++}});
        ++label;
        top += pitch;
    };
    auto row = [&](ui::Control& box, const char* name, const QString& caption, int rows, unsigned flags,
                   ui::CommandButton* side, const char* sideName) {
        // A multi-row box grows by a pitch per extra row; the address box with rows = 3 is 315 +
        // 2*420 = 1155 high, and top then advances by 1155 + 105 = 1260, exactly three pitches.
        const int height = rowHeight + (rows - 1) * pitch;
        if (isCheck(box)) {
            // A check box shows its own caption and takes no label, matching the count in
            // configure().
            build({{box, name, caption, {fieldLeft, top, cfg_.fieldWidth, height}, tab++, flags}});
        } else {
            build({{*labels_[label], kLabelNames[label], caption, {left, top + 30, labelWidth, 255}, tab++}});
            build({{box, name, QString(), {fieldLeft, top, cfg_.fieldWidth, height}, tab++, flags}});
            ++label;
        }
        if (side) {
            const int sideLeft = fieldLeft + cfg_.fieldWidth + sideGap;
            build({{*side, sideName, QStringLiteral("..."), {sideLeft, top, sideWidth, rowHeight}, tab++}});
            right = std::max(right, sideLeft + sideWidth);
        }
        top += height + (pitch - rowHeight);
    };

    // FillOrder keeps the order in which fill() reads the keys ("order by" the key column), while
    // Sorted orders them as text; the description box is always sorted.
    row(*cfg_.keyBox, cfg_.keyName, cfg_.keyCaption, 1, cfg_.keysInOrder ? unsigned(ui::FillOrder) : unsigned(ui::Sorted),
        cfg_.keyButton, cfg_.keyButtonName);
    if (cfg_.descBox)
        row(*cfg_.descBox, cfg_.descName, cfg_.descCaption, 1, ui::Sorted, nullptr, nullptr);
    for (Field& f : cfg_.fields) {
        unsigned flags = f.flags;
        // Every combo among the fields is sorted, whatever flags the field gives.
        if (dynamic_cast<ui::ComboBox*>(&f.box))
            flags |= ui::Sorted;
        if (!f.heading.isEmpty())
            heading(f.heading);
        row(f.box, f.name, f.caption, f.rows, flags, f.button, f.buttonName);
        // A maximum length applies only to text boxes; on a combo it is ignored.
        if (f.maxLength > 0)
            if (auto* t = dynamic_cast<ui::TextBox*>(&f.box))
                t->setMaxLength(f.maxLength);
    }

    constexpr int buttonWidth = 1095, buttonHeight = 375;
    top += gap;
    int x = left;
    auto button = [&](ui::CommandButton& b, const char* name, const QString& caption, unsigned flags,
                      const QString& tip = QString()) {
        // Each button is at least buttonWidth wide and wider when its caption needs it, and x
        // moves past it by its width plus the gap.
        const int width = buttonWidthFor(caption, buttonWidth);
        build({{b, name, caption, {x, top, width, buttonHeight}, tab++, flags, tip}});
        x += width + gap;
    };
    button(cmdSave, cfg_.saveName, QStringLiteral("&Save"), cfg_.saveIsDefault ? unsigned(ui::Default) : 0u);
    if (cfg_.ratesButton) {
        // Without the rate lists the Rates button still shows, but disabled and with a tooltip.
        if (cfg_.ratesAvailable)
            button(*cfg_.ratesButton, cfg_.ratesName, cfg_.ratesCaption, 0);
        else
            button(*cfg_.ratesButton, cfg_.ratesName, cfg_.ratesCaption, ui::Disabled,
                   QStringLiteral("Not available in this version"));
    }
    if (cfg_.deleteRule != DeleteRule::None)
        button(cmdDel, "cmdDel", QStringLiteral("&Delete"),
               cfg_.deleteRule == DeleteRule::Disabled ? unsigned(ui::Disabled) : 0u);
    button(cmdExit, cfg_.exitName, QStringLiteral("E&xit"), ui::Cancel);

    // x - gap is the right edge of the last button, so the window is as wide as the widest row or
    // the button row, plus a margin equal to left.
    const int width = std::max(right, x - gap) + left;
    setClientSize(width, top + buttonHeight + 240);
}

// ---- load and activation ----------------------------------------------------

void MasterForm::Form_Load()
{
    // The right first: a list the database fails to fill must not leave Delete
    // enabled for a user without it.
    if (cfg_.deleteRule == DeleteRule::Rights)
        cmdDel.setEnabled(gRightDelete);
    // Loading starts as if the key named a stored row; a look-up that finds none sets isNew.
    isNew = false;
    // Fixed lists are added once here; fill() clears and reloads only stored-list combos, so they
    // survive every refill.
    for (Field& f : cfg_.fields)
        if (auto* combo = dynamic_cast<ui::ComboBox*>(&f.box))
            for (const QString& item : f.fixedList)
                combo->AddItem(item);
    // each list on its own: one the database fails leaves the others filled
    ui::dispatch(this, [this] { fill(); });
    ui::dispatch(this, [this] { fillLookups(); });
}

void MasterForm::Form_Activate()
{
    setBackColor(gBgColor);
}

void MasterForm::fill()
{
    ui::ComboBox& key = *cfg_.keyBox;
    db::Recordset rs;
    // With keysInOrder the database orders the keys as numbers; otherwise the Sorted combo orders
    // them as text.
    const QString order = cfg_.keysInOrder ? QStringLiteral(" order by [%1]").arg(cfg_.keyColumn) : QString();
    if (cfg_.descBox)
        rs.open(QStringLiteral("select [%1], [%2] from [%3]").arg(cfg_.keyColumn, cfg_.descColumn, cfg_.table) + order,
                db::Recordset::ForwardOnly);
    else
        rs.open(QStringLiteral("select [%1] from [%2]").arg(cfg_.keyColumn, cfg_.table) + order,
                db::Recordset::ForwardOnly);
    // read whole before a list changes, then each list added at once: a list of
    // thousands is sorted once rather than shifted per item
    QStringList keys, descs;
    while (!rs.eof()) {
        keys << rs.field(0).toString();
        if (cfg_.descBox)
            descs << rs.field(1).toString();
        rs.moveNext();
    }
    key.Clear();
    key.AddItems(keys);
    if (cfg_.descBox) {
        cfg_.descBox->Clear();
        cfg_.descBox->AddItems(descs);
    }
    for (Field& f : cfg_.fields) {
        if (!f.storedList)
            continue;
        // A field marked storedList must be a ComboBox: the reference cast throws std::bad_cast
        // otherwise.
        auto& combo = dynamic_cast<ui::ComboBox&>(f.box);
        combo.Clear();
        combo.AddItems(db::texts(QStringLiteral("select distinct [%1] from [%2]").arg(f.column, cfg_.table)));
    }
}

// ---- the key box --------------------------------------------------------------

long long MasterForm::keyNumber() const
{
    // Past 2^53 a double holds no fraction; the range tests and the column refuse
    // such numbers anyway.
    constexpr double kLargest = 9007199254740992.0;
    // The text's reading is truncated toward zero, so "-12.7" gives -12, and an infinite reading
    // is held at plus or minus 2^53.
    const double x = std::trunc(base::val(cfg_.keyBox->Text()));
    if (!std::isfinite(x))
        return x < 0 ? static_cast<long long>(-kLargest) : static_cast<long long>(kLargest);
    return static_cast<long long>(std::clamp(x, -kLargest, kLargest));
}

QString MasterForm::selectByKey() const
{
    // The key value is bound as a parameter; table and column names come from the Config, in
    // brackets.
    return QStringLiteral("select * from [%1] where [%2] = ?").arg(cfg_.table, cfg_.keyColumn);
}

QString MasterForm::selectByDesc() const
{
    return QStringLiteral("select * from [%1] where [%2] = ?").arg(cfg_.table, cfg_.descColumn);
}

void MasterForm::lookupKey()
{
    // A found row fills the description and fields but not the key box, so the text being typed
    // stays as it is.
    const QString key = cfg_.keyBox->Text();
    const bool number = cfg_.keyKind == KeyKind::Number;
    // A number master ignores an empty key; a party looks it up as well, finds no
    // row and ends blank.
    if (number && key.isEmpty())
        return;
    db::Recordset rs;
    rs.open(selectByKey(), {number ? db::Value(keyNumber()) : db::Value(key)}, db::Recordset::ReadOnly);
    if (!rs.eof()) {
        showRow(rs, false);
        isNew = false;
    } else {
        if (cfg_.descBox)
            cfg_.descBox->setText(QString());
        clearFields();
        isNew = true;
    }
}

void MasterForm::keyPressed(int& key)
{
    // Number keys accept only integer keystrokes and text keys are turned to upper case before
    // comboComplete completes the typed text from the list.
    if (cfg_.keyKind == KeyKind::Number)
        keyInteger(key);
    else
        keyUpper(key);
    comboComplete(key);
}

void MasterForm::keyLeft()
{
    // The range is tested only when a range exists and a leave test is set; an out-of-range key is
    // refused with focus returned and no look-up made.
    if (cfg_.inRange && cfg_.leaveTest != LeaveTest::None) {
        const long long n = keyNumber();
        if (cfg_.leaveTest == LeaveTest::UnlessZero && n == 0)
            return; // an empty key, or one reading 0, is left alone
        if (!cfg_.inRange(n)) {
            refuse(cfg_.rangeMessage, *cfg_.keyBox);
            return;
        }
    }
    lookupKey();
}

// ---- the description box --------------------------------------------------------

void MasterForm::descPicked()
{
    // Fields marked clearOnDescPick are emptied first; descLeft() then refills them if the picked
    // description names a stored row.
    for (Field& f : cfg_.fields)
        if (f.clearOnDescPick)
            clearField(f);
    descLeft();
}

void MasterForm::descPressed(int& key)
{
    const ui::ComboBox& box = *cfg_.descBox;
    // At or past descMaxLength, with no selection for the key to replace and the key not
    // Backspace, it is swallowed with a beep: with a limit of 40 and 40 characters typed, a letter
    // is dropped and Backspace passes.
    if (cfg_.descMaxLength > 0 && box.Text().size() >= cfg_.descMaxLength && box.SelLength() == 0 &&
        key != ui::vbKeyBack) {
        key = 0;
        ui::runtime().beep();
        return;
    }
    if (cfg_.descAlphaNum)
        keyAlphaNum(key);
    else
        keyUpper(key);
    comboComplete(key);
}

void MasterForm::descLeft()
{
    // While a new key is entered any description may be given; the duplicate test
    // comes at Save.
    if (isNew || !cfg_.descBox)
        return;
    db::Recordset rs;
    rs.open(selectByDesc(), {cfg_.descBox->Text()}, db::Recordset::ReadOnly);
    if (!rs.eof())
        showRow(rs, true);
}

void MasterForm::showRow(const db::Recordset& rs, bool withKey)
{
    // withKey chooses which of the two boxes the row overwrites: the key when found by
    // description, the description when found by key. Every field is shown either way.
    if (withKey)
        cfg_.keyBox->setText(rs.field(cfg_.keyColumn).toString());
    else if (cfg_.descBox)
        cfg_.descBox->setText(rs.field(cfg_.descColumn).toString());
    for (Field& f : cfg_.fields)
        showField(f, rs.field(f.column));
}

void MasterForm::showField(const Field& f, const db::Value& v)
{
    // A check box shows the stored value as checked or unchecked.
    if (auto* check = dynamic_cast<ui::CheckBox*>(&f.box)) {
        check->setValue(v.toBool() ? ui::vbChecked : ui::vbUnchecked);
        return;
    }
    if (!f.lookup.table.isEmpty()) {
        QString name;
        bool found = false;
        // a row without a number makes no look-up
        if (!v.isNull()) {
            db::Recordset rs;
            rs.open(QStringLiteral("select [%1] from [%2] where [%3] = ?")
                        .arg(f.lookup.nameColumn, f.lookup.table, f.lookup.idColumn),
                    {v}, db::Recordset::ReadOnly);
            found = !rs.eof();
            if (found)
                name = rs.field(0).toString();
        }
        // A number no row has blanks the box, or with keepUnknown leaves whatever text it had.
        if (found || !f.lookup.keepUnknown)
            setTextOf(f.box, name);
        return;
    }
    // Fixed2 shows a stored number through format00; a null shows as empty text.
    if (f.conv == Conv::Fixed2 && !v.isNull())
        setTextOf(f.box, base::format00(v.toDouble()));
    else
        setTextOf(f.box, v.toString());
}

void MasterForm::clearField(const Field& f)
{
    if (auto* check = dynamic_cast<ui::CheckBox*>(&f.box))
        check->setValue(ui::vbUnchecked);
    else
        setTextOf(f.box, QString());
}

void MasterForm::clearFields()
{
    // Fields with keepOnClear keep their value when the key names no row.
    for (Field& f : cfg_.fields)
        if (!f.keepOnClear)
            clearField(f);
}

void MasterForm::fillLookup(ui::Control& box)
{
    for (Field& f : cfg_.fields) {
        // The box is matched by address, and only a look-up field's list is reloaded.
        if (&f.box != &box || f.lookup.table.isEmpty())
            continue;
        auto& combo = dynamic_cast<ui::ComboBox&>(f.box);
        combo.Clear();
        combo.AddItems(db::texts(QStringLiteral("select [%1] from [%2]").arg(f.lookup.nameColumn, f.lookup.table)));
    }
}

void MasterForm::fillLookups()
{
    for (Field& f : cfg_.fields)
        if (!f.lookup.table.isEmpty())
            fillLookup(f.box);
}

void MasterForm::storeField(const Field& f, db::Recordset& rs)
{
    // A field that is only shown leaves its column untouched.
    if (!f.written)
        return;
    if (auto* check = dynamic_cast<ui::CheckBox*>(&f.box)) {
        rs.setField(f.column, check->Value() == ui::vbChecked);
        return;
    }
    const QString text = textOf(f.box);
    // A look-up box saves the number of the row its name names; a name no row has leaves the
    // column unchanged.
    if (!f.lookup.table.isEmpty()) {
        db::Recordset named;
        named.open(QStringLiteral("select [%1] from [%2] where [%3] = ?")
                       .arg(f.lookup.idColumn, f.lookup.table, f.lookup.nameColumn),
                   {text}, db::Recordset::ReadOnly);
        if (!named.eof())
            rs.setField(f.column, named.field(0));
        return;
    }
    switch (f.conv) {
    case Conv::Text: rs.setField(f.column, text); break;
    case Conv::Number:
    // Number and Fixed2 both store the number the text reads; Fixed2 differs only in how showField
    // shows it.
    case Conv::Fixed2: rs.setField(f.column, base::val(text)); break;
    // Number3 rounds to three decimals, so "1.23456" is stored as 1.235.
    case Conv::Number3: rs.setField(f.column, base::Round(base::val(text), 3)); break;
    }
}

// ---- save -------------------------------------------------------------------------

void MasterForm::refuse(const QString& message, ui::Control& box)
{
    ui::MsgBox(message);
    box.SetFocus();
}

void MasterForm::reportRefusal(const db::Error& e)
{
    const QString column = e.column();
    ui::Control* box = nullptr;
    QString caption;
    int limit = 0;
    // The refused column is matched without regard to case: first the key, then the description or
    // any column it feeds, and a field only when no box was found yet.
    if (!column.isEmpty()) {
        if (column.compare(cfg_.keyColumn, Qt::CaseInsensitive) == 0) {
            box = cfg_.keyBox;
            caption = cfg_.keyCaption;
        } else if (cfg_.descBox) {
            bool feeds = column.compare(cfg_.descColumn, Qt::CaseInsensitive) == 0;
            for (const Feed& f : cfg_.descFeeds)
                feeds = feeds || column.compare(f.column, Qt::CaseInsensitive) == 0;
            if (feeds) {
                // The limit the user must keep is the least room the text has anywhere.
                box = cfg_.descBox;
                caption = cfg_.descCaption;
                // The limit is the description column's own size in the schema when known, else
                // the error's, then narrowed by each feed's room: a 100-wide column feeding a name
                // with room 64 gives 64.
                const db::TableDef* t = db::findTable(cfg_.table);
                const db::ColumnDef* own = t ? t->column(cfg_.descColumn) : nullptr;
                limit = own && own->size > 0 ? own->size : e.limit();
                for (const Feed& f : cfg_.descFeeds)
                    limit = std::min(limit, f.room);
            }
        }
        for (Field& f : cfg_.fields) {
            if (!box && column.compare(f.column, Qt::CaseInsensitive) == 0) {
                box = &f.box;
                caption = f.caption;
            }
        }
    }
    if (!box) {
        // A refusal naming no box of this window, or no column, is shown with the error's own
        // text.
        ui::MsgBox(e.description());
        return;
    }
    refuse(e.describeAs(ui::shownCaption(caption), limit), *box);
}

bool MasterForm::save(bool silent)
{
    // The checks run in this order and the first failing one refuses and focuses its box: empty
    // key, idWithoutControls, range, whole-number text, blank description, over-long description,
    // then each required field in field order.
    ui::ComboBox& keyBox = *cfg_.keyBox;
    const QString key = keyBox.Text();
    const bool number = cfg_.keyKind == KeyKind::Number;
    if (key.isEmpty()) {
        refuse(cfg_.blankKey, keyBox);
        return false;
    }
    if (!idWithoutControls(keyBox))
        return false;
    // keyNumber() is already whole; it is passed as a double because the range test takes one.
    if (number && cfg_.inRange && !cfg_.inRange(static_cast<double>(keyNumber()))) {
        refuse(cfg_.rangeMessage, keyBox);
        return false;
    }
    // A key that is not a number as a whole ("12-", pasted "12abc") is refused as the
    // database refuses such a text for a number column.
    double whole = 0;
    if (number && !db::parseWholeNumber(key, whole)) {
        // The fault names the key column, so reportRefusal tells it against the key box as a
        // database refusal would be.
        reportRefusal(db::Error(db::FieldFault{db::FieldFault::NotANumber, cfg_.keyColumn, 0, key, true}));
        return false;
    }
    if (cfg_.descBox && cfg_.descBox->Text().isEmpty()) {
        refuse(cfg_.descBlank, *cfg_.descBox);
        return false;
    }
    if (cfg_.descBox && cfg_.descMaxLength > 0 && !cfg_.descTooLong.isEmpty() &&
        cfg_.descBox->Text().size() > cfg_.descMaxLength) {
        refuse(cfg_.descTooLong, *cfg_.descBox);
        return false;
    }
    for (Field& f : cfg_.fields) {
        if (!f.required.isEmpty() && textOf(f.box).isEmpty()) {
            refuse(f.required, f.box);
            return false;
        }
    }

    // One number for the look-up, the row and the member's own work.
    const db::Value keyValue = number ? db::Value(keyNumber()) : db::Value(key);
    try {
        // Only a new key is tested for a duplicate description, before the transaction begins;
        // resaving a stored key skips it.
        if (cfg_.descBox && isNew) {
            db::Recordset rs;
            rs.open(selectByDesc(), {cfg_.descBox->Text()}, db::Recordset::ReadOnly);
            if (!rs.eof()) {
                rs.close();
                refuse(cfg_.duplicate, *cfg_.descBox);
                return false;
            }
        }

        db::Transaction trans;
        {
            db::Recordset rs;
            rs.open(selectByKey(), {keyValue}, db::Recordset::Editable);
            // No row under the key means an insert; otherwise the stored row is overwritten.
            if (rs.eof())
                rs.addNew();
            rs.setField(cfg_.keyColumn, keyValue);
            if (cfg_.descBox)
                rs.setField(cfg_.descColumn, cfg_.descBox->Text());
            for (Field& f : cfg_.fields)
                storeField(f, rs);
            rs.update();
        }
        // rowSaved() runs after the inner recordset has updated and gone, and the commit comes
        // only after both succeed.
        rowSaved();
        trans.commit();
    } catch (const db::Error& e) {
        reportRefusal(e);
        return false;
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromStdString(e.what()));
        return false;
    }

    if (!silent)
        ui::MsgBox(cfg_.saved);

    // The fill empties the key, description and stored-list boxes: put back what
    // was saved (a number key as a whole number, so "007" comes back as "7").
    const QString keptKey = number ? QString::number(keyNumber()) : key;
    const QString keptDesc = cfg_.descBox ? cfg_.descBox->Text() : QString();
    std::vector<QString> keptLists;
    for (Field& f : cfg_.fields)
        if (f.storedList)
            keptLists.push_back(textOf(f.box));
    // fill() empties the key, description and stored-list boxes; the texts saved just before are
    // restored in the same field order they were collected.
    fill();
    keyBox.setText(keptKey);
    if (cfg_.descBox)
        cfg_.descBox->setText(keptDesc);
    size_t i = 0;
    for (Field& f : cfg_.fields)
        if (f.storedList)
            setTextOf(f.box, keptLists[i++]);
    // After a successful save the key names a stored row, so isNew is cleared.
    isNew = false;
    return true;
}

void MasterForm::cmdSave_Click()
{
    save(false);
}

// ---- delete -------------------------------------------------------------------------

void MasterForm::cmdDel_Click()
{
    const QString key = cfg_.keyBox->Text();
    const bool number = cfg_.keyKind == KeyKind::Number;
    // An empty number key would name item 0: delete nothing.
    if (number && key.isEmpty()) {
        refuse(cfg_.blankKey, *cfg_.keyBox);
        return;
    }
    // Nothing is deleted unless the user answers Yes.
    if (ui::MsgBox(kDeleteQuestion, ui::vbYesNo | ui::vbCritical) != ui::vbYes)
        return;
    gConn.execute(QStringLiteral("delete from [%1] where [%2] = ?").arg(cfg_.table, cfg_.keyColumn),
                  {number ? db::Value(keyNumber()) : db::Value(key)});
    ui::MsgBox(QStringLiteral("Deleted.."));
    // After the refill empties the key box, lookupKey() returns at once for a number master; a
    // party looks up the empty code, finds no row and clears its fields.
    fill();
    lookupKey();
}

// ---- exit and close -------------------------------------------------------------------

void MasterForm::storeHandBack(bool onExit)
{
    // The refresh flag and the hand-back are chosen separately for Exit and for closing the
    // window.
    if (onExit ? cfg_.refreshOnExit : cfg_.refreshOnClose)
        gRefreshRA = flagTrue;
    if (!(onExit ? cfg_.handBackOnExit : cfg_.handBackOnClose))
        return;
    // A number hand-back goes through keyNumberForHandBack and needs handBackNumber; every other
    // kind needs handBackVar.
    if (cfg_.handBack == HandBack::KeyNumber) {
        if (cfg_.handBackNumber)
            *cfg_.handBackNumber = keyNumberForHandBack();
        return;
    }
    if (!cfg_.handBackVar)
        return;
    switch (cfg_.handBack) {
    case HandBack::None: break;
    case HandBack::ProperDesc:
        *cfg_.handBackVar = base::properCase(cfg_.descBox ? cfg_.descBox->Text() : QString());
        break;
    case HandBack::KeyText: *cfg_.handBackVar = cfg_.keyBox->Text(); break;
    case HandBack::DescText: *cfg_.handBackVar = cfg_.descBox ? cfg_.descBox->Text() : QString(); break;
    case HandBack::KeyNumber: break;
    }
}

int MasterForm::keyNumberForHandBack() const
{
    double whole = 0;
    // A key that is not a whole number, or one outside the int range such as "3000000000", hands
    // back 0.
    if (!db::parseWholeNumber(cfg_.keyBox->Text(), whole))
        return 0;
    const long long n = keyNumber();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(n);
}

void MasterForm::cmdExit_Click()
{
    storeHandBack(true);
    Unload();
}

void MasterForm::Form_QueryUnload(int& cancel, int unloadMode)
{
    // cancel is never set, so closing the window is never stopped.
    storeHandBack(false);
}

// ---- the two kinds of member ---------------------------------------------------------

ResourceMaster::ResourceMaster(const char* name) : MasterForm(name)
{
    // Click and KeyUp both look the key up, so each released key shows the row the typed text
    // names.
    cmbID.Click = on(&ResourceMaster::cmbID_Click);
    cmbID.KeyPress = on(&ResourceMaster::cmbID_KeyPress);
    cmbID.KeyUp = on(&ResourceMaster::cmbID_KeyUp);
    cmbID.LostFocus = on(&ResourceMaster::cmbID_LostFocus);
    txtDesc.Click = on(&ResourceMaster::txtDesc_Click);
    txtDesc.KeyPress = on(&ResourceMaster::txtDesc_KeyPress);
    txtDesc.LostFocus = on(&ResourceMaster::txtDesc_LostFocus);
}

NamedMaster::NamedMaster(const char* name) : MasterForm(name)
{
    cmbID.Click = on(&NamedMaster::cmbID_Click);
    cmbID.KeyPress = on(&NamedMaster::cmbID_KeyPress);
    cmbID.KeyUp = on(&NamedMaster::cmbID_KeyUp);
    cmbID.LostFocus = on(&NamedMaster::cmbID_LostFocus);
    cmbName.Click = on(&NamedMaster::cmbName_Click);
    cmbName.KeyPress = on(&NamedMaster::cmbName_KeyPress);
    cmbName.LostFocus = on(&NamedMaster::cmbName_LostFocus);
}

PartyMaster::PartyMaster(const char* name) : MasterForm(name)
{
    txtCity.KeyPress = on(&PartyMaster::txtCity_KeyPress);
    cmdCRates.Click = on(&PartyMaster::cmdCRates_Click);
}

void PartyMaster::configureParty(const Party& p)
{
    const QString name = QStringLiteral("Name can't be blank");
    // Party masters have a text key and no description box, so the description checks in save()
    // are skipped; only the contact name is required. The address is three rows high with a scroll
    // bar, and the Rates button and KeyText hand-back exist only when the Party asks for them.
    configure({
        .caption = p.caption,
        .table = p.table,
        .keyColumn = p.keyColumn,
        .keyKind = KeyKind::Text,
        .keyBox = p.keyBox,
        .keyName = p.keyName,
        .keyCaption = p.keyCaption,
        .blankKey = p.blankKey,
        .fields = {
            {txtContactName, "txtContactName", QStringLiteral("Contact &Name"), QStringLiteral("CName"),
             Conv::Text, name, false, false, {}, 50},
            {txtAddress, "txtAddress", QStringLiteral("&Address"), QStringLiteral("Address"), Conv::Text, {},
             false, false, {}, 250, 3, ui::MultiLine | ui::VScroll},
            {txtCity, "txtCity", QStringLiteral("&City"), QStringLiteral("City"), Conv::Text, {}, false, false,
             {}, 50},
            {txtPin, "txtPin", QStringLiteral("&ZIP"), QStringLiteral("PIN"), Conv::Text, {}, false, false, {}, 50},
            {txtPhone, "txtPhone", QStringLiteral("Ph&one"), QStringLiteral("Phone"), Conv::Text, {}, false,
             false, {}, 50},
            {txtFax, "txtFax", QStringLiteral("&Fax"), QStringLiteral("Fax"), Conv::Text, {}, false, false, {}, 50},
            {txtEmail, "txtEmail", QStringLiteral("&Email"), QStringLiteral("Email"), Conv::Text, {}, false,
             false, {}, 100},
        },
        .ratesButton = p.rates ? &cmdCRates : nullptr,
        .ratesAvailable = p.ratesBuilt,
        .saved = p.saved,
        .deleteRule = p.deleteRule,
        .saveIsDefault = p.saveIsDefault,
        .handBack = p.handBack ? HandBack::KeyText : HandBack::None,
        .handBackVar = p.handBack,
    });
}

void PartyMaster::txtCity_KeyPress(int& key)
{
    // City accepts letters and digits rather than upper-casing like the key.
    keyAlphaNum(key);
}

void PartyMaster::cmdCRates_Click()
{
    ui::ComboBox& keyBox = *config().keyBox;
    // An empty code is refused here with the blank-key message before any save is tried.
    if (keyBox.Text().isEmpty()) {
        ui::MsgBox(config().blankKey);
        keyBox.SetFocus();
        return;
    }
    // The rate list is opened only for a party that is stored.
    if (!save(true))
        return;
    // The code is handed back before the rate list opens.
    if (config().handBackVar)
        *config().handBackVar = keyBox.Text();
    openRateList();
}
