// The shared library reaching up into a game, and into SDL outside its SDL part: it lies below both games.
#include "zorvane/src/Log.h"
#include <SDL.h>
