/*
 * The about box. design() lays out the emblem, a gradient rule under the title and the maker's
 * lines, and wires the clicks. Form_Load then fills in the program's titles from the globals and
 * centres the window. The mail and web lines show text taken from frmSplash1's links and open the
 * full links through the desktop when clicked. OK unloads the box.
 */
#include "app/frmAbout1.h"

#include "app/ProductEmblem.h"
#include "app/frmSplash1.h"
#include "core/KeyRoutines.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

#include <QLinearGradient>
#include <QPainter>
#include <QUrl>

using namespace ui;

namespace {

// A horizontal gradient over the whole width, used as a thin rule. The pixmap is not filled first
// because the gradient covers every pixel.
QPixmap rulePicture(int w, int h)
{
    QPixmap pm(w, h);
    QPainter p(&pm);
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, QColor(46, 64, 87));
    g.setColorAt(1, QColor(196, 211, 230));
    p.fillRect(pm.rect(), g);
    return pm;
}

} // namespace

frmAbout1::frmAbout1() : Form("frmAbout1") {}

void frmAbout1::design()
{
    setCaption(QStringLiteral("About"));
    setClientSize(7500, 3300);
    // The mail line drops the seven characters of "mailto:" from the link, and the web line keeps
    // only the link's host. Each shows a bare address, while a click opens the full link.
    build({
        {Picture1, "Picture1", {}, {240, 240, 960, 960}, -1, Stretch | NoBorder},
        {lblTitle, "lblTitle", {}, {1440, 240, 5820, 480}, -1, Transparent},
        {Picture2, "Picture2", {}, {1440, 780, 5820, 45}, -1, Stretch | NoBorder},
        {Label1, "Label1", QStringLiteral("Estimation, Rate Analysis and Project Management Software"),
         {1440, 930, 5820, 480}, -1, Transparent},
        {Label2, "Label2", QStringLiteral("Made by Mirendale."), {1440, 1500, 5820, 285}, -1, Transparent},
        {Label3, "Label3", frmSplash1::mailLink().mid(7), {1440, 1890, 5820, 285}, -1, Transparent},
        {Label4, "Label4", QUrl(frmSplash1::webLink()).host(), {1440, 2220, 5820, 285}, -1, Transparent},
        {cmdOK, "cmdOK", QStringLiteral("OK"), {6000, 2730, 1260, 390}, 0, Default | Cancel},
    });
    // Each picture is made at the pixel size of its box; the rule is 3 pixels high.
    Picture1.setPicture(productEmblem(toPixels(960)));
    Picture2.setPicture(rulePicture(toPixels(5820), 3));
    Label1.setWordWrap(true);
    lblTitle.setFontSize(16);
    lblTitle.setFontBold(true);
    // Only the two link lines look clickable: they get blue text and the custom mouse pointer.
    for (Label* link : {&Label3, &Label4}) {
        link->setForeColor(vbBlue);
        link->setMousePointer(vbCustom);
    }
    Label3.Click = on(&frmAbout1::Label3_Click);
    Label4.Click = on(&frmAbout1::Label4_Click);
    cmdOK.Click = on(&frmAbout1::cmdOK_Click);
}

// The caption and title come from gAppTitle and gAppTitleTM at load time, not at design time, so
// they show whatever values those globals hold then.
void frmAbout1::Form_Load()
{
    setCaption(QStringLiteral("About ") + gAppTitle);
    lblTitle.setCaption(gAppTitleTM);
    centerForm(*this);
}

void frmAbout1::Form_Activate()
{
    // The box keeps its own colours.
}

void frmAbout1::Label3_Click()
{
    runtime().openWithDesktop(frmSplash1::mailLink());
}

void frmAbout1::Label4_Click()
{
    runtime().openWithDesktop(frmSplash1::webLink());
}

void frmAbout1::cmdOK_Click()
{
    Unload();
}
