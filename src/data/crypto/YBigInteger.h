#pragma once

#include "core/text/YString.h"

#include <cstdint>
#include <span>
#include <vector>

/// An unsigned number of any length: 32-bit words, the least significant first, with any number of zeros on top.
///
/// The static functions work on bare words. They allocate nothing, and throw if an operand is too long for their
/// work areas. A result must not overlap an operand unless the function says so.
class YBigInteger
{
public:
    using Words = std::span<std::uint32_t>;
    using ConstWords = std::span<const std::uint32_t>;

    /// The longest operand of the modular functions and the primality test; Divide() takes twice as much.
    static constexpr std::size_t kMaxWords = 202;

    YBigInteger() = default;

    /// Zero, in that many words.
    explicit YBigInteger(std::size_t count) : words_(count) {}

    std::size_t GetCount() const { return words_.size(); }
    Words GetWords() { return words_; }
    ConstWords GetWords() const { return words_; }

    /// Keeps the low words; new ones are zero.
    void Resize(std::size_t count) { words_.resize(count); }

    /// Fills all words from a sequence that the clock seeds.
    void FillRandom();

    /// Becomes a probable prime of the present size whose two top bits are set. Throws if that size is 0.
    void GeneratePrime(std::int32_t rounds);

    /// Eight upper-case digits a word, the most significant first.
    YString ToHexText() const;

    /// Resizes all four to the longest operand first.
    static void ModPower(YBigInteger& result, YBigInteger& base, YBigInteger& exponent, YBigInteger& modulus);

    /// The number of words without the zeros on top.
    static std::size_t SignificantLength(ConstWords number);

    /// Negative, zero or positive. The lengths may differ.
    static int Compare(ConstWords a, ConstWords b);

    static void AssignWord(Words number, std::uint32_t value);

    /// In place, with a second operand that is no longer than the first. They return what left the top word.
    static bool Add(Words number, ConstWords addend);
    static bool Subtract(Words number, ConstWords subtrahend);

    /// The result is as long as both operands together.
    static void Multiply(Words result, ConstWords a, ConstWords b);

    /// Divides by a divisor whose top bit is set and returns bit 32 of the quotient.
    /// Any other divisor gives -1 and clears both results.
    static std::int32_t DivideDoubleWord(std::uint32_t& quotient, std::uint32_t& remainder, std::uint64_t dividend,
                                         std::uint32_t divisor);

    /// Returns the remainder. The quotient may be the dividend. Division by 0 returns 0 and changes nothing.
    static std::uint32_t DivideByWord(Words quotient, ConstWords dividend, std::uint32_t divisor);

    /// Both results are as long as the dividend. Division by 0 clears them and returns false.
    static bool Divide(Words quotient, Words remainder, ConstWords dividend, ConstWords divisor);

    /// All of one length. The result is meaningless unless the operands are coprime.
    static void ModInverse(Words result, ConstWords number, ConstWords modulus);

    /// All of one length; false if that is 0. Exponent 0 gives 1, and exponent 1 the base, both unreduced.
    static bool ModPower(Words result, ConstWords base, ConstWords exponent, ConstWords modulus);

    /// Trial division, then that many Miller-Rabin rounds. Meant for large numbers: false for all up to 107.
    static bool IsProbablePrime(ConstWords number, std::int32_t rounds);

private:
    std::vector<std::uint32_t> words_;
};
