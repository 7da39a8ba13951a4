/*
 * The splash window is frameless; its background and emblem are painted at design time. The
 * product title, the organisation name and the maker's web and mail lines all sit inside one
 * frame. Form_Activate fills the organisation name from gOrgName. The window unloads itself on the
 * first timer tick, on any key or on a click on the frame, and the two link labels hand their
 * links to the desktop. webLink and mailLink build the full links from the two constants below,
 * and the about box uses them too.
 */
#include "app/frmSplash1.h"

#include "app/ProductEmblem.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"

#include <QLinearGradient>
#include <QPainter>

using namespace ui;

namespace {

// Bare host and address, shown as they are on the labels; webLink and mailLink add the scheme.
const char* const kWebSite = "www.mirendale.example";
const char* const kMail = "info@mirendale.example";

// The pictures are drawn rather than shipped: a soft background and the product
// emblem.
QPixmap backgroundPicture(int w, int h)
{
    QPixmap pm(w, h);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(236, 241, 247));
    g.setColorAt(1, QColor(196, 211, 230));
    p.fillRect(pm.rect(), g);
    return pm;
}

} // namespace

frmSplash1::frmSplash1() : Form("frmSplash1") {}

QString frmSplash1::webLink()
{
    return QStringLiteral("https://") + QLatin1String(kWebSite);
}

QString frmSplash1::mailLink()
{
    return QStringLiteral("mailto:") + QLatin1String(kMail);
}

void frmSplash1::design()
{
    // With no caption and no window frame, the window is the picture alone.
    setCaption(QString());
    setClientSize(7380, 4425);
    widget()->setWindowFlag(Qt::FramelessWindowHint, true);
    // Every label sits inside Frame1 at coordinates relative to it, over the full-size background
    // Image. Timer1 has no place on the form.
    build({
        {Image, "Image", {}, {0, 0, 7380, 4425}, -1, Stretch | NoBorder},
        {Frame1, "Frame1", {}, {150, 60, 7080, 4245}, 0},
        {Image1, "Image1", {}, {240, 420, 1200, 1200}, -1, Stretch | NoBorder, {}, &Frame1},
        {lblProductName, "lblProductName", gAppTitleTM, {1620, 300, 5300, 900}, -1, Transparent, {}, &Frame1},
        {Label5, "Label5", QStringLiteral("Estimation, Rate Analysis and Project Management Software"),
         {1620, 1200, 5300, 600}, -1, Transparent, {}, &Frame1},
        {lblLicenseTo, "lblLicenseTo", QStringLiteral("Specially Designed For:"), {1620, 2040, 5300, 255}, -1,
         Transparent, {}, &Frame1},
        {lblCompanyName, "lblCompanyName", QStringLiteral("Company Name"), {1620, 2340, 5300, 720}, -1,
         Transparent, {}, &Frame1},
        {lblCompany, "lblCompany", QStringLiteral("Mirendale"), {1620, 3240, 5300, 300}, -1, Transparent, {}, &Frame1},
        {Label7, "Label7", QLatin1String(kWebSite), {1620, 3600, 2600, 255}, -1, Transparent, {}, &Frame1},
        {Label4, "Label4", QLatin1String(kMail), {4320, 3600, 2600, 255}, -1, Transparent, {}, &Frame1},
        {comp, "comp", QStringLiteral("Mirendale"), {5400, 3900, 1500, 255}, -1, Transparent | AlignRight, {},
         &Frame1},
        {Timer1, "Timer1"},
    });
    // The pictures are made at the pixel size of their boxes, so the gradient and the emblem are
    // not scaled when shown.
    Image.setPicture(backgroundPicture(toPixels(7380), toPixels(4425)));
    Image1.setPicture(productEmblem(toPixels(1200)));
    lblProductName.setFontSize(22);
    Label5.setWordWrap(true);
    lblProductName.setFontBold(true);
    lblCompanyName.setFontSize(14);
    lblCompanyName.setFontBold(true);
    lblCompanyName.setUseMnemonic(false); // the organisation's name as it was typed
    lblCompany.setFontBold(true);
    for (Label* link : {&Label7, &Label4})
        link->setForeColor(vbBlue);
    Timer1.setInterval(3000);
    // Key preview passes each key press to Form_KeyPress before the focused control gets it, so
    // any key closes the splash.
    setKeyPreview(true);

    Frame1.Click = on(&frmSplash1::Frame1_Click);
    Timer1.Tick = on(&frmSplash1::Timer1_Timer);
    Label7.Click = on(&frmSplash1::Label7_Click);
    Label4.Click = on(&frmSplash1::Label4_Click);
}

void frmSplash1::Form_Activate()
{
    // Read on each activation, so the label shows gOrgName as it stands when the window appears,
    // not as it stood when design ran.
    lblCompanyName.setCaption(gOrgName);
}

// Any key closes the window; the key code itself is left unchanged.
void frmSplash1::Form_KeyPress(int&)
{
    Unload();
}

void frmSplash1::Frame1_Click()
{
    Unload();
}

void frmSplash1::Timer1_Timer()
{
    Unload();
}

void frmSplash1::Label7_Click()
{
    runtime().openWithDesktop(webLink());
}

void frmSplash1::Label4_Click()
{
    runtime().openWithDesktop(mailLink());
}
