// The supplier and contractor rate pickers, opened as the purchase order and the
// contract windows open them: from a stand-in opener that holds itself in gCaller,
// carries the boxes a pick writes into and hands in the item's ID and name.
#include "RateListsFixture.h"

#include "masters/frmCRates1.h"
#include "masters/frmSRates1.h"

using namespace ui;

namespace {

// Stands in for the openers: the supplier box of a purchase order, and the rate and
// contractor boxes of a contract window. Every write into them is logged in order.
class frmPickerOpener : public ui::Form {
public:
    // Hooks every box's Change event to append "name=text" to writes, so a test sees both which
    // boxes a pick wrote and the order it wrote them in.
    frmPickerOpener() : ui::Form("frmPickerOpener")
    {
        for (Control* c : std::initializer_list<Control*>{&cmbSupID, &txtRate4, &txtLRate, &cmbCntID}) {
            // The text is read when the event fires, not when the hook is made, so each entry
            // holds the value just written, e.g. "cmbCntID=MID".
            auto log = [this, c] { writes << c->Name() + QLatin1Char('=') + textOf(*c); };
            // TextBox and ComboBox each carry their own Change handler, so the control is cast to
            // whichever it is; anything that is not a TextBox is taken to be a ComboBox.
            if (auto* t = dynamic_cast<TextBox*>(c))
                t->Change = log;
            else
                static_cast<ComboBox*>(c)->Change = log;
        }
    }

    // Written by a supplier pick with the picked supplier's ID.
    ui::ComboBox cmbSupID;
    // This and the next two boxes are written by a contractor pick, in the order txtRate4 (the
    // item rate), txtLRate (the labour rate), cmbCntID (the contractor's ID).
    ui::TextBox txtRate4;
    ui::TextBox txtLRate;
    ui::ComboBox cmbCntID;
    // The work passes through these labels on its way to the contract picker; the ID label is
    // built hidden.
    ui::Label lblWorkID;
    ui::Label lblWork;
    // Every Change of the four boxes, in order; tests clear it just before the writes they mean to
    // check.
    QStringList writes;

    // As the purchase order does for its current order line.
    void openSupplierRates(const QString& materialID, const QString& material)
    {
        // Set before the picker is first referenced, so it is already in place while the picker
        // loads and when a pick writes back.
        gCaller = this;
        auto& p = ui::form<frmSRates1>(); // the first reference loads it
        // The captions are set after loading but before showing, and the list the picker shows
        // follows them, as the tests that vary the ID caption show.
        p.lblMatID.setCaption(materialID);
        p.lblMat.setCaption(material);
        // Blocks until the picker closes; here the handler registered with runtime.onModal drives
        // the picker.
        p.showModal();
    }

    // As the contract windows do from the button beside their contractor box.
    void openContractRates(const QString& workID, const QString& work)
    {
        // The opener's own labels are filled first and the picker's captions are copied from them,
        // not from the arguments, the way the contract windows keep the work in their labels.
        lblWorkID.setCaption(workID);
        lblWork.setCaption(work);
        gCaller = this;
        auto& p = ui::form<frmCRates1>();
        p.lblWorkID.setCaption(lblWorkID.Caption());
        p.lblWork.setCaption(lblWork.Caption());
        p.showModal();
    }

    // Reads a box's text through the same TextBox-or-ComboBox split as the constructor.
    static QString textOf(Control& c)
    {
        if (auto* t = dynamic_cast<TextBox*>(&c))
            return t->Text();
        return static_cast<ComboBox&>(c).Text();
    }

protected:
    // Each entry gives the control, its name, its bounds and its tab index; lblWorkID is built
    // hidden. The names given here are what the write log and openerBoxes print.
    void design() override
    {
        build({
            {cmbSupID, "cmbSupID", {}, {120, 120, 2000, 315}, 0},
            {txtRate4, "txtRate4", {}, {120, 480, 1500, 315}, 1},
            {txtLRate, "txtLRate", {}, {120, 840, 1500, 315}, 2},
            {cmbCntID, "cmbCntID", {}, {120, 1200, 2000, 315}, 3},
            {lblWorkID, "lblWorkID", {}, {2400, 120, 1000, 255}, 4, ui::Hidden},
            {lblWork, "lblWork", {}, {2400, 480, 3000, 255}, 5},
        });
    }
};

// One of the two pickers with what its test needs.
struct PickerKind {
    const RateKind& rates; // the list whose table the picker reads
    // The form name the modal hook waits for, and the name the traces print.
    const char* formName;
    const char* caption;
    // The expected header row: the four column titles joined by "|".
    const char* titles;
    // The expected width of each column, in the same order as the titles.
    int widths[4];
    // The expected caption of the picker's Label1.
    const char* itemCaption;
    // The names under which the picker's item-name and item-ID labels are looked up.
    const char* itemLabel;
    const char* itemIDLabel;
    // The opener member that opens this picker, called with the item's ID and then its name.
    std::function<void(frmPickerOpener&, const QString&, const QString&)> open;
    QStringList written; // the opener's boxes a pick writes, in that order
};

} // namespace

