// Storage and editing. Searching, comparing and the conversions are in the other YString*.cpp files.

#include "core/text/YString.h"

#include "core/module/ConstantData.h"
#include "core/text/Characters.h"
#include "core/text/YStringList.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

namespace
{

/// The start of a heap block; the characters follow it directly.
struct BlockHeader
{
    std::uint32_t capacity; ///< bytes of the whole block
    // The strings that share the block. It is accessed through std::atomic_ref once the block can
    // be shared.
    std::uint32_t references;
};

/// Keeps the size of the largest block within its 32-bit field.
constexpr std::size_t kMaxRoom = (std::size_t{1} << 30) - sizeof(BlockHeader);

// Valid only for text in a heap block: borrowed constant text has no header in front of it.
BlockHeader* HeaderOf(const void* text) noexcept
{
    return static_cast<BlockHeader*>(const_cast<void*>(text)) - 1;
}

char16_t* TextOf(BlockHeader* header) noexcept
{
    return reinterpret_cast<char16_t*>(header + 1);
}

std::size_t BlockSizeFor(std::size_t room)
{
    // Checked before the multiplication, so that the size cannot overflow. `room` counts
    // characters with the terminator: 10 need 8 + 20 = 28 bytes and get 32. Rounding to powers of
    // two keeps repeated appends from reallocating each time.
    if (room > kMaxRoom)
    {
        throw std::bad_alloc();
    }
    return std::bit_ceil(sizeof(BlockHeader) + room * sizeof(char16_t));
}

/// Grows a private block, or makes a new one when `block` is null.
BlockHeader* ResizeBlock(BlockHeader* block, std::size_t size)
{
    // A block that other strings share must not come here, since realloc may move it. On failure
    // the old block stays intact, and so does the string that holds it.
    auto* resized = static_cast<BlockHeader*>(std::realloc(block, size));
    if (resized == nullptr)
    {
        throw std::bad_alloc();
    }
    *resized = {static_cast<std::uint32_t>(size), 1};
    return resized;
}

template <typename Character>
void CopyWidened(std::basic_string_view<Character> text, char16_t* target) noexcept
{
    std::ranges::transform(text, target, [](Character character) { return WidenChar(character); });
}

/// `find` gives the next occurrence of something `length` characters long.
template <typename Finder>
int ReplaceAll(YString& text, int length, const YString& replacement, Finder find)
{
    // The result is built apart and assigned last, so `replacement` may be `text` itself. Inserted
    // text is not searched again: replacing "a" by "aa" in "aba" gives "aabaa" and a count of 2.
    YString result;
    int count = 0;
    int start = 0;
    for (int found = find(0); found >= 0; found = find(start))
    {
        result.Append(text.Mid(start, found - start)).Append(replacement);
        start = found + length;
        ++count;
    }
    text = std::move(result.Append(text.Mid(start)));
    return count;
}

/// Adds the parts from `start` on; `find` gives the next separator, which is `length` characters long.
template <typename Finder>
void AddParts(const YString& text, int start, int length, YStringList& parts, Finder find)
{
    // A separator at the very end adds no empty part, but two in a row do: "a,,b," gives "a", ""
    // and "b".
    while (start < text.GetLength())
    {
        const int found = find(text, start);
        if (found < 0)
        {
            parts.Add(text.Mid(start));
            return;
        }
        parts.Add(text.Mid(start, found - start));
        start = found + length;
    }
}

} // namespace

YString::YString(const char* text)
{
    if (IsConstantData(text))
    {
        // Constant text is borrowed in its 8-bit form, without a heap block; Reserve() widens it
        // when it is first edited.
        text_ = text;
        length_ = static_cast<int>(std::strlen(text));
    }
    else
    {
        Append(text);
    }
}

YString::YString(const char16_t* text)
{
    Append(text);
}

YString::YString(std::u16string_view text)
{
    Append(text);
}

YString::YString(char16_t character)
{
    Append(character);
}

YString YString::FromNarrow(std::string_view text)
{
    YString result;
    result.InsertView(0, text);
    return result;
}

YString YString::FromWide(std::u16string_view text)
{
    // Cuts at the first zero; without one, find() returns npos and substr() keeps the whole text.
    return YString(text.substr(0, text.find(u'\0')));
}

