/*
 * Defines every table of the data file in code and turns that definition into SQLite statements.
 * Column types become TEXT, INTEGER or REAL with named CHECK constraints; indexes get generated
 * names, and AFTER DELETE triggers remove detail lines and a project's rows. schema() builds the
 * definition once, and findTable and the TableDef helpers look it up. createDataFile builds a new
 * file at a temporary path in one transaction, then renames it into place. upgradeSchema brings an
 * older file forward under the write lock: it adds missing tables and columns, rebuilds tables of
 * files before version 2, and makes indexes and triggers again.
 */
#include "core/db/Internal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sodium.h>
#include <fcntl.h>
#include <unistd.h>

namespace db {

namespace {

using enum ColumnType;
// Given after a size of 0 in a column entry, it makes a number column take DEFAULT 0 in columnSql.
constexpr bool Zero = true;

// The text is split on commas with no trimming, so column lists must have no spaces after the
// commas. The name stays empty until Builder::add assigns one.
IndexDef unique(const char* cols)
{
    return IndexDef{QString(), QString::fromLatin1(cols).split(QLatin1Char(',')), true};
}

IndexDef plain(const char* cols)
{
    return IndexDef{QString(), QString::fromLatin1(cols).split(QLatin1Char(',')), false};
}

// Collects tables in the order they are added. Each index name is derived from its table's name
// and its position in that table's list.
struct Builder {
    std::vector<TableDef> tables;