class RatePickers : public RateListsTest {
protected:
    // Built once on the first call and shared by every test; the member pointer converts to the
    // std::function, which takes the opener as its first argument.
    static const PickerKind& supplierPicker()
    {
        static const PickerKind k{suppliers(), "frmSRates1", "Supplier Rates", "ID|Name|Rate|Tax",
                                  {1500, 2500, 1000, 800}, "&Material", "lblMat", "lblMatID",
                                  &frmPickerOpener::openSupplierRates, {"cmbSupID"}};
        return k;
    }
    // Built like supplierPicker, but a contractor pick writes three boxes where a supplier pick
    // writes one.
    static const PickerKind& contractorPicker()
    {
        static const PickerKind k{contractors(), "frmCRates1", "Contract Rates", "ID|Name|Item Rate|Labour Rate",
                                  {700, 3000, 1000, 1000}, "&Work", "lblWork", "lblWorkID",
                                  &frmPickerOpener::openContractRates, {"txtRate4", "txtLRate", "cmbCntID"}};
        return k;
    }
    // Supplier first; the loops below run each check on both pickers in this order.
    static std::vector<const PickerKind*> pickers() { return {&supplierPicker(), &contractorPicker()}; }

    void SetUp() override
    {
        RateListsTest::SetUp();
        // The opener is loaded only after the base set-up has run, so every test starts with it up
        // and its write log empty.
        opener = &ui::form<frmPickerOpener>();
    }

    // Item 7 has quotes; parties are stored out of their ID order.
    void seed(const PickerKind& p)
    {
        // Parties go in as ZED, ACE, MID and must come out as ACE, MID, ZED. For item 7 the quotes
        // are ACE 395.5/12.5, MID 400/0 and ZED 410/5; item 8 has only ACE 300/0. MID's second
        // figure is 0 but its first is not, so both pickers list it.
        const RateKind& k = p.rates;
        addItem(k, 7, "RIVER SAND", "Cu.M");
        addItem(k, 8, "PIT SAND", "Cu.M");
        addParty(k, "ZED", "zenith TRADERS");
        addParty(k, "ACE", "ACE BUILDERS");
        addParty(k, "MID", "mid-town supply co");
        addRate(k, "ZED", 7, 410, 5);
        addRate(k, "ACE", 7, 395.5, 12.5);
        addRate(k, "MID", 7, 400, 0);
        addRate(k, "ACE", 8, 300, 0);
    }

    // Opens the picker for an item; fn drives it while it is shown.
    void openPicker(const PickerKind& p, const QString& itemID, const QString& item,
                    const std::function<void(RatePicker&)>& fn)
    {
        // Stays false if the picker never goes modal; fn would then never run and its expectations
        // would pass unseen, which the check at the end catches.
        bool shown = false;
        // Registered before opening, because showModal is where the handler is called.
        runtime.onModal(p.formName, [&](FormBase& form) {
            shown = true;
            // A dynamic_cast to a reference throws std::bad_cast if the shown form is not a
            // RatePicker.
            fn(dynamic_cast<RatePicker&>(form));
        });
        p.open(*opener, itemID, item);
        EXPECT_TRUE(shown);
    }

    // The opener's boxes, "name=text" joined by "|".
    QString openerBoxes() const
    {
        // Always the same four boxes in the same order, empty ones included, e.g.
        // "cmbSupID=|txtRate4=0|txtLRate=120|cmbCntID=LAB".
        QStringList out;
        for (Control* c : std::initializer_list<Control*>{&opener->cmbSupID, &opener->txtRate4, &opener->txtLRate,
                                                          &opener->cmbCntID})
            out << c->Name() + QLatin1Char('=') + frmPickerOpener::textOf(*c);
        return out.join(QLatin1Char('|'));
    }

    frmPickerOpener* opener = nullptr;
};

// ---- the windows --------------------------------------------------------------------

