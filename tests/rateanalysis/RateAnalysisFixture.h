// What the rate analysis tests share: resources, works, projects and analysis lines
// put in as a few rows each, the three kinds of resource as data so one test can run
// all three, and readers of grids and stored lines.
#pragma once

#include "masters/MastersFixture.h"

#include "core/ui/FlexGrid.h"
#include "masters/RateUpdate.h"
#include "rateanalysis/frmRA.h"
#include "rateanalysis/frmRAEst.h"

#include "support/ui/GridHelpers.h"

#include <QStringList>

// What one kind of resource is called in each table.
struct ResourceNames {
    const char* what;
    ResourceKind kind;
    const char* master;     // [Materials]
    const char* item;       // MaterialID
    const char* rate;       // the master's rate column
    const char* lines;      // master analysis lines
    const char* quantity;   // quantity per unit of work
    const char* list;       // the project's list
    const char* listRate;
    const char* projectLines;
    const char* cost;       // the cost column of a work the kind feeds
    const char* others[2];  // the two cost columns it leaves
    const char* window;     // the project list's window
    int first;              // the first number of the kind
};

inline const ResourceNames kMaterials{"materials", ResourceKind::Material, "Materials", "MaterialID", "Rate",
                                      "WMaterials", "UMperUW", "PMaterials", "Rate", "WMaterials0", "MRate",
                                      {"LRate", "ERate"}, "frmPMatRates", 1};
inline const ResourceNames kLabours{"labours", ResourceKind::Labour, "Labours", "LabourID", "Wage", "WLabours",
                                    "ULperUW", "PLabours", "Wage", "WLabours0", "LRate", {"MRate", "ERate"},
                                    "frmPLabRates", 100001};
inline const ResourceNames kMachines{"machines", ResourceKind::Machine, "Machines", "MID", "Rate", "WMachines",
                                     "UeperUW", "PMachines", "Rate", "WMachines0", "ERate", {"MRate", "LRate"},
                                     "frmPMacRates", 200001};

class RateAnalysisTest : public MastersTest {
protected:
    static QString s(const char* latin) { return QString::fromLatin1(latin); }

    static void addResource(const ResourceNames& k, int id, const QString& desc, const QString& unit,
                            const db::Value& rate)
    {
        TestData::insert(s(k.master), {{k.item, id}, {"Desc", desc}, {"Unit", unit}, {k.rate, rate}});
    }

    struct Work {
        int id;
        QString name;
        QString unit = QStringLiteral("Cu.M");
        double oeRate = 0;
        double macPer = 0, contPer = 0, watPer = 0, ohPer = 0;
        double lRate = 0;
        QString oeSpec = QStringLiteral("Other Expense");
    };

    static void addWork(const Work& w)
    {
        TestData::insert(QStringLiteral("Works"), {{"WorkID", w.id},
                                                   {"WorkName", w.name},
                                                   {"WorkDescription", w.name},
                                                   {"Unit", w.unit},
                                                   {"Measurement", "LBH"},
                                                   {"LRate", w.lRate},
                                                   {"OERate", w.oeRate},
                                                   {"OESpec", w.oeSpec},
                                                   {"MacPer", w.macPer},
                                                   {"ContPer", w.contPer},
                                                   {"WatPer", w.watPer},
                                                   {"OHPer", w.ohPer}});
    }

    static void addLine(const ResourceNames& k, int work, int item, double qty)
    {
        TestData::insert(s(k.lines), {{"WorkID", work}, {k.item, item}, {k.quantity, qty}});
    }

    static void addProject(const QString& id)
    {
        TestData::insert(QStringLiteral("Projects"), {{"ProjectID", id}});
    }

    static void addListRate(const ResourceNames& k, const QString& project, int item, const db::Value& rate)
    {
        TestData::insert(s(k.list), {{"ProjectID", project}, {k.item, item}, {k.listRate, rate}});
    }

    static void addProjectLine(const ResourceNames& k, const QString& project, int floor, int work, int item,
                               double qty)
    {
        TestData::insert(s(k.projectLines), {{"ProjectID", project},
                                             {"SectionID", floor},
                                             {"WorkID", work},
                                             {k.item, item},
                                             {k.quantity, qty}});
    }

    // A work of a project floor with its stored costs and percentages.
    struct ProjectWork {
        QString project;
        int floor;
        int work;
        double mRate = 0, lRate = 0, eRate = 0;
        db::Value oeRate = 0.0;
        double macPer = 0, contPer = 0, watPer = 0, ohPer = 0;
    };

    static void addProjectWork(const ProjectWork& w)
    {
        TestData::insert(QStringLiteral("Project Works"), {{"ProjectID", w.project},
                                                           {"SectionID", w.floor},
                                                           {"WorkID", w.work},
                                                           {"SlNo", 1},
                                                           {"Quantity", 10.0},
                                                           {"MarketRate", 77.0},
                                                           {"MRate", w.mRate},
                                                           {"LRate", w.lRate},
                                                           {"ERate", w.eRate},
                                                           {"OERate", w.oeRate},
                                                           {"MacPer", w.macPer},
                                                           {"ContPer", w.contPer},
                                                           {"WatPer", w.watPer},
                                                           {"OHPer", w.ohPer},
                                                           {"OESpec", "kept"}});
    }