    void add(const char* name, std::vector<ColumnDef> columns, std::vector<IndexDef> indexes)
    {
        TableDef t;
        t.name = QString::fromLatin1(name);
        for (ColumnDef& c : columns) {
            // Every YesNo column gets the zero default, whatever its entry says.
            if (c.type == YesNo)
                c.defaultZero = true;    // a row added without the flag holds false
        }
        t.columns = std::move(columns);
        // Index names are "ix_<table, spaces as underscores>_<position from 1>", e.g. the first
        // index of "AB Details" is ix_AB_Details_1. Moving an index within its list changes its
        // name. On an existing file, createIndexSql's IF NOT EXISTS would then make it again under
        // the new name.
        QString base = t.name;
        base.replace(QLatin1Char(' '), QLatin1Char('_'));
        int n = 0;
        for (IndexDef& ix : indexes)
            ix.name = QStringLiteral("ix_%1_%2").arg(base).arg(++n);
        t.indexes = std::move(indexes);
        tables.push_back(std::move(t));
    }
};

// Every table of the data file, alphabetical, columns in their table order.
std::vector<TableDef> buildSchema()
{
    Builder b;
    auto add = [&b](const char* name, std::vector<ColumnDef> columns, std::vector<IndexDef> indexes) {
        b.add(name, std::move(columns), std::move(indexes));
    };
    // Each entry gives the table name, its columns as {name, type, text size} (size 0 or none
    // means no limit), and its indexes. Names are stored as written, and lookups match them in any
    // letter case.
    add("AB", {
        {"SBID", Long}, {"BillNo", Text, 50}, {"Login", Text, 50}, {"ProjectID", Text, 50},
        {"SectionID", Long}, {"ContractorID", Text, 50}, {"SBDate", Date}, {"Tot", Double},
        {"DED", Double}, {"Tax", Double}, {"RT", Double}, {"Net", Double}, {"Ad", Double},
        {"REM", Memo}, {"TotPre", Double}, {"DEDPre", Double}, {"TaxPre", Double}, {"RTPre", Double},
        {"NetPre", Double}, {"AdPre", Double}, {"TenderID", Text, 50}, {"EngineerID", Text, 50},
        {"WOID", Long}
    }, {unique("ProjectID,SBID"), plain("ProjectID,ContractorID")});
    add("AB Details", {
        {"ProjectID", Text, 50}, {"SBID", Long}, {"SlNo", Long}, {"Dt", Date}, {"ID", Long},
        {"Desc", Text, 50}, {"Unit", Text, 50}, {"Quantity", Double}, {"Rate", Double},
        {"Tax", Double}, {"Amount", Double}
    }, {unique("ProjectID,SBID,SlNo")});
    add("CB", {
        {"CBID", Long}, {"billno", Text, 50}, {"login", Text, 50}, {"ProjectID", Text, 50},
        {"SectionID", Long}, {"ContractorID", Text, 50}, {"TenderID", Text, 50}, {"CBDate", Date},
        {"Tot", Double}, {"DED", Double}, {"Tax", Double}, {"RT", Double}, {"Net", Double},
        {"Ad", Double}, {"SUR", Double}, {"Advance", Double}, {"WC", Double}, {"TDSper", Double},
        {"SURper", Double}, {"WCper", Double}, {"rem", Memo}, {"TotPre", Double}, {"DEDPre", Double},
        {"TaxPre", Double}, {"RTPre", Double}, {"NetPre", Double}, {"AdPre", Double},
        {"SURPre", Double}, {"AdvancePre", Double}, {"WCPre", Double}, {"EngineerID", Text, 50},
        {"WOID", Long}
    }, {unique("ProjectID,CBID"), plain("ProjectID,ContractorID")});
    add("CB Details", {
        {"ProjectID", Text, 50}, {"TenderID", Text, 50}, {"CBID", Long}, {"SlNo", Long},
        {"WorkID", Long}, {"QtyMes", Double}, {"QtyPre", Double}, {"Quantity", Double},
        {"Rate", Double}, {"RQuantity", Double}, {"RRate", Double}, {"AmtPre", Double},
        {"Amount", Double}
    }, {unique("ProjectID,CBID,SlNo")});
    // No index; it starts with one seeded row (see seedStatements).
    add("cnt", {
        {"Title", YesNo}, {"PerCost", YesNo}, {"TypeDesc", YesNo}, {"Clr", YesNo}, {"Header", YesNo},
        {"cat", YesNo}, {"clientinfo", YesNo}, {"WName", YesNo}, {"LH", YesNo}, {"noLines", YesNo},
        {"noOuterBox", YesNo}, {"bgClr", Long}, {"lisensedTo", Text, 255}, {"ph1", Text, 255},
        {"ph2", Text, 255}, {"ph3", Text, 255}, {"ph4", Text, 255}, {"pf1", Text, 255},
        {"pf2", Text, 255}, {"CName", Text, 255}, {"address", Text, 255}, {"pin", Text, 255},
        {"phone", Text, 255}, {"email", Text, 255}
    }, {});
    add("Concretes", {
        {"StructureID", Long}, {"Desc", Text, 50}, {"SR", Double}
    }, {unique("StructureID")});
    add("Contractors", {
        {"ContractorID", Text, 50}, {"CName", Text, 50}, {"Address", Memo}, {"City", Text, 50},
        {"PIN", Text, 50}, {"Phone", Text, 50}, {"Fax", Text, 50}, {"Email", Text, 100},
        {"Due", Double}, {"Discontinued", YesNo}
    }, {unique("ContractorID")});
    add("CRates", {
        {"ContractorID", Text, 50}, {"WorkID", Long}, {"ItemRate", Double}, {"LRate", Double}
    }, {plain("ContractorID,WorkID")});
    add("Customers", {
        {"CustomerID", Text, 50}, {"CName", Text, 50}, {"Address", Memo}, {"City", Text, 50},
        {"PIN", Text, 50}, {"Phone", Text, 50}, {"Fax", Text, 50}, {"Email", Text, 100},
        {"Due", Double}
    }, {unique("CustomerID")});
    add("Engineers", {
        {"EngineerID", Text, 50}, {"CName", Text, 50}, {"Address", Memo}, {"City", Text, 50},
        {"PIN", Text, 50}, {"Phone", Text, 50}, {"Fax", Text, 50}, {"Email", Text, 100},
        {"Due", Double}
    }, {unique("EngineerID")});
    add("Floorings", {
        {"fType", Long}, {"Desc", Text, 50}
    }, {unique("fType")});
    add("Frames", {
        {"fType", Long}, {"Desc", Text, 50}
    }, {unique("fType")});
    add("Labours", {
        {"LabourID", Long}, {"Desc", Text, 50}, {"Unit", Text, 50}, {"Wage", Double}, {"dt", Date}
    }, {unique("LabourID")});
    add("login", {
        {"UID", Text, 255}, {"PWD", Text, 255}, {"projects", YesNo}, {"masters", YesNo},
        {"purchase", YesNo}, {"reports", YesNo}, {"reprints", YesNo}, {"admin", YesNo},
        {"DelData", YesNo}, {"tenders", YesNo}, {"contracts", YesNo}, {"subcontracts", YesNo}
    }, {unique("UID")});
    add("Machines", {
        {"MID", Long}, {"Desc", Text, 50}, {"Unit", Text, 50}, {"Rate", Double}
    }, {unique("MID")});
    add("Masonries", {
        {"StructureID", Long}, {"Desc", Text, 50}
    }, {unique("StructureID")});
    add("Materials", {
        {"MaterialID", Long}, {"Desc", Text, 50}, {"Unit", Text, 50}, {"Rate", Double},
        {"Weight", Double}, {"Category", Text, 50}, {"SurfaceArea", Double}, {"dt", Date},
        {"Discontinued", YesNo}, {"Conv", Double}
    }, {unique("MaterialID")});
    add("Metals", {
        {"MaterialID", Long}, {"Desc", Text, 50}, {"Unit", Text, 50}, {"Rate", Double},
        {"Weight", Double}, {"SurfaceArea", Double}, {"SecArea", Double}, {"Category", Text, 50}
    }, {unique("MaterialID")});
    add("Payments", {
        {"ProjectID", Text, 50}, {"VoucherNo", Long}, {"AccountType", Text, 50},
        {"AccountID", Text, 50}, {"CName", Text, 50}, {"Date", Date}, {"Particulars", Text, 50},
        {"Cash", Double}, {"Cheque", Double}, {"Discount", Double}, {"Amount", Double}
    }, {unique("VoucherNo"), plain("ProjectID"), plain("ProjectID,AccountType,AccountID")});
    add("PLabours", {
        {"ProjectID", Text, 50}, {"LabourID", Long}, {"Wage", Double}, {"Wage1", Double},
        {"Wage2", Double}, {"Wage3", Double}
    }, {plain("ProjectID,LabourID")});
    add("PMachines", {
        {"ProjectID", Text, 50}, {"MID", Long}, {"Rate", Double}
    }, {plain("ProjectID,MID")});
    add("PMaterials", {
        {"ProjectID", Text, 50}, {"MaterialID", Long}, {"Rate", Double}, {"Conv", Double},
        {"Rate1", Double}, {"Rate2", Double}, {"Rate3", Double}
    }, {plain("ProjectID,MaterialID")});
    add("PO", {
        {"POID", Long}, {"Login", Text, 50}, {"ProjectID", Text, 50}, {"SupplierID", Text, 50},
        {"ONo", Text, 50}, {"PRNo", Text, 50}, {"PODate", Date}, {"REM", Memo}, {"Net", Double},
        {"PReqID", Long}, {"PurchaseType", Text, 20}, {"QuoteID", Long}, {"EmployeeID", Text, 50},
        {"InvoiceNo", Text, 50}, {"DCNo", Text, 50}, {"Cash", Double}, {"Cheque", Double},
        {"Discount", Double}, {"Service", Double}, {"Balance", Double}
    }, {unique("ProjectID,POID")});
    add("PO Details", {
        {"ProjectID", Text, 50}, {"POID", Long}, {"SlNo", Long}, {"MaterialID", Long},
        {"Description", Memo}, {"Quantity", Double}, {"UnitPrice", Double}, {"Tax", Double},
        {"ReqDate", Date}, {"QtyReq", Double}, {"QtyPre", Double}, {"Spec", Memo}
    }, {unique("ProjectID,POID,SlNo"), plain("ProjectID,MaterialID")});
    add("PReq", {
        {"PReqID", Long}, {"login", Text, 50}, {"ProjectID", Text, 50}, {"RNo", Text, 50},
        {"PReqDate", Date}, {"RequiredDate", Date}, {"rem", Memo}, {"EmployeeID", Text, 50},
        {"SupplierID", Text, 50}
    }, {unique("ProjectID,PReqID")});
    add("PReq Details", {
        {"ProjectID", Text, 50}, {"PReqID", Long}, {"SlNo", Long}, {"MaterialID", Long},
        {"QtyEst", Double}, {"QtyPre", Double}, {"Quantity", Double}, {"ReqDate", Date},
        {"QtyMes", Double}, {"Received", Double}
    }, {unique("ProjectID,PReqID,SlNo"), plain("ProjectID,MaterialID")});
    // Zero columns read 0, not NULL, in rows added without them, including existing rows when the
    // column is added by upgradeSchema.
    add("Project Ceilings", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"CeilID", Long}, {"CeilDesc", Memo},
        {"l", Double, 0, Zero}, {"b", Double, 0, Zero}, {"nos", Double, 0, Zero},
        {"Area", Double, 0, Zero}
    }, {plain("ProjectID,SectionID,CeilID")});
    add("Project Concretes", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"StructureID", Long}, {"Desc", Memo},
        {"L", Double}, {"B", Double}, {"H", Double}, {"Nos", Double}, {"Volume", Double},
        {"Area", Double}
    }, {plain("ProjectID,SectionID")});
    add("Project Groups", {
        {"PGID", Text, 50}, {"Name", Text, 255}, {"Description", Text, 255}
    }, {unique("PGID")});
    add("Project Masonries", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"StructureID", Long}, {"Desc", Memo},
        {"l", Double}, {"b", Double}, {"h", Double}, {"nos", Double}, {"volume", Double}
    }, {plain("ProjectID,SectionID")});
    add("Project Rooms", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"RoomID", Long}, {"RoomDesc", Text, 50},
        {"l", Double}, {"b", Double}, {"nos", Double}, {"Area", Double}, {"h", Double},
        {"skirting", Double}, {"lskirting", Double}, {"fType", Long}
    }, {plain("ProjectID,SectionID,RoomID")});
    // FloorArea and SectionName have no zero default; every other number column here has one.
    add("Project Sections", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"CL", Double, 0, Zero},
        {"SCL", Double, 0, Zero}, {"MWB", Double, 0, Zero}, {"SWB", Double, 0, Zero},
        {"MFB", Double, 0, Zero}, {"SFB", Double, 0, Zero}, {"MBB", Double, 0, Zero},
        {"SBB", Double, 0, Zero}, {"MEB", Double, 0, Zero}, {"SEB", Double, 0, Zero},
        {"MWH", Double, 0, Zero}, {"SWH", Double, 0, Zero}, {"MFH", Double, 0, Zero},
        {"SFH", Double, 0, Zero}, {"MBH", Double, 0, Zero}, {"SBH", Double, 0, Zero},
        {"MEH", Double, 0, Zero}, {"SEH", Double, 0, Zero}, {"MPH", Double, 0, Zero},
        {"SPH", Double, 0, Zero}, {"MWL", Double, 0, Zero}, {"SWL", Double, 0, Zero},
        {"MFL", Double, 0, Zero}, {"SFL", Double, 0, Zero}, {"MBL", Double, 0, Zero},
        {"SBL", Double, 0, Zero}, {"MEL", Double, 0, Zero}, {"SEL", Double, 0, Zero},
        {"EP", Double, 0, Zero}, {"PLP", Double, 0, Zero}, {"MJn", Double, 0, Zero},
        {"SJn", Double, 0, Zero}, {"SSJn", Double, 0, Zero}, {"OP", Double, 0, Zero},
        {"FloorArea", Double}, {"SectionName", Text, 50}, {"MPL", Double, 0, Zero},
        {"SPL", Double, 0, Zero}, {"MPB", Double, 0, Zero}, {"SPB", Double, 0, Zero}
    }, {unique("ProjectID,SectionID")});
    add("Project SR", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"StructureID", Long}, {"Desc", Text, 50},
        {"SR", Double}
    }, {unique("ProjectID,SectionID,StructureID")});
    add("Project Structures", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"StructureID", Long},
        {"StructureDesc", Text, 50}, {"l", Double}, {"b", Double}, {"h", Double}, {"nos", Double},
        {"Area", Double}, {"volume", Double}, {"fl", Double}, {"fb", Double}, {"fh", Double},
        {"fType", Long}, {"sType", Long}
    }, {plain("ProjectID,SectionID")});
    add("Project TWalls", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"ID", Long}, {"Desc", Memo}, {"l", Double},
        {"h", Double}, {"nos", Double}, {"Area", Double}, {"fType", Long}
    }, {plain("ProjectID,SectionID,ID")});
    add("Project Types", {
        {"TypeID", Text, 50}, {"TypeName", Text, 255}
    }, {unique("TypeID")});
    // Its only index is unique, so copyOrder copies its rows in rowid order.
    add("Project Works", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"WorkID", Long}, {"SlNo", Long},
        {"WorkDescription", Memo}, {"DDesc", Memo}, {"BDesc", Memo}, {"Quantity", Double},
        {"MarketRate", Double}, {"CustomerRate", Double}, {"PWDRate", Double}, {"ConfRate", Double},
        {"LRate", Double}, {"MLRate", Double}, {"MRate", Double}, {"ERate", Double},
        {"OERate", Double}, {"CP", Double}, {"MacPer", Double}, {"Mac", Double}, {"ContPer", Double},
        {"Cont", Double}, {"WatPer", Double}, {"Wat", Double}, {"OHPer", Double}, {"OH", Double},
        {"TEFRate", Double}, {"OESpec", Text, 50}
    }, {unique("ProjectID,SectionID,WorkID")});
    add("Project Works1", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"WorkID", Long}, {"SlNo", Long},
        {"WorkDescription", Memo}, {"DDesc", Memo}, {"BDesc", Memo}, {"Quantity", Double},
        {"MarketRate", Double}, {"CustomerRate", Double}, {"PWDRate", Double}, {"ConfRate", Double},
        {"LRate", Double}, {"MDate", Date}, {"MLRate", Double}, {"MRate", Double},
        {"ContractorID", Text, 50}, {"EngineerID", Text, 50}, {"ERate", Double}, {"OERate", Double},
        {"CP", Double}, {"MacPer", Double}, {"Mac", Double}, {"ContPer", Double}, {"Cont", Double},
        {"WatPer", Double}, {"Wat", Double}, {"OHPer", Double}, {"OH", Double}, {"TEFRate", Double},
        {"OESpec", Text, 50}
    }, {unique("ProjectID,SectionID,WorkID")});
    add("Project Works2", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"WorkID", Long}, {"SlNo", Long},
        {"WorkDescription", Memo}, {"DDesc", Memo}, {"BDesc", Memo}, {"Quantity", Double, 0, Zero},
        {"MarketRate", Double}, {"CustomerRate", Double}, {"PWDRate", Double}, {"ConfRate", Double},
        {"LRate", Double}, {"MDate", Date}, {"MLRate", Double}, {"MRate", Double},
        {"ContractorID", Text, 50}, {"EngineerID", Text, 50}, {"ERate", Double}, {"OERate", Double},
        {"CP", Double}, {"MacPer", Double}, {"Mac", Double}, {"ContPer", Double}, {"Cont", Double},
        {"WatPer", Double}, {"Wat", Double}, {"OHPer", Double}, {"OH", Double}, {"TEFRate", Double},
        {"OESpec", Text, 50}
    }, {unique("ProjectID,SectionID,WorkID")});
    add("Projects", {
        {"ProjectID", Text, 50}, {"ProjectName", Memo}, {"CustomerID", Text, 50}, {"TypeID", Text, 50},
        {"SyNo", Text, 100}, {"Location", Text, 50}, {"Village", Text, 50}, {"Thaluk", Text, 50},
        {"District", Text, 50}, {"Electrification", Double}, {"Plumping", Double},
        {"Unforseen", Double}, {"doe", Date}, {"PGID", Text, 50}, {"Plinth", Double},
        {"BuiltupArea", Double}, {"Floors", Long}, {"EngineerID", Text, 50}, {"SubTitle", Memo},
        {"FN1", Memo}, {"FN2", Memo}, {"FN3", Memo}, {"FN4", Memo}, {"FN5", Memo}, {"dom", Date},
        {"Porch", Double}, {"Carpet", Double}, {"AN1", Double}, {"AN2", Double}, {"AN3", Double},
        {"AN4", Double}, {"AN5", Double}
    }, {unique("ProjectID")});
    // The index includes a Memo column; with COLLATE NOCASE on the column, lookups through it
    // ignore ASCII letter case.
    add("PSA", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"StructureID", Long}, {"Desc", Memo},
        {"ID", Long}, {"MaterialID", Long}, {"Description", Text, 50}, {"Nos", Double}, {"L", Double},
        {"Qty", Double}
    }, {plain("ProjectID,SectionID,StructureID,Desc,ID")});
    add("PSB", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"StructureID", Long}, {"Desc", Memo},
        {"ID", Long}, {"MaterialID", Long}, {"Description", Text, 50}, {"Nos", Double}, {"L", Double},
        {"B", Double}, {"Qty", Double}
    }, {plain("ProjectID,SectionID,StructureID,Desc,ID")});
    add("PSC", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"StructureID", Long}, {"Desc", Memo},
        {"ID", Long}, {"MaterialID", Long}, {"Description", Text, 50}, {"Nos", Double},
        {"Qty", Double}
    }, {plain("ProjectID,SectionID,StructureID,Desc,ID")});
    add("PSCL", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"ID", Long}, {"IntoIn", Double},
        {"nos", Double}
    }, {plain("ProjectID,SectionID,ID")});
    add("PSSCL", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"ID", Long}, {"IntoIn", Double},
        {"nos", Double}
    }, {plain("ProjectID,SectionID,ID")});
    add("PTenders", {
        {"ProjectID", Text, 50}, {"TenderID", Text, 50}, {"TName", Text, 50}, {"TDate", Date},
        {"ContractorID", Text, 50}, {"woDate", Date}
    }, {unique("ProjectID,TenderID")});
    add("PTItems", {
        {"ProjectID", Text, 50}, {"TenderID", Text, 50}, {"WorkID", Long}, {"SectionID", Long},
        {"ItemRate", Double}, {"QuoteRate", Double}
    }, {unique("ProjectID,TenderID,SectionID,WorkID")});
    add("PTRates", {
        {"ProjectID", Text, 50}, {"TenderID", Text, 50}, {"ContractorID", Text, 50}, {"WorkID", Long},
        {"SectionID", Long}, {"itemRate", Double}, {"quoterate", Double}, {"chk", YesNo},
        {"RateInWords", Memo}
    }, {unique("ProjectID,TenderID,ContractorID,SectionID,WorkID")});
    add("Purchase", {
        {"PurchaseID", Long}, {"ProjectID", Text, 50}, {"MRNo", Text, 50}, {"POID", Text, 50},
        {"PReqID", Long}, {"SupplierID", Text, 50}, {"EmployeeID", Text, 50}, {"PurchaseDate", Date},
        {"InvoiceNo", Text, 50}, {"DCNo", Text, 50}, {"Discount", Double}, {"Service", Double},
        {"Net", Double}, {"Cash", Double}, {"Cheque", Double}, {"Balance", Double},
        {"PurchaseType", Text, 20}, {"REM", Memo}, {"Login", Text, 50}
    }, {unique("ProjectID,PurchaseID"), plain("ProjectID,SupplierID")});
    add("Purchase Details", {
        {"PurchaseID", Long}, {"SlNo", Long}, {"MaterialID", Long}, {"UnitPrice", Double},
        {"Quantity", Double}, {"QtyPre", Double}, {"QtyReq", Double}, {"Spec", Memo},
        {"Description", Memo}, {"Tax", Double}, {"ProjectID", Text, 50}
    }, {unique("ProjectID,PurchaseID,SlNo"), plain("ProjectID,MaterialID")});
    // The plain (ProjectID, SectionID, WorkID) index is what makes copyOrder copy these rows work
    // by work.
    add("PWork Segments", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"WorkID", Long}, {"SegmentID", Long},
        {"SegmentDesc", Memo}, {"L", Text, 50}, {"B", Text, 50}, {"H", Text, 50}, {"Nos", Text, 50},
        {"Quantity", Text, 50}, {"Remarks", Memo}
    }, {unique("ProjectID,SectionID,WorkID,SegmentID"), plain("ProjectID,SectionID,WorkID")});
    add("PWork Segments1", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"WorkID", Long}, {"SegmentID", Long},
        {"SegmentDesc", Memo}, {"L", Text, 50}, {"B", Text, 50}, {"H", Text, 50}, {"Nos", Text, 50},
        {"Quantity", Text, 50}, {"MDate1", Date}, {"Remarks", Memo}
    }, {unique("ProjectID,SectionID,WorkID,SegmentID")});
    add("PWork Segments2", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"WorkID", Long}, {"ContractorID", Text, 50},
        {"SegmentID", Long}, {"MDate1", Date}, {"SegmentDesc", Memo}, {"L", Text, 50}, {"B", Text, 50},
        {"H", Text, 50}, {"Nos", Text, 50}, {"Quantity", Text, 50}, {"EngineerID", Text, 50},
        {"Remarks", Memo}
    }, {unique("ProjectID,SectionID,WorkID,ContractorID,SegmentID")});
    add("PWork Types", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"TypeID", Long}
    }, {unique("ProjectID,SectionID,TypeID")});
    add("PWork Types1", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"TypeID", Long}
    }, {unique("ProjectID,SectionID,TypeID")});
    add("PWork Types2", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"TypeID", Long}
    }, {unique("ProjectID,SectionID,TypeID")});
    add("PWorks2C", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"WorkID", Long}, {"ContractorID", Text, 50},
        {"Quantity", Double}, {"ConfRate", Double}, {"LRate", Double}, {"EngineerID", Text, 50},
        {"QtyBilled", Double}, {"AmtBilled", Double}
    }, {unique("ProjectID,SectionID,WorkID,ContractorID")});
    // No index; it starts with one seeded row of zeros.
    add("Rates", {
        {"Rate1", Double}, {"Rate2", Double}, {"Rate3", Double}, {"Rate4", Double}
    }, {});
    add("SB", {
        {"SBID", Long}, {"billno", Text, 50}, {"login", Text, 50}, {"ProjectID", Text, 50},
        {"SectionID", Long}, {"ContractorID", Text, 50}, {"SBDate", Date}, {"Tot", Double},
        {"DED", Double}, {"Tax", Double}, {"RT", Double}, {"Net", Double}, {"Ad", Double},
        {"SUR", Double}, {"Advance", Double}, {"WC", Double}, {"TDSper", Double}, {"SURper", Double},
        {"WCper", Double}, {"rem", Memo}, {"TotPre", Double}, {"DEDPre", Double}, {"TaxPre", Double},
        {"RTPre", Double}, {"NetPre", Double}, {"AdPre", Double}, {"SURPre", Double},
        {"AdvancePre", Double}, {"WCPre", Double}, {"TenderID", Text, 50}, {"EngineerID", Text, 50},
        {"WOID", Long}
    }, {unique("ProjectID,SBID"), plain("ProjectID,ContractorID")});
    add("SB Details", {
        {"ProjectID", Text, 50}, {"SBID", Long}, {"SlNo", Long}, {"WorkID", Long}, {"QtyMes", Double},
        {"QtyPre", Double}, {"Quantity", Double}, {"Rate", Double}, {"RQuantity", Double},
        {"RRate", Double}, {"AmtPre", Double}, {"Amount", Double}
    }, {unique("ProjectID,SBID,SlNo")});
    add("Sections", {
        {"SectionID", Long}, {"SectionName", Text, 50}, {"Margin", Double}, {"LMargin", Double}
    }, {unique("SectionID")});
    add("Shutters", {
        {"sType", Long}, {"Desc", Text, 50}, {"mf", Double}
    }, {unique("sType")});
    add("SRates", {
        {"SupplierID", Text, 50}, {"MaterialID", Long}, {"Rate", Double}, {"Tax", Double}
    }, {plain("SupplierID,MaterialID")});
    add("Structures", {
        {"StructureID", Long}, {"StructureName", Text, 50}, {"L", Double}, {"H", Double},
        {"Area", Double}, {"fl", Double}, {"fb", Double}, {"fh", Double}
    }, {unique("StructureID")});
    add("Suppliers", {
        {"SupplierID", Text, 50}, {"CName", Text, 50}, {"Address", Memo}, {"City", Text, 50},
        {"PIN", Text, 50}, {"Phone", Text, 50}, {"Fax", Text, 50}, {"Email", Text, 100},
        {"Due", Double}, {"Discontinued", YesNo}
    }, {unique("SupplierID")});
    add("TP Works", {
        {"ProjectID", Text, 50}, {"WorkID", Long}, {"SlNo", Long}, {"WorkDescription", Memo}
    }, {unique("ProjectID,WorkID")});
    add("TP Works1", {
        {"ProjectID", Text, 50}, {"WorkID", Long}, {"SlNo", Long}, {"WorkDescription", Memo}
    }, {unique("ProjectID,WorkID")});
    add("TP Works2", {
        {"ProjectID", Text, 50}, {"WorkID", Long}, {"SlNo", Long}, {"WorkDescription", Memo}
    }, {unique("ProjectID,WorkID")});
    add("TPWork Types", {
        {"ProjectID", Text, 50}, {"TypeID", Long}
    }, {unique("ProjectID,TypeID")});
    add("TPWork Types1", {
        {"ProjectID", Text, 50}, {"TypeID", Long}
    }, {unique("ProjectID,TypeID")});
    add("TPWork Types2", {
        {"ProjectID", Text, 50}, {"TypeID", Long}
    }, {unique("ProjectID,TypeID")});
    add("TrussMat1", {
        {"WorkID", Long}, {"ID", Long}, {"MaterialID", Long}, {"Description", Memo}, {"nos", Double},
        {"l", Double}, {"qty", Double}, {"UWt", Double}, {"Wt", Double}
    }, {plain("WorkID,ID")});
    add("TrussMat2", {
        {"WorkID", Long}, {"ID", Long}, {"MaterialID", Long}, {"Description", Memo}, {"nos", Double},
        {"l", Double}, {"b", Double}, {"qty", Double}, {"UWt", Double}, {"Wt", Double}
    }, {plain("WorkID,ID")});
    add("TrussMat3", {
        {"WorkID", Long}, {"ID", Long}, {"MaterialID", Long}, {"Description", Memo}, {"nos", Double},
        {"qty", Double}, {"UWt", Double}, {"Wt", Double}
    }, {plain("WorkID,ID")});
    add("WCats", {
        {"CatID", Long}, {"CatName", Text, 50}, {"Description", Memo}, {"SchNo", Text, 50}
    }, {unique("CatID")});
    add("WLabours", {
        {"WorkID", Long}, {"LabourID", Long}, {"ULperUW", Double}
    }, {plain("WorkID")});
    add("WLabours0", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"WorkID", Long}, {"LabourID", Long},
        {"ULperUW", Double}
    }, {plain("ProjectID,SectionID,WorkID")});
    add("WLabours1", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"WorkID", Long}, {"LabourID", Long},
        {"CDate", Date}, {"ULperUW", Double}, {"Wage", Double}
    }, {plain("ProjectID,SectionID,WorkID")});
    add("WMachines", {
        {"WorkID", Long}, {"MID", Long}, {"UeperUW", Double}
    }, {plain("WorkID")});
    add("WMachines0", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"WorkID", Long}, {"MID", Long},
        {"UeperUW", Double}
    }, {plain("ProjectID,SectionID,WorkID")});
    add("WMachines1", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"WorkID", Long}, {"MID", Long}, {"CDate", Date},
        {"UeperUW", Double}, {"Rate", Double}
    }, {plain("ProjectID,SectionID,WorkID")});
    add("WMaterials", {
        {"WorkID", Long}, {"MaterialID", Long}, {"UMperUW", Double}
    }, {plain("WorkID")});
    add("WMaterials0", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"WorkID", Long}, {"MaterialID", Long},
        {"UMperUW", Double}
    }, {plain("ProjectID,SectionID,WorkID"), plain("ProjectID,MaterialID")});
    add("WMaterials1", {
        {"ProjectID", Text, 50}, {"SectionID", Long}, {"WorkID", Long}, {"MaterialID", Long},
        {"CDate", Date}, {"UMperUW", Double}, {"Rate", Double}
    }, {plain("ProjectID,SectionID,WorkID")});
    add("Work Types", {
        {"TypeID", Long}, {"TypeName", Text, 50}, {"Description", Memo}, {"CatID", Long},
        {"SchNo", Text, 50}
    }, {unique("TypeID")});
    add("Works", {
        {"WorkID", Long}, {"WorkName", Text, 50}, {"WorkDescription", Memo}, {"BDesc", Memo},
        {"Unit", Text, 50}, {"Measurement", Text, 50}, {"TypeID", Long},
        {"MarketRate", Double, 0, Zero}, {"CustomerRate", Double, 0, Zero},
        {"PWDRate", Double, 0, Zero}, {"ConfRate", Double, 0, Zero}, {"MRate", Double, 0, Zero},
        {"LRate", Double, 0, Zero}, {"ERate", Double, 0, Zero}, {"OERate", Double, 0, Zero},
        {"OESpec", Text, 50}, {"MacPer", Double, 0, Zero}, {"Mac", Double, 0, Zero},
        {"ContPer", Double, 0, Zero}, {"Cont", Double, 0, Zero}, {"WatPer", Double, 0, Zero},
        {"Wat", Double, 0, Zero}, {"OHPer", Double, 0, Zero}, {"OH", Double, 0, Zero},
        {"MLRate", Double, 0, Zero}, {"TEFRate", Double, 0, Zero}, {"Discontinued", YesNo},
        {"CP", Double, 0, Zero}, {"SchNo", Text, 50}
    }, {unique("WorkID")});
    // Moving returns the vector without copying every TableDef; the Builder is discarded.
    return std::move(b.tables);
}

