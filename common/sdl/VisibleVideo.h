#pragma once

namespace Common
{

// Starts SDL's video with a driver that shows windows on a person's desktop. A driver named in
// SDL_VIDEODRIVER is used as named; otherwise only the desktop drivers are tried, in SDL's own
// order, never those that draw where nobody sees. False, with SDL's error set, when none opens.
bool StartVisibleVideo();

} // namespace Common
