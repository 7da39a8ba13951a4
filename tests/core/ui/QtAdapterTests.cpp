// The real Qt widgets, driven with QTest: the adapter must give a user at the
// desktop the same events the test helpers give.
#include "Probes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace ui;

namespace {

class RealWidgets : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        runtime.setShowWindows(true);
        eventLog().clear();
    }
    frmProbe& shown()
    {
        auto& f = form<frmProbe>();
        f.Show();
        eventLog().clear();
        return f;
    }
};

} // namespace

TEST_F(RealWidgets, KeysTypedIntoALineEditGoThroughTheKeyPath)
{
    auto& f = shown();
    auto* edit = qobject_cast<QLineEdit*>(f.txtA.widget());
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "aqx");
    EXPECT_EQ(f.txtA.Text(), "aQ");
    EXPECT_EQ(edit->text(), "aQ");
    EXPECT_EQ(eventLog().filter("txtA_Change"), QStringList({"txtA_Change a", "txtA_Change aQ"}));
    EXPECT_EQ(eventLog().filter("txtA_KeyPress"),
              QStringList({"txtA_KeyPress 97", "txtA_KeyPress 113", "txtA_KeyPress 120"}));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "a");
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(f.txtA.SelText(), "a");
    EXPECT_EQ(edit->selectedText(), "a");
}

TEST_F(RealWidgets, EnterAndEscPressTheDefaultAndCancelButtonsAndCloseNothing)
{
    auto& f = shown();
    QWidget* edit = f.txtB.widget();
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(eventLog().filter("_Click"), QStringList({"cmdOK_Click", "cmdCancel_Click"}));
    EXPECT_TRUE(f.widget()->isVisible());
    EXPECT_TRUE(isLoaded<frmProbe>());
    EXPECT_FALSE(eventLog().contains("Form_QueryUnload 0"));
}

TEST_F(RealWidgets, AMouseClickOnAButtonMovesTheFocusThenClicks)
{
    auto& f = shown();
    focus(f.txtA);
    eventLog().clear();
    QTest::mouseClick(f.cmdOther.widget(), Qt::LeftButton);
    EXPECT_EQ(eventLog(), QStringList({"txtA_LostFocus", "cmdOther_GotFocus", "cmdOther_Click"}));
    // a disabled button takes no click
    f.cmdOther.setEnabled(false);
    eventLog().clear();
    QTest::mouseClick(f.cmdOther.widget(), Qt::LeftButton);
    EXPECT_TRUE(eventLog().isEmpty());
}

TEST_F(RealWidgets, TheCloseBoxAsksQueryUnloadFirst)
{
    auto& f = shown();
    f.queryCancel = 1;
    f.widget()->close();
    EXPECT_EQ(f.lastUnloadMode, vbFormControlMenu);
    EXPECT_TRUE(isLoaded<frmProbe>());
    EXPECT_TRUE(f.widget()->isVisible());
    f.queryCancel = 0;
    f.widget()->close();
    EXPECT_FALSE(isLoaded<frmProbe>());
    EXPECT_FALSE(f.widget()->isVisible());
}

TEST_F(RealWidgets, ChecksOptionsListsAndCombosFollowTheirRules)
{
    auto& f = shown();
    QTest::mouseClick(f.chkD.widget(), Qt::LeftButton);
    EXPECT_EQ(f.chkD.Value(), vbChecked);
    EXPECT_EQ(qobject_cast<QCheckBox*>(f.chkD.widget())->checkState(), Qt::Checked);
    EXPECT_TRUE(eventLog().contains("chkD_Click 1"));

    QTest::mouseClick(f.optF.widget(), Qt::LeftButton);
    EXPECT_TRUE(f.optF.Value());
    EXPECT_FALSE(f.optE.Value());

    auto* list = qobject_cast<QListWidget*>(f.lst.widget());
    ASSERT_NE(list, nullptr);
    QRect item = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(item.right() - 5, item.center().y()));
    EXPECT_EQ(f.lst.ListIndex(), 1);
    EXPECT_FALSE(f.lst.Selected(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(item.left() + 3, item.center().y()));
    EXPECT_TRUE(f.lst.Selected(1));
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);

    auto* combo = qobject_cast<QComboBox*>(f.cmbC.widget());
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 3);
    eventLog().clear();
    emit combo->activated(2);
    EXPECT_EQ(eventLog(), QStringList({"cmbC_Click 200"}));
    EXPECT_EQ(combo->lineEdit()->text(), "200");
    QTest::keyClicks(combo->lineEdit(), "5");
    EXPECT_EQ(f.cmbC.Text(), "5");
    EXPECT_EQ(f.cmbC.ListIndex(), -1);
    EXPECT_TRUE(eventLog().contains("cmbC_Change 5"));
}

TEST_F(RealWidgets, CodeChangesShowInTheWidgetsWithoutRaisingUserEvents)
{
    auto& f = shown();
    f.txtB.setText("from code");
    f.cmbC.setListIndex(1);
    f.lst.setSelected(2, true);
    f.txtB.setVisible(false);
    f.cmdOK.setCaption("&Save");
    EXPECT_EQ(qobject_cast<QLineEdit*>(f.txtB.widget())->text(), "from code");
    EXPECT_EQ(qobject_cast<QComboBox*>(f.cmbC.widget())->currentIndex(), 1);
    EXPECT_EQ(qobject_cast<QListWidget*>(f.lst.widget())->item(2)->checkState(), Qt::Checked);
    EXPECT_FALSE(f.txtB.widget()->isVisible());
    EXPECT_EQ(qobject_cast<QPushButton*>(f.cmdOK.widget())->text(), "&Save");
    EXPECT_EQ(eventLog(), QStringList({"txtB_Change from code", "cmbC_Click 120", "lst_ItemCheck 2"}));
}
