// The per-floor lists of a project (openings, rooms, ceilings, tiled walls): a project
// and one of its floors are chosen, the floor's lines are kept in a grid with an
// empty last line, added from an entry row, edited in a row editor, and written as a
// whole to the list's table, for this floor or this floor and every following one.
// Each member names its table and columns, lays out its entry row and gives its
// checks and its line; everything else is here.
#pragma once

#include "core/ui/Controls.h"
#include "core/ui/FlexGrid.h"
#include "projects/FloorForm.h"

#include <QString>

#include <exception>
#include <functional>
#include <vector>

namespace db {
class Value;
}

namespace components {

// Fills a combo box with the names of a master (its [Desc] in proper case), each with
// its number from keyColumn as item data.
void fillNames(ui::ComboBox& box, const QString& master, const QString& keyColumn);
// The plain number text of a stored number; empty for Null.
QString storedNumber(const db::Value& v);

class PerFloorList : public ui::Form, public projects::FloorForm {
public:
    ui::Label lblProjectID;
    ui::ComboBox cmbProjectID;
    ui::Label lblSectionID;
    ui::ComboBox cmbSectionID;
    ui::CommandButton Command1; // adds the entry row as a line
    ui::FlexGrid grd;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;
    ui::Menu mnugrd, mnuEdit, mnuUpdate, mnuDel, mnuDelAll, mnuSt, mnuCT, mnuSepC, mnuC;

    ui::ComboBox& projectBox() override { return cmbProjectID; }
    ui::ComboBox& floorBox() override { return cmbSectionID; }

    void prjFill();
    // The floors of the project shown, ascending; selects none and loads nothing.
    void secFill();
    // The floor's lines from the table, in the list's order.
    void grdFill();
    // Every filled line removed; the titles and the empty lines stay.
    void grdClear();

    void Form_Load() override;
    void Form_Activate() override;
    void cmbProjectID_Click();
    void cmbSectionID_Click();
    void Command1_Click();
    void grd_MouseUp(int button, int shift, float x, float y);
    void mnuEdit_Click();
    void mnuUpdate_Click();
    void mnuDel_Click();
    void mnuDelAll_Click();
    void cmdOK_Click();
    void mnuCT_Click();
    void cmdCancel_Click();

    // The floor as a number: the leading number of the floor box (0 when empty).
    double floorNumber() const;
    // Whether a grid line holds nothing (its column 0 is empty).
    bool isEmptyLine(int row) const;

protected:
    // How a grid column is read back from the table and written to it.
    enum class Kind {
        Text,    // as it stands
        Number,  // its leading number; shown in plain number text
        Rounded, // its leading number rounded to two decimals
        Whole,   // its leading number as a whole number
        Name,    // the name of a master row: stored as that row's number, Null when none
    };
    struct Column {
        QString db;
        int col;
        Kind kind = Kind::Number;
        QString master = {};    // Name: the master table, looked up by its [Desc]
        QString masterKey = {}; // Name: the master's number column
    };
    struct Config {
        QString caption;
        QString table;
        QString format;
        std::vector<int> widths; // twips, one a column
        int gridWidth = 9000;
        int gridTop = 1800;      // the entry row stands between the floor box and here
        QString lineColumn;      // the line's grid index is stored here; empty: none
        QString order;           // the order the floor's lines are read back in
        std::vector<Column> columns;
        bool insertAtCurrent = true; // Insert at the current line, else before the last
        QString projectBlank = QStringLiteral("Project ID can't be blank");
        QString floorBlank = QStringLiteral("Floor can't be blank");
        QString copyQuestion = QStringLiteral("Do you want to make these changes to all the following floors?");
        // The menu offers "&Steels" (mnuSt) between Delete All and Copy To.
        bool steels = false;
    };
    // One check of the entry row: when ok() is false the message is shown, onFail
    // runs, and the focus goes to focus (nowhere when null).
    struct Check {
        std::function<bool()> ok;
        QString message;
        ui::Control* focus = nullptr;
        std::function<void()> onFail = {};
    };

    PerFloorList(const char* name, Config config);
    void design() override;

    // ---- what each member adds
    // Builds the entry row's controls (tab indices 10 to 49).
    virtual void designEntry() = 0;
    // The checks of a new line, in order.
    virtual std::vector<Check> entryChecks() = 0;
    // The new line as tab-separated cells; may throw (its description is shown and
    // nothing is added).
    virtual QString entryLine() = 0;
    // After a line was added from the entry row.
    virtual void entryAdded() {}
    // Edit: the row editor opened on the (filled) line.
    virtual void openEditor(int row) = 0;
    // The lists of the member, when the form loads.
    virtual void memberLoad() {}
    // Activation, before the backgrounds are painted.
    virtual void memberActivate() {}
    // Choosing a floor: the grid loaded (members load their lists first).
    virtual void floorChosen() { grdFill(); }
    // After the floor's lines were loaded.
    virtual void floorLoaded() {}

    // ---- for the members
    // Runs the checks: false at the first that fails.
    bool passes(const std::vector<Check>& checks);
    // Whether a filled line other than `except` holds the text in column, exactly.
    bool lineHolds(int column, const QString& text, int except = -1) const;
    // The key filters of the boxes: comboMatch, keyNumeric, at most 50 characters.
    static void matchKeys(ui::ComboBox& box);
    static void numericKeys(ui::Control& box);
    static void limitKeys(ui::ComboBox& box, int length = 50);

    const Config& config() const { return cfg_; }
    // The blank checks of Save and Copy To: the project, then the floor, each with its
    // message and the focus on its box.
    bool floorGiven();

private:
    void addEntry(int index);
    // The rows the grid saves as, each with its line index, names looked up once each.
    std::vector<std::vector<db::Value>> savedRows();
    void writeRows(const std::vector<std::vector<db::Value>>& rows, double floor);
    QString insertSql() const;

    Config cfg_;
};

} // namespace components
