// Key filters and combo type-ahead, typed through a small form as a user types.
#include "core/KeyRoutines.h"
#include "core/globals.h"

#include "support/ui/UiTest.h"

#include <QGuiApplication>
#include <QScreen>

#include <functional>
#include <vector>

namespace {

using ui::type;

class frmKeyTest : public ui::Form {
public:
    frmKeyTest() : ui::Form("frmKeyTest")
    {
        txtNum.KeyPress = [](int& key) { keyNumeric(key); };
        txtInt.KeyPress = [](int& key) { keyInteger(key); };
        txtUp.KeyPress = [](int& key) { keyUpper(key); };
        txtAlpha.KeyPress = [](int& key) { keyAlphaNum(key); };
        // A text box whose handler asks for type-ahead: nothing happens to its keys.
        txtDesc.KeyPress = [](int& key) {
            keyUpper(key);
            comboComplete(key);
        };
        cmbComplete.KeyPress = [this](int& key) {
            comboComplete(key);
            keyAfter = key;
        };
        cmbMatch.KeyPress = [this](int& key) {
            comboMatch(key);
            keyAfter = key;
        };
        cmbID.KeyPress = [](int& key) {
            keyInteger(key);
            comboComplete(key);
        };
        cmbList.KeyPress = [this](int& key) {
            comboMatch(key);
            keyAfter = key;
        };
        cmbOnly.KeyPress = [](int& key) { comboMatch(key); };
        for (ui::ComboBox* c : {&cmbComplete, &cmbMatch, &cmbID, &cmbList, &cmbOnly}) {
            c->Click = [this, c] { log.push_back(c->Name() + " Click " + c->Text()); };
            c->Change = [this, c] { log.push_back(c->Name() + " Change " + c->Text()); };
        }
        cmbOnly.Change = [this] {
            log.push_back("cmbOnly Change " + cmbOnly.Text());
            comboListed(cmbOnly);
        };
    }

    ui::TextBox txtNum, txtInt, txtUp, txtAlpha, txtDesc;
    ui::ComboBox cmbComplete, cmbMatch, cmbID, cmbList, cmbOnly;
    std::vector<QString> log;
    int keyAfter = -1;

