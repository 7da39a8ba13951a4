// The one design of the single-record master windows: a key combo with look-up as
// the key is typed, (resource, component and work masters) a name combo with
// look-up by name, a fill method that loads the lists, Save with its checks in a
// fixed order, Delete where the window has one, and Exit, which hands the current
// item back to the window that opened it. Each master configures it once
// (configure()) and adds only what is its own.
#pragma once

#include "core/ui/Controls.h"
#include "core/ui/Form.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace db {
class Error;
class Recordset;
class Value;
}

class MasterForm : public ui::Form {
public:
    // True while the number in the key box names no stored row, so that a save
    // adds one (masters with a number key only).
    bool isNew = false;

    ui::CommandButton cmdSave;
    ui::CommandButton cmdDel;
    ui::CommandButton cmdExit;

    // The fill method: reloads the key list, the description list and the lists of
    // stored values; their boxes are empty afterwards, the other fields keep theirs.
    void fill();

    virtual void cmdSave_Click();
    void cmdDel_Click();
    void cmdExit_Click();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

    // What a member configures.
    enum class KeyKind { Number, Text };
    // How a field's text is stored: as it stands, as the number it reads, or as
    // that number rounded to three decimals. Fixed2 stores the number read and
    // shows a stored number in "0.00".
    enum class Conv { Text, Number, Number3, Fixed2 };
    enum class DeleteRule {
        Rights,   // enabled with the delete right
        Disabled, // shown greyed out, never enabled
        None,     // no Delete button
    };
    // When the key range is tested on leaving the key box.
    enum class LeaveTest { None, Always, UnlessZero };
    // KeyNumber hands back the key's number, 0 when the box holds none a Long can
    // keep (empty, "-", a text that is no number, a number too large).
    enum class HandBack { None, ProperDesc, KeyText, DescText, KeyNumber };

    // A box that shows a row of another table by its name while its own column
    // holds that row's number (a work's type, a type's category). Saving looks the
    // name up; a name that names no row leaves the column as it was.
    struct Lookup {
        QString table;           // empty: the box shows its own column
        QString idColumn;
        QString nameColumn;
        bool keepUnknown = false; // a number no row has leaves the box's text
    };

    struct Field {
        ui::Control& box; // a TextBox, a ComboBox or a CheckBox
        const char* name;
        QString caption;
        QString column;       // the column it shows and saves
        Conv conv = Conv::Text;
        QString required = {};          // message when it is empty at Save
        bool clearOnDescPick = false;   // emptied when a description is picked
        bool storedList = false;        // combo listing the distinct stored values
        QStringList fixedList = {};     // combo with a fixed list (units)
        int maxLength = 0;
        int rows = 1;                   // height in rows (the address box)
        unsigned flags = 0;
        bool keepOnClear = false;       // keeps its value when the key names no row
        bool written = true;            // false: shown only, never saved
        Lookup lookup = {};
        ui::CommandButton* button = nullptr; // a picture button beside the box
        const char* buttonName = nullptr;
        QString heading = {};           // a heading on a line of its own above the box
    };

    // A column that a box's text goes into besides its own, with the room it has
    // there: a description becomes part of derived work names.
    struct Feed {
        QString column;
        int room;
    };

    struct Config {
        QString caption;
        QString table;     // "Materials"
        QString keyColumn; // "MaterialID"
        KeyKind keyKind = KeyKind::Number;
        ui::ComboBox* keyBox = nullptr;
        const char* keyName = "cmbID";
        QString keyCaption = QStringLiteral("&ID");
        QString blankKey = QStringLiteral("ID can't be blank");
        ui::CommandButton* keyButton = nullptr; // a picture button beside the key box
        const char* keyButtonName = nullptr;
        // The key list in ascending order of the keys (2 before 10), not sorted as text.
        bool keysInOrder = false;
        // The key range (number keys); empty: no range.
        std::function<bool(double)> inRange = {};
        QString rangeMessage = {};
        LeaveTest leaveTest = LeaveTest::None;
        // The name combo (resource, component and work masters), by default the
        // description box of the resource masters.
        ui::ComboBox* descBox = nullptr;
        const char* descName = "txtDesc";
        QString descCaption = QStringLiteral("&Description");
        QString descColumn = QStringLiteral("Desc");
        QString descBlank = QStringLiteral("Description can't be blank");
        // Typing stops there with a beep, and Save refuses a longer (pasted) text
        // with descTooLong; 0: only the column limits it.
        int descMaxLength = 0;
        QString descTooLong = {};
        QString duplicate = QStringLiteral("Name allready exists.");
        bool descAlphaNum = false; // keyAlphaNum instead of keyUpper
        std::vector<Feed> descFeeds = {};
        std::vector<Field> fields = {};
        ui::CommandButton* ratesButton = nullptr; // between Save and Delete
        bool ratesAvailable = false; // the rate lists are not built yet
        const char* ratesName = "cmdCRates";
        QString ratesCaption = QStringLiteral("&Rates");
        QString saved = QStringLiteral("Saved..");
        const char* saveName = "cmdSave";
        const char* exitName = "cmdExit";
        DeleteRule deleteRule = DeleteRule::Rights;
        bool saveIsDefault = true;
        HandBack handBack = HandBack::None;
        QString* handBackVar = nullptr;
        int* handBackNumber = nullptr; // HandBack::KeyNumber
        bool handBackOnExit = true;
        bool handBackOnClose = true;
        bool refreshOnExit = false;  // gRefreshRA
        bool refreshOnClose = false;
        int labelWidth = 1500;  // twips
        int fieldWidth = 3600;
    };

