/*
 * Maps the settings row's columns to shared variables through two fixed tables and converts the
 * bgClr colour between its stored number, a decimal text and ui::Color. readSettings opens the cnt
 * table, failing when it has no row, and hands the row to loadIntoGlobals, which reads every
 * option, the colour and the unscrambled company texts into locals before assigning any global.
 */
#include "core/Settings.h"

#include "core/Desktop.h"
#include "core/base/Codec.h"
#include "core/db/Recordset.h"
#include "core/globals.h"

#include <QDir>

#include <cstdint>

namespace settings {

const std::array<OptionColumn, 11>& reportOptions()
{
    static const std::array<OptionColumn, 11> table{{
        {"Title", &gOptTitle},
        {"PerCost", &gOptPerCost},
        {"TypeDesc", &gOptTypeDesc},
        {"Clr", &gOptClr},
        {"Header", &gOptHeader},
        {"cat", &gOptCat},
        {"clientinfo", &gOptClientInfo},
        {"WName", &gOptWName},
        {"LH", &gOptLH},
        {"noLines", &gOptNoLines},
        {"noOuterBox", &gOptNoOuterBox},
    }};
    return table;
}

const std::array<TextColumn, 7>& companyTexts()
{
    static const std::array<TextColumn, 7> table{{
        {"lisensedTo", &gOrgName},
        {"ph1", &gHeader1},
        {"ph2", &gHeader2},
        {"ph3", &gHeader3},
        {"ph4", &gHeader4},
        {"pf1", &gFooter1},
        {"pf2", &gFooter2},
    }};
    return table;
}

ui::Color colourFromValue(const db::Value& bgClr)
{
    if (!bgClr.isNumber())
        return ui::vbButtonFace;
    // Only the low 32 bits count; e.g. a stored -16777201 and an unsigned 4278190095 give the same
    // colour.
    return static_cast<ui::Color>(static_cast<std::int32_t>(bgClr.toLongLong()));
}

QString colourText(ui::Color c)
{
    return QString::number(static_cast<std::int32_t>(c));
}

bool colourFromText(const QString& text, ui::Color& out)
{
    bool ok = false;
    const long long v = text.trimmed().toLongLong(&ok);
    // Both the signed and the unsigned reading of 32 bits are accepted, so -1 and 4294967295 both
    // give all bits set; a number outside that span is refused.
    if (!ok || v < INT32_MIN || v > UINT32_MAX)
        return false;
    out = static_cast<ui::Color>(static_cast<std::uint32_t>(v));
    return true;
}

QString text(const db::Recordset& row, const char* column)
{
    return row.field(column).toString();
}

QString plainText(const db::Recordset& row, const char* column)
{
    return base::unscrambleText(text(row, column));
}

void openRow(db::Recordset& rs)
{
    // Opened editable so a caller can update the same row; eof here means the table holds no row
    // at all.
    rs.open(QStringLiteral("cnt"), db::Recordset::Editable);
    if (rs.eof())
        throw db::Error(db::ErrNoCurrentRow, QStringLiteral("The data file holds no settings row (table cnt)."));
}

void loadIntoGlobals(const db::Recordset& row)
{
    std::array<bool, 11> options{};
    for (std::size_t i = 0; i < options.size(); ++i)
        options[i] = row.field(reportOptions()[i].column).toBool();
    const ui::Color colour = colourFromValue(row.field("bgClr"));
    std::array<QString, 7> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = plainText(row, companyTexts()[i].column);

    for (std::size_t i = 0; i < options.size(); ++i)
        *reportOptions()[i].variable = options[i];
    gBgColor = colour;
    for (std::size_t i = 0; i < texts.size(); ++i)
        *companyTexts()[i].variable = texts[i];
}

void readSettings()
{
    db::Recordset rs;
    openRow(rs);
    loadIntoGlobals(rs);
}

QString backgroundPicturePath()
{
    return QDir(dataHome()).filePath(QStringLiteral("img.jpg"));
}

} // namespace settings