    int count(const QString& entry) const { return int(std::count(log.begin(), log.end(), entry)); }

protected:
    void design() override
    {
        build({
            {txtNum, "txtNum", {}, {120, 120, 1500, 315}, 0},
            {txtInt, "txtInt", {}, {120, 480, 1500, 315}, 1},
            {txtUp, "txtUp", {}, {120, 840, 1500, 315}, 2},
            {txtAlpha, "txtAlpha", {}, {120, 1200, 1500, 315}, 3},
            {txtDesc, "txtDesc", {}, {120, 1560, 1500, 315}, 4},
            {cmbComplete, "cmbComplete", {}, {1800, 120, 2000, 315}, 5, ui::FillOrder},
            {cmbMatch, "cmbMatch", {}, {1800, 480, 2000, 315}, 6, ui::FillOrder},
            {cmbID, "cmbID", {}, {1800, 840, 2000, 315}, 7, ui::FillOrder},
            {cmbList, "cmbList", {}, {1800, 1200, 2000, 315}, 8, ui::FillOrder | ui::DropDownList},
            {cmbOnly, "cmbOnly", {}, {1800, 1560, 2000, 315}, 9, ui::FillOrder},
        });
        for (ui::ComboBox* c : {&cmbComplete, &cmbMatch, &cmbID, &cmbList, &cmbOnly})
            for (const char* item : {"100", "120", "200", "ABC", "CIVIL WORKS"})
                c->AddItem(QString::fromLatin1(item));
    }
};

class KeyRoutines : public ui::UiTest {
protected:
    void SetUp() override
    {
        ui::UiTest::SetUp();
        resetGlobals();
    }
};

TEST(KeyFilters, ChangeOrDiscardEachKey)
{
    // key, then what keyNumeric, keyInteger, keyUpper and keyAlphaNum make of it.
    const struct {
        int key, numeric, integer, upper, alphaNum;
    } cases[] = {
        {'1', '1', '1', '1', '1'},
        {'0', '0', '0', '0', '0'},
        {'9', '9', '9', '9', '9'},
        {'-', '-', '-', '-', 0},
        {'.', '.', 0, '.', 0},
        {8, 8, 8, 8, 8},        // Backspace
        {13, 0, 0, 13, 13},     // Enter
        {27, 0, 0, 27, 27},     // Esc
        {'a', 0, 0, 'A', 'A'},
        {'z', 0, 0, 'Z', 'Z'},
        {'A', 0, 0, 'A', 'A'},
        {'+', 0, 0, '+', 0},
        {',', 0, 0, ',', 0},
        {'/', 0, 0, '/', 0},
        {'!', 0, 0, '!', 0},
        {'#', 0, 0, '#', 0},
        {':', 0, 0, ':', 0},
        {'@', 0, 0, '@', 0},
        {'[', 0, 0, '[', 0},
        {'_', 0, 0, '_', 0},
        {'`', 0, 0, '`', 0},
        {'{', 0, 0, '{', 0},
        {'|', 0, 0, '|', 0},
        {'}', 0, 0, '}', 0},
        {'~', 0, 0, '~', 0},
        {' ', 0, 0, ' ', ' '},
        {127, 0, 0, 127, 127},           // DEL
        {0xE4, 0, 0, 0xC4, 0xC4},        // a with diaeresis
        {0xFF, 0, 0, 0x178, 0x178},      // y with diaeresis: its capital lies above 255
        {0x3B1, 0, 0, 0x391, 0x391},     // Greek alpha
        {0xDF, 0, 0, 0xDF, 0xDF},        // sharp s has no one-letter capital
        {0xB0, 0, 0, 0xB0, 0xB0},        // degree sign: from 128 up everything passes
        {0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        int key = c.key;
        keyNumeric(key);
        EXPECT_EQ(key, c.numeric) << "keyNumeric " << c.key;
        key = c.key;
        keyInteger(key);
        EXPECT_EQ(key, c.integer) << "keyInteger " << c.key;
        key = c.key;
        keyUpper(key);
        EXPECT_EQ(key, c.upper) << "keyUpper " << c.key;
        key = c.key;
        keyAlphaNum(key);
        EXPECT_EQ(key, c.alphaNum) << "keyAlphaNum " << c.key;
    }
}

TEST_F(KeyRoutines, FilteredFieldsTakeOnlyTheirKeys)
{
    auto& f = ui::form<frmKeyTest>();
    const struct {
        ui::TextBox& box;
        const char16_t* typed;
        const char16_t* text;
    } cases[] = {
        {f.txtNum, u"1.2.3", u"1.2.3"},   // points are not counted
        {f.txtNum, u"--5", u"--5"},       // nor minus signs
        {f.txtNum, u"a+,1 2", u"12"},
        {f.txtNum, u"12\b5", u"15"},      // Backspace passes
        {f.txtInt, u"-1.5", u"-15"},
        {f.txtInt, u"7e3", u"73"},
        {f.txtUp, u"cement 1:4", u"CEMENT 1:4"},
        {f.txtUp, u"\u00e9t\u00e9", u"\u00c9T\u00c9"},
        {f.txtAlpha, u"r.c.c. work-1", u"RCC WORK1"},
        {f.txtAlpha, u"a/#[~ 5", u"A 5"},
    };
    for (const auto& c : cases) {
        c.box.setText(QString());
        type(c.box, QString::fromUtf16(c.typed));
        EXPECT_EQ(c.box.Text(), QString::fromUtf16(c.text)) << c.box.Name().toStdString() << " "
                                                            << QString::fromUtf16(c.typed).toStdString();
    }
}

TEST_F(KeyRoutines, CompletionSelectsTheItemAndKeepsTheRestSelected)
{
    auto& f = ui::form<frmKeyTest>();
    // Each key typed in turn, and the box after it.
    const struct {
        const char16_t* key;
        const char16_t* text;
        int selStart, selLength, listIndex, clicks;
    } steps[] = {
        {u"1", u"100", 1, 2, 0, 1},
        {u"2", u"120", 2, 1, 1, 2},  // replaces the selection
        {u"5", u"125", 3, 0, -1, 2}, // begins no item: typed as usual
        {u"\b", u"12", 2, 0, -1, 2}, // Backspace is typed as usual
        {u"0", u"120", 3, 0, 1, 3},  // "120" begins an item: the whole item, nothing left to select
    };
    for (const auto& s : steps) {
        type(f.cmbComplete, QString::fromUtf16(s.key));
        const std::string at = QString::fromUtf16(s.key).toStdString();
        EXPECT_EQ(f.cmbComplete.Text(), QString::fromUtf16(s.text)) << at;
        EXPECT_EQ(f.cmbComplete.SelStart(), s.selStart) << at;
        EXPECT_EQ(f.cmbComplete.SelLength(), s.selLength) << at;
        EXPECT_EQ(f.cmbComplete.ListIndex(), s.listIndex) << at;
        EXPECT_EQ(int(std::count_if(f.log.begin(), f.log.end(),
                                    [](const QString& e) { return e.startsWith("cmbComplete Click"); })),
                  s.clicks)
            << at;
    }
    // The click handler ran with the completed item in the box.
    EXPECT_EQ(f.count("cmbComplete Click 100"), 1);
    EXPECT_EQ(f.count("cmbComplete Click 120"), 2);
}

TEST_F(KeyRoutines, CompletionIgnoresCase)
{
    auto& f = ui::form<frmKeyTest>();
    type(f.cmbComplete, "c");
    EXPECT_EQ(f.cmbComplete.Text(), "CIVIL WORKS");
    EXPECT_EQ(f.cmbComplete.SelStart(), 1);
    EXPECT_EQ(f.cmbComplete.SelLength(), 10);
    EXPECT_EQ(f.cmbComplete.ListIndex(), 4);
    // The item is selected (Click), then its whole text is set (Change).
    const std::vector<QString> events = {"cmbComplete Click CIVIL WORKS", "cmbComplete Change CIVIL WORKS"};
    EXPECT_EQ(f.log, events);

    type(f.cmbMatch, "aB");
    EXPECT_EQ(f.cmbMatch.Text(), "ABC");
    EXPECT_EQ(f.cmbMatch.SelStart(), 2);
    EXPECT_EQ(f.cmbMatch.SelLength(), 1);
}

TEST_F(KeyRoutines, MatchTakesOnlyTextThatBeginsAnItem)
{
    auto& f = ui::form<frmKeyTest>();
    const struct {
        const char16_t* key;
        const char16_t* text;
        int selStart, selLength, listIndex, keyAfter;
    } steps[] = {
        {u"5", u"", 0, 0, -1, 0},     // begins no item: nothing changes
        {u"1", u"100", 1, 2, 0, 0},
        {u"3", u"100", 1, 2, 0, 0},   // "13" begins no item: the previous text stays
        {u"2", u"120", 2, 1, 1, 0},
        {u"\b", u"", 0, 0, -1, 8},    // Backspace empties the box and still acts
        {u"2", u"200", 1, 2, 2, 0},
    };
    for (const auto& s : steps) {
        type(f.cmbMatch, QString::fromUtf16(s.key));
        const std::string at = QString::fromUtf16(s.key).toStdString();
        EXPECT_EQ(f.cmbMatch.Text(), QString::fromUtf16(s.text)) << at;
        EXPECT_EQ(f.cmbMatch.SelStart(), s.selStart) << at;
        EXPECT_EQ(f.cmbMatch.SelLength(), s.selLength) << at;
        EXPECT_EQ(f.cmbMatch.ListIndex(), s.listIndex) << at;
        EXPECT_EQ(f.keyAfter, s.keyAfter) << at;
    }
    EXPECT_EQ(f.count("cmbMatch Click 100"), 1);
    EXPECT_EQ(f.count("cmbMatch Click 120"), 1);
    EXPECT_EQ(f.count("cmbMatch Click 200"), 1);
    EXPECT_EQ(f.count("cmbMatch Change "), 1); // the Backspace
}

TEST_F(KeyRoutines, ADiscardedKeyIsNotSearched)
{
    auto& f = ui::form<frmKeyTest>();
    // keyInteger discards "a" first; "ABC" is not completed.
    type(f.cmbID, "a");
    EXPECT_EQ(f.cmbID.Text(), "");
    EXPECT_EQ(f.cmbID.ListIndex(), -1);
    type(f.cmbID, "2");
    EXPECT_EQ(f.cmbID.Text(), "200");
    EXPECT_EQ(f.count("cmbID Click 200"), 1);
}

TEST_F(KeyRoutines, TypeAheadActsOnlyOnAFocusedFreeTextComboBox)
{
    auto& f = ui::form<frmKeyTest>();
    // A text box: its keys pass as typed, and no combo box of the form is touched.
    type(f.txtDesc, "1c");
    EXPECT_EQ(f.txtDesc.Text(), "1C");
    EXPECT_TRUE(f.log.empty());

    // Called while a text box has the focus, the routines leave the key alone.
    ui::focus(f.txtNum);
    int key = '1';
    comboMatch(key);
    EXPECT_EQ(key, '1');
    comboComplete(key);
    EXPECT_EQ(key, '1');
    EXPECT_TRUE(f.log.empty());

    // A list-restricted box is left to its own type-ahead.
    type(f.cmbList, "1");
    EXPECT_EQ(f.keyAfter, '1');
}

TEST_F(KeyRoutines, ABoxOfListedEntriesKeepsOnlyTextThatBeginsAnItem)
{
    auto& f = ui::form<frmKeyTest>();
    const struct {
        const char* how;
        std::function<void()> edit;
        const char16_t* text;
        int selStart, selLength, listIndex;
    } steps[] = {
        {"typed", [&] { type(f.cmbOnly, "ci"); }, u"CIVIL WORKS", 2, 9, 4},
        // Delete takes the completed part away: the item comes back
        {"Delete", [&] { ui::pressKey(f.cmbOnly, ui::vbKeyDelete); }, u"CIVIL WORKS", 2, 9, 4},
        {"pasted prefix", [&] { f.cmbOnly.userEdited("ab", 2, 0); }, u"ABC", 2, 1, 3},
        {"pasted whole, other case", [&] { f.cmbOnly.userEdited("civil works", 11, 0); }, u"CIVIL WORKS", 0, 11, 4},
        {"pasted, no item", [&] { f.cmbOnly.userEdited("12x", 3, 0); }, u"", 0, 0, -1},
        {"pasted whole", [&] { f.cmbOnly.userEdited("ABC", 3, 0); }, u"ABC", 0, 3, 3},
        {"set listed from code", [&] { f.cmbOnly.setText("120"); }, u"120", 0, 0, 1},
        {"set from code", [&] { f.cmbOnly.setText("2"); }, u"200", 1, 2, 2},
        {"set empty", [&] { f.cmbOnly.setText(""); }, u"", 0, 0, -1},
    };
    for (const auto& s : steps) {
        s.edit();
        EXPECT_EQ(f.cmbOnly.Text(), QString::fromUtf16(s.text)) << s.how;
        EXPECT_EQ(f.cmbOnly.SelStart(), s.selStart) << s.how;
        EXPECT_EQ(f.cmbOnly.SelLength(), s.selLength) << s.how;
        EXPECT_EQ(f.cmbOnly.ListIndex(), s.listIndex) << s.how;
    }
    // each item reached by an edit was chosen, as a pick from the list is
    EXPECT_EQ(f.count("cmbOnly Click CIVIL WORKS"), 4);
    EXPECT_EQ(f.count("cmbOnly Click ABC"), 2);
    EXPECT_EQ(f.count("cmbOnly Click 120"), 0);
    EXPECT_EQ(f.count("cmbOnly Click 200"), 1);
}

TEST_F(KeyRoutines, CenterFormPutsTheWindowInTheMiddleOfTheScreen)
{
    auto& f = ui::form<frmKeyTest>();
    f.Move(0, 0, 6000, 4500);
    centerForm(f);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(f.Width(), 6000);
    EXPECT_EQ(f.Height(), 4500);
    const int left = f.Left() - ui::toTwips(screen.x());
    const int top = f.Top() - ui::toTwips(screen.y());
    // Equal margins on both sides, to within a pixel.
    EXPECT_NEAR(left, ui::toTwips(screen.width()) - 6000 - left, ui::TwipsPerPixel);
    EXPECT_NEAR(top, ui::toTwips(screen.height()) - 4500 - top, ui::TwipsPerPixel);
}

} // namespace

// A one-line text holding a pasted line break, a tab or another control character is
// refused with the box's own name, the focus back in it.
TEST_F(KeyRoutines, OneLineTextsRefuseControlCharactersByTheBoxsName)
{
    auto& f = ui::form<frmKeyTest>();
    const struct {
        const char16_t* text;
        bool taken;
    } cases[] = {
        {u"B-12/2009", true}, {u"", true}, {u"\u00e9t\u00e9 7", true},
        {u"12\n34", false},   {u"12\t34", false}, {u"A\u2028B", false}, {u"\u0007", false},
    };
    for (const auto& c : cases) {
        // a combo box's text and a text box's alike
        f.cmbComplete.setText(QString::fromUtf16(c.text));
        f.txtDesc.setText(QString::fromUtf16(c.text));
        const std::pair<ui::Control*, std::function<bool()>> boxes[] = {
            {&f.cmbComplete, [&] { return oneLineText(f.cmbComplete, QStringLiteral("Bill No")); }},
            {&f.txtDesc, [&] { return oneLineText(f.txtDesc, QStringLiteral("Bill No")); }},
        };
        for (const auto& [box, check] : boxes) {
            ui::focus(f.txtNum);
            if (!c.taken)
                runtime.expectMessage("Bill No can't contain a line break, a tab or any other control character.");
            EXPECT_EQ(check(), c.taken);
            if (!c.taken) {
                EXPECT_EQ(runtime.focused(), box);
            }
        }
    }
    f.cmbID.setText(QStringLiteral("7\r"));
    runtime.expectMessage("An ID can't contain a line break, a tab or any other control character.");
    EXPECT_FALSE(idWithoutControls(f.cmbID));
}
