/*
 * Adds to the works master the standard works derived from one component type, such as RCC in
 * several mixes for a concrete type. addDerivedWorks picks the set for the component kind and
 * makes sure the civil-works category and the set's work type exist. It then inserts each derived
 * work whose number is not yet taken, all inside one transaction. derivedNameRoom reports how many
 * characters of WorkName are left for the type description once the longest fixed name text is
 * counted.
 */
#include "masters/DerivedWorks.h"

#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// One derived work: its number is the type number plus offset; its name is
// namePrefix + D + nameSuffix and its description descPrefix + P + descSuffix,
// D being the type's description as typed and P the same in proper case.
struct DerivedWork {
    int offset;
    const char* namePrefix;
    const char* nameSuffix;
    const char* unit;
    const char* measurement;
    const char* descPrefix;
    const char* descSuffix;
};

struct DerivedSet {
    ComponentKind kind;
    int typeId;
    const char* typeName;
    std::vector<DerivedWork> works;
};

constexpr int kCategory = 100;
constexpr const char* kCategoryName = "CIVIL WORKS";

const DerivedSet kSets[] = {
    {ComponentKind::Concrete, 400, "RCC",
     {{12000, "RCC ", " 1:2:4", "Cu.M", "LBH", "RCC for ", " using CM 1:2:4."},
      {13000, "RCC ", " 1:1.5:3", "Cu.M", "LBH", "RCC for ", " using CM 1:1.5:3."},
      {14000, "RCC ", " 1:1:2", "Cu.M", "LBH", "RCC for ", " using CM 1:1:2."},
      {55000, "RCC ", " READY MIX", "Cu.M", "LBH", "RCC for ", " using Ready Mix."}}},
    {ComponentKind::Frame, 800, "DOORs AND WINDOWS",
     {{19000, "FRAMES ", "", "Cu.M", "LBH", "Frames ", ""}}},
    {ComponentKind::Shutter, 800, "DOORs AND WINDOWS",
     {{20000, "SHUTTERS ", "", "Sq.M", "LH", "Shutters ", ""}}},
    {ComponentKind::Flooring, 700, "FLOOR AND WALL FINISHING",
     {{22000, "FLOOR FINISHING ", "", "Sq.M", "LB", "Floor finishing using ", ""},
      {23000, "WALL FINISHING ", "", "Sq.M", "LH", "Wall finishing using ", ""},
      {24000, "SKIRTING ", " IN M", "m", "L", "Skirting using ", ""},
      {44000, "SKIRTING ", " IN SqM", "Sq.M", "LH", "Skirting using ", ""}}},
};

// A kind with no set of its own falls back to the first set, which is the concrete one.
const DerivedSet& setOf(ComponentKind kind)
{
    for (const DerivedSet& s : kSets)
        if (s.kind == kind)
            return s;
    return kSets[0];
}

QString text(const char* prefix, const QString& middle, const char* suffix)
{
    return QString::fromLatin1(prefix) + middle + QString::fromLatin1(suffix);
}

} // namespace

void addDerivedWorks(ComponentKind kind, long long n, const QString& desc)
{
    const DerivedSet& set = setOf(kind);
    const QString proper = base::properCase(desc);
    db::Transaction trans;
    db::Recordset rs;

    // The category row and the work-type row are created only when they are missing. Existing rows
    // are left as they are, and their names are not updated.
    rs.open(QStringLiteral("select * from [WCats] where CatID = ?"), {kCategory});
    if (rs.eof()) {
        rs.addNew();
        rs.setField("CatID", kCategory);
        rs.setField("CatName", kCategoryName);
        rs.update();
    }

    rs.open(QStringLiteral("select * from [Work Types] where TypeID = ?"), {set.typeId});
    if (rs.eof()) {
        rs.addNew();
        rs.setField("TypeID", set.typeId);
        rs.setField("TypeName", set.typeName);
        rs.setField("CatID", kCategory);
        rs.update();
    }

    // Each work number is n plus the offset. For n = 5, the concrete works get 12005, 13005, 14005
    // and 55005. A number that already exists is skipped, not overwritten. The name uses desc as
    // typed, so desc "GRADE A" gives "RCC GRADE A 1:2:4".
    for (const DerivedWork& w : set.works) {
        const long long workId = n + w.offset;
        rs.open(QStringLiteral("select * from [Works] where WorkID = ?"), {workId});
        if (!rs.eof())
            continue;
        const QString description = text(w.descPrefix, proper, w.descSuffix);
        rs.addNew();
        rs.setField("WorkID", workId);
        rs.setField("WorkName", text(w.namePrefix, desc, w.nameSuffix));
        rs.setField("Unit", w.unit);
        rs.setField("Measurement", w.measurement);
        rs.setField("WorkDescription", description);
        rs.setField("BDesc", description);
        rs.setField("TypeID", set.typeId);
        rs.update();
    }
    rs.close();
    trans.commit();
}

int derivedNameRoom(ComponentKind kind)
{
    const db::ColumnDef* name = db::findTable(QStringLiteral("Works"))->column(QStringLiteral("WorkName"));
    std::size_t fixed = 0;
    for (const DerivedWork& w : setOf(kind).works)
        fixed = std::max(fixed, std::strlen(w.namePrefix) + std::strlen(w.nameSuffix));
    // The room is the column size less the longest prefix plus suffix in the kind's set. For
    // concrete, "RCC " (4) plus " READY MIX" (10) gives 14, so the room is size − 14.
    return name->size - static_cast<int>(fixed);
}
