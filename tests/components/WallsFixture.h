// What the walls window tests share: a fresh data file and shared variables for each
// test (the user holds every right), a project with floors, the masonry types, and
// small helpers to read the window and the rows it writes.
#pragma once

#include "components/frmPSectionsN.h"
#include "app/Commands.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "projects/frmPDetails.h"

#include "support/ui/GridHelpers.h"
#include "support/app/WindowTest.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <string>

class WallsTest : public WindowTest {
protected:
    static void addProject(const char* id) { TestData::insert("Projects", {{"ProjectID", id}}); }
    // A floor as the projects window adds it: its three key columns only.
    static void addProjectFloor(const char* project, int floor, const char* name = "")
    {
        TestData::insert("Project Sections", {{"ProjectID", project}, {"SectionID", floor}, {"SectionName", name}});
    }
    static void addFloorName(int floor, const char* name)
    {
        TestData::insert("Sections", {{"SectionID", floor}, {"SectionName", name}});
    }
    static void addMasonryType(int id, const char* desc)
    {
        TestData::insert("Masonries", {{"StructureID", id}, {"Desc", desc}});
    }
    static void addConcreteType(int id, const char* desc, double sr)
    {
        TestData::insert("Concretes", {{"StructureID", id}, {"Desc", desc}, {"SR", sr}});
    }
    static void addPiece(const char* table, const char* project, int floor, int id, double length, double nos)
    {
        TestData::insert(table, {{"ProjectID", project}, {"SectionID", floor}, {"ID", id}, {"IntoIn", length},
                                 {"nos", nos}});
    }
    static void addMasonry(const char* project, int floor, int type, const char* desc, double l, double b, double h,
                           double nos, double volume)
    {
        TestData::insert("Project Masonries", {{"ProjectID", project}, {"SectionID", floor}, {"StructureID", type},
                                               {"Desc", desc}, {"l", l}, {"b", b}, {"h", h}, {"nos", nos},
                                               {"volume", volume}});
    }

    static db::Value value(const QString& sql, std::initializer_list<db::Value> params = {})
    {
        return TestData::value(sql, params);
    }
    static long long count(const QString& table, const QString& where = {}, std::initializer_list<db::Value> params = {})
    {
        return TestData::count(table, where, params);
    }
    // A column of a floor's row.
    static db::Value stored(const char* column, int floor = 1, const char* project = "P1")
    {
        return value(QStringLiteral("select [%1] from [Project Sections] where [ProjectID] = ? and [SectionID] = ?")
                         .arg(QLatin1String(column)),
                     {project, floor});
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

    // The items of a combo box's list, in its order, joined by "|".
    static QString listOf(const ui::ComboBox& c)
    {
        QStringList items;
        for (int i = 0; i < c.ListCount(); ++i)
            items << c.List(i);
        return items.join(QLatin1Char('|'));
    }

    // The text of a text or combo box of a form, by name.
    static QString textOf(ui::FormBase& f, const char* name)
    {
        ui::Control* c = f.control(QString::fromLatin1(name));
        if (auto* t = dynamic_cast<ui::TextBox*>(c))
            return t->Text();
        if (auto* b = dynamic_cast<ui::ComboBox*>(c))
            return b->Text();
        throw std::runtime_error(std::string("no text control ") + name);
    }

    // The filled rows of a grid, each as its cells joined by "|", rows joined by ";".
    static QString gridRows(const ui::FlexGrid& g)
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

    // The walls window opened on a project, showing one of its floors.
    frmPSectionsN& openWalls(const char* project = "P1", const char* floor = "1")
    {
        gOpenProjectID = QString::fromLatin1(project);
        auto& f = ui::form<frmPSectionsN>();
        if (f.cmbSectionID.Text() != QLatin1String(floor))
            ui::choose(f.cmbSectionID, QString::fromLatin1(floor));
        return f;
    }

    // Saves the window as the user does, with its message.
    void save(frmPSectionsN& f)
    {
        runtime.expectMessage("Data Saved..");
        ui::click(f.cmdOK);
    }

    // A message the user is to see, with the answer given.
    struct Answer {
        const char* text;
        int button = ui::vbOK;
    };

    // A grid menu item chosen over a cell, and the messages it is to show.
    void gridMenu(ui::FlexGrid& grid, int row, int col, const char* item, std::initializer_list<Answer> messages = {})
    {
        runtime.choosePopup(QString::fromLatin1(item));
        for (const Answer& a : messages)
            runtime.expectMessage(QString::fromLatin1(a.text), a.button);
        ui::clickCell(grid, row, col);
    }
    void gridMenu(frmPSectionsN& f, int row, const char* item, std::initializer_list<Answer> messages = {})
    {
        gridMenu(f.grd, row, 1, item, messages);
    }
};