    // The columns of a query's first row joined by "|" as their texts; "(none)"
    // without a row.
    static QString row(const QString& sql, std::initializer_list<db::Value> params = {})
    {
        db::Recordset rs;
        rs.open(sql, params);
        if (rs.eof())
            return QStringLiteral("(none)");
        QStringList out;
        for (int i = 0; i < rs.fieldCount(); ++i)
            out << rs.field(i).toString();
        return out.join(QLatin1Char('|'));
    }

    // Every row of a query, each as its columns joined by ":", joined by "|".
    static QString rows(const QString& sql, std::initializer_list<db::Value> params = {})
    {
        db::Recordset rs;
        rs.open(sql, params);
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cells << rs.field(i).toString();
            out << cells.join(QLatin1Char(':'));
        }
        return out.join(QLatin1Char('|'));
    }

    // The grid below its titles, a row as its cells joined by "|".
    static QStringList gridRows(const ui::FlexGrid& g)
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

    // The build-up as shown: A, B, C, Net, E, Net + E, F, ..., H, Net + ... + H, Total.
    static QStringList summary(RateAnalysisForm& f)
    {
        QStringList out;
        for (ui::TextBox* b : {&f.lblTot1, &f.lblTot2, &f.lblTot4, &f.lblTot, &f.txtMac1, &f.txtTMac,
                               &f.txtContigencies1, &f.txtTC, &f.txtWater1, &f.txtTW, &f.txtOH1, &f.txtTO, &f.lblTotN})
            out << b->Text();
        return out;
    }

    // One section of a window of analysis lines (the consumptions' too, whose controls
    // are named alike): its entry controls, grid, menu and total.
    struct Section {
        ui::ComboBox& item;
        ui::TextBox& qty;
        ui::CommandButton& add;
        ui::CommandButton& picker;
        ui::FlexGrid& grid;
        ui::TextBox& total;
        const char* menu;
        const char* edit;
        const char* update;
        const char* del;
        const char* delAll;
    };
    template <class Window>
    static Section sectionOf(Window& f, ResourceKind kind)
    {
        switch (kind) {
        case ResourceKind::Material:
            return {f.cmbMaterials, f.txtUM, f.cmdDown, f.cmdElipse, f.grd, f.lblTot1,
                    "mnuGrd", "mnuEdit", "mnuUpdate", "mnuDel", "mnuDelAll"};
        case ResourceKind::Labour:
            return {f.cmbLabours, f.txtUL, f.cmdDown2, f.cmdEllipse2, f.grd2, f.lblTot2,
                    "mnugrd2", "mnuEdit2", "mnuUpdate2", "mnuDel2", "mnuDelAll2"};
        case ResourceKind::Machine: break;
        }
        return {f.cmbMachines, f.txtUE, f.cmdDown3, f.cmdEllipse3, f.grd3, f.lblTot4,
                "mnuGrd3", "mnuEdit3", "mnuUpdate3", "mnuDel3", "mnuDelAll3"};
    }

    // Adds a line as a user does: the item picked from the list, the quantity typed
    // over what the box held, the add button clicked.
    static void addLine(RateAnalysisForm& f, ResourceKind kind, const QString& item, const QString& qty)
    {
        Section s = sectionOf(f, kind);
        if (!item.isEmpty())
            ui::choose(s.item, item);
        retype(s.qty, qty);
        ui::click(s.add);
    }

    // A left click on a grid's cell, which pops up the grid's menu, and the item
    // chosen from it; then the messages it shows, each with its answer.
    struct Answered {
        const char* prompt;
        int answer = ui::vbOK;
    };
    void chooseFromGridMenu(ui::FlexGrid& grid, int row, const char* item,
                            std::initializer_list<Answered> messages = {})
    {
        runtime.choosePopup(QString::fromLatin1(item));
        for (const Answered& m : messages)
            runtime.expectMessage(QString::fromLatin1(m.prompt), m.answer);
        ui::clickCell(grid, row, 1);
    }

    // Shows the master analysis with a work handed over (empty: none) and hands it to fn.
    void openMaster(const QString& pick, const std::function<void(frmRA&)>& fn)
    {
        gPickWork = pick;
        bool shown = false;
        runtime.onModal<frmRA>([&](frmRA& f) {
            shown = true;
            fn(f);
        });
        ui::form<frmRA>().showModal();
        EXPECT_TRUE(shown);
    }

    // Shows the project analysis of a work on a floor as the works grid of the floor
    // opens it: the labels set, then the window shown.
    void openProject(const QString& project, int floor, int work, const QString& name,
                     const std::function<void(frmRAEst&)>& fn)
    {
        auto& f = ui::form<frmRAEst>();
        f.lblrow.setCaption(QStringLiteral("4"));
        f.lblPID.setCaption(project);
        f.lblSID.setCaption(QString::number(floor));
        f.lblWorkID.setCaption(QString::number(work));
        f.lblWork.setCaption(name);
        f.lblUnit.setCaption(QStringLiteral("Cu.M"));
        f.lblTot3.setText(QStringLiteral("12.50"));
        bool shown = false;
        runtime.onModal<frmRAEst>([&](frmRAEst& g) {
            shown = true;
            fn(g);
        });
        f.showModal();
        EXPECT_TRUE(shown);
    }

    static QStringList titles(const ui::FlexGrid& g)
    {
        QStringList out;
        for (int c = 0; c < g.Cols(); ++c)
            out << g.TextMatrix(0, c);
        return out;
    }
};
