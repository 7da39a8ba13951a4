// The segment boxes: which components of the floor they list for a work, and what a
// pick or a typed description puts into the entry boxes.
#include "SheetsFixture.h"

#include "sheets/frmPWL.h"
#include "sheets/frmPWLBD.h"
#include "sheets/frmPWLBHD.h"

using namespace ui;

class Picker : public SheetTest {
protected:
    // Inserts a concrete member on floor 1 of project P, with type as its StructureID. The cases
    // below show that the StructureID decides which works can reach the member: 13180 lists only
    // the two type 180 members, and 12100 finds the type 181 one only by typing.
    static void member(long type, const char* desc, double l, double b, double h, double nos)
    {
        TestData::insert("Project Concretes", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", type},
                                               {"Desc", desc}, {"L", l}, {"B", b}, {"H", h}, {"Nos", nos}});
    }
    // Inserts an opening on floor 1 with its frame sizes derived from its own: fl = l + 2 × h, and
    // fixed fb 0.1 and fh 0.075. For W1 that gives fl = 1.5 + 2 × 1.2 = 3.9, the L that work 19002
    // expects from the frame.
    static void opening(const char* desc, double l, double b, double h, double nos, long frame = 0)
    {
        TestData::insert("Project Structures", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 1},
                                                {"StructureDesc", desc}, {"l", l}, {"b", b}, {"h", h}, {"nos", nos},
                                                {"fl", l + 2 * h}, {"fb", 0.1}, {"fh", 0.075}, {"fType", frame}});
    }
    // Returns the box's list entries in list order, so a test can compare both the order and the
    // content.
    static QStringList items(ComboBox& c)
    {
        QStringList out;
        for (int i = 0; i < c.ListCount(); ++i)
            out << c.List(i);
        return out;
    }
    // Joins description, Nos and L with '|', so entry boxes that have all been emptied read "||".
    static QString boxes(frmPWL& s)
    {
        return QStringList{s.txtDesc.Text(), s.txtNos.Text(), s.cmbL.Text()}.join('|');
    }
};

TEST_F(Picker, TheLengthSheetOffersRoomsForSkirtingAndMembersForConcreteWorks)
{
    work(24005, "L");
    work(13180, "L");
    work(12100, "L");
    work(9010, "L");
    // The room is offered only to 24005. The other works list either members or nothing.
    TestData::insert("Project Rooms", {{"ProjectID", "P"}, {"SectionID", 1}, {"RoomID", 1}, {"RoomDesc", "Hall"},
                                       {"l", 5.0}, {"b", 4.0}, {"nos", 1.0}});
    member(180, "Z lintel", 3, 0.23, 0.15, 2);
    member(180, "A lintel", 1.5, 0.23, 0.15, 4);
    member(181, "other", 9, 1, 1, 1);
    edit<frmPWL>(24005, [&](frmPWL& s, frmPWorks&) {
        EXPECT_EQ(items(s.cmbSegID), QStringList{"Hall"});
        choose(s.cmbSegID, "Hall");
        // L 18 equals 2 × (5 + 4), from the room's l and b, and Nos is the room's nos.
        EXPECT_EQ(boxes(s), "Hall|1|18");
        // a text that matches nothing changes nothing
        retype(s.cmbSegID, "Kitchen");
        leave(s.cmbSegID);
        // Leaving the box with an unmatched text keeps the entries from the last pick.
        EXPECT_EQ(boxes(s), "Hall|1|18");
        // an emptied box empties the entry boxes
        s.cmbSegID.setText(QString());
        leave(s.cmbSegID);
        EXPECT_EQ(boxes(s), "||");
    });
    edit<frmPWL>(13180, [&](frmPWL& s, frmPWorks&) {
        // The list is sorted by description: "A lintel" comes before "Z lintel" although it was
        // inserted second. The type 181 member is left out.
        EXPECT_EQ(items(s.cmbSegID), (QStringList{"A lintel", "Z lintel"}));
        choose(s.cmbSegID, "Z lintel");
        EXPECT_EQ(boxes(s), "Z lintel|2|3");
    });
    edit<frmPWL>(12100, [&](frmPWL& s, frmPWorks&) {
        // Nothing is listed for 12100, yet an exact typed description still fills the boxes from
        // the type 181 member, "other": Nos 1 and L 9.
        EXPECT_TRUE(items(s.cmbSegID).isEmpty());
        retype(s.cmbSegID, "other");
        leave(s.cmbSegID);
        EXPECT_EQ(boxes(s), "other|1|9");
    });
    edit<frmPWL>(9010, [&](frmPWL& s, frmPWorks&) {
        EXPECT_TRUE(items(s.cmbSegID).isEmpty());
        // Work 9010 offers nothing, so "Hall" matches nothing here and the description typed
        // earlier stays.
        retype(s.txtDesc, "typed");
        retype(s.cmbSegID, "Hall");
        leave(s.cmbSegID);
        EXPECT_EQ(s.txtDesc.Text(), "typed");
    });
}

