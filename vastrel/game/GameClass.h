#pragma once

#include "PlayerProgress.h"
#include "widgets/WidgetMessage.h"

#include <string>

class TiXmlElement;

namespace Engine
{
class Widget;
}

namespace Game
{

// The game object: supplies the widget factory for the game's own screens, wires the buttons of
// the widget file to their commands, and puts the menu on screen. Its one setting is where the
// game screen keeps the player's progress.
class GameClass
{
public:
    // The player file of the game screen made next; "Player.xml" in the working folder by default.
    // The seed: a file to start from while that one does not exist (see PlayerProgress).
    void SetProgressPath(const std::string& path, const std::string& seed = {})
    {
        ProgressPath = path;
        ProgressSeed = seed;
    }

    // "game", "menu", "hint", "levels", "confirm" (tried in this order): a new screen or panel
    // named by the attribute's value; null for an element that has none of them.
    Engine::Widget* CreateGameWidget(const TiXmlElement* element);
    // Registers the button handlers and the screens' keys; called once the widget file is loaded.
    // The undo, redo and hint buttons, the menu's «Уровни» and question panel and the levels
    // screen are optional in the widget file.
    void RegisterHandlers();
    // Pushes the menu screen.
    void ShowMenu();
    // Sets the game's language to one its texts have; the menu's labelled buttons take that
    // language's textures at once (the first language other than the game's own reads the
    // labelled buttons' catalogue). False, with nothing changed, for another language.
    bool SetLanguage(const std::string& language);

    // The button handlers; each acts on "Pressed" only.
    static void OnMainLeft(Engine::Widget* sender, const Engine::WidgetMessage& message);
    static void OnMainReplay(Engine::Widget* sender, const Engine::WidgetMessage& message);
    static void OnMainBack(Engine::Widget* sender, const Engine::WidgetMessage& message);
    static void OnMainRight(Engine::Widget* sender, const Engine::WidgetMessage& message);
    static void OnMainUndo(Engine::Widget* sender, const Engine::WidgetMessage& message);
    static void OnMainRedo(Engine::Widget* sender, const Engine::WidgetMessage& message);
    static void OnMainHelp(Engine::Widget* sender, const Engine::WidgetMessage& message);
    static void OnMenuExit(Engine::Widget* sender, const Engine::WidgetMessage& message);
    static void OnMenuReset(Engine::Widget* sender, const Engine::WidgetMessage& message);
    static void OnMenuStart(Engine::Widget* sender, const Engine::WidgetMessage& message);
    // «Уровни»: the levels screen, its focus on the progress's level.
    static void OnMenuLevels(Engine::Widget* sender, const Engine::WidgetMessage& message);
    // The levels screen's "Start" (IntValue: the level) and "Back"; its back button.
    static void OnLevelsEvent(Engine::Widget* sender, const Engine::WidgetMessage& message);
    static void OnLevelsBack(Engine::Widget* sender, const Engine::WidgetMessage& message);
    // The menu's question before a reset that would erase records: "Answer" yes resets.
    static void OnResetAnswer(Engine::Widget* sender, const Engine::WidgetMessage& message);
    // The language control: the next language the texts have, in alphabetical order, round;
    // remembered in the settings.
    static void OnMenuLanguage(Engine::Widget* sender, const Engine::WidgetMessage& message);

    // The keys of the screens (a press no focused widget takes). The game screen: Left and Right
    // press the round arrows, R and F5 replay, Escape goes back, Z, U and Backspace undo (with
    // Shift: redo), Y redoes; while a text panel is open only Space and Enter act, closing it as a
    // click would; H asks for a hint. The menu: its focus moves and presses (MenuWidget); the levels
    // screen: its focus moves, starts and goes back (LevelsWidget).
    static void OnScreenKey(Engine::Widget* screen, int key);

private:
    bool LabelsRead = false;
    std::string ProgressPath = PlayerProgress::FilePath;
    std::string ProgressSeed;
};

// The program's one game object, created and destroyed by the start-up routine.
extern GameClass* GameObject;

} // namespace Game
