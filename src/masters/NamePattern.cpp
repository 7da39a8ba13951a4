#include "masters/NamePattern.h"

namespace {

// One step of the pattern at p against the character c; `next` is where the pattern
// goes on after that step. False when the step does not take c.
bool stepTakes(const QString& pattern, qsizetype p, QChar c, qsizetype& next)
{
    const QChar s = pattern[p];
    if (s == QLatin1Char('#')) {
        next = p + 1;
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    }
    if (s == QLatin1Char('[')) {
        const qsizetype close = pattern.indexOf(QLatin1Char(']'), p + 1);
        if (close >= 0) {
            next = close + 1;
            for (qsizetype i = p + 1; i < close; ++i)
                if (pattern[i] == c)
                    return true;
            return false;
        }
        // an unclosed bracket stands for itself
    }
    next = p + 1;
    return s == c;
}

} // namespace

bool matchesPattern(const QString& name, const QString& pattern)
{
    // Walk both, remembering the last star so a failed step can let it take one
    // more character: linear in practice, never exponential.
    qsizetype n = 0, p = 0;
    qsizetype starP = -1, starN = 0;
    while (n < name.size()) {
        qsizetype next = 0;
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = ++p;
            starN = n;
            continue;
        }
        if (p < pattern.size() && stepTakes(pattern, p, name[n], next)) {
            p = next;
            ++n;
            continue;
        }
        if (starP < 0)
            return false;
        p = starP;
        n = ++starN;
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

std::optional<double> frameLengthByName(const QString& name, double l, double h)
{
    // n is the name's last character, a digit whenever a window pattern matched.
    const auto n = [&] { return double(name.back().digitValue()); };
    if (matchesPattern(name, QStringLiteral("[MD]D*")))
        return 2 * h + 2 * l;  // all four sides
    if (matchesPattern(name, QStringLiteral("D*")))
        return l + 2 * h;      // two jambs and the head
    if (matchesPattern(name, QStringLiteral("A*[WV]#")))
        return 2 * l + (n() + 1) * h + 3.14 * l / 2;  // with a half circle over the top
    if (matchesPattern(name, QStringLiteral("*[WV]#")))
        return 2 * l + (n() + 1) * h;
    return std::nullopt;
}
