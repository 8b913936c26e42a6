/*
 * Draws a texture over a box as nine quads, with corners of fixed size, from a table of box
 * positions and texture pixels.
 */
#include "PanelFrame.h"

#include "frame/OpenGLClass.h"
#include "resources/Texture.h"

namespace Game
{

void DrawPanelFrame(Engine::Texture& texture, float x, float y, float w, float h)
{
    const float tw = static_cast<float>(texture.GetTexWidth());
    const float th = static_cast<float>(texture.GetTexHeight());
    struct Part
    {
        float x, y, w, h;
        float u0, u1, v0, v1; // texture pixels
    };
    // For a box of 100 by 50 the right column starts at 84 and the centre is 68 by 18; below 32
    // the centre's size would turn negative.
    const Part parts[] = {
        {0, 0, 16, 16, 0, 16, 0, 16},
        {w - 16, 0, 16, 16, 48, 64, 0, 16},
        {0, h - 16, 16, 16, 0, 16, 48, 64},
        {w - 16, h - 16, 16, 16, 48, 64, 48, 64},
        {0, 16, 16, h - 32, 0, 16, 16, 48},
        {w - 16, 16, 16, h - 32, 48, 64, 16, 48},
        {16, h - 16, w - 32, 16, 16, 48, 48, 64},
        {16, 0, w - 32, 16, 16, 48, 0, 16},
        {16, 16, w - 32, h - 32, 16, 48, 16, 48},
    };
    texture.Bind();
    for (const Part& part : parts)
        Engine::DrawQuad(x + part.x, y + part.y, part.w, part.h, part.u0 / tw, part.u1 / tw, part.v0 / th,
                         part.v1 / th);
}

} // namespace Game