    const Config& config() const { return cfg_; }

protected:
    explicit MasterForm(const char* name);
    ~MasterForm() override;
    void configure(Config config);

    // The steps behind the key and description boxes' handlers.
    void lookupKey();          // Click, KeyUp
    void keyPressed(int& key); // KeyPress
    void keyLeft();            // LostFocus
    void descPicked();         // Click
    void descPressed(int& key);
    void descLeft();           // LostFocus

    // The save behind the Save button: the checks, then the row and the member's
    // own work in one transaction, then (unless silent) the success message and the
    // refill. False when a check refused it or it failed (the error was shown).
    bool save(bool silent);
    // The member's own work after its row is written, inside the save's
    // transaction: the re-rating, the derived works.
    virtual void rowSaved() {}

    // Fills a lookup box's list with the names of its table.
    void fillLookup(ui::Control& box);
    // A field shows a stored value (a number in its form, a lookup box the name of
    // the row the number names), or is emptied.
    void showField(const Field& f, const db::Value& v);
    void clearField(const Field& f);

    // The key box's number (number keys): the whole part of the number its text
    // reads as far as it reads ("12.7" is item 12, "007" item 7, "" 0). The look-up,
    // the range test, the row saved, the refill and the derived works all use it.
    long long keyNumber() const;

    void design() override;

private:
    void refuse(const QString& message, ui::Control& box);
    // A value the database refused: told about the box it came from, as the user
    // sees the box, with the limit the user must keep there; then the focus goes
    // into that box. Errors about no box of the window are told as they are.
    void reportRefusal(const db::Error& e);
    void showRow(const db::Recordset& row, bool withKey);
    void clearFields();
    void storeField(const Field& f, db::Recordset& row);
    void fillLookups();
    void storeHandBack(bool onExit);
    int keyNumberForHandBack() const;
    QString selectByKey() const;
    QString selectByDesc() const;

    Config cfg_;
    std::vector<std::unique_ptr<ui::Label>> labels_;
};

// The resource and component masters: a number key and a description combo.
class ResourceMaster : public MasterForm {
public:
    ui::ComboBox cmbID;
    ui::ComboBox txtDesc;

    void cmbID_Click() { lookupKey(); }
    void cmbID_KeyPress(int& key) { keyPressed(key); }
    void cmbID_KeyUp(int& keyCode, int shift) { lookupKey(); }
    void cmbID_LostFocus() { keyLeft(); }
    void txtDesc_Click() { descPicked(); }
    void txtDesc_KeyPress(int& key) { descPressed(key); }
    void txtDesc_LostFocus() { descLeft(); }

protected:
    explicit ResourceMaster(const char* name);
};

// The work category and work type masters: a number key and a name combo, the
// name typed in capitals.
class NamedMaster : public MasterForm {
public:
    ui::ComboBox cmbID;
    ui::ComboBox cmbName;

    void cmbID_Click() { lookupKey(); }
    void cmbID_KeyPress(int& key) { keyPressed(key); }
    void cmbID_KeyUp(int& keyCode, int shift) { lookupKey(); }
    void cmbID_LostFocus() { keyLeft(); }
    void cmbName_Click() { descPicked(); }
    void cmbName_KeyPress(int& key) { descPressed(key); }
    void cmbName_LostFocus() { descLeft(); }

protected:
    explicit NamedMaster(const char* name);
};

// The party masters (clients, suppliers, contractors, engineers): a text code typed
// in upper case, a name and contact details; Save adds or overwrites the row of
// the code.
class PartyMaster : public MasterForm {
public:
    ui::TextBox txtContactName;
    ui::TextBox txtAddress;
    ui::TextBox txtCity;
    ui::TextBox txtPin;
    ui::TextBox txtPhone;
    ui::TextBox txtFax;
    ui::TextBox txtEmail;
    ui::CommandButton cmdCRates;

    void txtCity_KeyPress(int& key);
    // Saves the party without a message and, once it is saved, opens its rate list
    // with the code handed back.
    void cmdCRates_Click();

protected:
    struct Party {
        QString caption;
        QString table;
        QString keyColumn;
        ui::ComboBox* keyBox;
        const char* keyName;
        QString keyCaption;
        QString blankKey;
        QString saved;
        DeleteRule deleteRule;
        bool rates;          // a "&Rates" button
        QString* handBack;   // nullptr: hands nothing back
        bool saveIsDefault;
        bool ratesBuilt = false; // the rate list opens; else "&Rates" says it is not available
    };

    explicit PartyMaster(const char* name);
    void configureParty(const Party& party);
    // Shows the party's rate list (suppliers, contractors).
    virtual void openRateList() {}
};
