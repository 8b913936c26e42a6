#include "GameClass.h"

#include "GameWidget.h"
#include "HintWidget.h"
#include "MenuWidget.h"
#include "frame/ApplicationClass.h"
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

} // namespace

Engine::Widget* GameClass::CreateGameWidget(const TiXmlElement* element)
{
    if (const char* name = element->Attribute("game"))
        return new GameWidget(name, progressPath);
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
        SendToGame(WidgetMessage("Replay"));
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

void GameClass::OnMenuStart(Engine::Widget*, const WidgetMessage& message)
{
    if (!IsPressed(message))
        return;
    Engine::PopWidget();
    Engine::PushWidget("main", false);
    SendToGame(WidgetMessage("Replay"));
}

} // namespace Game
