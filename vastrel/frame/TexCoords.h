#pragma once

namespace Engine
{

// Texture coordinates of a quad: u0/u1 pair with its left/right edges, v0/v1 with its bottom/top edges.
struct TexCoords
{
    float u0 = 0.0f;
    float u1 = 1.0f;
    float v0 = 0.0f;
    float v1 = 1.0f;

    TexCoords() = default;
    TexCoords(float left, float right, float bottom, float top) : u0(left), u1(right), v0(bottom), v1(top) {}
};

} // namespace Engine
