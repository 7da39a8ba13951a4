/*
 * Implements GridSheet, an entry sheet whose lines (an optional date, description, Nos, the kind's
 * sizes and the quantity) sit in grd and, for kinds with deductions, in grd2. The Kind settings
 * steer all of it: designBody lays out the entry rows, grids, totals and menus, Form_Load sizes
 * the grid columns, and Form_Activate reads the floor's wall section, fills the pick lists and
 * loads stored lines. An entry passes lineValid, lineCells and sizesKept before a grid row is
 * written, and calcTot reruns after every change. writeLines saves in the row layout grdFill reads
 * back.
 */
#include "sheets/GridSheet.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "masters/RateRows.h"
#include "sheets/LineEditor.h"

#include <QApplication>
#include <QStyle>

#include <cmath>
#include <stdexcept>

using namespace ui;
using base::numText;
using base::val;

namespace sheets {

namespace {
// Separator text in the stored lines between the added lines and the deductions; grdFill and
// writeLines both rely on it.
const QString kSep = QStringLiteral("----");
// Width of every column except the description.
constexpr int kColWidth = 1000;
} // namespace

// The blank first entry is dropped by designBody unless the kind sets blankSizeItem.
QStringList dimensionList()
{
    return {QString(), "0.10", "0.12", "0.15", "0.20", "0.23", "0.25", "0.30", "0.35", "0.40", "0.45",
            "0.50",    "0.55", "0.60", "0.65", "0.70", "0.75", "0.80", "0.85", "0.90", "0.95", "1.00"};
}

// The dimension list with a second "0.35" inserted just before the first.
QStringList doubledDimensionList()
{
    QStringList list = dimensionList();
    list.insert(list.indexOf(QStringLiteral("0.35")), QStringLiteral("0.35"));
    return list;
}

// Any letter other than L or B gets the height message.
QString zeroMessage(QChar size)
{
    if (size == QLatin1Char('L'))
        return QStringLiteral("Length can't be zero");
    if (size == QLatin1Char('B'))
        return QStringLiteral("Bredth can't be zero");
    return QStringLiteral("Height can't be zero");
}

// Rounds to two places after base::finite, e.g. Nos 2 × L 3.45 × B 0.23 = 1.587 gives 1.59.
double lineQuantity(double product)
{
    return base::Round(base::finite(product), 2);
}

// The controls of one entry row and its grid, the main one or the deductions one; a size pointer
// is null where the kind has no such size.
struct GridSheet::Side {
    FlexGrid& grid;
    ComboBox& seg;
    TextBox& desc;
    TextBox& nos;
    ComboBox* l;
    ComboBox* b;
    ComboBox* h;
    CommandButton& add;

