/*
 * Pins down the rules by which formula text is parsed and evaluated, many of which differ from
 * those of C++. Both tests go through one helper, which builds a new expression for each formula
 * with x at 0.5. The first compares results from a table; the second expects a YException whose
 * message contains a given fragment.
 */
#include "products/utility/expression/YExpression.h"

#include "core/object/YException.h"

#include <gmock/gmock.h>

#include <cmath>

namespace
{
double Evaluate(const YString& formula)
{
    return YExpression(formula, std::array{"x"}).Evaluate(std::array{0.5});
}

TEST(YExpression, FollowsItsOwnGrammar)
{
    // Equal operators group from the left: 2^3^2 is (2^3)^2 = 64, and 1?0:1?5:6 is (1?0:1)?5:6 =
    // 6. A sign binds tighter than ^, so -2^2 is 4, and % tighter than *, so 2*7%4 is 2*3 = 6. 0/0
    // counts as false before &&, ^^ and ?, but as true before ||. Comparisons take 1e-30 and 1e-25
    // as equal, yet tell 0.1+0.2 from 0.3, about 5.6e-17 apart. Unknown names are 0.
    const std::pair<const char*, double> cases[] = {{"1 + 2*3 - 8/4/2", 6.0},
                                                    {"2^3^2", 64.0},
                                                    {"-2^2", 4.0},
                                                    {"2*-3", -6.0},
                                                    {"2*7%4", 6.0},
                                                    {"--X", 0.5},
                                                    {"1+-S in(x)", 1.0 - std::sin(0.5)},
                                                    {"2*-!x", 0.0},
                                                    {"1e+5", 1e5},
                                                    {"e2+nothing", 0.0},
                                                    {"log(8,2)", 3.0},
                                                    {"max(1,min(5,2))+1", 3.0},
                                                    {"round(-2.5)", -2.0},
                                                    {"sgn(-x)*sqr(sqrt2)", -2.0},
                                                    {"0.1+0.2==0.3", 0.0},
                                                    {"0==1e-60", 1.0},
                                                    {"1e-30<1e-25", 0.0},
                                                    {"1||0&&0", 0.0},
                                                    {"1^^x!=x", 1.0},
                                                    {"0/0&&1", 0.0},
                                                    {"0/0^^1", 1.0},
                                                    {"0/0||0", 1.0},
                                                    {"0/0?1:2", 2.0},
                                                    {"x>1?1:2+1", 3.0},
                                                    {"1?0:1?5:6", 6.0},
                                                    {"abs((x", 0.5},
                                                    {"x)", 0.5}};
    for (const auto& [formula, value] : cases)
        EXPECT_NEAR(Evaluate(formula), value, 1e-12) << formula;
}

TEST(YExpression, NamesWhatIsWrong)
{
    std::string sum = "1";
    // Adds 50000 terms without a bracket: grouping from the left nests the sum one level deeper
    // per plus sign, so length alone reaches the depth limit.
    while (sum.size() < 100000)
        sum += "+1";
    // The quoted formula has lost its spaces, as 'sin+1' shows. log(8) fails for want of its
    // second argument, and 1e5 because an exponent needs its sign, unlike 1e+5 above.
    const std::pair<std::string, const char*> cases[] = {{"", "Expression '' is empty."},
                                                         {"log(8)", "is empty."},
                                                         {"1e5", "Invalid floating point number."},
                                                         {"sin + 1", "Invalid function in 'sin+1'."},
                                                         {"-", "Not enough arguments for '-' in '-'."},
                                                         {"a:b", "Not enough arguments for ':' in 'a:b'."},
                                                         {"1?2", "could not be completely parsed."},
                                                         {"x)+1", "terminated before ending."},
                                                         {std::string(100000, '('), "nested too deeply."},
                                                         {std::string(100000, '!') + "x", "nested too deeply."},
                                                         {sum, "nested too deeply."}};
    for (const auto& [formula, message] : cases)
        EXPECT_THAT([&] { Evaluate(formula.c_str()); },
                    testing::ThrowsMessage<YException>(testing::HasSubstr(message)));
}
} // namespace
