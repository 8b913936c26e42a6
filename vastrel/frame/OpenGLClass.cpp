/*
 * Runs a renderer around one GL context and gives the rest of the engine its free drawing
 * functions. Init makes the context, which ReadExtensions needs; SetScreenSize has to come before
 * SetViewport, which projects that size. DrawFrame clears, pushes a white base colour, runs the
 * callback and swaps. The colour functions go to the renderer in CurrentRenderer, which keeps a
 * stack of multiplied colours, while quads and transforms go straight to the current
 * GraphicsDevice.
 */
#include "OpenGLClass.h"

#include "GraphicsDevice.h"
#include "Log.h"
#include "PlatformInterface.h"
#include "String.h"

#include <GL/gl.h>

namespace Engine
{

namespace
{

OpenGLClass* CurrentRenderer = nullptr;

// Set once the renderer has read its extensions; textures ask it when choosing their size.
bool NonPowerOfTwoSupported = false;

const ColorF White(1.0f, 1.0f, 1.0f, 1.0f);

OpenGLClass* Renderer()
{
    return CurrentRenderer;
}

} // namespace

OpenGLClass::OpenGLClass(PlatformInterface& platform) : Platform(platform), Clock(platform), Modes(platform)
{
    // The newest renderer takes over even when another is current; destroying it does not bring
    // the earlier one back.
    CurrentRenderer = this;
}

OpenGLClass::~OpenGLClass()
{
    Release();
    // Another renderer may have been made current meanwhile, and its pointer must survive this
    // destructor.
    if (CurrentRenderer == this)
        CurrentRenderer = nullptr;
}

OpenGLClass* OpenGLClass::Current()
{
    return CurrentRenderer;
}

void OpenGLClass::SetCurrent(OpenGLClass* renderer)
{
    CurrentRenderer = renderer;
}

bool OpenGLClass::Init()
{
    // A second call leaves the running context alone; after Release, Init can run again.
    if (Initialised)
        return false;
    if (!Platform.CreateContext())
        return false;
    ContextCreated = true;
    Initialised = true;
    // Vsync is a wish: where the driver refuses it, frames simply run unsynchronised.
    Platform.SetSwapInterval(1);

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDisable(GL_DEPTH_TEST);
#ifndef __EMSCRIPTEN__
    // WebGL has no lighting and none of these hints: emscripten's emulation passes them on, and
    // the invalid enum they leave would be read by the next upload's error check.
    glDisable(GL_LIGHTING);
#endif
    glEnable(GL_BLEND);
    // The new pixel is source times alpha plus frame times one minus alpha: white at alpha 0.25
    // over black gives 0.25 grey.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_SMOOTH);
#ifndef __EMSCRIPTEN__
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
#endif
    glEnable(GL_TEXTURE_2D);
    return true;
}

void OpenGLClass::ReadExtensions()
{
    if (Initialised)
    {
        const GLubyte* text = glGetString(GL_EXTENSIONS);
        // glGetString gives null on failure; the set then gains nothing and the lookup below still
        // runs.
        if (text != nullptr)
            for (const std::string& name : SplitString(reinterpret_cast<const char*>(text), " "))
                Extensions.insert(name);
    }
    NonPowerOfTwoSupported = HasExtension("GL_ARB_texture_non_power_of_two");
}

void OpenGLClass::Release()
{
    if (ContextCreated)
        Platform.DeleteContext();
    // Clearing both flags lets the destructor call Release again without deleting the context
    // twice.
    ContextCreated = false;
    Initialised = false;
}

void OpenGLClass::SetScreenSize(int width, int height)
{
    ScreenWidth = width;
    ScreenHeight = height;
}

void OpenGLClass::SetViewport(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight)
{
    // A window size of zero or less is replaced by the drawable's, so SetViewport(800, 600) maps
    // the mouse as in an 800 by 600 window.
    Scaling = Common::FrameScaling(ScreenWidth, ScreenHeight, drawableWidth, drawableHeight,
                                   windowWidth > 0 ? windowWidth : drawableWidth,
                                   windowHeight > 0 ? windowHeight : drawableHeight);
    glViewport(Scaling.GetLeft(), Scaling.GetBottom(), Scaling.GetWidth(), Scaling.GetHeight());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Drawing stays in logical units whatever the drawable's size: x runs from 0 to ScreenWidth
    // and y upwards from 0 to ScreenHeight.
    glOrtho(0.0, ScreenWidth, 0.0, ScreenHeight, -1.0, 1.0);
    // DrawFrame's glLoadIdentity acts on the selected matrix, so leaving the projection selected
    // would wipe it out at the next frame.
    glMatrixMode(GL_MODELVIEW);
}

void OpenGLClass::ApplyMode(int width, int height, bool fullscreen)
{
    // The switch comes first because the sizes read below must be those of the new mode.
    Modes.SetDisplayMode(width, height, fullscreen);
    int drawableWidth = 0, drawableHeight = 0, windowWidth = 0, windowHeight = 0;
    Platform.GetDrawableSize(drawableWidth, drawableHeight);
    Platform.GetWindowSize(windowWidth, windowHeight);
    if (drawableWidth <= 0 || drawableHeight <= 0)
    {
        // The window's size is replaced along with the drawable's, so that both describe the same
        // mode.
        drawableWidth = windowWidth = width;
        drawableHeight = windowHeight = height;
    }
    SetViewport(drawableWidth, drawableHeight, windowWidth, windowHeight);
}

void OpenGLClass::FollowWindowSize()
{
    int drawableWidth = 0, drawableHeight = 0, windowWidth = 0, windowHeight = 0;
    Platform.GetDrawableSize(drawableWidth, drawableHeight);
    Platform.GetWindowSize(windowWidth, windowHeight);
    // Without a usable drawable size the previous viewport and projection stay in force; unlike
    // ApplyMode, there is no mode size to fall back on.
    if (drawableWidth > 0 && drawableHeight > 0)
        SetViewport(drawableWidth, drawableHeight, windowWidth, windowHeight);
}

void OpenGLClass::DrawFrame()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    // Every frame starts from a freshly pushed white, so a frame that leaves colours behind does
    // not tint the next one.
    FrameBase = ColorsStack.size();
    // Pushed directly, not through PushModulated, so that colours lying below do not multiply into
    // it.
    ColorsStack.push_back(White);
    ApplyColor();
    Drawing = true;
    if (DrawCallback)
        DrawCallback();
    Drawing = false;
    ColorsStack.pop_back();
    // A callback that pushes one colour too many leaves one entry here. Assert only logs it, and
    // the frame is still swapped.
    Assert(ColorsStack.empty());
    Platform.SwapBuffers();
}

