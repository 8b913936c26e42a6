#include "frame/String.h"
#include "LogCapture.h"
#include "TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <tinyxml.h>

using namespace Engine;

namespace
{

struct SplitCase
{
    const char* text;
    const char* separator;
    std::vector<std::string> pieces;
};

void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << '"' << c.text << "\" split on \"" << c.separator << '"';
}

class SplitStringTest : public testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitStringTest, KeepsOnlyNonEmptyPiecesInOrder)
{
    EXPECT_EQ(SplitString(GetParam().text, GetParam().separator), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitStringTest,
                         testing::Values(SplitCase{"main::game", "::", {"main", "game"}},
                                         SplitCase{"::main::::game::", "::", {"main", "game"}},
                                         SplitCase{"a:b::c", "::", {"a:b", "c"}}, SplitCase{"", "::", {}},
                                         SplitCase{"::", "::", {}},
                                         SplitCase{"png  bmp jpg ", " ", {"png", "bmp", "jpg"}},
                                         SplitCase{"single", " ", {"single"}}));

TEST(ChangeExtension, ReplacesWhatFollowsTheLastDot)
{
    TestSupport::LogCapture log;
    EXPECT_EQ(ChangeExtension("Fonts/Tahoma14.fnt", "png"), "Fonts/Tahoma14.png");
    EXPECT_EQ(ChangeExtension("data.v2/Tahoma14", "png"), "data.png");
    EXPECT_EQ(ChangeExtension("name.", "png"), "name.png");
    EXPECT_EQ(log.Assertions("false"), 0);

    EXPECT_EQ(ChangeExtension("Fonts/Tahoma14", "png"), "png");
    EXPECT_EQ(log.Assertions("false"), 1);
}

TEST(StringToBool, AcceptsOnlyExactLowerCaseWords)
{
    TestSupport::LogCapture log;
    EXPECT_TRUE(StringToBool("true"));
    EXPECT_FALSE(StringToBool("false"));
    EXPECT_EQ(log.Assertions("false"), 0);

    for (const char* text : {"True", "TRUE", " true", "1", "yes", ""})
    {
        EXPECT_FALSE(StringToBool(text)) << text;
    }
    EXPECT_EQ(log.Assertions("false"), 6);
    EXPECT_EQ(BoolToString(true), "true");
    EXPECT_EQ(BoolToString(false), "false");
}

TEST(IntToText, FormatsDecimal)
{
    EXPECT_EQ(IntToString(-30), "-30");
    EXPECT_EQ(IntToString(0), "0");
    EXPECT_EQ(IntToWide(2147483647), u"2147483647");
    EXPECT_EQ(IntToWide(-2147483647 - 1), u"-2147483648");
}

TEST(ToWide, DecodesUtf8ToUtf16Units)
{
    TestSupport::LogCapture log;
    EXPECT_EQ(ToWide("Осьминог"), u"Осьминог");
    EXPECT_EQ(ToWide("Осьминог").size(), 8u);
    EXPECT_EQ(ToWide("«Уровень 2.» – …"), u"«Уровень 2.» – …");
    EXPECT_EQ(ToWide("a\xF0\x9F\x99\x82"), (std::u16string{u'a', 0xD83D, 0xDE42}));
    EXPECT_EQ(ToWide(""), u"");
    EXPECT_EQ(log.Body(), "") << "an empty text converts without a log line";
}

TEST(ToWide, ReportsTextThatIsNotUtf8AndGivesEmpty)
{
    const char* invalid[] = {"\xFF", "abc\xD0", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80x"};
    for (const char* text : invalid)
    {
        TestSupport::LogCapture log;
        EXPECT_EQ(ToWide(text), u"") << text;
        EXPECT_EQ(log.Errors(std::string("Unable to convert std::string '") + text + "' to std::wstring!"),
                  1);
        EXPECT_EQ(log.Assertions("false"), 1);
    }
}

TEST(ToWide, LegacyCodePageIsWindows1251)
{
    EXPECT_EQ(ToWide("\xCF\xF0\xE8\xE2\xE5\xF2 \xA8\xB8 \xAB\xBB \x96", false), u"Привет Ёё «» –");
}

TEST(XmlAttributes, ReadPresentAttributesAndDefaultAbsentOnes)
{
    TestSupport::LogCapture log;
    TiXmlElement element("Item");
    element.SetAttribute("flag", "true");
    element.SetAttribute("word", "yes");
    element.SetAttribute("count", " -2x");
    element.SetAttribute("text", "abc");
    element.SetAttribute("ratio", "0.75e0z");

    EXPECT_TRUE(ReadBoolAttribute(&element, "flag", false));
    EXPECT_TRUE(ReadBoolAttribute(&element, "missing", true));
    EXPECT_EQ(log.Assertions("false"), 0);
    EXPECT_FALSE(ReadBoolAttribute(&element, "word", true));
    EXPECT_EQ(log.Assertions("false"), 1);

    EXPECT_EQ(ReadIntAttribute(&element, "count", 7), -2);
    EXPECT_EQ(ReadIntAttribute(&element, "text", 7), 0);
    EXPECT_EQ(ReadIntAttribute(&element, "missing", 7), 7);
    element.SetAttribute("big", "99999999999");
    element.SetAttribute("small", "-2147483649");
    EXPECT_EQ(ReadIntAttribute(&element, "big", 7), 2147483647);
    EXPECT_EQ(ReadIntAttribute(&element, "small", 7), -2147483647 - 1);
    EXPECT_FLOAT_EQ(ReadFloatAttribute(&element, "ratio", 1.0f), 0.75f);
    EXPECT_FLOAT_EQ(ReadFloatAttribute(&element, "text", 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(ReadFloatAttribute(&element, "missing", 1.5f), 1.5f);
}

// Repeats the piece count times.
std::string Repeat(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

TEST(XmlNesting, CountsOpenElementsOnly)
{
    TestSupport::LogCapture log;
    TestSupport::TempFolder folder;
    struct Case
    {
        const char* what;
        std::string text;
        bool allowed;
    };
    const Case cases[] = {
        {"at the limit", Repeat("<a>", MaxXmlNesting) + "text" + Repeat("</a>", MaxXmlNesting), true},
        {"one deeper", Repeat("<a>", MaxXmlNesting + 1) + Repeat("</a>", MaxXmlNesting + 1), false},
        {"unclosed, with attributes", "<?xml version=\"1.0\"?>" + Repeat("<a x='1'>", MaxXmlNesting + 1),
         false},
        {"siblings and empty elements", "<r>" + Repeat("<a/><b></b><c v=\"/>\"/>", 1000) + "</r>", true},
        {"comments, CDATA and declarations hold no elements",
         "<r>" + Repeat("<!-- <a> --><![CDATA[<a>]]><?pi <a> ?><!DOCTYPE a>", 1000) + "</r>", true},
        {"stray closing tags make no room", Repeat("</a>", 1000) + Repeat("<a>", MaxXmlNesting + 1), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        folder.Write("file.xml", c.text);
        const int before = log.Assertions("false");
        EXPECT_EQ(XmlNestingAllowed(folder.File("file.xml")), c.allowed);
        EXPECT_EQ(log.Assertions("false") - before, c.allowed ? 0 : 1);
    }
    EXPECT_EQ(log.Errors("Elements nest deeper than 256 in file '" + folder.File("file.xml") + "'!"), 3);
    // A file that cannot be read is left to the parser, which reports it as usual.
    EXPECT_TRUE(XmlNestingAllowed(folder.File("absent.xml")));
    // A folder is not: the parser would take its size for a length and fail to allocate it.
    std::filesystem::create_directory(folder.File("folder.xml"));
    EXPECT_FALSE(XmlNestingWithinLimit(folder.File("folder.xml")));
    EXPECT_FALSE(XmlNestingAllowed(folder.File("folder.xml")));
    EXPECT_EQ(log.Errors("'" + folder.File("folder.xml") + "' is a folder, not a file!"), 1);
}

} // namespace
