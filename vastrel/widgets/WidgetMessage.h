#pragma once

#include "frame/String.h"

#include <cstdint>
#include <string>

namespace Engine
{

// The one value that operations, properties and events carry between widgets and game code.
// Receivers tell messages apart by Name (exact, case-sensitive) and ignore names they do not know.
struct WidgetMessage
{
    std::int32_t IntValue = 0;
    bool BoolValue = false;
    float FloatValue = 0.0f;
    std::string Name;
    std::string StringValue;
    WideString TextValue;

    WidgetMessage() = default;
    explicit WidgetMessage(const std::string& name) : Name(name) {}
    WidgetMessage(const std::string& name, int value) : IntValue(value), Name(name) {}
    WidgetMessage(const std::string& name, bool value) : BoolValue(value), Name(name) {}
    WidgetMessage(const std::string& name, const WideString& text) : Name(name), TextValue(text) {}
    // A text literal would otherwise convert to bool, a standard conversion that wins over the
    // wide string form.
    WidgetMessage(const std::string& name, const char16_t* text) : Name(name), TextValue(text) {}
};

} // namespace Engine