    ComboBox* size(QChar c) const
    {
        // Any letter other than L or B gives the H pointer.
        return c == QLatin1Char('L') ? l : c == QLatin1Char('B') ? b : h;
    }
};

// The lambda copies kind.rebuildsSteel into the config before SheetBase is built; base classes are
// built first, so kind is read before kind_ is moved from it.
GridSheet::GridSheet(const char* name, Kind kind, Config base)
    : SheetBase(name,
                [&] {
                    base.rebuildsSteel = kind.rebuildsSteel;
                    return std::move(base);
                }()),
      kind_(std::move(kind))
{
    Command1.Click = on(&GridSheet::Command1_Click);
    Command2.Click = on(&GridSheet::Command2_Click);
    cmbSegID.Click = on(&GridSheet::cmbSegID_Click);
    // Leaving the segment box runs the same pick as a click, so a typed description is looked up
    // too.
    cmbSegID.LostFocus = on(&GridSheet::cmbSegID_Click);
    cmbSegID.KeyPress = [](int& key) { comboComplete(key); };
    cmbSegID2.Click = on(&GridSheet::cmbSegID2_Click);
    cmbSegID2.LostFocus = on(&GridSheet::cmbSegID2_Click);
    grd.MouseUp = on(&GridSheet::grd_MouseUp);
    grd2.MouseUp = on(&GridSheet::grd2_MouseUp);
    grd.DblClick = on(&GridSheet::grd_DblClick);
    grd2.DblClick = on(&GridSheet::grd2_DblClick);
    mnuEdit.Click = on(&GridSheet::mnuEdit_Click);
    mnuEdit2.Click = on(&GridSheet::mnuEdit2_Click);
    mnuUpdate.Click = on(&GridSheet::mnuUpdate_Click);
    mnuUpdate2.Click = on(&GridSheet::mnuUpdate2_Click);
    mnuDel.Click = on(&GridSheet::mnuDel_Click);
    mnuDel2.Click = on(&GridSheet::mnuDel2_Click);
    mnuDelAll.Click = on(&GridSheet::mnuDelAll_Click);
    mnuDelAll2.Click = on(&GridSheet::mnuDelAll2_Click);
    // The Cancel Menu items do nothing.
    mnuC1.Click = [] {};
    mnuC2.Click = [] {};
    // The totals labels take the same numeric key filter as the entry boxes.
    for (Control* c : std::initializer_list<Control*>{&txtNos, &cmbL, &cmbB, &cmbH, &txtNos2, &cmbL2, &cmbB2, &cmbH2,
                                                      &lblTot, &lblTotX})
        numericKeys(*c);
}

int GridSheet::bodyWidth() const
{
    // Description width, one column each for Nos, Quantity, the date (descCol is 1 when a date
    // column leads) and every size, plus 500: a description of 3000 with L, B, H and no date gives
    // 3000 + 1000 × 5 + 500 = 8500.
    return kind_.descWidth + kColWidth * int(kind_.sizes.size() + 2 + descCol()) + 500;
}

// Lays out everything below the frame from top down and returns the y just below the last control.
int GridSheet::designBody(int top, int width)
{
    const int left = 120, lw = 1100, h = 315;
    if (kind_.rateRowsOfThree) {
        // The frame set them two to a row; the freed row goes to the body.
        const int third = width / 3, rlw = 1200, rbw = third - rlw - 120, row = 400;
        // Five label and box pairs, three to a row: pairs 0–2 on the first row, 3 and 4 on the
        // second, both rows above the raised top.
        top -= row;
        Control* rates[5][2] = {{&Label2, &txtRate1}, {&Label3, &txtRate2}, {&Label4, &txtRate3},
                                {&Label5, &txtRate4}, {&Label6, &txtLRate}};
        for (int i = 0; i < 5; ++i) {
            const int x = left + (i % 3) * third, y = top - 2 * row + (i / 3) * row;
            rates[i][0]->Move(x, y + 30, rlw, 255);
            rates[i][1]->Move(x + rlw, y, rbw, h);
        }
    }
    const QChar kinds[] = {QLatin1Char('L'), QLatin1Char('B'), QLatin1Char('H')};
    // One entry row: segment and description, then Nos, the sizes and the add button.
    auto entry = [&](int y, bool second, int tab) {
        Label& segLabel = second ? Label14 : Label7;
        Label& descLabel = second ? Label15 : Label8;
        Label& nosLabel = second ? Label16 : Label9;
        ComboBox& seg = second ? cmbSegID2 : cmbSegID;
        TextBox& desc = second ? txtDesc2 : txtDesc;
        TextBox& nos = second ? txtNos2 : txtNos;
        // The deductions row always has a segment picker; the main one only when mainPicker is
        // set, and without it half is 0 and the description starts at the left edge.
        const bool picker = second || kind_.mainPicker;
        const int half = picker ? width / 2 : 0;
        if (picker)
            build({
                {segLabel, second ? "Label14" : "Label7",
                 second ? QStringLiteral("&Segment ID") : QStringLiteral("&Segment"), {left, y + 30, lw, 255}, tab},
                {seg, second ? "cmbSegID2" : "cmbSegID", {}, {left + lw, y, half - lw - 120, h}, tab + 1,
                 second && !kind_.sortedList2 ? FillOrder : Sorted},
            });
        build({
            {descLabel, second ? "Label15" : "Label8", QStringLiteral("&Description"), {left + half, y + 30, lw, 255},
             tab + 2},
            {desc, second ? "txtDesc2" : "txtDesc", {}, {left + half + lw, y, width - half - lw, h}, tab + 3},
            {nosLabel, second ? "Label16" : "Label9", QStringLiteral("&Nos"), {left, y + 430, 500, 255}, tab + 4},
            {nos, second ? "txtNos2" : "txtNos", {}, {left + 500, y + 400, 800, h}, tab + 5, AlignRight},
        });
        desc.setMaxLength(250);
        int x = left + 1400, t = tab + 6;
        Label* labels[] = {second ? &Label17 : &Label10, second ? &Label18 : &Label11, second ? &Label19 : &Label12};
        ComboBox* boxes[] = {second ? &cmbL2 : &cmbL, second ? &cmbB2 : &cmbB, second ? &cmbH2 : &cmbH};
        static const char* labelNames[2][3] = {{"Label10", "Label11", "Label12"}, {"Label17", "Label18", "Label19"}};
        static const char* boxNames[2][3] = {{"cmbL", "cmbB", "cmbH"}, {"cmbL2", "cmbB2", "cmbH2"}};
        for (int i = 0; i < 3; ++i) {
            // A breadth kept in the H box stands where the height would.
            const bool shown = kind_.breadthInH ? (i != 1 && kind_.sizes.contains(kinds[i == 2 ? 1 : i]))
                                                : kind_.sizes.contains(kinds[i]);
            if (!shown)
                continue;
            const QString caption = i == 0                      ? QStringLiteral("&L")
                                    : i == 1 || kind_.breadthInH ? kind_.breadthCaption
                                                                 : QStringLiteral("&H");
            build({
                {*labels[i], labelNames[second][i], caption, {x, y + 430, 300, 255}, t},
                {*boxes[i], boxNames[second][i], {}, {x + 300, y + 400, 900, h}, t + 1, FillOrder},
            });
            // The kind's own items replace the dimension list; only the default list loses its
            // blank first entry, and only when blankSizeItem is off.
            QStringList list = kind_.sizeItems.isEmpty() ? dimensionList() : kind_.sizeItems;
            if (!kind_.blankSizeItem && kind_.sizeItems.isEmpty())
                list.removeFirst();
            boxes[i]->AddItems(list);
            // Each size takes 1300: a 300 label, a 900 box and a 100 gap.
            x += 1300;
            t += 2;
        }
        CommandButton& add = second ? Command2 : Command1;
        build({{add, second ? "Command2" : "Command1", {}, {x, y + 370, 480, 375}, t}});
        add.setPicture(QApplication::style()->standardPixmap(QStyle::SP_ArrowDown));
    };
    // Grid header, e.g. "Date|Description | Nos| L | B | Quantity" for a dated kind with L and B.
    QString format = QStringLiteral("%1Description | Nos").arg(kind_.dateColumn ? QStringLiteral("Date|") : QString());
    for (const QChar c : kind_.sizes)
        format += QStringLiteral("| %1 ").arg(c);
    format += QStringLiteral("| Quantity");
    // The grids are shorter when two share the body.
    const int gridWidth = bodyWidth(), gridHeight = kind_.deductions ? 2000 : 2800;
    if (kind_.dateColumn) {
        build({
            {Label21, "Label21", QStringLiteral("&Date"), {left, top + 30, lw, 255}, 18},
            {dtpdom, "dtpdom", QStringLiteral("dd MMMM yyyy"), {left + lw, top, 2400, h}, 19},
        });
        top += 400;
    }
    entry(top, false, 20);
    int y = top + 850;
    build({
        {grd, "grd", format, {left, y, gridWidth, gridHeight}, 40},
        {lblTot, "lblTot", {}, {left + gridWidth - 1500, y + gridHeight + 60, 1500, h}, 41,
         kind_.deductions ? unsigned(Locked | AlignRight) : unsigned(AlignRight)},
    });
    // Next y is below the main grid and its total.
    y += gridHeight + 60 + h;
    buildMenus({
        {mnuGrd, kind_.menuName, QStringLiteral("grd"), nullptr, {}, Hidden},
        {mnuEdit, "mnuEdit", QStringLiteral("Edit"), &mnuGrd},
        {mnuUpdate, "mnuUpdate", kind_.insertMenu ? QStringLiteral("Insert") : QStringLiteral("Update"), &mnuGrd},
        {mnuDel, "mnuDel", kind_.delCaption, &mnuGrd},
        {mnuDelAll, "mnuDelAll", kind_.delAllCaption, &mnuGrd},
        {mnuSepC1, "mnuSepC1", QStringLiteral("-"), &mnuGrd},
        {mnuC1, "mnuC1", QStringLiteral("&Cancel Menu"), &mnuGrd},
    });
    // Kinds without deductions end here, below the main total.
    if (!kind_.deductions)
        return y;
    y += 120;
    build({{Label13, "Label13", QStringLiteral("&DEDUCTIONS"), {left, y, 2000, 255}, 50}});
    entry(y + 300, true, 51);
    y += 300 + 850;
    build({
        {grd2, "grd2", format, {left, y, gridWidth, gridHeight}, 70},
        {lblTot2, "lblTot2", {}, {left + gridWidth - 1500, y + gridHeight + 60, 1500, h}, 71, AlignRight},
        {lblTotX, "lblTotX", {}, {left + gridWidth - 1500, y + gridHeight + 60 + h + 60, 1500, h}, 72, AlignRight},
    });
    buildMenus({
        {mnugrd2, "mnugrd2", QStringLiteral("grd2"), nullptr, {}, Hidden},
        {mnuEdit2, "mnuEdit2", QStringLiteral("Edit"), &mnugrd2},
        {mnuUpdate2, "mnuUpdate2", QStringLiteral("Update"), &mnugrd2},
        {mnuDel2, "mnuDel2", QStringLiteral("Delete"), &mnugrd2},
        {mnuDelAll2, "mnuDelAll2", QStringLiteral("Delete All"), &mnugrd2},
        {mnuSepC2, "mnuSepC2", QStringLiteral("-"), &mnugrd2},
        {mnuC2, "mnuC2", QStringLiteral("&Cancel Menu"), &mnugrd2},
    });
    // Bottom below grd2, lblTot2 and lblTotX with their gaps.
    return y + gridHeight + 60 + 2 * h + 60;
}

GridSheet::Side GridSheet::side(bool second)
{
    auto box = [&](QChar c, ComboBox& first, ComboBox& other) -> ComboBox* {
        return kind_.sizes.contains(c) ? (second ? &other : &first) : nullptr;
    };
    const bool inH = kind_.breadthInH;
    // With breadthInH the B pointer is the H box and the H pointer null, so code that asks for B
    // reads the box that shows the breadth.
    return {second ? grd2 : grd,
            second ? cmbSegID2 : cmbSegID,
            second ? txtDesc2 : txtDesc,
            second ? txtNos2 : txtNos,
            box(QLatin1Char('L'), cmbL, cmbL2),
            inH ? box(QLatin1Char('B'), cmbH, cmbH2) : box(QLatin1Char('B'), cmbB, cmbB2),
            inH ? nullptr : box(QLatin1Char('H'), cmbH, cmbH2),
            second ? Command2 : Command1};
}

// ---- loading and the totals ------------------------------------------------------------

void GridSheet::Form_Load()
{
    // One column per size plus description, Nos and Quantity, plus the date when the kind has one;
    // grd2 is sized only for kinds with deductions.
    const int cols = int(kind_.sizes.size()) + 3 + descCol();
    for (FlexGrid* g : {&grd, &grd2}) {
        if (g == &grd2 && !kind_.deductions)
            continue;
        g->setCols(cols);
        for (int c = 0; c < cols; ++c)
            g->setColWidth(c, c == descCol() ? kind_.descWidth : kColWidth);
        g->setWidth(bodyWidth());
    }
    gCaller = ui::mainForm();
    if (kind_.dateColumn)
        dtpdom.setValue(Now().date());
    // Cleared so that shareRates records the rate shown on this opening.
    handedLRate_.reset();
}

void GridSheet::Form_Activate()
{
    // Only when callerIsMain are the wall section, the lists and the lines reloaded; totals are
    // recomputed every time.
    const bool opening = callerIsMain();
    if (opening) {
        popCL();
        segFill();
        if (kind_.deductions)
            segFill2();
        if (kind_.activationLoads)
            grdFill();
        setReadOnly();
    }
    calcTot();
    TextBox& q = quantityBox();
    // A contractor's share is his lines' total, never the work's quantity.
    if (val(q.Text()) == 0 && opening && !byContractor()) {
        FlexGrid& works = config().opener.grid();
        const int r = base::toWhole<int>(val(lblrow.Caption()));
        if (r >= works.FixedRows() && r < works.Rows())
            q.setText(works.TextMatrix(r, 2));
    }
    setBackColor(gBgColor);
    grd.setBackColorBkg(gBgColor);
    if (kind_.deductions)
        grd2.setBackColorBkg(gBgColor);
}

void GridSheet::setReadOnly()
{
    // The lines of a steel work's painting come from the steel sheet; Save keeps them,
    // so they are shown but cannot be changed here. The total stays editable.
    const bool on = !linesKept();
    for (Control* c : std::initializer_list<Control*>{&Command1, &mnuEdit, &mnuUpdate, &mnuDel, &mnuDelAll})
        c->setEnabled(on);
    // A kept quantity is not the lines' sum either.
    if (quantityKept())
        quantityBox().setLocked(true);
    if (kind_.deductions)
        for (Control* c : std::initializer_list<Control*>{&Command2, &mnuEdit2, &mnuUpdate2, &mnuDel2, &mnuDelAll2})
            c->setEnabled(on);
}

void GridSheet::segFill()
{
    // A kind without rules leaves the main list as it is.
    if (kind_.rules)
        fillList(cmbSegID, *kind_.rules, projectId(), sectionId(), workId(), kind_.sizes);
}

void GridSheet::popCL()
{
    // A floor without a row has no offset, whatever the last floor had.
    section_ = readWallSection(projectId(), sectionId());
}

void GridSheet::masonryFill()
{
    cmbSegID.Clear();
    const QStringList list = db::texts(
        QStringLiteral("select [Desc] from [Project Masonries] where ProjectID = ? and SectionID = ?"),
        {projectId(), sectionId()});
    cmbSegID.AddItems(list);
}

void GridSheet::segFill2()
{
    // Kinds without rules2 use deductionRules.
    fillList(cmbSegID2, kind_.rules2 ? *kind_.rules2 : deductionRules(), projectId(), sectionId(), workId());
}

void GridSheet::cmbSegID_Click()
{
    const Side s = side(false);
    // An empty rule set stands in for kinds without rules; only the main pick gets the wall
    // section.
    static const std::vector<PickRule> none;
    pick({s.seg, s.desc, s.nos, s.l, s.b, s.h, &section_}, kind_.rules ? *kind_.rules : none, projectId(), sectionId(),
         workId());
}

void GridSheet::cmbSegID2_Click()
{
    const Side s = side(true);
    pick({s.seg, s.desc, s.nos, s.l, s.b, s.h}, kind_.rules2 ? *kind_.rules2 : deductionRules(), projectId(),
         sectionId(), workId());
    // For the kind's fixedHeightWork2, a non-empty deduction pick then sets H to fixedHeight2; a
    // zero work id turns this off.
    if (kind_.fixedHeightWork2 != 0 && workId() == kind_.fixedHeightWork2 && !s.seg.Text().isEmpty() && s.h)
        s.h->setText(kind_.fixedHeight2);
}

void GridSheet::grdFill()
{
    // E.g. "MDate1, SegmentDesc, Nos, L, B, Quantity, SegmentID"; SegmentID comes last so the
    // reader finds it at fieldCount − 1.
    QString cols = QStringLiteral("%1SegmentDesc, Nos").arg(kind_.dateColumn ? QStringLiteral("MDate1, ") : QString());
    for (const QChar c : kind_.sizes)
        cols += QStringLiteral(", ") + c;
    cols += QStringLiteral(", Quantity, SegmentID");
    // undated_[0] serves grd and undated_[1] grd2, refilled on every load.
    for (auto& rows : undated_)
        rows.clear();
    if (byContractor()) {
        shareRates();
        // Another contractor's lines go, those without a date among them.
        for (FlexGrid* g : {&grd, &grd2}) {
            if (g == &grd2 && !kind_.deductions)
                continue;
            clearGrid(*g);
            clearKeyedRows(*g, descCol());
        }
    }
    db::Recordset rs;
    // Rows come in SegmentID order, so lines appear in their stored order.
    rs.open(QStringLiteral("select %1 from [%2]").arg(cols, config().linesTable) + linesWhere() +
                QStringLiteral(" order by SegmentID"),
            linesKey(), db::Recordset::ForwardOnly);
    // Each grid's lines go in at once, above its empty last row: one insertion.
    auto readInto = [&](FlexGrid& g) {
        std::vector<QStringList> lines;
        // add inserts every collected line at once above the grid's last row.
        const auto add = [&] { g.AddItems(lines, g.Rows() - 1); };
        const int segment = rs.fieldCount() - 1;
        for (; !rs.eof(); rs.moveNext()) {
            const db::Value date = kind_.dateColumn ? rs.field(0) : db::Value();
            const db::Value descValue = rs.field(descCol());
            const QString desc = descValue.isNull() ? QString() : descValue.toString();
            // A dated "----" is a line; the layout's separator has no date.
            if (desc == kSep && (!kind_.dateColumn || date.isNull())) {
                add();
                // true tells the caller a separator was met, with rs still on it.
                return true;
            }
            QStringList cells;
            cells.reserve(segment + 1);
            if (kind_.dateColumn) {
                const bool undated = date.isNull();
                cells << (undated ? QString() : db::formatShortDate(date.toDate()));
                // Kept whole for the save, the columns the grid does not show included.
                if (undated)
                    undated_[&g == &grd2].push_back(storedLine(long(rs.field(segment).toLongLong())));
            }
            cells << desc;
            // The columns between description and SegmentID: Nos, each size and Quantity.
            for (int i = descCol() + 1; i < segment; ++i) {
                const db::Value v = rs.field(i);
                cells << (v.isNull() ? QString() : v.toString());
            }
            lines.push_back(std::move(cells));
        }
        add();
        return false;
    };
    // Deductions are read only when a separator was met; otherwise every row read belongs to grd.
    if (readInto(grd) && kind_.deductions) {
        // Past the separator, its total and the deductions' heading.
        for (int i = 0; i < 3 && !rs.eof(); ++i)
            rs.moveNext();
        readInto(grd2);
    }
    calcTot();
}

void GridSheet::shareRates()
{
    // The labour rate is hidden: a contractor without a share gets the opener's, not
    // the one of the contractor shown before. The item rate, shown, carries over.
    if (!handedLRate_)
        handedLRate_ = txtLRate.Text();
    db::Recordset rs;
    rs.open(QStringLiteral("select ConfRate, LRate from [%1]").arg(config().sharesTable) + linesWhere(), linesKey(),
            db::Recordset::ReadOnly);
    // No share row: the labour rate goes back to the one shown on opening; txtRate4 keeps whatever
    // it shows.
    if (rs.eof()) {
        txtLRate.setText(*handedLRate_);
        return;
    }
    // A share's item rate and labour rate replace the shown ones.
    txtRate4.setText(numText(rs.field(0).toDouble()));
    txtLRate.setText(numText(rs.field(1).toDouble()));
}

void GridSheet::contractorChosen()
{
    grdFill();
}

std::optional<GridSheet::StoredLine> GridSheet::storedLine(long segmentId)
{
    db::Recordset rs;
    std::vector<db::Value> key = linesKey();
    key.emplace_back(segmentId);
    // Seven values in the order writeGrid passes them back to the sink: SegmentDesc, L, B, H, Nos,
    // Quantity, Remarks.
    rs.open(QStringLiteral("select SegmentDesc, L, B, H, Nos, Quantity, Remarks from [%1]").arg(config().linesTable) +
                linesWhere() + QStringLiteral(" and SegmentID = ?"),
            key, db::Recordset::ReadOnly);
    // No stored row gives an empty optional, and writeGrid then writes that row as the grid shows
    // it.
    if (rs.eof())
        return std::nullopt;
    StoredLine line;
    for (int i = 0; i < 7; ++i)
        line[size_t(i)] = rs.field(i);
    return line;
}

void GridSheet::calcTot()
{
    // Sums the last column from row 1 down; blank cells add 0.
    auto total = [](FlexGrid& g) {
        double sum = 0;
        for (int r = 1; r < g.Rows(); ++r)
            sum += val(g.TextMatrix(r, g.Cols() - 1));
        return sum;
    };
    const double t = total(grd);
    lblTot.setText(numText(t));
    if (kind_.deductions) {
        const double t2 = total(grd2);
        lblTot2.setCaption(numText(t2));
        // Net total, e.g. 25.50 added less 4.20 deducted shows 21.30.
        lblTotX.setText(numText(t - t2));
    }
}

bool GridSheet::isLine(FlexGrid& g, int row) const
{
    // A line is a non-fixed row with column 0 filled; on dated kinds column 0 is the date, so
    // undated rows are not lines.
    return row >= g.FixedRows() && row < g.Rows() && !g.TextMatrix(row, 0).isEmpty();
}

bool GridSheet::emptyRow(FlexGrid& g, int row)
{
    for (int c = 0; c < g.Cols(); ++c)
        if (!g.TextMatrix(row, c).isEmpty())
            return false;
    return true;
}

void GridSheet::clearGrid(FlexGrid& g)
{
    // Clears rows keyed on column 0, the date or the description.
    clearKeyedRows(g, 0);
}

void GridSheet::grdClear()
{
    clearGrid(grd);
}

void GridSheet::grdClear2()
{
    clearGrid(grd2);
}

// ---- entering lines ------------------------------------------------------------------------

bool GridSheet::lineValid(const Side& s, bool adding)
{
    // Checks in a fixed order and stops at the first failure with a message and focus on that box:
    // contractor (adding only), description, each shown size in L, B, H order, then Nos.
    if (adding && byContractor() && cmbCntID.Text().isEmpty()) {
        MsgBox(QStringLiteral("Contractor can't be blank"));
        cmbCntID.SetFocus();
        return false;
    }
    if (s.desc.Text().isEmpty()) {
        MsgBox(QStringLiteral("Description can't be blank"));
        s.desc.SetFocus();
        return false;
    }
    for (const QChar c : QStringLiteral("LBH")) {
        ComboBox* box = s.size(c);
        if (box && val(box->Text()) == 0) {
            // breadthZeroOnAdd, when set, replaces the B message, only while adding.
            const bool own = adding && c == QLatin1Char('B') && !kind_.breadthZeroOnAdd.isEmpty();
            MsgBox(own ? kind_.breadthZeroOnAdd : zeroMessage(c));
            box->SetFocus();
            return false;
        }
    }
    if (val(s.nos.Text()) == 0) {
        MsgBox(QStringLiteral("Nos can't be zero"));
        s.nos.SetFocus();
        return false;
    }
    return true;
}

QStringList GridSheet::lineCells(const Side& s)
{
    QStringList cells;
    if (kind_.dateColumn)
        cells << db::formatShortDate(dtpdom.Value().value_or(QDate()));
    cells << s.desc.Text() << s.nos.Text();
    // Product of the kind's sizes in order, then times Nos: Nos 3 with L 2.00 and B 0.50 gives
    // 3.00.
    double product = 1;
    for (const QChar c : kind_.sizes) {
        cells << s.size(c)->Text();
        product *= val(s.size(c)->Text());
    }
    cells << numText(lineQuantity(product * val(s.nos.Text())));
    return cells;
}

bool GridSheet::sizesKept(const Side& s)
{
    // Without a table definition only the digit check runs.
    const db::TableDef* table = db::findTable(config().linesTable);
    for (const QChar c : kind_.sizes) {
        ComboBox* box = s.size(c);
        const db::ColumnDef* column = table ? table->column(QString(c)) : nullptr;
        // The breadth is named by its caption without the '&'.
        const QString name = c == QLatin1Char('B') ? QString(kind_.breadthCaption).remove(QLatin1Char('&')) : QString(c);
        // The "0.00" text of what the box reads shows every digit that is kept.
        QString digits = base::format00(val(box->Text())).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
        while (digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        QString message;
        if (digits.size() > 15)
            message = QStringLiteral("The size in %1 has more than 15 significant digits.").arg(name);
        else if (column && column->size > 0 && cellText(box->Text()).size() > column->size)
            message = QStringLiteral("The size in %1 is longer than %2 characters.").arg(name).arg(column->size);
        if (!message.isEmpty()) {
            MsgBox(message);
            box->SetFocus();
            return false;
        }
    }
    return true;
}

void GridSheet::addLine(bool second, int index)
{
    // Kept lines cannot be added to, and nothing else happens.
    if (linesKept())
        return;
    const Side s = side(second);
    if (!lineValid(s, true))
        return;
    const QStringList cells = lineCells(s);
    if (!sizesKept(s))
        return;
    // A negative index inserts above the grid's empty last row.
    s.grid.AddItem(cells.join(QLatin1Char('\t')), index < 0 ? s.grid.Rows() - 1 : index);
    if (kind_.addClearsSegment)
        s.seg.setText({});
    // Only the L box is cleared among the sizes.
    if (kind_.addClears) {
        s.desc.setText({});
        s.nos.setText({});
        if (s.l)
            s.l->setText({});
    }
    s.desc.SetFocus();
    calcTot();
}

void GridSheet::Command1_Click()
{
    const int rows = grd.Rows();
    addLine(false, -1);
    // addLine returns nothing, so a grown row count tells that a line went in before the entry
    // restarts.
    if (grd.Rows() > rows)
        restartEntry();
}

void GridSheet::restartEntry()
{
    if (!kind_.addRestarts)
        return;
    cmbSegID.setText({});
    txtDesc.setText({});
    // All three size boxes are cleared, shown or not.
    for (ComboBox* box : {&cmbL, &cmbB, &cmbH})
        box->setText({});
    if (!kind_.addKeepsNos)
        txtNos.setText({});
    cmbSegID.SetFocus();
}

void GridSheet::Command2_Click()
{
    addLine(true, -1);
}

void GridSheet::updateLine(bool second)
{
    const Side s = side(second);
    const int r = s.grid.Row();
    // Only an existing line can be updated, and not while lines are kept.
    if (linesKept() || !isLine(s.grid, r))
        return;
    if (!lineValid(s, false))
        return;
    const QStringList cells = lineCells(s);
    if (!sizesKept(s))
        return;
    // The line keeps its date.
    for (int c = descCol(); c < cells.size(); ++c)
        s.grid.setTextMatrix(r, c, cells[c]);
    // A deduction update also clears its segment and sends focus back there.
    if (second)
        s.seg.setText({});
    for (ComboBox* box : {s.l, s.b, s.h})
        if (box)
            box->setText({});
    s.desc.setText({});
    s.nos.setText({});
    if (second)
        s.seg.SetFocus();
    else
        s.desc.SetFocus();
    calcTot();
}

void GridSheet::mnuUpdate_Click()
{
    // On insertMenu kinds the menu inserts a new line at the selected row instead of updating it.
    if (kind_.insertMenu) {
        const int rows = grd.Rows();
        addLine(false, grd.Row());
        if (grd.Rows() > rows)
            restartEntry();
    } else
        updateLine(false);
}

void GridSheet::mnuUpdate2_Click()
{
    updateLine(true);
}

void GridSheet::deleteLine(bool second, bool alwaysRefill)
{
    FlexGrid& g = second ? grd2 : grd;
    const int r = g.Row();
    if (linesKept() || !isLine(g, r))
        return;
    g.RemoveItem(r);
    // After a removal a blank row is put back at the end unless gNewGrid is set; alwaysRefill puts
    // it back regardless.
    if (!gNewGrid || alwaysRefill)
        g.AddItem(QString(), g.Rows() - 1);
    MsgBox(QStringLiteral("Deleted."));
    calcTot();
}

void GridSheet::mnuDel_Click()
{
    deleteLine(false, false);
}

void GridSheet::mnuDel2_Click()
{
    deleteLine(true, false);
}

void GridSheet::grd_DblClick()
{
    // A double-click on the main grid puts the blank row back only on kinds with deductions;
    // grd2's always does.
    deleteLine(false, kind_.deductions);
}

void GridSheet::grd2_DblClick()
{
    deleteLine(true, true);
}

void GridSheet::deleteAll(bool second)
{
    if (linesKept())
        return;
    if (MsgBox(QStringLiteral("Are you sure ?"), vbYesNo) == vbYes) {
        clearGrid(second ? grd2 : grd);
        MsgBox(QStringLiteral("Deleted"));
    }
    // Totals are recomputed whether or not the user confirmed.
    calcTot();
}

void GridSheet::mnuDelAll_Click()
{
    deleteAll(false);
}

void GridSheet::mnuDelAll2_Click()
{
    deleteAll(true);
}

void GridSheet::grd_MouseUp(int button, int, float, float)
{
    // The menu opens on a left click only, unless anyButtonMenu is set.
    if (kind_.anyButtonMenu || button == vbLeftButton)
        PopupMenu(mnuGrd);
}

void GridSheet::grd2_MouseUp(int button, int, float, float)
{
    if (kind_.anyButtonMenu || button == vbLeftButton)
        PopupMenu(mnugrd2);
}

void GridSheet::editLine(bool second)
{
    FlexGrid& g = second ? grd2 : grd;
    const int r = g.Row();
    if (linesKept() || !isLine(g, r))
        return;
    const auto& open = second ? kind_.editor2 : kind_.editor;
    // A side whose editor is not set offers no editing.
    if (!open)
        return;
    gCaller = this;
    LineEditor& ed = open();
    // The editor gets the grid row number in lblSrow.
    ed.lblSrow.setCaption(QString::number(r));
    const int d = descCol();
    if (kind_.dateColumn && ed.dated())
        ed.dtpdom.setValue(db::parseShortDate(g.TextMatrix(r, 0)));
    ed.txtDesc.setText(g.TextMatrix(r, d));
    ed.txtNos.setText(g.TextMatrix(r, d + 1));
    // Sizes follow Nos in kind order and go to whichever editor boxes exist; a missing box still
    // advances the column.
    int col = d + 2;
    for (const QChar c : kind_.sizes) {
        if (ComboBox* box = ed.sizeBox(c))
            box->setText(g.TextMatrix(r, col));
        ++col;
    }
    ed.showModal();
}

void GridSheet::mnuEdit_Click()
{
    editLine(false);
}

void GridSheet::mnuEdit2_Click()
{
    editLine(true);
}

// ---- saving ----------------------------------------------------------------------------------

double GridSheet::writeGrid(LineSink& sink, FlexGrid& g)
{
    double total = 0;
    // The rows read without a date, in grid order: no command removes or moves them.
    const auto& undated = undated_[&g == &grd2];
    size_t next = 0;
    for (int r = 1; r < g.Rows(); ++r) {
        const int d = descCol();
        const QString qty = g.TextMatrix(r, g.Cols() - 1);
        // The sizes of the row, each cell's text as `text` gives it; "-" for a size
        // the kind lacks.
        auto sizes = [&](QString (*text)(const QString&)) {
            std::array<QString, 3> size{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")};
            int col = d + 2;
            for (const QChar c : kind_.sizes)
                size[size_t(QStringLiteral("LBH").indexOf(c))] = text(g.TextMatrix(r, col++));
            return size;
        };
        // A stored row without a date (old data, another sheet's rows) is no line to
        // change: it is written back whole, in its place, and counted, as the totals
        // count it.
        if (kind_.dateColumn && !isLine(g, r) && !emptyRow(g, r)) {
            // Undated rows take the queued stored lines one by one; a row past the queue, or with
            // no stored row, is written from the grid.
            const std::optional<StoredLine>* stored = next < undated.size() ? &undated[next++] : nullptr;
            if (stored && *stored) {
                const StoredLine& s = **stored;
                sink.add(s[0], s[1], s[2], s[3], s[4], s[5], {}, s[6]);
            } else {
                // Not read from the table: kept as the grid shows it.
                const auto size = sizes([](const QString& t) { return t; });
                sink.add(g.TextMatrix(r, d), size[0], size[1], size[2], g.TextMatrix(r, d + 1), qty);
            }
            // Undated rows count toward the returned total like lines, each rounded to two places.
            total += base::Round(val(qty), 2);
            continue;
        }
        // Blank rows, including the empty last row, are skipped.
        if (!isLine(g, r))
            continue;
        const auto size = sizes(cellText);
        const db::Value date = kind_.dateColumn ? db::Value(db::parseShortDate(g.TextMatrix(r, 0))) : db::Value();
        sink.add(g.TextMatrix(r, d), size[0], size[1], size[2], cellText(g.TextMatrix(r, d + 1)), cellText(qty), date);
        // The grid total is the sum of each line's quantity rounded to two places.
        total += base::Round(val(qty), 2);
    }
    return total;
}

void GridSheet::writeLines(LineSink& sink)
{
    const double added = writeGrid(sink, grd);
    if (!kind_.deductions)
        return;
    const db::Value none;
    // The rows grdFill expects after the added lines: separator, Total, the deductions' heading,
    // then the deductions, closed by another separator and their Total.
    sink.add(kSep, none, none, none, none, kSep);
    sink.add(QStringLiteral("Total"), none, none, none, none, base::format00(added));
    sink.add(QStringLiteral("Deduction for Openings"), none, none, none, none, none);
    const double deducted = writeGrid(sink, grd2);
    sink.add(kSep, none, none, none, none, kSep);
    sink.add(QStringLiteral("Total"), none, none, none, none, base::format00(deducted));
}

} // namespace sheets