std::size_t YString::GetHeapSize(int length) noexcept
{
    // What the C heaps of both builds keep beside a block, at most.
    constexpr std::size_t kHeapOverhead = 16;
    if (length <= 0)
        return 0;
    // Follows BlockSizeFor() but caps the room instead of throwing. Ten characters need 8 + 22 =
    // 30 bytes, so 32 plus the overhead gives 48.
    const std::size_t room = std::min(static_cast<std::size_t>(length) + 1, kMaxRoom);
    return std::bit_ceil(sizeof(BlockHeader) + room * sizeof(char16_t)) + kHeapOverhead;
}

void YString::Retain() const noexcept
{
    // Needs an owned block. Relaxed order is enough, as the caller already holds a reference that
    // keeps the block alive.
    std::atomic_ref(HeaderOf(text_)->references).fetch_add(1, std::memory_order_relaxed);
}

void YString::Release() noexcept
{
    BlockHeader* header = HeaderOf(text_);
    // The last owner frees the block, and acquire-release order makes the other owners' accesses
    // finish before that. text_ is left as it was, so the caller must replace it or be done with
    // it.
    if (std::atomic_ref(header->references).fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        std::free(header);
    }
}

// Afterwards the string has a private, writable UTF-16 block with at least this room. Borrowed or
// shared text is copied, a private block grows if needed, and none shrinks.
void YString::Reserve(int room)
{
    const std::size_t size = BlockSizeFor(static_cast<std::size_t>(std::max(room, length_ + 1)));
    if (owned_ && std::atomic_ref(HeaderOf(text_)->references).load(std::memory_order_acquire) == 1)
    {
        if (HeaderOf(text_)->capacity < size)
        {
            text_ = TextOf(ResizeBlock(HeaderOf(text_), size));
        }
        return;
    }

    char16_t* copy = TextOf(ResizeBlock(nullptr, size));
    // The old text is read before Release() may free it. Nothing in the string has changed yet if
    // the allocation throws.
    Visit([copy](auto text) { CopyWidened(text, copy); });
    copy[length_] = 0;
    if (owned_)
    {
        Release();
    }
    text_ = copy;
    owned_ = true;
}

char16_t* YString::Edit()
{
    // A gap of no characters at the end just makes the block private; stepping back by the length
    // gives its first character.
    return OpenGap(length_, 0) - length_;
}

// Returns `count` characters that the caller must fill, as length_ already includes them. `index`
// must lie within 0 to length_.
char16_t* YString::OpenGap(int index, std::size_t count)
{
    const std::size_t room = static_cast<std::size_t>(length_) + count + 1;
    // The cap fits an int and is still one too many for BlockSizeFor(), so an oversized request
    // throws instead of wrapping.
    Reserve(static_cast<int>(std::min(room, kMaxRoom + 1)));

    char16_t* gap = TextOf(HeaderOf(text_)) + index;
    // The extra 1 moves the terminator too. For "abcd", index 1 and count 2, "bcd" and the zero
    // move to index 3.
    std::memmove(gap + count, gap, static_cast<std::size_t>(length_ - index + 1) * sizeof(char16_t));
    length_ += static_cast<int>(count);
    return gap;
}

template <typename Character>
YString& YString::InsertView(int index, std::basic_string_view<Character> text)
{
    if (!text.empty())
    {
        // `text` must not point into this string's only block, because OpenGap() may move that
        // block before the copy.
        CopyWidened(text, OpenGap(index, text.size()));
    }
    return *this;
}

YString& YString::Append(const char* text)
{
    return text != nullptr ? InsertView(length_, std::string_view(text)) : *this;
}

YString& YString::Append(std::u16string_view text)
{
    return InsertView(length_, text);
}

YString& YString::Append(char16_t character)
{
    if (character != 0)
    {
        *OpenGap(length_, 1) = character;
    }
    return *this;
}

YString& YString::Insert(int index, const YString& text)
{
    if (&text == this)
    {
        // The temporary copy keeps the source characters alive while the gap opens.
        return Insert(index, YString(text));
    }
    if (IsEmpty() && !owned_)
    {
        return *this = text;
    }
    // Out-of-range positions are pulled in: -1 inserts at the start, and one past the end appends.
    text.Visit([&](auto view) { InsertView(std::clamp(index, 0, length_), view); });
    return *this;
}

