#include "core/KeyRoutines.h"

#include "core/ui/Controls.h"
#include "core/ui/Form.h"
#include "core/ui/Runtime.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int kBackspace = 8;

bool isDigitKey(int key)
{
    return key >= '0' && key <= '9';
}

// The focused control when it is a combo box the type-ahead serves: one that takes
// typed text (a list-restricted box has its own type-ahead).
ui::ComboBox* focusedCombo()
{
    if (ui::pastingKeys())
        return nullptr; // a paste's characters are filtered, not completed one by one
    auto* combo = dynamic_cast<ui::ComboBox*>(ui::activeControl());
    if (!combo || combo->Style() >= 2)
        return nullptr;
    return combo;
}

// Completes the combo box's text from its list; true when an item was found.
bool complete(ui::ComboBox& combo, int key)
{
    QString typed = combo.Text().left(combo.SelStart());
    const auto ch = QChar::fromUcs4(char32_t(key));
    typed.append(QStringView(ch));
    const int index = combo.findPrefix(typed);
    if (index < 0)
        return false;
    combo.setListIndex(index); // raises Click, as a pick from the list does
    const QString item = combo.List(index);
    combo.setText(item);
    combo.setSelStart(int(typed.size()));
    combo.setSelLength(int(item.size() - typed.size()));
    return true;
}

} // namespace

void keyNumeric(int& key)
{
    if (key == '-' || key == '.' || key == kBackspace || isDigitKey(key))
        return;
    key = 0;
}

void keyInteger(int& key)
{
    if (key == '-' || key == kBackspace || isDigitKey(key))
        return;
    key = 0;
}

void keyUpper(int& key)
{
    if (key <= 0 || key > 0x10FFFF)
        return;
    // One character's capital; a letter whose capital is two characters stays.
    key = int(QChar::toUpper(char32_t(key)));
}

void keyAlphaNum(int& key)
{
    keyUpper(key);
    if ((key >= 33 && key <= 47) || (key >= 58 && key <= 64) || (key >= 91 && key <= 96)
        || (key >= 123 && key <= 126))
        key = 0;
}

void comboComplete(int& key)
{
    if (key == 0)
        return; // a filter already discarded it
    ui::ComboBox* combo = focusedCombo();
    if (!combo)
        return;
    if (complete(*combo, key))
        key = 0;
}

void comboMatch(int& key)
{
    if (key == 0)
        return;
    ui::ComboBox* combo = focusedCombo();
    if (!combo)
        return;
    if (key == kBackspace) {
        combo->setText(QString());
        return;
    }
    complete(*combo, key);
    key = 0;
}

void comboListed(ui::ComboBox& box)
{
    const QString text = box.Text();
    if (text.isEmpty())
        return;
    const int exact = box.findExact(text);
    if (exact >= 0) {
        // a whole item pasted is chosen, as a pick from the list is
        if (box.ListIndex() != exact || box.List(exact) != text)
            box.setListIndex(exact);
        return;
    }
    const int i = box.findPrefix(text);
    if (i < 0) {
        box.setText(QString());
        return;
    }
    box.setListIndex(i); // Click, as a pick from the list
    box.setSelStart(int(text.size()));
    box.setSelLength(int(box.List(i).size() - text.size()));
}

namespace {

bool withoutControls(const QString& text, ui::Control& box, const QString& name)
{
    const bool clean = std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
               c.category() == QChar::Separator_Paragraph;
    });
    if (!clean) {
        ui::MsgBox(name + QStringLiteral(" can't contain a line break, a tab or any other control character."));
        box.SetFocus();
    }
    return clean;
}

} // namespace

bool idWithoutControls(ui::ComboBox& box)
{
    return withoutControls(box.Text(), box, QStringLiteral("An ID"));
}

bool oneLineText(ui::ComboBox& box, const QString& name)
{
    return withoutControls(box.Text(), box, name);
}

bool oneLineText(ui::TextBox& box, const QString& name)
{
    return withoutControls(box.Text(), box, name);
}

void centerForm(ui::FormBase& form)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect whole = screen->geometry();
    const int screenWidth = ui::toTwips(whole.width());
    const int screenHeight = ui::toTwips(whole.height());
    form.Move(ui::toTwips(whole.x()) + (screenWidth - form.Width()) / 2,
              ui::toTwips(whole.y()) + (screenHeight - form.Height()) / 2);
}
