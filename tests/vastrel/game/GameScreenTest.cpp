#include "ScreenFixture.h"
#include "ScriptedPlatform.h"
#include "frame/Math.h"
#include "frame/OpenGLClass.h"
#include "frame/TextsClass.h"
#include "frame/VirtualKey.h"
#include "game/ConfirmWidget.h"
#include "game/HintTexts.h"
#include "game/LevelLoader.h"
#include "game/LevelSolver.h"
#include "game/LevelsWidget.h"
#include "game/MenuWidget.h"
#include "game/PlayerRecords.h"
#include "widgets/WidgetButton.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <tinyxml.h>

using namespace Engine;
using namespace Game;
using TestSupport::RecordingDevice;
using TestSupport::ScreenFixture;

namespace
{

// Rows, top row first. A stone right above the yellow cell: won within the first second.
const std::vector<std::string> QuickWin = {"", "", "", "", "", "", "", "", "", "", "     S", "     *"};
// A stone right above a hole: lost at once.
const std::vector<std::string> QuickLoss = {"", "", "", "", "", "", "", "", "", "", "     S", ""};
// A stone shut in a walled box: it can never leave, whatever the turns.
const std::vector<std::string> Idle = {"", "", "", "", "", "", "", "", "0000", "0S.0", "0..0", "0000"};

class GameScreenTest : public ScreenFixture
{
protected:
    // Player.xml with the given elements (name and value); the others are left to their defaults.
    void PlayerFile(const std::vector<std::pair<std::string, std::string>>& values)
    {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n<Settings>\n";
        for (const auto& [name, value] : values)
            text += "    <" + name + " value=\"" + value + "\" />\n";
        Folder.Write("Player.xml", text + "</Settings>\n");
    }
    // Every tutorial hint already seen, at the given level.
    void SeenEverything(int levelIndex = 0)
    {
        PlayerFile({{"FirstRun", "false"},
                    {"LevelIndex", std::to_string(levelIndex)},
                    {"FirstLost", "false"},
                    {"FirstMinusScore", "false"},
                    {"FirstMouse", "false"},
                    {"FirstPlate", "false"}});
    }

    void Start()
    {
        LoadScreens();
        PressButton("menu::start");
    }

