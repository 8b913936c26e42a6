#pragma once

namespace Engine
{
class Texture;
}

namespace Game
{

// Draws the rounded frame texture ("field_hint", 64 × 64) stretched over a box of any size at least
// 32 × 32: cut into nine parts at 16 and 48, so the corners keep their rounding and the edges and
// the centre stretch evenly. The texture is bound here; the colour is the caller's.
void DrawPanelFrame(Engine::Texture& texture, float x, float y, float w, float h);

} // namespace Game