void OpenGLClass::Fill(const Rect& rect)
{
    GraphicsDevice& device = GraphicsDevice::Current();
    // At alpha 1 blending would give the source colour anyway, so it can be left out without
    // changing a pixel.
    const bool opaque = GetColor().a >= 1.0f;
    if (opaque && CoversScreen(rect))
    {
        // The clear needs neither texturing nor blending changed, hence the return before the
        // switches below.
        device.ClearViewport(GetColor());
        return;
    }
    device.SetTexturing(false);
    if (opaque)
        device.SetBlending(false);
    DrawQuad(rect);
    if (opaque)
        device.SetBlending(true);
    // Both switches end up on whatever they were before, so a caller drawing untextured has to
    // turn texturing off again after a fill.
    device.SetTexturing(true);
}

bool OpenGLClass::CoversScreen(const Rect& rect) const
{
    float m[16];
    GraphicsDevice::Current().GetTransform(m);
    // Column-major: only a translation in x and y keeps the rectangle on the screen's axes and at
    // its size.
    const bool translation = m[0] == 1.0f && m[1] == 0.0f && m[2] == 0.0f && m[3] == 0.0f && m[4] == 0.0f &&
                             m[5] == 1.0f && m[6] == 0.0f && m[7] == 0.0f && m[8] == 0.0f && m[9] == 0.0f &&
                             m[10] == 1.0f && m[11] == 0.0f && m[15] == 1.0f;
    // The comparisons are exact: a rotated or scaled matrix, however slightly, takes the ordinary
    // quad path, which is right for any transform.
    if (!translation)
        return false;
    // Elements 12 and 13 hold the translation. On an 800 by 600 screen, the rectangle (-10, 0,
    // 820, 600) moved by 5 in x spans -5 to 815 and 0 to 600, so it covers.
    const float left = m[12] + static_cast<float>(rect.x);
    const float bottom = m[13] + static_cast<float>(rect.y);
    return left <= 0.0f && bottom <= 0.0f &&
           left + static_cast<float>(rect.w) >= static_cast<float>(ScreenWidth) &&
           bottom + static_cast<float>(rect.h) >= static_cast<float>(ScreenHeight);
}

void OpenGLClass::PushColor(const Color& color)
{
    PushModulated(ColorF(color));
}

void OpenGLClass::PushAlpha(float alpha)
{
    PushModulated(ColorF(1.0f, 1.0f, 1.0f, alpha));
}

