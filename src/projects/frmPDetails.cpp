/*
 * Drives the project details hub from a table of targets. builtTargets gives the default rows, and
 * replaced() can override the row of any button. The same table decides which buttons are enabled
 * when the form loads and what each button opens. Form_Load lists the projects, shows any
 * handed-in gOpenProjectID, lists that project's floors and then shows any handed-in
 * gOpenSectionID. Every button click goes through openTarget. It checks the table row and both
 * combo texts, hands the project and floor over as the row's HandOver says, and shows the window
 * modally.
 */
#include "projects/frmPDetails.h"

#include "components/frmPCeilings.h"
#include "components/frmPConcretes.h"
#include "components/frmPRooms.h"
#include "components/frmPSectionsN.h"
#include "components/frmPStructures.h"
#include "components/frmPTWalls.h"
#include "core/KeyRoutines.h"
#include "core/Openers.h"
#include "core/db/Recordset.h"
#include "core/globals.h"
#include "core/ui/Runtime.h"
#include "steel/frmPSR.h"
#include "works/frmPWorks.h"

#include <map>
#include <optional>

using namespace ui;
using projects::FloorTarget;

namespace {

// The windows behind the buttons. A window built later gets its target here, e.g.
// floorTarget<frmPRooms>(&frmPRooms::secFill, {&frmPRooms::grdFill}).
std::vector<frmPDetails::Target> builtTargets()
{
    using H = frmPDetails::HandOver;
    // Rows follow the buttons top to bottom. Each floorTarget names the floor-list fill, run after
    // the project box is set, and then the fills run after the floor box is set.
    return {
        {"cmdFloors", "frmPSectionsN", H::WallsBoxes,
         projects::floorTarget<frmPSectionsN>(&frmPSectionsN::sectFill, {&frmPSectionsN::dataFill})},
        {"cmdRooms", "frmPRooms", H::Boxes, projects::floorTarget<frmPRooms>(&frmPRooms::secFill, {&frmPRooms::grdFill})},
        {"cmdOpen", "frmPStructures", H::Boxes,
         projects::floorTarget<frmPStructures>(&frmPStructures::secFill, {&frmPStructures::grdFill})},
        {"cmdConc", "frmPConcretes", H::Boxes,
         projects::floorTarget<frmPConcretes>(&frmPConcretes::secFill, {&frmPConcretes::grdFill, &frmPConcretes::popCL})},
        {"cmdCeil", "frmPCeilings", H::Boxes,
         projects::floorTarget<frmPCeilings>(&frmPCeilings::secFill, {&frmPCeilings::ceilFill, &frmPCeilings::grdFill})},
        {"cmdTWalls", "frmPTWalls", H::Boxes,
         projects::floorTarget<frmPTWalls>(&frmPTWalls::secFill, {&frmPTWalls::wallFill, &frmPTWalls::grdFill})},
        {"cmdSR", "frmPSR", H::Boxes, projects::floorTarget<frmPSR>(&frmPSR::secFill, {&frmPSR::grdFill})},
        {"cmdWorks", "frmPWorks", H::Variables, projects::floorTarget<frmPWorks>()},
    };
}

// A function-local static keyed by button name. It outlives every hub instance, and only setTarget
// and resetTargets change it.
std::map<QString, FloorTarget>& replaced()
{
    static std::map<QString, FloorTarget> m;
    return m;
}

} // namespace

const std::vector<frmPDetails::Target>& frmPDetails::targets()
{
    // The static vector is overwritten on every call so that overrides made since the last call
    // show. A reference taken earlier sees the new rows, which is why openTarget copies its row.
    static std::vector<Target> rows;
    rows = builtTargets();
    for (Target& t : rows) {
        auto it = replaced().find(QString::fromLatin1(t.button));
        if (it != replaced().end())
            t.open = it->second;
    }
    return rows;
}

void frmPDetails::setTarget(const QString& button, FloorTarget open)
{
    // A target that tests false removes the override, so the button's built row shows again.
    if (open)
        replaced()[button] = std::move(open);
    else
        replaced().erase(button);
}

void frmPDetails::resetTargets()
{
    replaced().clear();
}

