// The supplier and contractor rate lists: one window configured twice. Most cases
// run on both lists; the filters of each come after.
#include "RateListsFixture.h"

#include "app/Commands.h"

using namespace ui;

// Drives the supplier and contractor rate-list windows through the test runtime and checks both
// what they show and what Save leaves in the database. A RateKind carries the per-kind table and
// column names, the blank-code message, the party window and the list's opener, so a loop over
// kinds() can run one case against both lists. The RateLists helpers seed items, parties and rates
// through that kind, and each pass unloads its form; a few passes also empty the kind's three
// tables. Windows shown modally are handled by a callback registered with runtime.onModal before
// the command that opens them, and each message box a step raises is announced with
// runtime.expectMessage before that step. Stored rows are compared as text through rowsOf and
// allRows, and grid contents through gridRows and listedIds.
class RateLists : public RateListsTest {
protected:
    // Three items listed by name: 2 ALPHA, 3 BETA, 1 GAMMA; parties P1 and P2; P1
    // quotes for 1 and 2, P2 for 1.
    void seedBoth(const RateKind& k)
    {
        // Ids run against name order, so listings such as 2,3,1 show that the grid sorts by name
        // and not by id.
        addItem(k, 1, "GAMMA STONE", "Cu.M");
        addItem(k, 2, "ALPHA MIX", "Bag");
        addItem(k, 3, "BETA BAR", "Kg");
        addParty(k, "P1");
        addParty(k, "P2");
        // Arguments are party, item id, first figure, second figure. Item 3 gets no rate from
        // either party, so its figure cells stay blank for both.
        addRate(k, "P1", 1, 350.5, 12);
        addRate(k, "P1", 2, 0.25, 0);
        addRate(k, "P2", 1, 99, 1);
    }

    // Opens the list and chooses the party by typing its code.
    RateListForm& openFor(const RateKind& k, const QString& party)
    {
        RateListForm& f = k.open();
        // The party is chosen through typed keys, the path a user takes; the grid lists nothing
        // until a party or a filter is chosen.
        pickByTyping(f.cmbCntID, party);
        return f;
    }
};

// ---- the window ------------------------------------------------------------------

