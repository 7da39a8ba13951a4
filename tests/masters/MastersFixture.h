// What the master window tests share: a fresh data file and shared variables for
// each test (the user may delete), small helpers to put rows in and read them out,
// and a table of the master windows so one test can walk them all.
#pragma once

#include "core/db/Recordset.h"
#include "core/globals.h"
#include "masters/MasterForm.h"

#include "support/app/WindowTest.h"

#include <QString>

#include <functional>
#include <memory>

class MastersTest : public WindowTest {
protected:
    static db::Value value(const QString& sql, std::initializer_list<db::Value> params = {})
    {
        return TestData::value(sql, params);
    }

    static long long count(const QString& table, const QString& where = {}, std::initializer_list<db::Value> params = {})
    {
        return TestData::count(table, where, params);
    }

    // The items of a combo box's list, in its order, joined by "|".
    static QString listOf(const ui::ComboBox& c)
    {
        QStringList items;
        for (int i = 0; i < c.ListCount(); ++i)
            items << c.List(i);
        return items.join(QLatin1Char('|'));
    }

    // A control of a form by name, as the kind the test expects.
    template <class T>
    static T& the(ui::FormBase& f, const char* name)
    {
        T* c = dynamic_cast<T*>(f.control(QString::fromLatin1(name)));
        if (!c)
            throw std::runtime_error(std::string("no control ") + name);
        return *c;
    }

    static QString textOf(ui::FormBase& f, const char* name)
    {
        ui::Control* c = f.control(QString::fromLatin1(name));
        if (auto* t = dynamic_cast<ui::TextBox*>(c))
            return t->Text();
        if (auto* b = dynamic_cast<ui::ComboBox*>(c))
            return b->Text();
        throw std::runtime_error(std::string("no text control ") + name);
    }

    // Replaces the whole text of a box as a user does: select it all and type.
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
};
