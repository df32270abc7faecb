#pragma once

#include "core/text/YString.h"

#include <array>
#include <span>
#include <vector>

struct ExpressionOperatorInfo;

/// A formula over doubles, such as "0.3*x + sin(2*pi*n/sr)", parsed once and evaluated without allocating.
///
/// From tight to loose: the prefixes - and !, calls, ^ and %, * and /, + and -, comparisons, && || and ^^, and a?b:c.
/// Equal priorities group from the left, so -2^2 is 4 and 2^3^2 is 64. White space and letter case mean nothing,
/// closing parentheses may be missing at the end, and an unknown name is 0. An exponent needs its sign: 1e+5.
class YExpression
{
public:
    /// Parentheses and operators nested deeper are refused, because parsing and evaluating recurse.
    static constexpr int kMaxDepth = 1000;

    /// Throws YException for a formula that cannot be parsed.
    YExpression(const YString& text, std::span<const char* const> variableNames);

    /// `variables` go with the names. Both branches of a condition are evaluated. Never fails, but may give a NaN.
    double Evaluate(std::span<const double> variables) const noexcept { return Evaluate(nodes_[root_], variables); }

private:
    class Parser;

    struct Node
    {
        const ExpressionOperatorInfo* operation = nullptr;
        std::array<int, 3> operands{}; ///< indices of nodes
        int variable = -1;
        double constant = 0.0;
        int depth = 1;
    };

    double Evaluate(const Node& node, std::span<const double> variables) const noexcept;

    std::vector<Node> nodes_;
    int root_ = 0;
};
