#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

class YStringList;

/// The text type of the framework: a sequence of UTF-16 code units that is cheap to copy.
///
/// A string either borrows an 8-bit literal or shares a copy-on-write buffer; the two behave alike. Bytes of 8-bit
/// text are widened with their sign (0x80..0xFF read as U+FF80..U+FFFF) and narrow back unchanged, so write
/// non-ASCII constants as u"...".
///
/// `==` and `<=>` compare exactly. Names are compared with EqualsNoCase() and CompareNoCase(), which ignore case and
/// accents. Indices out of range never throw: they give empty results, -1 or no change.
///
/// Copies of one string may live in different threads; one string object has no lock.
class YString
{
public:
    class Iterator;

    /// A count or position that reaches to the end of any text.
    static constexpr int kAll = std::numeric_limits<int>::max();

    // Making

    constexpr YString() noexcept = default;

    /// Borrows a string literal and copies any other 8-bit text, so a buffer is always safe. Null gives the empty text.
    YString(const char* text);
    YString(const char16_t* text);
    explicit YString(std::u16string_view text);

    /// One character; the character 0 gives the empty text.
    explicit YString(char16_t character);

    /// Widens each byte with its sign.
    [[nodiscard]] static YString FromNarrow(std::string_view text);
    [[nodiscard]] static YString FromNarrow(const char* text) { return text; }

    /// Copies up to the first character 0.
    [[nodiscard]] static YString FromWide(std::u16string_view text);

    /// Malformed sequences become U+FFFD.
    [[nodiscard]] static YString FromUtf8(std::string_view text);

    /// printf-style, cut at 8191 characters. Follows the host's locale, so use FromDouble() for real numbers.
    [[nodiscard, gnu::format(printf, 1, 2)]] static YString Format(const char* format, ...);

    YString(const YString& other) noexcept : text_(other.text_), length_(other.length_), owned_(other.owned_)
    {
        if (owned_)
        {
            Retain();
        }
    }

    YString(YString&& other) noexcept { Swap(other); }

    YString& operator=(YString other) noexcept
    {
        Swap(other);
        return *this;
    }

    ~YString()
    {
        if (owned_)
        {
            Release();
        }
    }

    // Reading

    [[nodiscard]] int GetLength() const noexcept { return length_; }
    [[nodiscard]] bool IsEmpty() const noexcept { return length_ == 0; }

    /// The bytes of memory that a string of `length` characters takes when it owns its text, with what the heap adds
    /// to each block: what a tree of many short texts costs. 0 for the empty text.
    [[nodiscard]] static std::size_t GetHeapSize(int length) noexcept;

    /// The character at `index`, or 0 outside the text, which lets a parser look ahead freely.
    [[nodiscard]] char16_t operator[](int index) const noexcept
    {
        return static_cast<unsigned>(index) < static_cast<unsigned>(length_) ? CharAt(index) : u'\0';
    }

    [[nodiscard]] Iterator begin() const noexcept;
    [[nodiscard]] Iterator end() const noexcept;

    /// Up to `count` characters from `start`; empty for a negative start.
    [[nodiscard]] YString Mid(int start, int count = kAll) const;
    [[nodiscard]] YString Left(int count) const { return Mid(0, count); }
    [[nodiscard]] YString Right(int count) const;

    // Searching. Each gives an index or -1, and an empty needle is never found. "NoCase" here means A-Z only.

    [[nodiscard]] int Find(char16_t character, int start = 0) const noexcept;
    [[nodiscard]] int Find(const YString& needle, int start = 0) const noexcept;
    [[nodiscard]] int FindNoCase(const YString& needle, int start = 0) const noexcept;

    /// The last occurrence at or before `from`.
    [[nodiscard]] int ReverseFind(char16_t character, int from = kAll) const noexcept;

    [[nodiscard]] bool Contains(char16_t character) const noexcept { return Find(character) >= 0; }
    [[nodiscard]] bool Contains(const YString& needle) const noexcept { return Find(needle) >= 0; }
    [[nodiscard]] bool StartsWith(const YString& prefix) const noexcept;
    [[nodiscard]] bool EndsWith(const YString& suffix) const noexcept;

    // Comparing. The results are negative, 0 or positive. "NoCase" here ignores accents as well.

