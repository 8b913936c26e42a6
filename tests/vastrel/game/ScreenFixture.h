#pragma once

#include "WidgetFixture.h"
#include "game/GameClass.h"
#include "game/GameWidget.h"
#include "game/HintWidget.h"

#include <string>
#include <vector>

namespace TestSupport
{

// The game's screens loaded from a widget file like the shipped one, running in a temporary
// working folder with its own level catalogue ("Levels/Levels.xml"), textures and a font
// "Calibri18" in which every glyph is 8 pixels wide.
class ScreenFixture : public WidgetFixture
{
protected:
    ScreenFixture();
    ~ScreenFixture() override;

    // Writes the catalogue: each level is an id, a name and twelve rows (top row first).
    struct Level
    {
        std::string id;
        std::string name;
        std::vector<std::string> rows;
    };
    void WriteLevels(const std::vector<Level>& levels);
    // Builds the screens (after the levels and Player.xml are in place, since the game screen
    // reads the player file when it is created) and shows the menu.
    void LoadScreens();

    Game::GameWidget& GameScreen() { return *static_cast<Game::GameWidget*>(Find("main::game")); }
    Game::HintWidget& Hint() { return *static_cast<Game::HintWidget*>(Find("main::hint")); }
    bool HintOpen() { return Hint().GetProperty(Engine::WidgetMessage("Visible")).BoolValue; }
    // One frame of the widget manager.
    void Frame(float time = 1.0f / 60.0f) { Manager.Update(time); }
    // Frames until the condition holds; false after the limit.
    template <typename Condition> bool RunUntil(Condition done, int limit = 3000)
    {
        for (int i = 0; i < limit; ++i)
        {
            Frame();
            if (done())
                return true;
        }
        return false;
    }
    // Waits until the open hint has been shown for 0.3 s, presses anywhere, and runs frames until
    // the panel has closed and told the game screen to carry on.
    void CloseHint();
    // Presses the on-screen button at the path: a move onto it, one frame, press, frame, release,
    // frame.
    void PressButton(const std::string& path);
    // A left click at a point of the screen: a move there, one frame, press, frame, release, frame.
    void ClickAt(const Engine::Point& at);

    Game::GameClass GameObject;

private:
    std::string previousFolder;
};

} // namespace TestSupport
