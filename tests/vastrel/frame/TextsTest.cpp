// The translation files, their plural rules, the texts manager and the choice of language.
#include "frame/LanguageChoice.h"
#include "frame/PluralRule.h"
#include "frame/PoFile.h"
#include "frame/TextsClass.h"

#include <climits>
#include <gtest/gtest.h>
#include <map>

using namespace Engine;

namespace
{

// A small made-up language: its own plural rule with four forms (one, two, a multiple of ten,
// other), and a text of its own for every key of the game but the ones left out below.
const char* const Madeup = R"(# A language made up for the tests.
msgid ""
msgstr ""
"Language: xx\n"
"Plural-Forms: nplurals=4; plural=n==1 ? 0 : n==2 ? 1 : n%10==0 && n!=0 ? 2 : 3;\n"

msgctxt "screen.stones"
msgid "Всё ещё нужно провести %d камень!"
msgid_plural "Всё ещё нужно провести %d камней!"
msgstr[0] "%d blip"
msgstr[1] "%d blipo"
msgstr[2] "%d blipa"
msgstr[3] "%d blipi"

msgctxt "menu.level"
msgid "Уровень %d."
msgstr "Vel %d!"

#, fuzzy
msgctxt "screen.points"
msgid "очки"
msgstr "pinti"
)";

// One manager switches between the two languages for each count, so a rule or text kept from the
// previous language would show up as a wrong ending. The counts sit where the Russian rule turns:
// 11 and 111 end in 1 yet take the "many" form, while 21 goes back to "one".
TEST(PluralRule, ShippedRulesPickEachLanguagesForm)
{
    // Russian: one (1, 21), few (2-4, 22), many (0, 5-20, 25, 111); English: one (1), other.
    const struct
    {
        // The count does two jobs: it picks the form and replaces %d in the text.
        long long Count;
        const char16_t* Russian;
        const char16_t* English;
    } cases[] = {
        {0, u"Всё ещё нужно провести 0 камней!", u"Still 0 stones to bring in!"},
        {1, u"Всё ещё нужно провести 1 камень!", u"Still 1 stone to bring in!"},
        {2, u"Всё ещё нужно провести 2 камня!", u"Still 2 stones to bring in!"},
        {5, u"Всё ещё нужно провести 5 камней!", u"Still 5 stones to bring in!"},
        {11, u"Всё ещё нужно провести 11 камней!", u"Still 11 stones to bring in!"},
        {21, u"Всё ещё нужно провести 21 камень!", u"Still 21 stones to bring in!"},
        {22, u"Всё ещё нужно провести 22 камня!", u"Still 22 stones to bring in!"},
        {25, u"Всё ещё нужно провести 25 камней!", u"Still 25 stones to bring in!"},
        {111, u"Всё ещё нужно провести 111 камней!", u"Still 111 stones to bring in!"},
    };
    TextsClass texts = Texts();
    for (const auto& test : cases)
    {
        ASSERT_TRUE(texts.SetLanguage("ru"));
        EXPECT_EQ(texts.Plural("screen.stones", test.Count), test.Russian) << test.Count;
        ASSERT_TRUE(texts.SetLanguage("en"));
        EXPECT_EQ(texts.Plural("screen.stones", test.Count), test.English) << test.Count;
    }
}

