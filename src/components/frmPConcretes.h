// The concrete members of a floor: footings, beams, slabs, stairs and the like, one a
// row with its member type, a description unique on the floor, its sizes, number and
// volume. The type decides how the sizes come in (typed, from a volume calculator,
// preset from the floor's main wall, or as stairs that bring their waist slab).
// Saving writes the floor's members and the ceilings they leave; Copy To does the
// same for every following floor and carries the floor's bar schedules up with them.
#pragma once

#include "components/MemberList.h"
#include "components/PerFloorList.h"
#include "steel/SteelHosts.h"

#include <vector>

class frmPConcretes : public components::PerFloorList, public steel::MemberSource {
public:
    frmPConcretes();

    ui::Label Label3;
    ui::ComboBox cmbStructureID;
    ui::CommandButton cmdElipse;
    ui::Label Label4;
    ui::TextBox txtDesc;
    ui::Label Label6;
    ui::ComboBox cmbL;
    ui::Label Label9;
    ui::ComboBox cmbB;
    ui::Label Label10;
    ui::ComboBox cmbH;
    ui::Label Label7;
    ui::TextBox txtNos;

    // Raised by Steels; the next mouse move over the form or the grid opens the bar
    // schedule of the row then selected.
    bool steelPending = false;

    ui::ComboBox& projectBox() override { return cmbProjectID; }
    ui::ComboBox& floorBox() override { return cmbSectionID; }
    ui::FlexGrid& memberGrid() override { return grd; }

    // The member types, each name in proper case with its number.
    void concFill();
    // The floor's wall lengths offered in the length list; the main wall's length and
    // breadth remembered for the wall-preset types.
    void popCL();

    void cmbStructureID_Click();
    void cmdElipse_Click();
    void cmdOK_Click();
    void mnuDel_Click();
    void mnuDelAll_Click();
    void mnuSt_Click();
    void mnuCT_Click();
    void Form_MouseMove(int button, int shift, float x, float y) override;
    void grd_MouseMove(int button, int shift, float x, float y);

    // The type number of the entry chosen in the type box (0 when none is).
    long chosenType() const;
    // Writes the grid's members and their ceilings as the members of each floor, after
    // deleting the project's rows of the first floor (and, with andAbove, of every
    // floor above it). Without ceilings only the members are rewritten. One
    // transaction is the caller's.
    void writeMembers(const std::vector<double>& floors, bool andAbove, bool ceilings = true);

protected:
    void designEntry() override;
    std::vector<Check> entryChecks() override;
    QString entryLine() override;
    void entryAdded() override;
    void openEditor(int row) override;
    void memberLoad() override;
    void memberActivate() override;
    void floorChosen() override;

private:
    components::MemberBoxes boxes() { return {txtDesc, cmbL, cmbB, cmbH, txtNos}; }
    void openSteels();

    QString mainWallLength_;        // empty until the floor's row is read
    QString mainWallBreadth_ = QStringLiteral("0");
    long addedType_ = 0;            // the type of the line just built
};
