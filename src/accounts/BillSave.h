// The save dialogs of the bill forms: the bill's number, date, deductions and
// additions with the net amount kept up to date, and the bill stored with the sums of
// the contractor's earlier bills on the floor, one line per billed work. A member names
// its tables, how it numbers and prints, and which rows it keeps.
#pragma once

#include "accounts/BillNumberSave.h"

#include <QStringList>

namespace accounts {

class BillForm;

struct BillSaveKind {
    DocumentNumbering numbering;
    QString details;    // the line table
    QString dateColumn; // the header's date
    // A row billed nothing now is stored only when the numbers of these two columns
    // do not add up to 0.
    int keepA = 0, keepB = 0;
    BillForm* (*owner)() = nullptr;
};

class BillSave : public BillNumberSave {
public:
    BillSave(const char* name, BillSaveKind kind);

    ui::Label Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10, Label11, Label12,
        Label13, Label14, Label15, Label16;
    ui::DatePicker dtpdob;
    ui::Label lblTot;
    ui::TextBox txtTDSper, txtTDS;
    ui::TextBox txtSURper, txtST;
    ui::TextBox txtRTper, txtRT;
    ui::TextBox txtWCper, txtWC;
    ui::TextBox txtAdvance;
    ui::TextBox txtDED;
    ui::TextBox txtAd;
    ui::Label lblNet;
    ui::TextBox txtREM;

    void Form_Activate() override;
    void txtTDSper_Change();
    void txtSURper_Change();
    void txtRTper_Change();
    void txtWCper_Change();
    void amount_Change();

protected:
    void design() override;
    DocumentForm* owner() const override;
    QString ownerProject() const override;
    void write(long id) override;
    void saveFailed(const std::exception& e) override;

private:
    BillForm& bill() const;
    double subTotal() const;
    // Sub Total less the deductions plus the additions, in that order.
    double net() const override;
    // A percentage of a base as an amount box shows it, in money's two decimals.
    static QString share(const ui::TextBox& percent, double base);

    BillSaveKind kind_;
    QString insertHeader_, insertLine_;
};

} // namespace accounts
