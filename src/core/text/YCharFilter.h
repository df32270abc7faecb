#pragma once

#include <cstdint>

/// The sets of characters that edit fields and word lists accept. Hold one by pointer: `&YCharFilter::FloatFilter`.
namespace YCharFilter
{

/// The bits of a class mask.
inline constexpr std::uint8_t kLetters = 1;
inline constexpr std::uint8_t kDigits = 2;
inline constexpr std::uint8_t kPoint = 4;
inline constexpr std::uint8_t kHexLetters = 8;
inline constexpr std::uint8_t kOthers = 16;

class Interface
{
public:
    using Predicate = bool (*)(char16_t);

    constexpr Interface(Predicate predicate, std::uint8_t classMask) noexcept
        : predicate_(predicate), classMask_(classMask)
    {
    }

    [[nodiscard]] bool IsAllowed(char16_t character) const { return predicate_(character); }

    /// The groups of characters that the filter accepts.
    [[nodiscard]] std::uint8_t GetClassMask() const noexcept { return classMask_; }

private:
    Predicate predicate_;
    std::uint8_t classMask_;
};

extern const Interface LettersFilter;     ///< a-z, A-Z
extern const Interface AlphaStrictFilter; ///< letters and digits
extern const Interface AlphaFilter;       ///< letters, digits, "-", "." and space
extern const Interface IntegerFilter;     ///< digits and "-"
extern const Interface FloatFilter;       ///< digits, "-" and "."
extern const Interface IntegerHexaFilter; ///< digits, and characters whose low byte is a-f or A-F
extern const Interface AllFilter;

} // namespace YCharFilter
