// The windows that keep a project floor's works in a grid (the estimate, the measured
// works, the sub-contracted works): the project, floor, category and type steps with
// their lists, the works that can still be added, the master's hand-back, the grid's
// rows and stacked totals under a chosen rate column, the add step, and the frame of
// the floor's store. Each member names its grid and rate columns, fills its grid,
// prices a new row and stores the floor.
#pragma once

#include "core/ui/ControlArray.h"
#include "core/ui/Controls.h"
#include "core/db/Value.h"
#include "core/ui/FlexGrid.h"
#include "projects/FloorForm.h"
#include "works/WorksHost.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace works {

struct PricedMaster;

// What one entry of the rate box shows: its rate column, its amount column and the
// total box brought to the front.
struct PriceBasis {
    const char* name;
    int rateCol, amountCol, total;
};

class FloorWorks : public ui::Form, public projects::FloorForm, public WorksHost {
public:
    ui::Label Label1;
    ui::ComboBox cmbProjectID;
    ui::Label Label2;
    ui::ComboBox cmbSectionID;
    ui::Label Label3;
    ui::ComboBox cmbPrice;
    ui::Label Label4;
    ui::ComboBox cmbCatID;
    ui::Label Label5;
    ui::ComboBox cmbTypeID;
    ui::CommandButton cmdElipse;
    ui::Label Label6;
    ui::ListBox cmbWorks;
    ui::CommandButton cmdDown;
    ui::Frame Frame1;
    ui::OptionButton optDet;
    ui::OptionButton optBrf;
    ui::FlexGrid grd;
    ui::ControlArray<ui::TextBox> lblTot; // one per amount column (Config::totals)
    ui::CommandButton cmdOK;
    ui::CommandButton cmdReports;
    ui::CommandButton cmdCancel;

    // The margin factors of the chosen floor: new works are priced with them.
    double matFactor = 1;
    double labFactor = 1;

    void prjFill();
    void catFill();
    void typeFill();
    void workFill();
    // The floor's works from the database, the works list without them, the totals.
    virtual void grdFill() = 0;
    void grdClear();
    void calcTot();
    // Sets matFactor and labFactor for a floor.
    void loadFactors(long sectionId);
    // Stores the grid's works as the floor's in one transaction; false when nothing
    // was kept (the reason shown).
    virtual bool workAdd(long sectionId) = 0;

    // The total box in front (the one of the rate column shown).
    int frontTotal() const { return frontTotal_; }

    void Form_Load() override;
    void Form_Activate() override;
    void cmbProjectID_Click();
    void cmbSectionID_Click();
    void cmbCatID_Click();
    void cmbTypeID_Click();
    void cmbPrice_Click();
    void cmdElipse_Click();
    void cmdDown_Click();
    void cmdCancel_Click();

    ui::ComboBox& projectBox() override { return cmbProjectID; }
    ui::ComboBox& floorBox() override { return cmbSectionID; }
    ui::FlexGrid& worksGrid() override { return grd; }
    ui::ComboBox& priceBox() override { return cmbPrice; }

protected:
    struct Config {
        QString caption;
        QString format;               // the grid's titles
        std::vector<int> widths;      // every column's width at opening, in twips
        int gridWidth = 9000;
        std::span<const PriceBasis> bases; // the rate box's entries; any other text is `initial`
        int initial = 3;              // the entry shown at opening
        QString reportsCaption;       // cmdReports
        ui::Rect priceLabel, priceBox; // where the rate box stands
        int gridTop = 2340;
        bool sortedWorks = true;      // the works list sorted by name, else in the master's order
        int totals = 8;               // total boxes, adding up amount columns 9, 10, ... as listed
        int shownWidth = 1000;        // the width of the rate and amount columns shown
    };
    // A work the arrow has just put into the grid.
    struct AddedWork {
        long id;
        QString name;
    };

    FloorWorks(const char* name, Config config);
    void design() override;

