/*
 * Tests arithmetic on numbers held as vectors of 32-bit words, least significant word first.
 * Random division is checked by multiplying back, modular functions by textbook values, and the
 * sizes used for real keys by constants computed elsewhere. Results go into buffers that the
 * caller sizes beforehand, so they may carry zero words at the top; the helpers below build such
 * numbers from hexadecimal and strip those zeros before vectors are compared.
 */
#include "data/crypto/YBigInteger.h"

#include "core/text/Characters.h"
#include "support/ExpectError.h"

#include <random>
#include <string_view>

using testing::ElementsAre;
using Number = std::vector<std::uint32_t>;

namespace
{

/// Words of a number written in hexadecimal, most significant digit first, as Python prints it.
Number FromDigits(std::string_view digits)
{
    // Eight digits fill a word, rounded up for a partial one. The last digit lands at bit 0: in
    // "10001" the first digit has bit 16, so word 0 becomes 65537.
    Number number((digits.size() + 7) / 8);
    for (std::size_t i = 0; i < digits.size(); ++i)
    {
        const std::size_t bit = 4 * (digits.size() - 1 - i);
        number[bit / 32] |= static_cast<std::uint32_t>(TryHexDigitValue(digits[i])) << (bit % 32);
    }
    return number;
}

Number Trimmed(Number number)
{
    // Vectors of different length are unequal even when they stand for the same number, so zero
    // words at the top must go. Zero itself becomes an empty vector.
    number.resize(YBigInteger::SignificantLength(number));
    return number;
}

} // namespace