TEST_F(RateLists, TheWindowsAsDesigned)
{
    // Holds only what differs between the two windows; the form name is picked from the kind where
    // it is needed.
    struct Row {
        const RateKind* kind;
        const char* caption;
        const char* titles;
        QStringList labels;
        QStringList boxes;
    };
    const Row rows[] = {
        {&suppliers(), "Supplier Rates", "ID|Description |Rate|Tax", {"&Supplier ID", "&Category"},
         {"cmbCntID", "cmbCategory"}},
        {&contractors(), "Contract Rates", "ID|Description |Item Rate|Labour Rate",
         {"&Contractor ID", "&Category", "Work &Type"}, {"cmbCntID", "cmbCatID", "cmbTypeID"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind->what);
        // Set before the window opens, so the later checks show that both the form and the grid's
        // background take this value when loaded.
        gBgColor = 0x00C0FFEE;
        bool shown = false;
        // Registered before openWindow because the modal run happens inside that call; shown
        // records that the callback was reached at all.
        runtime.onModal(r.kind == &suppliers() ? "frmSRates" : "frmCRates", [&](FormBase& form) {
            shown = true;
            auto& f = dynamic_cast<RateListForm&>(form);
            EXPECT_EQ(f.Caption(), r.caption);
            QStringList titles;
            for (int c = 0; c < f.grd.Cols(); ++c)
                titles << f.grd.TextMatrix(0, c);
            // Titles are compared exactly, including the space after Description.
            EXPECT_EQ(titles.join(QLatin1Char('|')), r.titles);
            EXPECT_EQ(f.grd.ColAlignment(1), gridAlignLeftCenter);
            EXPECT_EQ(f.grd.Cols(), 4);
            EXPECT_EQ(f.grd.ColWidth(0), 700);
            EXPECT_EQ(f.grd.ColWidth(1), 3000);
            EXPECT_EQ(f.grd.ColWidth(2), 1000);
            EXPECT_EQ(f.grd.ColWidth(3), 1000);
            // Worked: the columns add up to 700 + 3000 + 1000 + 1000 = 5700, so the grid is 400
            // wider than its columns.
            EXPECT_EQ(f.grd.Width(), 6100);
            // the title row and the empty row only
            EXPECT_EQ(f.grd.Rows(), 2);
            EXPECT_EQ(f.cmdOK.Caption(), "&Save");
            EXPECT_TRUE(f.cmdOK.Default());
            EXPECT_EQ(f.cmdCancel.Caption(), "E&xit");
            EXPECT_TRUE(f.cmdCancel.Cancel());
            EXPECT_FALSE(f.txt.Visible());
            EXPECT_EQ(f.BackColor(), 0x00C0FFEEu);
            EXPECT_EQ(f.grd.BackColorBkg(), 0x00C0FFEEu);
            // labels in front of their boxes, in tab order, then the grid and the buttons
            for (int i = 0; i < r.boxes.size(); ++i) {
                // Labels are named Label1, Label2 and so on in the order of r.boxes, so box i must
                // come directly after label i + 1 in tab order.
                auto& label = the<Label>(f, QStringLiteral("Label%1").arg(i + 1).toLatin1().constData());
                EXPECT_EQ(label.Caption(), r.labels[i]);
                auto& box = the<ComboBox>(f, r.boxes[i].toLatin1().constData());
                EXPECT_EQ(box.TabIndex(), label.TabIndex() + 1);
                EXPECT_LT(box.TabIndex(), f.grd.TabIndex());
            }
            EXPECT_LT(f.grd.TabIndex(), f.cmdOK.TabIndex());
            EXPECT_LT(f.cmdOK.TabIndex(), f.cmdCancel.TabIndex());
            // the grid menu is there but hidden, and a release of any button over the
            // grid opens nothing (an unscripted popup would fail the test)
            EXPECT_FALSE(f.mnugrd.Visible());
            QStringList items;
            for (Menu* m : f.mnugrd.items())
                items << m->Caption();
            EXPECT_EQ(items.join(QLatin1Char('|')), "&Edit|&Update|&Delete|Delete &All");
            // The ID and description cells are not figure cells, so neither button should open the
            // editor or a menu.
            clickCell(f.grd, 1, 0, vbRightButton);
            clickCell(f.grd, 1, 1, vbLeftButton);
            EXPECT_TRUE(runtime.popupsShown().isEmpty());
            // Exit closes the form outright: loaded() turns false.
            click(f.cmdCancel);
            EXPECT_FALSE(f.loaded());
        });
        commands::openWindow(r.kind == &suppliers() ? "frmSRates" : "frmCRates");
        EXPECT_TRUE(shown);
    }
}

TEST_F(RateLists, TheMastersMenuOpensBothListsWithTheMastersRight)
{
    // Each command is checked for availability with the right set, and for permission with the
    // right both set and cleared.
    for (const char* command : {"mnusr", "mnuCRates"}) {
        SCOPED_TRACE(command);
        gRightMasters = true;
        EXPECT_TRUE(commands::available(command));
        EXPECT_TRUE(commands::allowed(command));
        // Left cleared once the loop ends.
        gRightMasters = false;
        EXPECT_FALSE(commands::allowed(command));
    }
}

TEST_F(RateLists, TheListShowsEveryItemByNameWithTheChosenPartysFigures)
{
    for (const RateKind* k : kinds()) {
        SCOPED_TRACE(k->what);
        seedBoth(*k);
        RateListForm& f = openFor(*k, "P1");
        EXPECT_EQ(f.cmbCntID.Text(), "P1");
        // Rows read id|description /unit|first|second. Descriptions show in title case with the
        // unit after a slash, item 3 has no P1 rate so its figures are empty, and the last row is
        // the empty one.
        EXPECT_EQ(gridRows(f.grd), QStringList({"2|Alpha Mix /Bag|0.25|0", "3|Beta Bar /Kg||",
                                                "1|Gamma Stone /Cu.M|350.5|12", "|||"}));
        // another party: its own figures, the same items
        pickByTyping(f.cmbCntID, "P2");
        // P2 quoted only for item 1, so items 2 and 3 show blank figures, not zeros.
        EXPECT_EQ(gridRows(f.grd), QStringList({"2|Alpha Mix /Bag||", "3|Beta Bar /Kg||",
                                                "1|Gamma Stone /Cu.M|99|1", "|||"}));
        f.Unload();
        // Each pass leaves the kind's rate, item and party tables empty behind it.
        gConn.execute(QStringLiteral("delete from [%1]").arg(QLatin1String(k->rateTable)));
        gConn.execute(QStringLiteral("delete from [%1]").arg(QLatin1String(k->itemTable)));
        gConn.execute(QStringLiteral("delete from [%1]").arg(QLatin1String(k->partyTable)));
    }
}

TEST_F(RateLists, SeveralRowsForOnePairShowTheFirstStoredAndSaveAsOne)
{
    for (const RateKind* k : kinds()) {
        SCOPED_TRACE(k->what);
        addItem(*k, 5, "ONLY ITEM", "No");
        addParty(*k, "P1");
        // Three rows for one party and item; the grid shows only the first stored, 10 and 1.
        addRate(*k, "P1", 5, 10, 1);
        addRate(*k, "P1", 5, 20, 2);
        addRate(*k, "P1", 5, 30, 3);
        RateListForm& f = openFor(*k, "P1");
        EXPECT_EQ(gridRows(f.grd), QStringList({"5|Only Item /No|10|1", "|||"}));
        runtime.expectMessage("Saved..");
        // Save writes one row per grid item, so the three stored rows collapse into 5:10:1.
        click(f.cmdOK);
        EXPECT_EQ(rowsOf(*k, "P1"), "5:10:1");
        f.Unload();
    }
}

// ---- save -----------------------------------------------------------------------------

TEST_F(RateLists, SaveWithoutFiltersReplacesThePartysRowsByOneForEveryItem)
{
    for (const RateKind* k : kinds()) {
        SCOPED_TRACE(k->what);
        seedBoth(*k);
        // Kept as a P1 row that no grid row matches.
        addRate(*k, "P1", 77, 5, 5); // an item no longer in the master
        RateListForm& f = openFor(*k, "P1");
        // rowOf finds the grid row by item id; item 3 has no P1 rate stored.
        typeFigure(f, rowOf(f.grd, 3), RateListForm::kFirstFigure, "42.5");
        runtime.expectMessage("Saved..");
        click(f.cmdOK);
        // in grid order; the item without a row is saved with 0 and 0
        EXPECT_EQ(rowsOf(*k, "P1"), "2:0.25:0|3:42.5:0|1:350.5:12");
        // Only P1's rows are replaced: item 77, absent from the grid, is gone, while P2's row is
        // untouched.
        EXPECT_EQ(rowsOf(*k, "P2"), "1:99:1");
        // the window stays with its list
        EXPECT_TRUE(f.loaded());
        EXPECT_EQ(f.grd.TextMatrix(rowOf(f.grd, 3), 2), "42.5");
        f.Unload();
    }
}

TEST_F(RateLists, AFigureTypedAndThenSaveClickedOrEnterPressedIsSaved)
{
    for (const RateKind* k : kinds()) {
        for (bool byEnter : {false, true}) {
            SCOPED_TRACE(std::string(k->what) + (byEnter ? " Enter" : " click"));
            seedBoth(*k);
            RateListForm& f = openFor(*k, "P1");
            const int row = rowOf(f.grd, 1);
            // typeFigure leaves the editor open over the cell, so the new figure exists only in
            // the text box when Save is used.
            typeFigure(f, row, RateListForm::kSecondFigure, "18");
            EXPECT_TRUE(f.txt.Visible());
            EXPECT_EQ(f.grd.TextMatrix(row, 3), "12"); // still in the editor
            runtime.expectMessage("Saved..");
            // Enter typed into the open editor must lead to the same save as the button; cmdOK is
            // the form's default button.
            if (byEnter)
                typeHere(f, "\r");
            else
                click(f.cmdOK);
            // Save first writes the editor's text back into the grid: 18 is stored and shown, and
            // the editor is hidden.
            EXPECT_EQ(rowsOf(*k, "P1"), "2:0.25:0|3:0:0|1:350.5:18");
            EXPECT_EQ(f.grd.TextMatrix(row, 3), "18");
            EXPECT_FALSE(f.txt.Visible());
            // the keys are not left with the hidden editor
            EXPECT_NE(runtime.focused(), &f.txt);
            f.Unload();
            gConn.execute(QStringLiteral("delete from [%1]").arg(QLatin1String(k->rateTable)));
            gConn.execute(QStringLiteral("delete from [%1]").arg(QLatin1String(k->itemTable)));
            gConn.execute(QStringLiteral("delete from [%1]").arg(QLatin1String(k->partyTable)));
        }
    }
}

TEST_F(RateLists, AnEmptiedPartyBoxIsRefusedAndNothingIsWritten)
{
    for (const RateKind* k : kinds()) {
        SCOPED_TRACE(k->what);
        seedBoth(*k);
        RateListForm& f = openFor(*k, "P1");
        // A pending edit on item 2 shows that the refused save writes it nowhere.
        typeFigure(f, rowOf(f.grd, 2), RateListForm::kFirstFigure, "7");
        // Backspace empties the box and leaves the grid as it is
        type(f.cmbCntID, "\b");
        EXPECT_EQ(f.cmbCntID.Text(), "");
        EXPECT_EQ(listedIds(f.grd), "2,3,1");
        const QString before = allRows(*k);
        // k->blank is the kind's message for a missing party code.
        runtime.expectMessage(k->blank);
        click(f.cmdOK);
        EXPECT_EQ(allRows(*k), before);
        // No row with an empty party code may appear, although the grid holds a typed figure.
        EXPECT_EQ(count(k->rateTable, QStringLiteral("[%1] = ''").arg(QLatin1String(k->partyColumn))), 0);
        // After the refusal the focus is back on the party box.
        EXPECT_EQ(runtime.focused(), &f.cmbCntID);
        f.Unload();
    }
}

TEST_F(RateLists, AFailingInsertLeavesThePartysRowsAsTheyWereAndTheGridAsTyped)
{
    for (const RateKind* k : kinds()) {
        SCOPED_TRACE(k->what);
        seedBoth(*k);
        // the second row written fails
        gConn.execute(QStringLiteral("create trigger refuse before insert on [%1] when new.[%2] = 3 "
                                     "begin select raise(abort, 'Item 3 is locked'); end")
                          .arg(QLatin1String(k->rateTable), QLatin1String(k->itemColumn)));
        RateListForm& f = openFor(*k, "P1");
        // Item 1 comes after item 3 in grid order, so its edited row would be written only after
        // the failing one.
        typeFigure(f, rowOf(f.grd, 1), RateListForm::kFirstFigure, "360");
        const QString before = allRows(*k);
        runtime.expectMessageContaining("Item 3 is locked");
        click(f.cmdOK);
        // The rows deleted and the row already written are both undone, and no transaction is left
        // open.
        EXPECT_EQ(allRows(*k), before);
        EXPECT_EQ(gConn.transactionDepth(), 0);
        EXPECT_TRUE(f.loaded());
        // The grid keeps the typed 360 and the window stays open.
        EXPECT_EQ(f.grd.TextMatrix(rowOf(f.grd, 1), 2), "360");
        f.Unload();
        // Dropped at the end of each pass, since the next pass creates a trigger of the same name.
        gConn.execute("drop trigger refuse");
    }
}

TEST_F(RateLists, ChoosingAnotherPartyOrFilterDropsTheEdits)
{
    for (const RateKind* k : kinds()) {
        SCOPED_TRACE(k->what);
        seedBoth(*k);
        RateListForm& f = openFor(*k, "P1");
        // A figure typed for item 1 and left in the editor.
        typeFigure(f, rowOf(f.grd, 1), RateListForm::kFirstFigure, "1000");
        // the party box: the editor writes back, then the grid is refilled
        pickByTyping(f.cmbCntID, "P2");
        EXPECT_FALSE(f.txt.Visible());
        // The current column returns to 0 after the refill.
        EXPECT_EQ(f.grd.Col(), 0);
        pickByTyping(f.cmbCntID, "P1");
        // Back on P1 the stored 350.5 returns, so the typed 1000 was never kept.
        EXPECT_EQ(f.grd.TextMatrix(rowOf(f.grd, 1), 2), "350.5");
        f.Unload();
    }
    // and a filter: suppliers' category
    addItem(suppliers(), 9, "CEMENT", "Bag", "BINDERS");
    RateListForm& f = openFor(suppliers(), "P1");
    typeFigure(f, rowOf(f.grd, 1), RateListForm::kFirstFigure, "1000");
    auto& category = the<ComboBox>(f, "cmbCategory");
    pickByTyping(category, "B");
    EXPECT_EQ(listedIds(f.grd), "9");
    // Backspace empties the category and lists every item again; item 1 shows its stored figure,
    // not the 1000 typed before filtering.
    type(category, "\b");
    EXPECT_EQ(f.grd.TextMatrix(rowOf(f.grd, 1), 2), "350.5");
}

// ---- typing figures -----------------------------------------------------------------

TEST_F(RateLists, TheEditorLiesOverTheFigureCellsOfListedRowsOnly)
{
    for (const RateKind* k : kinds()) {
        SCOPED_TRACE(k->what);
        seedBoth(*k);
        RateListForm& f = openFor(*k, "P1");
        // the ID, the description and the empty last row open nothing
        const int last = f.grd.Rows() - 1;
        // Row 1's ID and description cells, and the figure cells of the last, empty row.
        for (auto [row, col] : {std::pair{1, 0}, {1, 1}, {last, 2}, {last, 3}}) {
            clickCell(f.grd, row, col);
            EXPECT_FALSE(f.txt.Visible()) << row << "," << col;
        }
        // Row 2 in grid order is item 3; column 3 is its second figure.
        clickCell(f.grd, 2, 3);
        ASSERT_TRUE(f.txt.Visible());
        EXPECT_EQ(runtime.focused(), &f.txt);
        EXPECT_EQ(f.txt.Alignment(), 1);
        // The editor is placed over the cell: its left and top are the grid's plus the cell's
        // offsets, and it is 10 narrower than the cell.
        EXPECT_EQ(f.txt.Left(), f.grd.Left() + f.grd.CellLeft());
        EXPECT_EQ(f.txt.Top(), f.grd.Top() + f.grd.CellTop());
        EXPECT_EQ(f.txt.Width(), f.grd.CellWidth() - 10);
        // the keys keyNumeric passes: digits, point, minus, Backspace
        typeHere(f, "1a2,.5x-\b9");
        // Worked: 1, a dropped, 2, comma dropped, point, 5, x dropped, minus gives 12.5-,
        // Backspace removes the minus, and 9 gives 12.59.
        EXPECT_EQ(f.txt.Text(), "12.59");
        // another cell by the mouse writes back and loads the next one
        clickCell(f.grd, 3, 2);
        EXPECT_EQ(f.grd.TextMatrix(2, 3), "12.59");
        // Row 3 is item 1, so the editor now holds its first figure, 350.5.
        EXPECT_EQ(f.txt.Text(), f.grd.TextMatrix(3, 2));
        f.Unload();
    }
}

TEST_F(RateLists, ScrollingTheGridWritesTheEditorsTextBack)
{
    for (const RateKind* k : kinds()) {
        SCOPED_TRACE(k->what);
        // Sixty items, ITEM 01 to ITEM 60 padded to two digits, give the grid enough rows for a
        // scroll of 30 to move its top row past row 2; the ASSERT below guards that.
        for (int i = 1; i <= 60; ++i)
            addItem(*k, i, QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')), "No");
        addParty(*k, "P1");
        RateListForm& f = openFor(*k, "P1");
        // Row 2 here is a grid row, not an item id; no rates are stored, so the figures start
        // empty.
        typeFigure(f, 2, RateListForm::kFirstFigure, "8");
        f.grd.userScroll(30);
        ASSERT_GT(f.grd.TopRow(), 2);
        // The typed 8 reached the grid before the editor was hidden.
        EXPECT_EQ(f.grd.TextMatrix(2, 2), "8");
        EXPECT_FALSE(f.txt.Visible());
        // the keys are not left with the hidden editor
        EXPECT_EQ(runtime.focused(), &f.grd);
        f.Unload();
    }
}

TEST_F(RateLists, AFigureSavesTheNumberItsTextBeginsWith)
{
    struct Case {
        const char* pasted;
        const char* saved;
    };
    // Worked: 12.5.3 stops at the second point, abc and empty give 0, -7.25kg keeps its sign, the
    // spaces in " 4 5" are passed over to give 45, and 1E3 reads as an exponent, 1000.
    const Case cases[] = {{"12.5.3", "12.5"}, {"abc", "0"}, {"", "0"}, {"-7.25kg", "-7.25"}, {" 4 5", "45"},
                          {"1E3", "1000"}};
    for (const RateKind* k : kinds()) {
        addItem(*k, 1, "ONE", "No");
        addParty(*k, "P1");
        RateListForm& f = openFor(*k, "P1");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k->what) + " " + c.pasted);
            // Opens the editor over item 1's first figure.
            clickCell(f.grd, 1, 2);
            // put there from code: the text is taken as it stands, past the key filter
            f.txt.setText(QString::fromLatin1(c.pasted));
            // Moving to the second figure writes the editor's text back to the first.
            clickCell(f.grd, 1, 3);
            runtime.expectMessage("Saved..");
            click(f.cmdOK);
            // Each save replaces the one P1 row, so only the latest case is stored; the second
            // figure stays 0.
            EXPECT_EQ(rowsOf(*k, "P1"), QStringLiteral("1:%1:0").arg(QLatin1String(c.saved)));
        }
        f.Unload();
    }
}

