// What the steel window tests share: a fresh data file and shared variables for each
// test, a stand-in for the concrete members window whose member the bar schedule
// reads, and helpers to put metals, works and lines in and read them out.
#pragma once

#include "app/Commands.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/FlexGrid.h"
#include "steel/SteelHosts.h"

#include "support/ui/GridHelpers.h"
#include "support/app/WindowTest.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The concrete members window as the bar schedule sees it: a project, a floor and a
// grid of members (type, description, L, B, H, Nos, volume).
class StandInConcretes : public ui::Form, public steel::MemberSource {
public:
    StandInConcretes() : Form("StandInConcretes") {}
    ui::ComboBox cmbProjectID;
    ui::ComboBox cmbSectionID;
    ui::FlexGrid grd;

    ui::ComboBox& projectBox() override { return cmbProjectID; }
    ui::ComboBox& floorBox() override { return cmbSectionID; }
    ui::FlexGrid& memberGrid() override { return grd; }

    // Adds a member before the empty last row; returns its row.
    int addMember(long type, const QString& desc, double l, double b, double h, double nos)
    {
        grd.AddItem(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t0").arg(type).arg(desc).arg(l).arg(b).arg(h).arg(nos),
                    grd.Rows() - 1);
        return grd.Rows() - 2;
    }

protected:
    void design() override
    {
        setCaption(QStringLiteral("Project Concretes"));
        build({
            {cmbProjectID, "cmbProjectID", {}, {120, 120, 1500, 315}, 0},
            {cmbSectionID, "cmbSectionID", {}, {120, 480, 1500, 315}, 1},
            {grd, "grd", QStringLiteral("ID|Description | L | B | H | Nos | Volume"), {120, 900, 6000, 2000}, 2},
        });
    }
};

class SteelTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        steel::setMemberSource([]() -> steel::MemberSource* { return ui::existing<StandInConcretes>(); });
    }

    void TearDown() override
    {
        WindowTest::TearDown();
        steel::setMemberSource({});
    }

    static void addMetal(long id, const char* desc, double weight, const char* category = "TOR")
    {
        TestData::insert("Metals", {{"MaterialID", id}, {"Desc", desc}, {"Weight", weight}, {"Category", category}});
    }
    static void addWork(long id, const char* name, const char* unit = "MT")
    {
        TestData::insert("Works", {{"WorkID", id}, {"WorkName", name}, {"Unit", unit}});
    }

    static long long count(const QString& table, const QString& where = {}, std::initializer_list<db::Value> params = {})
    {
        return TestData::count(table, where, params);
    }

    // The rows of a query, each as its columns joined by "|", rows joined by ";".
    static QString rows(const QString& sql, std::initializer_list<db::Value> params = {})
    {
        db::Recordset rs;
        rs.open(sql, params, db::Recordset::ReadOnly);
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cols;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cols << (rs.field(i).isNull() ? QStringLiteral("<null>") : rs.field(i).toString());
            out << cols.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(';'));
    }

    // A grid row's cells joined by "|".
    static QString rowOf(const ui::FlexGrid& g, int r)
    {
        QStringList cells;
        for (int c = 0; c < g.Cols(); ++c)
            cells << g.TextMatrix(r, c);
        return cells.join(QLatin1Char('|'));
    }

    // The filled rows of a grid (column 0 not empty), each as rowOf, joined by ";".
    static QString linesOf(const ui::FlexGrid& g)
    {
        QStringList out;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            if (!g.TextMatrix(r, 0).isEmpty())
                out << rowOf(g, r);
        return out.join(QLatin1Char(';'));
    }

    static QString listOf(const ui::ComboBox& c)
    {
        QStringList items;
        for (int i = 0; i < c.ListCount(); ++i)
            items << c.List(i);
        return items.join(QLatin1Char('|'));
    }

    // Replaces the whole text of a box as a user does: select it all and type (an
    // empty text: Backspace).
    static void retype(ui::Control& c, const QString& text)
    {
        ui::focus(c);
        if (auto* t = dynamic_cast<ui::TextBox*>(&c))
            t->selectAll();
        else if (auto* b = dynamic_cast<ui::ComboBox*>(&c)) {
            b->setSelStart(0);
            b->setSelLength(int(b->Text().size()));
        }
        ui::typeHere(*c.Parent(), text.isEmpty() ? QStringLiteral("\b") : text);
    }

    // Opens a grid's menu over row r and picks an item, which shows these messages
    // (each answered as given).
    using Answers = std::vector<std::pair<QString, int>>;
    void menu(ui::FlexGrid& g, int r, const QString& item, Answers messages = {}, int button = ui::vbLeftButton)
    {
        runtime.choosePopup(item);
        for (const auto& [text, answer] : messages)
            runtime.expectMessage(text, answer);
        ui::clickCell(g, r, 1, button);
    }
};
