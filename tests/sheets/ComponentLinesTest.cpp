// The segment boxes of the area and wall-area sheets: which of the floor's components
// they list for a work, and what a pick or a typed name puts into the entry boxes:
// rooms inside the basement, the plinth's walls, shutter sizes and painting factors.
#include "SheetsFixture.h"

#include "core/base/Numbers.h"
#include "sheets/frmPWLB.h"
#include "sheets/frmPWLBH.h"
#include "sheets/frmPWLBHD.h"
#include "sheets/frmPWLH.h"
#include "sheets/frmPWLHD.h"

using namespace ui;

class ComponentLines : public SheetTest {
protected:
    // Sets the floor's wall-section row. The tests below show MWL and MWB as the main walls'
    // length and breadth and SWL and SWB as the partition walls'. With MBB non-zero, each room
    // size loses MBB - MWB; MBH is the height the filling work takes.
    static void walls(double mwl, double mwb, double swl, double swb, double mbb, double mbh)
    {
        gConn.execute(QStringLiteral("update [Project Sections] set MWL = ?, MWB = ?, SWL = ?, SWB = ?, MBB = ?, "
                                     "MBH = ? where ProjectID = 'P' and SectionID = 1"),
                      {mwl, mwb, swl, swb, mbb, mbh});
    }
    // A room of the floor; h defaults to Null.
    static void room(const char* desc, db::Value l, db::Value b, db::Value nos, db::Value h = {})
    {
        TestData::insert("Project Rooms", {{"ProjectID", "P"}, {"SectionID", 1}, {"RoomID", 1}, {"RoomDesc", desc},
                                           {"l", l}, {"b", b}, {"nos", nos}, {"h", h}});
    }
    static void masonry(const char* desc, double l, double b, double h, double nos)
    {
        TestData::insert("Project Masonries", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 6},
                                               {"Desc", desc}, {"l", l}, {"b", b}, {"h", h}, {"nos", nos}});
    }
    // The member's type is stored as its StructureID, and that is what decides which works list
    // it.
    static void member(long type, const char* desc, double l, double b, double h, double nos)
    {
        TestData::insert("Project Concretes", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", type},
                                               {"Desc", desc}, {"L", l}, {"B", b}, {"H", h}, {"Nos", nos}});
    }
    // The breadth is fixed at 0.23, and sType defaults to Null, meaning no shutter type.
    static void opening(const char* desc, double l, double h, double fh, double nos, db::Value sType = {})
    {
        TestData::insert("Project Structures", {{"ProjectID", "P"}, {"SectionID", 1}, {"StructureID", 1},
                                                {"StructureDesc", desc}, {"l", l}, {"b", 0.23}, {"h", h},
                                                {"nos", nos}, {"fh", fh}, {"sType", sType}});
    }
    static QStringList items(ComboBox& c)
    {
        QStringList out;
        for (int i = 0; i < c.ListCount(); ++i)
            out << c.List(i);
        return out;
    }
    // Description, Nos, then the sheet's sizes.
    static QString boxes(sheets::GridSheet& s)
    {
        // Only the size boxes the sheet has are read, so an area sheet gives four fields and a
        // wall-area sheet with breadth gives five.
        QStringList out{s.txtDesc.Text(), s.txtNos.Text(), s.cmbL.Text()};
        if (s.sizes().contains('B'))
            out << s.cmbB.Text();
        if (s.sizes().contains('H'))
            out << s.cmbH.Text();
        return out.join('|');
    }
    // A name left in the segment box as it stands, without the list's completion.
    static void typed(sheets::GridSheet& s, const QString& text)
    {
        // Setting the text directly between focus and leave skips the combo's completion, so the
        // exact text reaches the lookup.
        focus(s.cmbSegID);
        s.cmbSegID.setText(text);
        leave(s.cmbSegID);
    }
};

