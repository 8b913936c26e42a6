#pragma once

#include <string>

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

    // Reads a header value; false, with the rule unchanged, for one that does not parse or
    // whose expression names a form outside 0 to nplurals - 1 for a count from 0 to 1000.
    bool Parse(const std::string& header);

    int GetCount() const { return Count; }
    // The form for a count (its absolute value), from 0 to GetCount() - 1.
    int Form(long long count) const;

private:
    int Count = 1;
    std::string Expression = "0";
};

} // namespace Engine