// A header is taken whole or not at all. It needs both nplurals and plural, and the forms that
// plural gives must stay below nplurals; a refused header must not disturb the rule read before
// it.
TEST(PluralRule, ReadsTheHeaderAndRefusesFaultyOnes)
{
    PluralRule rule;
    ASSERT_TRUE(rule.Parse("nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && "
                           "(n%100<10 || n%100>=20) ? 1 : 2);"));
    EXPECT_EQ(rule.GetCount(), 3);
    EXPECT_EQ(rule.Form(-21), 0) << "a negative count takes its absolute value's form";
    // The absolute value, 9223372036854775808, does not fit a long long, so a plain signed
    // negation would overflow. Its last digit is 8, which is neither 1 nor 2 to 4, hence form 2.
    EXPECT_EQ(rule.Form(LLONG_MIN), 2);
    // 1022 % 10 is 2 and 1022 % 100 is 22, so it is "few". 1012 also ends in 2, but 1012 % 100 is
    // 12, which lies in the gap from 10 to 19 and falls through to form 2.
    EXPECT_EQ(rule.Form(1022), 1);
    EXPECT_EQ(rule.Form(1012), 2);
    // Each of these leaves the rule as it was.
    for (const char* faulty :
         {"nplurals=2;", "plural=n!=1;", "nplurals=2; plural=n!=1 +;", "nplurals=2; plural=(n!=1;",
          "nplurals=2; plural=n%0;", "nplurals=2; plural=n;", "nplurals=0; plural=0;",
          "nplurals=2; plural=n > 1 ? 0;", "nplurals=x; plural=0;",
          // A division by zero in the branch a count does not take still refuses the rule.
          "nplurals=2; plural=n > 5 ? 1 : 1 / (n - 3);"})
    {
        // Among the less obvious ones, plural=n with two forms is refused because a count of 2
        // would ask for form 2, where only 0 and 1 exist.
        EXPECT_FALSE(rule.Parse(faulty)) << faulty;
        // Still the three forms of the rule parsed at the top of the test.
        EXPECT_EQ(rule.GetCount(), 3) << faulty;
    }
    // Operators the C subset has, each deciding a form.
    const std::map<std::string, std::vector<int>> rules = {
        {"nplurals=2; plural=!(n<=1);", {0, 0, 1, 1}},
        {"nplurals=2; plural=n>=2 || n==0;", {1, 0, 1, 1}},
        {"nplurals=3; plural=n/2 - n*0 + 1 > 1 ? 2 : n;", {0, 1, 2, 2}},
        // Wraps around for the large counts the header's check tries, without overflowing.
        {"nplurals=2; plural=n*n*n*n*n*n*n*n*n*n > 5 ? 1 : 0;", {0, 0, 1, 1}},
    };
    for (const auto& test : rules)
    {
        // Each vector holds the expected forms for the counts 0 to 3. In the rule with n/2, a
        // count of 1 gives 0 - 0 + 1 = 1, which is not above 1, so the form is n itself, 1; a
        // count of 2 gives 1 - 0 + 1 = 2 and so form 2.
        ASSERT_TRUE(rule.Parse(test.first)) << test.first;
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(rule.Form(n), test.second[static_cast<std::size_t>(n)]) << test.first << " n=" << n;
    }
    // A rule of a hundred steps: form 1 for the counts below 200 that end in 7, 0 for the others.
    std::string chain = "nplurals=2; plural=";
    // Adds twenty comparisons, for 7, 17 and so on up to 197, each sitting in the else branch of
    // the one before. The nesting therefore grows with the chain and has to stay within
    // PluralRule::MaxDepth.
    for (int n = 7; n < 200; n += 10)
        chain += "n==" + std::to_string(n) + " ? 1 : ";
    ASSERT_TRUE(rule.Parse(chain + "0;"));
    // 197 is matched by the last comparison of the chain; 207 also ends in 7 but lies beyond it
    // and gets the closing 0.
    for (const int n : {0, 7, 17, 97, 98, 187, 197, 207})
        EXPECT_EQ(rule.Form(n), n % 10 == 7 && n < 200 ? 1 : 0) << n;
}

