// Key filters and combo-box type-ahead, called from a field's KeyPress handler with
// the typed character's code: they change the code in place, and 0 discards the key.
// The type-ahead works on the control that has the focus, not on one passed in, and
// not on the characters of a paste, which the box's filter checks as typed keys.
#pragma once

#include <QString>

namespace ui {
class ComboBox;
class Control;
class FormBase;
class TextBox;
}

// Digits, "-", "." and Backspace pass; every other key is discarded.
void keyNumeric(int& key);
// Digits, "-" and Backspace pass; every other key, "." included, is discarded.
void keyInteger(int& key);
// The key becomes its capital (any script); no key is discarded.
void keyUpper(int& key);
// As keyUpper, then the punctuation and symbols of the 7-bit range are discarded;
// control keys, the blank, digits, letters, DEL and every code from 128 up pass.
void keyAlphaNum(int& key);
// Type-ahead that accepts any text: when the text before the caret plus the key
// begins a list item (first from the top, any case), that item is selected (Click),
// shown whole with the rest selected, and the key is discarded; otherwise the key
// passes. Acts only on a focused combo box that takes typed text.
void comboComplete(int& key);
// Type-ahead that takes only text beginning a list item: Backspace empties the text
// (and still acts); any other key completes as comboComplete does and is then
// discarded whether or not an item was found.
void comboMatch(int& key);
// For the Change handler of a combo box that takes only listed entries: a text that
// is no list item (pasted, shortened by Delete, put there from code) becomes the
// first item it begins, as typing it would make it (Click, the rest selected), and a
// text that begins no item empties the box. A whole item pasted, or in another letter
// case, is chosen too (Click); a listed text set from code is left as it is.
void comboListed(ui::ComboBox& box);
// IDs of projects, floors, works and parties name rows, files and folders and show on
// one line: one holding a control character (a pasted line break or tab) is refused
// with a message and the focus back in its box. True when the ID may be stored.
bool idWithoutControls(ui::ComboBox& box);
// The same for another one-line text (a document number, a voucher's particulars): the
// message names the box as the user knows it ("Bill No can't contain a line break, ...").
bool oneLineText(ui::ComboBox& box, const QString& name);
bool oneLineText(ui::TextBox& box, const QString& name);
// Moves the window to the middle of the whole screen; its size is kept.
void centerForm(ui::FormBase& form);
