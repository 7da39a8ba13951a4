// The base of the document save dialogs. Loaded, it numbers the document; "&Save"
// writes the document in one transaction, numbering it again inside it, says
// "Saved.." after the commit and turns the buttons into the print button and "E&xit";
// on a failure it shows why, rolls back and keeps the entries. Printing hands the
// saved document to its viewer as the report selection; leaving after a save, by
// "E&xit" or the close box, refills the document form's grid.
#pragma once

#include "core/ReportSelection.h"
#include "core/ui/Controls.h"
#include "core/ui/Form.h"

#include <QString>

#include <exception>

namespace accounts {

class DocumentForm;

// How a member numbers, prints and names its party.
struct DocumentNumbering {
    QString table;     // the header table
    QString idColumn;  // its internal number
    QString viewer;    // the report viewer's window
    QString printCaption;
    bool tenderParty = false; // the party label is the work order (cmbTenderID), else cmbCntID
};

class DocumentSave : public ui::Form, public ReportSelectionSource {
public:
    DocumentSave(const char* name, DocumentNumbering numbering);

    // Hidden labels the document form writes and the viewer reads.
    ui::Label cmbProjectID;
    ui::Label cmbTenderID;
    ui::Label cmbCntID;
    ui::Label lblBNo;
    ui::CommandButton cmdOK;
    ui::CommandButton cmdCancel;

    // The project's next internal number of a document table: one past the highest,
    // 1 for the project's first.
    static long nextDocID(const QString& table, const QString& column, const QString& project);
    // The same over the whole table, for numbers that run across projects.
    static long nextDocID(const QString& table, const QString& column);

    ui::Label& partyLabel();
    bool saved() const { return saved_; }
    // The internal number the save gave (0 before).
    long documentId() const { return documentId_; }

    ReportSelection reportSelection() const override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    // The hidden labels and the two buttons at the given places.
    void designCommon(const ui::Rect& okButton, const ui::Rect& cancelButton, int okTab, int cancelTab);

    // The document form, when it exists.
    virtual DocumentForm* owner() const = 0;
    // The project of the document being saved: by default the document form's
    // project while the form is open, else the project it handed over.
    virtual QString ownerProject() const;
    // Shows the number offered when the dialog loads.
    virtual void offerNumber(long next) = 0;
    // The number the print selects by; by default the internal number, so that two
    // documents the users numbered alike stay apart.
    virtual QString numberText() const;
    // Refuses the first button (whatever its caption) when an entry is missing.
    virtual bool entriesComplete() { return true; }
    // A document number left blank or on more than one line is refused by its box's name
    // ("Order No can't be blank."), the focus back in the box: it would show as an empty
    // or broken entry among the reprints.
    static bool numberGiven(ui::ComboBox& box, const QString& name);
    // Inside the transaction: a line's material must still be in the master ("The
    // material CEMENT can't be found; nothing was saved.").
    static void requireMaterial(long material, const QString& name);
    // Writes the header and the lines under the internal number, inside the transaction.
    virtual void write(long id) = 0;
    // Shows why a save failed; by default the failure's description.
    virtual void saveFailed(const std::exception& e);

private:
    void save();
    void print();

    DocumentNumbering numbering_;
    bool saved_ = false;
    long documentId_ = 0;
};

} // namespace accounts
