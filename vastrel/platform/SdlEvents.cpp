/*
 * Turns SDL events into the game's PlatformEvents, appending none, one or several to the caller's
 * list for each SDL event. Keys take the longest path: a release is first matched to its press,
 * then the fullscreen keys and the system keys are filtered out, and Ctrl combinations add a text
 * event. The caller owns fullscreenKeysDown and gameKeysDown and must pass the same two containers
 * every time, since they carry the held keys from one event to the next. VirtualKeyFromSdl keeps
 * no state and maps by the layout's key first, by position second.
 */
#include "SdlEvents.h"
#include "SdlGamepads.h"
#include "common/sdl/FullscreenKeys.h"

#include "frame/VirtualKey.h"

namespace Engine
{

namespace
{

PlatformEvent MouseEvent(PlatformEvent::Kind kind, int x, int y)
{
    PlatformEvent event = PlatformEvent::Make(kind);
    event.X = x;
    event.Y = y;
    return event;
}

PlatformEvent KeyEvent(PlatformEvent::Kind kind, int code)
{
    PlatformEvent event = PlatformEvent::Make(kind);
    event.Key = code;
    return event;
}

// Left, middle, right as 0, 1, 2; the extra buttons have no index.
int ButtonIndex(Uint8 button)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_MIDDLE:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    default:
        // The caller drops a button with a negative index.
        return -1;
    }
}

// The original platform keeps Alt, F10 and every key pressed with Alt for itself (its system keys,
// for the window menu): they never reach the window's key events. Alt with Ctrl is no system key.
bool IsSystemKey(int code, Uint16 modifiers)
{
    // Tested before the modifiers, so F10 is a system key even with Ctrl held.
    if (code == VirtualKey::F10)
        return true;
    // The Alt key's own events count as Alt whatever the modifier state says at that moment.
    const bool alt = (modifiers & KMOD_ALT) != 0 || code == VirtualKey::Menu;
    return alt && (modifiers & KMOD_CTRL) == 0;
}

// The control character that Ctrl with this key types on the original platform's keyboard, or 0:
// Ctrl+A to Ctrl+Z give 1 to 26, Ctrl+[ \ ] give 27 to 29 and Ctrl+^ _ (with Shift) 30 and 31,
// Ctrl+Enter gives a line feed and Ctrl+Backspace a delete.
char ControlCharacter(int code, Uint16 modifiers)
{
    if ((modifiers & KMOD_CTRL) == 0 || (modifiers & KMOD_ALT) != 0)
        return 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    // Shift makes no difference for letters: Ctrl+C and Ctrl+Shift+C both give 3, as C lies 2
    // after LetterA.
    if (code >= VirtualKey::LetterA && code <= VirtualKey::LetterA + 25)
        return static_cast<char>(code - VirtualKey::LetterA + 1);
    switch (code)
    {
    case VirtualKey::Oem4:
        return shift ? 0 : 27;
    case VirtualKey::Oem5:
        return shift ? 0 : 28;
    case VirtualKey::Oem6:
        return shift ? 0 : 29;
    case VirtualKey::Digit6: // Ctrl+^
        return shift ? 30 : 0;
    case VirtualKey::OemMinus:
        return shift ? 31 : 0;
    case VirtualKey::Return:
        return shift ? 0 : 10;
    case VirtualKey::Back:
        return shift ? 0 : 127;
    default:
        return 0;
    }
}

