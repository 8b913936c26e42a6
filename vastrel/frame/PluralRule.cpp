#include "PluralRule.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace Engine
{

namespace
{

// A recursive descent over the expression that evaluates as it reads; Failed is set at the first
// fault (a token out of place, a division by zero) and the value is then meaningless.
class Evaluator
{
public:
    Evaluator(const std::string& text, long long n) : Text(text), N(n) {}

    long long Whole()
    {
        const long long value = Conditional();
        Skip();
        if (At < Text.size())
            Failed = true;
        return value;
    }

    bool Failed = false;

private:
    // Arithmetic wraps around, as unsigned arithmetic does, instead of overflowing: a file's
    // expression may multiply a large count by itself.
    static long long Wrap(unsigned long long value)
    {
        return value > static_cast<unsigned long long>(LLONG_MAX) ? -static_cast<long long>(~value) - 1
                                                                  : static_cast<long long>(value);
    }

    void Skip()
    {
        while (At < Text.size() && std::isspace(static_cast<unsigned char>(Text[At])))
            ++At;
    }

    bool Take(const char* token)
    {
        Skip();
        const std::string wanted(token);
        if (Text.compare(At, wanted.size(), wanted) != 0)
            return false;
        // "<" is not "<=", "!" is not "!=", "=" alone is no operator.
        const char next = At + wanted.size() < Text.size() ? Text[At + wanted.size()] : '\0';
        if ((wanted == "<" || wanted == ">" || wanted == "!") && next == '=')
            return false;
        At += wanted.size();
        return true;
    }

    long long Conditional()
    {
        const long long condition = Or();
        if (!Take("?"))
            return condition;
        const long long yes = Conditional();
        if (!Take(":"))
            Failed = true;
        const long long no = Conditional();
        return condition != 0 ? yes : no;
    }

    long long Or()
    {
        long long value = And();
        while (Take("||"))
        {
            const long long right = And();
            value = (value != 0 || right != 0) ? 1 : 0;
        }
        return value;
    }

    long long And()
    {
        long long value = Equality();
        while (Take("&&"))
        {
            const long long right = Equality();
            value = (value != 0 && right != 0) ? 1 : 0;
        }
        return value;
    }

    long long Equality()
    {
        long long value = Relation();
        for (;;)
        {
            if (Take("=="))
                value = value == Relation() ? 1 : 0;
            else if (Take("!="))
                value = value != Relation() ? 1 : 0;
            else
                return value;
        }
    }

    long long Relation()
    {
        long long value = Sum();
        for (;;)
        {
            if (Take("<="))
                value = value <= Sum() ? 1 : 0;
            else if (Take(">="))
                value = value >= Sum() ? 1 : 0;
            else if (Take("<"))
                value = value < Sum() ? 1 : 0;
            else if (Take(">"))
                value = value > Sum() ? 1 : 0;
            else
                return value;
        }
    }

    long long Sum()
    {
        long long value = Product();
        for (;;)
        {
            if (Take("+"))
                value =
                    Wrap(static_cast<unsigned long long>(value) + static_cast<unsigned long long>(Product()));
            else if (Take("-"))
                value =
                    Wrap(static_cast<unsigned long long>(value) - static_cast<unsigned long long>(Product()));
            else
                return value;
        }
    }

    long long Product()
    {
        long long value = Unary();
        for (;;)
        {
            const bool times = Take("*");
            const bool divide = !times && Take("/");
            const bool remainder = !times && !divide && Take("%");
            if (!times && !divide && !remainder)
                return value;
            const long long right = Unary();
            if (times)
                value = Wrap(static_cast<unsigned long long>(value) * static_cast<unsigned long long>(right));
            else if (right == 0)
                Failed = true;
            else if (right == -1)
                value = divide ? Wrap(0ULL - static_cast<unsigned long long>(value)) : 0;
            else
                value = divide ? value / right : value % right;
        }
    }

    long long Unary()
    {
        if (Take("!"))
            return Unary() == 0 ? 1 : 0;
        return Primary();
    }

    long long Primary()
    {
        Skip();
        if (Take("("))
        {
            const long long value = Conditional();
            if (!Take(")"))
                Failed = true;
            return value;
        }
        if (At < Text.size() && Text[At] == 'n')
        {
            ++At;
            return N;
        }
        if (At < Text.size() && std::isdigit(static_cast<unsigned char>(Text[At])))
        {
            long long value = 0;
            while (At < Text.size() && std::isdigit(static_cast<unsigned char>(Text[At])) &&
                   value < 1000000000)
                value = value * 10 + (Text[At++] - '0');
            return value;
        }
        Failed = true;
        return 0;
    }

    const std::string& Text;
    const long long N;
    std::size_t At = 0;
};

// The value after "name=" up to the next ';' (or the end), trimmed; false when it is absent.
bool Field(const std::string& header, const std::string& name, std::string& value)
{
    std::size_t at = 0;
    while ((at = header.find(name, at)) != std::string::npos)
    {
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
            value = first == std::string::npos ? "" : value.substr(first, last - first + 1);
            return true;
        }
        at = after;
    }
    return false;
}

} // namespace

bool PluralRule::Parse(const std::string& header)
{
    std::string count;
    std::string expression;
    if (!Field(header, "nplurals", count) || !Field(header, "plural", expression))
        return false;
    if (count.empty() || count.size() > 2 || count.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int forms = std::atoi(count.c_str());
    if (forms < 1)
        return false;
    for (long long n = 0; n <= 1000; ++n)
    {
        Evaluator evaluator(expression, n);
        const long long form = evaluator.Whole();
        if (evaluator.Failed || form < 0 || form >= forms)
            return false;
    }
    Count = forms;
    Expression = expression;
    return true;
}

int PluralRule::Form(long long count) const
{
    Evaluator evaluator(Expression, count >= 0 ? count : count == LLONG_MIN ? LLONG_MAX : -count);
    const long long form = evaluator.Whole();
    return evaluator.Failed || form < 0 || form >= Count ? 0 : static_cast<int>(form);
}

} // namespace Engine
