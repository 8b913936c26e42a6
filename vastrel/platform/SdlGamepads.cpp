/*
 * Keeps Pads in step with the controllers SDL announces: Track opens a pad on its arrival and
 * drops it on its removal, and Stop closes whatever is left. Started guards this, so Track does
 * nothing until Start has succeeded.
 */
#include "SdlGamepads.h"

#include "frame/VirtualKey.h"

#include <SDL.h>

#include <algorithm>

namespace Engine
{

bool SdlGamepads::Start()
{
    // A failed start leaves Started false, so a later call tries again; a successful one is not
    // repeated, which keeps it matched to the single quit in Stop.
    if (!Started)
        Started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return Started;
}

void SdlGamepads::Stop()
{
    for (SDL_GameController* pad : Pads)
        SDL_GameControllerClose(pad);
    Pads.clear();
    if (Started)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Started = false;
}

void SdlGamepads::Track(const SDL_Event& event)
{
    if (!Started)
        return;
    if (event.type == SDL_CONTROLLERDEVICEADDED)
    {
        // The arrival names a device index; one already open (announced twice) is not opened again.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(event.cdevice.which);
        // SDL counts the opens of a controller, while Track and Stop close each pad just once.
        if (SDL_GameControllerFromInstanceID(id) != nullptr)
            return;
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which))
            Pads.push_back(pad);
    }
    else if (event.type == SDL_CONTROLLERDEVICEREMOVED)
    {
        // The removal names the instance.
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which);
        const auto at = std::find(Pads.begin(), Pads.end(), pad);
        if (pad == nullptr || at == Pads.end())
            return;
        SDL_GameControllerClose(pad);
        Pads.erase(at);
    }
}

// Buttons not listed, such as Start and the stick clicks, give 0; a letter's virtual-key code is
// its capital's character code.
int SdlGamepads::ButtonKey(Uint8 button)
{
    switch (button)
    {
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return VirtualKey::Left;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return VirtualKey::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return VirtualKey::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return VirtualKey::Down;
    case SDL_CONTROLLER_BUTTON_A:
        return VirtualKey::Return;
    case SDL_CONTROLLER_BUTTON_B:
        return VirtualKey::Escape;
    case SDL_CONTROLLER_BUTTON_X:
        return 'Z';
    case SDL_CONTROLLER_BUTTON_Y:
        return 'R';
    case SDL_CONTROLLER_BUTTON_BACK:
        return 'H';
    default:
        return 0;
    }
}

} // namespace Engine
