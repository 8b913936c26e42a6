#pragma once

// windows.h, for the library's own calls of Windows (included on Windows alone). The build defines
// APIENTRY and WINGDIAPI for the OpenGL header, and windows.h gives them its own way.
#undef APIENTRY
#undef WINGDIAPI
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