TEST_F(RateLists, ANumberTooLargeIsRefusedWithOverflowAndNothingWritten)
{
    for (const RateKind* k : kinds()) {
        SCOPED_TRACE(k->what);
        seedBoth(*k);
        RateListForm& f = openFor(*k, "P1");
        // 401 nines, far too large to be stored as a figure.
        typeFigure(f, rowOf(f.grd, 3), RateListForm::kSecondFigure, "9" + QString(400, QLatin1Char('9')));
        const QString before = allRows(*k);
        runtime.expectMessage("Overflow");
        click(f.cmdOK);
        EXPECT_EQ(allRows(*k), before);
        f.Unload();
    }
}

// ---- the party and filter boxes -----------------------------------------------------

TEST_F(RateLists, ThePartyBoxTakesOnlyTextBeginningAListedCode)
{
    for (const RateKind* k : kinds()) {
        SCOPED_TRACE(k->what);
        seedBoth(*k);
        // A code not starting with P, for the pasted texts below.
        addParty(*k, "QX9");
        RateListForm& f = openFor(*k, "P1");
        EXPECT_EQ(listOf(f.cmbCntID), "P1|P2|QX9");
        // a key that begins no code is discarded
        typeHere(f, "Z");
        EXPECT_EQ(f.cmbCntID.Text(), "P1");
        // a pasted text: one beginning a code chooses it, as typing it would
        typeFigure(f, rowOf(f.grd, 1), RateListForm::kFirstFigure, "5");
        focus(f.cmbCntID);
        f.cmbCntID.userEdited("q", 1, 0);
        // Lowercase q begins QX9 all the same, so QX9 is chosen and the list refilled; item 1 has
        // no QX9 rate, hence the empty cell.
        EXPECT_EQ(f.cmbCntID.Text(), "QX9");
        EXPECT_EQ(f.grd.TextMatrix(rowOf(f.grd, 1), 2), "");
        // any other text empties the box, which Save then refuses
        f.cmbCntID.userEdited("NOBODY", 6, 0);
        EXPECT_EQ(f.cmbCntID.Text(), "");
        runtime.expectMessage(k->blank);
        click(f.cmdOK);
        // Nothing is stored under the refused text.
        EXPECT_EQ(count(k->rateTable, QStringLiteral("[%1] = 'NOBODY'").arg(QLatin1String(k->partyColumn))), 0);
        // a pasted code of another party lists that party
        f.cmbCntID.userEdited("p2", 2, 0);
        // p2 matches P2 whatever the case, and P2's figure for item 1, 99, is listed.
        EXPECT_EQ(f.cmbCntID.Text(), "P2");
        EXPECT_EQ(f.grd.TextMatrix(rowOf(f.grd, 1), 2), "99");
        // Delete on the completed rest of a code: the first code the rest begins,
        // here the party listed, whose edits stay
        pickByTyping(f.cmbCntID, "Q");
        EXPECT_EQ(f.cmbCntID.Text(), "QX9");
        // A pending edit on item 2, which must survive the Delete below.
        typeFigure(f, rowOf(f.grd, 2), RateListForm::kFirstFigure, "6");
        focus(f.cmbCntID);
        // Selects X9, the completed part after the typed Q.
        f.cmbCntID.setSelStart(1);
        f.cmbCntID.setSelLength(2);
        pressKey(f.cmbCntID, vbKeyDelete);
        EXPECT_EQ(f.cmbCntID.Text(), "QX9");
        // The box returns to QX9 without a refill, so the typed 6 remains.
        EXPECT_EQ(f.grd.TextMatrix(rowOf(f.grd, 2), 2), "6");
        f.Unload();
    }
}

