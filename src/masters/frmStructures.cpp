/*
 * Configures the opening-type master on the general master form: a numeric key with no range rule,
 * a required alphanumeric name, and six numeric size fields, three of them for the frame under a
 * "Frame's" heading. Deletion is gated by rights, and the description text is handed back through
 * gPickOpening. Any change to length or height runs frameLengthRule, which rewrites the area and
 * frame-length boxes.
 */
#include "masters/frmStructures.h"

#include "core/KeyRoutines.h"
#include "core/base/Numbers.h"
#include "core/globals.h"
#include "masters/NamePattern.h"

#include <cmath>
#include <optional>
#include <stdexcept>

frmStructures::frmStructures() : MasterForm("frmStructures")
{
    cmbStructID.Click = on(&frmStructures::cmbStructID_Click);
    cmbStructID.KeyPress = on(&frmStructures::cmbStructID_KeyPress);
    cmbStructID.KeyUp = on(&frmStructures::cmbStructID_KeyUp);
    cmbStructID.LostFocus = on(&frmStructures::cmbStructID_LostFocus);
    // The name box is a combo whose click, keys and lost focus go to the shared description
    // handlers.
    txtStructName.Click = on(&frmStructures::txtStructName_Click);
    txtStructName.KeyPress = on(&frmStructures::txtStructName_KeyPress);
    txtStructName.LostFocus = on(&frmStructures::txtStructName_LostFocus);
    // Only length and height have Change handlers, so the rule writing area and frame length does
    // not set itself off again.
    txtL.Change = on(&frmStructures::txtL_Change);
    txtH.Change = on(&frmStructures::txtH_Change);
    txtL.KeyPress = on(&frmStructures::txtL_KeyPress);
    txtH.KeyPress = on(&frmStructures::txtH_KeyPress);
    // Area takes numeric keys, yet the next change to length or height overwrites whatever was
    // typed there.
    txtArea.KeyPress = on(&frmStructures::txtArea_KeyPress);

    // size builds a numeric field that clears when a description is picked; captions and columns
    // are plain Latin-1 literals.
    auto size = [](ui::TextBox& box, const char* name, const char* caption, const char* column) {
        return Field{.box = box, .name = name, .caption = QString::fromLatin1(caption),
                     .column = QString::fromLatin1(column), .conv = Conv::Number, .clearOnDescPick = true};
    };
    // Built outside the list so its heading can be set before configure takes the field.
    Field frame = size(txtFL, "txtFL", "Total Le&ngth", "fl");
    frame.heading = QStringLiteral("Frame's");
    configure({
        .caption = QStringLiteral("Openings"),
        .table = QStringLiteral("Structures"),
        .keyColumn = QStringLiteral("StructureID"),
        .keyBox = &cmbStructID,
        .keyName = "cmbStructID",
        .descBox = &txtStructName,
        .descName = "txtStructName",
        .descCaption = QStringLiteral("&Name"),
        .descColumn = QStringLiteral("StructureName"),
        .descBlank = QStringLiteral("Name can't be blank"),
        .descAlphaNum = true,
        .fields = {
            size(txtL, "txtL", "&Length", "L"),
            size(txtH, "txtH", "&Height", "H"),
            size(txtArea, "txtArea", "&Area", "Area"),
            frame,
            size(txtFB, "txtFB", "&Breadth", "fb"),
            size(txtFH, "txtFH", "Heigh&t (Thickness)", "fh"),
        },
        .deleteRule = DeleteRule::Rights,
        .handBack = HandBack::DescText,
        .handBackVar = &gPickOpening,
    });
}

void frmStructures::frameLengthRule()
{
    // Unreadable or empty text is parsed with val like any other value, e.g. L 1.234 and H 2 give
    // an area of 2.468, rounded to 2.47.
    const double l = base::val(txtL.Text());
    const double h = base::val(txtH.Text());

    // When no pattern applies the result is empty, and the length already in txtFL is kept, only
    // rounded to two places.
    const std::optional<double> frame = frameLengthByName(txtStructName.Text(), l, h);

    const double area = base::Round(l * h, 2);
    const double length = base::Round(frame ? *frame : base::val(txtFL.Text()), 2);
    // Both worked out before either box is written, so an overflow leaves both.
    if (!std::isfinite(area) || !std::isfinite(length))
        throw std::overflow_error("Overflow");
    // The area is written before the frame length; both pass through numText.
    txtArea.setText(base::numText(area));
    txtFL.setText(base::numText(length));
}

void frmStructures::txtL_KeyPress(int& key)
{
    keyNumeric(key);
}

void frmStructures::txtH_KeyPress(int& key)
{
    keyNumeric(key);
}

void frmStructures::txtArea_KeyPress(int& key)
{
    keyNumeric(key);
}
