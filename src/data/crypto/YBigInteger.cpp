/*
 * Does unsigned arithmetic on spans of 32-bit words, low word first, and builds modular powers,
 * inverses and probable primes on it. The object owns a vector and hands its words to the static
 * functions, which keep intermediate values in fixed work areas on the stack. Divide() carries the
 * modular work: ModMultiply() reduces each product with it, ModPower() repeats that step, and
 * IsProbablePrime() calls ModPower() with random bases. GeneratePrime() walks through odd
 * candidates until that test accepts one.
 */
#include "data/crypto/YBigInteger.h"

#include "core/BuildSettings.h"
#include "core/object/YException.h"
#include "core/random/YRandomGenerator.h"
#include "core/time/SystemClock.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>

namespace
{

using Words = YBigInteger::Words;
using ConstWords = YBigInteger::ConstWords;

constexpr int kWordBits = 32;
constexpr std::uint32_t kTopBit = 0x80000000;
constexpr std::uint32_t kTopTwoBits = 0xC0000000;
constexpr std::array<std::uint32_t, 1> kOne = {1};
constexpr std::array<std::uint32_t, 1> kTwo = {2};
constexpr std::uint32_t kSmallOddPrimes[] = {3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37,  41,  43, 47,
                                             53, 59, 61, 67, 71, 73, 79, 83, 89, 97, 101, 103, 107};

/// A number on the stack, zero at first, with room for a product and the extra word of a long division.
class WorkArea
{
public:
    explicit WorkArea(std::size_t count)
    {
        if (count > storage_.size())
            throw YException("Big integer is too long.", YErrorCode::InvalidArgument);
        words = Words(storage_).first(count);
        std::ranges::fill(words, 0);
    }

    explicit WorkArea(ConstWords value) : WorkArea(value.size()) { std::ranges::copy(value, words.begin()); }

    // A copied span would still point into the storage of the original.
    WorkArea(const WorkArea&) = delete;
    WorkArea& operator=(const WorkArea&) = delete;

    Words words;

private:
    // The product of two operands of kMaxWords takes 404 words, and Divide() needs one more for
    // the shifted dividend.
    std::array<std::uint32_t, 2 * YBigInteger::kMaxWords + 1> storage_;
};

std::uint64_t Join(std::uint32_t high, std::uint32_t low)
{
    return std::uint64_t{high} << kWordBits | low;
}

std::uint32_t Low(std::uint64_t value)
{
    return static_cast<std::uint32_t>(value);
}

std::uint32_t High(std::uint64_t value)
{
    return static_cast<std::uint32_t>(value >> kWordBits);
}

// Reading zeros above the top lets operands of different lengths meet without being resized.
std::uint32_t WordAt(ConstWords number, std::size_t index)
{
    return index < number.size() ? number[index] : 0;
}

// Bit 37 is bit 5 of word 1. The bit must lie inside the number, as nothing checks the index.
bool IsBitSet(ConstWords number, std::size_t bit)
{
    return (number[bit / kWordBits] >> (bit % kWordBits) & 1) != 0;
}

ConstWords Significant(ConstWords number)
{
    return number.first(YBigInteger::SignificantLength(number));
}

/// Shifts by 0 to 31 bits. The result may be one word longer, to keep the bits that leave the top.
void ShiftLeft(Words result, ConstWords number, int bits)
{
    // Each result word is the high half of a word that is joined with the one below it and
    // shifted. With {0x80000001} and 1 bit, a result of two words becomes {2, 1}.
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i] = High(Join(WordAt(number, i), i > 0 ? number[i - 1] : 0) << bits);
}

// Whole words are skipped by index and the other bits shifted out of a pair. For 36 bits, word 0
// of the result is the low half of words 2 and 1, joined and shifted by 4.
void ShiftRight(Words result, ConstWords number, std::size_t bits)
{
    for (std::size_t i = 0; i < result.size(); ++i)
    {
        const std::size_t source = i + bits / kWordBits;
        result[i] = Low(Join(WordAt(number, source + 1), WordAt(number, source)) >> (bits % kWordBits));
    }
}

