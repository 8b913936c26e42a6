/*
 * Declares the matrix object handed out through a reference-counted interface; its shared pointer
 * keeps the core alive for as long as the object lives.
 */
#pragma once

#include "Core.h"
#include "RefCounted.h"

#include <memory>

namespace Zorvane
{

// ZvMatrix: the OpenGL model-view stack.
class Matrix : public RefCounted<ZvMatrix>
{
public:
    explicit Matrix(std::shared_ptr<Core> core) : Shared(std::move(core)) {}
    void Push() override;
    void Pop() override;
    void Translate(float x, float y) override;
    void Scale(float x, float y) override;
    void Rotate(float degrees) override;

private:
    std::shared_ptr<Core> Shared;
};

} // namespace Zorvane
