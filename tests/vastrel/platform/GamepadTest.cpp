// Game controllers through SDL's virtual joysticks, on the windowless dummy video driver: pads
// plugged in and out while the platform runs, several at once, their buttons handed out as the
// keys the game's screens act on.
#include "frame/VirtualKey.h"
#include "platform/SdlEvents.h"
#include "platform/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Engine::PlatformEvent;
using Kind = Engine::PlatformEvent::Kind;
namespace Key = Engine::VirtualKey;

namespace
{

// One live platform per test, with pads attached directly through SDL. A test calls Plug, then
// Drain so that the platform takes in the arrival, then Tap, which turns a button into the list of
// key events that Press spells out as expected.
class Gamepads : public testing::Test
{
protected:
    void SetUp() override
    {
        // SDL reads the hint when video starts, so it must be set before InitVideo.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_TRUE(Platform.InitVideo());
        Drain();
    }

    void TearDown() override
    {
        for (SDL_Joystick* pad : Pads)
            Unplug(pad);
    }

    // A virtual pad with the controller's standard buttons and axes, mapped by SDL itself.
    SDL_Joystick* Plug()
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        // One button for each of the controller's, so that Tap can pass the
        // SDL_GameControllerButton value itself as the button's index.
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* pad = SDL_JoystickOpen(index);
        EXPECT_NE(pad, nullptr) << SDL_GetError();
        EXPECT_TRUE(SDL_IsGameController(index)) << "SDL has no mapping for its own virtual pad";
        Pads.push_back(pad);
        return pad;
    }

    void Unplug(SDL_Joystick* pad)
    {
        // Device indices shift when a pad leaves, while the instance id stays with its pad: with
        // two pads attached, taking away index 0 makes the second one index 0. The id is read
        // first, while the pad is still open.
        const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
        {
            if (SDL_JoystickGetDeviceInstanceID(i) == id)
            {
                SDL_JoystickClose(pad);
                SDL_JoystickDetachVirtual(i);
                // Detaching has renumbered the devices, so i no longer stands for the same pad.
                break;
            }
        }
        Pads.erase(std::remove(Pads.begin(), Pads.end(), pad), Pads.end());
    }

    // Presses and releases one button; the keys the platform hands out meanwhile.
    std::vector<std::string> Tap(SDL_Joystick* pad, SDL_GameControllerButton button)
    {
        SDL_JoystickSetVirtualButton(pad, button, SDL_PRESSED);
        // Polled between the two changes because setting a virtual button just stores its state,
        // which SDL compares at its next update. Press and release with no poll between them would
        // cancel out and give no event.
        std::vector<std::string> keys = Keys();
        SDL_JoystickSetVirtualButton(pad, button, SDL_RELEASED);
        const std::vector<std::string> released = Keys();
        keys.insert(keys.end(), released.begin(), released.end());
        return keys;
    }

    std::vector<PlatformEvent> Drain()
    {
        std::vector<PlatformEvent> events;
        PlatformEvent event;
        // An event of kind None is dropped but does not end the loop, which runs until PollEvent
        // has nothing left.
        while (Platform.PollEvent(event))
            if (event.Type != Kind::None)
                events.push_back(event);
        return events;
    }

    // The key events the platform hands out now, as "down 37", "up 37".
    std::vector<std::string> Keys()
    {
        std::vector<std::string> keys;
        for (const PlatformEvent& event : Drain())
        {
            if (event.Type == Kind::KeyDown || event.Type == Kind::KeyUp)
                keys.push_back((event.Type == Kind::KeyDown ? "down " : "up ") + std::to_string(event.Key));
        }
        return keys;
    }

    // What Tap returns for a button that stands for this key: Press(37) is "down 37", "up 37".
    static std::vector<std::string> Press(int key)
    {
        return {"down " + std::to_string(key), "up " + std::to_string(key)};
    }

    Engine::SdlPlatform Platform;
    // The pads still attached: Unplug takes its pad off the list, so one that a test unplugged
    // itself is not closed again in TearDown.
    std::vector<SDL_Joystick*> Pads;
};

TEST_F(Gamepads, ButtonsAreTheKeysOfTheScreens)
{
    SDL_Joystick* pad = Plug();
    Drain(); // the arrival: the platform opens the pad
    const struct
    {
        SDL_GameControllerButton button;
        int key;
    } table[] = {
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Right},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
        {SDL_CONTROLLER_BUTTON_A, Key::Return},
        {SDL_CONTROLLER_BUTTON_B, Key::Escape},
        {SDL_CONTROLLER_BUTTON_X, 'Z'},
        {SDL_CONTROLLER_BUTTON_Y, 'R'},
        {SDL_CONTROLLER_BUTTON_BACK, 'H'},
    };
    for (const auto& row : table)
        EXPECT_EQ(Tap(pad, row.button), Press(row.key)) << "button " << row.button;
    EXPECT_EQ(Tap(pad, SDL_CONTROLLER_BUTTON_GUIDE), std::vector<std::string>{})
        << "a button of the system's";
}

TEST_F(Gamepads, PadsPluggedInWhileRunningAllDriveTheGameAndLeaveCleanly)
{
    SDL_Joystick* first = Plug();
    Drain();
    SDL_Joystick* second = Plug();
    Drain();
    EXPECT_EQ(Tap(first, SDL_CONTROLLER_BUTTON_A), Press(Key::Return));
    EXPECT_EQ(Tap(second, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), Press(Key::Right));
    EXPECT_EQ(Tap(first, SDL_CONTROLLER_BUTTON_DPAD_LEFT), Press(Key::Left));

    // The pad that arrived first leaves, so the remaining one moves to another device index while
    // the platform goes on reading it.
    Unplug(first);
    Drain();
    EXPECT_EQ(Tap(second, SDL_CONTROLLER_BUTTON_X), Press('Z')) << "the other pad goes on";
    SDL_Joystick* again = Plug();
    Drain();
    EXPECT_EQ(Tap(again, SDL_CONTROLLER_BUTTON_Y), Press('R')) << "a pad plugged in again";
}

} // namespace
