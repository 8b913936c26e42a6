/*
 * Checks the text helpers (splitting, extensions, numbers, UTF-8 and UTF-16) and then the reading
 * of XML: attributes, the nesting limit and whole files. Expected results include what is logged,
 * since several helpers return a fallback value and report the bad input through an assertion or
 * an error. For files, ReadXmlFile returns a result without logging, while LoadXmlFile reports the
 * failure, so the tests run both on the same file and count the messages.
 */
#include "frame/String.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "frame/FileSystem.h"
#include "frame/XmlFile.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <tinyxml.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace Engine;

namespace
{

struct SplitCase
{
    const char* text;
    const char* separator;
    std::vector<std::string> pieces;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SplitCase; without it a failing case would be printed as raw bytes.
void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << '"' << c.text << "\" split on \"" << c.separator << '"';
}

// Empty, but TEST_P needs a fixture class that carries the parameter type.
class SplitStringTest : public testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitStringTest, KeepsOnlyNonEmptyPiecesInOrder)
{
    EXPECT_EQ(SplitString(GetParam().text, GetParam().separator), GetParam().pieces);
}

// The separator is matched as a whole and not as a set of characters: "a:b::c" keeps its single
// colon. Doubled, leading and trailing separators leave empty pieces, which are dropped, so "::"
// alone gives no pieces at all.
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
    // The last dot counts wherever it stands in the path, a folder's name included, and everything
    // after it goes.
    EXPECT_EQ(ChangeExtension("data.v2/Tahoma14", "png"), "data.png");
    EXPECT_EQ(ChangeExtension("name.", "png"), "name.png");
    EXPECT_EQ(log.Assertions("false"), 0);

    // Without a dot nothing of the name is kept: the result is the bare extension, and one
    // assertion is logged.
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
    // One assertion for each of the six texts above; a text added to that list raises this number.
    EXPECT_EQ(log.Assertions("false"), 6);
    EXPECT_EQ(BoolToString(true), "true");
    EXPECT_EQ(BoolToString(false), "false");
}

TEST(IntToText, FormatsDecimal)
{
    EXPECT_EQ(IntToString(-30), "-30");
    EXPECT_EQ(IntToString(0), "0");
    EXPECT_EQ(IntToWide(2147483647), u"2147483647");
    // Written as a subtraction because 2147483648 does not fit an int, so the literal with a minus
    // sign would have a wider type.
    EXPECT_EQ(IntToWide(-2147483647 - 1), u"-2147483648");
}

TEST(ToWide, DecodesUtf8ToUtf16Units)
{
    TestSupport::LogCapture log;
    EXPECT_EQ(ToWide("Осьминог"), u"Осьминог");
    // Eight letters of two bytes each: the size counts UTF-16 units, not the 16 bytes of input.
    EXPECT_EQ(ToWide("Осьминог").size(), 8u);
    EXPECT_EQ(ToWide("«Уровень 2.» – …"), u"«Уровень 2.» – …");
    // A character above U+FFFF becomes a surrogate pair: 0x1F642 - 0x10000 = 0xF642, whose upper
    // ten bits 0x3D give 0xD83D and lower ten bits 0x242 give 0xDE42. The extra parentheses keep
    // the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(ToWide("a\xF0\x9F\x99\x82"), (std::u16string{u'a', 0xD83D, 0xDE42}));
    EXPECT_EQ(ToWide(""), u"");
    EXPECT_EQ(log.Body(), "") << "an empty text converts without a log line";
}

