#pragma once

#include <atomic>

namespace Zorvane
{

// Count of engine objects alive in the process, for zvLiveObjects.
extern std::atomic<int> LiveObjects;

// Reference counting shared by every engine object: starts at one reference (its creator's) and
// deletes itself when the last reference is released.
template <class Interface> class RefCounted : public Interface
{
public:
    int AddRef() override { return ++References; }
    int Release() override
    {
        const int left = --References;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    RefCounted() { ++LiveObjects; }
    ~RefCounted() override { --LiveObjects; }

private:
    std::atomic<int> References{1};
};

} // namespace Zorvane
