/*
 * The tip-of-the-day window reads a text file with one tip per line and shows a random tip, then
 * another at each Next Tip. Form_Load first reads the "Show Tips at Startup" setting, which
 * defaults to "1". When it reads 0, nothing is loaded and the tip label stays empty. Otherwise the
 * file is read from the folder setTipsFolder gave, or from the share folder when none was given.
 * tips_ holds the lines and current_ a 1-based index into them. Closing the window from outside
 * its own code is refused; OK unloads it.
 */
#include "app/frmTip.h"

#include "core/Desktop.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStyle>

#include <cmath>

using namespace ui;

namespace {

const QString kTipsName = QStringLiteral("TIPOFDAY.TXT");
const QString kSection = QStringLiteral("Options");
const QString kKey = QStringLiteral("Show Tips at Startup");

// A function-local static, made on first use. An empty value means shareFolder() is used.
QString& tipsFolderOverride()
{
    static QString folder;
    return folder;
}

// UTF-8, or Latin-1 for a file that is not.
QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

} // namespace

frmTip::frmTip() : Form("frmTip") {}

void frmTip::setTipsFolder(const QString& folder)
{
    tipsFolderOverride() = folder;
}

QString frmTip::tipsFile()
{
    const QString folder = tipsFolderOverride().isEmpty() ? shareFolder() : tipsFolderOverride();
    return folder + QLatin1Char('/') + kTipsName;
}

void frmTip::design()
{
    setCaption(QStringLiteral("Tip of the Day"));
    setClientSize(6015, 3285);
    // The check box is built hidden and disabled, so the user cannot change the setting from this
    // window; Form_Load still sets its value.
    build({
        {Picture1, "Picture1", {}, {120, 120, 4335, 2535}, -1},
        {Label1, "Label1", QStringLiteral("Did you know..."), {660, 300, 3600, 255}, -1, Transparent, {}, &Picture1},
        {lblTipText, "lblTipText", {}, {660, 720, 3540, 1695}, -1, Transparent, {}, &Picture1},
        {chkloadtipsatstartup, "chkloadtipsatstartup", QStringLiteral("&Show Tips at Startup"),
         {120, 2820, 2775, 315}, 2, Hidden | Disabled},
        {cmdNextTip, "cmdNextTip", QStringLiteral("&Next Tip"), {4620, 600, 1260, 375}, 1},
        {cmdOK, "cmdOK", QStringLiteral("OK"), {4620, 120, 1260, 375}, 0, Default | Cancel},
    });
    Picture1.setBackColor(vbWhite);
    Picture1.setPicture(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    Label1.setFontBold(true);
    lblTipText.setWordWrap(true);
    lblTipText.setUseMnemonic(false); // the tips file's text as it stands
    cmdNextTip.Click = on(&frmTip::cmdNextTip_Click);
    cmdOK.Click = on(&frmTip::cmdOK_Click);
    chkloadtipsatstartup.Click = on(&frmTip::chkloadtipsatstartup_Click);
}

void frmTip::Form_Load()
{
    tips_.clear();
    current_ = 0;
    // A value that does not parse as a number gives 0 from toInt and turns tips off; a missing
    // setting gives 1.
    const int show = GetSetting(kSection, kKey, QStringLiteral("1")).trimmed().toInt();
    if (show == 0)
        return;
    chkloadtipsatstartup.setValue(vbChecked);
    // When the file cannot be read, the label explains how to make one instead of showing a tip.
    if (!LoadTips(tipsFile())) {
        lblTipText.setCaption(QStringLiteral("That the ") + kTipsName + QStringLiteral(" file was not found? ") +
                              QStringLiteral("\r\n\r\n") + QStringLiteral("Create a text file named ") + kTipsName +
                              QStringLiteral(" using NotePad with 1 tip per line. ") +
                              QStringLiteral("Then place it in the same directory as the application. "));
    }
}

void frmTip::Form_Activate()
{
    setBackColor(gBgColor);
}

bool frmTip::LoadTips(const QString& fileName)
{
    if (fileName.isEmpty())
        return false;
    QFile file(fileName);
    // A missing path, a directory and a file that will not open all count as not found, which
    // gives the fallback text.
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QString text = decode(file.readAll());
    file.close();
    // An empty file leaves tips_ empty but still returns true. The fallback text is then not
    // shown, and the label stays blank.
    if (!text.isEmpty()) {
        // Splitting "a\r\nb\r\n" gives "a\r", "b\r" and "". The empty last piece is dropped and
        // each "\r" is chopped, leaving two tips. Blank lines in the middle stay as empty tips.
        QStringList lines = text.split(QLatin1Char('\n'));
        if (lines.last().isEmpty()) // the line break that ends the last line
            lines.removeLast();
        for (QString& line : lines) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            tips_ << line;
        }
    }
    showRandomTip();
    return true;
}

void frmTip::showRandomTip()
{
    // With 5 tips, an Rnd of 0.99 gives floor(5.95) = 5 and an Rnd of 0 gives 1, so current_ runs
    // from 1 to 5. With no tips it is 1, and DisplayCurrentTip shows nothing.
    current_ = int(std::floor(double(tips_.size()) * Rnd() + 1));
    DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip()
{
    // current_ is 1-based. Any value outside 1 to size, including any index into an empty list,
    // leaves the label as it was.
    if (tips_.isEmpty() || current_ < 1 || current_ > tips_.size())
        return;
    lblTipText.setCaption(tips_[current_ - 1]);
}

void frmTip::cmdNextTip_Click()
{
    showRandomTip();
}

void frmTip::cmdOK_Click()
{
    Unload();
}

void frmTip::chkloadtipsatstartup_Click()
{
    // Saves the box's value as a number, which Form_Load reads back. An unchecked box saves 0 and
    // turns tips off at the next load.
    SaveSetting(kSection, kKey, QString::number(chkloadtipsatstartup.Value()));
}

void frmTip::Form_QueryUnload(int& cancel, int unloadMode)
{
    // Only its own OK closes it.
    if (unloadMode != vbFormCode)
        cancel = 1;
}