// No text holds a NUL: length() stops counting at the first one, so the size check
// would pass a text of any length behind it, and SQLite's text functions end the
// text there as well. Texts are stored as UTF-8, where only the NUL has a zero byte;
// a search of the bytes costs a fraction of a search of the characters.
QString nulTest(const QString& n)
{
    // instr gives the 1-based position of the first zero byte, or 0 when there is none. For NULL
    // it gives NULL, and a CHECK that yields NULL passes, so empty values are allowed.
    return QStringLiteral("instr(CAST(%1 AS BLOB), x'00')").arg(n);
}

QString nulCheck(const ColumnDef& c, const QString& n)
{
    // The constraint name appears in SQLite's "CHECK constraint failed" message, so a failure
    // names the column.
    return QStringLiteral(" CONSTRAINT [nul:%1] CHECK (%2 = 0)").arg(c.name, nulTest(n));
}

QString columnSql(const ColumnDef& c)
{
    const QString n = quoted(c.name);
    QString s = n;
    switch (c.type) {
    case Text:
        // NOCASE makes comparisons, ORDER BY and index lookups on the column ignore ASCII letter
        // case.
        s += QStringLiteral(" TEXT COLLATE NOCASE");
        // length() counts characters, not bytes, so size 50 allows 50 characters of any script.
        if (c.size > 0)
            s += QStringLiteral(" CONSTRAINT [len:%1:%2] CHECK (length(%3) <= %2)").arg(c.name).arg(c.size).arg(n);
        s += nulCheck(c, n);
        break;
    case Memo:
        s += QStringLiteral(" TEXT COLLATE NOCASE");
        s += nulCheck(c, n);
        break;
    case Long:
    case YesNo:
    case Double:
        // Long and YesNo share INTEGER; the type check below accepts either storage class, so a
        // REAL column holding a whole number still passes.
        s += c.type == Double ? QStringLiteral(" REAL") : QStringLiteral(" INTEGER");
        // Only number columns honour defaultZero; on Text, Memo or Date it has no effect.
        if (c.defaultZero)
            s += QStringLiteral(" DEFAULT 0");
        // SQLite would keep a text that is not a number as text; refuse it on every path.
        // (no IN list here: SQLite would build a temporary table for it on every row written)
        s += QStringLiteral(" CONSTRAINT [num:%1] CHECK (typeof(%2) = 'integer' OR typeof(%2) = 'real' OR %2 IS NULL)")
                 .arg(c.name, n);
        break;
    case Date:
        // Only the stored form, so that text order is date order.
        s += QStringLiteral(" TEXT CONSTRAINT [date:%1] CHECK (%2 IS NULL OR (typeof(%2) = 'text' AND %2 GLOB "
                            "'[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'))")
                 .arg(c.name, n);
        break;
    }
    return s;
}