TEST_F(Picker, DeductionsOfferOpeningsThenWallMembersWithBothFacesCounted)
{
    work(16001, "LBD");
    work(9001, "LBHD");
    work(19002, "LBHD");
    opening("D1", 1, 0.23, 2.1, 2);
    opening("W1", 1.5, 0.23, 1.2, 3, 2);
    member(300, "Lintel", 4, 0.23, 0.15, 1);
    member(100, "Column", 1, 1, 1, 1);
    TestData::insert("Project Masonries", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 6},
                                           {"Desc", "Wall A"}, {"l", 5.0}, {"b", 0.23}, {"h", 3.0}, {"nos", 1.0}});
    edit<frmPWLBD>(16001, [&](frmPWLBD& s, frmPWorks&) {
        // Openings come first in insertion order, then the type 300 member. The type 100 column is
        // not offered.
        EXPECT_EQ(items(s.cmbSegID2), (QStringList{"D1", "W1", "Lintel"}));
        // The match ignores case: "d1" picks D1. Nos 4 is D1's nos 2 doubled for both faces, and L
        // and B come from its l and b.
        retype(s.cmbSegID2, "d1");
        leave(s.cmbSegID2);
        EXPECT_EQ(QStringList({s.txtDesc2.Text(), s.txtNos2.Text(), s.cmbL2.Text(), s.cmbB2.Text()}).join('|'),
                  "D1|4|1|0.23");
        choose(s.cmbSegID2, "Lintel");
        // The lintel's nos 1 is also doubled to 2.
        EXPECT_EQ(s.txtNos2.Text(), "2");
        // the main box offers the masonry items, Nos doubled for both faces
        EXPECT_EQ(items(s.cmbSegID), QStringList{"Wall A"});
        choose(s.cmbSegID, "Wall A");
        EXPECT_EQ(QStringList({s.txtDesc.Text(), s.txtNos.Text(), s.cmbL.Text(), s.cmbB.Text()}).join('|'),
                  "Wall A|2|5|0.23");
    });
    edit<frmPWLBHD>(9001, [&](frmPWLBHD& s, frmPWorks&) {
        // On the LBHD sheet of 9001 D1 gives its plain nos 2 and its height 2.1 as H, with no
        // doubling.
        choose(s.cmbSegID2, "D1");
        EXPECT_EQ(QStringList({s.txtNos2.Text(), s.cmbL2.Text(), s.cmbB2.Text(), s.cmbH2.Text()}).join('|'),
                  "2|1|0.23|2.1");
        // An emptied deduction box empties all four of its entry boxes.
        s.cmbSegID2.setText(QString());
        leave(s.cmbSegID2);
        EXPECT_EQ(QStringList({s.txtDesc2.Text(), s.txtNos2.Text(), s.cmbL2.Text(), s.cmbH2.Text()}).join('|'),
                  "|||");
    });
    edit<frmPWLBHD>(19002, [&](frmPWLBHD& s, frmPWorks&) {
        // Only W1, the opening with frame type 2, is offered here. Its frame sizes fill the boxes:
        // fl 3.9, fb 0.1 and fh 0.075, with nos 3.
        EXPECT_EQ(items(s.cmbSegID), QStringList{"W1"});
        choose(s.cmbSegID, "W1");
        EXPECT_EQ(QStringList({s.txtNos.Text(), s.cmbL.Text(), s.cmbB.Text(), s.cmbH.Text()}).join('|'),
                  "3|3.9|0.1|0.075");
    });
}
