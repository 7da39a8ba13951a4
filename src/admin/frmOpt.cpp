/*
 * Edits the report options, the background colour and the background picture. Activation loads
 * eleven check boxes and the colour text from the settings row. Save writes them back, updates the
 * in-memory option flags and gBgColor, and deletes the background picture file when "No Picture"
 * is chosen. Choosing a picture with the ellipsis button copies it over the background picture at
 * once, before any Save.
 */
#include "admin/frmOpt.h"

#include "core/Desktop.h"
#include "core/KeyRoutines.h"
#include "core/Settings.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>

using namespace ui;

namespace {

// This is the one list entry of the picture box and means "delete the background picture on Save".
// After a picture is copied, the box is cleared, so a later Save does not delete the new picture.
const char* const kNoPicture = "No Picture";

// Copies the chosen picture over the background picture: the whole file is read
// first (it may be the background picture itself) and the new one replaces the old
// only once it is written completely.
void copyPicture(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("%1: %2").arg(from, in.errorString()).toStdString());
    const QByteArray bytes = in.readAll();
    // readAll reports no failure by itself, so the device error is checked. Otherwise a partial
    // read could replace the picture.
    if (in.error() != QFileDevice::NoError)
        throw std::runtime_error(QStringLiteral("%1: %2").arg(from, in.errorString()).toStdString());
    in.close();

    // QSaveFile writes to a temporary file and puts it in place only on commit(), so a failed
    // write leaves the old picture untouched.
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw std::runtime_error(QStringLiteral("%1: %2").arg(to, out.errorString()).toStdString());
}

} // namespace

frmOpt::frmOpt() : Form("frmOpt") {}

void frmOpt::design()
{
    setCaption(QStringLiteral("Options"));
    setClientSize(5520, 4500);
    build({
        {Frame1, "Frame1", {}, {180, 120, 5160, 2520}, 0},
        {chkTitle, "chkTitle", QStringLiteral("&Title"), {180, 240, 2250, 300}, 1, 0, {}, &Frame1},
        {chkPerCost, "chkPerCost", QStringLiteral("&% Cost"), {180, 600, 2250, 300}, 2, 0, {}, &Frame1},
        {chkTypeDesc, "chkTypeDesc", QStringLiteral("&Type Description"), {180, 960, 2250, 300}, 3, 0, {}, &Frame1},
        {chkClr, "chkClr", QStringLiteral("&Highlight"), {180, 1320, 2250, 300}, 4, 0, {}, &Frame1},
        {chkHeader, "chkHeader", QStringLiteral("&Header"), {180, 1680, 2250, 300}, 5, 0, {}, &Frame1},
        {ChkCat, "ChkCat", QStringLiteral("&Category"), {180, 2040, 2250, 300}, 6, 0, {}, &Frame1},
        {chkCInfo, "chkCInfo", QStringLiteral("&Client Info"), {2640, 240, 2340, 300}, 7, 0, {}, &Frame1},
        {chkWName, "chkWName", QStringLiteral("&Work Name"), {2640, 600, 2340, 300}, 8, 0, {}, &Frame1},
        {chkLH, "chkLH", QStringLiteral("&Letterhead"), {2640, 960, 2340, 300}, 9, 0, {}, &Frame1},
        {chkNoLines, "chkNoLines", QStringLiteral("no &Lines"), {2640, 1320, 2340, 300}, 10, 0, {}, &Frame1},
        {chkNoOuterBox, "chkNoOuterBox", QStringLiteral("no &Outer Box"), {2640, 1680, 2340, 300}, 11, 0, {}, &Frame1},
        {Label1, "Label1", QStringLiteral("Bg. Colour"), {180, 2880, 1200, 255}, 12},
        {txtbgClr, "txtbgClr", {}, {1440, 2820, 3300, 315}, 13, Locked},
        {cmdElipse, "cmdElipse", QStringLiteral("..."), {4860, 2820, 480, 315}, 14},
        {Label2, "Label2", QStringLiteral("Bg. Picture"), {180, 3300, 1200, 255}, 15},
        {txtBgPict, "txtBgPict", {}, {1440, 3240, 3300, 315}, 16},
        {cmdElipse1, "cmdElipse1", QStringLiteral("..."), {4860, 3240, 480, 315}, 17},
        {cmdSave, "cmdSave", QStringLiteral("&Save"), {2790, 3900, 1215, 390}, 18, Default},
        {cmdExit, "cmdExit", QStringLiteral("E&xit"), {4125, 3900, 1215, 390}, 19, Cancel},
        {cdc, "cdc"},
    });
    // The picture box holds this single entry, and typed keys are matched against it by
    // comboMatch.
    txtBgPict.AddItem(QLatin1String(kNoPicture));

    cmdElipse.Click = on(&frmOpt::cmdElipse_Click);
    cmdElipse1.Click = on(&frmOpt::cmdElipse1_Click);
    txtBgPict.KeyPress = on(&frmOpt::txtBgPict_KeyPress);
    cmdSave.Click = on(&frmOpt::cmdSave_Click);
    cmdExit.Click = on(&frmOpt::cmdExit_Click);
}

