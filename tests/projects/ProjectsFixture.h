// What the project window tests share: a fresh data file and shared variables for
// each test (the user holds every right), and small helpers to put rows in and read
// them out.
#pragma once

#include "app/Commands.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "projects/frmPDetails.h"

#include "support/app/WindowTest.h"

#include <QString>
#include <QStringList>

#include <memory>

class ProjectsTest : public WindowTest {
protected:
    static db::Value value(const QString& sql, std::initializer_list<db::Value> params = {})
    {
        return TestData::value(sql, params);
    }

    static long long count(const QString& table, const QString& where = {}, std::initializer_list<db::Value> params = {})
    {
        return TestData::count(table, where, params);
    }

    static void addFloor(int id, const char* name) { TestData::insert("Sections", {{"SectionID", id}, {"SectionName", name}}); }
    static void addType(int id, const char* desc, double sr)
    {
        TestData::insert("Concretes", {{"StructureID", id}, {"Desc", desc}, {"SR", sr}});
    }
    static void addProject(const char* id, const char* name = "A HOUSE")
    {
        TestData::insert("Projects", {{"ProjectID", id}, {"ProjectName", name}});
    }
    static void addProjectFloor(const char* id, int floor, const char* name = "")
    {
        TestData::insert("Project Sections", {{"ProjectID", id}, {"SectionID", floor}, {"SectionName", name}});
    }

    // The items of a combo box's list, in its order, joined by "|".
    static QString listOf(const ui::ComboBox& c)
    {
        QStringList items;
        for (int i = 0; i < c.ListCount(); ++i)
            items << c.List(i);
        return items.join(QLatin1Char('|'));
    }

    // The ticked items of a list box, joined by "|".
    static QString ticked(const ui::ListBox& l)
    {
        QStringList items;
        for (int i = 0; i < l.ListCount(); ++i)
            if (l.Selected(i))
                items << l.List(i);
        return items.join(QLatin1Char('|'));
    }

    static void tick(ui::ListBox& l, const QString& item)
    {
        for (int i = 0; i < l.ListCount(); ++i)
            if (l.List(i) == item) {
                if (!l.Selected(i))
                    ui::check(l, i);
                return;
            }
        ADD_FAILURE() << "no floor " << item.toStdString();
    }

    static void untick(ui::ListBox& l, const QString& item)
    {
        for (int i = 0; i < l.ListCount(); ++i)
            if (l.List(i) == item && l.Selected(i))
                ui::check(l, i);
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
};