TEST_F(RateLists, AQuoteInACodeOrCategoryIsFoundAndStoredAsTyped)
{
    const RateKind& k = suppliers();
    addItem(k, 1, "SHIRT", "No", "MEN'S WEAR");
    addItem(k, 2, "SAREE", "No", "WOMEN'S WEAR");
    addParty(k, "O'HARA");
    addRate(k, "O'HARA", 1, 250, 5);
    addRate(k, "O'HARA", 2, 900, 5);
    // Typing O' alone chooses O'HARA: the quote is matched as part of the code.
    RateListForm& f = openFor(k, "O'");
    EXPECT_EQ(f.cmbCntID.Text(), "O'HARA");
    auto& category = the<ComboBox>(f, "cmbCategory");
    pickByTyping(category, "MEN'");
    EXPECT_EQ(category.Text(), "MEN'S WEAR");
    EXPECT_EQ(gridRows(f.grd), QStringList({"1|Shirt /No|250|5", "|||"}));
    // Row 1, column 2 directly: item 1 is the only row listed.
    typeFigure(f, 1, 2, "275");
    runtime.expectMessage("Saved..");
    click(f.cmdOK);
    // allRows reads party/item:figures. Item 2, outside the chosen category, keeps its row; item 1
    // is rewritten and stored after it.
    EXPECT_EQ(allRows(k), "O'HARA/2:900:5|O'HARA/1:275:5");
}