TEST_F(RatePickers, TheWindowsAsDesigned)
{
    for (const PickerKind* p : pickers()) {
        SCOPED_TRACE(p->formName);
        // Set before opening; the window's background and the grid's background both take this
        // colour, as the last checks show.
        gBgColor = 0x00123456;
        // The ampersand in the name checks that the name is shown as typed and not taken as an
        // access key.
        openPicker(*p, "7", "River Sand & Co", [&](RatePicker& f) {
            EXPECT_EQ(f.Caption(), p->caption);
            EXPECT_EQ(f.grd.Cols(), 4);
            QStringList titles;
            for (int c = 0; c < 4; ++c) {
                titles << f.grd.TextMatrix(0, c);
                EXPECT_EQ(f.grd.ColWidth(c), p->widths[c]) << c;
            }
            EXPECT_EQ(titles.join(QLatin1Char('|')), p->titles);
            // Both pickers' grids have this width, whatever their column widths.
            EXPECT_EQ(f.grd.Width(), 6100);
            EXPECT_EQ(f.cmdOK.Caption(), "&Select");
            EXPECT_TRUE(f.cmdOK.Default());
            EXPECT_EQ(f.cmdCancel.Caption(), "E&xit");
            EXPECT_TRUE(f.cmdCancel.Cancel());
            EXPECT_EQ(f.Label1.Caption(), p->itemCaption);
            // the item as the opener handed it in, its name shown as typed
            auto& item = the<Label>(f, p->itemLabel);
            auto& itemID = the<Label>(f, p->itemIDLabel);
            EXPECT_EQ(item.Caption(), "River Sand & Co");
            EXPECT_FALSE(item.UseMnemonic());
            EXPECT_EQ(itemID.Caption(), "7");
            EXPECT_FALSE(itemID.Visible());
            // the grid first in the tab order, and it has the keys
            EXPECT_EQ(f.grd.TabIndex(), 0);
            EXPECT_LT(f.cmdOK.TabIndex(), f.cmdCancel.TabIndex());
            // The grid has the focus when the window shows, so keys reach it first.
            EXPECT_EQ(runtime.focused(), &f.grd);
            EXPECT_EQ(f.BackColor(), 0x00123456u);
            EXPECT_EQ(f.grd.BackColorBkg(), 0x00123456u);
            // Exit unloads the picker.
            click(f.cmdCancel);
            EXPECT_FALSE(f.loaded());
        });
    }
}

// ---- the list -----------------------------------------------------------------------

TEST_F(RatePickers, OnlyPartiesQuotingForTheItemAreListedInIdOrderWithNamesInProperCase)
{
    for (const PickerKind* p : pickers()) {
        SCOPED_TRACE(p->formName);
        const RateKind& k = p->rates;
        seed(*p);
        // NIL quotes 0 and 0, GONE has rates but no party row, and the last row quotes only for
        // item 8; none of the three may be listed.
        addParty(k, "NIL", "NIL QUOTES");
        addRate(k, "NIL", 7, 0, 0);       // no quote
        addRate(k, "GONE", 7, 380, 1);    // no party row
        addRate(k, "nil", 8, 250, 3);     // another item
        openPicker(*p, "7", "River Sand", [&](RatePicker& f) {
            // Names are put in proper case: "zenith TRADERS" becomes "Zenith Traders" and
            // "mid-town supply co" becomes "Mid-town Supply Co", so a hyphen does not start a new
            // word. The trailing "|||" is the empty row that ends every list.
            EXPECT_EQ(gridRows(f.grd), QStringList({"ACE|Ace Builders|395.5|12.5", "MID|Mid-town Supply Co|400|0",
                                                    "ZED|Zenith Traders|410|5", "|||"}));
        });
    }
}

TEST_F(RatePickers, WhatCountsAsAQuote)
{
    // The supplier's rate alone decides; for a contractor either rate does.
    struct Case {
        const PickerKind* picker;
        double first, second;
        bool listed;
    };
    // A supplier with rate 0 and tax 18 is left out, while rates of 5 and -5 are listed, so any
    // non-zero rate counts, not just a positive one. A contractor is left out only when both of
    // its rates are 0.
    const Case cases[] = {
        {&supplierPicker(), 0, 18, false},  {&supplierPicker(), 5, 0, true},  {&supplierPicker(), -5, 0, true},
        {&contractorPicker(), 0, 0, false}, {&contractorPicker(), 0, 120, true},
        {&contractorPicker(), 90, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.picker->formName)).arg(c.first).arg(c.second)
                         .toStdString());
        const RateKind& k = c.picker->rates;
        addItem(k, 3, "ONE", "No");
        addParty(k, "P1", "ONE PARTY");
        addRate(k, "P1", 3, c.first, c.second);
        openPicker(*c.picker, "3", "One", [&](RatePicker& f) {
            EXPECT_EQ(listedIds(f.grd), c.listed ? "P1" : "");
            // Rows counts the header and the closing empty row: 3 when P1 is listed, 2 when it is
            // not.
            EXPECT_EQ(f.grd.Rows(), c.listed ? 3 : 2);
        });
        // Each case empties all three tables, so the next case can add item 3 and P1 again and see
        // only its own rate.
        gConn.execute(QStringLiteral("delete from [%1]").arg(QLatin1String(k.rateTable)));
        gConn.execute(QStringLiteral("delete from [%1]").arg(QLatin1String(k.itemTable)));
        gConn.execute(QStringLiteral("delete from [%1]").arg(QLatin1String(k.partyTable)));
    }
}

