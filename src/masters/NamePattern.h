// Matching an opening's name against the patterns that choose its frame-length
// rule. A pattern is matched against the whole name, letter case counting:
//   *      any run of characters, none included
//   #      one digit 0 to 9
//   [..]   one of the characters listed between the brackets
// Any other character of the pattern stands for itself.
#pragma once

#include <QString>

#include <optional>

bool matchesPattern(const QString& name, const QString& pattern);

// The total length of an opening's frame by the rule its name selects, with l and h
// its length and height; nothing when the name matches no rule. The rules, the first
// that matches winning:
//   [MD]D*   double door: 2 x H + 2 x L
//   D*       door: L + 2 x H
//   A*[WV]#  arched window or ventilator with n the last digit: 2 x L + (n + 1) x H
//            + 3.14 x L / 2
//   *[WV]#   window or ventilator: 2 x L + (n + 1) x H
std::optional<double> frameLengthByName(const QString& name, double l, double h);