    // ---- what each member adds
    // Its own controls: tab indices between the base's tens; the second button of the
    // bottom row stands at `secondButton`.
    virtual void designMember(const ui::Rect& secondButton) = 0;
    // The cells of a new grid row for a work of the list; none when the work has gone
    // from the master.
    virtual std::optional<QStringList> newRow(long workId, const QString& name) = 0;
    // A project was chosen: its floors listed and the first one shown, not yet loaded.
    virtual void projectChosen() {}
    // A floor was chosen: its factors, list and grid loaded.
    virtual void floorShown() {}
    // After the arrow's works were stored and the grid refilled.
    virtual void worksAdded(const std::vector<AddedWork>&) {}

    // ---- for the members
    long floorNumber() const;
    // The rows as the grid shows them, before its empty last row; the works list loses
    // the works they name (column 1); then the totals.
    void showRows(const std::vector<QStringList>& rows);
    // A stored rate in the grid: two decimals, empty for none; an amount: quantity
    // times rate, empty when either is missing.
    static QString rateText(const db::Value& rate);
    static QString amountText(const db::Value& quantity, const db::Value& rate);
    // A new row for a master work priced at the floor's margins: its three rate levels
    // and labour rate; none when the work has gone from the master.
    std::optional<QStringList> marginRow(long workId, const QString& name) const;
    // The blank checks of the project and floor boxes; false after the message.
    bool floorChosen();
    // Runs a command in one transaction: false from the body, or an error (shown by
    // its description), rolls it all back. Returns whether it was committed.
    bool inTransaction(const std::function<bool()>& body);
    // The store's frame: the floor's factors, then one transaction in which the
    // project and floor must still exist ("Project can't be found", "Floor can't be
    // found") before body runs; an error is shown and rolls everything back.
    bool storeFloor(long sectionId, const std::function<void(const QString& project)>& body);
    // Inside storeFloor: the works the grid lists stored on the floor of `worksTable`, as
    // a set. A work gone from the master is skipped, never priced with another row's
    // values; the floor's types in `typesTable` are listed afresh; a work without a row
    // gets one through `insert`, priced at the floor's factors (its number comes when
    // the floor is renumbered); every row shows the chosen description. Gives the works
    // stored, in the grid's order.
    std::vector<long> storeListedWorks(const char* worksTable, const char* typesTable, const QString& project,
                                       long sectionId, bool detailed,
                                       const std::function<void(long id, const PricedMaster& m)>& insert);
    // Opens a measurement sheet on a grid row: the row, project, floor, work and its
    // five rates handed over with the work's stored description. A sheet not in this
    // version says so.
    void openSheet(const QString& sheetForm, int row, const QString& desc);
    // Deletes the works of the selected rows (from Row to RowSel either way) after the
    // question: `remove` deletes their rows, then the grid is filled again and the
    // floor stored, all in one transaction. Then the works go back to the works list
    // and "Deleted." follows; a failure leaves the works list and grid as stored.
    using RemoveWorks = std::function<void(const QString& project, long floor, const std::vector<long>& works)>;
    void deleteSelected(const RemoveWorks& remove);
    // "Delete &All" over a row with a work: after "Are you sure ?" (with `icon`),
    // `remove` deletes the floor's works in one transaction; then the floor is shown
    // afresh and "Deleted" follows. A failure shows the floor as stored.
    void deleteAll(int icon, const std::function<void(const QString& project, long floor)>& remove);
    // "&Clear" and "Clear All": `remove` deletes rows of works that stay in the grid, so
    // the store gives them fresh rows, in one transaction; then the grid is read again
    // and "Data Saved.." follows. A failure shows the floor as stored.
    void clearWorks(const std::function<void(const QString& project, long floor)>& remove);
    // After a command was rolled back: the works list and the grid as stored.
    void refill();
    // The works the last arrow press added, in list order, while they are stored.
    const std::vector<AddedWork>& justAdded() const { return justAdded_; }

private:
    // Whether the floor box holds one of the project's floors (or nothing); if not,
    // the focus goes back to it, with the message when `tell`.
    bool floorListed(bool tell);
    void cmbSectionID_LostFocus();
    const PriceBasis& basisOf(const QString& text) const;

    Config cfg_;
    std::vector<AddedWork> justAdded_;
    bool floorRefused_ = false; // leaving the box has just told the user
    int frontTotal_ = 3;
};

} // namespace works
