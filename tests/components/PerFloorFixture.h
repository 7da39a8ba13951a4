// What the tests of the per-floor lists share: a fresh data file and shared variables
// for each test, a project with floors and wall breadths, master rows, and helpers
// that open a list window as the project details hub does and read what it shows
// and stores.
#pragma once

#include "components/frmPCeilings.h"
#include "components/frmPRooms.h"
#include "components/frmPStructures.h"
#include "components/frmPTWalls.h"
#include "app/Commands.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "projects/frmPDetails.h"

#include "support/ui/GridHelpers.h"
#include "support/app/WindowTest.h"

#include <QString>
#include <QStringList>

#include <memory>

class PerFloorTest : public WindowTest {
protected:
    static void insert(const char* table, TestData::Fields fields) { TestData::insert(table, fields); }
    // A project with its floors, each with main and partition wall breadths.
    static void addProject(const QString& id, std::initializer_list<int> floors, double mwb = 0.23, double swb = 0.115)
    {
        TestData::insert("Projects", {{"ProjectID", id}});
        for (int f : floors)
            TestData::insert("Project Sections", {{"ProjectID", id}, {"SectionID", f}, {"MWB", mwb}, {"SWB", swb}});
    }
    static void addMaster(const char* table, const char* key, int id, const QString& desc)
    {
        TestData::insert(table, {{key, id}, {"Desc", desc}});
    }
    static void addOpeningType(int id, const QString& name, double l, double h, double fl = 0)
    {
        TestData::insert("Structures", {{"StructureID", id}, {"StructureName", name}, {"L", l}, {"H", h},
                                        {"Area", l * h}, {"fl", fl}, {"fb", 0.1}, {"fh", 0.075}});
    }
    static void addMember(const QString& project, int floor, int type, const QString& desc, double l, double b,
                          double h, double nos)
    {
        TestData::insert("Project Concretes", {{"ProjectID", project}, {"SectionID", floor}, {"StructureID", type},
                                               {"Desc", desc}, {"L", l}, {"B", b}, {"H", h}, {"Nos", nos}});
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
    // The filled lines of a grid, each as its cells joined by "|", lines joined by ";".
    static QString lines(const ui::FlexGrid& g)
    {
        QStringList out;
        for (int r = g.FixedRows(); r < g.Rows(); ++r) {
            if (g.TextMatrix(r, 0).isEmpty())
                continue;
            QStringList cells;
            for (int c = 0; c < g.Cols(); ++c)
                cells << g.TextMatrix(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(';'));
    }

    // A list window set to a project and floor as the hub sets it: the texts written,
    // the floor list filled, the member's fills run.
    template <class T>
    static T& open(const QString& project = "P1", const QString& floor = "1")
    {
        T& f = ui::form<T>();
        f.cmbProjectID.setText(project);
        f.secFill();
        f.cmbSectionID.setText(floor);
        if constexpr (std::is_same_v<T, frmPCeilings>)
            f.ceilFill();
        if constexpr (std::is_same_v<T, frmPTWalls>)
            f.wallFill();
        f.grdFill();
        return f;
    }

    // A grid menu item chosen over a line: the click makes it current, the menu pops up.
    // The messages it then shows are answered in turn.
    void menu(components::PerFloorList& f, int row, const char* item,
              std::initializer_list<std::pair<QString, int>> answers = {})
    {
        runtime.choosePopup(QString::fromLatin1(item));
        for (const auto& [message, answer] : answers)
            runtime.expectMessageContaining(message, answer);
        ui::clickCell(f.grd, row, 0);
    }
    void save(components::PerFloorList& f)
    {
        runtime.expectMessage("Saved..");
        ui::click(f.cmdOK);
    }

    // Makes writing a row fail when the condition holds for it, as a full disk would.
    static void failWhen(const char* table, const char* condition)
    {
        gConn.execute(QStringLiteral("create trigger [fail] before insert on [%1] when %2 "
                                     "begin select raise(abort, 'Forced failure'); end")
                          .arg(QLatin1String(table), QLatin1String(condition)));
    }
};