    [[nodiscard]] int CompareNoCase(const YString& other) const noexcept;
    [[nodiscard]] bool EqualsNoCase(const YString& other) const noexcept;
    [[nodiscard]] bool StartsWithNoCase(const YString& prefix) const noexcept;
    [[nodiscard]] bool EndsWithNoCase(const YString& suffix) const noexcept;

    [[nodiscard]] static int CompareNoCase(std::u16string_view a, std::u16string_view b) noexcept;

    /// Compares at most `count` characters from the two starting indices.
    [[nodiscard]] static int CompareNoCaseAt(const YString& a, int aStart, const YString& b, int bStart,
                                             int count = kAll) noexcept;

    /// Ignores accents but not case.
    [[nodiscard]] int CompareNoAccent(const YString& other) const noexcept;

    /// Chooses buckets of in-memory tables. Ignores ASCII case, and samples only two characters of a long text.
    [[nodiscard]] std::uint32_t HashNoCase() const noexcept;

    /// The text as CompareNoCase() sees it: two texts without a NUL character are equal to it exactly when their
    /// keys are, so that a table of many names can be searched by hash rather than compared name by name.
    [[nodiscard]] std::u16string ToNoCaseKey() const;

    friend bool operator==(const YString& a, const YString& b) noexcept { return a.Equals(b); }
    friend std::strong_ordering operator<=>(const YString& a, const YString& b) noexcept { return a.Compare(b) <=> 0; }

    // Changing in place

    void Clear() noexcept { *this = YString(); }

    /// Makes the buffer private, with room for `room` characters including the terminator. Never shrinks.
    void Reserve(int room);

    YString& Append(const YString& text) { return Insert(length_, text); }
    YString& Append(const char* text);
    YString& Append(const char16_t* text) { return Append(std::u16string_view(text != nullptr ? text : u"")); }

    /// `text` must not view this string's own buffer.
    YString& Append(std::u16string_view text);

    /// The character 0 appends nothing.
    YString& Append(char16_t character);
    YString& AppendNewLine() { return Append(u'\n'); }
    YString& operator+=(const YString& text) { return Append(text); }
    YString& operator+=(char16_t character) { return Append(character); }

    /// `index` is clamped to the text.
    YString& Insert(int index, const YString& text);

    /// A negative index removes nothing; `count` is clipped to the end of the text.
    YString& Remove(int index, int count = kAll);

    /// White space is every character up to 32.
    YString& Trim();
    YString& TrimLeft();
    YString& TrimRight();
    YString& RemoveWhiteSpace();

    /// Each replaces every occurrence, never revisiting inserted text, and returns how many there were.
    int ReplaceChar(char16_t character, const YString& replacement);
    int Replace(const YString& what, const YString& replacement);
    int ReplaceNoCase(const YString& what, const YString& replacement);

    // Changed copies

    [[nodiscard]] YString Trimmed() const;

    /// Only the letters A-Z and a-z change.
    [[nodiscard]] YString ToUpper() const;
    [[nodiscard]] YString ToLower() const;

    /// Keeps letters and digits and writes every other character as "%" and its low byte in hexadecimal.
    [[nodiscard]] YString URLEncode() const;

    /// Escapes likewise, but only where the low byte is a control character, a space, or 0x80 and above.
    [[nodiscard]] YString EscapeURLPath() const;

    // Splitting (include YStringList.h). The forms that take a list append to it.

    /// Leading separators are skipped and a last one adds nothing: ",a,,b," gives "a", "" and "b".
    void Split(char16_t separator, YStringList& parts) const;
    [[nodiscard]] YStringList Split(char16_t separator) const;

    /// A leading separator gives an empty first part; a last one adds nothing.
    void SplitNoCase(const YString& separator, YStringList& parts) const;
    [[nodiscard]] YStringList SplitNoCase(const YString& separator) const;

    // Converting

    /// One byte a character: accents are folded away, then the low 8 bits are kept.
    [[nodiscard]] std::string ToNarrow() const;
    [[nodiscard]] std::u16string ToWide() const;

    /// Unpaired surrogates are dropped, a high one together with the character after it.
    [[nodiscard]] std::string ToUtf8() const;

