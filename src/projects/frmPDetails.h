// The project details hub: a project and one of its floors are chosen, and each
// button opens the window of one kind of component of that floor (or its works) set
// to them. What each button opens is one row of a table; a window not built yet
// leaves its button disabled.
#pragma once

#include "core/ui/Controls.h"
#include "projects/FloorForm.h"

#include <vector>

class frmPDetails : public ui::Form {
public:
    frmPDetails();

    ui::Label lblProjectID;
    ui::ComboBox cmbProjectID;
    ui::Label lblSectionID;
    ui::ComboBox cmbSectionID;
    ui::Frame Frame1;
    ui::CommandButton cmdFloors;
    ui::CommandButton cmdRooms;
    ui::CommandButton cmdOpen;
    ui::CommandButton cmdConc;
    ui::CommandButton cmdCeil;
    ui::CommandButton cmdTWalls;
    ui::CommandButton cmdSR;
    ui::CommandButton cmdWorks;
    ui::CommandButton cmdCancel;

    void prjFill();

    void Form_Load() override;
    void Form_Activate() override;
    void cmbProjectID_Click();
    void cmdFloors_Click();
    void cmdRooms_Click();
    void cmdOpen_Click();
    void cmdConc_Click();
    void cmdCeil_Click();
    void cmdTWalls_Click();
    void cmdSR_Click();
    void cmdWorks_Click();
    void cmdCancel_Click();

    // How a button's window takes the project and floor.
    enum class HandOver {
        Boxes,     // written into its boxes
        WallsBoxes,// gOpenProjectID first (the window reads it as it loads), then its boxes
        Variables, // gOpenProjectID and gOpenSectionID only; the window takes both as it loads
    };
    struct Target {
        const char* button;
        const char* window;
        HandOver handOver;
        projects::FloorTarget open; // empty while the window is not built
    };
    // One row per button, top to bottom.
    static const std::vector<Target>& targets();
    // Puts another window behind a button (tests: a stand-in); an empty target takes
    // it away again. Counts from the next load of the hub.
    static void setTarget(const QString& button, projects::FloorTarget open);
    static void resetTargets();

protected:
    void design() override;

private:
    void openTarget(const char* button);
    bool handingIn_ = false;
};