// The reader descends once per parenthesis, branch of ?: and !: a rule nested past the limit is
// refused with its reason before the descent could run out of stack, however deep it goes; one at
// the limit still reads.
TEST(PluralRule, NestingDeeperThanTheLimitIsRefusedWithItsReason)
{
    // Builds a two-form header with the opening piece repeated before the inner expression and the
    // closing piece as often after it. An empty closing piece suits operators that need none, and
    // also leaves parentheses open on purpose.
    const auto nested =
        [](const std::string& open, const std::string& inner, const std::string& close, int times)
    {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += open;
        text += inner;
        for (int i = 0; i < times; ++i)
            text += close;
        return "nplurals=2; plural=" + text + ";";
    };
    const int limit = PluralRule::MaxDepth;
    const struct
    {
        const char* Name;
        std::string Header;
        // Whether the header must be accepted. The repeat counts allow for levels already used:
        // limit - 1 parentheses plus the whole expression make the limit, and the nots get limit -
        // 2 because their inner expression brings a parenthesis of its own.
        bool Reads;
    } cases[] = {
        // The whole expression is one level, each parenthesis one more.
        {"parentheses at the limit", nested("(", "n!=1", ")", limit - 1), true},
        {"one parenthesis past it", nested("(", "n!=1", ")", limit), false},
        {"a thousand parentheses", nested("(", "n!=1", ")", 1000), false},
        {"a million parentheses", nested("(", "n!=1", ")", 1000000), false},
        {"a million parentheses never closed", nested("(", "n!=1", "", 1000000), false},
        {"nots at the limit", nested("!", "(n!=1)", "", limit - 2), true},
        {"a million nots", nested("!", "n", "", 1000000), false},
        {"?: in the yes branch at the limit", nested("n>1 ? ", "1", " : 0", limit - 1), true},
        {"?: in the yes branch past it", nested("n>1 ? ", "1", " : 0", limit), false},
        {"a million ?: in the else branch", nested("n==1 ? 0 : ", "1", "", 1000000), false},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Name);
        // A new rule for each case, so that a refused header leaves the default rule with its
        // single form, and not the result of an earlier case.
        PluralRule rule;
        std::string problem;
        EXPECT_EQ(rule.Parse(test.Header, &problem), test.Reads);
        // The reason stays empty on success. For the unclosed parentheses the depth is reported
        // and not the missing bracket, because the limit is met first.
        EXPECT_EQ(problem, test.Reads ? "" : "nests deeper than " + std::to_string(limit) + " levels");
        EXPECT_EQ(rule.GetCount(), test.Reads ? 2 : 1);
        if (test.Reads)
        {
            // A count of 1 gives 0 in each accepted case: n!=1 and n>1 are both false for it. The
            // nots keep that value because limit - 2 is an even number of them, so a change of
            // MaxDepth to an odd value would turn this result round.
            EXPECT_EQ(rule.Form(1), 0);
        }
    }
    // The translation file names the fault without repeating a header of thousands of characters.
    PoFile file;
    EXPECT_FALSE(
        file.Parse("msgid \"\"\nmsgstr \"Plural-Forms: " + nested("(", "n!=1", ")", 1000) + "\\n\"\n"));
    ASSERT_EQ(file.GetErrors().size(), 1u);
    // The depth is written out here, so this text has to follow when PluralRule::MaxDepth changes.
    EXPECT_EQ(file.GetErrors()[0], "1: a Plural-Forms header that nests deeper than 100 levels");
}