    /// The bytes that streams write for a text.
    [[nodiscard]] std::string ToDefaultEncoding() const { return ToUtf8(); }

    // Numbers. None of these depends on the locale.

    /// Upper-case digits in radix 2..16, padded with `fill` to `width` digits; a "-" goes before the padding.
    [[nodiscard]] static YString FromInt(std::int64_t value, int radix = 10, int width = 0, char16_t fill = u'0');
    [[nodiscard]] static YString FromUInt(std::uint64_t value, int radix = 10, int width = 0, char16_t fill = u'0');
    [[nodiscard]] static YString FromIntHex16(std::int64_t value) { return FromInt(value, 16, 16); }

    /// 0..9 is the number of decimals (printf's %.Nf); 10..99 is the number of significant digits (%.NNg).
    [[nodiscard]] static YString FromDouble(double value, int decimals);

    /// An optional "-" and the digits after it; 0 when there are none. Skips no spaces, and wraps at 64 bits.
    /// `consumed` receives the number of characters used.
    [[nodiscard]] static std::int64_t ParseInt(const YString& text, int radix = 10, int* consumed = nullptr) noexcept;

    /// The leading decimal number, after any spaces; 0 when there is none. As with atof(), "nan", "inf" and
    /// "1e999" give results that are not finite: check outside text. `consumed` receives the characters used.
    [[nodiscard]] static double ParseDouble(const YString& text, int* consumed = nullptr);

    /// Calls `visitor` with the stored text, a std::string_view or a std::u16string_view: the fast way through a
    /// long text. Pass each element through WidenChar().
    template <typename Visitor>
    decltype(auto) Visit(Visitor&& visitor) const
    {
        const auto length = static_cast<std::size_t>(length_);
        if (owned_)
        {
            return visitor(std::u16string_view(static_cast<const char16_t*>(text_), length));
        }
        return visitor(std::string_view(static_cast<const char*>(text_), length));
    }

private:
    [[nodiscard]] char16_t CharAt(int index) const noexcept
    {
        return owned_ ? static_cast<const char16_t*>(text_)[index]
                      : static_cast<char16_t>(static_cast<const signed char*>(text_)[index]);
    }

    void Swap(YString& other) noexcept
    {
        std::swap(text_, other.text_);
        std::swap(length_, other.length_);
        std::swap(owned_, other.owned_);
    }

    void Retain() const noexcept;
    void Release() noexcept;
    [[nodiscard]] bool Equals(const YString& other) const noexcept;
    [[nodiscard]] int Compare(const YString& other) const noexcept;

    /// Makes the buffer private and returns its characters.
    char16_t* Edit();

    /// Makes room for `count` characters at `index` and returns it for the caller to fill.
    char16_t* OpenGap(int index, std::size_t count);

    template <typename Character>
    YString& InsertView(int index, std::basic_string_view<Character> text);

    const void* text_ = ""; ///< terminated: char16_t when owned, else char
    int length_ = 0;
    bool owned_ = false;
};

/// Walks the characters of a string that stays unchanged meanwhile.
class YString::Iterator
{
public:
    using value_type = char16_t;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(const YString& text, int index) noexcept : text_(&text), index_(index) {}

    char16_t operator*() const noexcept { return text_->CharAt(index_); }
    Iterator operator++(int) noexcept { return {*text_, index_++}; }
    bool operator==(const Iterator&) const = default;

    Iterator& operator++() noexcept
    {
        ++index_;
        return *this;
    }

private:
    const YString* text_ = nullptr;
    int index_ = 0;
};

inline YString::Iterator YString::begin() const noexcept
{
    return {*this, 0};
}

inline YString::Iterator YString::end() const noexcept
{
    return {*this, length_};
}

[[nodiscard]] YString operator+(YString first, const YString& second);
[[nodiscard]] YString operator+(YString first, char16_t second);

/// Writes the text as UTF-8.
template <typename Traits, std::same_as<YString> Text>
std::basic_ostream<char, Traits>& operator<<(std::basic_ostream<char, Traits>& stream, const Text& text)
{
    return stream << text.ToUtf8();
}

/// The three-way order of names, for sorted containers.
struct YCompareNoCase
{
    int operator()(const YString& a, const YString& b) const noexcept { return a.CompareNoCase(b); }
};