QString createTableSql(const TableDef& t, bool ifNotExists)
{
    // Columns come out in definition order, which rebuildTable's copy and columnListSql rely on.
    QStringList cols;
    for (const ColumnDef& c : t.columns)
        cols << columnSql(c);
    // rebuildTable asks for no IF NOT EXISTS: the old table was just renamed away, so a clash
    // would be an error worth raising.
    return QStringLiteral("CREATE TABLE %1%2 (%3)")
        .arg(ifNotExists ? QStringLiteral("IF NOT EXISTS ") : QString(), t.sqlName(), cols.join(QStringLiteral(", ")));
}

QString createIndexSql(const TableDef& t, const IndexDef& ix)
{
    QStringList cols;
    for (const QString& c : ix.columns)
        cols << quoted(c);
    // IF NOT EXISTS makes a second run on the same file harmless; an index already there under
    // that name is left as it is, whatever its columns.
    return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
        .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), quoted(ix.name), t.sqlName(),
             cols.join(QStringLiteral(", ")));
}

// Lines of a deleted document go with it, so a later document numbered the same
// never shows lines it was not saved with.
struct LineTrigger {
    // Table whose rows are deleted, its lines table, and the document-number column shared by
    // both.
    const char* header;
    const char* lines;
    const char* number;
};
// AB lines are matched on SBID, the number column the AB table itself uses.
constexpr LineTrigger kLineTriggers[] = {
    {"CB", "CB Details", "CBID"},
    {"SB", "SB Details", "SBID"},
    {"AB", "AB Details", "SBID"},
    {"PReq", "PReq Details", "PReqID"},
    {"PO", "PO Details", "POID"},
    {"Purchase", "Purchase Details", "PurchaseID"},
};

