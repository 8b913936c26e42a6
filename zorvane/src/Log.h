#pragma once

#include "Core.h"
#include "RefCounted.h"

#include <memory>

namespace Zorvane
{

// ZvLog over the engine's log file.
class Log : public RefCounted<ZvLog>
{
public:
    explicit Log(std::shared_ptr<Core> core) : Shared(std::move(core)) {}
    void Write(const char* text) override;
    void Error(const char* text) override;

private:
    std::shared_ptr<Core> Shared;
};

} // namespace Zorvane