/// One step of Knuth's algorithm D. `rest` is one word longer than the normalised divisor, which has at least two
/// words. Returns the quotient digit and leaves the remainder in `rest`.
std::uint32_t DivideStep(Words rest, ConstWords divisor)
{
    // On entry `rest` must be less than the divisor times 2^32, or the quotient digit would not
    // fit in one word.
    const std::size_t n = divisor.size();
    const std::uint64_t top = Join(rest[n], rest[n - 1]);
    std::uint32_t digit = 0;
    std::uint32_t unused = 0;
    // The estimate reaches 2^32 only when rest[n] equals the top divisor word. The largest digit
    // then takes its place.
    if (YBigInteger::DivideDoubleWord(digit, unused, top, divisor[n - 1]) != 0)
        digit = UINT32_MAX;

    // The second divisor word shows nearly every estimate that is too large.
    std::uint64_t remainder = top - std::uint64_t{digit} * divisor[n - 1];
    // A remainder of more than 32 bits ends the loop: the product of two words can no longer
    // exceed it, and Join() could not hold it.
    while (High(remainder) == 0 && std::uint64_t{digit} * divisor[n - 2] > Join(Low(remainder), rest[n - 2]))
    {
        --digit;
        remainder += divisor[n - 1];
    }

    // Subtracts digit * divisor in one pass. At i == n the divisor word reads as 0, so the top
    // word of `rest` only pays the last borrow.
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i <= n; ++i)
    {
        const std::uint64_t product = std::uint64_t{digit} * WordAt(divisor, i) + borrow;
        borrow = std::uint64_t{High(product)} + (rest[i] < Low(product) ? 1 : 0);
        rest[i] -= Low(product);
    }
    if (borrow == 0)
        return digit;
    // A borrow out of the top means that the digit was still one too large and `rest` has wrapped
    // around. Adding the divisor once wraps it back, so the carry that Add() returns is dropped.
    YBigInteger::Add(rest, divisor);
    return digit - 1;
}

/// number = number * factor mod modulus. The factor may be the number.
void ModMultiply(Words number, ConstWords factor, ConstWords modulus)
{
    // The remainder is smaller than the modulus, so it fits back into the number as long as the
    // modulus is no longer than that. The separate product is what allows the factor to be the
    // number itself.
    WorkArea product(number.size() + factor.size());
    WorkArea quotient(product.words.size());
    WorkArea remainder(product.words.size());
    YBigInteger::Multiply(product.words, number, factor);
    YBigInteger::Divide(quotient.words, remainder.words, product.words, modulus);
    std::ranges::copy(remainder.words.first(number.size()), number.begin());
}

/// 0 to 32767. The sequence is the test's own, so that it disturbs neither the host's rand() nor the shared one.
std::uint32_t DrawRandom()
{
    const auto draw = [](std::uint32_t& state) {
        state = StepRandomState(state);
        return state >> 16 & YRandomGenerator::kMax15Bit;
    };
    // Runs once, on the first call: the clock gives the seed, and the first draw decides how many
    // of the next draws, 0 to 255, are skipped.
    static std::atomic<std::uint32_t> shared = [&] {
        std::uint32_t state = GetTickMilliseconds();
        for (std::uint32_t skipped = draw(state) % 256; skipped > 0; --skipped)
            draw(state);
        return state;
    }();

    std::uint32_t state = shared;
    const std::uint32_t value = draw(state);
    shared = state;
    return value;
}

/// A Miller-Rabin base below the number.
std::uint32_t DrawWitness(ConstWords number)
{
    std::array<std::uint32_t, 1> witness{};
    // Against a number with two or more significant words the first draw is always accepted, since
    // the witness has only one.
    do
    {
        const double share = static_cast<double>(DrawRandom()) / YRandomGenerator::kMax15Bit;
        witness[0] = 2 + static_cast<std::uint32_t>(share * UINT32_MAX);
    } while (YBigInteger::Compare(witness, number) >= 0);
    return witness[0];
}

