#pragma once

#include "Widget.h"

namespace Engine
{

// The plain panel: fills its rectangle with its colour (opaque black by default; alpha 0 makes an
// invisible container that still takes presses) and holds children.
class WidgetGroup : public Widget
{
public:
    explicit WidgetGroup(const std::string& name) : Widget(name) {}

    void Draw() override;
    void Update(float time) override { static_cast<void>(time); }
};

} // namespace Engine