// ---- from the party masters ---------------------------------------------------------

TEST_F(RateLists, RatesOfANewPartySavesItQuietlyAndOpensItsListWithTheCodeChosen)
{
    for (const RateKind* k : kinds()) {
        SCOPED_TRACE(k->what);
        addItem(*k, 1, "ONE", "No");
        addParty(*k, "ABD");
        addRate(*k, "ABD", 1, 4, 4);
        // The kind's party window; its rates button is cmdCRates for both kinds.
        PartyMaster& m = k->master();
        EXPECT_TRUE(m.cmdCRates.Enabled());
        EXPECT_EQ(m.cmdCRates.ToolTipText(), "");
        auto& code = the<ComboBox>(m, k->masterBox);
        // a new code that a stored one begins with: the list must choose it exactly
        type(code, "AB");
        EXPECT_EQ(code.Text(), "ABD");
        // Delete removes the completed D, leaving the new code AB as typed.
        pressKey(code, vbKeyDelete);
        EXPECT_EQ(code.Text(), "AB");
        type(m.txtContactName, "Abel Brothers");
        bool shown = false;
        runtime.onModal(k == &suppliers() ? "frmSRates" : "frmCRates", [&](FormBase& form) {
            shown = true;
            auto& f = dynamic_cast<RateListForm&>(form);
            // The handed-in value is already cleared while the list is showing.
            EXPECT_EQ(k->handIn->size(), 0);
            EXPECT_EQ(f.cmbCntID.Text(), "AB");
            // AB has no rates yet, so item 1 shows blank figures.
            EXPECT_EQ(gridRows(f.grd), QStringList({"1|One /No||", "|||"}));
            typeFigure(f, 1, 2, "3");
            runtime.expectMessage("Saved..");
            click(f.cmdOK);
            // Saved while open, then closed, which returns control to the party window.
            click(f.cmdCancel);
        });
        click(m.cmdCRates);
        EXPECT_TRUE(shown);
        // AB is stored exactly once, and no message for it was expected.
        EXPECT_EQ(count(k->partyTable, QStringLiteral("[%1] = 'AB'").arg(QLatin1String(k->partyColumn))), 1);
        EXPECT_EQ(rowsOf(*k, "AB"), "1:3:0");
        // ABD's rate is untouched although AB begins its code.
        EXPECT_EQ(rowsOf(*k, "ABD"), "1:4:4");
        // the party window is back as it was
        EXPECT_TRUE(m.loaded());
        EXPECT_EQ(code.Text(), "AB");
        EXPECT_EQ(m.txtContactName.Text(), "Abel Brothers");
        m.Unload();
    }
}