// The order must match settings::reportOptions(), because loading and saving pair boxes with
// option columns by index.
std::array<CheckBox*, 11> frmOpt::optionBoxes()
{
    return {&chkTitle, &chkPerCost, &chkTypeDesc, &chkClr, &chkHeader, &ChkCat,
            &chkCInfo, &chkWName,   &chkLH,       &chkNoLines, &chkNoOuterBox};
}

void frmOpt::Form_Activate()
{
    db::Recordset rs;
    settings::openRow(rs);
    const auto boxes = optionBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setValue(rs.field(settings::reportOptions()[i].column).toBool() ? vbChecked : vbUnchecked);
    // A row without a colour shows the colour in effect, so Save stores a number.
    const db::Value colour = rs.field("bgClr");
    txtbgClr.setText(colour.isNumber() ? colour.toString() : settings::colourText(gBgColor));
    rs.close();

    setBackColor(gBgColor);
    Frame1.setBackColor(gBgColor);
    for (CheckBox* box : boxes)
        box->setBackColor(gBgColor);
}

void frmOpt::cmdElipse_Click()
{
    // Cancel, or any failure of the dialog, leaves everything as it was.
    try {
        // With CancelError set, Cancel leaves through the catch below. The box then keeps its
        // text.
        cdc.CancelError = true;
        cdc.DialogTitle = QStringLiteral("Select Background");
        Color current = gBgColor;
        // The starting colour is gBgColor, which colourFromText may replace with the colour parsed
        // from the box's text.
        settings::colourFromText(txtbgClr.Text(), current);
        cdc.Colour = fromQColor(toQColor(current));
        cdc.ShowColor();
        // The box holds the colour as text and Save stores that text.
        txtbgClr.setText(settings::colourText(cdc.Colour));
    } catch (const std::exception&) {
    }
}

void frmOpt::cmdElipse1_Click()
{
    try {
        cdc.CancelError = true;
        cdc.DialogTitle = QStringLiteral("Select..");
        cdc.InitDir = dataHome();
        cdc.DefaultExt = QStringLiteral("jpg");
        cdc.Filter = QStringLiteral("Image Files|*.jpg");
        cdc.FileName.clear();
        cdc.ShowOpen();
        // An empty file name counts as nothing chosen.
        if (!cdc.FileName.isEmpty()) {
            copyPicture(cdc.FileName, settings::backgroundPicturePath());
            MsgBox(QStringLiteral("Background changed."));
            txtBgPict.setText(QString());
            gBgChanged = true;
        }
    } catch (const std::exception& e) {
        // Unlike the colour dialog, failures here, including those of the copy, are shown to the
        // user.
        MsgBox(QString::fromUtf8(e.what()));
    }
}

void frmOpt::txtBgPict_KeyPress(int& key)
{
    comboMatch(key);
}

void frmOpt::cmdSave_Click()
{
    db::Recordset rs;
    settings::openRow(rs);
    const auto boxes = optionBoxes();
    const auto& options = settings::reportOptions();
    // The order the row has always been written in: nine options, the colour, two options.
    for (std::size_t i = 0; i < 9; ++i)
        rs.setField(options[i].column, boxes[i]->Value() == vbChecked);
    // The colour is stored as the box's text. gBgColor changes only when colourFromText succeeds
    // on that text.
    rs.setField("bgClr", txtbgClr.Text());
    for (std::size_t i = 9; i < boxes.size(); ++i)
        rs.setField(options[i].column, boxes[i]->Value() == vbChecked);
    rs.update();

    // The in-memory flags take the box values only after update() has returned.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        *options[i].variable = boxes[i]->Value() == vbChecked;
    Color colour = gBgColor;
    if (settings::colourFromText(txtbgClr.Text(), colour))
        gBgColor = colour;

    // The file is deleted only when the box reads exactly "No Picture", and a missing file is
    // accepted. A file that cannot be removed throws after the options are already written, and
    // "Saved" is then never shown.
    if (txtBgPict.Text() == QLatin1String(kNoPicture)) {
        QFile picture(settings::backgroundPicturePath());
        if (picture.exists() && !picture.remove())
            throw std::runtime_error(
                QStringLiteral("%1: %2").arg(picture.fileName(), picture.errorString()).toStdString());
        gBgChanged = true;
    }
    rs.close();
    MsgBox(QStringLiteral("Saved"));
}

void frmOpt::cmdExit_Click()
{
    Unload();
}
