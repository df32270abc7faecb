#pragma once

/// Reads a byte of 8-bit text as a character: 0x80..0xFF become U+FF80..U+FFFF.
constexpr char16_t WidenChar(char byte) noexcept
{
    return static_cast<char16_t>(static_cast<signed char>(byte));
}

constexpr char16_t WidenChar(char16_t character) noexcept
{
    return character;
}

/// The space and every control character below it.
constexpr bool IsWhiteSpace(char16_t character) noexcept
{
    return character <= u' ';
}

constexpr bool IsDigit(char16_t character) noexcept
{
    return character >= u'0' && character <= u'9';
}

constexpr char16_t ToLowerAscii(char16_t character) noexcept
{
    return character >= u'A' && character <= u'Z' ? static_cast<char16_t>(character - u'A' + u'a') : character;
}

constexpr char16_t ToUpperAscii(char16_t character) noexcept
{
    return character >= u'a' && character <= u'z' ? static_cast<char16_t>(character - u'a' + u'A') : character;
}

/// A-Z and a-z.
constexpr bool IsLetter(char16_t character) noexcept
{
    return ToLowerAscii(character) >= u'a' && ToLowerAscii(character) <= u'z';
}

constexpr bool IsLetterOrDigit(char16_t character) noexcept
{
    return IsLetter(character) || IsDigit(character);
}

/// The upper-case digit for the low four bits of `value`.
constexpr char HexDigit(unsigned value) noexcept
{
    return "0123456789ABCDEF"[value & 15];
}

/// 0..15 for a hexadecimal digit of either case, else -1.
constexpr int TryHexDigitValue(char16_t character) noexcept
{
    if (IsDigit(character))
    {
        return character - u'0';
    }
    const char16_t letter = ToLowerAscii(character);
    return letter >= u'a' && letter <= u'f' ? letter - u'a' + 10 : -1;
}

/// 0..15 for a hexadecimal digit of either case. Throws YException for any other character.
int HexDigitValue(char16_t character);

/// The base letter of an accented character; any other character unchanged.
char16_t FoldAccent(char16_t character) noexcept;
