#include "GameClass.h"

#include "GameWidget.h"
#include "HintWidget.h"
#include "MenuWidget.h"
#include "app/ApplicationClass.h"
#include "frame/SettingsClass.h"
#include "frame/TextsClass.h"
#include "frame/VirtualKey.h"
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
const char* const LabelledButtons[] = {"start", "reset", "exit", "language"};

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
    if (Engine::Widget* main = Engine::FindWidget("main"))
    {
        if (Engine::Widget* undo = main->FindChild("undo"))
            undo->SetWidgetProc(OnMainUndo);
        if (Engine::Widget* redo = main->FindChild("redo"))
            redo->SetWidgetProc(OnMainRedo);
    }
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
            return;
        }
    }
    const char* button = nullptr;
    if (key == Key::Left)
        button = "left";
    else if (key == Key::Right)
        button = "right";
    else if (key == 'R' || key == Key::F1 + 4)
        button = "replay";
    else if (key == Key::Escape)
        button = "back";
    else if (key == 'Z' || key == 'U' || key == Key::Back)
        button = shift ? "redo" : "undo";
    else if (key == 'Y')
        button = "redo";
    if (button == nullptr)
        return;
    if (Engine::Widget* target = screen->FindChild(button))
        target->HandleMessage(WidgetMessage("Press"));
}

bool GameClass::ShowLanguage(const std::string& language)
{
    if (!Engine::Texts().SetLanguage(language))
        return false;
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
    if (IsPressed(message))
        SendToGame(WidgetMessage("Rotate", true));
}

void GameClass::OnMainReplay(Engine::Widget*, const WidgetMessage& message)
{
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

void GameClass::OnMainBack(Engine::Widget*, const WidgetMessage& message)
{
    if (!IsPressed(message))
        return;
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
    if (IsPressed(message))
        SendToGame(WidgetMessage("Reset"));
}

void GameClass::OnMenuLanguage(Engine::Widget*, const WidgetMessage& message)
{
    if (!IsPressed(message) || GameObject == nullptr)
        return;
    const std::vector<std::string> languages = Engine::Texts().GetLanguages();
    std::size_t next = 0;
    for (std::size_t i = 0; i < languages.size(); ++i)
    {
        if (languages[i] == Engine::Texts().GetLanguage())
            next = (i + 1) % languages.size();
    }
    if (languages.empty() || !GameObject->ShowLanguage(languages[next]) || Engine::Settings == nullptr)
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
    SendToGame(WidgetMessage("Replay"));
}

} // namespace Game
