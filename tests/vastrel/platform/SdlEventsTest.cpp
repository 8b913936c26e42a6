/*
 * Feeds hand-made SDL events to Engine::TranslateSdlEvent and checks the platform events that come
 * out, with no window or event queue. Key tests build their input with KeyEvent, and Translate
 * passes it on with two containers that outlive the call, so a result can depend on the presses
 * and releases translated before it. That memory lets the tests follow a key from press to release
 * while modifiers, layout or focus change in between. It also lasts from one test to the next
 * within a process, so tests clear what must be empty. The keycode mapping is checked separately,
 * as a plain function.
 */
#include "platform/SdlEvents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

using Engine::PlatformEvent;
using Kind = Engine::PlatformEvent::Kind;

namespace
{

// The keys held since they switched fullscreen and those the game saw pressed, kept from one event
// to the next as the platform keeps them; each test starts with none.
std::set<SDL_Scancode> FullscreenKeysDown;
// Keyed by scancode, the physical key, so that a release finds its press even if the layout has
// given the key another keycode meanwhile.
std::map<SDL_Scancode, int> GameKeysDown;

// The list is new for each call, so its size counts what this one event gave, while the two
// containers carry over to the next call.
std::vector<PlatformEvent> Translate(const SDL_Event& event)
{
    std::vector<PlatformEvent> events;
    Engine::TranslateSdlEvent(event, events, FullscreenKeysDown, GameKeysDown);
    return events;
}

// Leaves key.repeat at 0, a fresh press; a test that wants an auto-repeat sets it to 1 on the
// result. The modifiers are taken as given and not worked out from earlier events, so a sequence
// has to state them at every step.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = modifiers;
    return event;
}

// The codes follow a few patterns: letters and digits are their upper-case ASCII characters, F1 to
// F12 run from 0x70 to 0x7B, and keypad 7 is 0x60 + 7. Keys that do the same share a code: both
// Enters give 13, and the left or right Shift or Ctrl is not told apart by its code.
TEST(SdlKeys, MapToVirtualKeyCodes)
{
    struct Case
    {
        SDL_Keycode Key;
        // Needed beside the keycode: when the layout types a letter outside the Latin ones, the
        // place of the key decides.
        SDL_Scancode Scancode;
        // 0 where the key has no code; such a key gives no event at all, as the Application key
        // shows in the next test.
        int Code;
    };
    const Case cases[] = {
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
        {SDLK_TAB, SDL_SCANCODE_TAB, 9},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 0x20},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0x21},
        {SDLK_END, SDL_SCANCODE_END, 0x23},
        {SDLK_HOME, SDL_SCANCODE_HOME, 0x24},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 0x25},
        {SDLK_UP, SDL_SCANCODE_UP, 0x26},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0x27},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 0x28},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, 0x2D},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 0x2E},
        {SDLK_0, SDL_SCANCODE_0, '0'},
        {SDLK_9, SDL_SCANCODE_9, '9'},
        {SDLK_a, SDL_SCANCODE_A, 'A'},
        {SDLK_z, SDL_SCANCODE_Z, 'Z'},
        {SDLK_F1, SDL_SCANCODE_F1, 0x70},
        {SDLK_F12, SDL_SCANCODE_F12, 0x7B},
        {SDLK_KP_7, SDL_SCANCODE_KP_7, 0x67},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0x10},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0x11},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 0xBD},
        // A Cyrillic layout: the key of 'Q' types 'й' and is still 'Q'.
        {0x0439, SDL_SCANCODE_Q, 'Q'},
        {0x0436, SDL_SCANCODE_SEMICOLON, 0},
        {SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, 0},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Engine::VirtualKeyFromSdl(test.Key, test.Scancode), test.Code) << "keycode " << test.Key;
}

