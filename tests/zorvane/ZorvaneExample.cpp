// The smallest program on the engine library: a window with a line of text that counts the
// updates and a red line while the left button is held, closed with Escape.
#include "Zorvane.h"

#include <cstdio>

static ZvEngine* Engine = nullptr;
static ZvWindow* Window = nullptr;
static ZvRender* Render = nullptr;
static ZvInput* Input = nullptr;
static ZvColor* Color = nullptr;
static ZvTimer* Timer = nullptr;

static void OnUpdate(uint32_t, uint32_t, uint32_t)
{
    if (Input->KeyDown(27))
        Engine->Quit();
}

static void OnRender(uint32_t, uint32_t, uint32_t)
{
    Color->SetClear(0.1f, 0.1f, 0.3f, 1);
    Render->Clear(1, 1, 0);
    Render->Set2D(0, 0, float(Window->Width()), float(Window->Height()));
    char text[64];
    std::snprintf(text, sizeof(text), "Updates: %d", Timer->UpdatesDone());
    Color->Set(1, 1, 0, 1);
    Render->TextOut(0, "Hello from zorvane. Escape quits.", 10, 10);
    Color->Set(1, 1, 1, 1);
    Render->TextOut(0, text, 10, 30);
    if (Input->KeyDown(1))
    {
        Color->Set(1, 0, 0, 1);
        Render->TextOut(0, "Left button held", 10, 50);
    }
}

int main()
{
    if (!zvInit(&Engine, "example-log.txt", 0))
        return 1;
    Window = Engine->GetWindow();
    Render = Engine->GetRender();
    Input = Engine->GetInput();
    Color = Engine->GetColor();
    Timer = Engine->GetTimer();
    Window->SetCaption("zorvane example", 0);
    Window->SetMode(0, 320, 120, 32, 60);
    Engine->SetHandler(ZV_EVENT_UPDATE, OnUpdate);
    Engine->SetHandler(ZV_EVENT_RENDER, OnRender);
    Engine->Run(25);
    Timer->Release();
    Color->Release();
    Input->Release();
    Render->Release();
    Window->Release();
    Engine->Release();
    return zvLiveObjects() == 0 ? 0 : 2;
}