/// One Miller-Rabin round, where minusOne = number - 1 = odd * 2^twos.
bool PassesRound(ConstWords number, ConstWords minusOne, ConstWords odd, std::size_t twos)
{
    WorkArea base(number.size());
    WorkArea power(number.size());
    YBigInteger::AssignWord(base.words, DrawWitness(number));
    // If `odd` is 1, ModPower() returns the base unreduced, which is correct here only because the
    // witness is below the number.
    YBigInteger::ModPower(power.words, base.words, odd, number);
    // For 113, minusOne is 112 = 7 * 2^4. Base 3 gives 3^7 mod 113 = 40, and squaring leads to 18,
    // 98 and 112, which is minusOne, so the round passes.
    for (std::size_t squarings = 0; squarings < twos; ++squarings)
    {
        if (YBigInteger::Compare(power.words, minusOne) == 0)
            return true;
        // A 1 at the start passes. A 1 reached by squaring has a root other than 1 and minusOne,
        // which a prime modulus does not allow.
        if (YBigInteger::Compare(power.words, kOne) == 0)
            return squarings == 0;
        ModMultiply(power.words, power.words, number);
    }
    return false;
}

} // namespace

void YBigInteger::FillRandom()
{
    std::uint64_t state = RandomStateFromClock(kMixingConstant);
    for (auto word = words_.rbegin(); word != words_.rend(); ++word)
    {
        state = StepRandomState(state);
        *word = Low(state);
    }
}

void YBigInteger::GeneratePrime(std::int32_t rounds)
{
    if (words_.empty())
        throw YException("Big integer object has not been initialized.");

    FillRandom();
    // Adding 2 keeps every later candidate odd.
    words_.front() |= 1;
    do
    {
        if (Add(words_, kTwo))
            words_.push_back(1);
        // Two set top bits put the number at 3/4 of its range or above, so the product of two such
        // numbers fills the double length (9/16 is more than 1/2).
        words_.back() |= kTopTwoBits;
    } while (!IsProbablePrime(words_, rounds));
}

YString YBigInteger::ToHexText() const
{
    YString text;
    // Each word is padded to eight digits, or zeros inside the number would be lost: {1, 10} gives
    // 0000000A00000001.
    for (auto word = words_.rbegin(); word != words_.rend(); ++word)
        text.Append(YString::FromUInt(*word, 16, kWordBits / 4, u'0'));
    return text;
}

void YBigInteger::ModPower(YBigInteger& result, YBigInteger& base, YBigInteger& exponent, YBigInteger& modulus)
{
    // Taking the longest operand means that no input loses words. The spans are formed after the
    // resizing, which may move the vectors, and `result` must be a different object from the other
    // three.
    const std::size_t count = std::max({base.GetCount(), exponent.GetCount(), modulus.GetCount()});
    for (YBigInteger* number : {&result, &base, &exponent, &modulus})
        number->Resize(count);
    ModPower(result.words_, base.words_, exponent.words_, modulus.words_);
}

// Zero has length 0, and {5, 0, 0} has length 1.
std::size_t YBigInteger::SignificantLength(ConstWords number)
{
    std::size_t length = number.size();
    while (length > 0 && number[length - 1] == 0)
        --length;
    return length;
}

// The highest word that differs decides. Missing words count as 0, so {5} equals {5, 0}.
int YBigInteger::Compare(ConstWords a, ConstWords b)
{
    for (std::size_t i = std::max(a.size(), b.size()); i-- > 0;)
    {
        if (WordAt(a, i) != WordAt(b, i))
            return WordAt(a, i) < WordAt(b, i) ? -1 : 1;
    }
    return 0;
}

void YBigInteger::AssignWord(Words number, std::uint32_t value)
{
    std::ranges::fill(number, 0);
    if (!number.empty())
        number.front() = value;
}