TEST_F(RatePickers, TheItemIsTheNumberItsIdCaptionBeginsWith)
{
    struct Case {
        const char* caption;
        const char* listed;
    };
    // The ID caption is read for its leading number: " 8 " and "8abc" read as 8 and "7.0" as 7,
    // while "" and "abc" give no number and list nobody. Item 9 has no quotes.
    const Case cases[] = {{"7", "ACE,MID,ZED"}, {" 8 ", "ACE"}, {"8abc", "ACE"}, {"7.0", "ACE,MID,ZED"},
                          {"", ""}, {"abc", ""}, {"9", ""}};
    for (const PickerKind* p : pickers()) {
        // Seeded once per picker; every case reopens the picker on the same data.
        seed(*p);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(p->formName) + " '" + c.caption + "'");
            openPicker(*p, QString::fromLatin1(c.caption), "Sand",
                       [&](RatePicker& f) { EXPECT_EQ(listedIds(f.grd), c.listed); });
        }
    }
}

TEST_F(RatePickers, EveryOpeningListsItsOwnItemAfresh)
{
    for (const PickerKind* p : pickers()) {
        SCOPED_TRACE(p->formName);
        seed(*p);
        // Item 7 lists three parties, and reopening for item 8 shows only ACE, so nothing from the
        // earlier list is left over.
        openPicker(*p, "7", "River Sand", [&](RatePicker& f) { EXPECT_EQ(listedIds(f.grd), "ACE,MID,ZED"); });
        openPicker(*p, "8", "Pit Sand", [&](RatePicker& f) {
            EXPECT_EQ(gridRows(f.grd), QStringList({"ACE|Ace Builders|300|0", "|||"}));
        });
        // a rate changed between two openings shows
        gConn.execute(QStringLiteral("update [%1] set [%2] = 310 where [%3] = 8")
                          .arg(QLatin1String(p->rates.rateTable), QLatin1String(p->rates.first),
                               QLatin1String(p->rates.itemColumn)));
        openPicker(*p, "8", "Pit Sand", [&](RatePicker& f) { EXPECT_EQ(f.grd.TextMatrix(1, 2), "310"); });
    }
}

// ---- picking ------------------------------------------------------------------------

TEST_F(RatePickers, SelectDoubleClickAndEnterWriteThePickedPartyIntoTheOpener)
{
    // The three ways of picking a chosen row, each tried on both pickers.
    enum How { Select, DoubleClick, Enter };
    for (const PickerKind* p : pickers()) {
        seed(*p);
        for (How how : {Select, DoubleClick, Enter}) {
            SCOPED_TRACE(std::string(p->formName) + " " + std::to_string(how));
            // Cleared here because emptying the boxes at the end of the previous round also logs
            // writes.
            opener->writes.clear();
            openPicker(*p, "7", "River Sand", [&](RatePicker& f) {
                // the second row: MID
                clickCell(f.grd, 2, 1);
                // Enter is typed to the window as "\r"; Select is the window's default button.
                if (how == Select)
                    click(f.cmdOK);
                else if (how == DoubleClick)
                    dblClickCell(f.grd, 2, 1);
                else
                    typeHere(f, "\r");
                // A pick closes the picker.
                EXPECT_FALSE(f.loaded());
            });
            QStringList expected;
            // MID's figures for item 7 are 400 and 0, so a contractor pick logs "txtRate4=400",
            // "txtLRate=0", "cmbCntID=MID" in that order, and a supplier pick logs only
            // "cmbSupID=MID".
            for (const QString& name : p->written)
                expected << name + (name == "txtRate4" ? "=400" : name == "txtLRate" ? "=0" : "=MID");
            EXPECT_EQ(opener->writes, expected);
            // The opener stays loaded after the picker closes.
            EXPECT_TRUE(opener->loaded());
            // Empties the boxes for the next round; the writes this logs are cleared when that
            // round starts.
            opener->cmbSupID.setText({});
            opener->txtRate4.setText({});
            opener->txtLRate.setText({});
            opener->cmbCntID.setText({});
        }
    }
}