void OpenGLClass::PopColor()
{
    // The frame's own base colour is popped by DrawFrame alone; popping past it is a caller's
    // imbalance, reported and refused so that the frame keeps a colour to draw with.
    const std::size_t minimum = Drawing ? FrameBase + 2 : 1;
    // In a frame whose base colour has index 0, two colours must be present for a pop, the base
    // and one pushed above it. Outside a frame one is enough.
    if (ColorsStack.size() < minimum)
    {
        LogFailure("Colour stack popped more often than pushed");
        return;
    }
    ColorsStack.pop_back();
    ApplyColor();
}

ColorF OpenGLClass::GetColor() const
{
    // White is neutral in the multiplication, so the first push on an empty stack keeps its own
    // value.
    return ColorsStack.empty() ? White : ColorsStack.back();
}

void OpenGLClass::PushModulated(const ColorF& color)
{
    ColorF modulated = color;
    modulated.Modulate(GetColor());
    // The stack holds finished products, so a pop needs only the entry below. PushAlpha(0.5) twice
    // over white leaves alpha 0.25.
    ColorsStack.push_back(modulated);
    ApplyColor();
}

void OpenGLClass::ApplyColor() const
{
    GraphicsDevice::Current().SetColor(GetColor());
}

// The other overloads all end here. The texture coordinates come in pairs by axis, u0 and u1
// before v0 and v1, not corner by corner.
void DrawQuad(float x, float y, float w, float h, float u0, float u1, float v0, float v1)
{
    GraphicsDevice::Current().DrawQuad(x, y, w, h, TexCoords{u0, u1, v0, v1});
}

void DrawQuad(const RectF& rect, const TexCoords& coords)
{
    DrawQuad(rect.x, rect.y, rect.w, rect.h, coords.u0, coords.u1, coords.v0, coords.v1);
}

void DrawQuad(float x, float y, float w, float h, const TexCoords& coords)
{
    DrawQuad(x, y, w, h, coords.u0, coords.u1, coords.v0, coords.v1);
}

void DrawQuad(int x, int y, int w, int h, float u0, float u1, float v0, float v1)
{
    DrawQuad(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h), u0,
             u1, v0, v1);
}

void DrawQuad(const Rect& rect)
{
    DrawQuad(rect.x, rect.y, rect.w, rect.h, 0.0f, 1.0f, 0.0f, 1.0f);
}

void DrawQuad(const Rect& rect, const TexCoords& coords)
{
    DrawQuad(rect.x, rect.y, rect.w, rect.h, coords.u0, coords.u1, coords.v0, coords.v1);
}

void DrawQuad(int x, int y, int w, int h, const TexCoords& coords)
{
    DrawQuad(x, y, w, h, coords.u0, coords.u1, coords.v0, coords.v1);
}

void FillRect(const Rect& rect)
{
    if (OpenGLClass* renderer = Renderer())
    {
        renderer->Fill(rect);
        return;
    }
    // Without a renderer there is no colour stack to tell whether the fill is opaque, so blending
    // is left as it is.
    SetTexturing(false);
    DrawQuad(rect);
    SetTexturing(true);
}

void PushColor(const Color& color)
{
    OpenGLClass* renderer = Renderer();
    Assert(renderer != nullptr);
    // Assert reports and carries on, so the pointer still has to be tested before use.
    if (renderer != nullptr)
        renderer->PushColor(color);
}

void PushAlpha(float alpha)
{
    OpenGLClass* renderer = Renderer();
    Assert(renderer != nullptr);
    if (renderer != nullptr)
        renderer->PushAlpha(alpha);
}

void PopColor()
{
    OpenGLClass* renderer = Renderer();
    Assert(renderer != nullptr);
    if (renderer != nullptr)
        renderer->PopColor();
}

ColorF CurrentColor()
{
    OpenGLClass* renderer = Renderer();
    // Transparent black here means no renderer; a renderer with an empty stack answers white.
    return renderer != nullptr ? renderer->GetColor() : ColorF(0.0f, 0.0f, 0.0f, 0.0f);
}

void SetTexturing(bool on)
{
    GraphicsDevice::Current().SetTexturing(on);
}

void PushTransform()
{
    GraphicsDevice::Current().PushTransform();
}

void PopTransform()
{
    GraphicsDevice::Current().PopTransform();
}

void Translate(float x, float y)
{
    GraphicsDevice::Current().Translate(x, y);
}

void Rotate(float degrees)
{
    GraphicsDevice::Current().Rotate(degrees);
}

void Scale(float x, float y)
{
    GraphicsDevice::Current().Scale(x, y);
}

bool IsNonPowerOfTwoSupported()
{
    // False until a renderer's ReadExtensions has found the name; the flag is shared by all
    // renderers and outlives them.
    return NonPowerOfTwoSupported;
}

} // namespace Engine
