#pragma once

#include "ColorF.h"
#include "DisplayModesClass.h"
#include "FrameClock.h"
#include "Rect.h"
#include "RectF.h"
#include "TexCoords.h"
#include "common/FrameScaling.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Engine
{

class PlatformInterface;

// The renderer: owns the window's GL context, chooses and switches display modes, projects the
// logical screen (origin bottom left) over the client area, keeps the colour stack that tints
// everything drawn, and runs one frame. It holds the frame clock. Owned by WindowClass; it uses
// OpenGL 1.1 fixed function only, and draws through the current GraphicsDevice.
// A renderer is the current one from its construction until its destruction or until another is
// made current; the free drawing functions below use the current renderer.
class OpenGLClass
{
public:
    using DrawFunction = std::function<void()>;

    explicit OpenGLClass(PlatformInterface& platform);
    ~OpenGLClass();
    OpenGLClass(const OpenGLClass&) = delete;
    OpenGLClass& operator=(const OpenGLClass&) = delete;

    // The renderer the free drawing functions use; null when there is none.
    static OpenGLClass* Current();
    static void SetCurrent(OpenGLClass* renderer);

    // Creates the context on the platform's window, makes it current, asks for vsync and sets the
    // initial GL state. False when already initialised or when the context cannot be made; what
    // was obtained is kept for Release.
    bool Init();
    // The display modes, see DisplayModesClass.
    void EnumerateModes() { Modes.EnumerateModes(); }
    // Reads the extension names and sets the flag behind IsNonPowerOfTwoSupported.
    void ReadExtensions();
    bool HasExtension(const std::string& name) const { return Extensions.count(name) != 0; }
    void Release();
    bool IsInitialised() const { return Initialised; }

    void SetScreenSize(int width, int height);
    bool IsDesktopSize(int width, int height) const { return Modes.IsDesktopSize(width, height); }
    bool IsModeSupported(int width, int height, bool fullscreen)
    {
        return Modes.IsModeSupported(width, height, fullscreen);
    }
    bool SetDisplayMode(int width, int height, bool fullscreen)
    {
        return Modes.SetDisplayMode(width, height, fullscreen);
    }
    // Places the logical screen in a drawable of this size (see FrameScaling) and projects it
    // there; the window's size in its own units maps the mouse (the drawable's size when omitted).
    void SetViewport(int drawableWidth, int drawableHeight, int windowWidth = 0, int windowHeight = 0);
    const Common::FrameScaling& GetScaling() const { return Scaling; }
    // SetDisplayMode (its result ignored) then SetViewport with the platform's drawable and window
    // sizes (the mode's size where the platform reports none).
    void ApplyMode(int width, int height, bool fullscreen);
    // SetViewport with the platform's drawable and window sizes, after the window changed size.
    void FollowWindowSize();
    void RestoreDisplayMode() { Modes.RestoreDisplayMode(); }

    // One frame: clear, white base colour, draw callback, colour-stack check, swap.
    void DrawFrame();
    void SetDrawCallback(DrawFunction callback) { DrawCallback = std::move(callback); }
    void SetUpdateCallback(FrameClock::UpdateFunction callback)
    {
        Clock.SetUpdateCallback(std::move(callback));
    }
    bool Tick() { return Clock.Tick(); }
    void Pause() { Clock.Pause(); }
    void Resume() { Clock.Resume(); }
    const FrameClock& GetClock() const { return Clock; }

    // Each push is multiplied with the colour below it and becomes the current GL colour.
    void PushColor(const Color& color);
    void PushAlpha(float alpha);
    void PopColor();
    // The current colour: the top of the stack, white when the stack is empty.
    ColorF GetColor() const;

    // Fills the rectangle (in the current model-view space) with the current colour, untextured.
    // An opaque fill is drawn without blending: the same pixels, and the rasteriser does not read
    // the frame back. An opaque fill that covers the whole viewport is a clear of the viewport to
    // that colour, which the rasteriser does without shading a fragment.
    void Fill(const Rect& rect);
    const std::vector<ColorF>& GetColorsStack() const { return ColorsStack; }

    const std::vector<DisplayMode>& GetFullscreenModes() const { return Modes.GetFullscreenModes(); }
    int GetDesktopWidth() const { return Modes.GetDesktopWidth(); }
    int GetDesktopHeight() const { return Modes.GetDesktopHeight(); }
    int GetCurrentWidth() const { return Modes.GetCurrentWidth(); }
    int GetCurrentHeight() const { return Modes.GetCurrentHeight(); }
    bool IsCurrentFullscreen() const { return Modes.IsCurrentFullscreen(); }
    bool IsModeChanged() const { return Modes.IsModeChanged(); }

private:
    void PushModulated(const ColorF& color);
    void ApplyColor() const;
    // Whether the rectangle, under the current model-view matrix, is axis-aligned and covers the
    // whole logical screen (and so the whole viewport).
    bool CoversScreen(const Rect& rect) const;

    PlatformInterface& Platform;
    FrameClock Clock;
    DisplayModesClass Modes;
    DrawFunction DrawCallback;
    bool Initialised = false;
    bool ContextCreated = false;
    bool Drawing = false;      // inside DrawFrame
    std::size_t FrameBase = 0; // index of the running frame's base colour
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    Common::FrameScaling Scaling;
    std::set<std::string> Extensions;
    std::vector<ColorF> ColorsStack;
};

// Drawing for the rest of the engine, through the current renderer and graphics device; screens
// use these and the scopes ColorScope, TransformScope and UntexturedScope, never OpenGL itself.
// Each quad has z = 0 and its vertices (x, y), (x + w, y),
// (x + w, y + h), (x, y + h) with the texture coordinates (u0, v0), (u1, v0), (u1, v1), (u0, v1).
// Nothing is bound or changed: the current texture and colour apply.
void DrawQuad(float x, float y, float w, float h, float u0, float u1, float v0, float v1);
void DrawQuad(const RectF& rect, const TexCoords& coords);
void DrawQuad(float x, float y, float w, float h, const TexCoords& coords);
void DrawQuad(int x, int y, int w, int h, float u0, float u1, float v0, float v1);
void DrawQuad(const Rect& rect); // the whole texture
void DrawQuad(const Rect& rect, const TexCoords& coords);
void DrawQuad(int x, int y, int w, int h, const TexCoords& coords);

// The renderer's Fill; without a renderer, the plain untextured quad.
void FillRect(const Rect& rect);

// The colour stack of the current renderer. Without a renderer they report and do nothing.
void PushColor(const Color& color);
void PushAlpha(float alpha);
void PopColor();
// The colour the next quad is drawn in (the top of the stack); fully transparent without a renderer.
ColorF CurrentColor();

// Whether quads sample the bound texture; on unless turned off, and to be turned on again.
void SetTexturing(bool on);
// The model-view transform of what is drawn next (see GraphicsDevice); pushes and pops pair up.
void PushTransform();
void PopTransform();
void Translate(float x, float y);
void Rotate(float degrees);
void Scale(float x, float y);

// Whether "GL_ARB_texture_non_power_of_two" was among the extensions the renderer read.
bool IsNonPowerOfTwoSupported();

} // namespace Engine
