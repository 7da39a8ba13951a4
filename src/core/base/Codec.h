#pragma once
// The stored form of the company texts (organisation name, page header and footer
// lines): not readable or editable as typed in the data file, and decoded exactly.

#include <QString>

namespace base {

// Encodes a text character by character: each character's code is moved up by a
// fixed offset plus a shift that grows with its position, so the same character
// encodes differently at different positions. Any text is accepted. The result
// never holds a control character or a blank, so it stores in a text column as is
// and survives trimming; it has as many characters as the text, except that a
// character that would land outside the printable range (a control character
// early in the text, or one at the very top of the code space) takes two.
QString scrambleText(const QString& plain);

// The text that scrambleText encoded. Blanks at both ends are removed first; a text
// that is no encoding gives an empty text.
QString unscrambleText(const QString& encoded);

} // namespace base
