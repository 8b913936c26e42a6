// The shipped screens keep every text they draw inside the 800 x 600 frame, measured in the baked
// fonts, in every language the game has: level titles, the status line, the score and its labels,
// the hint panels and the menu's level line; and every character of every text is in each font
// that draws it.
#include "LogCapture.h"
#include "RecordingDevice.h"
#include "frame/String.h"
#include "frame/TextsClass.h"
#include "game/Board.h"
#include "game/GameWidget.h"
#include "game/HintTexts.h"
#include "game/LevelLoader.h"
#include "game/LevelsWidget.h"
#include "game/MenuWidget.h"
#include "resources/ResourceManagerClass.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <tinyxml.h>

using namespace Engine;
using namespace Game;

namespace
{

class ShippedLayoutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(VASTREL_RUN_DIR);
        ResourceManager = &resources;
        resources.LoadFonts("Fonts.xml");

        TiXmlDocument widgets;
        ASSERT_TRUE(widgets.LoadFile("Widgets.xml"));
        for (const TiXmlElement* top = widgets.RootElement()->FirstChildElement("Widget"); top != nullptr;
             top = top->NextSiblingElement("Widget"))
        {
            for (const TiXmlElement* child = top->FirstChildElement("Widget"); child != nullptr;
                 child = child->NextSiblingElement("Widget"))
            {
                if (child->Attribute("game") != nullptr)
                {
                    child->FirstChildElement("Position")->QueryIntAttribute("x", &gameX);
                    child->FirstChildElement("Position")->QueryIntAttribute("w", &gameWidth);
                }
            }
        }
        ASSERT_GT(gameWidth, 480) << "the game screen holds the board and the score beside it";
    }

    void TearDown() override
    {
        Texts().SetLanguage(TextsClass::SourceLanguage);
        ResourceManager = nullptr;
        std::filesystem::current_path(previous);
        EXPECT_EQ(log.Body(), "") << "a font or a character is missing";
    }

    int Width(const char* font, const WideString& text) { return GetFont(font)->Measure(text); }

    TestSupport::LogCapture log;
    TestSupport::RecordingDevice device;
    ResourceManagerClass resources;
    std::filesystem::path previous;
    int gameX = 0;
    int gameWidth = 0;
};

// The level names as the game shows them in the language set: their translations.
std::vector<WideString> ShownLevelNames()
{
    std::vector<WideString> names;
    for (int index = 0; index < LevelLoader::LevelCount; ++index)
    {
        Board board;
        WideString name;
        EXPECT_TRUE(LevelLoader::LoadLevel(board, LevelLoader::Identifier(index), name));
        names.push_back(Texts().Translate(std::string("level.") + LevelLoader::Identifier(index), name));
    }
    return names;
}

TEST_F(ShippedLayoutTest, LevelTitlesFitBesideTheBoard)
{
    for (const std::string& language : Texts().GetLanguages())
    {
        ASSERT_TRUE(Texts().SetLanguage(language));
        const std::vector<WideString> names = ShownLevelNames();
        for (int index = 0; index < LevelLoader::LevelCount; ++index)
        {
            const WideString title = IntToWide(index + 1) + u". " + names[static_cast<std::size_t>(index)];
            EXPECT_LE(gameX + 530 + Width("Cambria30", title), 796) << language << ", level " << index + 1;
        }
    }
}

TEST_F(ShippedLayoutTest, StatusLineAndNumbersFit)
{
    for (const std::string& language : Texts().GetLanguages())
    {
        ASSERT_TRUE(Texts().SetLanguage(language));
        for (int stones = 0; stones <= 144; ++stones)
            EXPECT_LE(gameX + Width("Cambria30", GameWidget::StatusLine(stones)), 800)
                << language << " " << stones;
        // The labels over the score and the moves, right-aligned as the numbers are.
        for (const char* label : {"screen.points", "screen.moves"})
            EXPECT_GE(gameX + gameWidth - 11 - Width("Cambria20", Texts().Get(label)), gameX + 480)
                << language;
        EXPECT_LE(365 + Width("Calibri18", TextsClass::Fill(Texts().Get("menu.level"), {u"10"})), 790)
            << language;
    }
    EXPECT_GE(gameX + gameWidth - 10 - Width("Cambria45", u"-9999"), gameX + 480) << "clear of the board";
}