TEST_F(ComponentLines, FlooringRoomsLoseTheBasementOffsetWhileThePlinthKeepsThemWhole)
{
    walls(12.5, 0.23, 8, 0.115, 0.35, 0.45);
    work(22005, "LB");
    work(8001, "LB");
    work(7001, "LB");
    room("Kitchen", 3.0, 2.0, 1.0);
    room("Bed", 3.5, 3.0, 2.0);
    room("Hall", 4.0, 3.0, 1.0, 0.1);
    room("Store", 2.0, db::Value(), db::Value());
    room("Bed's", 3.0, 3.0, 1.0);
    edit<frmPWLB>(22005, [&](frmPWLB& s, frmPWorks&) {
        // The list is sorted by name, and it holds rooms with Null sizes and names with quotes.
        EXPECT_EQ(items(s.cmbSegID), (QStringList{"Bed", "Bed's", "Hall", "Kitchen", "Store"}));
        choose(s.cmbSegID, "Hall");
        // 4 - (0.35 - 0.23) = 3.88 and 3 - 0.12 = 2.88.
        EXPECT_EQ(boxes(s), "Hall|1|3.88|2.88");
        // a Null size or Nos counts 0
        choose(s.cmbSegID, "Store");
        // The Null length... rather, the length 2 gives 1.88, the Null breadth counts 0 and gives
        // -0.12, and the Null Nos counts 0.
        EXPECT_EQ(boxes(s), "Store|0|1.88|-0.12");
        // a quote is matched as typed
        typed(s, "Bed's");
        EXPECT_EQ(boxes(s), "Bed's|1|2.88|2.88");
        // An unknown name leaves the boxes as they were.
        typed(s, "Attic");
        EXPECT_EQ(boxes(s), "Bed's|1|2.88|2.88");
        // a floor that loses its wall-section row has no offset any more
        gConn.execute(QStringLiteral("delete from [Project Sections] where SectionID = 1"));
        // Once popCL runs again with the section row gone, Hall shows its whole sizes.
        s.popCL();
        choose(s.cmbSegID, "Hall");
        EXPECT_EQ(boxes(s), "Hall|1|4|3");
        // The row is restored so that the next walls() call has a row to update.
        TestData::insert("Project Sections", {{"ProjectID", "P"}, {"SectionID", 1}});
    });
    // With MBB 0 there is no offset at all, rather than one of -MWB.
    walls(12.5, 0.23, 8, 0.115, 0, 0.45);
    edit<frmPWLB>(22005, [&](frmPWLB& s, frmPWorks&) {
        choose(s.cmbSegID, "Hall");
        EXPECT_EQ(boxes(s), "Hall|1|4|3");
    });
    walls(12.5, 0.23, 8, 0.115, 0.35, 0.45);
    edit<frmPWLB>(8001, [&](frmPWLB& s, frmPWorks&) {
        // The plinth lists the floor's rooms plus two entries taken from the section row.
        EXPECT_EQ(items(s.cmbSegID),
                  (QStringList{"Bed", "Bed's", "Hall", "Kitchen", "Main Walls", "Partition Walls", "Store"}));
        choose(s.cmbSegID, "Hall");
        EXPECT_EQ(boxes(s), "Hall|1|4|3");
        choose(s.cmbSegID, "Main Walls");
        EXPECT_EQ(boxes(s), "Main Walls|1|12.5|0.23");
        choose(s.cmbSegID, "Partition Walls");
        EXPECT_EQ(boxes(s), "Partition Walls|1|8|0.115");
    });
    // filling takes the rooms as flooring does
    edit<frmPWLB>(7001, [&](frmPWLB& s, frmPWorks&) {
        choose(s.cmbSegID, "Hall");
        EXPECT_EQ(boxes(s), "Hall|1|3.88|2.88");
    });
}