TEST_F(RateLists, RatesWithAnEmptyCodeOpensNoList)
{
    for (const RateKind* k : kinds()) {
        SCOPED_TRACE(k->what);
        PartyMaster& m = k->master();
        // The blank message is raised for the empty code before any list opens.
        runtime.expectMessage(k->blank);
        click(m.cmdCRates);
        EXPECT_TRUE(runtime.modalRuns().isEmpty());
        // Focus goes back to the party window's code box.
        EXPECT_EQ(runtime.focused(), &the<ComboBox>(m, k->masterBox));
        m.Unload();
    }
}

TEST_F(RateLists, ACodeHandedInThatNoPartyBeginsWithStaysLessItsLastLetterAndListsNothing)
{
    for (const RateKind* k : kinds()) {
        SCOPED_TRACE(k->what);
        addItem(*k, 1, "ONE", "No");
        addParty(*k, "P1");
        *k->handIn = QStringLiteral("XYZ");
        bool shown = false;
        runtime.onModal(k == &suppliers() ? "frmSRates" : "frmCRates", [&](FormBase& form) {
            shown = true;
            auto& f = dynamic_cast<RateListForm&>(form);
            EXPECT_EQ(f.cmbCntID.Text(), "XY");
            // Two rows: the title row and the empty row only.
            EXPECT_EQ(f.grd.Rows(), 2);
            // Opening the list consumes the handed-in value.
            EXPECT_TRUE(k->handIn->isEmpty());
            click(f.cmdCancel);
        });
        commands::openWindow(k == &suppliers() ? "frmSRates" : "frmCRates");
        EXPECT_TRUE(shown);
    }
}

// ---- the grid menu that nothing opens ---------------------------------------------------

TEST_F(RateLists, TheGridMenusRemovalsTakeEffectAtTheNextSave)
{
    const RateKind& k = suppliers();
    seedBoth(k);
    RateListForm& f = openFor(k, "P1");
    // The current row is item 1's, for the handlers below, which are called directly because
    // nothing opens the menu.
    f.grd.setRow(rowOf(f.grd, 1));
    runtime.expectMessage("Deleted.");
    dispatch(&f, [&] { f.mnuDel_Click(); });
    EXPECT_EQ(listedIds(f.grd), "2,3");
    // Worked: title, three items and the empty row make 5; item 1's row goes and an empty row
    // takes its place before the last, so 5 remain.
    EXPECT_EQ(f.grd.Rows(), 5); // an empty row added before the last
    runtime.expectMessage("Saved..");
    click(f.cmdOK);
    // Item 1 leaves storage only now; item 3 is written with 0 and 0.
    EXPECT_EQ(rowsOf(k, "P1"), "2:0.25:0|3:0:0");

    // Answering No leaves the grid as it was.
    runtime.expectMessage("Are you sure ?", vbNo);
    dispatch(&f, [&] { f.mnuDelAll_Click(); });
    EXPECT_EQ(listedIds(f.grd), "2,3");
    runtime.expectMessage("Are you sure ?", vbYes);
    runtime.expectMessage("Deleted");
    dispatch(&f, [&] { f.mnuDelAll_Click(); });
    // Two rows without an ID remain after Delete All, not one.
    EXPECT_EQ(gridRows(f.grd), QStringList({"|||", "|||"}));
    runtime.expectMessage("Saved..");
    click(f.cmdOK);
    // Saved with no items listed: all of P1's rows go, P2's stay.
    EXPECT_EQ(rowsOf(k, "P1"), "");
    EXPECT_EQ(rowsOf(k, "P2"), "1:99:1");

    // rows without an ID stay where they are when the list is filled again: the
    // items go in before the last one
    pickByTyping(f.cmbCntID, "P2");
    EXPECT_EQ(gridRows(f.grd), QStringList({"|||", "2|Alpha Mix /Bag||", "3|Beta Bar /Kg||",
                                            "1|Gamma Stone /Cu.M|99|1", "|||"}));
    pickByTyping(f.cmbCntID, "P1");
    // Back on P1 item 1 shows no figures, since the save above removed every P1 row.
    EXPECT_EQ(gridRows(f.grd), QStringList({"|||", "2|Alpha Mix /Bag||", "3|Beta Bar /Kg||",
                                            "1|Gamma Stone /Cu.M||", "|||"}));
}

// ---- the supplier list's category -----------------------------------------------------

class SupplierRates : public RateListsTest {
protected:
    void SetUp() override
    {
        RateListsTest::SetUp();
        const RateKind& k = suppliers();
        addItem(k, 1, "CEMENT", "Bag", "BINDERS");
        addItem(k, 2, "LIME", "Bag", "BINDERS");
        addItem(k, 3, "SAND", "Cu.M", "AGGREGATES");
        // Nails has an empty category rather than none.
        addItem(k, 4, "NAILS", "Kg", "");
        addParty(k, "S1");
        addParty(k, "S2");
        addRate(k, "S1", 1, 350, 5);
        addRate(k, "S1", 3, 40, 0);
        addRate(k, "S1", 99, 1, 1); // a material no longer in the master
        addRate(k, "S2", 1, 345, 5);
    }
};

