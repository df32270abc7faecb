// Searching, comparing and hashing.

#include "core/text/Characters.h"
#include "core/text/YString.h"

#include <algorithm>

namespace
{

// Searches, orders and hashes texts, mostly by running one loop, CompareViews(), under
// interchangeable folds that map one character to one character. CompareAt() settles the storage
// form of both texts and cuts out a window of each; HoldsAt() and FindText() build the prefix,
// suffix and needle tests on it. ToNoCaseKey() must use the same fold as CompareNoCase(), while
// HashNoCase() folds ASCII case alone.
constexpr auto kExact = [](char16_t character) { return character; };
constexpr auto kNoAsciiCase = [](char16_t character) { return ToLowerAscii(character); };
constexpr auto kNoAccent = [](char16_t character) { return character < 0x80 ? character : FoldAccent(character); };
// Accents go first, so that a capital left by FoldAccent() is still lowered. In the other order,
// only letters that were plain from the start would lose their case.
constexpr auto kNoCase = [](char16_t character) { return ToLowerAscii(kNoAccent(character)); };

/// The end of a text counts as the character 0, so a text compares below a longer one that it begins.
template <typename ViewA, typename ViewB, typename Fold>
int CompareViews(ViewA a, ViewB b, Fold fold) noexcept
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t index = 0; index < common; ++index)
    {
        const char16_t left = WidenChar(a[index]);
        const char16_t right = WidenChar(b[index]);
        if (left != right && fold(left) != fold(right))
        {
            return fold(left) - fold(right);
        }
    }
    // A text that has ended gives 0 and the longer one its next folded character: "ab" against
    // "abc" yields 0 - 99 = -99.
    const auto next = [&](auto text) { return common < text.size() ? fold(WidenChar(text[common])) : 0; };
    return next(a) - next(b);
}

template <typename View>
View Slice(View text, int start, int count) noexcept
{
    // The clamp keeps substr() from throwing on a start past the end, which would terminate the
    // noexcept callers. substr() itself clips a count such as kAll.
    const std::size_t first = std::min(static_cast<std::size_t>(std::max(start, 0)), text.size());
    return text.substr(first, static_cast<std::size_t>(std::max(count, 0)));
}

template <typename Fold>
int CompareAt(const YString& a, int aStart, const YString& b, int bStart, int count, Fold fold) noexcept
{
    return a.Visit([&](auto left) {
        return b.Visit(
            [&](auto right) { return CompareViews(Slice(left, aStart, count), Slice(right, bStart, count), fold); });
    });
}

template <typename Fold>
bool HoldsAt(const YString& text, int start, const YString& part, Fold fold) noexcept
{
    // A suffix longer than the text arrives with a negative start, which must fail here because
    // Slice() would move it to 0. An empty part holds.
    return start >= 0 && CompareAt(text, start, part, 0, part.GetLength(), fold) == 0;
}

template <typename Fold>
int FindText(const YString& text, const YString& needle, int start, Fold fold) noexcept
{
    if (needle.IsEmpty())
    {
        return -1;
    }
    const char16_t first = fold(needle[0]);
    // With 5 characters and a needle of 2, the last index tried is 3. A needle longer than the
    // text makes the bound negative, so nothing is tried.
    for (int index = std::max(start, 0); index <= text.GetLength() - needle.GetLength(); ++index)
    {
        if (fold(text[index]) == first && HoldsAt(text, index, needle, fold))
        {
            return index;
        }
    }
    return -1;
}

} // namespace

int YString::Find(char16_t character, int start) const noexcept
{
    for (int index = std::max(start, 0); index < length_; ++index)
    {
        if (CharAt(index) == character)
        {
            return index;
        }
    }
    return -1;
}

int YString::Find(const YString& needle, int start) const noexcept
{
    return FindText(*this, needle, start, kExact);
}

int YString::FindNoCase(const YString& needle, int start) const noexcept
{
    return FindText(*this, needle, start, kNoAsciiCase);
}

int YString::ReverseFind(char16_t character, int from) const noexcept
{
    // An empty text starts at -1, which skips the loop.
    for (int index = std::min(from, length_ - 1); index >= 0; --index)
    {
        if (CharAt(index) == character)
        {
            return index;
        }
    }
    return -1;
}

bool YString::StartsWith(const YString& prefix) const noexcept
{
    return HoldsAt(*this, 0, prefix, kExact);
}

bool YString::EndsWith(const YString& suffix) const noexcept
{
    return HoldsAt(*this, length_ - suffix.length_, suffix, kExact);
}

bool YString::StartsWithNoCase(const YString& prefix) const noexcept
{
    return HoldsAt(*this, 0, prefix, kNoCase);
}

bool YString::EndsWithNoCase(const YString& suffix) const noexcept
{
    return HoldsAt(*this, length_ - suffix.length_, suffix, kNoCase);
}

int YString::CompareNoCase(const YString& other) const noexcept
{
    return CompareAt(*this, 0, other, 0, kAll, kNoCase);
}

int YString::CompareNoCase(std::u16string_view a, std::u16string_view b) noexcept
{
    return CompareViews(a, b, kNoCase);
}

bool YString::EqualsNoCase(const YString& other) const noexcept
{
    // The lengths must be tested too, since the comparison alone takes a trailing character 0 for
    // the end of the text.
    return length_ == other.length_ && CompareNoCase(other) == 0;
}

int YString::CompareNoCaseAt(const YString& a, int aStart, const YString& b, int bStart, int count) noexcept
{
    return CompareAt(a, aStart, b, bStart, count, kNoCase);
}

int YString::CompareNoAccent(const YString& other) const noexcept
{
    return CompareAt(*this, 0, other, 0, kAll, kNoAccent);
}

bool YString::Equals(const YString& other) const noexcept
{
    return length_ == other.length_ && (text_ == other.text_ || Compare(other) == 0);
}

int YString::Compare(const YString& other) const noexcept
{
    const int order = CompareAt(*this, 0, other, 0, kAll, kExact);
    // Length breaks the tie that a trailing character 0 leaves: "ab" against the same text plus
    // one such character gives 2 - 3 = -1.
    return order != 0 ? order : length_ - other.length_;
}

std::u16string YString::ToNoCaseKey() const
{
    return Visit([](auto text) {
        std::u16string key(text.size(), u'\0');
        std::ranges::transform(text, key.begin(), [](auto character) { return kNoCase(WidenChar(character)); });
        return key;
    });
}

std::uint32_t YString::HashNoCase() const noexcept
{
    constexpr int kLongText = 16;
    constexpr int kSampleStride = 4;
    constexpr int kSampleLimit = 8;

    const bool isLong = length_ >= kLongText;
    // A short text uses every character. From 16 on, the stride of 4 makes the limit count: 16
    // characters give 4 and sample index 0 alone, 20 give 5 and sample 0 and 4, and the cap of 8
    // adds no third.
    const int limit = isLong ? std::min(length_ / kSampleStride, kSampleLimit) : length_;
    std::uint32_t hash = 0;
    for (int index = 0; index < limit; index += isLong ? kSampleStride : 1)
    {
        const auto lowByte = static_cast<std::int8_t>(ToLowerAscii(CharAt(index)));
        // The shift is at most 14, below the width of the hash. "Ab" and "aB" both give 97 ^ (98
        // << 1) = 165.
        hash ^= static_cast<std::uint32_t>(lowByte) << index;
    }
    return hash;
}
