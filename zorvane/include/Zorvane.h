#pragma once

// Public interface of the zorvane engine library: a window with an OpenGL context, a fixed-rate
// loop, input, screen text and small helpers, handed out as reference-counted objects.
//
// Ownership: every object starts with one reference held by whoever received it. A getter of
// ZvEngine adds a reference for its caller, who releases it with Release(). Release() returns the
// count left; the object is destroyed when it reaches zero. The engine keeps its own reference on
// each of its objects until the engine itself is destroyed, so an object stays valid for as long
// as its holder keeps a reference, whatever order the references are released in.

#include <cstdint>

#if defined(_WIN32) && defined(ZORVANE_BUILD)
#define ZV_API __declspec(dllexport)
#elif defined(_WIN32)
#define ZV_API __declspec(dllimport)
#elif defined(__GNUC__)
#define ZV_API __attribute__((visibility("default")))
#else
#define ZV_API
#endif

// Windows message numbers that the message handler receives.
enum : uint32_t
{
    ZV_WM_KEYDOWN = 256,     // first: virtual-key code; auto-repeat sends it again
    ZV_WM_KEYUP = 257,       // first: virtual-key code
    ZV_WM_CHAR = 258,        // first: typed UTF-16 code unit
    ZV_WM_MOUSEMOVE = 512,   // second: x in the low, y in the high 16 bits (logical pixels, see ZvWindow)
    ZV_WM_LBUTTONDOWN = 513, // second as for mouse move
    ZV_WM_LBUTTONUP = 514,
    ZV_WM_RBUTTONDOWN = 516,
    ZV_WM_RBUTTONUP = 517,
    ZV_WM_MBUTTONDOWN = 519,
    ZV_WM_MBUTTONUP = 520,
    ZV_WM_MOUSEWHEEL =
        522, // first: wheel delta (120 per notch, away from the user positive) in the high 16 bits
    ZV_WM_SETFOCUS = 7,
    ZV_WM_KILLFOCUS = 8,
    ZV_WM_CLOSE = 16,
};

// Event numbers for ZvEngine::SetHandler.
enum : int
{
    ZV_EVENT_UPDATE = 0,  // called `rate` times a second on a fixed step
    ZV_EVENT_RENDER = 1,  // once per displayed frame, between clearing and presenting
    ZV_EVENT_MESSAGE = 2, // once per window message
    ZV_EVENT_QUIT = 3,    // once, when the loop has ended, before Run returns
    ZV_EVENT_INIT = 4,    // once, after the window exists and before the first update and render
    ZV_EVENT_IDLE = 5,    // once per loop pass, after the updates and before the render
    ZV_EVENT_COUNT = 6,
};

// Flags for zvInit.
enum : int
{
    // No window and no GL context: the loop, input, vectors, timer, log and font work; drawing
    // and window operations only keep their values. For programs and tests without a display.
    ZV_INIT_HEADLESS = 1,
};

// Every handler has this form; update, render, init, quit and idle receive zeros.
typedef void (*ZvHandler)(uint32_t message, uint32_t first, uint32_t second);

struct ZvVec3
{
    float x, y, z;
};

class ZvObject
{
public:
    virtual int AddRef() = 0;
    virtual int Release() = 0;

protected:
    virtual ~ZvObject() = default;
};

// Plain text log, one line per entry, opened by zvInit under the name it is given.
class ZvLog : public ZvObject
{
public:
    virtual void Write(const char* text) = 0;
    virtual void Error(const char* text) = 0;
};

class ZvWindow : public ZvObject
{
public:
    // The caption is UTF-8; the second argument is reserved (0).
    virtual void SetCaption(const char* text, int reserved) = 0;
    // The SDL_Window* of the window (nullptr when headless).
    virtual void* Handle() = 0;
    // The size the program draws in: the one the last SetMode asked for (640 × 480 before). The
    // engine scales it uniformly into the window, centred, and maps the mouse back to it: moves
    // over the bars beside the picture, and the release of a button pressed on it, arrive at its
    // nearest edge; presses there arrive nowhere.
    virtual int Width() = 0;
    virtual int Height() = 0;
    // fullscreen 0 gives a window whose client area shows width × height logical pixels: at that
    // size, or larger by the desktop's scale, or as the player resized it (any size, F11 and
    // Alt+Enter for fullscreen on the desktop). 1 switches the display to that mode. Bits per
    // pixel and refresh rate are used only for fullscreen.
    virtual bool SetMode(int fullscreen, int width, int height, int bitsPerPixel, int refreshRate) = 0;
};

class ZvRender : public ZvObject
{
public:
    // Clears the colour buffer (colour != 0), the depth buffer (depth != 0) and the stencil
    // buffer (stencil != 0) to the current clear values.
    virtual void Clear(int colour, int depth, int stencil) = 0;
    // Pixel projection over (left, top)-(right, bottom): origin top left, y downwards; resets
    // the model-view matrix.
    virtual void Set2D(float left, float top, float right, float bottom) = 0;
    // Draws UTF-8 text (ASCII glyphs; others show as '?') in the built-in font with its cell's
    // top left corner at pixel (x, y), in the current OpenGL colour. font 0 is the only font.
    virtual void TextOut(int font, const char* text, float x, float y) = 0;
    // Readies the font's glyph texture (made on first use); font 0 is the only font.
    virtual void PrepareText(int font) = 0;
};

