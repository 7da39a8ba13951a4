// The work masters' tests: categories, types and works put in as a few rows each.
#pragma once

#include "MastersFixture.h"

// Puts rows into the WCats, Work Types and Works tables through TestData::insert and reads them
// back, so each test states its data in a few calls; the helpers are static and hold no state of
// their own.
class WorksTest : public MastersTest {
protected:
    // An omitted description is passed as a default-constructed db::Value, not as an empty string.
    static void addCategory(int id, const QString& name, const db::Value& description = {})
    {
        TestData::insert(QStringLiteral("WCats"), {{"CatID", id}, {"CatName", name}, {"Description", description}});
    }

    // The category goes into CatID as given, e.g. 100 for both SetUp types, and no WCats row has
    // to exist for it.
    static void addType(int id, const QString& name, const db::Value& category = {},
                        const db::Value& description = {})
    {
        TestData::insert(QStringLiteral("Work Types"),
                         {{"TypeID", id}, {"TypeName", name}, {"CatID", category}, {"Description", description}});
    }

    // Designated initializers must name these fields in declaration order, so addBeam lists them
    // as declared here. The defaults are what a work shows when a test leaves them out, e.g. "Full
    // text|Brief text" and "Cu.M|LBH" for the slab.
    struct Work {
        int id;
        QString name;
        db::Value type = {};
        double mlRate = 0, marketRate = 0, customerRate = 0, pwdRate = 0, confRate = 0, mRate = 0, lRate = 0;
        bool discontinued = false;
        QString unit = QStringLiteral("Cu.M");
        QString measurement = QStringLiteral("LBH");
        QString description = QStringLiteral("Full text");
        QString brief = QStringLiteral("Brief text");
        double tefRate = 0;
    };

    // Each field goes to its own column; mlRate fills MLRate and tefRate fills TEFRate, the two
    // columns a Save must leave as stored.
    static void addWork(const Work& w)
    {
        TestData::insert(QStringLiteral("Works"), {{"WorkID", w.id},
                                                   {"WorkName", w.name},
                                                   {"WorkDescription", w.description},
                                                   {"BDesc", w.brief},
                                                   {"Unit", w.unit},
                                                   {"Measurement", w.measurement},
                                                   {"TypeID", w.type},
                                                   {"MarketRate", w.marketRate},
                                                   {"CustomerRate", w.customerRate},
                                                   {"PWDRate", w.pwdRate},
                                                   {"ConfRate", w.confRate},
                                                   {"MRate", w.mRate},
                                                   {"LRate", w.lRate},
                                                   {"MLRate", w.mlRate},
                                                   {"TEFRate", w.tefRate},
                                                   {"Discontinued", w.discontinued}});
    }

    // A row's columns joined by "|", as text.
    static QString row(const QString& table, const QString& columns, const QString& where,
                       std::initializer_list<db::Value> params)
    {
        db::Recordset rs;
        // The table name is bracketed because names like "Work Types" hold a space; the where
        // clause is taken as written and params bind to its "?" marks in order.
        rs.open(QStringLiteral("select %1 from [%2] where %3").arg(columns, table, where), params);
        // Only the first matching row is read, and a missing row gives "(none)" rather than an
        // empty string.
        if (rs.eof())
            return QStringLiteral("(none)");
        QStringList out;
        // Each column is turned into text with toString, so a whole row compares as one string
        // such as "11|False|999|777|120.5|30".
        for (int i = 0; i < rs.fieldCount(); ++i)
            out << rs.field(i).toString();
        return out.join(QLatin1Char('|'));
    }

    // Gives a box its text as a paste does: no key reaches the key filters.
    static void paste(ui::Control& c, const QString& text)
    {
        // The box takes the focus first, as it would under a paste; setText then skips the key
        // filters. A control that is neither a TextBox nor a ComboBox makes the reference cast
        // throw std::bad_cast.
        ui::focus(c);
        if (auto* t = dynamic_cast<ui::TextBox*>(&c))
            t->setText(text);
        else
            dynamic_cast<ui::ComboBox&>(c).setText(text);
    }
};