void TranslateKey(const SDL_KeyboardEvent& key, bool down, std::vector<PlatformEvent>& events,
                  std::set<SDL_Scancode>& fullscreenKeysDown, std::map<SDL_Scancode, int>& gameKeysDown)
{
    // The release of a key the game saw pressed is the game's, with the press's code: Alt pressed
    // meanwhile (the layout switch Alt+Shift) or another layout would leave it held for good.
    if (!down)
    {
        // Looked up by scancode, which names the physical key and stays the same when the layout
        // changes between press and release. A release that is not found goes on through the
        // filters below and can still give a KeyUp.
        const auto held = gameKeysDown.find(key.keysym.scancode);
        if (held != gameKeysDown.end())
        {
            events.push_back(KeyEvent(PlatformEvent::Kind::KeyUp, held->second));
            gameKeysDown.erase(held);
            return;
        }
    }
    // Asked before IsSystemKey, which would drop any key pressed with Alt.
    switch (Common::TakeFullscreenKey(key, fullscreenKeysDown))
    {
    case Common::FullscreenKey::Toggle:
        events.push_back(PlatformEvent::Make(PlatformEvent::Kind::ToggleFullscreen));
        return;
    case Common::FullscreenKey::Taken:
        return;
    case Common::FullscreenKey::None:
        break;
    }
    const int code = VirtualKeyFromSdl(key.keysym.sym, key.keysym.scancode);
    const Uint16 modifiers = key.keysym.mod;
    // Keys dropped here are not entered in gameKeysDown, so the game is not sent a release for
    // them when the focus is lost.
    if (code == 0 || IsSystemKey(code, modifiers))
        return;
    // Repeats are not told apart here: a repeated SDL key press gives another KeyDown and writes
    // the same entry again.
    events.push_back(KeyEvent(down ? PlatformEvent::Kind::KeyDown : PlatformEvent::Kind::KeyUp, code));
    if (down)
        gameKeysDown[key.keysym.scancode] = code;

    // SDL types no control characters; the original platform does.
    if (const char control = down ? ControlCharacter(code, modifiers) : 0)
    {
        // The text follows its KeyDown in the list: Ctrl+Enter gives KeyDown with Return, then a
        // Text event holding one line feed.
        PlatformEvent text = PlatformEvent::Make(PlatformEvent::Kind::Text);
        text.Text = std::string(1, control);
        events.push_back(text);
    }
}

} // namespace

