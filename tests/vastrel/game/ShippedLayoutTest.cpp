// The shipped screens keep every text they draw inside the 800 x 600 frame, measured in the baked
// fonts: level titles, the status line, the score, the hint panels and the menu's level line.
#include "LogCapture.h"
#include "RecordingDevice.h"
#include "frame/String.h"
#include "game/Board.h"
#include "game/GameWidget.h"
#include "game/HintTexts.h"
#include "game/LevelLoader.h"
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

TEST_F(ShippedLayoutTest, LevelTitlesFitBesideTheBoard)
{
    for (int index = 0; index < LevelLoader::LevelCount; ++index)
    {
        Board board;
        WideString name;
        ASSERT_TRUE(LevelLoader::LoadLevel(board, LevelLoader::Identifier(index), name));
        const WideString title = IntToWide(index + 1) + u". " + name;
        EXPECT_LE(gameX + 530 + Width("Cambria30", title), 796) << "level " << index + 1;
    }
}

TEST_F(ShippedLayoutTest, StatusLineAndNumbersFit)
{
    EXPECT_LE(gameX + Width("Cambria30", GameWidget::StatusLine(144)), 800);
    EXPECT_GE(gameX + gameWidth - 10 - Width("Cambria45", u"-9999"), gameX + 480) << "clear of the board";
}

TEST_F(ShippedLayoutTest, ResultPanelsFitTheFrame)
{
    // The longest level name, and the panel of the tenth level's completion.
    for (int phrase = 0; phrase < 8; ++phrase)
    {
        int widest = 0;
        for (const WideString& line : HintTexts::LevelCompleteLines(u"Механизм", 9, phrase))
            widest = std::max(widest, Width("Calibri18", line));
        EXPECT_LE(widest + 40, 800);
    }
    EXPECT_LE(Width("Calibri18", u"Перед тобой спокойная и несложная игра. По мере прохождения") + 40, 800);
}

TEST_F(ShippedLayoutTest, MenuKeyHelpFitsBetweenTheCornerPlates)
{
    // Above the bottom row of plates (41 high, to x = 121) and the caption below it, clear of the
    // plate stacked in the corner (to x = 41, y = 81), and under the exit button (from y = 96).
    const int width = Width("Calibri18", MenuWidget::KeyHelp);
    EXPECT_GE((800 - width) / 2, 41 + 10);
    EXPECT_GE(MenuWidget::KeyHelpY, 45);
    EXPECT_LE(MenuWidget::KeyHelpY + GetFont("Calibri18")->GetHeight(), 96);
}

} // namespace