TEST_F(ComponentLines, TheAreaSheetOffersMasonryCeilingsAndRoofMembersByTheWork)
{
    work(2005, "LB");
    work(9001, "LB");
    work(18001, "LB");
    work(28010, "LB");
    work(31005, "LB");
    work(16001, "LB");
    masonry("Wall A", 5, 0.23, 3, 1);
    masonry("Footing", 4, 0.6, 0.3, 2);
    member(400, "Roof slab", 6, 4, 0.12, 1);
    member(820, "Sunshade", 2, 0.6, 0.075, 3);
    member(300, "Lintel", 1.5, 0.23, 0.15, 4);
    member(450, "Other", 1, 1, 1, 1);
    TestData::insert("Project Ceilings", {{"ProjectID", "P"}, {"SectionID", 1}, {"CeilID", 1},
                                          {"CeilDesc", "Hall ceiling"}, {"l", 4.0}, {"b", 3.5}, {"nos", 1.0}});
    room("Hall", 4.0, 3.0, 1.0);
    edit<frmPWLB>(2005, [&](frmPWLB& s, frmPWorks&) {
        // Only masonry rows are listed, sorted; Footing keeps its stored nos of 2 and its l and b.
        EXPECT_EQ(items(s.cmbSegID), (QStringList{"Footing", "Wall A"}));
        choose(s.cmbSegID, "Footing");
        EXPECT_EQ(boxes(s), "Footing|2|4|0.6");
    });
    edit<frmPWLB>(9001, [&](frmPWLB& s, frmPWorks&) {
        EXPECT_TRUE(items(s.cmbSegID).isEmpty());
        // A typed name matches without regard to case and keeps the case it was typed in.
        typed(s, "wall a");
        EXPECT_EQ(boxes(s), "wall a|1|5|0.23");
    });
    edit<frmPWLB>(18001, [&](frmPWLB& s, frmPWorks&) {
        // Only members of types 400 and 820 are listed, yet typed Lintel, of type 300, still fills
        // the boxes.
        EXPECT_EQ(items(s.cmbSegID), (QStringList{"Roof slab", "Sunshade"}));
        typed(s, "Lintel");
        EXPECT_EQ(boxes(s), "Lintel|4|1.5|0.23");
    });
    edit<frmPWLB>(28010, [&](frmPWLB& s, frmPWorks&) {
        EXPECT_EQ(items(s.cmbSegID), QStringList{"Hall ceiling"});
        choose(s.cmbSegID, "Hall ceiling");
        EXPECT_EQ(boxes(s), "Hall ceiling|1|4|3.5");
    });
    // works outside the ranges: no list, a name does nothing, an empty box empties
    for (const long w : {31005L, 16001L}) {
        SCOPED_TRACE(w);
        edit<frmPWLB>(w, [&](frmPWLB& s, frmPWorks&) {
            EXPECT_TRUE(items(s.cmbSegID).isEmpty());
            retype(s.txtDesc, "typed");
            retype(s.txtNos, "2");
            retype(s.cmbL, "1");
            retype(s.cmbB, "1");
            typed(s, "Wall A");
            EXPECT_EQ(boxes(s), "typed|2|1|1");
            typed(s, "");
            EXPECT_EQ(boxes(s), "|||");
        });
    }
}

TEST_F(ComponentLines, ShuttersAreSizedByTheStoredNameAndPaintingTakesTheShutterFactor)
{
    work(20001, "LH");
    work(43001, "LH");
    work(25001, "LH");
    work(16001, "LH");
    opening("D1", 1.0, 2.105, 0.1, 2, 3);
    opening("W2", 1.5, 1.2, 0.1, 3, 3);
    opening("W0", 1.0, 1.0, 0.1, 1);
    opening("WD2", 1.5, 2.105, 0.1, 1);
    opening("d2", 0.9, 2.0, 0.1, 1);
    opening("O1", 0.6, 0.6, 0.1, 1, 9);
    opening("V1", 0.6, 0.45, 0.05, 1);
    // Only shutter type 3 has a factor row, so O1's type 9 has none.
    TestData::insert("Shutters", {{"sType", 3}, {"mf", 2.25}});
    masonry("Wall A", 5, 0.23, 3, 1);
    const struct {
        const char *text, *filled;
    } shutters[] = {
        {"D1", "D1|2|0.83|2.02"},  {"W2", "W2|3|1.26|1.03"}, {"W0", "W0|1|0.9|0.83"},
        {"WD2", "WD2|1|1.33|2.02"}, {"d2", "d2|1|0.9|2"},     {"O1", "O1|1|0.6|0.6"},
        {"w2", "w2|3|1.26|1.03"},  {"V1", "V1|1|0.53|0.38"},
    };
    for (const long w : {20001L, 43001L}) {
        SCOPED_TRACE(w);
        edit<frmPWLH>(w, [&](frmPWLH& s, frmPWorks&) {
            // The list is sorted without regard to case.
            EXPECT_EQ(items(s.cmbSegID), (QStringList{"D1", "d2", "O1", "V1", "W0", "W2", "WD2"}));
            for (const auto& c : shutters) {
                SCOPED_TRACE(c.text);
                // The trimmed sizes follow the stored name: typed "w2" gets W2's sizes, while d2,
                // O1 and W0 are each trimmed, or left whole, according to their own stored rows.
                typed(s, QLatin1String(c.text));
                EXPECT_EQ(boxes(s), QLatin1String(c.filled));
            }
        });
    }
    edit<frmPWLH>(25001, [&](frmPWLH& s, frmPWorks&) {
        choose(s.cmbSegID, "W2");
        // Painting multiplies Nos by the shutter factor, 3 x 2.25 = 6.75, and keeps the whole
        // sizes.
        EXPECT_EQ(boxes(s), "W2|6.75|1.5|1.2");
        choose(s.cmbSegID, "D1");
        EXPECT_EQ(boxes(s), "D1|4.5|1|2.105");
        // no shutter type, or a type without its row, changes nothing
        for (const char* none : {"W0", "O1"}) {
            choose(s.cmbSegID, QLatin1String(none));
            EXPECT_EQ(boxes(s), "D1|4.5|1|2.105");
        }
    });
    edit<frmPWLH>(16001, [&](frmPWLH& s, frmPWorks&) {
        EXPECT_EQ(items(s.cmbSegID), QStringList{"Wall A"});
        choose(s.cmbSegID, "Wall A");
        // A masonry row stored with nos 1 fills Nos as 2 on this wall-area work.
        EXPECT_EQ(boxes(s), "Wall A|2|5|3");
    });
}