class ZvInput : public ZvObject
{
public:
    // True while the key with this virtual-key code is held (mouse buttons 1, 2, 4 included); a
    // key pressed and released between two updates still reads true during the next update.
    virtual bool KeyDown(int virtualKey) = 0;
    // capture != 0 keeps the cursor inside the window and hides it; 0 leaves it free. Moves
    // arrive as messages either way.
    virtual void CaptureMouse(int capture) = 0;
};

// Frame timing, in seconds of the real clock.
class ZvTimer : public ZvObject
{
public:
    virtual double Time() = 0;      // since zvInit
    virtual double FrameTime() = 0; // length of the last displayed frame
    virtual int UpdatesDone() = 0;  // update handler calls since Run started
    virtual int FramesDone() = 0;   // render handler calls since Run started
};

class ZvTexture : public ZvObject
{
public:
    // unit 0 only: texturing off for the drawing that follows.
    virtual void Disable(int unit) = 0;
    virtual void Enable(int unit) = 0;
};

// Metrics of the built-in bitmap font (font 0).
class ZvFont : public ZvObject
{
public:
    virtual int CellWidth(int font) = 0;
    virtual int CellHeight(int font) = 0;
    virtual int TextWidth(int font, const char* text) = 0;
};

// The model-view matrix stack in 2D pixel terms.
class ZvMatrix : public ZvObject
{
public:
    virtual void Push() = 0;
    virtual void Pop() = 0;
    virtual void Translate(float x, float y) = 0;
    virtual void Scale(float x, float y) = 0;
    virtual void Rotate(float degrees) = 0;
};

// The current drawing colour and the clear colour.
class ZvColor : public ZvObject
{
public:
    virtual void Set(float r, float g, float b, float a) = 0;
    virtual void SetBytes(int r, int g, int b, int a) = 0;
    virtual void SetClear(float r, float g, float b, float a) = 0;
};

// Three-float vector arithmetic in single precision.
class ZvVector : public ZvObject
{
public:
    virtual ZvVec3 Make(float x, float y, float z) = 0;
    virtual ZvVec3 Add(ZvVec3 a, ZvVec3 b) = 0;
    virtual ZvVec3 Sub(ZvVec3 a, ZvVec3 b) = 0; // a − b
    virtual ZvVec3 Scale(ZvVec3 v, float s) = 0;
    virtual float Length(ZvVec3 v) = 0;
    virtual float Dot(ZvVec3 a, ZvVec3 b) = 0;
};

class ZvEngine : public ZvObject
{
public:
    // The ten getters, in this order; each adds a reference for the caller.
    virtual ZvLog* GetLog() = 0;
    virtual ZvWindow* GetWindow() = 0;
    virtual ZvRender* GetRender() = 0;
    virtual ZvInput* GetInput() = 0;
    virtual ZvTimer* GetTimer() = 0;
    virtual ZvTexture* GetTexture() = 0;
    virtual ZvFont* GetFont() = 0;
    virtual ZvMatrix* GetMatrix() = 0;
    virtual ZvColor* GetColor() = 0;
    virtual ZvVector* GetVector() = 0;

    // Replaces the handler of an event (nullptr removes it).
    virtual void SetHandler(int event, ZvHandler handler) = 0;
    // Shows the window and runs the loop until Quit or a close request; returns then. A second
    // call after the loop has ended runs it again.
    virtual void Run(int rate) = 0;
    // Ends the loop after the current handler returns.
    virtual void Quit() = 0;
    // True after Quit until the next Run.
    virtual bool QuitRequested() = 0;
};

extern "C"
{
    // Creates the engine: opens the log under logName, and (unless flags has ZV_INIT_HEADLESS)
    // SDL's video, a hidden 640 × 480 window and its OpenGL context. On success *engine holds
    // the engine with one reference and the result is true. On failure *engine is nullptr, the
    // reason is written to standard error and to the log, and the result is false.
    ZV_API bool zvInit(ZvEngine** engine, const char* logName, int flags);

    // Number of engine objects alive in this process (a check for leaks and double releases).
    ZV_API int zvLiveObjects();

    // Desktop services beside the engine object, for programs that have no other way to the
    // system's windows.
    //
    // Moves the window whose handle ZvWindow::Handle gave, its size unchanged, so that its top left
    // corner is at ((screen width - width) / 2, (screen height - height) / 2) of the screen it is
    // on, and raises it; for the engine's own window width and height are the size the engine gave
    // it (the program's size scaled), and a fullscreen one is only raised. Does nothing for a null
    // handle or when the screen size is unknown.
    ZV_API void zvCentreWindow(void* handle, int width, int height);
    // Shows a modal message box with the caption, the text and one OK button, and returns when it
    // is closed: true. False, showing nothing, where no box can be shown (no display).
    ZV_API bool zvMessageBox(const char* caption, const char* text);

    // The player's own choices that the program keeps between runs (window size, language), read
    // by zvInit from settings.ini beside the log (for an installed program, in
    // $XDG_CONFIG_HOME/NAME/). Keys are letters, digits, '.', '-' and '_'; values one line of
    // UTF-8. zvGetSetting gives "" for a key that is not set (and before zvInit); its text stays
    // valid and unchanged until the engine is released, whatever is set meanwhile. zvSetSetting saves the
    // file at once when the value changes; an empty value removes the key.
    ZV_API const char* zvGetSetting(const char* key);
    ZV_API void zvSetSetting(const char* key, const char* value);
}
