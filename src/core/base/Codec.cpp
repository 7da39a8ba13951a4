#include "core/base/Codec.h"

#include <array>
#include <cstdint>
#include <string>

namespace base {
namespace {

// Fixed for ever: every data file ever written depends on them.
constexpr std::int64_t kOffset = 23;
// The shift of position i (counted from 1) is i * 4/3 rounded to the nearest whole
// number; a third never makes a half, and consecutive shifts always differ.
std::int64_t shiftAt(std::int64_t position)
{
    return (4 * position + 1) / 3;
}

// Every code point, a lone surrogate included, is a value 0 .. 0x10FFFF.
constexpr std::int64_t kCodeSpace = 0x110000;
// The first printable code: the encoded form holds no control character or blank.
constexpr char32_t kFirstPrintable = 0x21;
// Marks a value that has no printable character of its own; the next character
// tells which. It lies at the very top, where no text of ours reaches.
constexpr char32_t kEscape = 0x10FFFD;

// Codes that never appear in an encoded text, in ascending order: delete, the second
// control range and the no-break space, the other blanks, surrogates, the byte-order
// mark, and the escape itself.
struct Range {
    char32_t first;
    char32_t last;
};
constexpr std::array<Range, 10> kExcluded = {{
    {0x7F, 0xA0},
    {0x1680, 0x1680},
    {0x2000, 0x200A},
    {0x2028, 0x2029},
    {0x202F, 0x202F},
    {0x205F, 0x205F},
    {0x3000, 0x3000},
    {0xD800, 0xDFFF},
    {0xFEFF, 0xFEFF},
    {kEscape, kEscape},
}};

constexpr std::int64_t excludedCount()
{
    std::int64_t n = 0;
    for (const Range& r : kExcluded)
        n += std::int64_t(r.last - r.first) + 1;
    return n;
}

// Printable characters, counted from kFirstPrintable with the excluded codes left out.
constexpr std::int64_t kPrintableCount =
    kCodeSpace - std::int64_t(kFirstPrintable) - excludedCount();

// The index of a printable character in the printable order, or -1.
std::int64_t printableIndex(char32_t c)
{
    if (c < kFirstPrintable || c >= char32_t(kCodeSpace))
        return -1;
    std::int64_t skipped = 0;
    for (const Range& r : kExcluded) {
        if (c < r.first)
            break;
        if (c <= r.last)
            return -1;
        skipped += std::int64_t(r.last - r.first) + 1;
    }
    return std::int64_t(c - kFirstPrintable) - skipped;
}

char32_t printableAt(std::int64_t index)
{
    char32_t c = kFirstPrintable + char32_t(index);
    for (const Range& r : kExcluded) {
        if (c < r.first)
            break;
        c += r.last - r.first + 1;
    }
    return c;
}

// An encoded value v (0 .. kCodeSpace-1) is written as one printable character when
// kFirstPrintable <= v < kFirstPrintable + kPrintableCount, the character being the
// (v - kFirstPrintable)-th printable one; so in the plain ASCII range the character
// is simply the code v. The other values are the escape plus a printable character.
std::int64_t escapedIndex(std::int64_t v)
{
    return v < std::int64_t(kFirstPrintable) ? v : v - kPrintableCount;
}

std::int64_t fromEscapedIndex(std::int64_t k)
{
    return k < std::int64_t(kFirstPrintable) ? k : k + kPrintableCount;
}

void appendCodePoint(QString& out, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else {
        out += QChar(char16_t(c));
    }
}

std::int64_t mod(std::int64_t a, std::int64_t m)
{
    const std::int64_t r = a % m;
    return r < 0 ? r + m : r;
}

} // namespace

QString scrambleText(const QString& plain)
{
    QString out;
    out.reserve(plain.size());
    std::int64_t position = 0;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        char32_t code = plain.at(i).unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < plain.size() && plain.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(char16_t(code), plain.at(i + 1).unicode());
            ++i;
        }
        ++position;
        const std::int64_t v = mod(std::int64_t(code) + kOffset + shiftAt(position), kCodeSpace);
        const std::int64_t rel = v - std::int64_t(kFirstPrintable);
        if (rel >= 0 && rel < kPrintableCount) {
            appendCodePoint(out, printableAt(rel));
        } else {
            appendCodePoint(out, kEscape);
            appendCodePoint(out, printableAt(escapedIndex(v)));
        }
    }
    return out;
}

QString unscrambleText(const QString& encoded)
{
    const QString text = encoded.trimmed();
    // Code points as they stand; a lone surrogate stays itself and so is refused below.
    std::u32string codes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(char16_t(code), text.at(i + 1).unicode());
            ++i;
        }
        codes.push_back(code);
    }
    QString out;
    out.reserve(text.size());
    std::int64_t position = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        std::int64_t v = 0;
        if (codes[i] == kEscape) {
            if (i + 1 == codes.size())
                return QString();
            const std::int64_t k = printableIndex(codes[++i]);
            if (k < 0 || k >= kCodeSpace - kPrintableCount)
                return QString();
            v = fromEscapedIndex(k);
        } else {
            const std::int64_t k = printableIndex(codes[i]);
            if (k < 0)
                return QString();
            v = k + std::int64_t(kFirstPrintable);
        }
        ++position;
        appendCodePoint(out, char32_t(mod(v - kOffset - shiftAt(position), kCodeSpace)));
    }
    return out;
}

} // namespace base
