#pragma once

#include <span>

struct ExpressionOperatorInfo
{
    enum class Form
    {
        Prefix,
        Infix,
        Function
    };

    const char* name;
    Form form;
    int arity;
    int priority; ///< a smaller one binds tighter
    double (*apply)(double a, double b, double c);
};

/// The prefix "-" comes before the infix one.
std::span<const ExpressionOperatorInfo> GetExpressionOperators();