TEST_F(RatePickers, AContractorWithOnlyALabourRateWritesZeroAsItsItemRate)
{
    const PickerKind& p = contractorPicker();
    // An item ID of five digits, with a contractor who quotes only a labour rate.
    addItem(p.rates, 12001, "RCC SLAB", "Cu.M");
    addParty(p.rates, "LAB", "LABOUR ONLY");
    addRate(p.rates, "LAB", 12001, 0, 120);
    // All three boxes hold earlier values, so the test can see the written "0" replace 5000
    // instead of leaving it in place.
    opener->txtRate4.setText("5000");
    opener->txtLRate.setText("800");
    opener->cmbCntID.setText("OLD");
    // Cleared after the presets so that only the pick's writes are compared.
    opener->writes.clear();
    openPicker(p, "12001", "Rcc Slab /Cu.M", [&](RatePicker& f) {
        EXPECT_EQ(gridRows(f.grd), QStringList({"LAB|Labour Only|0|120", "|||"}));
        // Row 1 is LAB; a double click on its first column picks it.
        dblClickCell(f.grd, 1, 0);
    });
    EXPECT_EQ(opener->writes, QStringList({"txtRate4=0", "txtLRate=120", "cmbCntID=LAB"}));
    // A contractor pick leaves the supplier box empty.
    EXPECT_EQ(openerBoxes(), "cmbSupID=|txtRate4=0|txtLRate=120|cmbCntID=LAB");
}

TEST_F(RatePickers, ASupplierPickWritesOnlyTheSupplierBox)
{
    const PickerKind& p = supplierPicker();
    seed(p);
    opener->cmbSupID.setText("ZED");
    opener->txtRate4.setText("1");
    opener->txtLRate.setText("2");
    opener->cmbCntID.setText("C9");
    openPicker(p, "7", "River Sand", [&](RatePicker& f) {
        // A click on the tax column still chooses the whole row, here ACE.
        clickCell(f.grd, 1, 3);
        click(f.cmdOK);
    });
    // Only the supplier box changed, from ZED to ACE; the other three keep their presets.
    EXPECT_EQ(openerBoxes(), "cmbSupID=ACE|txtRate4=1|txtLRate=2|cmbCntID=C9");
}

TEST_F(RatePickers, NothingIsPickedFromTheEmptyRowAndExitOrTheCloseBoxWriteNothing)
{
    for (const PickerKind* p : pickers()) {
        SCOPED_TRACE(p->formName);
        seed(*p);
        opener->cmbSupID.setText("S0");
        opener->txtRate4.setText("11");
        opener->txtLRate.setText("22");
        opener->cmbCntID.setText("C0");
        // Cleared after the presets; none of the three openings below may add to it.
        opener->writes.clear();
        const QString before = openerBoxes();
        // an item nobody quotes for: an empty list where Select, a double click and
        // Enter do nothing, and the window stays open
        openPicker(*p, "9", "Nothing", [&](RatePicker& f) {
            // Only the header and the empty row.
            EXPECT_EQ(f.grd.Rows(), 2);
            click(f.cmdOK);
            // The only data row is the empty one, so neither the double click nor Enter picks
            // anything.
            dblClickCell(f.grd, 1, 0);
            typeHere(f, "\r");
            EXPECT_TRUE(f.loaded());
            click(f.cmdCancel);
            EXPECT_FALSE(f.loaded());
        });
        // the empty last row of a list, then Esc
        openPicker(*p, "7", "River Sand", [&](RatePicker& f) {
            // The empty row that ends the list.
            const int last = f.grd.Rows() - 1;
            dblClickCell(f.grd, last, 0);
            clickCell(f.grd, last, 1);
            click(f.cmdOK);
            EXPECT_TRUE(f.loaded());
            // Esc works the Exit button, which is the window's Cancel button, and closes without
            // picking.
            typeHere(f, "\x1b");
            EXPECT_FALSE(f.loaded());
        });
        // a row chosen, then the close box
        openPicker(*p, "7", "River Sand", [&](RatePicker& f) {
            clickCell(f.grd, 1, 0);
            // Row 1 is chosen but never picked, so closing the window through the close box writes
            // nothing.
            closeBox(f);
            EXPECT_FALSE(f.loaded());
        });
        // Across all three openings no box was written, and every box keeps its preset.
        EXPECT_EQ(opener->writes, QStringList());
        EXPECT_EQ(openerBoxes(), before);
    }
}