TEST(PoFile, ReadsEntriesAndReportsFaultsByLine)
{
    PoFile file;
    // The message after << is evaluated only when the assertion fails, so front() is not called on
    // the empty error list of a good file.
    ASSERT_TRUE(file.Parse(Madeup)) << file.GetErrors().front();
    EXPECT_EQ(file.GetLanguage(), "xx");
    EXPECT_EQ(file.GetPluralRule().GetCount(), 4);
    // The header entry with the empty msgid is not counted, while the fuzzy entry is.
    ASSERT_EQ(file.GetEntries().size(), 3u);
    const PoFile::Entry* stones = file.Find("screen.stones");
    ASSERT_NE(stones, nullptr);
    EXPECT_EQ(stones->Texts, (std::vector<std::string>{"%d blip", "%d blipo", "%d blipa", "%d blipi"}));
    EXPECT_EQ(stones->Line, 7);
    // Reading keeps a fuzzy entry and only marks it; leaving it out of the game's texts is the
    // manager's part.
    EXPECT_TRUE(file.Find("screen.points")->Fuzzy);

    const struct
    {
        const char* Text;
        // The number in front is a line. A fault of a whole entry, such as a missing msgstr or a
        // repeated key, gives the line where that entry starts; a bad keyword or string gives its
        // own line.
        const char* Error;
    } faults[] = {
        {"msgid \"a\"\nmsgstr \"b\"\n", "1: an entry without msgctxt, the key the game asks by"},
        {"msgctxt \"k\"\nmsgid \"a\"\n", "1: an entry without msgstr"},
        {"msgctxt \"k\"\nmsgid \"a\nmsgstr \"b\"\n", "2: a keyword without a closed string"},
        {"msgctxt \"k\"\nmsgid \"a\"\nmsgstr \"b\"\n\nmsgctxt \"k\"\nmsgid \"a\"\nmsgstr \"c\"\n",
         "5: a second entry of \"k\""},
        {"msgctxt \"k\"\nmsgid \"a\"\nmsgstr \"\\q\"\n", "3: a keyword without a closed string"},
        {"msgctxt \"k\"\nmsgid \"a\"\nmsgid_plural \"b\"\nmsgstr[1] \"c\"\n",
         "4: \"msgstr[1]\" out of place"},
        {"\"stray\"\n", "1: a string that continues nothing or does not close"},
        {"msgstr \"orphan\"\n", "1: \"msgstr\" out of place"},
        {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=n+;\\n\"\n",
         "1: a Plural-Forms header that does not parse: nplurals=2; plural=n+;"},
    };
    for (const auto& fault : faults)
    {
        // The same PoFile reads text after text, so errors kept from an earlier Parse would appear
        // at the front and fail the comparison.
        EXPECT_FALSE(file.Parse(fault.Text)) << fault.Text;
        // Stops the test here because front() on an empty vector is undefined.
        ASSERT_FALSE(file.GetErrors().empty()) << fault.Text;
        EXPECT_EQ(file.GetErrors().front(), fault.Error) << fault.Text;
    }
}

TEST(TextsClass, AThirdLanguageIsAFileAndFallsBackToRussianWhereItHasNoText)
{
    TextsClass texts = Texts();
    std::vector<std::string> errors;
    ASSERT_TRUE(texts.Add("xx", Madeup, &errors));
    EXPECT_EQ(texts.GetLanguages(), (std::vector<std::string>{"en", "ru", "xx"}));
    ASSERT_TRUE(texts.SetLanguage("xx"));
    // The counts go through the file's own rule: 30 is a multiple of ten and takes form 2, but 0
    // is excluded from that by n!=0 and ends in form 3.
    EXPECT_EQ(texts.Plural("screen.stones", 1), u"1 blip");
    EXPECT_EQ(texts.Plural("screen.stones", 2), u"2 blipo");
    EXPECT_EQ(texts.Plural("screen.stones", 30), u"30 blipa");
    EXPECT_EQ(texts.Plural("screen.stones", 0), u"0 blipi");
    EXPECT_EQ(TextsClass::Fill(texts.Get("menu.level"), {u"3"}), u"Vel 3!");
    EXPECT_EQ(texts.Get("screen.points"), u"очки") << "a fuzzy text is not shown";
    EXPECT_EQ(texts.Get("screen.moves"), u"ходы") << "a text the file lacks is the game's own";
    // A key that no language knows comes back as its own text, so the gap is visible on the
    // screen.
    EXPECT_EQ(texts.Get("no.such.key"), u"no.such.key");

    // A file with faults registers nothing: the language does not become known, choosing it fails,
    // and the current one stays "xx".
    EXPECT_FALSE(texts.Add("yy", "msgstr \"orphan\"\n", &errors));
    EXPECT_FALSE(texts.Has("yy"));
    EXPECT_FALSE(texts.SetLanguage("yy"));
    EXPECT_EQ(texts.GetLanguage(), "xx");
}

