// What the sub-contract sheet tests share: contractors, a sub-contracted work's row in
// the sub-contracted works grid, and a sheet opened on it as that grid's menu opens one
// (contractor list filled, the row handed over, no contractor chosen).
#pragma once

#include "MeasurementBookFixture.h"

#include "contracts/frmPWorks2.h"
#include "sheets/frmPWL2.h"
#include "sheets/frmPWLB2.h"
#include "sheets/frmPWLBD2.h"
#include "sheets/frmPWLBH2.h"
#include "sheets/frmPWLBHD2.h"
#include "sheets/frmPWLH2.h"
#include "sheets/frmPWLHD2.h"
#include "sheets/frmPWNos2.h"

class SubContractSheet : public MeasurementBookSheet {
protected:
    void SetUp() override
    {
        MeasurementBookSheet::SetUp();
        for (const char* c : {"B", "a", "C"})
            TestData::insert("Contractors", {{"ContractorID", c}, {"Discontinued", QStringLiteral("B") == c}});
    }
    static void worksRow(long w, double qty = 0)
    {
        TestData::insert("Project Works2", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", w}, {"Quantity", qty}});
    }
    static void share(long w, const char* contractor, double qty, double rate, double lrate)
    {
        TestData::insert("PWorks2C", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", w}, {"ContractorID", contractor},
                                      {"Quantity", qty}, {"ConfRate", rate}, {"LRate", lrate}});
    }
    static void subLine(long w, const char* contractor, long seg, const QDate& date, const QString& desc,
                        const QString& qty, const QString& nos = QStringLiteral("1.00"),
                        const QString& l = QStringLiteral("1.00"))
    {
        TestData::insert("PWork Segments2", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", w},
                                             {"ContractorID", contractor}, {"SegmentID", seg}, {"SegmentDesc", desc},
                                             {"Nos", nos}, {"L", l}, {"B", "1.00"}, {"H", "1.00"}, {"Quantity", qty},
                                             {"MDate1", date.isValid() ? db::Value(date) : db::Value()}});
    }
    // A row of the stored layout without a date: a separator, a total or a heading.
    static void subMarker(long w, const char* contractor, long seg, const QString& desc, const QString& qty = {})
    {
        TestData::insert("PWork Segments2", {{"ProjectID", "P"}, {"SectionID", 1}, {"WorkID", w},
                                             {"ContractorID", contractor}, {"SegmentID", seg}, {"SegmentDesc", desc},
                                             {"Quantity", qty.isEmpty() ? db::Value() : db::Value(qty)}});
    }
    // Writes the work's row into the sub-contracted works grid (item rate 100, labour
    // rate `lrate`), opens the sheet of that name as the grid's menu does and drives it.
    template <class Sheet>
    void openSub(const char* name, long workId, const std::function<void(Sheet&)>& body,
                 const QString& lrate = QStringLiteral("25"))
    {
        frmPWorks2& works = form<frmPWorks2>();
        works.grd.setRows(3);
        works.grd.setTextMatrix(1, 0, QString::number(workId));
        works.grd.setTextMatrix(1, 1, QStringLiteral("WORK"));
        const QString rates[] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("100"),
                                 lrate};
        for (int i = 0; i < 5; ++i)
            works.grd.setTextMatrix(1, 4 + i, rates[i]);
        sheets::SheetBase* s = sheets::sheetByName(QLatin1String(name));
        ASSERT_NE(s, nullptr);
        ASSERT_NE(dynamic_cast<Sheet*>(s), nullptr);
        s->cntFill();
        s->lblrow.setCaption(QStringLiteral("1"));
        s->lblPID.setCaption(QStringLiteral("P"));
        s->lblSID.setCaption(QStringLiteral("1"));
        s->lblWorkID.setCaption(QString::number(workId));
        s->lblWork.setCaption(QStringLiteral("WORK"));
        s->lblDesc.setText(QStringLiteral("sub-contracted work"));
        TextBox* boxes[] = {&s->txtRate1, &s->txtRate2, &s->txtRate3, &s->txtRate4, &s->txtLRate};
        for (int i = 0; i < 5; ++i)
            boxes[i]->setText(rates[i]);
        bool shown = false;
        runtime.onModal<Sheet>([&](Sheet& sheet) {
            shown = true;
            body(sheet);
            click(sheet.cmdCancel);
        });
        s->showModal();
        EXPECT_TRUE(shown);
    }
    // The grid sheet of that name, opened as openSub does and driven as the sheet it is.
    void openAnySub(const char* name, long workId, const std::function<void(sheets::GridSheet&)>& body)
    {
        const QLatin1String n(name);
        if (n == QLatin1String("frmPWL2"))
            openSub<frmPWL2>(name, workId, [&](frmPWL2& s) { body(s); });
        else if (n == QLatin1String("frmPWLB2"))
            openSub<frmPWLB2>(name, workId, [&](frmPWLB2& s) { body(s); });
        else if (n == QLatin1String("frmPWLBD2"))
            openSub<frmPWLBD2>(name, workId, [&](frmPWLBD2& s) { body(s); });
        else if (n == QLatin1String("frmPWLBH2"))
            openSub<frmPWLBH2>(name, workId, [&](frmPWLBH2& s) { body(s); });
        else if (n == QLatin1String("frmPWLBHD2"))
            openSub<frmPWLBHD2>(name, workId, [&](frmPWLBHD2& s) { body(s); });
        else if (n == QLatin1String("frmPWLH2"))
            openSub<frmPWLH2>(name, workId, [&](frmPWLH2& s) { body(s); });
        else if (n == QLatin1String("frmPWLHD2"))
            openSub<frmPWLHD2>(name, workId, [&](frmPWLHD2& s) { body(s); });
        else if (n == QLatin1String("frmPWNos2"))
            openSub<frmPWNos2>(name, workId, [&](frmPWNos2& s) { body(s); });
        else
            ADD_FAILURE() << "no sub-contract sheet " << name;
    }
    static void choose(sheets::SheetBase& s, const char* contractor)
    {
        ui::choose(s.cmbCntID, QString::fromLatin1(contractor));
    }
    // A contractor's stored lines: number, description, date, Nos, L, B, H, quantity.
    static QString subSegs(long w, const char* contractor)
    {
        return rows(QStringLiteral("select SegmentID, SegmentDesc, date(MDate1), Nos, L, B, H, Quantity from "
                                   "[PWork Segments2] where ProjectID = 'P' and SectionID = 1 and WorkID = ? and "
                                   "ContractorID = ? order by SegmentID"),
                    {w, QLatin1String(contractor)});
    }
    // The work's shares: contractor, quantity, item rate, labour rate.
    static QString shares(long w)
    {
        return rows(QStringLiteral("select ContractorID, Quantity, ConfRate, LRate from [PWorks2C] where ProjectID = "
                                   "'P' and SectionID = 1 and WorkID = ? order by ContractorID"),
                    {w});
    }
    static QString workQty(long w)
    {
        return rows(QStringLiteral("select Quantity from [Project Works2] where ProjectID = 'P' and WorkID = ?"), {w});
    }
    // Row 1 of the sub-contracted works grid: quantity, the five rates and their amounts.
    static QString subGridRow()
    {
        FlexGrid& g = form<frmPWorks2>().grd;
        QStringList cells{g.TextMatrix(1, 2)};
        for (int c = 4; c <= 13; ++c)
            cells << g.TextMatrix(1, c);
        return cells.join(QLatin1Char('|'));
    }
};