TEST_F(SupplierRates, TheCategoryListsTheMaterialsCategoriesAndFiltersTheList)
{
    // Opened with no supplier and no category chosen.
    auto& f = form<frmSRates>();
    // Categories listed once each in order, led by the empty one from NAILS.
    EXPECT_EQ(listOf(f.cmbCategory), "|AGGREGATES|BINDERS");
    // nothing is listed before a supplier or a category is chosen
    EXPECT_EQ(f.grd.Rows(), 2);
    // a category without a supplier: every material of it, no figures
    pickByTyping(f.cmbCategory, "B");
    // BINDERS holds cement and lime; with no supplier both figure columns stay blank.
    EXPECT_EQ(gridRows(f.grd), QStringList({"1|Cement /Bag||", "2|Lime /Bag||", "|||"}));
    pickByTyping(f.cmbCntID, "S1");
    EXPECT_EQ(gridRows(f.grd), QStringList({"1|Cement /Bag|350|5", "2|Lime /Bag||", "|||"}));
    // Backspace in the category lists every material again
    type(f.cmbCategory, "\b");
    EXPECT_EQ(f.cmbCategory.Text(), "");
    // All four materials by name: Cement, Lime, Nails, Sand give 1,2,4,3.
    EXPECT_EQ(listedIds(f.grd), "1,2,4,3");
}

TEST_F(SupplierRates, MaterialsWithoutACategoryGiveOneEmptyEntry)
{
    // one without a category stored as NULL beside the one stored empty, and a
    // category in another letter case
    TestData::insert("Materials", {{"MaterialID", 5}, {"Desc", "WIRE"}, {"Unit", "Kg"}, {"Rate", 1.0},
                                   {"Category", db::Value()}});
    TestData::insert("Materials", {{"MaterialID", 6}, {"Desc", "GRIT"}, {"Unit", "Kg"}, {"Rate", 1.0},
                                   {"Category", "Binders"}});
    auto& f = form<frmSRates>();
    // The NULL and the empty category make one empty entry, and Binders adds none beside BINDERS.
    EXPECT_EQ(listOf(f.cmbCategory), "|AGGREGATES|BINDERS");
}

TEST_F(SupplierRates, ASaveWithACategoryRewritesOnlyThatCategorysRows)
{
    auto& f = form<frmSRates>();
    pickByTyping(f.cmbCntID, "S1");
    // BI completes to BINDERS.
    pickByTyping(f.cmbCategory, "BI");
    typeFigure(f, rowOf(f.grd, 2), RateListForm::kFirstFigure, "12");
    runtime.expectMessage("Saved..");
    click(f.cmdOK);
    // sand and the vanished material stay; cement and lime are written anew
    EXPECT_EQ(rowsOf(suppliers(), "S1"), "3:40:0|99:1:1|1:350:5|2:12:0");
    // The other supplier's row is untouched.
    EXPECT_EQ(rowsOf(suppliers(), "S2"), "1:345:5");
    // without a category the vanished material's row goes
    type(f.cmbCategory, "\b");
    runtime.expectMessage("Saved..");
    click(f.cmdOK);
    // Every S1 row is written anew in name order: Nails gets 0 and 0, and material 99 is gone.
    EXPECT_EQ(rowsOf(suppliers(), "S1"), "1:350:5|2:12:0|4:0:0|3:40:0");
}

// ---- the contractor list's category and type --------------------------------------------

class ContractRates : public RateListsTest {
protected:
    void SetUp() override
    {
        RateListsTest::SetUp();
        const RateKind& k = contractors();
        // Each type names its category, and the items point to a type, not to a category.
        addCategory(100, "CIVIL WORKS");
        addCategory(200, "ELECTRICAL");
        addType(400, "RCC", 100);
        addType(700, "FLOOR AND WALL FINISHING", 100);
        addType(900, "WIRING", 200);
        addItem(k, 12001, "RCC SLAB", "Cu.M", {}, 400);
        addItem(k, 12002, "RCC BEAM", "Cu.M", {}, 400);
        addItem(k, 22001, "TILE FLOORING", "Sq.M", {}, 700);
        addItem(k, 50001, "POINT WIRING", "Point", {}, 900);
        addParty(k, "C1");
        addParty(k, "C2");
        addRate(k, "C1", 12001, 5000, 800);
        addRate(k, "C1", 22001, 600, 0);
        addRate(k, "C1", 50001, 0, 120);
        addRate(k, "C1", 77777, 1, 1); // a work no longer in the catalogue
        addRate(k, "C2", 12001, 4900, 750);
    }
};

TEST_F(ContractRates, ATypeDecidesOverTheCategory)
{
    auto& f = form<frmCRates>();
    pickByTyping(f.cmbCntID, "C1");
    EXPECT_EQ(listOf(f.cmbCatID), "CIVIL WORKS|ELECTRICAL");
    // With no category chosen the type box lists nothing.
    EXPECT_EQ(listOf(f.cmbTypeID), "");
    // Every work by name: Point Wiring, Rcc Beam, Rcc Slab, Tile Flooring.
    EXPECT_EQ(listedIds(f.grd), "50001,12002,12001,22001");
    pickByTyping(f.cmbCatID, "C");
    // C chooses CIVIL WORKS, which lists its two types by name.
    EXPECT_EQ(listOf(f.cmbTypeID), "FLOOR AND WALL FINISHING|RCC");
    EXPECT_EQ(listedIds(f.grd), "12002,12001,22001");
    // R chooses RCC; only its two works remain.
    pickByTyping(f.cmbTypeID, "R");
    EXPECT_EQ(gridRows(f.grd), QStringList({"12002|Rcc Beam /Cu.M||", "12001|Rcc Slab /Cu.M|5000|800", "|||"}));
    // Backspace in the type lists the whole category again
    type(f.cmbTypeID, "\b");
    EXPECT_EQ(listedIds(f.grd), "12002,12001,22001");
    // another category empties the type box and lists its own types
    pickByTyping(f.cmbTypeID, "F");
    pickByTyping(f.cmbCatID, "E");
    EXPECT_EQ(f.cmbTypeID.Text(), "");
    EXPECT_EQ(listOf(f.cmbTypeID), "WIRING");
    // ELECTRICAL lists only WIRING's one work, 50001.
    EXPECT_EQ(gridRows(f.grd), QStringList({"50001|Point Wiring /Point|0|120", "|||"}));
    // an emptied category leaves no types and lists every work
    type(f.cmbCatID, "\b");
    EXPECT_EQ(listOf(f.cmbTypeID), "");
    EXPECT_EQ(listedIds(f.grd), "50001,12002,12001,22001");
}

