// The row editors of the dated sheets: opened from a sheet's Edit on one of its lines,
// they show the line, check it, write it back with its quantity worked out again and
// close; the sheet's totals follow and nothing is stored before the sheet's Save.
#include "MeasurementBookFixture.h"

#include "sheets/frmEdLB2MB.h"
#include "sheets/frmEdLBH2MB.h"
#include "sheets/frmEdLBHMB.h"
#include "sheets/frmEdLBMB.h"
#include "sheets/frmEdLH2MB.h"
#include "sheets/frmEdLHMB.h"
#include "sheets/frmEdLMB.h"
#include "sheets/frmEdNosMB.h"

#include <algorithm>

namespace {

// Any window with a grid named grd: the editors know nothing more of their opener.
class GridHost : public ui::Form {
public:
    // The editors write an edited line back into this grid, at the row their lblSrow names, by way
    // of gCaller; this grid is the only thing the host offers them.
    ui::FlexGrid grd;
    GridHost() : Form("GridHost") {}

protected:
    void design() override
    {
        // There is one grid and no grd2, so an editor that writes the deductions grid finds no
        // such member here (the last hosted test relies on that).
        build({{grd, "grd", {}, {120, 120, 6000, 2000}, 0}});
        setClientSize(6240, 2240);
    }
};

} // namespace

// Adds two drivers: one for editors opened from a sheet's grid menu, and one for editors opened
// over the bare host grid.
class MeasurementBookEditor : public MeasurementBookSheet {
protected:
    // Chooses Edit on the row; `body` drives the editor that opens, if one does.
    void edit(FlexGrid& g, int row, bool second, const std::function<void(sheets::LineEditor&)>& body)
    {
        // The same handler is registered for the six editors that a sized dated sheet can open.
        // Whichever one opens is cast to LineEditor and handed to body. If none opens, body never
        // runs, which is why callers keep an `opened` flag or fail inside body.
        for (const char* name : {"frmEdLBHMB", "frmEdLBH2MB", "frmEdLBMB", "frmEdLB2MB", "frmEdLHMB", "frmEdLH2MB"})
            runtime.onModal(QLatin1String(name), [&](FormBase& f) { body(dynamic_cast<sheets::LineEditor&>(f)); });
        // The deductions grid has its own menu item, so the second grid is edited through
        // mnuEdit2.
        menu(g, row, second ? "mnuEdit2" : "mnuEdit");
    }
    // The line the host's row 1 holds, edited in editor E as a sheet opens it.
    template <class E>
    void editHosted(const QStringList& cells, const std::function<void(E&)>& body)
    {
        // Row 1 of the host takes the cells in the order date, description, Nos, sizes, then
        // quantity; row 2 is left empty.
        auto& host = form<GridHost>();
        host.grd.setCols(int(cells.size()));
        host.grd.setRows(3);
        for (int c = 0; c < cells.size(); ++c)
            host.grd.setTextMatrix(1, c, cells[c]);
        // gCaller has to point at the host before showModal, because that is the window the editor
        // writes back into on OK.
        gCaller = &host;
        auto& e = form<E>();
        // The editor is filled here by hand, as an opening sheet would fill it; lblSrow "1" names
        // the host row that is written back.
        e.lblSrow.setCaption(QStringLiteral("1"));
        e.dtpdom.setValue(db::parseShortDate(cells[0]));
        e.txtDesc.setText(cells[1]);
        e.txtNos.setText(cells[2]);
        // A Nos-only line has four cells (date, description, Nos, quantity), so cells[3] is a
        // length only when there are more than four. For example, {day, "Posts", "1.125", "9"}
        // leaves cmbL alone.
        if (cells.size() > 4)
            e.cmbL.setText(cells[3]);
        // The handler must be registered before showModal, because showModal runs body while the
        // editor is up.
        runtime.onModal<E>(body);
        e.showModal();
    }
    // Joins every cell of host row 1 with '|', so a whole written line can be compared in one
    // string.
    static QString hostRow()
    {
        FlexGrid& g = form<GridHost>().grd;
        QStringList cells;
        for (int c = 0; c < g.Cols(); ++c)
            cells << g.TextMatrix(1, c);
        return cells.join(QLatin1Char('|'));
    }
};