    Board& TheBoard() { return GameScreen().GetBoard(); }
    // Runs frames until the board is idle: no turn, nothing falling, nothing about to fall, and a
    // fall step has looked at the board since the last turn.
    bool WaitUntilIdle()
    {
        return RunUntil(
            [&]
            {
                if (TheBoard().GetState() != GameState::StateNormal || !TheBoard().IsSettled() ||
                    !TheBoard().HasFallenSinceTurn())
                    return false;
                for (const auto& block : TheBoard().GetBlocks())
                {
                    const Cell* below = block->CurrentCell->Position.y > 0
                                            ? &TheBoard().CellAt(block->CurrentCell->Position.x,
                                                                 block->CurrentCell->Position.y - 1)
                                            : nullptr;
                    if (below != nullptr && below->Kind != CellKind::Wall && below->CurrentBlock == nullptr)
                        return false;
                }
                return true;
            });
    }
};

TEST_F(GameScreenTest, WelcomeHintComesFirstAndTheBoardWaitsForIt)
{
    WriteLevels({{"01", "Первый", QuickWin}});
    Start();
    ASSERT_EQ(Manager.GetStack().back(), Find("main"));
    EXPECT_TRUE(HintOpen()) << "the first update after the start shows the welcome hint";
    EXPECT_EQ(Hint().GetLines().size(), 13u);
    EXPECT_EQ(Hint().GetLines().front(), u"Добро пожаловать в Vastrel!");
    EXPECT_EQ(Hint().GetHeight(), 235);
    EXPECT_EQ(Hint().GetPosition(), Point((800 - Hint().GetWidth()) / 2, (600 - 235) / 2));
    EXPECT_FALSE(GameScreen().GetProgress().FirstRun);
    EXPECT_EQ(TheBoard().GetState(), GameState::StateHint);

    const Block* stone = TheBoard().GetBlocks().front().get();
    for (int i = 0; i < 120; ++i)
        Frame();
    EXPECT_EQ(stone->State, BlockState::Resting) << "nothing falls while the hint is open";
    CloseHint();
    EXPECT_EQ(TheBoard().GetState(), GameState::StateNormal);
    ASSERT_TRUE(RunUntil([&] { return TheBoard().GetStonesLeft() == 0; }));
}

TEST_F(GameScreenTest, HintPanelTakesPressesOnlyAfterAQuarterSecondFullyOpen)
{
    WriteLevels({{"01", "Первый", Idle}});
    Start();
    ASSERT_TRUE(RunUntil([&] { return Hint().GetState() == HintState::HintShown; }));
    EXPECT_EQ(Hint().GetFade(), 1.0f);
    for (int i = 0; i < 12; ++i)
        Frame(); // 0.2 s
    Manager.OnMouseDown(Point(400, 300), 0);
    Manager.OnMouseUp(Point(400, 300));
    EXPECT_EQ(Hint().GetState(), HintState::HintShown);
    for (int i = 0; i < 6; ++i)
        Frame(); // 0.3 s
    Manager.OnMouseDown(Point(400, 300), 2);
    Manager.OnMouseUp(Point(400, 300));
    EXPECT_EQ(Hint().GetState(), HintState::HintClosing);

    // While it fades out it still counts as open, and the board stays frozen.
    int closingFrames = 0;
    while (Hint().GetState() == HintState::HintClosing)
    {
        EXPECT_TRUE(HintOpen());
        EXPECT_EQ(TheBoard().GetState(), GameState::StateHint);
        Frame();
        ++closingFrames;
    }
    EXPECT_EQ(closingFrames, 24) << "0.4 s";
    EXPECT_EQ(TheBoard().GetState(), GameState::StateHint) << "carried on only in the panel's next update";
    Frame();
    EXPECT_EQ(TheBoard().GetState(), GameState::StateNormal);
    EXPECT_FALSE(Hint().IsVisible());
}

TEST_F(GameScreenTest, FirstPressOnTheBoardOpensTheMouseHintThenPressesRotate)
{
    WriteLevels({{"01", "Первый", Idle}});
    Start();
    CloseHint();
    ASSERT_TRUE(RunUntil([&] { return TheBoard().IsSettled(); }));

    Manager.OnMouseDown(Point(200, 200), 0);
    Manager.OnMouseUp(Point(200, 200));
    EXPECT_TRUE(HintOpen());
    EXPECT_EQ(Hint().GetLines(),
              (std::vector<std::u16string>{u"Забыл сказать! Клик левой кнопкой, аналогичен",
                                           u"кнопке «Налево», а правой – кнопке «Направо»."}));
    EXPECT_EQ(TheBoard().GetMoves(), 0) << "that press does not rotate";
    EXPECT_FALSE(GameScreen().GetProgress().FirstMouse);
    CloseHint();

    struct Case
    {
        int button;
        float direction; // sign of the rotation in progress: clockwise turns negative
    };
    const Case cases[] = {{0, -1.0f}, {1, 1.0f}, {2, 1.0f}};
    int moves = 0;
    for (const Case& c : cases)
    {
        ASSERT_TRUE(WaitUntilIdle());
        Manager.OnMouseDown(Point(200, 200), c.button);
        Manager.OnMouseUp(Point(200, 200));
        EXPECT_EQ(TheBoard().GetMoves(), ++moves);
        Frame();
        EXPECT_EQ(Sign(TheBoard().GetRotation()), c.direction) << c.button;

        // During the turn further presses do nothing.
        Manager.OnMouseDown(Point(200, 200), 0);
        Manager.OnMouseUp(Point(200, 200));
        EXPECT_EQ(TheBoard().GetMoves(), moves);
    }
}

TEST_F(GameScreenTest, PressesWhileBlocksFallDoNothing)
{
    SeenEverything();
    WriteLevels({{"01", "Первый", {"     S", ".....", ".....", "", "", "", "", "", "", "", "", "     *"}}});
    Start();
    Frame();
    ASSERT_FALSE(TheBoard().IsSettled());
    Manager.OnMouseDown(Point(200, 200), 0);
    Manager.OnMouseUp(Point(200, 200));
    EXPECT_EQ(TheBoard().GetMoves(), 0);
    GameScreen().HandleMessage(WidgetMessage("Rotate", true));
    EXPECT_EQ(TheBoard().GetMoves(), 0);
}

TEST_F(GameScreenTest, RotateButtonsNeverOpenTheMouseHint)
{
    WriteLevels({{"01", "Первый", Idle}});
    Start();
    CloseHint();
    ASSERT_TRUE(RunUntil([&] { return TheBoard().IsSettled(); }));
    PressButton("main::left");
    EXPECT_FALSE(HintOpen());
    EXPECT_EQ(TheBoard().GetMoves(), 1);
    Frame(); // the button raised its event after the game screen's update
    EXPECT_LT(TheBoard().GetRotation(), 0.0f);
    ASSERT_TRUE(WaitUntilIdle());
    PressButton("main::right");
    EXPECT_EQ(TheBoard().GetMoves(), 2);
    Frame();
    EXPECT_GT(TheBoard().GetRotation(), 0.0f);
    EXPECT_TRUE(GameScreen().GetProgress().FirstMouse);
}

// A key as the window delivers it: press, one frame (the button it presses raises its event in the
// widget manager's update), release.
class KeyScreenTest : public GameScreenTest
{
protected:
    void Key(int key)
    {
        Manager.OnKeyDown(key);
        Frame();
        Manager.OnKeyUp(key);
    }
    bool Enabled(const char* path) { return static_cast<WidgetButton*>(Find(path))->IsEnabled(); }
    // Frames, a millisecond apart, until the hint has answered: its search runs on a thread of its
    // own, which a loaded machine may keep waiting for a while.
    bool WaitForHint(int hintsBefore)
    {
        for (int i = 0; i < 20000; ++i)
        {
            Frame();
            if (GameScreen().GetHintsUsed() > hintsBefore)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
};

TEST_F(KeyScreenTest, ArrowsTurnOncePerPressAndUndoRedoAndReplayAreStepsOfTheHistory)
{
    SeenEverything();
    WriteLevels({{"01", "Первый", Idle}});
    Start();
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_FALSE(Enabled("main::undo"));
    EXPECT_FALSE(Enabled("main::redo"));

    Manager.OnKeyDown(VirtualKey::Left);
    Frame();
    Manager.OnKeyDown(VirtualKey::Left); // the platform's repeats of the held key
    Manager.OnKeyDown(VirtualKey::Left);
    Frame();
    Manager.OnKeyUp(VirtualKey::Left);
    EXPECT_EQ(TheBoard().GetMoves(), 1);
    EXPECT_LT(TheBoard().GetRotation(), 0.0f) << "Left turns clockwise, as the left round arrow";
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_TRUE(Enabled("main::undo"));
    Key(VirtualKey::Right);
    ASSERT_TRUE(WaitUntilIdle());
    ASSERT_EQ(TheBoard().GetMoves(), 2);

    Key('Z');
    EXPECT_EQ(TheBoard().GetMoves(), 1);
    Frame();
    EXPECT_TRUE(Enabled("main::redo"));
    Key(VirtualKey::Back);
    EXPECT_EQ(TheBoard().GetMoves(), 0);
    Key('U');
    EXPECT_EQ(TheBoard().GetMoves(), 0) << "nothing before the first turn";
    Key('Y');
    EXPECT_EQ(TheBoard().GetMoves(), 1);
    Manager.OnKeyDown(VirtualKey::Shift);
    Key('Z'); // Ctrl+Shift+Z, and Shift+Z
    Manager.OnKeyUp(VirtualKey::Shift);
    EXPECT_EQ(TheBoard().GetMoves(), 2);

    Key(VirtualKey::F5); // the level again, one more step
    EXPECT_EQ(TheBoard().GetMoves(), 0);
    ASSERT_TRUE(WaitUntilIdle());
    Key('Z');
    EXPECT_EQ(TheBoard().GetMoves(), 2) << "undo takes back the restart";
    Key('R');
    ASSERT_TRUE(WaitUntilIdle());
    Key(VirtualKey::Left);
    ASSERT_TRUE(WaitUntilIdle());
    Frame();
    EXPECT_FALSE(Enabled("main::redo"));
    Key('Y');
    EXPECT_EQ(TheBoard().GetMoves(), 1) << "the new turn dropped the redo steps";

    Key(VirtualKey::Escape);
    Frame();
    EXPECT_EQ(Manager.GetStack().back()->GetName(), "menu");
}

TEST_F(KeyScreenTest, UndoPressedDuringATurnActsOnceTheBoardHasSettled)
{
    SeenEverything();
    WriteLevels({{"01", "Первый", Idle}});
    Start();
    ASSERT_TRUE(WaitUntilIdle());
    Key(VirtualKey::Left);
    ASSERT_EQ(TheBoard().GetState(), GameState::StateRotating);
    Key('Z');
    EXPECT_EQ(TheBoard().GetMoves(), 1) << "the turn plays out first";
    ASSERT_TRUE(RunUntil([&] { return TheBoard().GetMoves() == 0; }));
    EXPECT_EQ(TheBoard().GetState(), GameState::StateNormal);
}

TEST_F(KeyScreenTest, PanelClosesOnSpaceOrEnterUnderTheQuarterSecondRuleAndTakesNoOtherKey)
{
    WriteLevels({{"01", "Первый", Idle}});
    Start();
    ASSERT_TRUE(HintOpen());
    ASSERT_TRUE(RunUntil([&] { return Hint().GetState() == HintState::HintShown; }));
    Key(VirtualKey::Space);
    EXPECT_EQ(Hint().GetState(), HintState::HintShown) << "too early";
    Key(VirtualKey::Escape);
    Key(VirtualKey::Left);
    EXPECT_EQ(Manager.GetStack().back()->GetName(), "main");
    for (int i = 0; i < 20; ++i)
        Frame();
    Key(VirtualKey::Return);
    EXPECT_EQ(Hint().GetState(), HintState::HintClosing);
    EXPECT_EQ(TheBoard().GetMoves(), 0);
}

TEST_F(KeyScreenTest, UndoIsRefusedOnceTheLevelIsDecided)
{
    SeenEverything();
    WriteLevels({{"01", "Первый", {"", "", "", "", "", "", "", "", "", "", "00000", "0S.*0"}},
                 {"02", "Второй", Idle}});
    Start();
    ASSERT_TRUE(WaitUntilIdle());
    Key(VirtualKey::Left);
    Key('Z'); // during the turn that decides the level: dropped once it has
    ASSERT_TRUE(RunUntil([&] { return TheBoard().GetStonesLeft() == 0; }));
    Frame();
    EXPECT_FALSE(Enabled("main::undo"));
    Key('Z');
    ASSERT_TRUE(RunUntil([&] { return HintOpen(); }));
    EXPECT_EQ(TheBoard().GetMoves(), 1);
    EXPECT_TRUE(TheBoard().IsWon());
}

// The level saved in the player file; -1 when the file or the element is missing.
int SavedLevel(const TestSupport::TempFolder& folder)
{
    TiXmlDocument document;
    if (!document.LoadFile(folder.File("Player.xml").c_str()) || document.RootElement() == nullptr)
        return -1;
    const TiXmlElement* element = document.RootElement()->FirstChildElement("LevelIndex");
    int value = -1;
    return element != nullptr && element->QueryIntAttribute("value", &value) == TIXML_SUCCESS ? value : -1;
}

// A won level is on disk from the frame its last stone leaves the board, before the score has
// counted up or the panel has opened; whatever the player does next keeps it. Each path starts
// the same way: level 1 won by one turn, the effects still playing.
TEST_F(KeyScreenTest, AWinIsOnDiskFromTheMomentItIsDecided)
{
    struct Path
    {
        const char* Name;
        std::function<void()> Act;
        int ShownLevel; // the level on the board afterwards; -1 for the menu or no screens
    };
    const std::vector<Path> paths = {
        {"a kill: nothing more happens", [] {}, 0},
        {"R replays the won level", [&] { Key('R'); }, 0},
        {"Escape goes to the menu", [&] { Key(VirtualKey::Escape); }, -1},
        {"undo is refused", [&] { Key('Z'); }, 0},
        {"the round arrow turns nothing", [&] { PressButton("main::left"); }, 0},
        {"the window closes", [&] { Manager.Clear(); }, -1},
        {"the window closes with the panel open",
         [&]
         {
             ASSERT_TRUE(RunUntil([&] { return HintOpen(); }));
             Manager.Clear();
         },
         -1},
    };
    for (const Path& path : paths)
    {
        Manager.Clear();
        SeenEverything();
        WriteLevels({{"01", "Первый", {"", "", "", "", "", "", "", "", "", "", "00000", "0S.*0"}},
                     {"02", "Второй", Idle}});
        Start();
        ASSERT_TRUE(WaitUntilIdle()) << path.Name;
        Key(VirtualKey::Left);
        ASSERT_TRUE(RunUntil([&] { return TheBoard().GetStonesLeft() == 0; })) << path.Name;
        ASSERT_FALSE(TheBoard().EffectsDone()) << path.Name << ": the score still counts";
        EXPECT_EQ(SavedLevel(Folder), 1) << path.Name << ": saved in the frame the win was decided";

        path.Act();
        EXPECT_EQ(SavedLevel(Folder), 1) << path.Name;
        if (Manager.GetStack().empty())
            continue;
        if (path.ShownLevel >= 0)
        {
            EXPECT_EQ(GameScreen().GetLevelIndex(), path.ShownLevel) << path.Name;
            Key(VirtualKey::Escape);
        }
        ASSERT_EQ(Manager.GetStack().back()->GetName(), "menu") << path.Name;
        EXPECT_EQ(Find("main::game")->GetProperty(WidgetMessage("Level")).IntValue, 1)
            << path.Name << ": the menu names the next level";
        PressButton("menu::start");
        EXPECT_EQ(GameScreen().GetLevelName(), u"Второй") << path.Name;
        EXPECT_EQ(SavedLevel(Folder), 1) << path.Name;
    }
}

// Where the progress and the records stand after a win, depending on which level was won: the
// progress moves on only from the level it names (round after the last), the furthest level
// reached never moves back, and a reset clears both. Every level wins without a turn.
TEST_F(KeyScreenTest, AWinMovesTheProgressOnlyFromItsOwnLevelAndTheRecordsNeverBack)
{
    struct Case
    {
        const char* What;
        int SavedLevel;      // Player.xml's level
        int RecordsFurthest; // the records' furthest level, -1 for no file
        int Played;          // -1: «Начать»; else the level chosen
        bool PlayAgain;      // then the player's restart of the won level, won again
        int Progress;        // Player.xml's level afterwards
        int Furthest;        // the records' furthest level afterwards
        int NextOnBoard;     // the level on the board once the result panel has closed
    };
    const std::vector<Case> cases = {
        {"the current level from the menu", 3, 3, -1, false, 4, 4, 4},
        {"an earlier level leaves the progress", 3, 3, 1, false, 3, 3, 2},
        {"an earlier level won twice", 3, 3, 1, true, 3, 3, 2},
        {"the current level chosen on the levels screen", 3, 3, 3, false, 4, 4, 4},
        {"the current level played again after its win", 3, 3, -1, true, 4, 4, 4},
        {"the last level goes round; every level stays open", 9, 9, -1, false, 0, 9, 0},
        {"after going round, a later level leaves the progress", 0, 9, 6, false, 0, 9, 7},
        {"without a records file the progress counts as reached", 5, -1, 2, false, 5, 5, 3},
    };
    std::vector<Level> levels;
    for (int index = 0; index < LevelLoader::LevelCount; ++index)
        levels.push_back({LevelLoader::Identifier(index), "Уровень", QuickWin});
    for (const Case& test : cases)
    {
        Manager.Clear();
        std::filesystem::remove(Folder.File(PlayerRecords::FileName));
        SeenEverything(test.SavedLevel);
        if (test.RecordsFurthest >= 0)
            Folder.Write(PlayerRecords::FileName, "<Records><Furthest value=\"" +
                                                      std::to_string(test.RecordsFurthest) +
                                                      "\"/></Records>");
        WriteLevels(levels);
        LoadScreens();
        PressButton("menu::start");
        if (test.Played >= 0)
            GameScreen().HandleMessage(WidgetMessage("Play", test.Played));
        const int played = test.Played >= 0 ? test.Played : test.SavedLevel;
        ASSERT_TRUE(RunUntil([&] { return TheBoard().IsWinDecided(); })) << test.What;
        if (test.PlayAgain)
        {
            Key('R');
            ASSERT_EQ(GameScreen().GetLevelIndex(), played) << test.What;
            ASSERT_TRUE(RunUntil([&] { return TheBoard().IsWinDecided(); })) << test.What;
        }
        EXPECT_EQ(SavedLevel(Folder), test.Progress) << test.What;
        PlayerRecords records(Folder.File(PlayerRecords::FileName));
        EXPECT_EQ(records.GetFurthest(), test.Furthest) << test.What;
        EXPECT_TRUE(records.Get(played).Won) << test.What;
        EXPECT_EQ(records.Get(played).FewestTurns, 0) << test.What;
        ASSERT_TRUE(RunUntil([&] { return HintOpen(); })) << test.What;
        CloseHint();
        Frame();
        EXPECT_EQ(GameScreen().GetLevelIndex(), test.NextOnBoard) << test.What;
        Key(VirtualKey::Escape);
        EXPECT_EQ(Find("main::game")->GetProperty(WidgetMessage("Level")).IntValue, test.Progress)
            << test.What << ": the menu names the progress's level";
    }
}

// The levels screen by keyboard: the focus starts on the progress's level, moves by one level and
// by a row, round at the ends; Enter starts an open level only; Escape on the board goes back to the
// menu, which still names the progress's level.
TEST_F(KeyScreenTest, LevelsScreenByKeyboardStartsOpenLevelsOnlyAndLeavesTheProgress)
{
    SeenEverything(3);
    std::vector<Level> levels;
    for (int index = 0; index < LevelLoader::LevelCount; ++index)
        levels.push_back({LevelLoader::Identifier(index), "Уровень " + std::to_string(index + 1), Idle});
    WriteLevels(levels);
    LoadScreens();
    auto* menu = static_cast<MenuWidget*>(Find("menu"));
    Key(VirtualKey::Down);
    Key(VirtualKey::Down);
    ASSERT_EQ(menu->GetKeyFocus(), Find("menu::levels"));
    Key(VirtualKey::Return);
    Frame();
    ASSERT_EQ(Manager.GetStack().back()->GetName(), "levels");
    auto& screen = *static_cast<LevelsWidget*>(Find("levels"));
    EXPECT_EQ(screen.GetFocus(), 3) << "the focus starts on the current level";

    struct Step
    {
        int Key;
        int Focus;
    };
    const std::vector<Step> steps = {
        {VirtualKey::Left, 2},  {VirtualKey::Up, 7},    {VirtualKey::Down, 2}, {VirtualKey::Right, 3},
        {VirtualKey::Right, 4}, {VirtualKey::Right, 5}, {VirtualKey::Down, 0}, {VirtualKey::Left, 9},
        {VirtualKey::Right, 0}, {VirtualKey::Right, 1},
    };
    for (const Step& step : steps)
    {
        Key(step.Key);
        EXPECT_EQ(screen.GetFocus(), step.Focus) << "after key " << step.Key;
    }
    Key(VirtualKey::Up);
    Key(VirtualKey::Return);
    Frame();
    EXPECT_EQ(Manager.GetStack().back()->GetName(), "levels") << "level 7 is locked";
    Key(VirtualKey::Down);
    Key(VirtualKey::Space);
    Frame();
    ASSERT_EQ(Manager.GetStack().back()->GetName(), "main");
    EXPECT_EQ(GameScreen().GetLevelIndex(), 1);
    EXPECT_EQ(GameScreen().GetLevelName(), u"Уровень 2");
    EXPECT_EQ(TheBoard().GetMoves(), 0);
    Key(VirtualKey::Escape);
    Frame();
    ASSERT_EQ(Manager.GetStack().back()->GetName(), "menu");
    EXPECT_EQ(Find("main::game")->GetProperty(WidgetMessage("Level")).IntValue, 3);
    EXPECT_EQ(SavedLevel(Folder), 3);

    // Escape on the levels screen goes back without starting anything; the menu's focus stayed on
    // «Уровни».
    EXPECT_EQ(menu->GetKeyFocus(), Find("menu::levels"));
    Key(VirtualKey::Return);
    Frame();
    ASSERT_EQ(Manager.GetStack().back()->GetName(), "levels");
    Key(VirtualKey::Escape);
    Frame();
    EXPECT_EQ(Manager.GetStack().back()->GetName(), "menu");
    EXPECT_EQ(GameScreen().GetLevelIndex(), 1);
}

// The mouse: a hover moves the focus, a click on an open tile starts its level, a click on a locked
// one or between the tiles does nothing, and the back button returns to the menu.
TEST_F(KeyScreenTest, LevelsScreenByMouse)
{
    SeenEverything(2);
    std::vector<Level> levels;
    for (int index = 0; index < LevelLoader::LevelCount; ++index)
        levels.push_back({LevelLoader::Identifier(index), "Уровень", Idle});
    WriteLevels(levels);
    LoadScreens();
    PressButton("menu::levels");
    Frame();
    ASSERT_EQ(Manager.GetStack().back()->GetName(), "levels");
    auto& screen = *static_cast<LevelsWidget*>(Find("levels"));
    const auto centre = [](int index)
    {
        const Rect tile = LevelsWidget::TileRect(index);
        return Point(tile.x + tile.w / 2, tile.y + tile.h / 2);
    };
    Manager.OnMouseMove(centre(6));
    EXPECT_EQ(screen.GetFocus(), 6);
    ClickAt(centre(3));
    EXPECT_EQ(Manager.GetStack().back()->GetName(), "levels") << "level 4 is locked";
    const Rect first = LevelsWidget::TileRect(0);
    ClickAt(Point(first.x + first.w + 2, first.y + 10));
    EXPECT_EQ(Manager.GetStack().back()->GetName(), "levels") << "between two tiles";
    PressButton("levels::back");
    Frame();
    ASSERT_EQ(Manager.GetStack().back()->GetName(), "menu");
    PressButton("menu::levels");
    Frame();
    ClickAt(centre(1));
    ASSERT_EQ(Manager.GetStack().back()->GetName(), "main");
    EXPECT_EQ(GameScreen().GetLevelIndex(), 1);
}

// «Сбросить» asks first only where there are records to lose; Escape and «Нет» keep everything,
// «Да» (by keys or by a click) clears the progress and the records.
TEST_F(KeyScreenTest, ResetAsksWhereRecordsWouldBeLost)
{
    struct Case
    {
        const char* What;
        bool Records;
        std::function<void()> Answer;
        bool Reset;
    };
    const std::vector<Case> cases = {
        {"no records: at once", false, [] {}, true},
        {"Escape", true, [this] { Key(VirtualKey::Escape); }, false},
        {"Enter on the first focus, «Нет»", true, [this] { Key(VirtualKey::Return); }, false},
        {"Left and Enter: «Да»", true,
         [this]
         {
             Key(VirtualKey::Left);
             Key(VirtualKey::Return);
         },
         true},
        {"a click on «Да»", true,
         [this]
         {
             auto& confirm = *static_cast<ConfirmWidget*>(Find("menu::confirm"));
             const Rect yes = confirm.AnswerRect(true);
             const Point at(confirm.GetPosition().x + yes.x + 5, confirm.GetPosition().y + yes.y + 5);
             Manager.OnMouseMove(at);
             Manager.OnMouseDown(at, 0);
             Manager.OnMouseUp(at);
         },
         true},
        {"a click beside the panel", true,
         [this]
         {
             Manager.OnMouseMove(Point(310, 10));
             Manager.OnMouseDown(Point(310, 10), 0);
             Manager.OnMouseUp(Point(310, 10));
             Frame();
             Key(VirtualKey::Escape);
         },
         false},
    };
    for (const Case& test : cases)
    {
        Manager.Clear();
        SeenEverything(4);
        std::filesystem::remove(Folder.File(PlayerRecords::FileName));
        if (test.Records)
            Folder.Write(
                PlayerRecords::FileName,
                "<Records><Furthest value=\"4\"/><Level id=\"02\" score=\"15\" turns=\"3\"/></Records>");
        WriteLevels({{"01", "Первый", Idle}});
        LoadScreens();
        PressButton("menu::reset");
        Frame();
        EXPECT_EQ(Find("menu::confirm")->IsVisible(), test.Records) << test.What;
        test.Answer();
        Frame();
        Frame();
        EXPECT_FALSE(Find("menu::confirm")->IsVisible()) << test.What;
        EXPECT_EQ(Manager.GetStack().back()->GetName(), "menu") << test.What;
        EXPECT_EQ(SavedLevel(Folder), test.Reset ? 0 : 4) << test.What;
        const PlayerRecords records(Folder.File(PlayerRecords::FileName));
        EXPECT_EQ(records.IsEmpty(), test.Reset || !test.Records) << test.What;
        EXPECT_EQ(GameScreen().GetRecords().IsEmpty(), test.Reset || !test.Records) << test.What;
    }
}

// H asks the solver from the board as it stands: the round arrow of a winning line's first turn is
// lit until the board changes, and that turn, then the rest of the line, wins; a win with a hint
// keeps no par mark. A board with no win left opens a panel that says so.
TEST_F(KeyScreenTest, HintLightsTheArrowOfAWinningTurnOrSaysNoWinIsLeft)
{
    struct Case
    {
        const char* What;
        std::vector<std::string> Rows;
    };
    // The stone lies beside the yellow cell in a walled row, on one side and then on the other; the
    // solver's line names the turn, and the test plays it.
    const std::vector<Case> cases = {
        {"the clockwise turn", {"", "", "", "", "", "", "", "", "", "", "00000", "0S.*0"}},
        {"the counter-clockwise turn", {"", "", "", "", "", "", "", "", "", "", "00000", "0*.S0"}},
    };
    for (const Case& test : cases)
    {
        Manager.Clear();
        std::filesystem::remove(Folder.File(PlayerRecords::FileName));
        SeenEverything();
        WriteLevels({{"01", "Первый", test.Rows}, {"02", "Второй", Idle}});
        Folder.Write("Levels/Par.xml", "<Par><Level id=\"01\" turns=\"1\"/></Par>");
        const LevelReport report = LevelSolver(LevelLoader::CatalogPath).Solve("01");
        ASSERT_EQ(report.status, LevelReport::Status::Winnable) << test.What;
        Start();
        ASSERT_TRUE(WaitUntilIdle()) << test.What;
        Key('H');
        ASSERT_TRUE(WaitForHint(0)) << test.What;
        const std::string arrow = report.line.front() == 'L' ? "main::left" : "main::right";
        const std::string other = report.line.front() == 'L' ? "main::right" : "main::left";
        EXPECT_EQ("main::" + GameScreen().GetLitArrow(), arrow) << test.What;
        EXPECT_TRUE(static_cast<WidgetButton*>(Find(arrow))->HasKeyFocus()) << test.What;
        EXPECT_FALSE(static_cast<WidgetButton*>(Find(other))->HasKeyFocus()) << test.What;
        EXPECT_EQ(GameScreen().GetHintsUsed(), 1) << test.What;
        EXPECT_EQ(TheBoard().GetMoves(), 0) << test.What << ": a hint turns nothing";

        PressButton(arrow);
        EXPECT_FALSE(static_cast<WidgetButton*>(Find(arrow))->HasKeyFocus())
            << test.What << ": the turn puts it out";
        ASSERT_TRUE(RunUntil([&] { return TheBoard().IsDecided(); })) << test.What;
        EXPECT_TRUE(TheBoard().IsWinDecided()) << test.What;
        const PlayerRecords records(Folder.File(PlayerRecords::FileName));
        EXPECT_TRUE(records.Get(0).Won) << test.What;
        EXPECT_EQ(records.Get(0).FewestTurns, 1) << test.What;
        EXPECT_EQ(records.Get(0).FewestHints, 1) << test.What;
        EXPECT_FALSE(records.Get(0).ParMatched) << test.What << ": par with a hint earns no mark";
    }

    // No win left: the panel says so, and the hint counts.
    Manager.Clear();
    SeenEverything();
    WriteLevels({{"01", "Первый", Idle}});
    Start();
    ASSERT_TRUE(WaitUntilIdle());
    Key('H');
    ASSERT_TRUE(WaitForHint(0));
    ASSERT_TRUE(HintOpen());
    EXPECT_EQ(Hint().GetLines(), Engine::Texts().Lines("hint.no_win"));
    EXPECT_TRUE(GameScreen().GetLitArrow().empty());
    EXPECT_EQ(GameScreen().GetHintsUsed(), 1);
    CloseHint();
    EXPECT_EQ(TheBoard().GetState(), GameState::StateNormal);
}

// A hint asked while the board still moves waits until it has settled and then answers for the
// board the turn has left; undo and a restart put a lit arrow out; the count of hints stays with
// the level over undo and restarts, and is gone with the next level.
TEST_F(KeyScreenTest, HintWaitsForTheBoardAndItsLightGoesWithTheBoardItWasFor)
{
    SeenEverything();
    // A walled box with the yellow cell in the middle of its ceiling: no first turn ends the level.
    WriteLevels({{"01",
                  "Первый",
                  {"", "", "", "", "", "", "", "0000000", "0..*..0", "0.....0", "0S....0", "0000000"}}});
    Start();
    ASSERT_TRUE(WaitUntilIdle());
    Key(VirtualKey::Left);
    Key('H');
    Frame();
    EXPECT_TRUE(GameScreen().GetLitArrow().empty()) << "the board is still turning";
    EXPECT_FALSE(Enabled("main::help")) << "one hint at a time";
    ASSERT_TRUE(WaitForHint(0));
    EXPECT_FALSE(GameScreen().GetLitArrow().empty());
    EXPECT_EQ(TheBoard().GetMoves(), 1);
    Frame();
    EXPECT_TRUE(Enabled("main::help"));
    Key('Z');
    Frame();
    EXPECT_TRUE(GameScreen().GetLitArrow().empty()) << "undo puts the light out";
    Key('H');
    ASSERT_TRUE(WaitForHint(1));
    EXPECT_FALSE(GameScreen().GetLitArrow().empty());
    Key('R');
    Frame();
    EXPECT_TRUE(GameScreen().GetLitArrow().empty()) << "a restart puts the light out";
    EXPECT_FALSE(static_cast<WidgetButton*>(Find("main::left"))->HasKeyFocus());
    EXPECT_FALSE(static_cast<WidgetButton*>(Find("main::right"))->HasKeyFocus());
    EXPECT_EQ(GameScreen().GetHintsUsed(), 2);
}

TEST_F(KeyScreenTest, ADecidedLossSavesNothingNew)
{
    SeenEverything(3);
    WriteLevels({{"04", "Четвёртый", QuickLoss}});
    Start();
    ASSERT_TRUE(RunUntil([&] { return TheBoard().IsDecided(); }));
    EXPECT_FALSE(TheBoard().IsWinDecided());
    ASSERT_TRUE(RunUntil([&] { return HintOpen(); }));
    EXPECT_EQ(SavedLevel(Folder), 3);
    Manager.Clear();
    EXPECT_EQ(SavedLevel(Folder), 3);
}

// A turn pressed in the frame the previous turn has ended, before the blocks it loosened have
// begun to fall, waits for them to settle: no turn starts over blocks still in the air.
TEST_F(KeyScreenTest, ATurnPressedAsTheLastOneEndsWaitsForTheBlocksToFall)
{
    SeenEverything();
    // The stone rests at the bottom of its box; after a clockwise turn it falls one cell.
    WriteLevels({{"01", "Первый", Idle}});
    Start();
    ASSERT_TRUE(WaitUntilIdle());
    Key(VirtualKey::Left);
    ASSERT_TRUE(RunUntil([&] { return TheBoard().GetState() == GameState::StateNormal; }));
    ASSERT_TRUE(TheBoard().IsSettled());
    ASSERT_FALSE(TheBoard().HasFallenSinceTurn()) << "the frame the turn ended in";
    GameScreen().HandleMessage(WidgetMessage("Rotate", true));
    EXPECT_EQ(TheBoard().GetMoves(), 1) << "the second turn waits";
    Frame();
    EXPECT_FALSE(TheBoard().IsSettled()) << "the blocks fall first";
    EXPECT_EQ(TheBoard().GetMoves(), 1);
    ASSERT_TRUE(RunUntil([&] { return TheBoard().GetMoves() == 2; }));
    EXPECT_EQ(TheBoard().GetState(), GameState::StateRotating);
    // The second turn began on the board at rest: the stone one cell down, on the box's wall.
    const Block& stone = *TheBoard().GetBlocks().front();
    EXPECT_EQ(stone.CurrentCell->Position, Point(1, 9));
    EXPECT_EQ(stone.Position.x, 0.0f);
    EXPECT_EQ(stone.Position.y, 0.0f);
}

TEST_F(KeyScreenTest, MenuFocusMovesRoundTheButtonsAndEnterPressesIt)
{
    SeenEverything();
    WriteLevels({{"01", "Первый", Idle}});
    LoadScreens();
    auto* menu = static_cast<MenuWidget*>(Find("menu"));
    EXPECT_EQ(menu->GetKeyFocus(), nullptr) << "no focus shown before a key";
    Key(VirtualKey::Up);
    EXPECT_EQ(menu->GetKeyFocus(), Find("menu::exit"));
    Key(VirtualKey::Tab);
    EXPECT_EQ(menu->GetKeyFocus(), Find("menu::start"));
    Key(VirtualKey::Down);
    EXPECT_EQ(menu->GetKeyFocus(), Find("menu::levels"));
    Key(VirtualKey::Down);
    EXPECT_EQ(menu->GetKeyFocus(), Find("menu::reset"));
    EXPECT_EQ(static_cast<WidgetButton*>(Find("menu::reset"))->GetState(), WidgetButton::StateHover);
    EXPECT_EQ(static_cast<WidgetButton*>(Find("menu::start"))->GetState(), WidgetButton::StateNormal);
    Manager.OnKeyDown(VirtualKey::Shift);
    Key(VirtualKey::Tab);
    Key(VirtualKey::Tab);
    Manager.OnKeyUp(VirtualKey::Shift);
    EXPECT_EQ(menu->GetKeyFocus(), Find("menu::start"));
    Key(VirtualKey::Space);
    Frame();
    EXPECT_EQ(Manager.GetStack().back()->GetName(), "main");
}

TEST_F(GameScreenTest, WonLevelShowsItsHintOnceAndMovesOnAfterItCloses)
{
    SeenEverything();
    WriteLevels({{"01", "Первый", QuickWin}, {"02", "Второй", Idle}});
    Start();
    ASSERT_TRUE(RunUntil([&] { return HintOpen(); }));
    EXPECT_TRUE(TheBoard().IsWon());
    ASSERT_EQ(Hint().GetLines().size(), 2u);
    EXPECT_EQ(Hint().GetLines()[0], u"Уровень «Первый» пройден.");
    EXPECT_TRUE(TheBoard().IsWinShown());
    EXPECT_EQ(GameScreen().GetLevelIndex(), 0) << "the board stays while the result is on screen";
    EXPECT_EQ(GameScreen().GetProgress().LevelIndex, 1) << "the progress names the next level at once";
    CloseHint();
    EXPECT_EQ(GameScreen().GetLevelIndex(), 0);
    Frame();
    EXPECT_EQ(GameScreen().GetLevelIndex(), 1);
    EXPECT_EQ(GameScreen().GetProgress().LevelIndex, 1);
    EXPECT_EQ(GameScreen().GetLevelName(), u"Второй");
    EXPECT_FALSE(TheBoard().IsWinShown());
}

TEST_F(GameScreenTest, LostLevelRestartsTheSameLevelFromScratch)
{
    SeenEverything(3);
    WriteLevels({{"04", "Четвёртый", QuickLoss}});
    Start();
    ASSERT_TRUE(RunUntil([&] { return HintOpen(); }));
    EXPECT_TRUE(TheBoard().IsLost());
    EXPECT_EQ(Hint().GetLines().front(), u"Проигрыш. Попробуй ещё раз.");
    CloseHint();
    Frame();
    EXPECT_EQ(GameScreen().GetProgress().LevelIndex, 3);
    EXPECT_EQ(TheBoard().GetScore(), 0.0f);
    EXPECT_EQ(TheBoard().GetMoves(), 0);
    EXPECT_EQ(TheBoard().GetStonesLeft(), 1);
    EXPECT_FALSE(TheBoard().IsLoseShown());
}

TEST_F(GameScreenTest, AfterTheTenthLevelComesTheFirst)
{
    SeenEverything(9);
    WriteLevels({{"10", "Десятый", QuickWin}, {"01", "Первый", Idle}});
    Start();
    ASSERT_TRUE(RunUntil([&] { return HintOpen(); }));
    ASSERT_EQ(Hint().GetLines().size(), 7u);
    EXPECT_EQ(Hint().GetLines()[3], u"Молодец, ты прошёл все уровни!");
    EXPECT_EQ(Hint().GetLines()[6], u"Лучше выпить кефира и спать! :)");
    CloseHint();
    Frame();
    EXPECT_EQ(GameScreen().GetProgress().LevelIndex, 0);
    EXPECT_EQ(GameScreen().GetLevelName(), u"Первый");
}

TEST_F(GameScreenTest, MissingLevelCountsAsWonAtOnce)
{
    SeenEverything(4);
    WriteLevels({});
    Start();
    Frame();
    EXPECT_TRUE(HintOpen());
    EXPECT_EQ(Hint().GetLines().size(), 2u);
}

TEST_F(GameScreenTest, ResultsAreJudgedBeforeTheFrameAdvances)
{
    // The stone is collected in some frame; the level-complete hint may only open in a later
    // update, once the effects computed at the start of that update are done.
    SeenEverything();
    WriteLevels({{"01", "Первый", QuickWin}});
    Start();
    ASSERT_TRUE(RunUntil([&] { return TheBoard().EffectsDone() && TheBoard().GetStonesLeft() == 0; }));
    EXPECT_FALSE(HintOpen()) << "the effects finished in this frame's advance, after the check";
    Frame();
    EXPECT_TRUE(HintOpen());
}

TEST_F(GameScreenTest, OneTutorialHintPerUpdateAndTheResultHintReplacesIt)
{
    // A stone falls into a hole at once: the hole hint and the failed hint are both due.
    PlayerFile({{"FirstRun", "false"}, {"FirstMouse", "false"}});
    WriteLevels({{"01", "Первый", QuickLoss}});
    Start();
    // The hole hint opens 0.1 s after the stone is lost; the level is lost only once the
    // effects are over, so they come one after another here.
    ASSERT_TRUE(RunUntil([&] { return HintOpen(); }));
    EXPECT_EQ(Hint().GetLines().front(), u"Ой, смотри, красный блок падает в пропасть!");
    EXPECT_FALSE(GameScreen().GetProgress().FirstLost);
    EXPECT_TRUE(GameScreen().GetProgress().FirstMinusScore) << "one tutorial hint per update";
    CloseHint();
    ASSERT_TRUE(RunUntil([&] { return HintOpen(); }));
    EXPECT_EQ(Hint().GetLines().front(), u"Количество очков меньше ноля! Уровень можно");
    CloseHint();
    ASSERT_TRUE(RunUntil([&] { return HintOpen(); }));
    EXPECT_EQ(Hint().GetLines().front(), u"Проигрыш. Попробуй ещё раз.");
}

TEST_F(GameScreenTest, TwoHintsInOneUpdateLeaveTheSecondOnesLines)
{
    // A level of stones resting at the bottom and a score that is already lost: with the
    // negative-score hint due and the level lost in the same update, only the failed hint's
    // lines remain and the tutorial flag is cleared.
    PlayerFile({{"FirstRun", "false"}, {"FirstLost", "false"}});
    WriteLevels({{"01", "Первый", QuickLoss}});
    Start();
    // Close the negative-score hint out of the way by letting the loss happen inside a hint-free
    // stretch: run until both conditions hold at the start of one update.
    GameScreen().GetProgress().FirstMinusScore = false;
    ASSERT_TRUE(RunUntil([&] { return TheBoard().IsLost(); }));
    GameScreen().GetProgress().FirstMinusScore = true;
    TheBoard().SetLoseShown(false);
    Frame();
    EXPECT_FALSE(GameScreen().GetProgress().FirstMinusScore);
    EXPECT_EQ(Hint().GetLines().front(), u"Проигрыш. Попробуй ещё раз.");
    EXPECT_EQ(Hint().GetLines().size(), 4u);
}

// «back» or «replay» released in the very frame in which the level's result panel opens: the result
// is applied first, as closing the panel would have applied it, and the panel goes with it.
TEST_F(GameScreenTest, BackOrReplayInTheFrameTheResultPanelOpensAppliesTheResultFirst)
{
    struct Case
    {
        const char* Button;
        const std::vector<std::string>* Rows;
        int LevelIndex;        // after the race
        const char16_t* Level; // played once the game screen is back
    };
    const Case cases[] = {
        {"main::back", &QuickWin, 1, u"Второй"},
        {"main::replay", &QuickWin, 1, u"Второй"},
        {"main::back", &QuickLoss, 0, u"Первый"},
        {"main::replay", &QuickLoss, 0, u"Первый"},
    };
    for (const Case& test : cases)
    {
        const std::string name =
            std::string(test.Button) + (test.Rows == &QuickWin ? " after a win" : " after a loss");
        Manager.Clear();
        SeenEverything();
        WriteLevels({{"01", "Первый", *test.Rows}, {"02", "Второй", Idle}});
        Start();

        // The button is held while the level plays out, and released once the result is reached:
        // the next update opens the panel and then raises the button's "Pressed".
        Widget* button = Find(test.Button);
        const Point at(button->GetPosition().x + 10, button->GetPosition().y + 10);
        Manager.OnMouseMove(at);
        Frame();
        Manager.OnMouseDown(at, 0);
        ASSERT_TRUE(RunUntil([&] { return TheBoard().IsWon() || TheBoard().IsLost(); })) << name;
        ASSERT_FALSE(HintOpen()) << name;
        ASSERT_TRUE(Hint().GetLines().empty()) << name << ": a panel was shown before the race";
        Manager.OnMouseUp(at);
        Frame();

        // The result panel did open in that frame, with the result's lines, and was closed again.
        const WideString resultLine =
            test.Rows == &QuickWin ? u"Уровень «Первый» пройден." : HintTexts::LevelFailedLines().front();
        ASSERT_FALSE(Hint().GetLines().empty()) << name << ": the result panel never opened";
        EXPECT_EQ(Hint().GetLines().front(), resultLine) << name;
        EXPECT_EQ(GameScreen().GetProgress().LevelIndex, test.LevelIndex) << name;
        EXPECT_FALSE(HintOpen()) << name;
        if (std::string(test.Button) == "main::back")
        {
            EXPECT_EQ(Manager.GetStack().back(), Find("menu")) << name;
            PressButton("menu::start");
        }
        EXPECT_EQ(GameScreen().GetLevelName(), test.Level) << name;
        EXPECT_FALSE(HintOpen()) << name << ": no panel left over the level";
        EXPECT_EQ(TheBoard().GetState(), GameState::StateNormal) << name;
        EXPECT_EQ(TheBoard().GetMoves(), 0) << name;
        EXPECT_FALSE(TheBoard().IsWinShown() || TheBoard().IsLoseShown()) << name;
    }
}

TEST_F(GameScreenTest, StartBackAndStartAgainRestartsTheLevel)
{
    SeenEverything();
    WriteLevels({{"01", "Первый", Idle}});
    Start();
    ASSERT_TRUE(RunUntil([&] { return TheBoard().IsSettled(); }));
    PressButton("main::left");
    ASSERT_EQ(TheBoard().GetMoves(), 1);
    PressButton("main::back");
    EXPECT_EQ(Manager.GetStack().back(), Find("menu"));
    EXPECT_EQ(Manager.GetStack().size(), 1u);
    PressButton("menu::start");
    EXPECT_EQ(TheBoard().GetMoves(), 0);
    EXPECT_EQ(TheBoard().GetScore(), 0.0f);
}

TEST_F(GameScreenTest, ResetThenStartShowsTheWelcomeHintOnTheFirstLevel)
{
    SeenEverything(5);
    WriteLevels({{"01", "Первый", Idle}, {"06", "Шестой", Idle}});
    LoadScreens();
    EXPECT_EQ(Find("main::game")->GetProperty(WidgetMessage("Level")).IntValue, 5);
    PressButton("menu::reset");
    EXPECT_EQ(Find("main::game")->GetProperty(WidgetMessage("Level")).IntValue, 0);
    PressButton("menu::start");
    EXPECT_EQ(GameScreen().GetLevelName(), u"Первый");
    EXPECT_TRUE(HintOpen());
    EXPECT_EQ(Hint().GetLines().front(), u"Добро пожаловать в Vastrel!");
}

TEST_F(GameScreenTest, HandlersActOnPressedOnlyAndSkipMissingWidgets)
{
    SeenEverything();
    WriteLevels({{"01", "Первый", Idle}});
    LoadScreens();
    PressButton("menu::start");
    const int moves = TheBoard().GetMoves();
    GameClass::OnMainLeft(nullptr, WidgetMessage("Checked", true));
    GameClass::OnMainBack(nullptr, WidgetMessage("Released"));
    GameClass::OnMenuStart(nullptr, WidgetMessage());
    Frame();
    EXPECT_EQ(TheBoard().GetMoves(), moves);
    EXPECT_EQ(Manager.GetStack().back(), Find("main"));

    // Without a game screen the handlers report the lookup and do nothing else.
    LoadWidgets("");
    Manager.Clear();
    GameClass::OnMainLeft(nullptr, WidgetMessage("Pressed"));
    GameClass::OnMenuReset(nullptr, WidgetMessage("Pressed"));
    EXPECT_EQ(Log.Errors("Widget 'main::game' not found!"), 2);
}

TEST_F(GameScreenTest, FactoryPrefersTheGameScreen)
{
    TiXmlElement both("Widget");
    both.SetAttribute("menu", "a");
    both.SetAttribute("game", "b");
    std::unique_ptr<Widget> widget(GameObject.CreateGameWidget(&both));
    ASSERT_NE(dynamic_cast<GameWidget*>(widget.get()), nullptr);
    EXPECT_EQ(widget->GetName(), "b");
    TiXmlElement none("Widget");
    none.SetAttribute("button", "c");
    EXPECT_EQ(GameObject.CreateGameWidget(&none), nullptr);
}

TEST_F(GameScreenTest, ExitWritesThePlayerFileWhenTheScreensAreDestroyed)
{
    SeenEverything(1);
    WriteLevels({{"02", "Второй", Idle}});
    LoadScreens();
    Manager.Clear();
    std::ifstream file(Folder.File("Player.xml"));
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("<LevelIndex value=\"1\" />"), std::string::npos) << text.str();
}

// Every change of the progress is on disk at once, not only at exit: a hint seen, a level won, a
// reset; a crash or a kill loses nothing that was seen or won.
TEST_F(GameScreenTest, ProgressIsSavedWheneverItChanges)
{
    const auto saved = [this]
    {
        std::ifstream file(Folder.File("Player.xml"));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    };
    WriteLevels({{"01", "Первый", QuickWin}, {"02", "Второй", Idle}});
    Start();
    ASSERT_TRUE(HintOpen());
    EXPECT_NE(saved().find("<FirstRun value=\"false\" />"), std::string::npos) << "the welcome hint seen";
    EXPECT_NE(saved().find("<LevelIndex value=\"0\" />"), std::string::npos);
    CloseHint();
    ASSERT_TRUE(RunUntil([&] { return HintOpen(); }));
    ASSERT_TRUE(TheBoard().IsWon());
    CloseHint();
    Frame();
    ASSERT_EQ(GameScreen().GetProgress().LevelIndex, 1);
    EXPECT_NE(saved().find("<LevelIndex value=\"1\" />"), std::string::npos) << "the level won";

    GameScreen().HandleMessage(WidgetMessage("Reset"));
    EXPECT_EQ(saved(), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
                       "<Settings>\n"
                       "    <FirstRun value=\"true\" />\n"
                       "    <LevelIndex value=\"0\" />\n"
                       "    <FirstLost value=\"true\" />\n"
                       "    <FirstMinusScore value=\"true\" />\n"
                       "    <FirstMouse value=\"true\" />\n"
                       "    <FirstPlate value=\"true\" />\n"
                       "</Settings>\n")
        << "the reset";
}

TEST(GameScreenText, StatusLinePluralRule)
{
    const std::pair<int, const char16_t*> cases[] = {
        {1, u"Всё ещё нужно провести 1 камень!"},     {3, u"Всё ещё нужно провести 3 камня!"},
        {5, u"Всё ещё нужно провести 5 камней!"},     {11, u"Всё ещё нужно провести 11 камней!"},
        {12, u"Всё ещё нужно провести 12 камней!"},   {14, u"Всё ещё нужно провести 14 камней!"},
        {21, u"Всё ещё нужно провести 21 камень!"},   {22, u"Всё ещё нужно провести 22 камня!"},
        {111, u"Всё ещё нужно провести 111 камней!"}, {0, u"Камней не осталось..."},
    };
    for (const auto& [stones, text] : cases)
        EXPECT_EQ(GameWidget::StatusLine(stones), text) << stones;
}

TEST(GameScreenText, LevelCompletePhraseComesFromTheSeededGenerator)
{
    SeedRandom(1); // the first value, 41, gives Round(41 * 7 / 32767) = 0
    const int phrase = RandomInt(7);
    EXPECT_EQ(phrase, 0);
    EXPECT_EQ(HintTexts::LevelCompleteLines(u"Осьминог", 4, phrase),
              (std::vector<std::u16string>{u"Уровень «Осьминог» пройден.", u"Ю-ю-ю-ю ху-у-у-у!"}));
    EXPECT_EQ(HintTexts::LevelCompleteLines(u"x", 4, 1)[1], u"Axa! Я сделал это!");
    EXPECT_EQ(HintTexts::LevelCompleteLines(u"x", 9, 7).size(), 7u);
}

TEST_F(GameScreenTest, MenuCaptionStartsAtARandomPlaceAndCyclesThroughThePaletteFiveSecondsAStep)
{
    const Color palette[7] = {Color(255, 255, 255), Color(255, 255, 0), Color(255, 0, 255),
                              Color(0, 255, 255),   Color(255, 0, 255), Color(255, 255, 0),
                              Color(0, 255, 255)};
    // Half way between two colours: each channel's mean, halves rounded away from zero.
    const auto mean = [](const Color& a, const Color& b)
    { return Color((a.r + b.r + 1) / 2, (a.g + b.g + 1) / 2, (a.b + b.b + 1) / 2); };
    for (int start = 0; start < 7; ++start) // the generator's RandomInt(6) gives 0 to 6
    {
        SCOPED_TRACE(start);
        unsigned seed = 1;
        for (;; ++seed)
        {
            SeedRandom(seed);
            if (RandomInt(6) == start)
                break;
        }
        SeedRandom(seed);
        const std::string name = "m" + std::to_string(start);
        LoadWidgets("<Widget menu=\"" + name + "\"/>"); // the caption's start is drawn here
        auto* menu = static_cast<MenuWidget*>(Find(name));
        ASSERT_NE(menu, nullptr);
        menu->Update(0.0f);
        EXPECT_EQ(menu->GetCaptionColor(), palette[start]);
        for (int step = 0; step < 8; ++step) // round the palette and on
        {
            const Color& from = palette[(start + step) % 7];
            const Color& to = palette[(start + step + 1) % 7];
            menu->Update(2.5f);
            EXPECT_EQ(menu->GetCaptionColor(), mean(from, to)) << step;
            menu->Update(2.5f);
            EXPECT_EQ(menu->GetCaptionColor(), to) << step;
        }
        EXPECT_EQ(menu->GetCaptionColor().a, 255);
    }
}

} // namespace

// The screens draw through the renderer and its device alone, so a frame is recorded and checked
// without a window: where each cell lands, in which colour, and that every scope is left again.
class RecordedFrameTest : public GameScreenTest
{
protected:
    void DrawFrame()
    {
        Device.Quads.clear();
        Manager.Draw();
        EXPECT_EQ(Device.TransformDepth(), 0u) << "every transform pushed is popped";
        EXPECT_TRUE(Renderer.GetColorsStack().empty()) << "every colour pushed is popped";
        EXPECT_TRUE(Device.Texturing);
        EXPECT_TRUE(Device.Blending);
    }
    // The 40-pixel plates drawn with their corner at the point of the window.
    std::vector<RecordingDevice::Quad> PlatesAt(float x, float y) const
    {
        std::vector<RecordingDevice::Quad> found;
        for (const auto& quad : Device.Quads)
            if (quad.w == 40.0f && quad.ScreenX() == x && quad.ScreenY() == y)
                found.push_back(quad);
        return found;
    }
    Point BoardCorner()
    {
        const Point& group = Find("main")->GetPosition();
        const Point& screen = GameScreen().GetPosition();
        return Point(group.x + screen.x, group.y + screen.y);
    }

