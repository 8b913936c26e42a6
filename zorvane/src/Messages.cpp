/*
 * Turns SDL events into Windows-style messages. TranslateEvent picks the message by event type and
 * fills its two parameters with the help of the other functions: key events go through
 * VirtualKeyFromKey, which chooses between the layout's character and the key's position, typed
 * text is recoded from UTF-8 to UTF-16, and mouse events get packed coordinates. Nothing is kept
 * between calls, so the result depends on the event alone.
 */
#include "Messages.h"

#include "Zorvane.h"

namespace Zorvane
{

// The virtual-key code of the key at a position on a US keyboard, 0 when there is none.
static uint32_t VirtualKeyAtPosition(SDL_Scancode scancode)
{
    // SDL numbers the letter positions in alphabetical order, so the distance from A is also the
    // distance from 'A': position C gives 'A' + 2 = 'C'.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (scancode - SDL_SCANCODE_A);
    // SDL places 0 after 9, in the number row and on the keypad alike, while the Windows codes
    // place it before 1. Both zeros are therefore cases of the switch below.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + (scancode - SDL_SCANCODE_1);
    // F1 is 0x70, so F5 gives 0x74 and F12 gives 0x7B. Later function keys fall through to 0.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return 0x70 + (scancode - SDL_SCANCODE_F1);
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return 0x61 + (scancode - SDL_SCANCODE_KP_1);
    switch (scancode)
    {
    case SDL_SCANCODE_0:
        return '0';
    case SDL_SCANCODE_KP_0:
        return 0x60;
    case SDL_SCANCODE_BACKSPACE:
        return 0x08;
    case SDL_SCANCODE_TAB:
        return 0x09;
    // Keys that exist twice share one code here, as do left and right Shift, Ctrl and Alt below,
    // so a handler cannot tell the two apart.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return 0x0D;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return 0x10;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return 0x11;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return 0x12;
    case SDL_SCANCODE_PAUSE:
        return 0x13;
    case SDL_SCANCODE_CAPSLOCK:
        return 0x14;
    case SDL_SCANCODE_ESCAPE:
        return 0x1B;
    case SDL_SCANCODE_SPACE:
        return 0x20;
    case SDL_SCANCODE_PAGEUP:
        return 0x21;
    case SDL_SCANCODE_PAGEDOWN:
        return 0x22;
    case SDL_SCANCODE_END:
        return 0x23;
    case SDL_SCANCODE_HOME:
        return 0x24;
    case SDL_SCANCODE_LEFT:
        return 0x25;
    case SDL_SCANCODE_UP:
        return 0x26;
    case SDL_SCANCODE_RIGHT:
        return 0x27;
    case SDL_SCANCODE_DOWN:
        return 0x28;
    case SDL_SCANCODE_INSERT:
        return 0x2D;
    case SDL_SCANCODE_DELETE:
        return 0x2E;
    case SDL_SCANCODE_KP_MULTIPLY:
        return 0x6A;
    case SDL_SCANCODE_KP_PLUS:
        return 0x6B;
    case SDL_SCANCODE_KP_MINUS:
        return 0x6D;
    case SDL_SCANCODE_KP_PERIOD:
        return 0x6E;
    case SDL_SCANCODE_KP_DIVIDE:
        return 0x6F;
    case SDL_SCANCODE_SEMICOLON:
        return 0xBA;
    case SDL_SCANCODE_EQUALS:
        return 0xBB;
    case SDL_SCANCODE_COMMA:
        return 0xBC;
    case SDL_SCANCODE_MINUS:
        return 0xBD;
    case SDL_SCANCODE_PERIOD:
        return 0xBE;
    case SDL_SCANCODE_SLASH:
        return 0xBF;
    case SDL_SCANCODE_GRAVE:
        return 0xC0;
    case SDL_SCANCODE_LEFTBRACKET:
        return 0xDB;
    case SDL_SCANCODE_BACKSLASH:
        return 0xDC;
    case SDL_SCANCODE_RIGHTBRACKET:
        return 0xDD;
    case SDL_SCANCODE_APOSTROPHE:
        return 0xDE;
    default:
        return 0;
    }
}

// The virtual-key code of a key the layout names with a Latin letter, a digit or an ASCII sign or
// control character, 0 for any other keycode.
static uint32_t VirtualKeyOfCharacter(SDL_Keycode key)
{
    // SDL's letter keycodes are the lower-case ASCII characters, while virtual-key codes are the
    // capitals.
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + (key - SDLK_0);
    switch (key)
    {
    case SDLK_BACKSPACE:
        return 0x08;
    case SDLK_TAB:
        return 0x09;
    case SDLK_RETURN:
        return 0x0D;
    case SDLK_ESCAPE:
        return 0x1B;
    case SDLK_SPACE:
        return 0x20;
    case SDLK_DELETE:
        return 0x2E;
    case SDLK_SEMICOLON:
        return 0xBA;
    case SDLK_EQUALS:
        return 0xBB;
    case SDLK_COMMA:
        return 0xBC;
    case SDLK_MINUS:
        return 0xBD;
    case SDLK_PERIOD:
        return 0xBE;
    case SDLK_SLASH:
        return 0xBF;
    case SDLK_BACKQUOTE:
        return 0xC0;
    case SDLK_LEFTBRACKET:
        return 0xDB;
    case SDLK_BACKSLASH:
        return 0xDC;
    case SDLK_RIGHTBRACKET:
        return 0xDD;
    case SDLK_QUOTE:
        return 0xDE;
    // 0 sends VirtualKeyFromKey on to the key's position.
    default:
        return 0;
    }
}

uint32_t VirtualKeyFromKey(SDL_Keycode key, SDL_Scancode scancode)
{
    // The number row gives its digits on every layout, also where it types other signs (& é " on
    // AZERTY), as the original platform names it.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
        return VirtualKeyAtPosition(scancode);
    // Keys without a character (F-keys, arrows, keypad, modifiers) are the same on every layout.
    if ((key & SDLK_SCANCODE_MASK) != 0)
        return VirtualKeyAtPosition(SDL_Scancode(key & ~SDLK_SCANCODE_MASK));
    // The character goes before the position: on AZERTY the key labelled A sits at the US position
    // of Q, and must give 'A', not 'Q'.
    if (const uint32_t code = VirtualKeyOfCharacter(key))
        return code;
    // A sign outside ASCII (a Cyrillic letter, é): the key's position names it, so that a
    // Cyrillic layout still gives 'A' to 'Z'.
    return VirtualKeyAtPosition(scancode);
}

uint32_t PackPoint(int x, int y)
{
    // The casts to 16 bits keep a negative x from spilling its sign bits into y: (-1, 2) packs to
    // 0x0002FFFF. A reader must sign-extend each half to get negative positions back.
    return (uint32_t(uint16_t(y)) << 16) | uint32_t(uint16_t(x));
}

// Windows' MK_ flags for the buttons held during a mouse move.
static uint32_t ButtonFlags(uint32_t sdlState)
{
    uint32_t flags = 0;
    if (sdlState & SDL_BUTTON_LMASK)
        flags |= 0x01;
    if (sdlState & SDL_BUTTON_RMASK)
        flags |= 0x02;
    if (sdlState & SDL_BUTTON_MMASK)
        flags |= 0x10;
    return flags;
}

// Appends the UTF-16 code units of UTF-8 text as character messages; malformed bytes are skipped.
static void AppendCharacters(const char* text, std::vector<Message>& out)
{
    // Unsigned, since plain char may be signed and bytes from 0x80 up would then compare as
    // negative.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0)
    {
        uint32_t code;
        // The number of continuation bytes that the lead byte announces; each adds six bits to the
        // code.
        int extra;
        if (*p < 0x80)
            code = *p, extra = 0;
        else if ((*p & 0xE0) == 0xC0)
            code = *p & 0x1F, extra = 1;
        else if ((*p & 0xF0) == 0xE0)
            code = *p & 0x0F, extra = 2;
        else if ((*p & 0xF8) == 0xF0)
            code = *p & 0x07, extra = 3;
        else
        {
            // A stray continuation byte or an impossible lead byte: step over it alone and try the
            // next.
            ++p;
            continue;
        }
        ++p;
        bool valid = true;
        for (int i = 0; i < extra; ++i, ++p)
        {
            // The terminating zero fails this test too, so a sequence cut short at the end of the
            // text does not read past it. The pointer stays on the byte that failed, which the
            // outer loop then takes as a new start.
            if ((*p & 0xC0) != 0x80)
            {
                valid = false;
                break;
            }
            code = (code << 6) | (*p & 0x3F);
        }
        if (!valid)
            continue;
        // Beyond 16 bits a character takes two messages, the high surrogate first: U+1F600 leaves
        // 0xF600, which splits into 0xD83D and 0xDE00.
        if (code >= 0x10000)
        {
            code -= 0x10000;
            out.push_back({ZV_WM_CHAR, 0xD800 + (code >> 10), 1});
            out.push_back({ZV_WM_CHAR, 0xDC00 + (code & 0x3FF), 1});
        }
        else
            out.push_back({ZV_WM_CHAR, code, 1});
    }
}

std::vector<Message> TranslateEvent(const SDL_Event& event)
{
    std::vector<Message> out;
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        const uint32_t key = VirtualKeyFromKey(event.key.keysym.sym, event.key.keysym.scancode);
        // A key without a virtual-key code sends no message at all, neither on press nor on
        // release.
        if (key == 0)
            break;
        // The second parameter as Windows builds it: repeat count 1, bit 30 the previous key
        // state, bit 31 set on release.
        if (event.type == SDL_KEYDOWN)
            out.push_back({ZV_WM_KEYDOWN, key, 1u | (event.key.repeat ? 1u << 30 : 0u)});
        else
            out.push_back({ZV_WM_KEYUP, key, 1u | 1u << 30 | 1u << 31});
        break;
    }
    case SDL_TEXTINPUT:
        // Characters come from SDL's text events and not from the key presses, so one event can
        // give several messages or none.
        AppendCharacters(event.text.text, out);
        break;
    case SDL_MOUSEMOTION:
        out.push_back(
            {ZV_WM_MOUSEMOVE, ButtonFlags(event.motion.state), PackPoint(event.motion.x, event.motion.y)});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        const uint32_t point = PackPoint(event.button.x, event.button.y);
        switch (event.button.button)
        {
        case SDL_BUTTON_LEFT:
            // The first parameter holds the flag of this button alone on a press, and 0 on a
            // release.
            out.push_back({down ? ZV_WM_LBUTTONDOWN : ZV_WM_LBUTTONUP, down ? 0x01u : 0u, point});
            break;
        case SDL_BUTTON_RIGHT:
            out.push_back({down ? ZV_WM_RBUTTONDOWN : ZV_WM_RBUTTONUP, down ? 0x02u : 0u, point});
            break;
        case SDL_BUTTON_MIDDLE:
            out.push_back({down ? ZV_WM_MBUTTONDOWN : ZV_WM_MBUTTONUP, down ? 0x10u : 0u, point});
            break;
        default:
            break;
        }
        break;
    }
    case SDL_MOUSEWHEEL:
    {
        int steps = event.wheel.y;
        // A flipped wheel reports its values reversed; negating them restores the usual sign,
        // positive for away from the user.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            steps = -steps;
        // One notch counts 120, in the high 16 bits: a step of -1 gives 0xFF880000. Purely
        // sideways scrolling has y = 0 and sends nothing.
        if (steps != 0)
            out.push_back({ZV_WM_MOUSEWHEEL, uint32_t(uint16_t(int16_t(steps * 120))) << 16,
                           PackPoint(event.wheel.mouseX, event.wheel.mouseY)});
        break;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            out.push_back({ZV_WM_SETFOCUS, 0, 0});
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            out.push_back({ZV_WM_KILLFOCUS, 0, 0});
        else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            out.push_back({ZV_WM_CLOSE, 0, 0});
        break;
    // Gives the same message as the window's own close event, so a handler has one kind of request
    // to answer.
    case SDL_QUIT:
        out.push_back({ZV_WM_CLOSE, 0, 0});
        break;
    default:
        break;
    }
    return out;
}

} // namespace Zorvane