void TranslateSdlEvent(const SDL_Event& sdlEvent, std::vector<PlatformEvent>& events,
                       std::set<SDL_Scancode>& fullscreenKeysDown, std::map<SDL_Scancode, int>& gameKeysDown)
{
    using Kind = PlatformEvent::Kind;
    switch (sdlEvent.type)
    {
    case SDL_QUIT:
        events.push_back(PlatformEvent::Make(Kind::Close));
        break;
    case SDL_WINDOWEVENT:
        switch (sdlEvent.window.event)
        {
        // SDL also sends SDL_QUIT once the last window is closed, so a single click on the close
        // button can give two Close events.
        case SDL_WINDOWEVENT_CLOSE:
            events.push_back(PlatformEvent::Make(Kind::Close));
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            events.push_back(PlatformEvent::Make(Kind::Paint));
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            events.push_back(PlatformEvent::Make(Kind::FocusGained));
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The keys still held are let go in another window, where the game never hears of it.
            for (const auto& held : gameKeysDown)
                events.push_back(KeyEvent(Kind::KeyUp, held.second));
            // Emptied so that these keys are not released a second time at the next focus loss.
            // The KeyUp events stand before FocusLost in the list.
            gameKeysDown.clear();
            events.push_back(PlatformEvent::Make(Kind::FocusLost));
            break;
        // SDL sends this for every change of size, including those the program makes itself,
        // unlike SDL_WINDOWEVENT_RESIZED. The new size is not copied into the event.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            events.push_back(PlatformEvent::Make(Kind::Resized));
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEMOTION:
        events.push_back(MouseEvent(Kind::MouseMove, sdlEvent.motion.x, sdlEvent.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        const int button = ButtonIndex(sdlEvent.button.button);
        if (button < 0)
            break;
        PlatformEvent event =
            MouseEvent(sdlEvent.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp,
                       sdlEvent.button.x, sdlEvent.button.y);
        event.Button = button;
        events.push_back(event);
        break;
    }
    case SDL_MOUSEWHEEL:
    {
        int away = sdlEvent.wheel.y;
        // A flipped direction means that SDL reports the opposite sign. Undoing it keeps positive
        // as away from the user: a flipped y of -1 becomes 1.
        if (sdlEvent.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            away = -away;
        // A sideways scroll is no wheel turn.
        if (away == 0)
            break;
        PlatformEvent event = PlatformEvent::Make(Kind::MouseWheel);
        event.Wheel = away;
        events.push_back(event);
        break;
    }
    case SDL_KEYDOWN:
        TranslateKey(sdlEvent.key, true, events, fullscreenKeysDown, gameKeysDown);
        break;
    case SDL_KEYUP:
        TranslateKey(sdlEvent.key, false, events, fullscreenKeysDown, gameKeysDown);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // A button without a key gives 0 and is dropped. The others become plain key events that
        // skip the filters and gameKeysDown, so losing the focus does not release them here.
        if (const int key = SdlGamepads::ButtonKey(sdlEvent.cbutton.button))
            events.push_back(
                KeyEvent(sdlEvent.type == SDL_CONTROLLERBUTTONDOWN ? Kind::KeyDown : Kind::KeyUp, key));
        break;
    case SDL_TEXTINPUT:
    {
        PlatformEvent event = PlatformEvent::Make(Kind::Text);
        // SDL delivers UTF-8, so one character may take several bytes.
        event.Text = sdlEvent.text.text;
        events.push_back(event);
        break;
    }
    default:
        break;
    }
}

// The layout's own key decides first: on a French keyboard the key in the Q position types A and
// gives LetterA. Only a key that the layout leaves unmapped is named by its position.
int VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return VirtualKey::LetterA + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return VirtualKey::Digit0 + (key - SDLK_0);
    // F13 and above match nothing below either and give 0.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VirtualKey::F1 + (key - SDLK_F1);

    switch (key)
    {
    case SDLK_BACKSPACE:
        return VirtualKey::Back;
    case SDLK_TAB:
        return VirtualKey::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VirtualKey::Return;
    case SDLK_ESCAPE:
        return VirtualKey::Escape;
    case SDLK_SPACE:
        return VirtualKey::Space;
    case SDLK_PAGEUP:
        return VirtualKey::Prior;
    case SDLK_PAGEDOWN:
        return VirtualKey::Next;
    case SDLK_END:
        return VirtualKey::End;
    case SDLK_HOME:
        return VirtualKey::Home;
    case SDLK_LEFT:
        return VirtualKey::Left;
    case SDLK_UP:
        return VirtualKey::Up;
    case SDLK_RIGHT:
        return VirtualKey::Right;
    case SDLK_DOWN:
        return VirtualKey::Down;
    case SDLK_INSERT:
        return VirtualKey::Insert;
    case SDLK_DELETE:
        return VirtualKey::Delete;
    // Left and right share one code but have separate scancodes, so with both held each has its
    // own entry in gameKeysDown and sends its own KeyUp.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VirtualKey::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VirtualKey::Control;
    case SDLK_LALT:
    case SDLK_RALT:
        return VirtualKey::Menu;
    case SDLK_PAUSE:
        return VirtualKey::Pause;
    case SDLK_CAPSLOCK:
        return VirtualKey::Capital;
    case SDLK_PRINTSCREEN:
        return VirtualKey::Snapshot;
    case SDLK_NUMLOCKCLEAR:
        return VirtualKey::NumLock;
    case SDLK_SCROLLLOCK:
        return VirtualKey::Scroll;
    // SDL numbers keypad 0 after keypad 9, so it cannot join the range below.
    case SDLK_KP_0:
        return VirtualKey::Numpad0;
    case SDLK_KP_1:
    case SDLK_KP_2:
    case SDLK_KP_3:
    case SDLK_KP_4:
    case SDLK_KP_5:
    case SDLK_KP_6:
    case SDLK_KP_7:
    case SDLK_KP_8:
    case SDLK_KP_9:
        // Keypad 5 is 4 after SDLK_KP_1, which gives Numpad0 + 5.
        return VirtualKey::Numpad0 + 1 + (key - SDLK_KP_1);
    case SDLK_KP_MULTIPLY:
        return VirtualKey::Multiply;
    case SDLK_KP_PLUS:
        return VirtualKey::Add;
    case SDLK_KP_MINUS:
        return VirtualKey::Subtract;
    case SDLK_KP_PERIOD:
        return VirtualKey::Decimal;
    case SDLK_KP_DIVIDE:
        return VirtualKey::Divide;
    case SDLK_SEMICOLON:
        return VirtualKey::Oem1;
    case SDLK_EQUALS:
        return VirtualKey::OemPlus;
    case SDLK_COMMA:
        return VirtualKey::OemComma;
    case SDLK_MINUS:
        return VirtualKey::OemMinus;
    case SDLK_PERIOD:
        return VirtualKey::OemPeriod;
    case SDLK_SLASH:
        return VirtualKey::Oem2;
    case SDLK_BACKQUOTE:
        return VirtualKey::Oem3;
    case SDLK_LEFTBRACKET:
        return VirtualKey::Oem4;
    case SDLK_BACKSLASH:
        return VirtualKey::Oem5;
    case SDLK_RIGHTBRACKET:
        return VirtualKey::Oem6;
    case SDLK_QUOTE:
        return VirtualKey::Oem7;
    default:
        break;
    }

    // A non-Latin layout: the key's position names it.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return VirtualKey::LetterA + (scancode - SDL_SCANCODE_A);
    // Scancodes run from 1 to 9 with 0 last, so 0 has its own test. The key in position 2 on a
    // French keyboard types é, which matches no case above, and becomes Digit0 + 2 here.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return VirtualKey::Digit0 + 1 + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0)
        return VirtualKey::Digit0;
    // Zero means that the game has no code for this key; TranslateKey then drops the event.
    return 0;
}

} // namespace Engine
