#include "data/crypto/YBigInteger.h"

#include "support/ExpectError.h"

#include <random>

using testing::ElementsAre;
using Number = std::vector<std::uint32_t>;

TEST(YBigInteger, DivisionUndoesMultiplication)
{
    // Words at the ends of their range reach the rare corrections of the long division.
    constexpr std::uint32_t kAwkward[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
    std::mt19937 random(1);
    const auto makeNumber = [&](std::size_t longest) {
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
            ASSERT_EQ(YBigInteger::SignificantLength(divisor), 0u);
            continue;
        }
        Number check(quotient.size() + divisor.size());
        YBigInteger::Multiply(check, quotient, divisor);
        YBigInteger::Add(check, remainder);
        ASSERT_EQ(YBigInteger::Compare(check, dividend), 0);
        ASSERT_LT(YBigInteger::Compare(remainder, divisor), 0);
    }
}

TEST(YBigInteger, ComputesModularResults)
{
    Number result(1);
    YBigInteger::ModInverse(result, Number{3}, Number{7});
    EXPECT_THAT(result, ElementsAre(5));
    YBigInteger::ModInverse(result, Number{17}, Number{3120});
    EXPECT_THAT(result, ElementsAre(2753));

    for (const auto& [exponent, power] : {std::pair{17u, 2790u}, {1u, 3298u}, {0u, 1u}})
    {
        YBigInteger::ModPower(result, Number{65 + 3233}, Number{exponent}, Number{3233});
        EXPECT_THAT(result, ElementsAre(power));
    }

    const Number tooLong(YBigInteger::kMaxWords + 1, 3);
    result.resize(tooLong.size());
    EXPECT_THROW(YBigInteger::ModPower(result, tooLong, tooLong, tooLong), YException);
}

TEST(YBigInteger, TellsPrimes)
{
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
    EXPECT_ERROR(number.GeneratePrime(1), "Big integer object has not been initialized.", General);
    number.Resize(2);
    number.GetWords()[0] = 0xAB;
    EXPECT_EQ(number.ToHexText(), "00000000000000AB");

    number.GeneratePrime(20);
    EXPECT_THAT(number.GetWords(), ElementsAre(testing::_, testing::Ge(0xC0000000)));
    EXPECT_TRUE(YBigInteger::IsProbablePrime(number.GetWords(), 20));
}
