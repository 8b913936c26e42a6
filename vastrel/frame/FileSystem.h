#pragma once

// The calls on files live in the library both games share; the rotation puzzle calls them as its
// own.
#include "common/FileSystem.h"

namespace Engine
{
using namespace Common;
} // namespace Engine
