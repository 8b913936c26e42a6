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
    TexCoords(float u0, float u1, float v0, float v1) : u0(u0), u1(u1), v0(v0), v1(v1) {}
};

} // namespace Engine
