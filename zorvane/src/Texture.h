#pragma once

#include "Core.h"
#include "RefCounted.h"

#include <memory>

namespace Zorvane
{

// ZvTexture: texturing of the fixed-function pipeline, unit 0.
class Texture : public RefCounted<ZvTexture>
{
public:
    explicit Texture(std::shared_ptr<Core> core) : Shared(std::move(core)) {}
    void Disable(int unit) override;
    void Enable(int unit) override;

private:
    std::shared_ptr<Core> Shared;
};

} // namespace Zorvane
