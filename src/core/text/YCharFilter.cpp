/*
 * Defines the shared filters, each pairing a test for single characters with a mask of the groups
 * it accepts. The minus sign and the space have no mask bit of their own.
 */
#include "core/text/YCharFilter.h"

#include "core/text/Characters.h"

namespace YCharFilter
{
namespace
{

bool IsIntegerCharacter(char16_t character)
{
    return IsDigit(character) || character == u'-';
}

bool IsFloatCharacter(char16_t character)
{
    return IsIntegerCharacter(character) || character == u'.';
}

bool IsAlphaCharacter(char16_t character)
{
    return IsLetter(character) || IsFloatCharacter(character) || character == u' ';
}

bool IsHexCharacter(char16_t character)
{
    const auto lowByte = static_cast<std::uint8_t>(character);
    // Digits are tested at full width and letters by their low byte: U+0141 passes as "A" (0x41),
    // while U+0130 fails although its low byte is "0". IsLetter() keeps such digits out.
    return IsDigit(character) || (IsLetter(lowByte) && TryHexDigitValue(lowByte) >= 0);
}

} // namespace

constinit const Interface LettersFilter(IsLetter, kLetters);
constinit const Interface AlphaStrictFilter(IsLetterOrDigit, kLetters | kDigits);
constinit const Interface AlphaFilter(IsAlphaCharacter, kLetters | kDigits | kPoint);
constinit const Interface IntegerFilter(IsIntegerCharacter, kDigits);
constinit const Interface FloatFilter(IsFloatCharacter, kDigits | kPoint);
constinit const Interface IntegerHexaFilter(IsHexCharacter, kDigits | kHexLetters);
constinit const Interface AllFilter([](char16_t) { return true; }, kLetters | kDigits | kPoint | kOthers);

} // namespace YCharFilter