QStringList triggerStatements()
{
    QStringList out;
    for (const LineTrigger& t : kLineTriggers) {
        const QString header = QString::fromLatin1(t.header);
        // The header names here have no spaces, so the trigger names need none replaced.
        QString name = QStringLiteral("trg_%1_lines").arg(header);
        // IS rather than = makes a NULL ProjectID or number match NULL, so lines saved without
        // them also go. An AFTER DELETE trigger fires once for each deleted row.
        out << QStringLiteral("CREATE TRIGGER IF NOT EXISTS [%1] AFTER DELETE ON [%2] BEGIN "
                              "DELETE FROM [%3] WHERE [ProjectID] IS OLD.[ProjectID] AND [%4] IS OLD.[%4]; END")
                   .arg(name, header, QString::fromLatin1(t.lines), QString::fromLatin1(t.number));
    }
    // A deleted project takes every row of its own with it (an export deletes the
    // other projects and must not carry their data).
    QString body;
    // Every table with a ProjectID column is cleared, header and line tables alike. Projects
    // itself is skipped: the trigger fires on its own delete.
    for (const TableDef& t : schema()) {
        if (t.name == QLatin1String("Projects") || t.columnIndex(QStringLiteral("ProjectID")) < 0)
            continue;
        body += QStringLiteral("DELETE FROM %1 WHERE [ProjectID] IS OLD.[ProjectID]; ").arg(t.sqlName());
    }
    // Each DELETE ends with "; ", so the body runs straight into END.
    out << QStringLiteral("CREATE TRIGGER IF NOT EXISTS [trg_Projects_rows] AFTER DELETE ON [Projects] BEGIN %1END")
               .arg(body);
    return out;
}