frmPDetails::frmPDetails() : Form("frmPDetails") {}

void frmPDetails::design()
{
    setCaption(QStringLiteral("Project Details"));
    // Button i is placed at 1380 + 450·i, so Exit (b(8)) sits at 4980. The client height is 1380 +
    // 3600 + 375 + 240 = 5595.
    constexpr int bx = 840, bw = 2640, bh = 375, pitch = 450, b0 = 1380;
    auto b = [&](int i) { return Rect{bx, b0 + i * pitch, bw, bh}; };
    build({
        {lblProjectID, "lblProjectID", QStringLiteral("&Project ID"), {240, 270, 1200, 255}, 0},
        {cmbProjectID, "cmbProjectID", {}, {1500, 240, 2400, 315}, 1, Sorted},
        {lblSectionID, "lblSectionID", QStringLiteral("&Floor ID"), {240, 690, 1200, 255}, 2},
        {cmbSectionID, "cmbSectionID", {}, {1500, 660, 2400, 315}, 3, FillOrder},
        {Frame1, "Frame1", {}, {240, 1140, 3660, 75}, 4},
        {cmdFloors, "cmdFloors", QStringLiteral("&Walls"), b(0), 5, Default},
        {cmdRooms, "cmdRooms", QStringLiteral("&Rooms"), b(1), 6},
        {cmdOpen, "cmdOpen", QStringLiteral("&Openings"), b(2), 7},
        {cmdConc, "cmdConc", QStringLiteral("&Concretes"), b(3), 8},
        {cmdCeil, "cmdCeil", QStringLiteral("&Ceilings"), b(4), 9},
        {cmdTWalls, "cmdTWalls", QStringLiteral("&Tiled Walls"), b(5), 10},
        {cmdSR, "cmdSR", QStringLiteral("&Steel Requirements"), b(6), 11},
        {cmdWorks, "cmdWorks", QStringLiteral("&Works"), b(7), 12},
        {cmdCancel, "cmdCancel", QStringLiteral("E&xit"), b(8), 13, Cancel},
    });
    setClientSize(4140, b0 + 8 * pitch + bh + 240);

    cmbProjectID.Click = on(&frmPDetails::cmbProjectID_Click);
    cmbProjectID.KeyPress = [](int& key) { comboMatch(key); };
    // While Form_Load writes a handed-in ID, comboListed is skipped, so an ID that is not listed
    // still shows as handed.
    cmbProjectID.Change = [this] {
        if (!handingIn_)
            comboListed(cmbProjectID);
    };
    cmbSectionID.KeyPress = [](int& key) { comboMatch(key); };
    cmdFloors.Click = on(&frmPDetails::cmdFloors_Click);
    cmdRooms.Click = on(&frmPDetails::cmdRooms_Click);
    cmdOpen.Click = on(&frmPDetails::cmdOpen_Click);
    cmdConc.Click = on(&frmPDetails::cmdConc_Click);
    cmdCeil.Click = on(&frmPDetails::cmdCeil_Click);
    cmdTWalls.Click = on(&frmPDetails::cmdTWalls_Click);
    cmdSR.Click = on(&frmPDetails::cmdSR_Click);
    cmdWorks.Click = on(&frmPDetails::cmdWorks_Click);
    cmdCancel.Click = on(&frmPDetails::cmdCancel_Click);
}

void frmPDetails::prjFill()
{
    db::Recordset rs;
    rs.open(QStringLiteral("select [ProjectID] from [Projects] order by rowid"), db::Recordset::ForwardOnly);
    cmbProjectID.Clear();
    for (; !rs.eof(); rs.moveNext())
        cmbProjectID.AddItem(rs.field(0).toString());
}

