// What the measurement book's dated sheet tests share: stored lines and openings of
// floor 1, and a sheet opened on a measured work's row as the grid menu hands it over.
#pragma once

#include "SheetsFixture.h"

#include "contracts/frmPWorks1.h"
#include "core/ui/DatePicker.h"
#include "sheets/Sheets.h"
#include "sheets/frmPWLBD1.h"
#include "sheets/frmPWLBH1.h"
#include "sheets/frmPWLBHD1.h"
#include "sheets/frmPWLHD1.h"

using namespace ui;

// Gives the dated sheet tests stored rows to start from, a way to open any sheet as the measured
// works grid does, and helpers that type lines, use the grid menu and read back what was saved.
class MeasurementBookSheet : public SheetTest {
protected:
    // A stored line of work `w`; a null date leaves MDate1 empty.
    static void mbLine(long w, long seg, const QDate& date, const QString& desc, const QString& qty,
                       const QString& nos = QStringLiteral("1.00"), const QString& l = QStringLiteral("1.00"))
    {
        // B and H are always stored as "1.00", so a line's quantity comes only from the `qty`
        // passed in, whatever Nos and L say.
        TestData::insert("PWork Segments1",
                         {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", w}, {"SegmentID", seg}, {"SegmentDesc", desc},
                          {"Nos", nos}, {"L", l}, {"B", "1.00"}, {"H", "1.00"}, {"Quantity", qty},
                          {"MDate1", date.isValid() ? db::Value(date) : db::Value()}});
    }
    // A row with only a description and an optional quantity; Nos, L, B, H and MDate1 stay null,
    // as markerRow expects them to read back.
    static void mbMarker(long w, long seg, const QString& desc, const QString& qty = {})
    {
        TestData::insert("PWork Segments1", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", w}, {"SegmentID", seg},
                                             {"SegmentDesc", desc},
                                             {"Quantity", qty.isEmpty() ? db::Value() : db::Value(qty)}});
    }
    // An opening on a floor, stored in Project Structures with SectionID set to that floor.
    static void opening(const char* desc, const db::Value& nos, const db::Value& l, const db::Value& b,
                        const db::Value& h, long floor = 1)
    {
        TestData::insert("Project Structures", {{"ProjectID", "P"}, {"SectionID", floor}, {"StructureDesc", desc},
                                                {"nos", nos}, {"l", l}, {"b", b}, {"h", h}});
    }

    // Writes the measured work's row into the measured works grid, hands it over to the
    // sheet of that name as the grid menu does, and drives the sheet shown.
    template <class Sheet>
    void open(const char* name, long workId, const QString& gridQuantity, const std::function<void(Sheet&)>& body,
              const QString& project = QStringLiteral("P"))
    {
        // The sheet reads the work from row 1 of this grid: work id in column 0 and quantity in
        // column 2. On Save it writes back into the same row, as gridRow shows.
        frmPWorks1& works = form<frmPWorks1>();
        works.grd.setRows(3);
        works.grd.setTextMatrix(1, 0, QString::number(workId));
        works.grd.setTextMatrix(1, 2, gridQuantity);
        // An unknown name or a sheet of another type fails the ASSERT, which returns from open
        // before body can run.
        sheets::SheetBase* s = sheets::sheetByName(QLatin1String(name));
        ASSERT_NE(s, nullptr);
        ASSERT_NE(dynamic_cast<Sheet*>(s), nullptr);
        s->lblrow.setCaption(QStringLiteral("1"));
        s->lblPID.setCaption(project);
        s->lblSID.setCaption(QStringLiteral("1"));
        s->lblWorkID.setCaption(QString::number(workId));
        s->lblDesc.setText(QStringLiteral("measured work"));
        bool shown = false;
        // Cancel is clicked after body so the sheet always closes, whether or not body saved.
        runtime.onModal<Sheet>([&](Sheet& sheet) {
            shown = true;
            body(sheet);
            click(sheet.cmdCancel);
        });
        s->showModal();
        EXPECT_TRUE(shown);
    }
    // Types each box's text; an empty text empties the box.
    template <class Box>
    static void mbPut(Box& box, const QString& text)
    {
        // Non-empty text is typed, so the box's own key filtering and length limit apply. Empty
        // text is set directly.
        if (text.isEmpty())
            box.setText(text);
        else
            retype(box, text);
    }
    static void enter(sheets::GridSheet& s, bool second, const QString& desc, const QString& nos, const QString& l,
                      const QString& b, const QString& h)
    {
        mbPut(second ? s.txtDesc2 : s.txtDesc, desc);
        mbPut(second ? s.txtNos2 : s.txtNos, nos);
        // Only the boxes for the sizes this sheet has are filled; the other arguments are ignored.
        if (s.sizes().contains(QLatin1Char('L')))
            mbPut(second ? s.cmbL2 : s.cmbL, l);
        // a breadth without its own box is kept in the H box
        const bool breadthBox = s.control(second ? QStringLiteral("cmbB2") : QStringLiteral("cmbB")) != nullptr;
        if (s.sizes().contains(QLatin1Char('B')))
            mbPut(breadthBox ? (second ? s.cmbB2 : s.cmbB) : (second ? s.cmbH2 : s.cmbH), b);
        if (s.sizes().contains(QLatin1Char('H')))
            mbPut(second ? s.cmbH2 : s.cmbH, h);
    }
    // The popup item is queued before the click on column 0 of the row. When given, the
    // confirmation is answered with `answer`, and `then` is the message expected after it.
    void menu(FlexGrid& g, int row, const char* item, const char* message = nullptr, int answer = vbOK,
              const char* then = nullptr)
    {
        runtime.choosePopup(QLatin1String(item));
        if (message)
            runtime.expectMessage(QLatin1String(message), answer);
        if (then)
            runtime.expectMessage(QLatin1String(then));
        clickCell(g, row, 0);
    }
    // The sheet of that name, driven as the sheet it is.
    void openAny(const char* name, long workId, const std::function<void(sheets::GridSheet&)>& body)
    {
        // Any name other than the three checked here is opened as frmPWLBH1; open's type check
        // catches a name that belongs to another sheet.
        const QLatin1String n(name);
        if (n == QLatin1String("frmPWLBHD1"))
            open<frmPWLBHD1>(name, workId, QStringLiteral("0"), [&](frmPWLBHD1& s) { body(s); });
        else if (n == QLatin1String("frmPWLBD1"))
            open<frmPWLBD1>(name, workId, QStringLiteral("0"), [&](frmPWLBD1& s) { body(s); });
        else if (n == QLatin1String("frmPWLHD1"))
            open<frmPWLHD1>(name, workId, QStringLiteral("0"), [&](frmPWLHD1& s) { body(s); });
        else
            open<frmPWLBH1>(name, workId, QStringLiteral("0"), [&](frmPWLBH1& s) { body(s); });
    }
    static QString today() { return db::formatShortDate(Now().date()); }
    // The old descriptions show whether a save rewrote DDesc and BDesc.
    static void workRow(long w, double qty = 0)
    {
        TestData::insert("Project Works1", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", w}, {"Quantity", qty},
                                            {"DDesc", "old detailed"}, {"BDesc", "old brief"}});
    }
    // The stored rows of a work: number, description, date, Nos, L, B, H, quantity.
    static QString segs(long w)
    {
        // Rows are joined with ';' and fields with '|'; an undated line reads back "<null>" for
        // its date.
        return rows(QStringLiteral("select SegmentID, SegmentDesc, date(MDate1), Nos, L, B, H, Quantity from "
                                   "[PWork Segments1] where ProjectID = 'P' and SectionID = 1 and WorkID = ? order "
                                   "by SegmentID"),
                    {w});
    }
    static QString workOf(long w)
    {
        // Field 6 is "on " followed by MDate with its time, so the day of a save can be compared.
        return rows(QStringLiteral("select Quantity, WorkDescription, DDesc, BDesc, MarketRate, ConfRate, 'on ' || "
                                   "strftime('%Y-%m-%d %H:%M:%S', MDate) from [Project Works1] where ProjectID = 'P' "
                                   "and WorkID = ?"),
                    {w});
    }
    // Row 1 of the measured works grid: quantity, the five rates and their amounts.
    static QString gridRow()
    {
        FlexGrid& g = form<frmPWorks1>().grd;
        QStringList cells{g.TextMatrix(1, 2)};
        // Columns 4 to 13 give ten cells after the quantity, so index 6 of the result is column 9.
        for (int c = 4; c <= 13; ++c)
            cells << g.TextMatrix(1, c);
        return cells.join(QLatin1Char('|'));
    }
    static void add(sheets::GridSheet& s, bool second, const QString& desc, const QString& nos, const QString& l,
                    const QString& b, const QString& h)
    {
        enter(s, second, desc, nos, l, b, h);
        // Command1 adds the entered line to the main grid, and Command2 to the deductions grid.
        click(second ? s.Command2 : s.Command1);
    }
    void save(sheets::GridSheet& s)
    {
        runtime.expectMessage(QStringLiteral("Works Saved.."));
        click(s.cmdOK);
    }
    static QString markerRow(int seg, const char* desc, const char* qty)
    {
        // This is what segs shows for a mbMarker row: null date, Nos, L, B and H.
        return QStringLiteral("%1|%2|<null>|<null>|<null>|<null>|<null>|%3").arg(seg).arg(QLatin1String(desc),
                                                                                        QLatin1String(qty));
    }
};
