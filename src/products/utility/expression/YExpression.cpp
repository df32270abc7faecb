/*
 * Turns the text of a formula into a tree of nodes and computes its value from them. The parser
 * walks the text from left to right with a stack of finished operands and one of waiting operators
 * for each level; completing an operator appends a node that refers to its operands by index.
 * Evaluation descends from the root and hands the operands' values to the operator's function.
 * Names serve parsing alone, so the values given later must come in the same order.
 */
#include "products/utility/expression/YExpression.h"

#include "core/object/YException.h"
#include "products/utility/expression/ExpressionOperators.h"

#include <algorithm>
#include <limits>
#include <numbers>

namespace
{
using Form = ExpressionOperatorInfo::Form;

constexpr std::pair<const char*, double> kConstants[] = {
    {"pi", std::numbers::pi}, {"e", std::numbers::e}, {"ln2", std::numbers::ln2}, {"sqrt2", std::numbers::sqrt2}};

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool IsLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool ContinuesName(char16_t c)
{
    return IsLetter(c) || IsDigit(c);
}

bool ContinuesSymbol(char16_t c)
{
    // Ends a symbol before a character that can start the next token, so "2*-x" gives * and -, and
    // "a&&!b" gives && and !. A leading ! still takes the = of "!=", since ReadWhile does not test
    // the first character.
    return !ContinuesName(c) && std::u16string_view(u"(-!,").find(c) == std::u16string_view::npos;
}
} // namespace

/// The shunting-yard algorithm, run anew for every parenthesis and every argument of a function.
class YExpression::Parser
{
public:
    Parser(YString text, std::span<const char* const> variableNames, std::vector<Node>& nodes)
        : text_(text.RemoveWhiteSpace()), variableNames_(variableNames), nodes_(nodes)
    {
    }

    /// Returns the root.
    int Parse()
    {
        const int root = ParseLevel(1);
        // A ")" or "," ends the outermost level too: in "1)+2" parsing stops with "+2" left over.
        if (position_ < text_.GetLength())
            ThrowError("Expression '{0}' terminated before ending.", text_);
        return root;
    }

private:
    struct Level
    {
        int depth;
        std::vector<int> operands;
        std::vector<const ExpressionOperatorInfo*> operators;
        // Still false at the start of a level, where "-2" is therefore a prefix applied to 2, not
        // a number read with its sign as in "3*-2".
        bool afterOperator = false;

        void PushOperand(int node)
        {
            operands.push_back(node);
            afterOperator = false;
        }
    };

    int ParseLevel(int depth)
    {
        CheckDepth(depth);
        Level level{depth};
        while (position_ < text_.GetLength() && !Skip(u')') && !Skip(u','))
        {
            const char16_t first = text_[position_];
            if (Skip(u'('))
                level.PushOperand(ParseLevel(depth + 1));
            else if (IsDigit(first) || (first == u'-' && level.afterOperator && IsDigit(text_[position_ + 1])))
                level.PushOperand(Add({.constant = ReadNumber()}));
            else
                ParseWord(level, ReadWhile(IsLetter(first) ? ContinuesName : ContinuesSymbol));
        }

        // The largest int completes all operators still waiting, which must leave a single
        // operand. "2(3)" leaves two and is refused, as no multiplication is implied.
        Reduce(level, std::numeric_limits<int>::max(), false);
        if (level.operands.empty())
            ThrowError("Expression '{0}' is empty.", text_);
        if (level.operands.size() > 1)
            ThrowError("Expression '{0}' could not be completely parsed.", text_);
        return level.operands.front();
    }

    void ParseWord(Level& level, const YString& word)
    {
        const ExpressionOperatorInfo* const operation = FindOperator(level, word);
        if (operation == nullptr)
            return level.PushOperand(Add(MakeNamedValue(word)));

        // A prefix or a function belongs to what follows, so it must not complete anything that came before.
        if (operation->form == Form::Infix)
            Reduce(level, operation->priority, true);
        // "?" has arity 0 and is never stacked. Its work is the Reduce above, which makes the
        // condition one operand: in "a<b?c:d" it completes the <.
        if (operation->arity > 0)
            level.operators.push_back(operation);
        level.afterOperator = true;

        if (operation->form == Form::Function)
        {
            if (!Skip(u'('))
                ThrowError("Invalid function in '{0}'.", text_);
            // Each argument is a level of its own and leaves one operand here. The function,
            // already stacked, takes them at a later Reduce.
            for (int argument = 0; argument < operation->arity; ++argument)
                level.PushOperand(ParseLevel(level.depth + 1));
        }
    }