void frmPDetails::Form_Load()
{
    // Each row's button name must be a CommandButton made in design; a button without a window is
    // disabled and explains why in its tooltip.
    for (const Target& t : targets()) {
        auto* b = dynamic_cast<CommandButton*>(control(QString::fromLatin1(t.button)));
        b->setEnabled(bool(t.open));
        b->setToolTipText(t.open ? QString() : commands::notAvailableText());
    }
    prjFill();
    // The hand-over shows as it was handed, listed or not.
    handingIn_ = true;
    if (!gOpenProjectID.isEmpty())
        cmbProjectID.setText(gOpenProjectID);
    handingIn_ = false;
    // Floors are listed for whatever ID now shows. Only after that does a handed-in floor replace
    // the first floor chosen by the fill.
    cmbProjectID_Click();
    if (!gOpenSectionID.isEmpty())
        cmbSectionID.setText(gOpenSectionID);
}

void frmPDetails::Form_Activate()
{
    setBackColor(gBgColor);
    Frame1.setBackColor(gBgColor);
}

void frmPDetails::cmbProjectID_Click()
{
    db::Recordset rs;
    // Floors are ordered by floor number, and the first one becomes the default choice.
    rs.open(QStringLiteral("select [SectionID] from [Project Sections] where [ProjectID] = ? order by [SectionID]"),
            {cmbProjectID.Text()}, db::Recordset::ForwardOnly);
    cmbSectionID.Clear();
    for (; !rs.eof(); rs.moveNext())
        cmbSectionID.AddItem(rs.field(0).toString());
    rs.close();
    if (cmbSectionID.ListCount() > 0)
        cmbSectionID.setText(cmbSectionID.List(0));
}

void frmPDetails::openTarget(const char* button)
{
    std::optional<Target> row; // a copy: the table may change while the window runs
    // There is no break, so the last match wins; the built rows have distinct button names.
    for (const Target& t : targets())
        if (qstrcmp(t.button, button) == 0)
            row = t;
    if (!row || !row->open) {
        MsgBox(commands::notAvailableText());
        return;
    }
    // Every window of a floor needs both: nothing opens without them.
    const QString project = cmbProjectID.Text();
    const QString floor = cmbSectionID.Text();
    if (project.isEmpty()) {
        MsgBox(QStringLiteral("Project can't be blank"));
        cmbProjectID.SetFocus();
        return;
    }
    if (floor.isEmpty()) {
        MsgBox(QStringLiteral("Floor can't be blank"));
        cmbSectionID.SetFocus();
        return;
    }
    const projects::FloorTarget& open = row->open;
    // For this kind of row no box is written; both globals are set before load, and the window
    // reads them itself.
    if (row->handOver == HandOver::Variables) {
        gOpenProjectID = project;
        gOpenSectionID = floor;
        open.load().showModal();
        return;
    }
    // The global must be set before load() because the window reads it while loading. The path
    // then continues like Boxes.
    if (row->handOver == HandOver::WallsBoxes)
        gOpenProjectID = project;
    FormBase& target = open.load();
    // The dynamic_cast to a reference throws std::bad_cast unless the window is a FloorForm, so
    // every Boxes and WallsBoxes window must derive from it.
    auto& boxes = dynamic_cast<projects::FloorForm&>(target);
    boxes.projectBox().setText(project);
    // The floor list is filled after the project box, so it lists that project's floors. It is
    // filled before the floor box is set, so the refill cannot overwrite the chosen floor. The
    // fills then run in table order; for frmPCeilings that is ceilFill, then grdFill.
    if (open.floorFill)
        open.floorFill(target);
    boxes.floorBox().setText(floor);
    for (const auto& fill : open.fills)
        fill(target);
    target.showModal();
}

// Each handler passes its own button name, which must match the table's button field exactly.
void frmPDetails::cmdFloors_Click() { openTarget("cmdFloors"); }
void frmPDetails::cmdRooms_Click() { openTarget("cmdRooms"); }
void frmPDetails::cmdOpen_Click() { openTarget("cmdOpen"); }
void frmPDetails::cmdConc_Click() { openTarget("cmdConc"); }
void frmPDetails::cmdCeil_Click() { openTarget("cmdCeil"); }
void frmPDetails::cmdTWalls_Click() { openTarget("cmdTWalls"); }
void frmPDetails::cmdSR_Click() { openTarget("cmdSR"); }
void frmPDetails::cmdWorks_Click() { openTarget("cmdWorks"); }

void frmPDetails::cmdCancel_Click()
{
    Unload();
}