// The rows every data file carries from the start.
QStringList seedStatements(const QString& table)
{
    // Seeds run only when their table is created: here in createDataFile, or in upgradeSchema for
    // a missing table. Existing tables never get them again.
    if (table == QLatin1String("cnt"))
        return {QStringLiteral("INSERT INTO [cnt] ([Title], [PerCost], [TypeDesc], [Clr], [Header], [cat], "
                               "[clientinfo], [WName], [LH], [noLines], [noOuterBox], [bgClr]) "
                               "VALUES (1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 15790320)")};
    if (table == QLatin1String("Rates"))
        return {QStringLiteral("INSERT INTO [Rates] ([Rate1], [Rate2], [Rate3], [Rate4]) VALUES (0, 0, 0, 0)")};
    return {};
}

// One row holding the hex salt and the hex keyed hash of the password. Only createDataFile makes
// this table; upgradeSchema never does.
const char* const kMetaTable = "CREATE TABLE IF NOT EXISTS dbmeta (Salt TEXT NOT NULL, PwdHash TEXT NOT NULL)";

void exec(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    // sqlite3_exec runs every statement in the text in turn and stops at the first failure.
    // Freeing a null message is harmless, so the message is freed either way.
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        throw sqliteError(db, rc);
}

// The name is bound rather than spliced in, and compared without case, as SQLite treats table
// names. SQLITE_TRANSIENT makes SQLite copy the bytes.
bool tableExists(sqlite3* db, const QString& name)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", -1, &s,
                       nullptr);
    const QByteArray n = name.toUtf8();
    sqlite3_bind_text(s, 1, n.constData(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_finalize(s);
    return found;
}

QStringList existingColumns(sqlite3* db, const QString& table)
{
    QStringList out;
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)).toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
    sqlite3_finalize(s);
    return out;
}

int pragmaInt(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    int v = 0;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        v = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    return v;
}