TEST(TextsClass, TranslatesADataFilesTextOnlyWhileItIsTheOneTranslated)
{
    TextsClass texts = Texts();
    ASSERT_TRUE(texts.SetLanguage("en"));
    // The second argument is the text found in the data file. The translation applies only while
    // that text equals the Russian one it was made for; otherwise, or when the key is unknown, the
    // argument comes back unchanged.
    EXPECT_EQ(texts.Translate("level.05", u"Осьминог"), u"Octopus");
    EXPECT_EQ(texts.Translate("level.05", u"Кальмар"), u"Кальмар") << "a renamed level keeps its new name";
    EXPECT_EQ(texts.Translate("level.99", u"Новый"), u"Новый");
    // Values are used up from left to right: %s takes "a", the first %d takes "1", and nothing is
    // left for the other two markers.
    EXPECT_EQ(TextsClass::Fill(u"%s: %d, %d %x", {u"a", u"1"}), u"a: 1, %d %x")
        << "markers beyond the values stay";
}

TEST(LanguageChoice, FollowsTheOptionTheChoiceAndTheUsersLanguage)
{
    const struct
    {
        // The sources rank in this order: the option beats the remembered choice, which beats the
        // user's language. A name without texts, such as "zz", is passed over and the next source
        // decides.
        const char* Option;
        const char* Remembered;
        // Country and encoding are ignored, and a colon separates several languages in order of
        // preference: "de:ru" gives Russian because German has no texts. If none of the named
        // languages is there the result is English, but an empty value, C or POSIX names no
        // language and gives Russian.
        const char* User;
        const char* Language;
    } cases[] = {
        {"", "", "", "ru"},
        {"", "", "C", "ru"},
        {"", "", "C.UTF-8", "ru"},
        {"", "", "POSIX", "ru"},
        {"", "", "ru_RU.UTF-8", "ru"},
        {"", "", "ru", "ru"},
        {"", "", "en_GB.UTF-8", "en"},
        {"", "", "en_US", "en"},
        {"", "", "de_DE.UTF-8", "en"},
        {"", "", "de-DE", "en"},
        {"", "", "de:ru", "ru"},
        {"", "", "de:fr", "en"},
        {"", "", "ru-RU", "ru"},
        {"", "en", "", "en"},
        {"", "en", "ru_RU.UTF-8", "en"},
        {"", "ru", "en_GB.UTF-8", "ru"},
        {"", "zz", "en_GB.UTF-8", "en"},
        {"en", "ru", "ru_RU.UTF-8", "en"},
        {"ru", "en", "en_GB.UTF-8", "ru"},
        {"zz", "", "C", "ru"},
    };
    for (const auto& test : cases)
    {
        LanguageSources sources;
        sources.Option = test.Option;
        sources.Remembered = test.Remembered;
        sources.User = test.User;
        EXPECT_EQ(ChooseLanguage(sources, Texts()), test.Language)
            << "option '" << test.Option << "', remembered '" << test.Remembered << "', user '" << test.User
            << "'";
    }
}

// The variables are asked in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG. An empty value counts
// as not set, whereas "C" in LC_ALL does end the search even though LANG names a real language.
TEST(LanguageChoice, TheFirstSetVariableNamesTheUsersLanguage)
{
    using Environment = std::map<std::string, std::string>;
    const struct
    {
        Environment Variables;
        const char* User;
    } cases[] = {
        {{}, ""},
        {{{"LANG", "de_DE.UTF-8"}}, "de_DE.UTF-8"},
        {{{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "ru_RU.UTF-8"},
        {{{"LC_ALL", "C"}, {"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "C"},
        {{{"LANGUAGE", "en_GB:ru"}, {"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "C"}, {"LANG", "C"}},
         "en_GB:ru"},
        {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "POSIX"}}, "POSIX"},
    };
    for (const auto& test : cases)
    {
        // The lookup is passed in as a function, so the cases need not change the real environment
        // of the test process.
        const std::string user = UserLanguageFromEnvironment(
            [&test](const char* name)
            {
                const auto found = test.Variables.find(name);
                // A null pointer means "not set", as with getenv. The other pointer leads into the
                // map of the case, which outlives the call.
                return found == test.Variables.end() ? nullptr : found->second.c_str();
            });
        EXPECT_EQ(user, test.User);
    }
}

} // namespace