YString& YString::Remove(int index, int count)
{
    if (index < 0 || index >= length_ || count <= 0)
    {
        return *this;
    }
    count = std::min(count, length_ - index);
    char16_t* text = Edit();
    // Carries the terminator along. Removing 2 characters at index 1 of "abcdef" moves "def" and
    // the zero down, leaving "adef".
    std::copy(text + index + count, text + length_ + 1, text + index);
    length_ -= count;
    return *this;
}

YString& YString::Trim()
{
    // Trimming the right end first leaves fewer characters for TrimLeft() to move.
    return TrimRight().TrimLeft();
}

YString& YString::TrimLeft()
{
    int count = 0;
    while (count < length_ && IsWhiteSpace(CharAt(count)))
    {
        ++count;
    }
    return Remove(0, count);
}

YString& YString::TrimRight()
{
    int kept = length_;
    while (kept > 0 && IsWhiteSpace(CharAt(kept - 1)))
    {
        --kept;
    }
    return Remove(kept);
}

YString& YString::RemoveWhiteSpace()
{
    char16_t* text = Edit();
    // remove_if packs the kept characters at the front, and Remove() cuts off what is left behind
    // them.
    return Remove(static_cast<int>(std::remove_if(text, text + length_, IsWhiteSpace) - text));
}

int YString::ReplaceChar(char16_t character, const YString& replacement)
{
    return ReplaceAll(*this, 1, replacement, [&](int start) { return Find(character, start); });
}

int YString::Replace(const YString& what, const YString& replacement)
{
    return ReplaceAll(*this, what.length_, replacement, [&](int start) { return Find(what, start); });
}

int YString::ReplaceNoCase(const YString& what, const YString& replacement)
{
    return ReplaceAll(*this, what.length_, replacement, [&](int start) { return FindNoCase(what, start); });
}

YString YString::Mid(int start, int count) const
{
    if (start < 0 || start >= length_ || count <= 0)
    {
        return {};
    }
    if (start == 0 && count >= length_)
    {
        // The whole text is returned as a copy of this string, without building a new one
        // character by character.
        return *this;
    }
    YString part;
    Visit([&](auto text) {
        part.InsertView(0, text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count)));
    });
    return part;
}

YString YString::Right(int count) const
{
    // Right(2) of "abcdef" becomes Mid(4), "ef". A count beyond the length gives the whole text, a
    // negative one nothing.
    return Mid(length_ - std::clamp(count, 0, length_));
}

YString YString::Trimmed() const
{
    YString copy = *this;
    return std::move(copy.Trim());
}

YString YString::ToUpper() const
{
    YString copy = *this;
    // Edit() gives the copy a private block first, so this string stays unchanged. Only ASCII
    // letters change.
    std::ranges::transform(*this, copy.Edit(), ToUpperAscii);
    return copy;
}

YString YString::ToLower() const
{
    YString copy = *this;
    std::ranges::transform(*this, copy.Edit(), ToLowerAscii);
    return copy;
}

void YString::Split(char16_t separator, YStringList& parts) const
{
    int start = 0;
    // Leading separators are skipped, so they add no empty parts.
    while (start < length_ && CharAt(start) == separator)
    {
        ++start;
    }
    // The copy keeps the text alive should it be an element of `parts`.
    AddParts(YString(*this), start, 1, parts,
             [&](const YString& text, int from) { return text.Find(separator, from); });
}

YStringList YString::Split(char16_t separator) const
{
    YStringList parts;
    Split(separator, parts);
    return parts;
}

void YString::SplitNoCase(const YString& separator, YStringList& parts) const
{
    // Unlike the single-character Split(), a leading separator gives an empty first part. The
    // finder holds its own copy of `separator`, which may be an element of `parts`.
    AddParts(YString(*this), 0, separator.length_, parts,
             [separator](const YString& text, int from) { return text.FindNoCase(separator, from); });
}

YStringList YString::SplitNoCase(const YString& separator) const
{
    YStringList parts;
    SplitNoCase(separator, parts);
    return parts;
}

YString operator+(YString first, const YString& second)
{
    // `first` is taken by value, so a chain of additions can go on filling the block of a
    // temporary.
    first.Append(second);
    return first;
}

YString operator+(YString first, char16_t second)
{
    first.Append(second);
    return first;
}
