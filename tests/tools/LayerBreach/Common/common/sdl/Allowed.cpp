// The shared library's SDL part may include SDL; nothing is said of it.
#include <SDL.h>
