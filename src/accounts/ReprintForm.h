// The base of the reprint windows: a project, its party (a work order, a contractor or
// supplier, or a payment category and account) and the saved documents of that choice
// listed by number, each item carrying the document's internal number. A member prints
// the chosen document or opens the statements of a period through its viewers, and
// deletes the chosen document (its lines go with it). The window is the viewers'
// report selection: they read it through gCaller or by the window's name.
#pragma once

#include "core/ReportSelection.h"
#include "core/ui/Controls.h"
#include "core/ui/DatePicker.h"
#include "core/ui/Form.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace accounts {

class ReprintForm : public ui::Form, public ReportSelectionSource {
public:
    // The second list.
    enum class Party {
        None,     // the project alone
        Tenders,  // cmbTenderID: the project's work orders, refilled on each project pick
        Masters,  // cmbCntID: every key of a party table in the table's order, filled once
        Accounts, // cmbCat: fixed categories; cmbID: the category's accounts, refilled on its pick
    };

    // A button that opens a viewer.
    struct Viewer {
        QString caption{}; // "&Bill"
        QString window{};  // "frmCrCB"
        bool setsCaller = true;
    };

    struct Kind {
        QString caption{};
        Party party = Party::None;
        // Tenders, Masters: the caption beside the box ("W Order", "Contractor").
        QString partyCaption{};
        // Masters: the table and its key column ("Contractors", "ContractorID").
        QString partyTable{};
        QString partyKey{};
        // Accounts: the categories in their order, and what fills the account box for
        // a category (the box is cleared first).
        QStringList categories{};
        std::function<void(ui::ComboBox& box, const QString& category)> fillAccounts{};

        // The number list: the rows of `table` of the project and the party, each listed
        // by `numberColumn` (by the internal number when empty) in that order.
        QString numberCaption{};  // "Bill No", "Voucher No", "No"
        QString table{};          // "CB"
        QString idColumn{};       // "CBID"
        QString numberColumn{};   // "billno"
        QString partyColumn{};    // "TenderID", "ContractorID", "SupplierID", "AccountID"
        QString categoryColumn{}; // Accounts: "AccountType"
        // False when the internal number runs over the whole table (vouchers): the
        // delete then goes by the number alone, else by project and number.
        bool numberPerProject = true;
        // Whether a project pick refills the number list (a work order list refilled
        // by the pick always empties it).
        bool refillOnProject = true;

        bool period = true;               // dtpstdt and dtpendt
        Viewer print{};                   // cmdOK
        std::vector<Viewer> statements{}; // cmdAc, then cmdAcQty
        QString deleteQuestion{};
    };

    ReprintForm(const char* name, Kind kind);

    ui::Label Label1, Label2, Label3, Label4, Label5, Label6;
    ui::ComboBox cmbProjectID{};
    ui::ComboBox cmbTenderID{};
    ui::ComboBox cmbCntID{};
    ui::ComboBox cmbCat{};
    ui::ComboBox cmbID{};
    ui::ComboBox lblBNo{};
    ui::DatePicker dtpstdt{};
    ui::DatePicker dtpendt{};
    ui::CommandButton cmdOK{};
    ui::CommandButton cmdAc{};
    ui::CommandButton cmdAcQty{};
    ui::CommandButton cmdDel{};
    ui::CommandButton cmdCancel{};

    const Kind& kind() const { return kind_; }

    // The delete questions: of a bill, and of any other document.
    static QString billQuestion();
    static QString itemQuestion();

    void prjFill();
    void tndFill();
    void cntFill();
    void idFill();
    // The number list of the chosen project and party; its text is emptied.
    void numberFill();
    // The internal number of the chosen entry of the number list, 0 when none is chosen.
    long chosenDocument() const;

    void Form_Load() override;
    void Form_Activate() override;
    void cmbProjectID_Click();
    void cmbTenderID_Click();
    void cmbCntID_Click();
    void cmbCat_Click();
    void cmbID_Click();
    void cmdOK_Click();
    void cmdAc_Click();
    void cmdAcQty_Click();
    void cmdDel_Click();
    void cmdCancel_Click();

    ReportSelection reportSelection() const override;

protected:
    void design() override;

private:
    void openViewer(const Viewer& viewer);

    Kind kind_{};
    QString listedProject_{}; // the project the number list was filled for
};

} // namespace accounts