TEST(SdlEvents, KeysGiveDownAndUpAndCtrlLettersTypeTheirControlCharacter)
{
    std::vector<PlatformEvent> events = Translate(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Type, Kind::KeyDown);
    EXPECT_EQ(events[0].Key, 13);

    // The release of a Ctrl letter types nothing: the control character belongs to the press. No
    // press of A came before it here, and the key-up is still passed on.
    events = Translate(KeyEvent(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Type, Kind::KeyUp);

    // Ctrl keeps the low five bits of the letter: 'C' is 0x43, and 0x43 & 0x1F is 3. The key-down
    // comes first, the typed character second.
    events = Translate(KeyEvent(SDL_KEYDOWN, SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Key, 'C');
    EXPECT_EQ(events[1].Type, Kind::Text);
    EXPECT_EQ(events[1].Text, "\x03");

    // Ctrl together with right Alt is how AltGr can arrive, so the press gives its key-down but no
    // control character.
    EXPECT_EQ(Translate(KeyEvent(SDL_KEYDOWN, SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL | KMOD_RALT)).size(), 1u);
    EXPECT_TRUE(Translate(KeyEvent(SDL_KEYDOWN, SDLK_APPLICATION, SDL_SCANCODE_APPLICATION)).empty());
}

// What one key press gives: its key-down (unless the system keeps the key) and the control
// character Ctrl makes it type, if any.
TEST(SdlEvents, SystemKeysGiveNothingAndCtrlTypesTheControlCharacters)
{
    struct Case
    {
        const char* Name;
        SDL_Keycode Key;
        SDL_Scancode Scancode;
        Uint16 Modifiers;
        bool KeyEvents; // a key-down and a key-up
        int Typed;      // -1: nothing typed
    };
    // Alt without Ctrl leaves a key to the system, and so does F10 with or without Shift; with
    // Ctrl held too, Alt and the keys pressed with it are the game's. Shift decides for some
    // control characters: Ctrl+Shift+6 is Ctrl+^ and types 30 while Ctrl+6 types nothing, and
    // Ctrl+[ types 27 while Ctrl+Shift+[ types nothing.
    const Case cases[] = {
        {"Alt", SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, false, -1},
        {"right Alt", SDLK_RALT, SDL_SCANCODE_RALT, KMOD_RALT, false, -1},
        {"F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, false, -1},
        {"Shift+F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_LSHIFT, false, -1},
        {"Alt+A", SDLK_a, SDL_SCANCODE_A, KMOD_LALT, false, -1},
        {"Alt+F4", SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT, false, -1},
        {"Ctrl+Alt+A", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL | KMOD_LALT, true, -1},
        {"Alt with Ctrl held", SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LCTRL | KMOD_LALT, true, -1},
        {"F9", SDLK_F9, SDL_SCANCODE_F9, KMOD_NONE, true, -1},
        {"Ctrl+A", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, true, 1},
        {"Ctrl+Z", SDLK_z, SDL_SCANCODE_Z, KMOD_RCTRL, true, 26},
        {"Ctrl+[", SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, KMOD_LCTRL, true, 27},
        {"Ctrl+\\", SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, KMOD_LCTRL, true, 28},
        {"Ctrl+]", SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, KMOD_LCTRL, true, 29},
        {"Ctrl+^", SDLK_6, SDL_SCANCODE_6, KMOD_LCTRL | KMOD_LSHIFT, true, 30},
        {"Ctrl+_", SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_LCTRL | KMOD_RSHIFT, true, 31},
        {"Ctrl+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL, true, 10},
        {"Ctrl+keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RCTRL, true, 10},
        {"Ctrl+Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_LCTRL, true, 127},
        {"Ctrl+6", SDLK_6, SDL_SCANCODE_6, KMOD_LCTRL, true, -1},
        {"Ctrl+-", SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_LCTRL, true, -1},
        {"Ctrl+Shift+[", SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, KMOD_LCTRL | KMOD_LSHIFT, true, -1},
        {"Ctrl+1", SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL, true, -1},
        {"[", SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, KMOD_NONE, true, -1},
        {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, true, -1},
    };
    for (const Case& test : cases)
    {
        const std::vector<PlatformEvent> down =
            Translate(KeyEvent(SDL_KEYDOWN, test.Key, test.Scancode, test.Modifiers));
        // Translated in every case, also to let the key go again, so that no case leaves a key
        // held for the next one.
        const std::vector<PlatformEvent> up =
            Translate(KeyEvent(SDL_KEYUP, test.Key, test.Scancode, test.Modifiers));
        // Ctrl+A expects 2, the key-down and the character; a plain "[" expects 1, as its text
        // would come in an SDL_TEXTINPUT of its own; Alt+A expects 0.
        const std::size_t expected = (test.KeyEvents ? 1u : 0u) + (test.Typed >= 0 ? 1u : 0u);
        // Fatal on a mismatch, because down[0] and down.back() below need the elements to be
        // there.
        ASSERT_EQ(down.size(), expected) << test.Name;
        EXPECT_EQ(up.size(), test.KeyEvents ? 1u : 0u) << test.Name;
        if (test.KeyEvents)
        {
            EXPECT_EQ(down[0].Type, Kind::KeyDown) << test.Name;
            EXPECT_EQ(up[0].Type, Kind::KeyUp) << test.Name;
        }
        if (test.Typed >= 0)
        {
            // The character is looked for at the end because it follows the key-down.
            EXPECT_EQ(down.back().Type, Kind::Text) << test.Name;
            // Compared as a string of one byte: Ctrl+Z is 26, "\x1A", and Ctrl+Backspace is 127.
            EXPECT_EQ(down.back().Text, std::string(1, static_cast<char>(test.Typed))) << test.Name;
        }
    }
}

TEST(SdlEvents, MouseButtonsWheelAndText)
{
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 12;
    press.button.y = 34;
    std::vector<PlatformEvent> events = Translate(press);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Type, Kind::MouseDown);
    // SDL counts the right button as 3; the platform's number for it is 2.
    EXPECT_EQ(events[0].Button, 2);
    EXPECT_EQ(events[0].X, 12);
    // Still counted from the top as SDL does: the translation hands the position on unchanged.
    EXPECT_EQ(events[0].Y, 34);

    // The side buttons have no counterpart in the platform's events, so their presses vanish.
    press.button.button = SDL_BUTTON_X1;
    EXPECT_TRUE(Translate(press).empty());

    struct WheelCase
    {
        int Y;
        Uint32 Direction;
        // Positive is away from the user, and the number of steps is kept: -2 stays -2. A flipped
        // wheel reports the opposite sign, so its 1 becomes -1. A y of 0, as in sideways
        // scrolling, gives no event.
        int Away; // 0: no event
    };
    for (const WheelCase& test :
         {WheelCase{1, SDL_MOUSEWHEEL_NORMAL, 1}, WheelCase{-2, SDL_MOUSEWHEEL_NORMAL, -2},
          WheelCase{1, SDL_MOUSEWHEEL_FLIPPED, -1}, WheelCase{0, SDL_MOUSEWHEEL_NORMAL, 0}})
    {
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.y = test.Y;
        wheel.wheel.direction = test.Direction;
        events = Translate(wheel);
        if (test.Away == 0)
        {
            EXPECT_TRUE(events.empty());
            // There is no events[0] to look at in this case.
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].Wheel, test.Away);
    }

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Two letters of two bytes each in UTF-8. They must arrive as one Text event with the whole
    // string, not as one event per letter or byte.
    std::strcpy(text.text.text, "жё");
    events = Translate(text);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Type, Kind::Text);
    EXPECT_EQ(events[0].Text, "жё");
}

// Each case is a press, an auto-repeat and a release. Num Lock does not matter to the fullscreen
// keys, but Shift or Ctrl turns F11 into an ordinary key. The release at the end of a case also
// takes the key out of the shared containers before the next case begins.
TEST(SdlEvents, FullscreenKeysToggleOncePerPressAndNeverReachTheGame)
{
    struct Case
    {
        const char* Name;
        SDL_Keycode Key;
        SDL_Scancode Scancode;
        Uint16 Modifiers;
        bool Toggles; // false: an ordinary key, down and up
    };
    const Case cases[] = {
        {"F11", SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, true},
        {"F11 with Num Lock on", SDLK_F11, SDL_SCANCODE_F11, KMOD_NUM, true},
        {"Alt+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, true},
        {"right Alt+keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT, true},
        {"Shift+F11", SDLK_F11, SDL_SCANCODE_F11, KMOD_LSHIFT, false},
        {"Ctrl+F11", SDLK_F11, SDL_SCANCODE_F11, KMOD_LCTRL, false},
        {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Name);
        SDL_Event down = KeyEvent(SDL_KEYDOWN, test.Key, test.Scancode, test.Modifiers);
        const std::vector<PlatformEvent> pressed = Translate(down);
        // SDL reports a held key as further SDL_KEYDOWN events with repeat set. If these toggled
        // too, holding F11 would flip the window back and forth.
        down.key.repeat = 1;
        const std::vector<PlatformEvent> repeated = Translate(down);
        const std::vector<PlatformEvent> released =
            Translate(KeyEvent(SDL_KEYUP, test.Key, test.Scancode, test.Modifiers));
        if (test.Toggles)
        {
            ASSERT_EQ(pressed.size(), 1u);
            EXPECT_EQ(pressed[0].Type, Kind::ToggleFullscreen);
            EXPECT_TRUE(repeated.empty());
            EXPECT_TRUE(released.empty());
        }
        else
        {
            // Checks that something came rather than how much, since what matters is that the
            // first event is a key-down and not a toggle.
            ASSERT_FALSE(pressed.empty());
            EXPECT_EQ(pressed[0].Type, Kind::KeyDown);
            ASSERT_EQ(released.size(), 1u);
            EXPECT_EQ(released[0].Type, Kind::KeyUp);
        }
    }
}

// Alt let go before Enter after Alt+Enter, or Ctrl pressed before F11 is released: the release
// no longer looks like the fullscreen key, but its press was the toggle's, so the game sees
// neither. The next press of the same key is the game's again, down and up.
TEST(SdlEvents, AFullscreenKeysReleaseNeverReachesTheGameWhateverIsHeldByThen)
{
    struct Case
    {
        const char* Name;
        SDL_Keycode Key;
        SDL_Scancode Scancode;
        Uint16 PressedWith;
        // What is held at the release, different from PressedWith in every case: judged by these
        // modifiers alone, the release would be taken for an ordinary key's.
        Uint16 ReleasedWith;
    };
    const Case cases[] = {
        {"Alt let go before Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, KMOD_NONE},
        {"right Alt let go before keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT, KMOD_NONE},
        {"Ctrl pressed before F11 is let go", SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, KMOD_LCTRL},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Name);
        // Drops any key left from an earlier case or test, so that the first press counts as new.
        FullscreenKeysDown.clear();
        SDL_Event down = KeyEvent(SDL_KEYDOWN, test.Key, test.Scancode, test.PressedWith);
        ASSERT_EQ(Translate(down).size(), 1u);
        down.key.repeat = 1;
        EXPECT_TRUE(Translate(down).empty());
        // The scancode remembered at the toggle claims this release, although Enter without Alt
        // would otherwise be the game's. It must also be forgotten here, or the release of the
        // next press would be swallowed as well.
        EXPECT_TRUE(Translate(KeyEvent(SDL_KEYUP, test.Key, test.Scancode, test.ReleasedWith)).empty());

        // The same key with no modifiers: for both Enters that is an ordinary press, for F11 it is
        // the toggle once more.
        const std::vector<PlatformEvent> pressed = Translate(KeyEvent(SDL_KEYDOWN, test.Key, test.Scancode));
        const std::vector<PlatformEvent> released = Translate(KeyEvent(SDL_KEYUP, test.Key, test.Scancode));
        if (test.Key == SDLK_F11)
            continue; // F11 alone toggles again
        ASSERT_FALSE(pressed.empty());
        EXPECT_EQ(pressed[0].Type, Kind::KeyDown);
        ASSERT_EQ(released.size(), 1u);
        EXPECT_EQ(released[0].Type, Kind::KeyUp);
    }
    // Enter held on after Alt was let go repeats for nobody; after a release that never came, a new
    // press is the game's.
    FullscreenKeysDown.clear();
    // Leaves Enter remembered as a fullscreen key, with no release to follow.
    Translate(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT));
    SDL_Event held = KeyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
    // The repeat mark is all that tells this event from the new press below: with it, the key is
    // still the one that toggled and stays silent.
    held.key.repeat = 1;
    EXPECT_TRUE(Translate(held).empty());
    // With repeat at 0 the key must have come up unseen, for instance while another window had the
    // focus. The remembered press is out of date and gives way to the new one.
    const std::vector<PlatformEvent> anew =
        Translate(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN));
    ASSERT_FALSE(anew.empty());
    EXPECT_EQ(anew[0].Type, Kind::KeyDown);
    // The key-up gets through, which shows that the new press ended the earlier claim on Enter.
    EXPECT_EQ(Translate(KeyEvent(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN)).size(), 1u);
    // Another key released meanwhile is the game's as ever.
    FullscreenKeysDown.clear();
    Translate(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT));
    // The memory goes by key: Enter is still remembered here, but that must not silence the
    // release of A.
    const std::vector<PlatformEvent> other = Translate(KeyEvent(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A));
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].Type, Kind::KeyUp);
}

// A player's keys as SDL reports them, one event a step, and the key events the game gets: every
// key the game saw pressed is released in the game, whatever is held when it is let go.
TEST(SdlEvents, NoKeyTheGameSawPressedIsLeftHeld)
{
    struct Step
    {
        Uint32 Type; // SDL_KEYDOWN, SDL_KEYUP, or SDL_WINDOWEVENT for the loss of the focus
        SDL_Keycode Key;
        SDL_Scancode Scancode;
        Uint16 Modifiers; // as SDL reports them with the event: the key's own change included
    };
    // Its key fields are fillers: the loop below builds the window event afresh and uses none of
    // them.
    const Step focusLost = {SDL_WINDOWEVENT, 0, SDL_SCANCODE_UNKNOWN, KMOD_NONE};
    struct Case
    {
        const char* Name;
        std::vector<Step> Steps;
        // Virtual key codes, so Shift is 16, Ctrl 17, Alt 18 and Left 37. Steps that must give the
        // game nothing leave no entry.
        std::vector<std::string> Expected;
    };
    // In the first case Shift goes down as 16 and is remembered. Alt, pressed without Ctrl, is the
    // system's and gives nothing. Shift then comes up with Alt in its modifiers, which alone would
    // make it a system key, but its press was seen, so "up 16" follows. Alt's release finds no
    // press and stays silent. In the focus case the releases come in the map's order, by ascending
    // scancode: Z is 29 and left Shift 225, hence 90 before 16. The second loss finds nothing left
    // to release.
    const Case cases[] = {
        {"the layout switch, Shift then Alt, Shift let go first",
         {{SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT},
          {SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LSHIFT | KMOD_LALT},
          {SDL_KEYUP, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LALT},
          {SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_NONE}},
         {"down 16", "up 16"}},
        {"the layout switch, Alt let go first",
         {{SDL_KEYDOWN, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT},
          {SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_RSHIFT | KMOD_LALT},
          {SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_RSHIFT},
          {SDL_KEYUP, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_NONE}},
         {"down 16", "up 16"}},
        {"an arrow let go while Alt is held",
         {{SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE},
          {SDL_KEYDOWN, SDLK_RALT, SDL_SCANCODE_RALT, KMOD_RALT},
          {SDL_KEYUP, SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_RALT}},
         {"down 37", "up 37"}},
        {"Enter let go while Alt is held, as if Alt+Enter",
         {{SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE},
          {SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT},
          {SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT}},
         {"down 13", "up 13"}},
        {"Ctrl+Alt, both the game's, Ctrl let go first",
         {{SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL},
          {SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LCTRL | KMOD_LALT},
          {SDL_KEYUP, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LALT},
          {SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_NONE}},
         {"down 17", "down 18", "up 17", "up 18"}},
        {"the layout switched while a letter is held: released as pressed",
         {{SDL_KEYDOWN, SDLK_q, SDL_SCANCODE_Q, KMOD_NONE}, {SDL_KEYUP, SDLK_a, SDL_SCANCODE_Q, KMOD_NONE}},
         {"down 81", "up 81"}},
        {"the focus lost with keys held: each released once, before the loss",
         {{SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT},
          {SDL_KEYDOWN, SDLK_z, SDL_SCANCODE_Z, KMOD_LSHIFT},
          focusLost,
          focusLost},
         {"down 16", "down 90", "up 90", "up 16", "focus lost", "focus lost"}},
        {"a key pressed with Alt stays the system's, and its release with it",
         {{SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT},
          {SDL_KEYDOWN, SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT},
          {SDL_KEYUP, SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT},
          focusLost},
         {"focus lost"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Name);
        // Both containers are emptied, as a key left over from another case could add an "up" or
        // swallow a press.
        FullscreenKeysDown.clear();
        GameKeysDown.clear();
        std::vector<std::string> seen;
        for (const Step& step : test.Steps)
        {
            SDL_Event event = KeyEvent(step.Type, step.Key, step.Scancode, step.Modifiers);
            if (step.Type == SDL_WINDOWEVENT)
            {
                // SDL_Event is a union, so the key fields filled in by KeyEvent share their bytes
                // with the window fields and are wiped before those are set.
                event = SDL_Event{};
                event.type = SDL_WINDOWEVENT;
                event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            }
            // One SDL event can give several here: a loss of focus brings the key-ups first and
            // then itself, and seen keeps that order.
            for (const PlatformEvent& translated : Translate(event))
            {
                if (translated.Type == Kind::KeyDown || translated.Type == Kind::KeyUp)
                    seen.push_back((translated.Type == Kind::KeyDown ? "down " : "up ") +
                                   std::to_string(translated.Key));
                else if (translated.Type == Kind::FocusLost)
                    seen.push_back("focus lost");
            }
        }
        // The whole sequence is compared, so a doubled, missing or misplaced release fails as
        // well.
        EXPECT_EQ(seen, test.Expected);
    }
}

TEST(SdlEvents, WindowEventsAndQuit)
{
    // Losing the focus first releases the keys the game holds. An Enter left down by an earlier
    // test would put a key-up before FocusLost, making two events where one is expected.
    GameKeysDown.clear();
    struct Case
    {
        Uint8 WindowEvent;
        Kind Expected;
    };
    for (const Case& test :
         {Case{SDL_WINDOWEVENT_CLOSE, Kind::Close}, Case{SDL_WINDOWEVENT_EXPOSED, Kind::Paint},
          Case{SDL_WINDOWEVENT_FOCUS_GAINED, Kind::FocusGained},
          Case{SDL_WINDOWEVENT_FOCUS_LOST, Kind::FocusLost},
          Case{SDL_WINDOWEVENT_SIZE_CHANGED, Kind::Resized}})
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = test.WindowEvent;
        std::vector<PlatformEvent> events = Translate(event);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].Type, test.Expected);
    }
    // A move of the window means nothing to the game and gives an empty list, not an event of kind
    // None.
    SDL_Event moved{};
    moved.type = SDL_WINDOWEVENT;
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_TRUE(Translate(moved).empty());

    // A request to quit arrives as the same Close that the window's close button gives, so both
    // end up on one path.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    std::vector<PlatformEvent> events = Translate(quit);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Type, Kind::Close);
}

} // namespace