TEST(YBigInteger, DivisionUndoesMultiplication)
{
    // Words at the ends of their range reach the rare corrections of the long division.
    constexpr std::uint32_t kAwkward[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
    // The fixed seed makes each run repeat the same numbers, so a failure can be reproduced.
    std::mt19937 random(1);
    const auto makeNumber = [&](std::size_t longest) {
        // Lengths run from 1 to longest. As 0 is among the awkward words, numbers with leading
        // zero words and divisors equal to zero turn up as well.
        Number number(1 + random() % longest);
        for (std::uint32_t& word : number)
            word = random() % 5 == 0 ? static_cast<std::uint32_t>(random()) : kAwkward[random() % std::size(kAwkward)];
        return number;
    };

    for (int i = 0; i < 20000; ++i)
    {
        const Number dividend = makeNumber(7);
        const Number divisor = makeNumber(4);
        Number quotient(dividend.size());
        Number remainder(dividend.size());
        if (!YBigInteger::Divide(quotient, remainder, dividend, divisor))
        {
            // Divide may refuse just one thing, a divisor without significant words, which is zero
            // at whatever length.
            ASSERT_EQ(YBigInteger::SignificantLength(divisor), 0u);
            continue;
        }
        // A product needs at most as many words as its factors together. This makes check longer
        // than the dividend, so Compare has to disregard zero words at the top.
        Number check(quotient.size() + divisor.size());
        YBigInteger::Multiply(check, quotient, divisor);
        YBigInteger::Add(check, remainder);
        ASSERT_EQ(YBigInteger::Compare(check, dividend), 0);
        // Without this bound a quotient that is too small, with a remainder too large to match,
        // would still pass the multiplication above.
        ASSERT_LT(YBigInteger::Compare(remainder, divisor), 0);
    }
}

TEST(YBigInteger, ComputesModularResults)
{
    Number result(1);
    // 3 * 5 = 15 = 2 * 7 + 1, and below 17 * 2753 = 46801 = 15 * 3120 + 1.
    YBigInteger::ModInverse(result, Number{3}, Number{7});
    EXPECT_THAT(result, ElementsAre(5));
    YBigInteger::ModInverse(result, Number{17}, Number{3120});
    EXPECT_THAT(result, ElementsAre(2753));

    // The base 3298 is 65 plus the modulus. Exponent 17 gives 65^17 mod 3233 = 2790, but exponent
    // 1 hands the base back unreduced, and exponent 0 gives 1.
    for (const auto& [exponent, power] : {std::pair{17u, 2790u}, {1u, 3298u}, {0u, 1u}})
    {
        YBigInteger::ModPower(result, Number{65 + 3233}, Number{exponent}, Number{3233});
        EXPECT_THAT(result, ElementsAre(power));
    }

    const Number tooLong(YBigInteger::kMaxWords + 1, 3);
    result.resize(tooLong.size());
    EXPECT_THROW(YBigInteger::ModPower(result, tooLong, tooLong, tooLong), YException);
}

TEST(YBigInteger, MatchesAnIndependentComputationAtKeySize)
{
    // Two 512-bit primes and what Python's integers make of them: n = p q, phi = (p - 1)(q - 1),
    // d = pow(65537, -1, phi).
    const Number p = FromDigits("DC9742A3D0D1BED53EC27AEAFCFC571ADF94F291663CE4AD097DBBA9D20F7DF2"
                                "217705F5F1E2566D957115BD2EB489294B6B9DB9EC616678B34D4CAC8FE36E01");
    const Number q = FromDigits("C4845BB081E28337AC57890CB1122344BA5EDB419CE67A32CC8ADE10839D5846"
                                "0C1290CED5C7EFEA032296EB7D45353476A73B960974E9F96CC26C1D06B66B15");
    const Number n = FromDigits("A955DC05A4F1B54A89FC7FF4492818DF0E7867FA137458F5EFBAD3A8193980CC"
                                "890F499F127589E66B709A5258E0F7357DC38B03E4720EB1E157FAE308DFEF7A"
                                "89F667DF384AB0961753B75D8B3B8A851FDC98650F8CCA9BD583426DBB6A69DF"
                                "16E4B85F548890834AF2207FCDB59CCC9C558440703184939A5EECAD17587115");
    const Number phi = FromDigits("A955DC05A4F1B54A89FC7FF4492818DF0E7867FA137458F5EFBAD3A8193980CC"
                                  "890F499F127589E66B709A5258E0F7357DC38B03E4720EB1E157FAE308DFEF78"
                                  "E8DAC98AE5966E892C39B365DD2D102585E8CA920C696BBBFF7AA8B365BD93A6"
                                  "E95B219A8CDE4A2BB25E73D721BBDE6EDA42AAF07A5B34217A4F33E380BE9800");
    const Number d = FromDigits("2673217782A18399BE45404496CBED01D106540DBB9722900D742D9530CD16CA"
                                "DAA0470640A9C1BB3950232A6996036BF8F78ABC428607822A79D0B4F691EA8D"
                                "58CA3D1335D87796DC1CE9F84A456E3226FAD9EC59B7224858D5603303FA0CE9"
                                "CC78EDE36AF31A825B8908E2A37D461F839DB9B4CB03A48DA9790C7E2F009801");

    Number product(p.size() + q.size());
    YBigInteger::Multiply(product, p, q);
    // Both primes fill 16 words and n fills 32, so the vectors match without trimming.
    EXPECT_EQ(product, n);

    Number quotient(n.size());
    Number remainder(n.size());
    ASSERT_TRUE(YBigInteger::Divide(quotient, remainder, n, p));
    EXPECT_EQ(Trimmed(quotient), q);
    EXPECT_EQ(Trimmed(remainder), Number());

    Number inverse(phi.size());
    Number exponent(phi.size());
    // The exponent has the length of phi, with 65537 in its lowest word and zeros above.
    exponent[0] = 65537;
    YBigInteger::ModInverse(inverse, exponent, phi);
    EXPECT_EQ(Trimmed(inverse), d);

    EXPECT_TRUE(YBigInteger::IsProbablePrime(p, 20));
    EXPECT_TRUE(YBigInteger::IsProbablePrime(q, 20));
    // Both factors of n are huge, so trying small divisors could not expose it as composite.
    EXPECT_FALSE(YBigInteger::IsProbablePrime(n, 20));
}

TEST(YBigInteger, TellsPrimes)
{
    // The primes 2 and 107 are expected to come back false while 109 is true, so the answer has no
    // meaning for very small numbers. The empty number is zero.
    const std::pair<Number, bool> cases[] = {
        {{}, false},
        {{1}, false},
        {{2}, false},
        {{107}, false},
        {{109}, true},
        {{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x7FFFFFFF}, true}, // 2^127 - 1
        {{1, 0xFFFFFFFF}, true},                                  // one above a multiple of 2^32
        {{1, 0, 1}, false},                                       // 2^64 + 1 = 274177 * 67280421310721
        {{3215031751}, false},                                    // 151 * 751 * 28351, a Carmichael number
    };
    for (const auto& [number, isPrime] : cases)
        EXPECT_EQ(YBigInteger::IsProbablePrime(number, 50), isPrime) << testing::PrintToString(number);
}

TEST(YBigInteger, GeneratesPrimesOfItsSize)
{
    YBigInteger number;
    // A new object has no words; Resize has to set its length before a prime can be generated.
    EXPECT_ERROR(number.GeneratePrime(1), "Big integer object has not been initialized.", General);
    number.Resize(2);
    number.GetWords()[0] = 0xAB;
    // The text shows both words in full, highest first, so 0xAB in word 0 ends up last behind 14
    // zeros.
    EXPECT_EQ(number.ToHexText(), "00000000000000AB");

    number.GeneratePrime(20);
    // The two highest bits must be set. Two such primes then multiply to a number of the full
    // double length, as 0.75 * 0.75 = 0.5625 is still above one half.
    EXPECT_THAT(number.GetWords(), ElementsAre(testing::_, testing::Ge(0xC0000000)));
    EXPECT_TRUE(YBigInteger::IsProbablePrime(number.GetWords(), 20));
}
