// A widget drawing with OpenGL itself: only the renderer and its device may.
#include <GL/gl.h>