// Names are read in full and the statement finalized before any DROP, so no read of sqlite_master
// is open while the schema changes. upgradeSchema makes all triggers again afterwards.
void dropTriggers(sqlite3* db)
{
    QStringList names;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'trigger'", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    for (const QString& name : names)
        exec(db, QStringLiteral("DROP TRIGGER %1").arg(quoted(name)));
}

// A text stored with a NUL before the rule keeps its characters without the NULs,
// cut to its column's size: its size check counted only up to the first NUL.
void removeNuls(sqlite3* db, const TableDef& t, const ColumnDef& c)
{
    const QString col = quoted(c.name);
    std::vector<std::pair<long long, QString>> found;
    sqlite3_stmt* s = nullptr;
    // Only rows whose value holds a zero byte come back; NULL values give NULL and are skipped.
    const QByteArray find =
        QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3 > 0").arg(col, t.sqlName(), nulTest(col)).toUtf8();
    if (sqlite3_prepare_v2(db, find.constData(), -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        throw sqliteError(db, sqlite3_errcode(db));
    }
    // All matches are read before any UPDATE, so no write happens while the SELECT is still
    // stepping over the table.
    while (sqlite3_step(s) == SQLITE_ROW) {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        // The byte count keeps everything after the first NUL; a read stopping at the NUL would
        // lose the rest.
        QString text = QString::fromUtf8(p, sqlite3_column_bytes(s, 1));
        text.remove(QChar(0));
        found.emplace_back(sqlite3_column_int64(s, 0), text);
    }
    sqlite3_finalize(s);
    if (found.empty())
        return;
    // substr counts characters. Example: a Text 50 value of 45 characters, a NUL, then 20 more
    // becomes 65 characters and keeps the first 50. A Memo column, size 0, keeps them all.
    const QByteArray update = (c.size > 0 ? QStringLiteral("UPDATE %2 SET %1 = substr(?, 1, %3) WHERE rowid = ?")
                                                .arg(col, t.sqlName())
                                                .arg(c.size)
                                          : QStringLiteral("UPDATE %2 SET %1 = ? WHERE rowid = ?").arg(col, t.sqlName()))
                                  .toUtf8();
    for (const auto& [rowid, text] : found) {
        // Each row is prepared, bound and finalized on its own; any step not reaching SQLITE_DONE
        // raises, and the caller's transaction rolls back.
        sqlite3_prepare_v2(db, update.constData(), -1, &s, nullptr);
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(s, 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(s, 2, rowid);
        const int rc = sqlite3_step(s);
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE)
            throw sqliteError(db, rc);
    }
}

// Makes the table again from its definition and copies its rows, row ids included.
// Its indexes go with the old table; the caller makes them again.
void rebuildTable(sqlite3* db, const TableDef& t)
{
    // NULs go first so that the copy into the new table, which carries the nul and length checks,
    // accepts every row.
    for (const ColumnDef& c : t.columns) {
        if (c.type == Text || c.type == Memo)
            removeNuls(db, t, c);
    }
    const QString old = quoted(t.name + QStringLiteral("__old"));
    // rowid is copied so row ids survive. Recordset writes rows back by row id, and copyOrder
    // orders by it.
    const QString cols = QStringLiteral("rowid, ") + columnListSql(t.name);
    // The order is rename, create fresh, copy, drop. The columns come from the definition, so any
    // column added just before by ALTER TABLE is included.
    exec(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(t.sqlName(), old));
    exec(db, createTableSql(t, false));
    exec(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(t.sqlName(), cols, old));
    exec(db, QStringLiteral("DROP TABLE %1").arg(old));
}

void ensureSodium()
{
    // A static local runs sodium_init once per process, with thread-safe initialization. Its
    // result of 0 or 1 means ready, -1 failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw Error(ErrBadValue, QStringLiteral("The password library could not start."));
}

} // namespace

// ---------------------------------------------------------------- schema

QString TableDef::sqlName() const
{
    return quoted(name);
}

// A linear search that ignores letter case and returns the first match; -1 when there is none.
int TableDef::columnIndex(const QString& col) const
{
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(col, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

const ColumnDef* TableDef::column(const QString& col) const
{
    const int i = columnIndex(col);
    // The pointer refers into `columns`; for tables from schema() it stays valid for the whole
    // run.
    return i < 0 ? nullptr : &columns[static_cast<size_t>(i)];
}

QStringList TableDef::columnNames() const
{
    QStringList out;
    for (const ColumnDef& c : columns)
        out << c.name;
    return out;
}

// upgradeSchema compares this with the file's user_version. An index, trigger or column added to
// the definition reaches existing files only when this number rises.
int schemaVersion()
{
    // 2: text columns refuse a NUL
    // 3: a work's measurement lines indexed by work, in stored order
    // 4: a project's material lines and rate analysis indexed by material
    // 5: a project's bills, purchases and payments indexed by account
    return 5;
}

int applicationId()
{
    return 0x43525654;
}

const std::vector<TableDef>& schema()
{
    // Built on first call; a function-local static makes that initialization thread-safe.
    static const std::vector<TableDef> tables = buildSchema();
    return tables;
}

const TableDef* findTable(const QString& name)
{
    // Keys are lowercased names; values point into the static vector, so they never dangle.
    static const QHash<QString, const TableDef*> byName = [] {
        QHash<QString, const TableDef*> h;
        for (const TableDef& t : schema())
            h.insert(t.name.toLower(), &t);
        return h;
    }();
    // Example: "  [project works] " is trimmed, loses its brackets and is lowercased to "project
    // works". "[Materials", lacking the closing bracket, is left as it is and finds nothing.
    QString n = name.trimmed();
    if (n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']')))
        n = n.mid(1, n.size() - 2);
    return byName.value(n.toLower(), nullptr);
}

QStringList columnsOf(const QString& table)
{
    const TableDef* t = findTable(table);
    // An unknown table gives an empty list, and so an empty string from columnListSql.
    return t ? t->columnNames() : QStringList();
}

QString columnListSql(const QString& table)
{
    QStringList out;
    for (const QString& c : columnsOf(table))
        out << quoted(c);
    return out.join(QStringLiteral(", "));
}

QStringList schemaStatements()
{
    QStringList out;
    // Each table is followed by its indexes; the triggers come last, after every table they name
    // exists.
    for (const TableDef& t : schema()) {
        out << createTableSql(t, false);
        for (const IndexDef& ix : t.indexes)
            out << createIndexSql(t, ix);
    }
    out << triggerStatements();
    return out;
}

// ---------------------------------------------------------------- password mark

QByteArray newSaltHex()
{
    ensureSodium();
    // crypto_generichash_KEYBYTES is 32, so the salt is 32 random bytes and its hex form 64
    // characters. It serves as the hash key.
    unsigned char salt[crypto_generichash_KEYBYTES];
    randombytes_buf(salt, sizeof salt);
    char hex[sizeof salt * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, salt, sizeof salt);
    return QByteArray(hex);
}