    static const ExpressionOperatorInfo* FindOperator(const Level& level, const YString& word)
    {
        // After an operand a "-" can only subtract, so prefixes are passed over. In "a*-b" nothing
        // is passed over, and the prefix is found first.
        const bool afterOperand = !level.operands.empty() && !level.afterOperator;
        for (const ExpressionOperatorInfo& operation : GetExpressionOperators())
        {
            if (word.EqualsNoCase(operation.name) && !(afterOperand && operation.form == Form::Prefix))
                return &operation;
        }
        return nullptr;
    }

    Node MakeNamedValue(const YString& word) const
    {
        // Constants come before variables, and operators before both, so a variable named "e" or
        // "max" is never reached.
        for (const auto& [name, value] : kConstants)
        {
            if (word.EqualsNoCase(name))
                return {.constant = value};
        }
        const auto name =
            std::ranges::find_if(variableNames_, [&](const char* other) { return word.EqualsNoCase(other); });
        return name == variableNames_.end() ? Node()
                                            : Node{.variable = static_cast<int>(name - variableNames_.begin())};
    }

    /// Completes the waiting operators that bind at least as tightly as `priority`.
    void Reduce(Level& level, int priority, bool prefixMayWait)
    {
        // Including equal priorities groups them from the left: in 10-4-3 the second - first
        // completes 10-4 = 6, and the result is 3.
        while (!level.operators.empty() && level.operators.back()->priority <= priority)
        {
            Node node{.operation = level.operators.back()};
            const int arity = node.operation->arity;
            if (std::ssize(level.operands) < arity)
            {
                if (prefixMayWait && arity < 2)
                    return;
                ThrowError("Not enough arguments for '{0}' in '{1}'.", YString(node.operation->name), text_);
            }

            level.operators.pop_back();
            // The last operand is on top of the stack, so filling from the back keeps a/b from
            // becoming b/a.
            for (int i = arity - 1; i >= 0; --i)
            {
                node.operands[i] = level.operands.back();
                // A plain chain gets deeper as well: 1+1+1 has depth 3, one for the leaf and one
                // for each operator.
                node.depth = std::max(node.depth, nodes_[node.operands[i]].depth + 1);
                level.operands.pop_back();
            }
            CheckDepth(node.depth);
            level.operands.push_back(Add(node));
        }
    }

    double ReadNumber()
    {
        YString number = ReadWhile([](char16_t c) { return IsDigit(c) || c == u'.'; });
        if (Skip(u'e') || Skip(u'E'))
        {
            if (text_[position_] != u'+' && text_[position_] != u'-')
                ThrowError("Invalid floating point number.");
            // ReadWhile takes the sign without testing it, so "1.5e-3" is put together from "1.5",
            // "e" and "-3".
            number += "e" + ReadWhile(IsDigit);
        }
        return YString::ParseDouble(number);
    }

    /// The next character, whatever it is, and those after it that pass the test.
    YString ReadWhile(bool (*continues)(char16_t))
    {
        const int start = position_++;
        while (position_ < text_.GetLength() && continues(text_[position_]))
            ++position_;
        return text_.Mid(start, position_ - start);
    }

    bool Skip(char16_t character)
    {
        const bool found = text_[position_] == character;
        position_ += found ? 1 : 0;
        return found;
    }

    int Add(const Node& node)
    {
        nodes_.push_back(node);
        return static_cast<int>(nodes_.size()) - 1;
    }

    void CheckDepth(int depth) const
    {
        if (depth > kMaxDepth)
            ThrowError("Expression '{0}' is nested too deeply.", text_);
    }

    YString text_;
    int position_ = 0;
    std::span<const char* const> variableNames_;
    std::vector<Node>& nodes_;
};

// The class declares nodes_ before root_, so the nodes are already constructed when the parser
// fills them. Swapping the two members would break this.
YExpression::YExpression(const YString& text, std::span<const char* const> variableNames)
    : root_(Parser(text, variableNames, nodes_).Parse())
{
}

double YExpression::Evaluate(const Node& node, std::span<const double> variables) const noexcept
{
    if (node.operation == nullptr)
        return node.variable >= 0 ? variables[node.variable] : node.constant;

    std::array<double, 3> values{};
    // Operands are evaluated from last to first, which decides the order in which several rand
    // calls draw. Values beyond the arity stay 0.
    for (int i = node.operation->arity - 1; i >= 0; --i)
        values[i] = Evaluate(nodes_[node.operands[i]], variables);
    return node.operation->apply(values[0], values[1], values[2]);
}
