// The commands of the program's data environment, in SQLite. A select list never uses
// an alias it defines itself, so a computed column is written out in full (or taken
// from an inner select); two columns of one name get names of their own. An item
// entered twice on a work is two lines, so the lines of the several resource kinds are
// joined with UNION ALL. The one row of [Rates] is read as one value, so a file without
// it still prints its lines.
#include "engine/DataEnvironment.h"

namespace report {

namespace {

// A scalar subquery that yields the Rate1 of the first row of [Rates] by rowid. Limit 1 keeps it
// to one value when the table holds several rows. On an empty table it yields NULL, so FRate and
// ZRate, which multiply by it, come out NULL while the other columns still print.
const QString kRate1 = QStringLiteral("(select Rate1 from [Rates] order by rowid limit 1)");

// The store quantities of a project's materials: one select per kind of document, each
// with one quantity; `pending` adds the requested-not-ordered and ordered-not-received.
QString storeQuantities(bool pending)
{
    // One select of the union. Each field is an SQL expression put in place of one output column,
    // with "0" where that kind of document adds nothing, so every arm yields the same columns in
    // the same order, as UNION needs.
    struct Arm {
        const char* est;
        const char* req;
        const char* rec;
        const char* ord;
        const char* con;
        const char* pnd;
        const char* out;
        const char* from;
    };
    // The five arms read, in turn, the estimate, requests, purchases, orders and consumption. The
    // pnd and out columns carry signed parts. A request adds to QtyPnd and an order takes from it;
    // an order adds to QtyOut and a purchase takes from it. So the rows of one material, added up,
    // give requested less ordered and ordered less received.
    const Arm arms[] = {
        {"sum(B.Quantity*A.UMperUW)", "0", "0", "0", "0", "0", "0",
         "[Project Works] B, [WMaterials0] A, [Materials] C where A.WorkID=B.WorkID and "
         "A.MaterialID=C.MaterialID and A.ProjectID=B.ProjectID and A.SectionID=B.SectionID"},
        {"0", "sum(A.Quantity)", "0", "0", "0", "sum(A.Quantity)", "0",
         "[PReq Details] A, [Materials] C, [PReq] B where A.ProjectID=B.ProjectID and A.PReqID=B.PReqID and "
         "A.MaterialID=C.MaterialID"},
        {"0", "0", "sum(A.Quantity)", "0", "0", "0", "0-sum(A.Quantity)",
         "[Purchase Details] A, [Materials] C, [Purchase] B where A.ProjectID=B.ProjectID and "
         "A.PurchaseID=B.PurchaseID and A.MaterialID=C.MaterialID"},
        {"0", "0", "0", "sum(A.Quantity)", "0", "0-sum(A.Quantity)", "sum(A.Quantity)",
         "[PO Details] A, [Materials] C, [PO] B where A.ProjectID=B.ProjectID and A.POID=B.POID and "
         "A.MaterialID=C.MaterialID"},
        {"0", "0", "0", "0", "sum(A.UMperUW)", "0", "0",
         "[Project Works1] B, [WMaterials1] A, [Materials] C where A.ProjectID=B.ProjectID and "
         "A.WorkID=B.WorkID and A.MaterialID=C.MaterialID and A.SectionID=B.SectionID"},
    };
    QStringList selects;
    for (const Arm& a : arms) {
        // %3 and %5 are put in parentheses in QtyBal so that a whole expression is subtracted. For
        // the purchase arm QtyBal is (sum(A.Quantity))-(0), the purchased quantity. For the
        // consumption arm it is (0)-(sum(A.UMperUW)), the negative of what was used.
        QString s = QStringLiteral("select A.ProjectID as ProjectID, C.MaterialID as MaterialID, %1 as QtyEst, "
                                   "%2 as QtyReq, %3 as QtyRec, %4 as QtyOrd, %5 as QtyCon, (%3)-(%5) as QtyBal")
                        .arg(QLatin1String(a.est), QLatin1String(a.req), QLatin1String(a.rec), QLatin1String(a.ord),
                             QLatin1String(a.con));
        // Only the pending variant adds these two columns, so the two store commands differ in
        // their quantity level by QtyPnd and QtyOut alone.
        if (pending) s += QStringLiteral(", %1 as QtyPnd, %2 as QtyOut").arg(QLatin1String(a.pnd), QLatin1String(a.out));
        // Each arm gives one row per project and material, since it groups by ProjectID and
        // MaterialID.
        s += QStringLiteral(" from %1 group by A.ProjectID, C.MaterialID").arg(QLatin1String(a.from));
        selects << s;
    }
    return selects.join(QStringLiteral(" UNION "));
}

// Each material of a project once: estimated, requested, received or ordered.
const QString kProjectMaterials = QStringLiteral(
    "select A.ProjectID as ProjectID, B.MaterialID as MaterialID, C.[Desc] as [Desc], C.Unit as Unit "
    "from [Project Works] A, [WMaterials0] B, [Materials] C where A.WorkID=B.WorkID and "
    "B.MaterialID=C.MaterialID and A.ProjectID=B.ProjectID "
    "UNION select A.ProjectID, A.MaterialID, C.[Desc], C.Unit from [PReq Details] A, [Materials] C, [PReq] B "
    "where A.ProjectID=B.ProjectID and A.PReqID=B.PReqID and A.MaterialID=C.MaterialID "
    "UNION select A.ProjectID, A.MaterialID, C.[Desc], C.Unit from [Purchase Details] A, [Materials] C, "
    "[Purchase] B where A.ProjectID=B.ProjectID and A.PurchaseID=B.PurchaseID and A.MaterialID=C.MaterialID "
    "UNION select A.ProjectID, A.MaterialID, C.[Desc], C.Unit from [PO Details] A, [Materials] C, [PO] B "
    "where A.ProjectID=B.ProjectID and A.POID=B.POID and A.MaterialID=C.MaterialID");

// Builds three levels: every project, then each material of that project related by ProjectID,
// then the quantity rows of that material related by ProjectID and MaterialID. The command takes
// no parameter. Each level lists ProjectID as narrowBy, so a showing can bind one project and read
// only its rows.
DECommand storeCommand(const QString& top, const QString& materials, const QString& quantities, bool pending)
{
    // The narrowBy list given to all three levels.
    const QStringList project{QStringLiteral("ProjectID")};
    return {top,
            {{top, QStringLiteral("select * from [Projects]"), -1, {}, {}, project},
             {materials, kProjectMaterials, 0, {{"ProjectID", "ProjectID"}}, {}, project},
             {quantities, storeQuantities(pending), 1, {{"ProjectID", "ProjectID"}, {"MaterialID", "MaterialID"}}, {},
              project}},
            false};
}

// The work on each floor with its stored build-up, in total and per unit.
QString floorWorks()
{
    // The rates are built up step by step, each from the one before, and the Q forms multiply the
    // per-unit parts by Quantity. With MRate 10, LRate 5, ERate 2, OERate 3, Mac 1, Cont 2 and
    // Quantity 4: JRate 17, SubTotRate 20, QSubTotRate 80, TMac 21, QTMac 84, TCont 23 and QTCont
    // 92.
    const QString j = QStringLiteral("(A.MRate+A.LRate+A.ERate)");
    const QString sub = QStringLiteral("(%1+A.OERate)").arg(j);
    const QString qsub = QStringLiteral("(A.Quantity*%1)").arg(sub);
    const QString tmac = QStringLiteral("(%1+A.Mac)").arg(sub);
    const QString qtmac = QStringLiteral("(%1+A.Quantity*A.Mac)").arg(qsub);
    const QString tcont = QStringLiteral("(%1+A.Cont)").arg(tmac);
    const QString qtcont = QStringLiteral("(%1+A.Quantity*A.Cont)").arg(qtmac);
    // %7 and %8 each appear twice, so TWat and QTWat reuse the TCont expressions and add Wat. No
    // column of [Projects] C is selected, but its inner join keeps only the works whose ProjectID
    // is found there.
    return QStringLiteral(
               "select D.SectionName as SectionName, A.ProjectID as ProjectID, A.SectionID as SectionID, "
               "A.WorkID as WorkID, B.TypeID as TypeID, A.WorkDescription as WorkDescription, "
               "A.Quantity as Quantity, A.TEFRate as TEFRate, A.OERate as OERate, A.CP as CP, A.MacPer as MacPer, "
               "A.Mac as Mac, A.ContPer as ContPer, A.Cont as Cont, A.WatPer as WatPer, A.Wat as Wat, "
               "A.OHPer as OHPer, A.OH as OH, A.OESpec as OESpec, B.Unit as Unit, D.LMargin as LMargin, "
               "%1 as Rate1, %2 as JRate, A.Quantity*A.OERate as QOERate, A.Quantity*%2 as QJRate, "
               "%3 as SubTotRate, %4 as QSubTotRate, A.Quantity*A.Mac as QMac, A.Quantity*A.Cont as QCont, "
               "A.Quantity*A.Wat as QWat, A.Quantity*A.OH as QOH, A.Quantity*A.MLRate as QTEFRate, "
               "%5 as TMac, %6 as QTMac, %7 as TCont, %8 as QTCont, %7+A.Wat as TWat, %8+A.Quantity*A.Wat as QTWat "
               "from [Project Works] A, [Works] B, [Projects] C, [Sections] D where A.WorkID=B.WorkID and "
               "A.ProjectID=C.ProjectID and D.SectionID=A.SectionID order by D.SectionID")
        .arg(kRate1, j, sub, qsub, tmac, qtmac, tcont, qtcont);
}

// A work's lines of one resource kind at the project's rates; labours add the floor's
// labour margin.
QString floorLines(const char* resource, const char* id, const char* lines, const char* per,
                   const char* projectRates, const char* rate, bool labour)
{
    // The rate comes from the project's own rate table F, matched by the resource's id and by
    // ProjectID, not from the resource master. Only labour joins [Sections] D, to read the floor's
    // LMargin; other kinds take 0 as LM.
    const QString inner =
        QStringLiteral("select A.%2 as ID, A.[Desc] as [Desc], A.Unit as Unit, F.%6 as Rate, B.WorkID as WorkID, "
                       "B.%4 as UperUW, C.ProjectID as ProjectID, C.SectionID as SectionID, "
                       "C.Quantity as Quantity, %7 as LM, %8 as Rate1 from [%1] A, [%3] B, [Project Works] C, "
                       "[%5] F%9 where A.%2=B.%2 and B.WorkID=C.WorkID and A.%2=F.%2 and C.ProjectID=F.ProjectID "
                       "and C.ProjectID=B.ProjectID and C.SectionID=B.SectionID%10")
            .arg(QLatin1String(resource), QLatin1String(id), QLatin1String(lines), QLatin1String(per),
                 QLatin1String(projectRates), QLatin1String(rate),
                 labour ? QStringLiteral("D.LMargin") : QStringLiteral("0"), kRate1,
                 labour ? QStringLiteral(", [Sections] D") : QString(),
                 labour ? QStringLiteral(" and C.SectionID=D.SectionID") : QString());
    // Each layer is wrapped around the one before, because a select list cannot use the aliases it
    // defines itself. With Rate 50, UperUW 0.2 and Quantity 10, this layer gives URate 10, TQty 2
    // and TRate 100.
    const QString amounts = QStringLiteral("select ID, [Desc], Unit, Rate, WorkID, UperUW, Rate*UperUW as URate, "
                                           "ProjectID, SectionID, Quantity, Quantity*UperUW as TQty, "
                                           "Quantity*UperUW*Rate as TRate, LM, Rate1 from (%1)")
                                .arg(inner);
    // The labour margin is a percentage of TRate. With TRate 100 and LM 15, NRate is 15 and XRate
    // is 115. Other kinds get NRate 0, so their XRate equals TRate.
    const QString nrate = labour ? QStringLiteral("TRate*LM/100") : QStringLiteral("0");
    const QString totals = QStringLiteral("select ID, [Desc], Unit, Rate, WorkID, UperUW, URate, ProjectID, SectionID, "
                                          "Quantity, TQty, TRate, %1 as NRate, TRate+%1 as XRate, Rate1 from (%2)")
                               .arg(nrate, amounts);
    // Rate1 is applied as a percentage on top of XRate. With XRate 115 and Rate1 10, FRate is 11.5
    // and ZRate is 126.5.
    return QStringLiteral("select ID, [Desc], Unit, Rate, WorkID, UperUW, URate, ProjectID, SectionID, Quantity, "
                          "TQty, TRate, NRate, XRate, XRate*Rate1/100 as FRate, XRate+XRate*Rate1/100 as ZRate "
                          "from (%1)")
        .arg(totals);
}

// A master work's lines of one resource kind with the work's stored build-up.
QString masterLines(const char* resource, const char* id, const char* lines, const char* per, const char* rate)
{
    // The work's stored total of MRate, LRate, ERate and OERate. TMac, TCont, TWat and TOH each
    // add one more stored amount to it. Amt is the resource's master rate times its quantity per
    // unit of work.
    const QString x = QStringLiteral("(C.MRate+C.LRate+C.ERate+C.OERate)");
    return QStringLiteral(
               "select C.TypeID as TypeID, D.TypeName as Tname, A.%2 as ID, A.[Desc] as [Desc], A.Unit as [A.Unit], "
               "A.%5 as Rate, B.%4 as UU, C.WorkID as WorkID, C.WorkName as WorkName, C.Unit as [C.Unit], "
               "A.%5*B.%4 as Amt, C.LRate as LRate, C.OERate as OERate, %6 as XRate, C.MacPer as MacPer, "
               "C.Mac as Mac, C.ContPer as ContPer, C.Cont as Cont, C.WatPer as WatPer, C.Wat as Wat, "
               "C.OHPer as OHPer, C.OH as OH, C.TEFRate as TEFRate, %6+C.Mac as TMac, %6+C.Mac+C.Cont as TCont, "
               "%6+C.Mac+C.Cont+C.Wat as TWat, %6+C.Mac+C.Cont+C.Wat+C.OH as TOH, C.MLRate as MLRate, "
               "C.OESpec as OESpec from [%1] A, [%3] B, [Works] C, [Work Types] D where A.%2=B.%2 and "
               "B.WorkID=C.WorkID and C.TypeID=D.TypeID")
        .arg(QLatin1String(resource), QLatin1String(id), QLatin1String(lines), QLatin1String(per),
             QLatin1String(rate), x);
}

// The commands run for one project take it as "?1" in every level, so each level reads
// only that project's rows.

// The levels above the lines of the estimate (measured: false) or of the measurement
// book (true): the project, its work types, its works, each work on each floor.
std::vector<DELevel> projectLevels(bool measured, const QStringList& aliases)
{
    // "1" reads the measurement book tables ([TPWork Types1], [TP Works1], [Project Works1]), and
    // an empty string reads the estimate's tables. Every level filters ProjectID=?1, and the four
    // levels chain parent 0, 1, 2, so `aliases` needs at least four names.
    const QString n = measured ? QStringLiteral("1") : QString();
    return {{aliases[0], QStringLiteral("select * from [Projects] where ProjectID=?1"), -1, {}, {}, {}},
            {aliases[1],
             QStringLiteral("select A.ProjectID as ProjectID, B.TypeID as TypeID, B.TypeName as TypeName, "
                            "B.Description as Description, B.CatID as CatID from [TPWork Types%1] A, [Work Types] B "
                            "where A.TypeID=B.TypeID and A.ProjectID=?1 order by A.TypeID")
                 .arg(n),
             0, {{"ProjectID", "ProjectID"}}, {}, {}},
            {aliases[2],
             QStringLiteral("select A.ProjectID as ProjectID, A.WorkID as WorkID, A.SlNo as SlNo, "
                            "A.WorkDescription as WorkDescription, B.TypeID as TypeID, B.Unit as Unit, "
                            "B.WorkName as WorkName from [TP Works%1] A, [Works] B where A.WorkID=B.WorkID "
                            "and A.ProjectID=?1 order by A.SlNo")
                 .arg(n),
             1, {{"ProjectID", "ProjectID"}, {"TypeID", "TypeID"}}, {}, {}},
            {aliases[3],
             QStringLiteral("select D.SectionName as SectionName, A.ProjectID as ProjectID, A.SectionID as SectionID, "
                            "A.WorkID as WorkID, A.WorkDescription as WorkDescription, A.Quantity as Quantity, "
                            "B.Unit as Unit, D.LMargin as LMargin, %2 as Rate1 from [Project Works%1] A, [Works] B, "
                            "[Sections] D where A.WorkID=B.WorkID and D.SectionID=A.SectionID and A.ProjectID=?1 "
                            "order by D.SectionID")
                 .arg(n, kRate1),
             2, {{"ProjectID", "ProjectID"}, {"WorkID", "WorkID"}}, {}, {}}};
}

// Per resource of a work's analysis on a floor: the quantity analysed per unit, the
// consumption recorded per unit of measured work (divided by 1 when nothing is
// measured) and their difference. A resource consumed but not analysed is left out.
QString comparedLines(const char* resource, const char* id, const char* per, bool withId)
{
    // `consumed` names the summed consumption column: "UMperUW" gives "umperuw1". The analysed
    // quantity is named uperuw1 for every kind.
    const QString r = QLatin1String(resource), i = QLatin1String(id), u = QLatin1String(per);
    const QString consumed = u.toLower() + u'1';
    const QString perMeasured =
        QStringLiteral("st.%1/(case when st.qty2=0 or st.qty2 is null then 1 else st.qty2 end)").arg(consumed);
    // The analysis comes from the W…0 table and is left-joined to the W…1 consumptions, so an
    // analysed resource with no consumption sums to 0. Each analysis row is then joined to its
    // work's estimated quantity (qty1). The measured quantity (qty2) comes through a left join and
    // is NULL when the work was not measured. With uperuw1 0.5, consumption 6 and qty2 10: uperuw2
    // is 0.6 and uperuw3 is -0.1.
    return QStringLiteral(
               "select %1st.*, %2 as uperuw2, st.uperuw1-%2 as uperuw3 from (select k.*, l.qty1 as qty1, "
               "l.qty2 as qty2 from (select z.*, j.[Desc] as [desc], j.Unit as unit from [%3] j join "
               "(select a.WorkID as workid, a.%5 as uperuw1, a.%4 as %6, a.ProjectID as projectid, "
               "a.SectionID as sectionid, sum(coalesce(b.%5, 0)) as %7 from [W%3%8] a left join [W%3%9] b "
               "on a.%4=b.%4 and a.SectionID=b.SectionID and a.WorkID=b.WorkID and a.ProjectID=b.ProjectID "
               "where a.ProjectID=?1 group by a.ProjectID, a.SectionID, a.WorkID, a.%4, a.%5) z "
               "on j.%4=z.%6) k join (select w1.Quantity as qty1, w1.ProjectID as projectid, w1.WorkID as workid, "
               "w1.SectionID as sectionid, w2.Quantity as qty2 from [Project Works] w1 left join [Project Works1] w2 "
               "on w1.ProjectID=w2.ProjectID and w1.WorkID=w2.WorkID and w1.SectionID=w2.SectionID "
               "where w1.ProjectID=?1) l on k.projectid=l.projectid and k.workid=l.workid and "
               "k.sectionid=l.sectionid) st")
        .arg(withId ? QStringLiteral("st.%1 as id, ").arg(i.toLower()) : QString(), perMeasured, r, i, u, i.toLower(),
             consumed, QStringLiteral("0"), QStringLiteral("1"));
}

// Puts the compared lines under the estimate's floor-work level. The command is a parameter
// command, so every "?1" takes the one project.
DECommand comparison(const QString& name, const QString& lines)
{
    const QStringList aliases{name, name + u'2', name + u'3', name + u'4', name + u'5'};
    std::vector<DELevel> levels = projectLevels(false, aliases);
    // The child columns are the lower-case names that comparedLines gives its columns.
    levels.push_back({aliases[4], lines, 3,
                      {{"ProjectID", "projectid"}, {"SectionID", "sectionid"}, {"WorkID", "workid"}}, {}, {}});
    return {name, std::move(levels), true};
}

// One consumption recorded on a measured work, at the rate stored with it; labours add
// the floor's labour margin. The quantity per unit of work is the consumption itself
// when the work's measured quantity is 0 or missing.
QString consumptions(const char* resource, const char* id, const char* lines, const char* per, const char* rate,
                     bool labour)
{
    // The rate is the one stored with the consumption line B. TQty is the quantity consumed, and
    // Quantity is the measured quantity of the work on that floor. [Sections] D is joined for
    // every kind, but only labour reads its LMargin.
    const QString inner =
        QStringLiteral("select B.CDate as CDate, A.%2 as ID, A.[Desc] as [Desc], A.Unit as Unit, B.%5 as Rate, "
                       "B.WorkID as WorkID, C.ProjectID as ProjectID, C.SectionID as SectionID, "
                       "C.Quantity as Quantity, B.%4 as TQty, %6 as LM, %7 as Rate1 from [%1] A, [%3] B, "
                       "[Project Works1] C, [Sections] D where A.%2=B.%2 and B.ProjectID=C.ProjectID and "
                       "B.SectionID=C.SectionID and B.WorkID=C.WorkID and C.SectionID=D.SectionID and "
                       "C.ProjectID=?1")
            .arg(QLatin1String(resource), QLatin1String(id), QLatin1String(lines), QLatin1String(per),
                 QLatin1String(rate), labour ? QStringLiteral("D.LMargin") : QStringLiteral("0"), kRate1);
    // With TQty 6 and Quantity 4, UperUW is 1.5. When Quantity is 0 or NULL, UperUW is 6. TRate is
    // TQty times Rate, and it does not depend on UperUW.
    const QString amounts =
        QStringLiteral("select CDate, ID, [Desc], Unit, Rate, WorkID, "
                       "(case when coalesce(Quantity, 0)=0 then TQty else TQty/Quantity end) as UperUW, ProjectID, "
                       "SectionID, Quantity, TQty, TQty*Rate as TRate, LM, Rate1 from (%1)")
            .arg(inner);
    const QString nrate = labour ? QStringLiteral("TRate*LM/100") : QStringLiteral("0");
    // URate is worked out one layer up, because UperUW is only an alias in the layer below.
    const QString totals = QStringLiteral("select CDate, ID, [Desc], Unit, Rate, WorkID, UperUW, Rate*UperUW as URate, "
                                          "ProjectID, SectionID, Quantity, TQty, TRate, %1 as NRate, TRate+%1 as XRate, "
                                          "Rate1 from (%2)")
                               .arg(nrate, amounts);
    // FRate and ZRate follow the same Rate1 percentage as in floorLines.
    return QStringLiteral("select CDate, ID, [Desc], Unit, Rate, WorkID, UperUW, URate, ProjectID, SectionID, Quantity, "
                          "TQty, TRate, NRate, XRate, XRate*Rate1/100 as FRate, XRate+XRate*Rate1/100 as ZRate "
                          "from (%1)")
        .arg(totals);
}

// Per party with documents in the project and found in its master: the sum of its
// documents' net and, taken apart so that neither multiplies the other, the sum of its
// payments in the project under its own account type (Null when there are none).
DECommand paymentStatus(const QString& name, const QString& detail, const char* documents, const char* partyID,
                        const char* master, const char* accountType)
{
    // The inner join to the master drops any party whose id the master lacks. When P has no row,
    // paid is NULL, so stat (totamt less paid) is NULL too, not totamt.
    const QString sql =
        QStringLiteral("select D.ProjectID as ProjectID, D.%2 as %2, M.CName as CName, D.totamt as totamt, "
                       "P.paid as totamtpayed, D.totamt-P.paid as stat from (select ProjectID, %2, sum(Net) as totamt "
                       "from [%1] where ProjectID=?1 group by ProjectID, %2) D join [%3] M on M.%2=D.%2 "
                       "left join (select AccountID, sum(Amount) as paid from [Payments] where ProjectID=?1 and "
                       "AccountType='%4' group by AccountID) P on P.AccountID=D.%2 order by D.ProjectID, D.%2, M.CName")
            .arg(QLatin1String(documents), QLatin1String(partyID), QLatin1String(master), QLatin1String(accountType));
    // The top level has no SQL: it is a grouping with one row per distinct ProjectID of the detail
    // level. The detail therefore lists no relate pairs, as it relates to the top by those
    // computeBy columns.
    return {name,
            {{name, {}, -1, {}, {QStringLiteral("ProjectID")}, {}}, {detail, sql, 0, {}, {}, {}}},
            true};
}

// The narrowBy lists below let a showing of a command that takes no parameter bind a project, a
// work or a floor's work, so each level reads only the rows it prints.
std::vector<DECommand> catalogue()
{
    const QStringList project{QStringLiteral("ProjectID")};
    const QStringList work{QStringLiteral("ProjectID"), QStringLiteral("WorkID")};
    const QStringList floorWork{QStringLiteral("ProjectID"), QStringLiteral("SectionID"), QStringLiteral("WorkID")};
    const QStringList masterWork{QStringLiteral("WorkID")};

    std::vector<DECommand> c;
    // The two store commands differ only in their level names and in whether the quantity level
    // carries QtyPnd and QtyOut.
    c.push_back(storeCommand(QStringLiteral("cmdMS1"), QStringLiteral("cmdMS2"), QStringLiteral("cmdMS3"), false));
    c.push_back(storeCommand(QStringLiteral("cmdReqPending1"), QStringLiteral("cmdReqPending2"),
                             QStringLiteral("cmdReqPending3"), true));

    // The order by at the end sorts the whole union by ID, not only the last select. Labour reads
    // its project Wage rather than a Rate column.
    const QString lines =
        floorLines("Materials", "MaterialID", "WMaterials0", "UMperUW", "PMaterials", "Rate", false) +
        QStringLiteral(" UNION ALL ") +
        floorLines("Labours", "LabourID", "WLabours0", "ULperUW", "PLabours", "Wage", true) +
        QStringLiteral(" UNION ALL ") +
        floorLines("Machines", "MID", "WMachines0", "UEperUW", "PMachines", "Rate", false) +
        QStringLiteral(" order by ID");
    // This command takes no parameter, so each level reads every project's rows unless a showing
    // narrows them. The levels relate in turn by ProjectID, then by ProjectID and TypeID, then by
    // ProjectID and WorkID, and last by ProjectID, SectionID and WorkID.
    c.push_back({QStringLiteral("cmdML1esc"),
                 {{QStringLiteral("cmdML1esc"), QStringLiteral("select ProjectID, ProjectName, doe from [Projects]"), -1,
                   {}, {}, project},
                  {QStringLiteral("cmdML2esc"),
                   QStringLiteral("select A.ProjectID as ProjectID, B.TypeID as TypeID, B.CatID as CatID, "
                                  "B.TypeName as TypeName from [TPWork Types] A, [Work Types] B "
                                  "where A.TypeID=B.TypeID order by B.CatID, A.TypeID"),
                   0, {{"ProjectID", "ProjectID"}}, {}, project},
                  {QStringLiteral("cmdML3esc"),
                   QStringLiteral("select A.ProjectID as ProjectID, A.WorkID as WorkID, A.SlNo as SlNo, "
                                  "B.TypeID as TypeID, B.Unit as Unit, B.WorkName as Workname from [TP Works] A, "
                                  "[Works] B where A.WorkID=B.WorkID order by A.SlNo"),
                   1, {{"ProjectID", "ProjectID"}, {"TypeID", "TypeID"}}, {}, work},
                  {QStringLiteral("cmdML4esc"), floorWorks(), 2, {{"ProjectID", "ProjectID"}, {"WorkID", "WorkID"}}, {},
                   floorWork},
                  {QStringLiteral("cmdML5esc"), lines, 3,
                   {{"ProjectID", "ProjectID"}, {"SectionID", "SectionID"}, {"WorkID", "WorkID"}}, {}, floorWork}},
                 false});

    // The master lines of all three kinds as one level, sorted by type, then work, then resource
    // id.
    const QString master = masterLines("Materials", "MaterialID", "WMaterials", "UMperUW", "Rate") +
                           QStringLiteral(" UNION ALL ") +
                           masterLines("Labours", "LabourID", "WLabours", "ULperUW", "Wage") +
                           QStringLiteral(" UNION ALL ") +
                           masterLines("Machines", "MID", "WMachines", "UEperUW", "Rate") +
                           QStringLiteral(" order by TypeID, WorkID, ID");
    // A single level whose alias differs from the command's name. Its table is therefore
    // "de1_cmdRAesc", and a showing can narrow it by WorkID.
    c.push_back({QStringLiteral("cmdRAesc_Grouping"), {{QStringLiteral("cmdRAesc"), master, -1, {}, {}, masterWork}},
                 false});

    // Each of these two reads one kind only, so it needs no id column to sort a union by.
    c.push_back(comparison(QStringLiteral("cmdMcmp"), comparedLines("Materials", "MaterialID", "UMperUW", false)));
    c.push_back(comparison(QStringLiteral("cmdLcmp"), comparedLines("Labours", "LabourID", "ULperUW", false)));
    // an analysis line of each kind is one line, whatever its figures
    c.push_back(comparison(QStringLiteral("cmdMLcmp"),
                           comparedLines("Materials", "MaterialID", "UMperUW", true) + QStringLiteral(" UNION ALL ") +
                               comparedLines("Labours", "LabourID", "ULperUW", true) + QStringLiteral(" UNION ALL ") +
                               comparedLines("Machines", "MID", "UEperUW", true) + QStringLiteral(" order by id")));

    // a consumption entered twice is two consumptions
    const QStringList mb{QStringLiteral("cmdMLMB1"), QStringLiteral("cmdMLMB2"), QStringLiteral("cmdMLMB3"),
                         QStringLiteral("cmdMLMB4"), QStringLiteral("cmdMLMB5")};
    // The measurement book's four levels take the same aliases as the consumption level's parents.
    std::vector<DELevel> mbLevels = projectLevels(true, mb);
    // The consumptions of all three kinds sit under each floor work, related by ProjectID,
    // SectionID and WorkID.
    mbLevels.push_back({mb[4],
                        consumptions("Materials", "MaterialID", "WMaterials1", "UMperUW", "Rate", false) +
                            QStringLiteral(" UNION ALL ") +
                            consumptions("Labours", "LabourID", "WLabours1", "ULperUW", "Wage", true) +
                            QStringLiteral(" UNION ALL ") +
                            consumptions("Machines", "MID", "WMachines1", "UEperUW", "Rate", false) +
                            QStringLiteral(" order by ID"),
                        3, {{"ProjectID", "ProjectID"}, {"SectionID", "SectionID"}, {"WorkID", "WorkID"}}, {}, {}});
    // The command is named after its top level and takes the project as its one parameter.
    c.push_back({mb[0], std::move(mbLevels), true});

    // Purchases are totalled by supplier. The payments are picked by the account type text
    // "Suppliers".
    c.push_back(paymentStatus(QStringLiteral("cmdStat1_Grouping"), QStringLiteral("cmdStat1"), "Purchase", "SupplierID",
                              "Suppliers", "Suppliers"));
    // CB and SB documents are both totalled by contractor against the contractors' payments.
    c.push_back(paymentStatus(QStringLiteral("cmdStat2_Grouping"), QStringLiteral("cmdStat2"), "CB", "ContractorID",
                              "Contractors", "Contractors"));
    c.push_back(paymentStatus(QStringLiteral("cmdStat3_Grouping"), QStringLiteral("cmdStat3"), "SB", "ContractorID",
                              "Contractors", "Contractors"));
    return c;
}

} // namespace

// The function-local static builds the catalogue and its SQL texts on the first call only, and
// each later call returns the same environment.
DataEnvironment& de1()
{
    static DataEnvironment environment(catalogue());
    return environment;
}

} // namespace report
