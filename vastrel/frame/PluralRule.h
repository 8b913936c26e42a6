#pragma once

#include <string>
#include <vector>

namespace Engine
{

// The rule that picks a plural form for a count, written as a translation file's "Plural-Forms"
// header gives it: "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : ...);". The expression is the C
// subset translators write: n, whole numbers, ! * / % + - < <= > >= == != && || ?: and parentheses.
class PluralRule
{
public:
    // One form, the form 0 for every count: the rule of a file without the header.
    PluralRule() = default;

    // The deepest nesting an expression may have, counting each parenthesis, each branch of ?:
    // and each !: room for a chain of ?: that names every one of 99 forms, while the reader's
    // recursion stays a few hundred kilobytes of stack at most.
    static constexpr int MaxDepth = 100;

    // Reads a header value; false, with the rule unchanged, for one that does not parse, nests
    // deeper than MaxDepth (then `problem`, where given, says so) or whose expression names a form
    // outside 0 to nplurals - 1 for a count from 0 to 1000.
    bool Parse(const std::string& header, std::string* problem = nullptr);

    int GetCount() const { return Count; }
    // The form for a count (its absolute value), from 0 to GetCount() - 1.
    int Form(long long count) const;

    // One operation of the expression read once: its operands are earlier entries, so one pass
    // from the first entry to the last evaluates the whole expression.
    enum class Operation
    {
        Number, // the step's Number
        Count,  // n
        Choice, // Left ? Right : Else
        Or,
        And,
        Equal,
        NotEqual,
        Less,
        LessOrEqual,
        Greater,
        GreaterOrEqual,
        Add,
        Subtract,
        Multiply,
        Divide,
        Remainder,
        Not, // !Left
    };
    struct Step
    {
        Operation Operator = Operation::Number;
        long long Number = 0;
        int Left = 0;
        int Right = 0;
        int Else = 0;
    };

private:
    // The form for a count, computed in values (room for one per step); false for a division by zero
    // anywhere in the expression (every branch is evaluated, so a rule either holds for a count or
    // fails whichever branch the count takes).
    bool Evaluate(long long n, long long* values, long long& form) const;

    int Count = 1;
    std::vector<Step> Steps = {Step()};
};

} // namespace Engine
