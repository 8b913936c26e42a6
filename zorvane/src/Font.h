#pragma once

#include "Core.h"
#include "RefCounted.h"

#include <memory>

namespace Zorvane
{

// ZvFont: metrics of the built-in bitmap font.
class Font : public RefCounted<ZvFont>
{
public:
    explicit Font(std::shared_ptr<Core> core) : Shared(std::move(core)) {}
    int CellWidth(int font) override;
    int CellHeight(int font) override;
    int TextWidth(int font, const char* text) override;

private:
    std::shared_ptr<Core> Shared;
};

} // namespace Zorvane
