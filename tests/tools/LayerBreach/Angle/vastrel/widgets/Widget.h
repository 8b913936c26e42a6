/*
 * Forward-declares one class, so an include of this header resolves.
 */
#pragma once

namespace Engine
{
class Widget;
}