TEST_F(ShippedLayoutTest, ResultPanelsFitTheFrame)
{
    for (const std::string& language : Texts().GetLanguages())
    {
        ASSERT_TRUE(Texts().SetLanguage(language));
        // Every level's name in the panel of the tenth level's completion, the longest panel.
        std::vector<std::vector<WideString>> panels = {
            HintTexts::WelcomeLines(), HintTexts::HoleLines(),  HintTexts::NegativeScoreLines(),
            HintTexts::PlatesLines(),  HintTexts::MouseLines(), HintTexts::LevelFailedLines()};
        for (const WideString& name : ShownLevelNames())
        {
            for (int phrase = 0; phrase < 8; ++phrase)
                panels.push_back(HintTexts::LevelCompleteLines(name, 9, phrase));
        }
        for (const auto& panel : panels)
        {
            int widest = 0;
            for (const WideString& line : panel)
                widest = std::max(widest, Width("Calibri18", line));
            EXPECT_LE(widest + 40, 800) << language << ": " << ToUtf8(panel.front());
            // As tall as the Russian welcome, the tallest panel: 13 lines.
            EXPECT_LE(panel.size(), 13u) << language << ": " << ToUtf8(panel.front());
        }
    }
    EXPECT_LE(Width("Calibri18", u"Перед тобой спокойная и несложная игра. По мере прохождения") + 40, 800);
}

TEST_F(ShippedLayoutTest, MenuKeyHelpFitsBetweenTheCornerPlates)
{
    // Above the bottom row of plates (41 high, to x = 121) and the caption below it, clear of the
    // plate stacked in the corner (to x = 41, y = 81), and under the exit button (from y = 80).
    for (const std::string& language : Texts().GetLanguages())
    {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Texts().SetLanguage(language));
        const int width = Width("Calibri18", MenuWidget::KeyHelp());
        EXPECT_GE((800 - width) / 2, 41 + 10);
    }
    Texts().SetLanguage(TextsClass::SourceLanguage);
    EXPECT_GE(MenuWidget::KeyHelpY, 45);
    EXPECT_LE(MenuWidget::KeyHelpY + GetFont("Calibri18")->GetHeight(), 80);
}

// The levels screen's tiles hold their texts with the widest numbers a record can have, the
// title and the key help fit the frame, and the reset question and its answers fit their panel.
TEST_F(ShippedLayoutTest, LevelsScreenAndResetQuestionFit)
{
    const int inside = LevelsWidget::TileRect(0).w - 2 * LevelsWidget::TextInset;
    const auto filled = [](const char* key, int value)
    { return Texts().Fill(Texts().Get(key), {IntToWide(value)}); };
    for (const std::string& language : Texts().GetLanguages())
    {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Texts().SetLanguage(language));
        for (const WideString& name : ShownLevelNames())
            EXPECT_LE(Width("Calibri18", name), inside) << ToUtf8(name);
        for (const WideString& line :
             {filled("levels.score", -999), filled("levels.turns", 60), filled("levels.par", 60),
              filled("levels.hints", 99), Texts().Get("levels.locked")})
            EXPECT_LE(Width("Calibri18", line), inside) << ToUtf8(line);
        EXPECT_LE(Width("Cambria30", Texts().Get("levels.title")), 800);
        EXPECT_LE(Width("Calibri18", Texts().Get("levels.keys")), 800 - 2 * 130)
            << "clear of the back button";
        EXPECT_LE(Width("Calibri18", Texts().Get("confirm.reset")) + 40, 400);
        for (const char* answer : {"confirm.yes", "confirm.no"})
            EXPECT_LE(Width("Cambria30", Texts().Get(answer)) + 20, 120) << answer;
    }
}

TEST_F(ShippedLayoutTest, EveryCharacterOfEveryLanguageIsInItsFonts)
{
    // The notes of the Russian file name the fonts of each text; a character a font lacks is
    // logged as the text is measured, and the log must stay empty.
    const PoFile* reference = Texts().GetFile(TextsClass::SourceLanguage);
    ASSERT_NE(reference, nullptr);
    int measured = 0;
    for (const std::string& language : Texts().GetLanguages())
    {
        for (const PoFile::Entry& entry : reference->GetEntries())
        {
            const PoFile::Entry* own = Texts().GetFile(language)->Find(entry.Key);
            ASSERT_NE(own, nullptr) << language << ": " << entry.Key;
            for (const std::string& note : entry.Notes)
            {
                if (note.compare(0, 6, "font: ") != 0)
                    continue;
                for (const std::string& font : SplitString(note.substr(6), " "))
                {
                    ASSERT_NE(GetFont(font), nullptr) << font;
                    for (const std::string& text : own->Texts)
                    {
                        for (const std::string& line : SplitString(text, "\n"))
                        {
                            GetFont(font)->Measure(ToWide(line));
                            ++measured;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(measured, 100);
}

} // namespace
