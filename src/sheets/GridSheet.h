// The grid part of the measurement sheets: the entry row with its segment box, the
// line grid with its menu, row editor and total, and, for the kinds that have one,
// a second grid of deductions whose total is taken off the first. A kind describes
// its sizes, its grids, its menu and its picker rules; the frame does the rest.
#pragma once

#include "core/base/Numbers.h"
#include "core/ui/Menu.h"
#include "sheets/PickRules.h"
#include "sheets/SheetBase.h"

#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace sheets {

class LineEditor;

// The list every size box offers.
QStringList dimensionList();
// That list with 0.35 standing twice.
QStringList doubledDimensionList();
// "Length can't be zero" and its kin.
QString zeroMessage(QChar size);
// A line's quantity: the product rounded to two decimals; a product too large for a
// number is an overflow.
double lineQuantity(double product);

class GridSheet : public SheetBase {
public:
    ui::Label Label7;
    ui::ComboBox cmbSegID;
    ui::Label Label8;
    ui::TextBox txtDesc;
    ui::Label Label9;
    ui::TextBox txtNos;
    ui::Label Label10, Label11, Label12;
    ui::ComboBox cmbL, cmbB, cmbH;
    ui::CommandButton Command1;
    ui::FlexGrid grd;
    ui::TextBox lblTot;
    // The deductions.
    ui::Label Label13;
    ui::Label Label14;
    ui::ComboBox cmbSegID2;
    ui::Label Label15;
    ui::TextBox txtDesc2;
    ui::Label Label16;
    ui::TextBox txtNos2;
    ui::Label Label17, Label18, Label19;
    ui::ComboBox cmbL2, cmbB2, cmbH2;
    ui::CommandButton Command2;
    ui::FlexGrid grd2;
    ui::Label lblTot2;
    ui::TextBox lblTotX;
    ui::Label Label21;
    ui::DatePicker dtpdom; // the date of new lines, when lines have one
    ui::Menu mnuGrd, mnuEdit, mnuUpdate, mnuDel, mnuDelAll, mnuSepC1, mnuC1;
    ui::Menu mnugrd2, mnuEdit2, mnuUpdate2, mnuDel2, mnuDelAll2, mnuSepC2, mnuC2;

    void grdFill();
    void calcTot();
    void grdClear();
    void grdClear2();
    void segFill();
    void segFill2();
    // The floor's wall-section dimensions, kept until the sheet closes.
    void popCL();
    // The floor's masonry items into the segment list.
    void masonryFill();

    void Form_Load() override;
    void Form_Activate() override;
    void Command1_Click();
    void Command2_Click();
    void cmbSegID_Click();
    void cmbSegID2_Click();
    void grd_MouseUp(int button, int shift, float x, float y);
    void grd2_MouseUp(int button, int shift, float x, float y);
    void grd_DblClick();
    void grd2_DblClick();
    void mnuEdit_Click();
    void mnuEdit2_Click();
    void mnuUpdate_Click();
    void mnuUpdate2_Click();
    void mnuDel_Click();
    void mnuDel2_Click();
    void mnuDelAll_Click();
    void mnuDelAll2_Click();

    bool hasDeductions() const { return kind_.deductions; }
    const QString& sizes() const { return kind_.sizes; }

protected:
    struct Kind {
        // The sizes of a line after its Nos, in column order: "L", "LB", "LH", "LBH".
        QString sizes;
        bool deductions = false;
        // "Insert" puts the entered line at the current row; "Update" overwrites the
        // current line with it.
        bool insertMenu = false;
        // An add empties the description, Nos and length boxes.
        bool addClears = false;
        // ... and the segment box.
        bool addClearsSegment = false;
        // Any mouse button over a grid shows its menu, not only the left one.
        bool anyButtonMenu = true;
        const char* menuName = "mnuGrd";
        QString delCaption = QStringLiteral("&Delete");
        QString delAllCaption = QStringLiteral("Delete &All");
        // The row editors of the two grids.
        std::function<LineEditor&()> editor;
        std::function<LineEditor&()> editor2{};
        const std::vector<PickRule>* rules = nullptr;
        bool rebuildsSteel = false;
        QString breadthCaption = QStringLiteral("&B");
        // The size lists begin with an empty item.
        bool blankSizeItem = true;
        // Each line begins with its date, given by dtpdom; a line is a row with a date.
        bool dateColumn = false;
        // An add empties the segment, description and size boxes and starts the next
        // line at the segment box; Nos too unless it is kept.
        bool addRestarts = false;
        bool addKeepsNos = false;
        // The rate boxes stand three to a row: Rates 1 to 3, then Market and Labour.
        bool rateRowsOfThree = false;
        // The deductions picker's rules; none given: the openings and the members a
        // wall loses.
        const std::vector<PickRule>* rules2 = nullptr;
        // A deduction pick for this work sets the height box to this text, whether the
        // text was found or not.
        long fixedHeightWork2 = 0;
        QString fixedHeight2{};
        // The breadth is kept in the H boxes, captioned as the breadth; no height box.
        bool breadthInH = false;
        // A zero breadth's message on add, where it is not Update's.
        QString breadthZeroOnAdd{};
        // The description column's width; the other columns are 1000 twips.
        int descWidth = 2000;
        // The main lines have a segment box; without one they are typed and the
        // description takes its place.
        bool mainPicker = true;
        // The size boxes' list, where it is not the usual one.
        QStringList sizeItems{};
        // The deductions' segment list is sorted, not in fill order.
        bool sortedList2 = false;
        // The first activation loads the stored lines; otherwise only choosing a
        // contractor does.
        bool activationLoads = true;
    };
    GridSheet(const char* name, Kind kind, Config base = {});

    int designBody(int top, int width) override;
    int bodyWidth() const override;
    // The box whose value is the work's quantity.
    ui::TextBox& quantityBox() { return kind_.deductions ? lblTotX : lblTot; }
    double quantity() override { return base::val(quantityBox().Text()); }
    void writeLines(LineSink& sink) override;
    bool datedLines() const override { return kind_.dateColumn; }
    void contractorChosen() override;

private:
    struct Side; // one grid with its boxes
    Side side(bool second);
    void addLine(bool second, int index);
    bool lineValid(const Side& s, bool adding);
    QStringList lineCells(const Side& s);
    // Whether each size of the line can be stored as it reads: at most 15 significant
    // digits, and a text its column holds. Tells which box when not.
    bool sizesKept(const Side& s);
    void updateLine(bool second);
    void deleteLine(bool second, bool alwaysRefill);
    void deleteAll(bool second);
    void editLine(bool second);
    void clearGrid(ui::FlexGrid& g);
    bool isLine(ui::FlexGrid& g, int row) const;
    static bool emptyRow(ui::FlexGrid& g, int row);
    void setReadOnly();
    double writeGrid(LineSink& sink, ui::FlexGrid& g);
    // A stored line's SegmentDesc, L, B, H, Nos, Quantity and Remarks.
    using StoredLine = std::array<db::Value, 7>;
    std::optional<StoredLine> storedLine(long segmentId);
    // The column of the description: after the date, when lines have one.
    int descCol() const { return kind_.dateColumn ? 1 : 0; }

    void restartEntry();
    // The chosen contractor's item and labour rates from his share.
    void shareRates();

    Kind kind_;
    WallSection section_;
    // The lines of each grid read without a date, as stored.
    std::vector<std::optional<StoredLine>> undated_[2];
    // The labour rate the opener handed over.
    std::optional<QString> handedLRate_;
};

} // namespace sheets
