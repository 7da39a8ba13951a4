// Matching an opening's name against the patterns that choose its frame-length
// rule. A pattern is matched against the whole name, letter case counting:
//   *      any run of characters, none included
//   #      one digit 0 to 9
//   [..]   one of the characters listed between the brackets
// Any other character of the pattern stands for itself.
#pragma once

#include <QString>

bool matchesPattern(const QString& name, const QString& pattern);
