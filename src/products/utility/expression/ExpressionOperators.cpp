/*
 * Supplies the table from which the formula parser looks up operators and functions by name. Each
 * row pairs a name with its grammar and a plain function pointer that takes three doubles whatever
 * the arity, so that the evaluator can call them alike. The templates turn small lambdas into rows
 * at compile time. Truth values are doubles too: a comparison or logic operator gives 1 or 0,
 * which arithmetic can use further.
 */
#include "products/utility/expression/ExpressionOperators.h"

#include "core/math/Negligible.h"
#include "core/math/Rounding.h"
#include "core/random/YRandomGenerator.h"

#include <cmath>
#include <type_traits>

namespace
{
using Form = ExpressionOperatorInfo::Form;

// The order of the enumerators is the grammar, because the parser compares them as numbers. In
// 1+2*3 the waiting + (4) is not completed when * (3) arrives, so the product is formed first.
enum Priority
{
    kPrefix,
    kCall,
    kPower,
    kProduct,
    kSum,
    kComparison,
    kLogic,
    kConditional
};

// Matters only near zero, since 1e-20 is lost in rounding beside a number like 1. There 0 < 1e-21
// is false, because 1e-21 - 1e-20 is negative, while 0 < 1e-19 holds.
constexpr double kStrictMargin = 1e-20;
constexpr double kLooseMargin = 1e-50;

// Truth is a magnitude of at least 1e-50 and falsehood one below it, so a NaN is neither.

bool IsTrue(double x)
{
    return std::abs(x) >= kNegligible;
}

bool IsFalse(double x)
{
    return IsNegligible(x);
}

template <typename Operation>
constexpr ExpressionOperatorInfo Describe(const char* name, Form form, Priority priority)
{
    // An operation that can be called with a single double is unary. Only a lambda without
    // captures converts to the pointer, so the operation is built again from its type, which works
    // as long as it captures nothing itself. The declared double result turns a bool into 1 or 0.
    if constexpr (std::is_invocable_v<Operation, double>)
        return {name, form, 1, priority, [](double a, double, double) -> double { return Operation{}(a); }};
    else
        return {name, form, 2, priority, [](double a, double b, double) -> double { return Operation{}(a, b); }};
}

template <typename Operation>
constexpr ExpressionOperatorInfo Prefix(const char* name, Operation)
{
    return Describe<Operation>(name, Form::Prefix, kPrefix);
}

template <typename Operation>
constexpr ExpressionOperatorInfo Infix(const char* name, Priority priority, Operation)
{
    return Describe<Operation>(name, Form::Infix, priority);
}

template <typename Operation>
constexpr ExpressionOperatorInfo Function(const char* name, Operation)
{
    return Describe<Operation>(name, Form::Function, kCall);
}

// As % shares the priority of ^, 2*7%4 is 2*3 = 6. The base of log comes second: log(8, 2) is 3.
// With a NaN and a 0, && gives 0 but || gives 1, since it asks whether both are false. A formula
// with rand can give different results for the same variables.
constexpr ExpressionOperatorInfo kOperators[] = {
    Prefix("-", [](double x) { return -x; }),
    Prefix("!", [](double x) { return IsFalse(x); }),

    Infix("+", kSum, [](double a, double b) { return a + b; }),
    Infix("-", kSum, [](double a, double b) { return a - b; }),
    Infix("*", kProduct, [](double a, double b) { return a * b; }),
    Infix("/", kProduct, [](double a, double b) { return a / b; }),
    Infix("^", kPower, [](double a, double b) { return std::pow(a, b); }),
    Infix("%", kPower, [](double a, double b) { return std::fmod(a, b); }),

    Function("max", [](double a, double b) { return a > b ? a : b; }),
    Function("min", [](double a, double b) { return b > a ? a : b; }),
    Function("log", [](double a, double b) { return std::log(a) / std::log(b); }),
    Function("sqr", [](double x) { return x * x; }),
    Function("inv", [](double x) { return 1.0 / x; }),
    Function("ln", [](double x) { return std::log(x); }),
    Function("sqrt", [](double x) { return std::sqrt(x); }),
    Function("abs", [](double x) { return x < 0.0 ? -x : x; }),
    Function("exp", [](double x) { return std::exp(x); }),
    Function("log10", [](double x) { return std::log10(x); }),
    Function("sin", [](double x) { return std::sin(x); }),
    Function("cos", [](double x) { return std::cos(x); }),
    Function("tan", [](double x) { return std::tan(x); }),
    Function("sinh", [](double x) { return std::sinh(x); }),
    Function("cosh", [](double x) { return std::cosh(x); }),
    Function("tanh", [](double x) { return std::tanh(x); }),
    Function("asin", [](double x) { return std::asin(x); }),
    Function("acos", [](double x) { return std::acos(x); }),
    Function("atan", [](double x) { return std::atan(x); }),
    Function("floor", [](double x) { return std::floor(x); }),
    Function("ceil", [](double x) { return std::ceil(x); }),
    Function("round", [](double x) { return RoundHalfUp(x); }),
    Function("sgn", [](double x) { return x == 0.0  ? 0.0
                                          : x < 0.0 ? -1.0
                                                    : 1.0; }),
    Function("rand", [](double x) { return YRandomGenerator::NextFraction() * x; }),

    Infix("==", kComparison, [](double a, double b) { return IsNegligible(a - b); }),
    Infix("!=", kComparison, [](double a, double b) { return !IsNegligible(a - b); }),
    Infix("<", kComparison, [](double a, double b) { return a < b - kStrictMargin; }),
    Infix("<=", kComparison, [](double a, double b) { return a <= b + kLooseMargin; }),
    Infix(">", kComparison, [](double a, double b) { return a - kStrictMargin > b; }),
    Infix(">=", kComparison, [](double a, double b) { return a + kLooseMargin >= b; }),
    Infix("&&", kLogic, [](double a, double b) { return IsTrue(a) && IsTrue(b); }),
    Infix("||", kLogic, [](double a, double b) { return !(IsFalse(a) && IsFalse(b)); }),
    Infix("^^", kLogic, [](double a, double b) { return IsTrue(a) != IsTrue(b); }),

    // "?" only ends the condition. The ":" then takes that and both branches.
    {"?", Form::Infix, 0, kConditional, nullptr},
    {":", Form::Infix, 3, kConditional, [](double condition, double a, double b) { return IsTrue(condition) ? a : b; }},
};
} // namespace

// The rows live as long as the program, which parsed formulas rely on: their nodes keep pointers
// to them.
std::span<const ExpressionOperatorInfo> GetExpressionOperators()
{
    return kOperators;
}
