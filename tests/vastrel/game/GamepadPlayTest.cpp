// A game controller plays the shipped first level through the real platform and the real screens:
// SDL's virtual pad, the platform's translation of its buttons, the widget manager's routing of
// keys and the game's commands. The window is SDL's dummy driver: nothing is drawn.
#include "ScreenFixture.h"
#include "frame/PlatformEvent.h"
#include "game/LevelSolver.h"
#include "platform/SdlPlatform.h"

#include <SDL.h>
#include <filesystem>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Game;

namespace
{

class GamepadPlayTest : public TestSupport::ScreenFixture
{
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_TRUE(Platform.InitVideo());
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        PadIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(PadIndex, 0) << SDL_GetError();
        Pad = SDL_JoystickOpen(PadIndex);
        ASSERT_NE(Pad, nullptr) << SDL_GetError();
        Pump();

        std::filesystem::create_directories(Folder.File("Levels"));
        std::filesystem::copy_file(SHIPPED_LEVELS, Folder.File("Levels/Levels.xml"));
    }

    void TearDown() override
    {
        SDL_JoystickClose(Pad);
        SDL_JoystickDetachVirtual(PadIndex);
    }

    // The platform's events handed to the widget manager, as the window hands its keys on.
    void Pump()
    {
        PlatformEvent event;
        while (Platform.PollEvent(event))
        {
            if (event.Type == PlatformEvent::Kind::KeyDown)
                Manager.OnKeyDown(event.Key);
            else if (event.Type == PlatformEvent::Kind::KeyUp)
                Manager.OnKeyUp(event.Key);
        }
    }

    // A press and a release of one button, a frame after each.
    void Tap(SDL_GameControllerButton button)
    {
        SDL_JoystickSetVirtualButton(Pad, button, SDL_PRESSED);
        Pump();
        Frame();
        SDL_JoystickSetVirtualButton(Pad, button, SDL_RELEASED);
        Pump();
        Frame();
    }

    Board& TheBoard() { return GameScreen().GetBoard(); }
    bool Idle()
    {
        return RunUntil(
                   [&]
                   { return TheBoard().GetState() == GameState::StateNormal && TheBoard().IsSettled(); }) &&
               RunUntil([&] { return TheBoard().IsSettled() && TheBoard().EffectsDone(); });
    }
    // Until the open panel takes a press, then A.
    void ClosePanel()
    {
        ASSERT_TRUE(RunUntil([&] { return Hint().GetState() == HintState::HintShown; }));
        for (int i = 0; i < 20; ++i)
            Frame();
        Tap(SDL_CONTROLLER_BUTTON_A);
        ASSERT_TRUE(RunUntil([&] { return !HintOpen(); }));
    }

    SdlPlatform Platform;
    int PadIndex = -1;
    SDL_Joystick* Pad = nullptr;
};

TEST_F(GamepadPlayTest, PadAloneWinsTheFirstLevelWithAnUndoOnTheWay)
{
    const std::string line = Game::LevelSolver(SHIPPED_LEVELS).Solve("01").line;
    ASSERT_FALSE(line.empty());
    LoadScreens();

    Tap(SDL_CONTROLLER_BUTTON_A); // the menu's first button, "Начать"
    ASSERT_EQ(Manager.GetStack().back()->GetName(), "main");
    ClosePanel(); // the welcome hint
    ASSERT_TRUE(Idle());

    // A turn the line does not make, taken back with X.
    Tap(line[0] == 'L' ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ASSERT_EQ(TheBoard().GetMoves(), 1);
    Tap(SDL_CONTROLLER_BUTTON_X); // pressed during the turn: acts once the board has settled
    ASSERT_TRUE(Idle());
    ASSERT_EQ(TheBoard().GetMoves(), 0);

    for (std::size_t i = 0; i < line.size(); ++i)
    {
        const bool left = line[i] == 'L';
        // Shoulders and the d-pad alike.
        const SDL_GameControllerButton shoulder =
            left ? SDL_CONTROLLER_BUTTON_LEFTSHOULDER : SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
        const SDL_GameControllerButton dpad =
            left ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
        Tap(i % 2 == 0 ? shoulder : dpad);
        ASSERT_EQ(TheBoard().GetMoves(), static_cast<int>(i) + 1) << "move " << i + 1 << " of " << line;
        if (i + 1 < line.size())
        {
            ASSERT_TRUE(Idle());
        }
    }
    ASSERT_TRUE(RunUntil([&] { return HintOpen(); })) << "no level-complete hint after " << line;
    EXPECT_TRUE(TheBoard().IsWon());
    ClosePanel();
    EXPECT_TRUE(RunUntil([&] { return GameScreen().GetProgress().LevelIndex == 1; })) << "the next level";

    Tap(SDL_CONTROLLER_BUTTON_B);
    Frame();
    EXPECT_EQ(Manager.GetStack().back()->GetName(), "menu");
}

} // namespace
