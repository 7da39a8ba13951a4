/*
 * Builds a steel work's sheet from the letters in sizes_. designBody lays out a box for each
 * letter present plus Nos, entriesValid rejects a zero in any of them, and sizesNow turns the
 * boxes into m, the number of units they describe. expand queries the three member lists joined to
 * Metals and adds one line per member to a LineSink, weighing each by m. writeLines keeps the
 * lines' total as the quantity, and paintSteel reruns expand with surface areas into the work
 * numbered workId() + 1000 on the same floor.
 */
#include "sheets/SteelSheet.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "sheets/GridSheet.h"

#include <cmath>
#include <stdexcept>

using namespace ui;
using base::format00;
using base::val;

namespace sheets {

namespace {

// Printed in a size column that the member's list does not carry.
const QString kDash = QStringLiteral("-");

// The three member lists in the order their lines are numbered. The number list has
// no sizes.
struct List {
    const char* table;
    bool length;
    bool breadth;
};
// Each flag decides whether expand selects A.l or A.b, or a null in its place; the array order is
// the order the lines are added.
constexpr List kLists[] = {{"TrussMat1", true, false}, {"TrussMat2", true, true}, {"TrussMat3", false, false}};

// A null column counts as 0, so a member without a size or quantity still yields a line.
double number(const db::Value& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

QString formatted(double x)
{
    return format00(base::finite(x));
}

} // namespace

// All three boxes get numeric key handling, even those designBody does not place for this sheet's
// letters.
SteelSheet::SteelSheet(const char* name, QString sizes, Total total, Config config, Weigh weigh)
    : SheetBase(name, std::move(config)), sizes_(std::move(sizes)), totalRule_(total), weigh_(weigh)
{
    for (Control* c : std::initializer_list<Control*>{&txtL, &txtb, &txtNos})
        numericKeys(*c);
}

// Places label and box pairs left to right, 1800 apart, with tab indices rising by two. For "LBN",
// L sits at x 120, B at 1920 and Nos at 3720, with tabs 20 to 25; Nos is always placed.
int SteelSheet::designBody(int top, int)
{
    const int left = 120, lw = 600, bw = 1000, pitch = 1800;
    int x = left, tab = 20;
    auto size = [&](Label& label, const char* labelName, const char* caption, TextBox& box, const char* boxName) {
        build({
            {label, labelName, QString::fromLatin1(caption), {x, top + 30, lw, 255}, tab},
            {box, boxName, {}, {x + lw, top, bw, 315}, tab + 1, AlignRight},
        });
        x += pitch;
        tab += 2;
    };
    if (has(QLatin1Char('L')))
        size(Label7, "Label7", "&L", txtL, "txtL");
    if (has(QLatin1Char('B')))
        size(Label8, "Label8", "&B", txtb, "txtb");
    size(Label9, "Label9", "&Nos", txtNos, "txtNos");
    return top + 400;
}

void SteelSheet::Form_Activate()
{
    setBackColor(gBgColor);
}

bool SteelSheet::entriesValid()
{
    // An empty size would weigh every line 0 and wipe the work's quantity.
    struct Check {
        QChar size;
        TextBox& box;
        const char* message;
    };
    const Check checks[] = {{QLatin1Char('L'), txtL, "Length can't be zero"},
                            {QLatin1Char('B'), txtb, "Bredth can't be zero"},
                            {QLatin1Char('N'), txtNos, "Nos can't be zero"}};
    // The checks run in L, B, Nos order and stop at the first zero, which also takes the focus.
    for (const Check& c : checks) {
        if (has(c.size) && val(c.box.Text()) == 0) {
            MsgBox(QString::fromLatin1(c.message));
            c.box.SetFocus();
            return false;
        }
    }
    return true;
}

// m multiplies Nos by each size present: with "LBN", Nos 2, L 3 and B 0.5 give m = 3. A missing
// letter leaves its size 0 without zeroing m.
SteelSheet::Sizes SteelSheet::sizesNow() const
{
    Sizes s;
    s.n = val(txtNos.Text());
    s.m = s.n;
    if (has(QLatin1Char('L'))) {
        s.l = val(txtL.Text());
        s.m *= s.l;
    }
    if (has(QLatin1Char('B'))) {
        s.b = val(txtb.Text());
        s.m *= s.b;
    }
    return s;
}

double SteelSheet::expand(LineSink& sink, const Sizes& s, bool painting, double* weights)
{
    double stored = 0;
    for (const List& list : kLists) {
        // Columns come back as description, l, b, nos, qty and the unit weight or surface area.
        // The inner join skips members whose metal is not in Metals, and painting also skips zero
        // areas.
        const QString sql =
            QStringLiteral("select A.Description, %1, %2, A.nos, A.qty, B.%3 from [%4] A inner join [Metals] B on "
                           "A.MaterialID = B.MaterialID where A.WorkID = ?%5 order by A.ID, A.rowid")
                .arg(list.length ? QStringLiteral("A.l") : QStringLiteral("null"),
                     list.breadth ? QStringLiteral("A.b") : QStringLiteral("null"),
                     painting ? QStringLiteral("SurfaceArea") : QStringLiteral("Weight"),
                     QString::fromLatin1(list.table),
                     painting ? QStringLiteral(" and B.SurfaceArea <> 0") : QString());
        db::Recordset rs;
        rs.open(sql, {workId()}, db::Recordset::ReadOnly);
        for (; !rs.eof(); rs.moveNext()) {
            const double l = number(rs.field(1)), b = number(rs.field(2)), nos = number(rs.field(3)),
                         qty = number(rs.field(4)), unit = number(rs.field(5));
            // The printed sizes scale each member size by the sheet size of its letter;
            // the quantity is the member's per unit of work times the units.
            const QString lText = list.length ? formatted(has(QLatin1Char('L')) ? s.l * l : l) : kDash;
            const QString bText = list.breadth ? formatted(has(QLatin1Char('B')) ? s.b * b : b) : kDash;
            // With MemberQty, qty 4, unit 2.5 and m 3 weigh 30; with UnitOnly the same member
            // weighs 7.5.
            const double weight = weigh_ == Weigh::MemberQty ? qty * unit * s.m : s.m * unit;
            const QString qText = formatted(weight);
            sink.add(rs.field(0), lText, bText, formatted(unit), formatted(s.n * nos), qText);
            // stored adds each line's two-place text read back, while weights adds the rounded raw
            // weight; writeLines picks one by totalRule_.
            stored += base::Round(val(qText), 2);
            if (weights)
                *weights += base::Round(weight, 2);
        }
    }
    return stored;
}

void SteelSheet::writeLines(LineSink& sink)
{
    double weights = 0;
    const double stored = expand(sink, sizesNow(), false, &weights);
    total_ = totalRule_ == Total::Weights ? weights : stored;
}

void SteelSheet::paintSteel()
{
    const QString project = projectId();
    const long floor = sectionId(), painting = workId() + 1000;
    const QString &lines = config().linesTable, &works = config().worksTable;
    const QString where = QStringLiteral(" where ProjectID = ? and SectionID = ? and WorkID = ?");
    // A floor without the painting work keeps whatever lines it has.
    if (gConn.scalar(QStringLiteral("select count(*) from [%1]").arg(works) + where, {project, floor, painting})
            .toLongLong() == 0)
        return;
    // The old lines are deleted before the sink writes, so a rebuild replaces them rather than
    // adding to them.
    gConn.execute(QStringLiteral("delete from [%1]").arg(lines) + where, {project, floor, painting});
    // Its lines carry no date, and its row keeps its own rates, description and date.
    LineSink sink(lines, project, floor, painting);
    const double total = expand(sink, sizesNow(), true, nullptr);
    gConn.execute(QStringLiteral("update [%1] set Quantity = ?").arg(works) + where,
                  {base::Round(total, 2), project, floor, painting});
}

} // namespace sheets