bool YBigInteger::Add(Words number, ConstWords addend)
{
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < number.size(); ++i)
    {
        // The high half of `sum` is the carry from the word below. {0xFFFFFFFF, 0} plus {1}
        // becomes {0, 1}.
        sum = std::uint64_t{number[i]} + WordAt(addend, i) + High(sum);
        number[i] = Low(sum);
    }
    return High(sum) != 0;
}

bool YBigInteger::Subtract(Words number, ConstWords subtrahend)
{
    bool borrow = false;
    for (std::size_t i = 0; i < number.size(); ++i)
    {
        // Needs 64 bits: a subtrahend word of 0xFFFFFFFF plus a borrow is 2^32, whose low half 0
        // leaves the word unchanged while the borrow goes on.
        const std::uint64_t taken = std::uint64_t{WordAt(subtrahend, i)} + (borrow ? 1 : 0);
        borrow = number[i] < taken;
        number[i] -= Low(taken);
    }
    return borrow;
}

void YBigInteger::Multiply(Words result, ConstWords a, ConstWords b)
{
    std::ranges::fill(result, 0);
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        std::uint64_t sum = 0;
        for (std::size_t j = 0; j < b.size(); ++j)
        {
            // The largest possible value is (2^32 - 1)^2 + 2 * (2^32 - 1) = 2^64 - 1, so the sum
            // cannot overflow.
            sum = std::uint64_t{a[i]} * b[j] + result[i + j] + High(sum);
            result[i + j] = Low(sum);
        }
        // No earlier row has reached this word, so the carry is assigned and not added.
        result[i + b.size()] = High(sum);
    }
}

std::int32_t YBigInteger::DivideDoubleWord(std::uint32_t& quotient, std::uint32_t& remainder, std::uint64_t dividend,
                                           std::uint32_t divisor)
{
    if (divisor < kTopBit)
    {
        quotient = 0;
        remainder = 0;
        return -1;
    }
    // A divisor of at least 2^31 keeps the quotient below 2^33, so the return value is 0 or 1.
    // Dividing 2^63 by 2^31 stores 0 and returns 1.
    quotient = Low(dividend / divisor);
    remainder = Low(dividend % divisor);
    return static_cast<std::int32_t>(High(dividend / divisor));
}

std::uint32_t YBigInteger::DivideByWord(Words quotient, ConstWords dividend, std::uint32_t divisor)
{
    if (divisor == 0)
        return 0;

    std::uint32_t remainder = 0;
    for (std::size_t i = dividend.size(); i-- > 0;)
    {
        // The remainder is below the divisor, so each partial quotient fits in one word. Dividing
        // {0, 1} by 3 gives {1431655765, 0} and returns 1.
        const std::uint64_t part = Join(remainder, dividend[i]);
        quotient[i] = Low(part / divisor);
        remainder = Low(part % divisor);
    }
    return remainder;
}

bool YBigInteger::Divide(Words quotient, Words remainder, ConstWords dividend, ConstWords divisor)
{
    // The results are cleared before the operands are read, which is why they must not overlap.
    std::ranges::fill(quotient, 0);
    std::ranges::fill(remainder, 0);
    dividend = Significant(dividend);
    divisor = Significant(divisor);
    if (divisor.empty())
        return false;

    // Also covers a dividend of 0, which has no significant words and leaves both results at 0.
    if (dividend.size() < divisor.size())
        std::ranges::copy(dividend, remainder.begin());
    else if (divisor.size() == 1)
        remainder.front() = DivideByWord(quotient, dividend, divisor.front());
    else
    {
        // Scaling both numbers by the same power of two keeps the quotient. It sets the divisor's
        // top bit, which DivideDoubleWord() requires and which keeps the digit estimates close.
        const int shift = std::countl_zero(divisor.back());
        WorkArea normalised(divisor.size());
        WorkArea rest(dividend.size() + 1);
        ShiftLeft(normalised.words, divisor, shift);
        ShiftLeft(rest.words, dividend, shift);
        // Long division from the top. Each step leaves a remainder below the divisor in its
        // window, which meets the precondition of the next step, one word lower.
        for (std::size_t i = dividend.size() - divisor.size() + 1; i-- > 0;)
            quotient[i] = DivideStep(rest.words.subspan(i, divisor.size() + 1), normalised.words);
        // The remainder was scaled along with the operands, so the shift is undone here.
        ShiftRight(remainder, rest.words, static_cast<std::size_t>(shift));
    }
    return true;
}