QByteArray passwordHash(const QString& password, const QByteArray& saltHex)
{
    ensureSodium();
    unsigned char key[crypto_generichash_KEYBYTES_MAX];
    size_t keyLen = 0;
    // Invalid hex or a key shorter than crypto_generichash_KEYBYTES_MIN gives an empty result
    // rather than an error. Example: the 64-character salt from newSaltHex decodes to a 32-byte
    // key.
    if (sodium_hex2bin(key, sizeof key, saltHex.constData(), static_cast<size_t>(saltHex.size()), nullptr, &keyLen,
                       nullptr) != 0
        || keyLen < crypto_generichash_KEYBYTES_MIN)
        return QByteArray();
    const QByteArray pwd = password.toUtf8();
    unsigned char out[crypto_generichash_BYTES];
    // crypto_generichash is BLAKE2b keyed with the salt. Its crypto_generichash_BYTES (32) output
    // becomes 64 hex characters.
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(pwd.constData()),
                       static_cast<unsigned long long>(pwd.size()), key, keyLen);
    char hex[sizeof out * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, out, sizeof out);
    return QByteArray(hex);
}

// ---------------------------------------------------------------- files

void upgradeSchema(sqlite3* db)
{
    // A quick check without a lock; a file at this version or a newer one is left untouched.
    if (pragmaInt(db, "PRAGMA user_version") >= schemaVersion())
        return;
    // Another copy of the program may be upgrading the same file: the write lock first,
    // then the version again, as it stands under the lock.
    exec(db, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        const int version = pragmaInt(db, "PRAGMA user_version");
        if (version >= schemaVersion()) {
            exec(db, QStringLiteral("COMMIT"));
            return;
        }
        // Tables that were already there; only these can predate the NUL rule. Tables made just
        // now are already in the current form.
        std::vector<const TableDef*> older;
        for (const TableDef& t : schema()) {
            if (!tableExists(db, t.name)) {
                // A table missing from an older file is made whole and gets its seed rows.
                exec(db, createTableSql(t, false));
                for (const QString& seed : seedStatements(t.name))
                    exec(db, seed);
            } else {
                const QStringList have = existingColumns(db, t.name);
                for (const ColumnDef& c : t.columns) {
                    // A missing column is added with the same checks. Existing rows hold NULL in
                    // it, or 0 where it has the zero default.
                    if (!have.contains(c.name, Qt::CaseInsensitive))
                        exec(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(t.sqlName(), columnSql(c)));
                }
                older.push_back(&t);
            }
        }
        // A CHECK cannot be added to a table in place: the tables of a file made
        // before text columns refused a NUL are made again from the definition.
        if (version < 2) {
            // Triggers go before any table is renamed and are all made again below.
            dropTriggers(db);
            for (const TableDef* t : older)
                rebuildTable(db, *t);
        }
        // Every index is made, since rebuilt tables lost theirs and newer versions add some. IF
        // NOT EXISTS skips the ones already there.
        for (const TableDef& t : schema()) {
            for (const IndexDef& ix : t.indexes)
                exec(db, createIndexSql(t, ix));
        }
        // IF NOT EXISTS keeps an existing trigger of the same name as it is, even if its body here
        // has since changed.
        for (const QString& trg : triggerStatements())
            exec(db, trg);
        // The version is written only once every step has succeeded, inside the same transaction.
        exec(db, QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion()));
        exec(db, QStringLiteral("COMMIT"));
    } catch (...) {
        // Any failure undoes every step and leaves the old version, so the next open tries the
        // whole upgrade again.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void createDataFile(const QString& path, const QString& password)
{
    const QFileInfo target(path);
    if (target.exists())
        throw Error(ErrFileExists, QStringLiteral("The file %1 already exists.").arg(path));
    // Missing parent directories are made so the temporary file can be created beside the target.
    QDir().mkpath(target.absolutePath());

    // Build beside the target, then move it into place whole.
    const QString tmp = target.absoluteFilePath() + QStringLiteral(".new");
    QFile::remove(tmp);
    QFile::remove(tmp + QStringLiteral("-journal"));
    sqlite3* db = nullptr;
    // SQLite may hand back a handle even when the open fails; the catch block closes it.
    int rc = sqlite3_open_v2(QFile::encodeName(tmp).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    try {
        if (rc != SQLITE_OK)
            throw Error(ErrFileNotFound, QStringLiteral("The data file %1 cannot be created.").arg(path));
        // Extended result codes make sqliteError carry the detailed code rather than the primary
        // one.
        sqlite3_extended_result_codes(db, 1);
        // With DELETE journaling the journal file is removed at commit, so the finished database
        // is one file that can be renamed alone.
        exec(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
        // One transaction for the whole build: a failure leaves no half-made schema in the
        // temporary file.
        exec(db, QStringLiteral("BEGIN"));
        for (const QString& sql : schemaStatements())
            exec(db, sql);
        for (const TableDef& t : schema()) {
            for (const QString& seed : seedStatements(t.name))
                exec(db, seed);
        }
        exec(db, QString::fromLatin1(kMetaTable));
        const QByteArray salt = newSaltHex();
        // The password is stored only as its keyed hash; the salt sits beside it in the same row.
        const QByteArray hash = passwordHash(password, salt);
        {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO dbmeta (Salt, PwdHash) VALUES (?, ?)", -1, &s, nullptr);
            sqlite3_bind_text(s, 1, salt.constData(), static_cast<int>(salt.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 2, hash.constData(), static_cast<int>(hash.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(s);
            sqlite3_finalize(s);
            if (rc != SQLITE_DONE)
                throw sqliteError(db, rc);
        }
        exec(db, QStringLiteral("PRAGMA application_id = %1").arg(applicationId()));
        exec(db, QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion()));
        exec(db, QStringLiteral("COMMIT"));
        // The connection is closed before the file is flushed and renamed. db is cleared so the
        // catch block does not close it a second time.
        rc = sqlite3_close(db);
        db = nullptr;
        if (rc != SQLITE_OK)
            throw Error(rc, QStringLiteral("The data file %1 could not be written.").arg(path));
        // flush the file before it takes the final name
        {
            // The data is made durable under the temporary name; otherwise a crash after the
            // rename could leave the final name on unwritten data.
            QFile f(tmp);
            if (f.open(QIODevice::ReadWrite)) {
                f.flush();
                ::fsync(f.handle());
            }
        }
        // Another process may have made the file meanwhile. QFile::rename refuses to replace an
        // existing file; this check reports that case as ErrFileExists instead.
        if (QFileInfo::exists(path))
            throw Error(ErrFileExists, QStringLiteral("The file %1 already exists.").arg(path));
        if (!QFile::rename(tmp, path))
            throw Error(ErrFileNotFound, QStringLiteral("The data file %1 cannot be created.").arg(path));
        // Syncing the directory makes the rename itself durable, not only the file's contents.
        const int dir = ::open(QFile::encodeName(target.absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    } catch (...) {
        // On any failure the temporary file and its journal are removed and the error rethrown, so
        // the target path is never left half-made.
        if (db)
            sqlite3_close(db);
        QFile::remove(tmp);
        QFile::remove(tmp + QStringLiteral("-journal"));
        throw;
    }
}

void createDataFile(const QString& path)
{
    // Same as above, with the password defaultPassword gives.
    createDataFile(path, defaultPassword());
}

} // namespace db