TEST_F(MeasurementBookEditor, TheEightEditorsAreSetAsTheirKindsAsk)
{
    const struct {
        const char* name;
        QStringList tabOrder;
    } cases[] = {
        {"frmEdLMB", {"dtpdom", "txtDesc", "txtNos", "cmbL", "cmdOK", "cmdCancel"}},
        {"frmEdLBMB", {"dtpdom", "txtDesc", "txtNos", "cmbL", "cmbB", "cmdOK", "cmdCancel"}},
        {"frmEdLB2MB", {"dtpdom", "txtDesc", "txtNos", "cmbL", "cmbB", "cmdOK", "cmdCancel"}},
        {"frmEdLHMB", {"dtpdom", "txtDesc", "txtNos", "cmbL", "cmbH", "cmdOK", "cmdCancel"}},
        {"frmEdLH2MB", {"dtpdom", "txtDesc", "txtNos", "cmbL", "cmbH", "cmdOK", "cmdCancel"}},
        {"frmEdLBHMB", {"dtpdom", "txtDesc", "txtNos", "cmbL", "cmbB", "cmbH", "cmdOK", "cmdCancel"}},
        {"frmEdLBH2MB", {"dtpdom", "txtDesc", "txtNos", "cmbL", "cmbB", "cmbH", "cmdOK", "cmdCancel"}},
        {"frmEdNosMB", {"dtpdom", "txtDesc", "txtNos", "cmdOK", "cmdCancel"}},
    };
    // The editors are listed in the same order as `cases`, because index i pairs each expected
    // name and tab order with its form.
    sheets::LineEditor* editors[] = {&form<frmEdLMB>(),   &form<frmEdLBMB>(),   &form<frmEdLB2MB>(),
                                     &form<frmEdLHMB>(),  &form<frmEdLH2MB>(),  &form<frmEdLBHMB>(),
                                     &form<frmEdLBH2MB>(), &form<frmEdNosMB>()};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        sheets::LineEditor& e = *editors[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(e.Name(), QLatin1String(c.name));
        EXPECT_EQ(e.Caption(), "Edit");
        EXPECT_TRUE(e.dated());
        std::vector<ui::Control*> fields;
        // Only controls the editor really has are collected, so the Nos editor's missing cmbL,
        // cmbB and cmbH drop out. Sorting by TabIndex then gives the tab order.
        for (const char* n : {"dtpdom", "txtDesc", "txtNos", "cmbL", "cmbB", "cmbH", "cmdOK", "cmdCancel"})
            if (ui::Control* ctl = e.control(QLatin1String(n)))
                fields.push_back(ctl);
        std::sort(fields.begin(), fields.end(), [](auto* a, auto* b) { return a->TabIndex() < b->TabIndex(); });
        QStringList order;
        for (ui::Control* ctl : fields)
            order << ctl->Name();
        EXPECT_EQ(order, c.tabOrder);
        EXPECT_EQ(e.dtpdom.CustomFormat(), "dd MMMM yyyy");
        EXPECT_EQ(e.txtDesc.MaxLength(), 50);
        EXPECT_EQ(e.txtNos.MaxLength(), 50);
        // sizes() gives the size letters an editor carries; the Nos editor has none, so its loop
        // does nothing.
        for (const QChar size : e.sizes()) {
            ui::ComboBox* box = e.sizeBox(size);
            EXPECT_EQ(box->ListCount(), 21);
            EXPECT_EQ(box->List(0), "0.10");
            EXPECT_EQ(box->List(20), "1.00");
        }
        EXPECT_EQ(e.cmdOK.Caption(), "&OK");
        EXPECT_TRUE(e.cmdOK.Default());
        EXPECT_EQ(e.cmdCancel.Caption(), "&Cancel");
        EXPECT_TRUE(e.cmdCancel.Cancel());
        // lblSrow only carries the grid row to write back, so it stays hidden.
        EXPECT_FALSE(e.lblSrow.Visible());
    }
}