TEST_F(ComponentLines, TheWallAreaSheetListsNothingForFloorsAndCeilings)
{
    room("Hall", 4.0, 3.0, 1.0);
    TestData::insert("Project Ceilings", {{"ProjectID", "P"}, {"SectionID", 1}, {"CeilID", 1},
                                          {"CeilDesc", "Hall"}, {"l", 4.0}, {"b", 3.5}, {"nos", 1.0}});
    member(400, "Hall", 6, 4, 0.12, 1);
    // Floor and ceiling works on the wall-area sheet; rooms, ceilings and roof members are all
    // stored under the name Hall.
    for (const long w : {21001L, 22001L, 24001L, 28001L, 29001L}) {
        SCOPED_TRACE(w);
        work(w, "LH");
        edit<frmPWLH>(w, [&](frmPWLH& s, frmPWorks&) {
            EXPECT_TRUE(items(s.cmbSegID).isEmpty());
            typed(s, "Hall");
            // The boxes are left empty.
            EXPECT_EQ(boxes(s), "|||");
        });
    }
}

TEST_F(ComponentLines, TheSheetsWithDeductionsOrAHeightTakeTheRowsThatFitThem)
{
    walls(12.5, 0.23, 8, 0.115, 0.35, 0.45);
    work(21005, "LBH");
    work(7001, "LBH");
    work(18001, "LBH");
    work(20001, "LBH");
    work(16001, "LHD");
    work(8001, "LHD");
    work(9001, "LBHD");
    room("Hall", 4.0, 3.0, 1.0, 0.1);
    masonry("Wall A", 5, 0.23, 3, 1);
    member(300, "Lintel", 1.5, 0.23, 0.15, 4);
    opening("W2", 1.5, 1.2, 0.1, 3);
    edit<frmPWLBH>(21005, [&](frmPWLBH& s, frmPWorks&) {
        EXPECT_EQ(items(s.cmbSegID), QStringList{"Hall"});
        choose(s.cmbSegID, "Hall");
        // A room's own h (0.1) fills the height for this work.
        EXPECT_EQ(boxes(s), "Hall|1|3.88|2.88|0.1");
    });
    edit<frmPWLBH>(7001, [&](frmPWLBH& s, frmPWorks&) {
        choose(s.cmbSegID, "Hall");
        // The filling work takes MBH (0.45) as the height instead of the room's h.
        EXPECT_EQ(boxes(s), "Hall|1|3.88|2.88|0.45");
    });
    edit<frmPWLBH>(18001, [&](frmPWLBH& s, frmPWorks&) {
        typed(s, "Lintel");
        EXPECT_EQ(boxes(s), "Lintel|4|1.5|0.23|0.15");
    });
    edit<frmPWLBH>(20001, [&](frmPWLBH& s, frmPWorks&) {
        EXPECT_EQ(items(s.cmbSegID), QStringList{"W2"});
        choose(s.cmbSegID, "W2");
        // On a sheet with a breadth, an opening leaves the B box empty and puts the trimmed height
        // in H.
        EXPECT_EQ(boxes(s), "W2|3|1.26||1.03");
    });
    edit<frmPWLHD>(16001, [&](frmPWLHD& s, frmPWorks&) {
        EXPECT_EQ(items(s.cmbSegID), QStringList{"Wall A"});
    });
    // a row that needs a breadth does not serve a sheet without one
    edit<frmPWLHD>(8001, [&](frmPWLHD& s, frmPWorks&) {
        EXPECT_TRUE(items(s.cmbSegID).isEmpty());
    });
    edit<frmPWLBHD>(9001, [&](frmPWLBHD& s, frmPWorks&) {
        // A masonry row is listed both on the LHD sheet and on the LBHD sheet.
        EXPECT_EQ(items(s.cmbSegID), QStringList{"Wall A"});
    });
}
