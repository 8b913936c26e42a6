/*
 * Holds the engine and the objects taken from it as globals, which are usable only between a
 * successful BindEngine and ReleaseEngine.
 */
#include "Resources.h"

ZvEngine* Engine = nullptr;
ZvLog* EngineLog = nullptr;
ZvWindow* Window = nullptr;
ZvRender* Render = nullptr;
ZvInput* Input = nullptr;
ZvTimer* Timer = nullptr;
ZvTexture* Texture = nullptr;
ZvFont* Font = nullptr;
ZvMatrix* Matrix = nullptr;
ZvColor* Color = nullptr;
ZvVector* Vector = nullptr;

bool BindEngine(int flags)
{
    if (!zvInit(&Engine, "log.txt", flags) || Engine == nullptr)
    {
        // Null again after a failed start, so that a later ReleaseEngine finds nothing to release.
        Engine = nullptr;
        return false;
    }
    EngineLog = Engine->GetLog();
    Window = Engine->GetWindow();
    Render = Engine->GetRender();
    Input = Engine->GetInput();
    Timer = Engine->GetTimer();
    Texture = Engine->GetTexture();
    Font = Engine->GetFont();
    Matrix = Engine->GetMatrix();
    Color = Engine->GetColor();
    Vector = Engine->GetVector();
    return true;
}

// Takes the pointer by reference to null the global itself, which makes a second release do
// nothing.
template <class T> static void Drop(T*& object)
{
    if (object != nullptr)
        object->Release();
    object = nullptr;
}

void ReleaseEngine()
{
    Drop(EngineLog);
    Drop(Window);
    Drop(Render);
    Drop(Input);
    Drop(Timer);
    Drop(Texture);
    Drop(Font);
    Drop(Matrix);
    Drop(Color);
    Drop(Vector);
    // Last, since the other objects were obtained from it.
    Drop(Engine);
}
