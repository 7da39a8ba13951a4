// The measurement sheets of a work: the opener hands over the work's row (project,
// floor, work, name, description, five rates); Save replaces the work's lines, sets
// its quantity, description and rates in one transaction and writes them back into
// the opener's grid row. What lies between (grids, totals, boxes) is the member's.
#pragma once

#include "core/db/Value.h"
#include "core/ui/Controls.h"
#include "core/ui/FlexGrid.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace sheets {

// The window a sheet was opened from: its works grid and its "Detailed" option.
struct Opener {
    std::function<ui::FlexGrid&()> grid;
    std::function<bool()> detailed;
    // Whether the window is open to take the write-back; unset: always.
    std::function<bool()> present{};
};
// The works window of the estimate.
Opener estimateOpener();
// The measured works window of the measurement book.
Opener measurementBookOpener();
// The sub-contracted works window.
Opener subContractOpener();
// The measured works window for a sheet it does not open: written back only while open.
Opener measuredWorksIfOpen();

// Writes one work's lines, numbered from 1 in the order given.
class LineSink {
public:
    // A dated sink also writes each line's date (MDate1) and its remarks; a sink of a
    // contractor's lines writes his ContractorID.
    LineSink(QString table, QString projectId, long sectionId, long workId, bool dated = false,
             std::optional<QString> contractor = std::nullopt);
    void add(const db::Value& desc, const db::Value& l, const db::Value& b, const db::Value& h,
             const db::Value& nos, const db::Value& quantity, const db::Value& date = {},
             const db::Value& remarks = {});
    long count() const { return seg_; }

private:
    QString sql_;
    QString project_;
    long floor_;
    long work_;
    long seg_ = 0;
    bool dated_;
    std::optional<QString> contractor_;
};

// The "0.00" text of a cell whose whole text is a number; any other text as it stands.
QString cellText(const QString& cell);

class SheetBase : public ui::Form {
public:
    ui::Label lblrow;    // the work's row in the opener's grid
    ui::Label lblPID;    // the project
    ui::Label lblSID;    // the floor
    ui::Label lblWorkID; // the work
    ui::Label Label1;
    ui::Label lblWork;
    ui::TextBox lblDesc;
    ui::Label Label2, Label3, Label4, Label5, Label6;
    ui::TextBox txtRate1, txtRate2, txtRate3, txtRate4, txtLRate;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;
    // The contractor whose lines and share are shown, where lines are kept per contractor.
    ui::Label lblCntID;
    ui::ComboBox cmbCntID;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmbCntID_Click();
    // Every contractor's code into the list, none chosen.
    void cntFill();

    QString projectId() const { return lblPID.Caption(); }
    long sectionId() const;
    long workId() const;
    // Painting works of steel works: their lines come from the steel sheet only.
    virtual bool linesKept() const { return workId() >= 40000 && workId() < 41000; }
    // A work whose stored quantity no sheet changes: the grid row gets the stored one.
    virtual bool quantityKept() const { return false; }

protected:
    struct Config {
        Opener opener = estimateOpener();
        QString linesTable = QStringLiteral("PWork Segments");
        QString worksTable = QStringLiteral("Project Works");
        // Whether saving an RCC work weighs the floor's steel work 35000 anew.
        bool rebuildsSteel = false;
        bool ratesVisible = true;
        // Shown rates are read-only: the save stores them as the opener handed them over.
        bool ratesLocked = false;
        // What a successful save says.
        QString savedMessage = QStringLiteral("Works Saved..");
        // The work's row takes the day of the save (MDate).
        bool datesWork = false;
        // Without the work's row the save stops and stores nothing. Otherwise the lines
        // are stored all the same: the measured works grid opens only works it lists.
        bool needsWorkRow = true;
        // The project, the floor and the work's row (the contractor, where lines are kept
        // per contractor) are checked inside the save's transaction (another copy of the
        // program may have deleted them); the first one gone stops the save by its name,
        // nothing written.
        bool checksRows = false;
        // Lines are kept per contractor (ContractorID), and each contractor's total is his
        // share in this table with his item and labour rates; the work's quantity is the
        // sum of the shares. Only the item rate is shown; the description is not stored.
        QString sharesTable{};
    };

    // The measurement book's setting: its dated lines and works tables, its window,
    // the rates carried but not shown.
    static Config measurementBook();
    // The measurement book's setting with the rates shown, locked.
    static Config measurementBookLocked();
    // The measurement book's tables and window for a sheet that window does not open:
    // rates shown and editable, the write-back only while the window is open.
    static Config measurementBookCopy();
    // The sub-contract setting: dated lines and shares per contractor.
    static Config subContract();

    SheetBase(const char* name, Config config);
    void design() override;

    // Builds the member's controls from `top` (twips) down; returns the bottom.
    virtual int designBody(int top, int width) = 0;
    virtual int bodyWidth() const = 0;
    // Checks of the member's boxes, after the description's; false stops the save.
    virtual bool entriesValid() { return true; }
    // The work's quantity, asked after its lines are written.
    virtual double quantity() = 0;
    // The work's lines, written after its old ones are gone.
    virtual void writeLines(LineSink& sink) = 0;
    // More work of the save, after the work's row is written and before the commit.
    virtual void afterRow() {}
    // Whether the lines carry their dates.
    virtual bool datedLines() const { return false; }

    const Config& config() const { return cfg_; }
    bool byContractor() const { return !cfg_.sharesTable.isEmpty(); }
    // The key of the work's stored lines (the contractor's, when kept per contractor),
    // as a where clause and its values.
    QString linesWhere() const;
    std::vector<db::Value> linesKey() const;
    // Loads the contractor just chosen.
    virtual void contractorChosen() {}
    static void numericKeys(ui::Control& box);

private:
    // The contractor's share stored from the total, and the work's quantity set to the
    // sum of the shares; returns that sum, or 0 when the work has no row.
    double saveShare(const QString& project, long floor, long work, const double (&rates)[5]);

    Config cfg_;
};

// Whether the main window is the caller: the sheet was just opened, not returned to.
bool callerIsMain();

} // namespace sheets
