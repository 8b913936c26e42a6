/*
 * Creates the game's widgets from their XML elements, wires buttons and keys to handlers, and
 * moves between the menu, levels and game screens by popping one and pushing the next. The
 * handlers change no board themselves: they send named messages to "main::game", which does the
 * work. Keys on the game screen press the matching button, so that keyboard and mouse share one
 * path, while other screens receive the key itself. The widgets must exist before RegisterHandlers
 * looks them up.
 */
#include "GameClass.h"

#include "ConfirmWidget.h"
#include "GameWidget.h"
#include "HintWidget.h"
#include "LevelsWidget.h"
#include "MenuWidget.h"
#include "app/ApplicationClass.h"
#include "frame/FileSystem.h"
#include "frame/SettingsClass.h"
#include "frame/TextsClass.h"
#include "frame/VirtualKey.h"
#include "resources/ResourceManagerClass.h"
#include "widgets/WidgetManagerClass.h"

#include <tinyxml.h>

using Engine::WidgetMessage;

namespace Game
{

GameClass* GameObject = nullptr;

namespace
{

bool IsPressed(const WidgetMessage& message)
{
    return message.Name == "Pressed";
}

// Sends an operation to the game screen, if the widget file has one.
void SendToGame(const WidgetMessage& message)
{
    if (Engine::Widget* game = Engine::FindWidget("main::game"))
        game->HandleMessage(message);
}

// The menu's buttons that carry a label, the language control last; a widget file may lack it.
const char* const LabelledButtons[] = {"start", "levels", "reset", "exit", "language"};
// The menu's labelled buttons in every language but the game's own, as the asset baker listed them.
const char* const LabelsCatalogue = "Textures/Labels.xml";

Engine::Widget* LanguageControl()
{
    Engine::Widget* menu = Engine::FindWidget("menu");
    return menu != nullptr ? menu->FindChild("language") : nullptr;
}

} // namespace

Engine::Widget* GameClass::CreateGameWidget(const TiXmlElement* element)
{
    if (const char* name = element->Attribute("game"))
        return new GameWidget(name, ProgressPath, ProgressSeed);
    if (const char* name = element->Attribute("menu"))
        return new MenuWidget(name);
    if (const char* name = element->Attribute("hint"))
        return new HintWidget(name);
    if (const char* name = element->Attribute("levels"))
        return new LevelsWidget(name);
    if (const char* name = element->Attribute("confirm"))
        return new ConfirmWidget(name);
    return nullptr;
}

void GameClass::RegisterHandlers()
{
    Engine::SetWidgetProc("main::left", OnMainLeft);
    Engine::SetWidgetProc("main::replay", OnMainReplay);
    Engine::SetWidgetProc("main::back", OnMainBack);
    Engine::SetWidgetProc("main::right", OnMainRight);
    Engine::SetWidgetProc("menu::exit", OnMenuExit);
    Engine::SetWidgetProc("menu::reset", OnMenuReset);
    Engine::SetWidgetProc("menu::start", OnMenuStart);
    // From here on each widget is looked up first and left unwired when it is absent.
    if (Engine::Widget* main = Engine::FindWidget("main"))
    {
        if (Engine::Widget* undo = main->FindChild("undo"))
            undo->SetWidgetProc(OnMainUndo);
        if (Engine::Widget* redo = main->FindChild("redo"))
            redo->SetWidgetProc(OnMainRedo);
        if (Engine::Widget* help = main->FindChild("help"))
            help->SetWidgetProc(OnMainHelp);
    }
    if (Engine::Widget* menu = Engine::FindWidget("menu"))
    {
        if (Engine::Widget* levels = menu->FindChild("levels"))
            levels->SetWidgetProc(OnMenuLevels);
        if (Engine::Widget* confirm = menu->FindChild("confirm"))
            confirm->SetWidgetProc(OnResetAnswer);
    }
    if (Engine::Widget* levels = Engine::FindWidget("levels"))
    {
        levels->SetWidgetProc(OnLevelsEvent);
        if (Engine::Widget* back = levels->FindChild("back"))
            back->SetWidgetProc(OnLevelsBack);
    }
    // One handler serves every screen; OnScreenKey tells them apart by the screen's name.
    Engine::WidgetManager->SetScreenKeyHandler(OnScreenKey);
    if (Engine::Widget* control = LanguageControl())
        control->SetWidgetProc(OnMenuLanguage);
}

void GameClass::OnScreenKey(Engine::Widget* screen, int key)
{
    namespace Key = Engine::VirtualKey;
    const bool shift = Engine::WidgetManager->IsKeyHeld(Key::Shift);
    if (screen->GetName() != "main")
    {
        // The key travels in IntValue and the Shift state in BoolValue; the screen decides what
        // they mean.
        WidgetMessage press("Key", key);
        press.BoolValue = shift;
        screen->HandleMessage(press);
        return;
    }
    if (Engine::Widget* hint = screen->FindChild("hint"))
    {
        if (hint->GetProperty(WidgetMessage("Visible")).BoolValue)
        {
            if (key == Key::Return || key == Key::Space)
                hint->HandleMessage(WidgetMessage("Press"));
            // Returns for every other key too, so nothing can turn, undo or restart the board
            // behind an open panel.
            return;
        }
    }
    const char* button = nullptr;
    if (key == Key::Left)
        button = "left";
    else if (key == Key::Right)
        button = "right";
    else if (key == 'R' || key == Key::F5)
        button = "replay";
    else if (key == Key::Escape)
        button = "back";
    else if (key == 'Z' || key == 'U' || key == Key::Back)
        button = shift ? "redo" : "undo";
    else if (key == 'Y')
        button = "redo";
    else if (key == 'H')
        button = "help";
    if (button == nullptr)
        return;
    // An optional button missing from the widget file simply leaves its key without effect.
    if (Engine::Widget* target = screen->FindChild(button))
        target->HandleMessage(WidgetMessage("Press"));
}

bool GameClass::SetLanguage(const std::string& language)
{
    if (!Engine::Texts().SetLanguage(language))
        return false;
    // The labelled buttons in the other languages are read when one is first chosen: a game that
    // stays in its own language never draws them.
    if (language != Engine::TextsClass::SourceLanguage && !LabelsRead && Engine::ResourceManager != nullptr)
    {
        // Set before the file is looked for, so a missing catalogue is tried only once. While
        // there is no resource manager the flag stays false, and a later change of language tries
        // again.
        LabelsRead = true;
        if (Engine::FileExists(LabelsCatalogue))
            Engine::ResourceManager->LoadTextures(LabelsCatalogue);
    }
    // The buttons are told only after the catalogue has been read, so the textures of the new
    // language are there when they switch.
    Engine::Widget* menu = Engine::FindWidget("menu");
    for (const char* name : LabelledButtons)
    {
        if (Engine::Widget* button = menu != nullptr ? menu->FindChild(name) : nullptr)
        {
            Engine::WidgetMessage message("Language");
            message.StringValue = language == Engine::TextsClass::SourceLanguage ? "" : language;
            button->HandleMessage(message);
        }
    }
    return true;
}

void GameClass::ShowMenu()
{
    Engine::PushWidget("menu", false);
}

void GameClass::OnMainLeft(Engine::Widget*, const WidgetMessage& message)
{
    // The left arrow turns the field clockwise: true in "Rotate" means clockwise, and OnMainRight
    // sends false.
    if (IsPressed(message))
        SendToGame(WidgetMessage("Rotate", true));
}

void GameClass::OnMainReplay(Engine::Widget*, const WidgetMessage& message)
{
    // True marks a restart by the player on the game screen: it keeps to the level on the board
    // and may become an undo step. OnMenuStart sends the message without it.
    if (IsPressed(message))
        SendToGame(WidgetMessage("Replay", true));
}

void GameClass::OnMainUndo(Engine::Widget*, const WidgetMessage& message)
{
    if (IsPressed(message))
        SendToGame(WidgetMessage("Undo"));
}

void GameClass::OnMainRedo(Engine::Widget*, const WidgetMessage& message)
{
    if (IsPressed(message))
        SendToGame(WidgetMessage("Redo"));
}

void GameClass::OnMainHelp(Engine::Widget*, const WidgetMessage& message)
{
    if (IsPressed(message))
        SendToGame(WidgetMessage("Hint"));
}

void GameClass::OnMainBack(Engine::Widget*, const WidgetMessage& message)
{
    if (!IsPressed(message))
        return;
    // Settles a finished level on the way out: a won one gives way to the next level, a lost one
    // is loaded again.
    SendToGame(WidgetMessage("Leave"));
    Engine::PopWidget();
    Engine::PushWidget("menu", false);
}

void GameClass::OnMainRight(Engine::Widget*, const WidgetMessage& message)
{
    if (IsPressed(message))
        SendToGame(WidgetMessage("Rotate", false));
}

void GameClass::OnMenuExit(Engine::Widget*, const WidgetMessage& message)
{
    if (IsPressed(message) && Engine::Application != nullptr)
        Engine::Application->Quit();
}

void GameClass::OnMenuReset(Engine::Widget*, const WidgetMessage& message)
{
    if (!IsPressed(message))
        return;
    Engine::Widget* game = Engine::FindWidget("main::game");
    if (game == nullptr)
        return;
    // With records to lose the player is asked first; without, the reset acts at once.
    const auto* screen = dynamic_cast<GameWidget*>(game);
    // The reset goes ahead without a question in three cases: the widget is not a GameWidget, it
    // has no records, or the menu has no "confirm" panel.
    if (screen != nullptr && !screen->GetRecords().IsEmpty())
    {
        Engine::Widget* menu = Engine::FindWidget("menu");
        if (Engine::Widget* confirm = menu != nullptr ? menu->FindChild("confirm") : nullptr)
        {
            WidgetMessage show("Show");
            show.StringValue = "confirm.reset";
            confirm->HandleMessage(show);
            // Nothing is erased yet; OnResetAnswer sends the reset if the answer is yes.
            return;
        }
    }
    game->HandleMessage(WidgetMessage("Reset"));
}

void GameClass::OnResetAnswer(Engine::Widget*, const WidgetMessage& message)
{
    // A no needs no action, as the panel has already closed itself before raising the answer.
    if (message.Name == "Answer" && message.BoolValue)
        SendToGame(WidgetMessage("Reset"));
}

void GameClass::OnMenuLevels(Engine::Widget*, const WidgetMessage& message)
{
    Engine::Widget* levels = Engine::FindWidget("levels");
    // Without a levels screen the menu must stay, since popping it would leave nothing to push in
    // its place.
    if (!IsPressed(message) || levels == nullptr)
        return;
    // Sent before the screen is pushed, so it is already prepared when it appears.
    levels->HandleMessage(WidgetMessage("Open"));
    Engine::PopWidget();
    Engine::PushWidget("levels", false);
}

void GameClass::OnLevelsEvent(Engine::Widget*, const WidgetMessage& message)
{
    if (message.Name == "Back")
    {
        Engine::PopWidget();
        Engine::PushWidget("menu", false);
    }
    else if (message.Name == "Start")
    {
        Engine::PopWidget();
        Engine::PushWidget("main", false);
        // The level needs no range check here: the game screen clamps it when it handles "Play".
        SendToGame(WidgetMessage("Play", message.IntValue));
    }
}

void GameClass::OnLevelsBack(Engine::Widget* sender, const WidgetMessage& message)
{
    // Passed on as the screen's own "Back", so the button and the screen's event leave by the same
    // code.
    if (IsPressed(message))
        OnLevelsEvent(sender, WidgetMessage("Back"));
}

void GameClass::OnMenuLanguage(Engine::Widget*, const WidgetMessage& message)
{
    if (!IsPressed(message) || GameObject == nullptr)
        return;
    const std::vector<std::string> languages = Engine::Texts().GetLanguages();
    // Stays 0 when the current language is not in the list, so the first one is chosen then.
    // Otherwise the search wraps round: of three languages, index 2 leads to (2 + 1) % 3 = 0.
    std::size_t next = 0;
    for (std::size_t i = 0; i < languages.size(); ++i)
    {
        if (languages[i] == Engine::Texts().GetLanguage())
            next = (i + 1) % languages.size();
    }
    // The order of the tests matters: an empty list has to be caught before languages[next] is
    // read. Without settings the language still changes but is not remembered.
    if (languages.empty() || !GameObject->SetLanguage(languages[next]) || Engine::Settings == nullptr)
        return;
    Engine::Settings->Set("language", languages[next]);
    Engine::Settings->Save();
}

void GameClass::OnMenuStart(Engine::Widget*, const WidgetMessage& message)
{
    if (!IsPressed(message))
        return;
    Engine::PopWidget();
    Engine::PushWidget("main", false);
    // Carries no true, unlike the replay button, so an unfinished board gives way to the level the
    // progress names, with an empty history.
    SendToGame(WidgetMessage("Replay"));
}

} // namespace Game
