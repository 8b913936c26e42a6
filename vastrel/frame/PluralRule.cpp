/*
 * Compiles the C expression of a plural header into a flat list of steps and runs that list for a
 * count. Parse cuts the two fields out of the header, lets Reader write the steps, then tries the
 * result on sample counts before replacing the current rule. Form later runs the same steps
 * through Evaluate. Steps name their operands by index, and an operand is written before the step
 * that uses it: "n!=1" becomes the count, the number 1 and a not-equal of entries 0 and 1. The
 * last step holds the answer.
 */
#include "PluralRule.h"

#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace Engine
{

namespace
{

using Operation = PluralRule::Operation;

// A recursive descent over the expression that writes its steps, operands before the operation
// that takes them; Failed is set at the first token out of place, and TooDeep (with Failed) where
// the nesting passes PluralRule::MaxDepth, before the recursion goes any deeper.
class Reader
{
public:
    explicit Reader(const std::string& text) : Text(text) {}

    void Whole()
    {
        Conditional();
        Skip();
        // Text left over after a complete expression is an error: "n 2" fails here although "n"
        // alone was read without trouble.
        if (At < Text.size())
            Failed = true;
    }

    std::vector<PluralRule::Step> Steps;
    bool Failed = false;
    bool TooDeep = false;

private:
    // Every cycle of the recursion passes Conditional or Unary's "!": each counts one level.
    bool Enter()
    {
        // A refusal does not raise Depth, so a caller that gets false must return without lowering
        // it.
        if (Depth >= PluralRule::MaxDepth)
        {
            TooDeep = Failed = true;
            return false;
        }
        ++Depth;
        return true;
    }

    void Skip()
    {
        while (At < Text.size() && std::isspace(static_cast<unsigned char>(Text[At])))
            ++At;
    }

    // Consumes the token if it comes next. White space before it is skipped even when the answer
    // is false, as the next attempt would do anyway.
    bool Take(const char* token)
    {
        Skip();
        const std::size_t size = std::strlen(token);
        if (Text.compare(At, size, token) != 0)
            return false;
        // "<" is not "<=", "!" is not "!=", "=" alone is no operator.
        const char next = At + size < Text.size() ? Text[At + size] : '\0';
        if (size == 1 && (token[0] == '<' || token[0] == '>' || token[0] == '!') && next == '=')
            return false;
        At += size;
        return true;
    }

    // Returns the new step's index, which the caller passes on as an operand. Unused operands stay
    // 0, which is a valid index, because Evaluate reads Left and Right before it looks at the
    // operation.
    int Add(Operation op, int left = 0, int right = 0, int otherwise = 0, long long number = 0)
    {
        PluralRule::Step step;
        step.Operator = op;
        step.Number = number;
        step.Left = left;
        step.Right = right;
        step.Else = otherwise;
        Steps.push_back(step);
        return static_cast<int>(Steps.size()) - 1;
    }

    // Both branches are read by Conditional itself, so ?: groups to the right: in "n==1 ? 0 : n==2
    // ? 1 : 2" the second choice is written first and becomes the Else of the first.
    int Conditional()
    {
        // The placeholder step only gives the caller a valid index; Failed is already set, so
        // Parse discards the list.
        if (!Enter())
            return Add(Operation::Number);
        const int condition = Or();
        int value = condition;
        if (Take("?"))
        {
            const int yes = Conditional();
            if (!Take(":"))
                Failed = true;
            const int no = Conditional();
            value = Add(Operation::Choice, condition, yes, no);
        }
        --Depth;
        return value;
    }

    // Like the levels below it, reads operands of the next tighter level and loops, each result
    // becoming the left operand of the next operator. The right operand's steps come before the
    // operator's own, since And() runs as an argument before Add is entered.
    int Or()
    {
        int value = And();
        while (Take("||"))
            value = Add(Operation::Or, value, And());
        return value;
    }

    int And()
    {
        int value = Equality();
        while (Take("&&"))
            value = Add(Operation::And, value, Equality());
        return value;
    }

    // Looser than the relations: "1==n>0" compares 1 with the result of n>0, so it gives 1 for n =
    // 4.
    int Equality()
    {
        int value = Relation();
        for (;;)
        {
            if (Take("=="))
                value = Add(Operation::Equal, value, Relation());
            else if (Take("!="))
                value = Add(Operation::NotEqual, value, Relation());
            else
                return value;
        }
    }

    int Relation()
    {
        int value = Sum();
        for (;;)
        {
            if (Take("<="))
                value = Add(Operation::LessOrEqual, value, Sum());
            else if (Take(">="))
                value = Add(Operation::GreaterOrEqual, value, Sum());
            else if (Take("<"))
                value = Add(Operation::Less, value, Sum());
            else if (Take(">"))
                value = Add(Operation::Greater, value, Sum());
            else
                return value;
        }
    }

    // The loop groups to the left: "10-3-2" subtracts 3 first and then 2 from that result, giving
    // 5 and not 9.
    int Sum()
    {
        int value = Product();
        for (;;)
        {
            if (Take("+"))
                value = Add(Operation::Add, value, Product());
            else if (Take("-"))
                value = Add(Operation::Subtract, value, Product());
            else
                return value;
        }
    }

    int Product()
    {
        int value = Unary();
        for (;;)
        {
            if (Take("*"))
                value = Add(Operation::Multiply, value, Unary());
            else if (Take("/"))
                value = Add(Operation::Divide, value, Unary());
            else if (Take("%"))
                value = Add(Operation::Remainder, value, Unary());
            else
                return value;
        }
    }

    // Binds tighter than the binary operators: "!n%10" means (!n)%10, which is 0 for n = 20, while
    // "!(n%10)" is 1.
    int Unary()
    {
        if (!Take("!"))
            return Primary();
        if (!Enter())
            return Add(Operation::Number);
        const int value = Add(Operation::Not, Unary());
        --Depth;
        return value;
    }

    int Primary()
    {
        Skip();
        if (Take("("))
        {
            const int value = Conditional();
            if (!Take(")"))
                Failed = true;
            return value;
        }
        if (At < Text.size() && Text[At] == 'n')
        {
            ++At;
            return Add(Operation::Count);
        }
        if (At < Text.size() && std::isdigit(static_cast<unsigned char>(Text[At])))
        {
            // Reading stops once the value reaches 1000000000, long before it could overflow. A
            // further digit stays unread, matches no operator and so makes the expression fail
            // instead of being cut short silently.
            long long value = 0;
            while (At < Text.size() && std::isdigit(static_cast<unsigned char>(Text[At])) &&
                   value < 1000000000)
                value = value * 10 + (Text[At++] - '0');
            return Add(Operation::Number, 0, 0, 0, value);
        }
        // An empty expression arrives here too, so a header with "plural=;" is refused.
        Failed = true;
        return Add(Operation::Number);
    }

    // A reference, not a copy: the string given to the constructor must outlive the reader, as the
    // local expression in Parse does.
    const std::string& Text;
    std::size_t At = 0;
    int Depth = 0;
};

// Arithmetic wraps around, as unsigned arithmetic does, instead of overflowing: a file's
// expression may multiply a large count by itself.
long long Wrap(unsigned long long value)
{
    // The upper half is converted without an out-of-range cast: for 2^64 - 1, ~value is 0 and the
    // result is -1; for 2^63 it is LLONG_MIN.
    return value > static_cast<unsigned long long>(LLONG_MAX) ? -static_cast<long long>(~value) - 1
                                                              : static_cast<long long>(value);
}

// The value after "name=" up to the next ';' (or the end), trimmed; false when it is absent.
bool Field(const std::string& header, const std::string& name, std::string& value)
{
    std::size_t at = 0;
    while ((at = header.find(name, at)) != std::string::npos)
    {
        // Looking for "plural" first hits the inside of "nplurals"; the n before it is no
        // boundary, so the search moves on to the real field.
        const bool start =
            at == 0 || header[at - 1] == ';' || std::isspace(static_cast<unsigned char>(header[at - 1]));
        std::size_t after = at + name.size();
        while (after < header.size() && header[after] == ' ')
            ++after;
        if (start && after < header.size() && header[after] == '=')
        {
            const std::size_t end = header.find(';', after);
            value = header.substr(after + 1, end == std::string::npos ? std::string::npos : end - after - 1);
            const std::size_t first = value.find_first_not_of(" \t");
            const std::size_t last = value.find_last_not_of(" \t");
            // A blank value still counts as present and comes back empty; Parse has to refuse it.
            value = first == std::string::npos ? "" : value.substr(first, last - first + 1);
            return true;
        }
        at = after;
    }
    return false;
}

} // namespace

bool PluralRule::Parse(const std::string& header, std::string* problem)
{
    std::string count;
    std::string expression;
    if (!Field(header, "nplurals", count) || !Field(header, "plural", expression))
        return false;
    // Two digits at most keep atoi within range and limit a rule to 99 forms.
    if (count.empty() || count.size() > 2 || count.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int forms = std::atoi(count.c_str());
    if (forms < 1)
        return false;
    Reader reader(expression);
    reader.Whole();
    if (reader.TooDeep && problem != nullptr)
        *problem = "nests deeper than " + std::to_string(MaxDepth) + " levels";
    if (reader.Failed)
        return false;
    // Built apart from this object, which is replaced only once every trial count has passed.
    PluralRule rule;
    rule.Count = forms;
    rule.Steps = std::move(reader.Steps);
    std::vector<long long> values(rule.Steps.size());
    // Finds bad rules at load time: "10/n" fails at n = 0, and a plain "n" with nplurals=3 fails
    // at n = 3.
    for (long long n = 0; n <= 1000; ++n)
    {
        long long form = 0;
        if (!rule.Evaluate(n, values.data(), form) || form < 0 || form >= forms)
            return false;
    }
    *this = std::move(rule);
    return true;
}

bool PluralRule::Evaluate(long long n, long long* values, long long& form) const
{
    bool failed = false;
    for (std::size_t at = 0; at < Steps.size(); ++at)
    {
        const Step& step = Steps[at];
        // The operands are copied before value is written, because the first step's operand 0 is
        // its own entry.
        const long long left = values[step.Left];
        const long long right = values[step.Right];
        const auto unsignedLeft = static_cast<unsigned long long>(left);
        const auto unsignedRight = static_cast<unsigned long long>(right);
        long long& value = values[at];
        switch (step.Operator)
        {
        case Operation::Number:
            value = step.Number;
            break;
        case Operation::Count:
            value = n;
            break;
        case Operation::Choice:
            // Both branches were computed by earlier steps; this only picks one of the results.
            value = left != 0 ? right : values[step.Else];
            break;
        case Operation::Or:
            value = (left != 0 || right != 0) ? 1 : 0;
            break;
        case Operation::And:
            value = (left != 0 && right != 0) ? 1 : 0;
            break;
        case Operation::Equal:
            value = left == right ? 1 : 0;
            break;
        case Operation::NotEqual:
            value = left != right ? 1 : 0;
            break;
        case Operation::LessOrEqual:
            value = left <= right ? 1 : 0;
            break;
        case Operation::GreaterOrEqual:
            value = left >= right ? 1 : 0;
            break;
        case Operation::Less:
            value = left < right ? 1 : 0;
            break;
        case Operation::Greater:
            value = left > right ? 1 : 0;
            break;
        case Operation::Add:
            value = Wrap(unsignedLeft + unsignedRight);
            break;
        case Operation::Subtract:
            value = Wrap(unsignedLeft - unsignedRight);
            break;
        case Operation::Multiply:
            value = Wrap(unsignedLeft * unsignedRight);
            break;
        case Operation::Not:
            value = left == 0 ? 1 : 0;
            break;
        case Operation::Divide:
        case Operation::Remainder:
            // The pass continues with the left operand as the result, so later steps have a value
            // to read, but the whole evaluation counts as failed. Thus "n!=0 ? 10/n : 0" fails for
            // n = 0 although that branch is not chosen. A divisor of -1 is handled apart because
            // LLONG_MIN / -1 would overflow.
            if (right == 0)
            {
                failed = true;
                value = left;
            }
            else if (right == -1)
                value = step.Operator == Operation::Divide ? Wrap(0ULL - unsignedLeft) : 0;
            else
                value = step.Operator == Operation::Divide ? left / right : left % right;
            break;
        }
    }
    // Steps has at least one entry, in the default rule and after a successful parse alike, so the
    // index does not wrap below zero.
    form = values[Steps.size() - 1];
    return !failed;
}

int PluralRule::Form(long long count) const
{
    // Drawn every frame: the shipped rules' few dozen steps keep their values on the stack. Zeroed,
    // since a number's or the count's step still reads its (unused) operands at entry 0.
    std::array<long long, 64> small{};
    // Allocates only for a rule of more than 64 steps.
    std::vector<long long> large(Steps.size() > small.size() ? Steps.size() : 0);
    long long* values = large.empty() ? small.data() : large.data();
    long long form = 0;
    // The negative of LLONG_MIN does not fit in a long long, so LLONG_MAX is used for it.
    const bool held = Evaluate(count >= 0 ? count : count == LLONG_MIN ? LLONG_MAX : -count, values, form);
    // Parse tried no count above 1000, so a larger one can still leave the range: "n>1000 ? 5 : 0"
    // with nplurals=2 parses, gives 5 at 1001 and falls back to form 0 here.
    return !held || form < 0 || form >= Count ? 0 : static_cast<int>(form);
}

} // namespace Engine
