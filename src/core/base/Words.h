#pragma once
// An amount of money in English words, with the Indian grouping of digits.

#include <QString>

namespace base {

// " One Lakh Twenty Thousand Five Hundred and Fifty Point Two Five Only" for
// 120550.25: every word comes with one blank before it, the hundredths are read
// digit by digit after "Point", and "Only" closes the text.
// The amount is first taken to whole hundredths: hundredths that come to 0 leave no
// "Point" part (2.001 reads "Two Only") and hundredths that come to 100 carry into
// the whole part (2.999 reads "Three Only"). Negative amounts, amounts that are not
// finite and amounts of ten or more whole digits cannot be written and throw
// std::domain_error.
QString amountInWords(double amount);

} // namespace base