TEST_F(ContractRates, ASaveWithATypeOrACategoryRewritesOnlyTheirRows)
{
    auto& f = form<frmCRates>();
    const RateKind& k = contractors();
    pickByTyping(f.cmbCntID, "C1");
    pickByTyping(f.cmbCatID, "CI");
    // RC completes to RCC.
    pickByTyping(f.cmbTypeID, "RC");
    typeFigure(f, rowOf(f.grd, 12002), RateListForm::kFirstFigure, "4500");
    runtime.expectMessage("Saved..");
    click(f.cmdOK);
    // Worked: RCC covers 12001 and 12002, which are written anew after the untouched 22001, 50001
    // and 77777; 12002 gets 4500 and 0.
    EXPECT_EQ(rowsOf(k, "C1"), "22001:600:0|50001:0:120|77777:1:1|12002:4500:0|12001:5000:800");
    // the category alone: its works, of both its types
    type(f.cmbTypeID, "\b");
    // With the type emptied, CIVIL WORKS covers 12001, 12002 and 22001.
    typeFigure(f, rowOf(f.grd, 22001), RateListForm::kSecondFigure, "50");
    runtime.expectMessage("Saved..");
    click(f.cmdOK);
    EXPECT_EQ(rowsOf(k, "C1"), "50001:0:120|77777:1:1|12002:4500:0|12001:5000:800|22001:600:50");
    EXPECT_EQ(rowsOf(k, "C2"), "12001:4900:750");
    // neither: every work, and the vanished work's row goes
    type(f.cmbCatID, "\b");
    runtime.expectMessage("Saved..");
    click(f.cmdOK);
    // With no filter every work is rewritten, and 77777, missing from the catalogue, is dropped.
    EXPECT_EQ(rowsOf(k, "C1"), "50001:0:120|12002:4500:0|12001:5000:800|22001:600:50");
}

TEST_F(ContractRates, ChoosingACategoryOrATypeDropsTheEdits)
{
    auto& f = form<frmCRates>();
    pickByTyping(f.cmbCntID, "C1");
    struct Step {
        const char* what;
        std::function<void()> choose;
    };
    const Step steps[] = {
        {"category", [&] { pickByTyping(f.cmbCatID, "C"); }},
        {"type", [&] { pickByTyping(f.cmbTypeID, "R"); }},
        {"type emptied", [&] { type(f.cmbTypeID, "\b"); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Each step starts from 1 typed over item 12001's first figure.
        typeFigure(f, rowOf(f.grd, 12001), RateListForm::kFirstFigure, "1");
        s.choose();
        EXPECT_FALSE(f.txt.Visible());
        // The stored 5000 comes back after each choice.
        EXPECT_EQ(f.grd.TextMatrix(rowOf(f.grd, 12001), 2), "5000");
    }
    // Nothing was saved, so C1's rows are as seeded.
    EXPECT_EQ(rowsOf(contractors(), "C1"), "12001:5000:800|22001:600:0|50001:0:120|77777:1:1");
}

TEST_F(ContractRates, AQuoteInACodeCategoryOrTypeIsFoundAndStoredAsTyped)
{
    const RateKind& k = contractors();
    // Quotes appear in a category, a type and a party code.
    addCategory(300, "O'NEIL'S WORKS");
    addType(950, "MASON'S WORK", 300);
    addItem(k, 60001, "STONE WALL", "Cu.M", {}, 950);
    addParty(k, "D'SOUZA");
    addRate(k, "D'SOUZA", 12001, 4000, 700);
    auto& f = form<frmCRates>();
    pickByTyping(f.cmbCntID, "D'");
    EXPECT_EQ(f.cmbCntID.Text(), "D'SOUZA");
    pickByTyping(f.cmbCatID, "O'");
    EXPECT_EQ(f.cmbCatID.Text(), "O'NEIL'S WORKS");
    EXPECT_EQ(listOf(f.cmbTypeID), "MASON'S WORK");
    pickByTyping(f.cmbTypeID, "MASON'");
    EXPECT_EQ(gridRows(f.grd), QStringList({"60001|Stone Wall /Cu.M||", "|||"}));
    typeFigure(f, 1, RateListForm::kSecondFigure, "450");
    runtime.expectMessage("Saved..");
    click(f.cmdOK);
    // 12001 lies outside the type filter and keeps its row; 60001 is added with 0 and 450.
    EXPECT_EQ(rowsOf(k, "D'SOUZA"), "12001:4000:700|60001:0:450");
    // the category alone selects the same works
    type(f.cmbTypeID, "\b");
    // O'NEIL'S WORKS has one type with one work, so the category alone lists the same item.
    EXPECT_EQ(listedIds(f.grd), "60001");
    runtime.expectMessage("Saved..");
    click(f.cmdOK);
    // Saving with the category alone writes the same rows again.
    EXPECT_EQ(rowsOf(k, "D'SOUZA"), "12001:4000:700|60001:0:450");
}
