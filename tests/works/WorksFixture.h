// What the works window tests share: a fresh data file and shared variables for each
// test, and helpers to put categories, types, works, projects and estimate rows in
// and read them out.
#pragma once

#include "app/Commands.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/ControlArray.h"
#include "core/ui/Controls.h"
#include "core/ui/FlexGrid.h"

#include "support/app/WindowTest.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class WorksTest : public WindowTest {
protected:
    static void addCategory(long id, const char* name)
    {
        TestData::insert("WCats", {{"CatID", id}, {"CatName", name}});
    }
    static void addType(long id, const char* name, long cat)
    {
        TestData::insert("Work Types", {{"TypeID", id}, {"TypeName", name}, {"CatID", cat}});
    }
    static void addWork(long id, const char* name, db::Value type, bool discontinued = false)
    {
        TestData::insert("Works", {{"WorkID", id}, {"WorkName", name}, {"TypeID", type}, {"Unit", "CUM"},
                                   {"Discontinued", discontinued}});
    }
    static void addProject(const char* id, std::initializer_list<long> floors = {})
    {
        TestData::insert("Projects", {{"ProjectID", id}});
        for (long f : floors)
            TestData::insert("Project Sections", {{"ProjectID", id}, {"SectionID", f}});
    }
    // An estimate row with its quantity and market rate (ConfRate).
    static void addEstimate(const char* project, long floor, long work, db::Value qty = 1.0,
                            db::Value confRate = 0.0, const char* table = "Project Works")
    {
        TestData::insert(table, {{"ProjectID", project}, {"SectionID", floor}, {"WorkID", work},
                                 {"Quantity", qty}, {"ConfRate", confRate}});
    }

    static long long count(const QString& table, const QString& where = {}, std::initializer_list<db::Value> params = {})
    {
        return TestData::count(table, where, params);
    }

    // A list's items joined by "|".
    static QString listOf(const ui::ListItems& l)
    {
        QStringList out;
        for (int i = 0; i < l.ListCount(); ++i)
            out << l.List(i);
        return out.join(QLatin1Char('|'));
    }
    // The filled rows' columns as listed, each row's cells joined by "|", rows by ";".
    static QString gridOf(const ui::FlexGrid& g, std::initializer_list<int> cols)
    {
        QStringList out;
        for (int r = g.FixedRows(); r < g.Rows(); ++r) {
            if (g.TextMatrix(r, 0).isEmpty())
                continue;
            QStringList cells;
            for (int c : cols)
                cells << g.TextMatrix(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(';'));
    }
    // Which of the stacked total boxes is painted over the others.
    static int frontBox(ui::ControlArray<ui::TextBox>& boxes)
    {
        const QObjectList& stack = boxes(0).widget()->parentWidget()->children();
        int front = -1;
        qsizetype at = -1;
        for (int k = boxes.LBound(); k <= boxes.UBound(); ++k) {
            const qsizetype i = stack.indexOf(boxes(k).widget());
            if (i > at) {
                at = i;
                front = k;
            }
        }
        return front;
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
