// What the tests of the supplier and contractor rate lists and their pickers share:
// the two lists as data, so one test can run both, and small helpers that put
// materials, works, parties and rates into the data file and read them back.
#pragma once

#include "MastersFixture.h"

#include "masters/RateListForm.h"
#include "masters/frmCRates.h"
#include "masters/frmContractors.h"
#include "masters/frmSRates.h"
#include "masters/frmSuppliers.h"

#include "support/ui/GridHelpers.h"

#include <functional>

// One of the two rate lists, with the tables and texts it works with.
struct RateKind {
    const char* what;
    std::function<RateListForm&()> open;
    const char* partyTable;
    const char* partyColumn;
    const char* rateTable;
    const char* itemTable;
    const char* itemColumn;
    const char* first;  // the two figures' columns
    const char* second;
    const char* blank;  // the message for an empty party box
    QString* handIn;
    // The party master that opens the list from its "&Rates" button, and its code box.
    std::function<PartyMaster&()> master;
    const char* masterBox;
};

class RateListsTest : public MastersTest {
protected:
    static const RateKind& suppliers();
    static const RateKind& contractors();
    static std::vector<const RateKind*> kinds() { return {&suppliers(), &contractors()}; }

    static void addParty(const RateKind& k, const QString& code, const QString& name = QStringLiteral("A Party"))
    {
        TestData::insert(QString::fromLatin1(k.partyTable), {{k.partyColumn, code}, {"CName", name}});
    }

    // A material or a work; for works the type (0: none).
    static void addItem(const RateKind& k, int id, const QString& name, const QString& unit,
                        const QString& category = {}, int type = 0)
    {
        if (QLatin1String(k.itemTable) == QLatin1String("Materials"))
            TestData::insert("Materials", {{"MaterialID", id}, {"Desc", name}, {"Unit", unit}, {"Rate", 1.0},
                                           {"Category", category}});
        else
            TestData::insert("Works", {{"WorkID", id}, {"WorkName", name}, {"WorkDescription", name},
                                       {"Unit", unit}, {"Measurement", "LBH"}, {"TypeID", type}});
    }

    static void addRate(const RateKind& k, const QString& party, int item, double first, double second)
    {
        TestData::insert(QString::fromLatin1(k.rateTable),
                         {{k.partyColumn, party}, {k.itemColumn, item}, {k.first, first}, {k.second, second}});
    }

    static void addCategory(int id, const QString& name)
    {
        TestData::insert("WCats", {{"CatID", id}, {"CatName", name}});
    }

    static void addType(int id, const QString& name, int category)
    {
        TestData::insert("Work Types", {{"TypeID", id}, {"TypeName", name}, {"CatID", category}});
    }

    // A party's rows in the order stored, as "item:first:second" joined by "|".
    static QString rowsOf(const RateKind& k, const QString& party)
    {
        db::Recordset rs;
        rs.open(QStringLiteral("select [%1], [%2], [%3] from [%4] where [%5] = ? order by rowid")
                    .arg(QLatin1String(k.itemColumn), QLatin1String(k.first), QLatin1String(k.second),
                         QLatin1String(k.rateTable), QLatin1String(k.partyColumn)),
                {party});
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + QLatin1Char(':') + rs.field(1).toString() + QLatin1Char(':')
                    + rs.field(2).toString();
        return out.join(QLatin1Char('|'));
    }

    // Every row of the rate table, as "party/item:first:second" in the order stored.
    static QString allRows(const RateKind& k)
    {
        db::Recordset rs;
        rs.open(QStringLiteral("select [%1], [%2], [%3], [%4] from [%5] order by rowid")
                    .arg(QLatin1String(k.partyColumn), QLatin1String(k.itemColumn), QLatin1String(k.first),
                         QLatin1String(k.second), QLatin1String(k.rateTable)));
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + QLatin1Char('/') + rs.field(1).toString() + QLatin1Char(':')
                    + rs.field(2).toString() + QLatin1Char(':') + rs.field(3).toString();
        return out.join(QLatin1Char('|'));
    }

    // The grid below its titles, a row as its cells joined by "|".
    static QStringList gridRows(ui::FlexGrid& g)
    {
        QStringList out;
        for (int r = g.FixedRows(); r < g.Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g.Cols(); ++c)
                cells << g.TextMatrix(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // The items listed, by their IDs in grid order.
    static QString listedIds(ui::FlexGrid& g)
    {
        QStringList ids;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            if (!g.TextMatrix(r, 0).isEmpty())
                ids << g.TextMatrix(r, 0);
        return ids.join(QLatin1Char(','));
    }

    // The grid row that lists an item.
    static int rowOf(ui::FlexGrid& g, int item)
    {
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            if (g.TextMatrix(r, 0) == QString::number(item))
                return r;
        throw std::runtime_error("item not listed");
    }

    // Types a figure into a cell as a user does: a click on the cell opens the
    // editor, the text replaces what it shows.
    static void typeFigure(RateListForm& f, int row, int col, const QString& text)
    {
        ui::clickCell(f.grd, row, col);
        if (!f.txt.Visible())
            throw std::runtime_error("no editor over the cell");
        ui::typeHere(f, text);
    }

    // Chooses a list item by typing its text into the box.
    static void pickByTyping(ui::ComboBox& box, const QString& text)
    {
        ui::retype(box, text);
    }
};

inline const RateKind& RateListsTest::suppliers()
{
    static const RateKind k{
        "suppliers",
        [] () -> RateListForm& { return ui::form<frmSRates>(); },
        "Suppliers", "SupplierID", "SRates", "Materials", "MaterialID", "Rate", "Tax",
        "Supplier ID can't be blank", &gPickSupplier,
        [] () -> PartyMaster& { return ui::form<frmSuppliers>(); }, "cmbSupID",
    };
    return k;
}

inline const RateKind& RateListsTest::contractors()
{
    static const RateKind k{
        "contractors",
        [] () -> RateListForm& { return ui::form<frmCRates>(); },
        "Contractors", "ContractorID", "CRates", "Works", "WorkID", "ItemRate", "LRate",
        "Contractor ID can't be blank", &gPickContractor,
        [] () -> PartyMaster& { return ui::form<frmContractors>(); }, "cmbCntID",
    };
    return k;
}