TEST(ToWide, ReportsTextThatIsNotUtf8AndGivesEmpty)
{
    // In order: a byte that UTF-8 never uses, a sequence cut short, an overlong form, an encoded
    // surrogate, a value above U+10FFFF and a continuation byte with no start. One bad byte voids
    // the whole text: "abc" before the cut sequence is not kept.
    const char* invalid[] = {"\xFF", "abc\xD0", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80x"};
    for (const char* text : invalid)
    {
        // Made anew for each text, so that the counts of 1 below belong to that text alone.
        TestSupport::LogCapture log;
        EXPECT_EQ(ToWide(text), u"") << text;
        EXPECT_EQ(log.Errors(std::string("Unable to convert std::string '") + text + "' to std::wstring!"),
                  1);
        EXPECT_EQ(log.Assertions("false"), 1);
    }
}

TEST(ToUtf8, EncodesWhatToWideDecodesAndReplacesUnpairedSurrogates)
{
    for (const std::string text : {"", "Level 01", "Уровень «Начало» – ё", "\xF0\x9F\x8E\xB2 \xE2\x82\xAC"})
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(ToUtf8(ToWide(text)), text);
    }
    // A high surrogate with no low one after it becomes U+FFFD, and the "b" that follows is kept.
    // The expected literal is in two parts because "\xBDb" would be read as one longer hex escape.
    EXPECT_EQ(ToUtf8(std::u16string(u"a") + char16_t(0xD83C) + u"b"), "a\xEF\xBF\xBD"
                                                                      "b");
    // The other two unpaired forms: a low surrogate with nothing before it, and a high one at the
    // end of the text, where no next unit may be read.
    EXPECT_EQ(ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
    EXPECT_EQ(ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(ToWide, LegacyCodePageIsWindows1251)
{
    // The second argument false turns from UTF-8 to the one-byte code page; as UTF-8 these bytes
    // would be refused.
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
    // The default is for absent attributes only: a present but unknown word gives false, although
    // the default here is true, and logs an assertion.
    EXPECT_FALSE(ReadBoolAttribute(&element, "word", true));
    EXPECT_EQ(log.Assertions("false"), 1);

    // Numbers are read as far as they go: " -2x" skips the space and stops at "x", and "abc" holds
    // no digits, so it gives 0 and not the default 7.
    EXPECT_EQ(ReadIntAttribute(&element, "count", 7), -2);
    EXPECT_EQ(ReadIntAttribute(&element, "text", 7), 0);
    EXPECT_EQ(ReadIntAttribute(&element, "missing", 7), 7);
    element.SetAttribute("big", "99999999999");
    element.SetAttribute("small", "-2147483649");
    // Values beyond the range of int stop at its nearest end instead of wrapping round.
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
    // The rows with 1000 repeats are far over the limit if anything in them is wrongly counted as
    // open. The quoted "/>" must not end its tag, and stray closing tags must not take the count
    // below zero, or the 1000 of them would make room for elements nested too deep.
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
        EXPECT_EQ(XmlNestingWithinLimit(c.text), c.allowed);
        folder.Write("file.xml", c.text);
        // The log lasts for the whole loop, so each row is judged by the difference it makes.
        const int before = log.Assertions("false");
        TiXmlDocument document;
        LoadXmlFile(folder.File("file.xml"), document);
        EXPECT_EQ(log.Assertions("false") - before, c.allowed ? 0 : 1);
        if (!c.allowed)
        {
            EXPECT_EQ(document.RootElement(), nullptr) << "nothing of a file nested too deep is parsed";
        }
    }
    // Three rows are refused, all under the same file name. The 256 is written out in the text, so
    // it has to change together with MaxXmlNesting.
    EXPECT_EQ(log.Errors("Elements nest deeper than 256 in file '" + folder.File("file.xml") + "'!"), 3);
}

// The one reader gives what TinyXML's own LoadFile gives, for every kind of file a loader meets.
TEST(XmlFile, ReadsWhatLoadFileReads)
{
    TestSupport::LogCapture log;
    TestSupport::TempFolder folder;
    struct Case
    {
        const char* what;
        std::string text;
        XmlFileResult result;
    };
    // Texts with a NUL inside need their length given, as a plain literal would end at the NUL: 4
    // bytes, the NUL and 4 more make 9. The broken tail after it shows that parsing stops there.
    const Case cases[] = {
        {"plain", "<a x=\"1\"><b>text</b></a>", XmlFileResult::Parsed},
        {"CR LF line ends", "<a>\r\n<b>one\r\ntwo</b>\r\n</a>\r\n", XmlFileResult::Parsed},
        {"lone CR line ends", "<a>\r<b>one\rtwo</b>\r</a>", XmlFileResult::Parsed},
        {"byte order mark", "\xEF\xBB\xBF<a><b>\xD0\xAF</b></a>", XmlFileResult::Parsed},
        {"a NUL ends the text", std::string("<a/>\0<b><", 9), XmlFileResult::Parsed},
        {"CR, CR LF and CR before a NUL", std::string("<a>\r\r\n<b>x</b>\r\n\r</a>\r\0\n<c/>", 28),
         XmlFileResult::Parsed},
        {"CR as the last byte", "<a>one\rtwo</a>\r", XmlFileResult::Parsed},
        {"empty", "", XmlFileResult::Broken},
        {"only spaces", "  \n", XmlFileResult::Broken},
        {"broken", "<a><b></a>", XmlFileResult::Broken},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        folder.Write("file.xml", c.text);
        TiXmlDocument read;
        EXPECT_EQ(ReadXmlFile(folder.File("file.xml"), read), c.result);
        TiXmlDocument loaded;
        EXPECT_EQ(loaded.LoadFile(folder.File("file.xml")), c.result == XmlFileResult::Parsed);
        // Failures must match as well, so the error numbers are compared for broken files too.
        EXPECT_EQ(read.ErrorId(), loaded.ErrorId());
        // TinyXML keeps the file's name as the document's value, so the reader has to set it as
        // LoadFile does.
        EXPECT_STREQ(read.Value(), loaded.Value());
        // Printing both trees compares all their elements, attributes and texts at once, including
        // whatever a broken file left behind.
        TiXmlPrinter readText;
        read.Accept(&readText);
        TiXmlPrinter loadedText;
        loaded.Accept(&loadedText);
        EXPECT_EQ(std::string(readText.CStr()), std::string(loadedText.CStr()));
    }
    TiXmlDocument missing;
    EXPECT_EQ(ReadXmlFile(folder.File("absent.xml"), missing), XmlFileResult::Missing);
    TiXmlDocument missingLoaded;
    EXPECT_FALSE(missingLoaded.LoadFile(folder.File("absent.xml")));
    EXPECT_EQ(missing.ErrorId(), missingLoaded.ErrorId());
    // A folder is refused before it is read: TinyXML would take its size for a length.
    std::filesystem::create_directory(folder.File("folder.xml"));
    TiXmlDocument notAFile;
    EXPECT_EQ(ReadXmlFile(folder.File("folder.xml"), notAFile), XmlFileResult::Folder);
    EXPECT_EQ(log.Assertions("false"), 0) << "the reader itself is silent";
    // The same refusal through LoadXmlFile is reported, and the caller gets false.
    EXPECT_FALSE(LoadXmlFile(folder.File("folder.xml"), notAFile));
    EXPECT_EQ(log.Errors("'" + folder.File("folder.xml") + "' is a folder, not a file!"), 1);
}

#ifndef _WIN32
// Only regular files are read, within a size limit, and a failed read is an error, never a short
// file: a pipe named like a data file does not stop the program, a link to a device does not
// feed it without end. Each kind is reported once by the loaders' reader.
TEST(XmlFile, ReadsRegularFilesOnlyWithinALimit)
{
    TestSupport::LogCapture log;
    TestSupport::TempFolder folder;
    // A plain open of a pipe for reading waits for a writer, and there is none here, so a reader
    // that did not check the kind of file first would hang this test.
    ASSERT_EQ(mkfifo(folder.File("pipe.xml").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", folder.File("zero.xml"));
    std::filesystem::create_symlink("/proc/self/mem", folder.File("failing.xml")); // every read fails
    // The spaces alone fill the limit, and the two tags take the file 7 bytes over it.
    folder.Write("large.xml", "<a>" + std::string(MaxXmlFileSize, ' ') + "</a>");
    struct Case
    {
        const char* name;
        XmlFileResult result;
        std::string report;
    };
    const Case cases[] = {
        {"pipe.xml", XmlFileResult::NotAFile, "'" + folder.File("pipe.xml") + "' is not a regular file!"},
        {"zero.xml", XmlFileResult::NotAFile, "'" + folder.File("zero.xml") + "' is not a regular file!"},
        {"failing.xml", XmlFileResult::Unreadable,
         "Unable to read file '" + folder.File("failing.xml") + "': Input/output error!"},
        {"large.xml", XmlFileResult::TooLarge,
         "File '" + folder.File("large.xml") + "' is larger than " + std::to_string(MaxXmlFileSize) +
             " bytes!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TiXmlDocument read;
        int error = 0;
        EXPECT_EQ(ReadXmlFile(folder.File(c.name), read, &error), c.result);
        // The system's error number is handed out only when a read failed; the other refusals
        // leave 0.
        EXPECT_EQ(error, c.result == XmlFileResult::Unreadable ? EIO : 0);
        TiXmlDocument loaded;
        EXPECT_EQ(LoadXmlFile(folder.File(c.name), loaded), c.result == XmlFileResult::Parsed);
        if (!c.report.empty())
        {
            // The file was read twice, by ReadXmlFile and by LoadXmlFile, so a count of 1 also
            // shows that the first stayed silent.
            EXPECT_EQ(log.Errors(c.report), 1);
        }
    }
    // One for each row, all from LoadXmlFile.
    EXPECT_EQ(log.Assertions("false"), 4);

    // The limit itself is allowed.
    folder.Write("ten.xml", "<a>    </a>");
    std::string bytes;
    int error = 0;
    // The file has 3 + 4 + 4 = 11 bytes, so a limit of 11 just admits it and 10 does not.
    EXPECT_EQ(ReadDataFile(folder.File("ten.xml"), 11, bytes, error), FileReadResult::Read);
    EXPECT_EQ(bytes, "<a>    </a>");
    EXPECT_EQ(ReadDataFile(folder.File("ten.xml"), 10, bytes, error), FileReadResult::TooLarge);
    // A refusal empties the buffer: the bytes of the successful read before it must not pass for
    // this one's.
    EXPECT_EQ(bytes, "");
}
#endif

} // namespace
