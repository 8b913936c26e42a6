// The game rules calling SDL themselves: only the platform layer may.
#include "SDL.h"
