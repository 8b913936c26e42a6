#pragma once

#include "Color.h"
#include "Core.h"
#include "Font.h"
#include "FrameLoop.h"
#include "Input.h"
#include "Log.h"
#include "Matrix.h"
#include "RefCounted.h"
#include "Render.h"
#include "Texture.h"
#include "Timer.h"
#include "Vector.h"
#include "Window.h"

#include <memory>
#include <set>

namespace Zorvane
{

// ZvEngine: owns one reference on each of its ten objects (released when the engine goes) and
// runs the loop as the loop's host: SDL events become messages, updates and renders become
// handler calls.
class Engine : public RefCounted<ZvEngine>, private FrameLoop::Host
{
public:
    explicit Engine(std::shared_ptr<Core> core);
    ~Engine() override;

    ZvLog* GetLog() override { return Hand(LogObject); }
    ZvWindow* GetWindow() override { return Hand(WindowObject); }
    ZvRender* GetRender() override { return Hand(RenderObject); }
    ZvInput* GetInput() override { return Hand(InputObject); }
    ZvTimer* GetTimer() override { return Hand(TimerObject); }
    ZvTexture* GetTexture() override { return Hand(TextureObject); }
    ZvFont* GetFont() override { return Hand(FontObject); }
    ZvMatrix* GetMatrix() override { return Hand(MatrixObject); }
    ZvColor* GetColor() override { return Hand(ColorObject); }
    ZvVector* GetVector() override { return Hand(VectorObject); }

    void SetHandler(int event, ZvHandler handler) override;
    void Run(int rate) override;
    void Quit() override;
    bool QuitRequested() override;

private:
    template <class T> static T* Hand(T* object)
    {
        object->AddRef();
        return object;
    }

    double Now() override;
    void PumpMessages() override;
    bool Quitting() override;
    void Update() override;
    void Idle() override;
    void Render() override;
    bool TakeWindowEvent(const SDL_Event& event);
    // Copies the logical picture from the drawable's corner and draws it scaled into the fit.
    void PresentScaled(const Common::FrameScaling& fit);

    std::shared_ptr<Core> Shared;
    // The keys held down since they switched fullscreen (TakeFullscreenKey).
    std::set<SDL_Scancode> FullscreenKeysDown;
    Zorvane::Log* LogObject;
    Zorvane::Window* WindowObject;
    Zorvane::Render* RenderObject;
    Zorvane::Input* InputObject;
    Zorvane::Timer* TimerObject;
    Zorvane::Texture* TextureObject;
    Zorvane::Font* FontObject;
    Zorvane::Matrix* MatrixObject;
    Zorvane::Color* ColorObject;
    Zorvane::Vector* VectorObject;
    double LastFrame = 0;
};

} // namespace Zorvane