void YBigInteger::ModInverse(Words result, ConstWords number, ConstWords modulus)
{
    // The extended Euclidean algorithm. Its coefficients alternate in sign, so only their sizes are kept.
    const std::size_t count = modulus.size();
    WorkArea coefficient(count);
    WorkArea nextCoefficient(count);
    WorkArea dividend(number);
    WorkArea divisor(modulus);
    WorkArea quotient(count);
    WorkArea remainder(count);
    WorkArea product(2 * count);
    AssignWord(coefficient.words, 1);
    bool negative = false;
    // Ends when the divisor reaches 0, because Divide() then returns false. For 3 modulo 7 the
    // quotients are 0, 2 and 3, the coefficient ends as 2 with `negative` set, and the result is 7
    // - 2 = 5.
    while (Divide(quotient.words, remainder.words, dividend.words, divisor.words))
    {
        Multiply(product.words, quotient.words, nextCoefficient.words);
        // No coefficient outgrows a nonzero modulus, so the low half of the product is all of it.
        Add(coefficient.words, product.words.first(count));
        // These swaps exchange the spans and copy no words. The areas therefore need equal
        // lengths, and the old dividend's storage takes the next remainder.
        std::swap(coefficient.words, nextCoefficient.words);
        std::swap(dividend.words, divisor.words);
        std::swap(divisor.words, remainder.words);
        negative = !negative;
    }

    std::ranges::copy(negative ? modulus : ConstWords(coefficient.words), result.begin());
    if (negative)
        Subtract(result, coefficient.words);
}

bool YBigInteger::ModPower(Words result, ConstWords base, ConstWords exponent, ConstWords modulus)
{
    exponent = Significant(exponent);
    if (exponent.empty())
    {
        AssignWord(result, 1);
        return !result.empty();
    }

    // This copy accounts for the top set bit, so the loop starts one bit below it. Exponent 13,
    // binary 1101, passes through the powers 1, 3, 6 and 13. `base` is read again later and must
    // not share words with `result`.
    std::ranges::copy(base, result.begin());
    const auto leadingZeros = static_cast<std::size_t>(std::countl_zero(exponent.back()));
    for (std::size_t bit = exponent.size() * kWordBits - leadingZeros - 1; bit-- > 0;)
    {
        ModMultiply(result, result, modulus);
        if (IsBitSet(exponent, bit))
            ModMultiply(result, base, modulus);
    }
    return true;
}

bool YBigInteger::IsProbablePrime(ConstWords number, std::int32_t rounds)
{
    // Rejecting 0 and 1 first also rules out an empty number, for which reading bit 0 would be out
    // of range.
    if (Compare(number, kOne) <= 0 || !IsBitSet(number, 0))
        return false;

    WorkArea quotient(number.size());
    for (const std::uint32_t prime : kSmallOddPrimes)
    {
        if (DivideByWord(quotient.words, number, prime) == 0)
            return false;
    }

    WorkArea minusOne(number);
    Subtract(minusOne.words, kOne);
    // The number is odd and above 1, so minusOne is even and not 0: bit 0 can be skipped and the
    // search ends. For 113 it finds 4, which leaves 7 as the odd part.
    std::size_t twos = 1;
    while (!IsBitSet(minusOne.words, twos))
        ++twos;
    WorkArea odd(number.size());
    ShiftRight(odd.words, minusOne.words, twos);

    // One failed round proves the number composite, while passing only makes a prime more likely.
    // With 0 rounds, trial division alone decides.
    for (std::int32_t round = 0; round < rounds; ++round)
    {
        if (!PassesRound(number, minusOne.words, odd.words, twos))
            return false;
    }
    return true;
}
