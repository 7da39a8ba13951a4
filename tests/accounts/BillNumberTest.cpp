// The bill number every bill's save dialog asks for: blanks alone are no number.
#include "BillsFixture.h"

using namespace ui;

class BillNumber : public BillsTest {};

// A number of blanks would print "Bill No:" with nothing after it and list as an empty
// line among the reprints: it is refused as an empty one, the focus back in its box,
// and nothing is stored.
TEST_F(BillNumber, ANumberOfBlanksOnlyIsRefusedAsBlankOnEveryBill)
{
    const QString blanks[] = {QStringLiteral("   "), QString::fromUtf16(u" \u00a0\u3000")};
    for (Kind kind : kinds) {
        SCOPED_TRACE(nameOf(kind));
        drawUp(kind, {{101, 2, 5}}, [&](accounts::BillNumberSave& d) {
            for (const QString& number : blanks) {
                retype(d.cmbBillNo, "\b");
                focus(d.cmbBillNo);
                d.cmbBillNo.userEdited(number, int(number.size()), 0); // pasted
                ASSERT_EQ(d.cmbBillNo.Text(), number);
                focus(d.cmdCancel);
                runtime.expectMessage("Bill No can't be blank.");
                click(d.cmdOK);
                EXPECT_EQ(runtime.focused(), &d.cmbBillNo);
                EXPECT_EQ(d.cmdOK.Caption(), "&Save");
            }
            click(d.cmdCancel);
        });
    }
    for (const char* table : {"CB", "SB", "AB", "CB Details", "SB Details", "AB Details"})
        EXPECT_EQ(TestData::count(table), 0) << table;
}