    TestSupport::ScriptedPlatform Platform;
    OpenGLClass Renderer{Platform};
};

TEST_F(RecordedFrameTest, CellsAndStonesLandOnTheirPlacesInTheirColours)
{
    WriteLevels({{"01", "Первый", Idle}});
    SeenEverything();
    Start();
    ASSERT_TRUE(WaitUntilIdle());
    DrawFrame();
    const Point corner = BoardCorner();
    const auto colourOf = [](const Color& color) { return ColorF(color); };
    struct Case
    {
        int x, y;
        ColorF colour;
    };
    // The walled box in the bottom left corner, the stone fallen to (1, 1) on an open cell.
    for (const Case& c : {Case{0, 0, colourOf(Color(0, 127, 255))}, Case{3, 3, colourOf(Color(0, 127, 255))},
                          Case{2, 2, colourOf(Color(191, 191, 191))}})
    {
        const auto plates =
            PlatesAt(static_cast<float>(corner.x + 40 * c.x), static_cast<float>(corner.y + 40 * c.y));
        ASSERT_EQ(plates.size(), 1u) << c.x << "," << c.y;
        EXPECT_EQ(plates[0].color.r, c.colour.r);
        EXPECT_EQ(plates[0].color.g, c.colour.g);
        EXPECT_EQ(plates[0].color.b, c.colour.b);
        EXPECT_TRUE(plates[0].textured);
    }
    const auto stoneCell = PlatesAt(static_cast<float>(corner.x + 40), static_cast<float>(corner.y + 40));
    ASSERT_EQ(stoneCell.size(), 2u) << "the open cell, then the stone on it";
    EXPECT_EQ(stoneCell[1].color.r, 1.0f);
    EXPECT_EQ(stoneCell[1].color.g, 0.0f);
    EXPECT_EQ(stoneCell[1].color.a, 1.0f);
}

TEST_F(RecordedFrameTest, HintDarkensTheWholeScreenUntexturedAndTurningCellsShrinkAndFade)
{
    WriteLevels({{"01", "Первый", Idle}});
    Start();
    ASSERT_TRUE(HintOpen());
    for (int i = 0; i < 60; ++i)
        Frame();
    DrawFrame();
    const auto shade = std::find_if(Device.Quads.begin(), Device.Quads.end(),
                                    [](const RecordingDevice::Quad& quad) { return !quad.textured; });
    ASSERT_NE(shade, Device.Quads.end());
    EXPECT_EQ(shade->ScreenX(), 0.0f);
    EXPECT_EQ(shade->ScreenY(), 0.0f);
    EXPECT_EQ(shade->w, 800.0f);
    EXPECT_EQ(shade->h, 600.0f);
    EXPECT_EQ(shade->color.r, 0.0f);
    EXPECT_NEAR(shade->color.a, 191.0f / 255.0f, 1e-6f) << "the panel is fully open";
    CloseHint();

    // Half-way through a quarter turn every cell is drawn shrunk about its centre and faded.
    ASSERT_TRUE(RunUntil([&] { return TheBoard().IsSettled(); }));
    PressButton("main::left");
    ASSERT_TRUE(RunUntil(
        [&] {
            return TheBoard().GetState() == GameState::StateRotating && Abs(TheBoard().GetRotation()) > 0.3f;
        }));
    DrawFrame();
    int turning = 0;
    for (const auto& quad : Device.Quads)
        if (quad.w < 40.0f && quad.w > 20.0f && quad.color.a < 1.0f)
            ++turning;
    EXPECT_GE(turning, 16) << "the walled box's cells and the stone";
}
