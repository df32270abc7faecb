#pragma once

#include "core/text/YString.h"

/// A time span in its two largest units: "1 hours, 2 min".
[[nodiscard]] YString DurationText(std::int64_t seconds);

/// "first - second", or just the one that is not empty.
[[nodiscard]] YString JoinWithDash(const YString& first, const YString& second);

/// Keeps only the letters and digits of each word, drops empty words, and joins a number to the word before it:
/// "Band", "(1)" becomes "Band 1".
void NormalizeWordList(YStringList& words);

/// The score of names of which one holds every word of the other.
inline constexpr int kPerfectWordMatch = std::numeric_limits<int>::max();

/// How alike two names are, word by word: higher is better, and runs of words in common count most.
[[nodiscard]] int WordMatchScore(const YString& a, const YString& b);