TEST_F(MeasurementBookEditor, EditHandsTheLineToTheEditorOfItsSheetAndGrid)
{
    const struct {
        const char* sheet;
        bool second;
        const char* editor;
        const char* l;
        const char* b;
        const char* h;
        // Worked values: 1 × 0.5 × 0.25 × 1 = 0.125 is shown as 0.12, and 1 × 1.5 × 0.25 = 0.375
        // is shown as 0.38.
        const char* written; // cells 2 onward after OK
    } cases[] = {
        {"frmPWLBHD1", false, "frmEdLBHMB", "0.5", "0.25", "1", "1|0.5|0.25|1|0.12"},
        {"frmPWLBHD1", true, "frmEdLBH2MB", "0.5", "0.25", "1", "1|0.5|0.25|1|0.12"},
        {"frmPWLBD1", false, "frmEdLBMB", "1.5", "0.25", "", "1|1.5|0.25|0.38"},
        {"frmPWLBD1", true, "frmEdLB2MB", "1.5", "0.25", "", "1|1.5|0.25|0.38"},
        {"frmPWLHD1", false, "frmEdLHMB", "1.5", "", "0.25", "1|1.5|0.25|0.38"},
        {"frmPWLHD1", true, "frmEdLH2MB", "1.5", "", "0.25", "1|1.5|0.25|0.38"},
        {"frmPWLBH1", false, "frmEdLBHMB", "0.5", "0.25", "1", "1|0.5|0.25|1|0.12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.sheet), QLatin1String(c.editor)).toStdString());
        openAny(c.sheet, 1001, [&](sheets::GridSheet& s) {
            pickDate(s.dtpdom, QDate(2025, 1, 3));
            add(s, false, "Main", "2", "0.10", "0.10", "0.10");
            // Sheets without a deductions grid get only the main line; frmPWLBH1 is the only such
            // case and is edited on its first grid.
            if (s.hasDeductions())
                add(s, true, "Opening", "2", "0.10", "0.10", "0.10");
            FlexGrid& g = c.second ? s.grd2 : s.grd;
            // The other grid is captured first, to show that an edit touches only the grid it was
            // opened from.
            FlexGrid* other = s.hasDeductions() ? (c.second ? &s.grd : &s.grd2) : nullptr;
            const QString untouched = other ? gridRows(*other) : QString();
            bool opened = false;
            edit(g, 1, c.second, [&](sheets::LineEditor& e) {
                opened = true;
                EXPECT_EQ(e.Name(), QLatin1String(c.editor));
                EXPECT_EQ(e.lblSrow.Caption(), "1");
                EXPECT_EQ(e.dtpdom.Value(), QDate(2025, 1, 3));
                EXPECT_EQ(e.txtDesc.Text(), c.second ? "Opening" : "Main");
                EXPECT_EQ(e.txtNos.Text(), "2");
                for (const QChar size : e.sizes())
                    EXPECT_EQ(e.sizeBox(size)->Text(), "0.10");
                pickDate(e.dtpdom, QDate(2025, 2, 4));
                mbPut(e.txtNos, "1");
                mbPut(e.cmbL, QLatin1String(c.l));
                if (e.sizeBox(QLatin1Char('B')))
                    mbPut(e.cmbB, QLatin1String(c.b));
                if (e.sizeBox(QLatin1Char('H')))
                    mbPut(e.cmbH, QLatin1String(c.h));
                click(e.cmdOK);
                // OK unloads the editor once the line passes its checks and is written.
                EXPECT_FALSE(e.loaded());
            });
            EXPECT_TRUE(opened);
            QStringList row;
            for (int col = 0; col < g.Cols(); ++col)
                row << g.TextMatrix(1, col);
            // The new date replaces the old one, and the description is kept. The rest is the new
            // Nos, the new sizes and the quantity worked out again.
            EXPECT_EQ(row.join(QLatin1Char('|')), db::formatShortDate(QDate(2025, 2, 4)) + "|" +
                                                      (c.second ? "Opening" : "Main") + "|" + c.written);
            if (other) {
                EXPECT_EQ(gridRows(*other), untouched);
            }
            // the totals follow at once; nothing is stored before Save
            const QString q = QString(c.written).section(QLatin1Char('|'), -1);
            // The main grid's total, or the only total, is read through lblTot.Text; the
            // deductions total is read through lblTot2.Caption.
            if (!s.hasDeductions())
                EXPECT_EQ(s.lblTot.Text(), q);
            else if (c.second)
                EXPECT_EQ(s.lblTot2.Caption(), q);
            else
                EXPECT_EQ(s.lblTot.Text(), q);
            // Editing changes only the grid; the table stays empty until the sheet's Save.
            EXPECT_EQ(rows(QStringLiteral("select count(*) from [PWork Segments1]")), "0");
        });
    }
}

TEST_F(MeasurementBookEditor, RowsWithoutADateOpenNoEditor)
{
    // The stored line has a null MDate1, so row 1 is undated. Row 2 is the empty last row, and row
    // 1 of grd2 is empty too.
    mbLine(1001, 1, QDate(), "Undated", "4.00");
    open<frmPWLBHD1>("frmPWLBHD1", 1001, QStringLiteral("0"), [&](frmPWLBHD1& s) {
        edit(s.grd, 1, false, [](sheets::LineEditor&) { ADD_FAILURE() << "an editor opened"; });
        edit(s.grd, 2, false, [](sheets::LineEditor&) { ADD_FAILURE() << "an editor opened"; });
        edit(s.grd2, 1, true, [](sheets::LineEditor&) { ADD_FAILURE() << "an editor opened"; });
    });
    // Only the sheet itself ran modally, so none of the three Edits opened an editor.
    EXPECT_EQ(runtime.modalRuns(), QStringList{"frmPWLBHD1"});
}

TEST_F(MeasurementBookEditor, TheChecksStopAtTheFirstFailureWithItsFocus)
{
    const struct {
        const char *desc, *nos, *l, *b, *h, *message, *focus;
    } cases[] = {
        {"", "1", "0", "1", "1", "Description can't be blank", "txtDesc"},
        {"A", "0", "0", "1", "1", "Length can't be zero", "cmbL"},
        {"A", "1", "-", "1", "1", "Length can't be zero", "cmbL"},
        {"A", "1", ".", "1", "1", "Length can't be zero", "cmbL"},
        {"A", "1", "1", "0", "1", "Bredth can't be zero", "cmbB"},
        {"A", "1", "1", "1", "0.00", "Height can't be zero", "cmbH"},
        {"A", "-", "1", "1", "1", "Nos can't be zero", "txtNos"},
    };
    open<frmPWLBHD1>("frmPWLBHD1", 1001, QStringLiteral("0"), [&](frmPWLBHD1& s) {
        add(s, false, "Line", "1", "1", "1", "1");
        const QString before = gridRows(s.grd);
        edit(s.grd, 1, false, [&](sheets::LineEditor& e) {
            // A failed check leaves the editor loaded, so every case reuses the same opening.
            for (const auto& c : cases) {
                SCOPED_TRACE(c.message);
                mbPut(e.txtDesc, QLatin1String(c.desc));
                mbPut(e.txtNos, QLatin1String(c.nos));
                mbPut(e.cmbL, QLatin1String(c.l));
                mbPut(e.cmbB, QLatin1String(c.b));
                mbPut(e.cmbH, QLatin1String(c.h));
                runtime.expectMessage(QLatin1String(c.message));
                click(e.cmdOK);
                EXPECT_EQ(runtime.focused()->Name(), QLatin1String(c.focus));
                EXPECT_TRUE(e.loaded());
            }
            // None of the failed OKs wrote anything into the grid.
            EXPECT_EQ(gridRows(s.grd), before);
            // blanks and negative values pass
            mbPut(e.txtDesc, "  ");
            mbPut(e.txtNos, "-2");
            mbPut(e.cmbL, "1");
            mbPut(e.cmbB, "1");
            mbPut(e.cmbH, "1.5");
            click(e.cmdOK);
        });
        EXPECT_EQ(s.grd.TextMatrix(1, 1), "  ");
        // In this L-B-H sheet, column 6 holds the quantity, after date, description, Nos, L, B and
        // H.
        EXPECT_EQ(s.grd.TextMatrix(1, 6), "-3");
        EXPECT_EQ(s.lblTotX.Text(), "-3");
    });
}

TEST_F(MeasurementBookEditor, TypingStopsAtFiftyCharactersButAHandedOverDescriptionIsKeptWhole)
{
    const QString sixty = QString(60, QLatin1Char('x'));
    open<frmPWLBHD1>("frmPWLBHD1", 1001, QStringLiteral("0"), [&](frmPWLBHD1& s) {
        // A sixty-character description is added through the sheet, so it reaches the editor
        // longer than the editor's MaxLength of 50.
        add(s, false, sixty, "1", "1", "1", "1");
        edit(s.grd, 1, false, [&](sheets::LineEditor& e) {
            // The limit applies only to typing. Text handed over is shown whole and written back
            // whole on OK.
            EXPECT_EQ(e.txtDesc.Text(), sixty);
            click(e.cmdOK);
        });
        EXPECT_EQ(s.grd.TextMatrix(1, 1), sixty);
        edit(s.grd, 1, false, [&](sheets::LineEditor& e) {
            retype(e.txtDesc, QString(51, QLatin1Char('y')));
            EXPECT_EQ(e.txtDesc.Text(), QString(50, QLatin1Char('y')));
            // Letters are dropped as they are typed, so "a1b.5…" becomes "1.5" followed by ones,
            // until the 50-character limit stops it.
            retype(e.txtNos, "a1b.5" + QString(60, QLatin1Char('1')));
            EXPECT_EQ(e.txtNos.Text().size(), 50);
            EXPECT_TRUE(e.txtNos.Text().startsWith(QLatin1String("1.51")));
            // The size boxes drop the letter too, keeping only "2".
            retype(e.cmbL, "x2");
            EXPECT_EQ(e.cmbL.Text(), "2");
            // cancelled: nothing is written
            click(e.cmdCancel);
        });
        EXPECT_EQ(s.grd.TextMatrix(1, 1), sixty);
    });
}

TEST_F(MeasurementBookEditor, CancelEscAndTheCloseBoxChangeNothing)
{
    open<frmPWLBHD1>("frmPWLBHD1", 1001, QStringLiteral("0"), [&](frmPWLBHD1& s) {
        add(s, false, "Line", "1", "1", "1", "1");
        const QString before = gridRows(s.grd);
        // The three ways out of the editor: the Cancel button, Esc in a field, and the window's
        // close box.
        const std::function<void(sheets::LineEditor&)> leaves[] = {
            [](sheets::LineEditor& e) { click(e.cmdCancel); },
            [](sheets::LineEditor& e) { pressKey(e.txtDesc, vbKeyEscape); },
            [](sheets::LineEditor& e) { closeBox(e); },
        };
        for (const auto& leave : leaves) {
            edit(s.grd, 1, false, [&](sheets::LineEditor& e) {
                mbPut(e.txtDesc, "Changed");
                mbPut(e.cmbL, "9");
                leave(e);
                EXPECT_FALSE(e.loaded());
            });
            // Each way leaves the grid exactly as it was, including the typed "Changed" and 9 that
            // were discarded.
            EXPECT_EQ(gridRows(s.grd), before);
        }
    });
}

TEST_F(MeasurementBookEditor, AnErrorWhileWritingWritesNothingAndClosesTheEditor)
{
    // This is 1 followed by 200 zeros. L times B is then 1e400, which raises the Overflow message
    // while the line is written.
    const QString huge = QStringLiteral("1") + QString(200, QLatin1Char('0'));
    open<frmPWLBHD1>("frmPWLBHD1", 1001, QStringLiteral("0"), [&](frmPWLBHD1& s) {
        add(s, false, "Line", "1", "1", "1", "1");
        const QString before = gridRows(s.grd);
        edit(s.grd, 1, false, [&](sheets::LineEditor& e) {
            pickDate(e.dtpdom, QDate(2020, 1, 1));
            mbPut(e.txtDesc, "Huge");
            e.cmbL.setText(huge);
            e.cmbB.setText(huge);
            runtime.expectMessage(QStringLiteral("Overflow"));
            click(e.cmdOK);
            // Unlike a failed check, the error closes the editor, and the grid keeps even its old
            // date.
            EXPECT_FALSE(e.loaded());
        });
        EXPECT_EQ(gridRows(s.grd), before);
    });
}

TEST_F(MeasurementBookEditor, TheLengthAndNumberEditorsServeAnyWindowWithAGrid)
{
    const QString day = db::formatShortDate(QDate(2025, 1, 3));
    // The length typed is -2 and Nos is 3, so the quantity written is 3 × -2 = -6.
    editHosted<frmEdLMB>({day, "Beam", "3", "0.10", "0.3"}, [](frmEdLMB& e) {
        EXPECT_EQ(e.control(QStringLiteral("cmbB")), nullptr);
        mbPut(e.cmbL, "-2");
        click(e.cmdOK);
    });
    EXPECT_EQ(hostRow(), day + "|Beam|3|-2|-6");
    // a cell's 0.10 comes back as 0.1
    editHosted<frmEdLMB>({day, "Beam", "3.50", "0.10", "0.35"}, [](frmEdLMB& e) { click(e.cmdOK); });
    EXPECT_EQ(hostRow(), day + "|Beam|3.5|0.1|0.35");
    // The Nos editor keeps 1.125 as it was and writes the quantity 1.12.
    editHosted<frmEdNosMB>({day, "Posts", "1.125", "9"}, [](frmEdNosMB& e) {
        EXPECT_EQ(e.control(QStringLiteral("cmbL")), nullptr);
        click(e.cmdOK);
    });
    EXPECT_EQ(hostRow(), day + "|Posts|1.125|1.12");
    // the deductions' editors write grd2, which the host lacks
    gCaller = &form<GridHost>();
    auto& e = form<frmEdLB2MB>();
    e.lblSrow.setCaption(QStringLiteral("1"));
    e.txtDesc.setText(QStringLiteral("x"));
    e.txtNos.setText(QStringLiteral("1"));
    e.cmbL.setText(QStringLiteral("1"));
    e.cmbB.setText(QStringLiteral("1"));
    runtime.onModal<frmEdLB2MB>([&](frmEdLB2MB& ed) {
        runtime.expectMessage(QStringLiteral("Object doesn't support this property or method"));
        click(ed.cmdOK);
    });
    e.showModal();
    EXPECT_EQ(hostRow(), day + "|Posts|1.125|1.12");
}
