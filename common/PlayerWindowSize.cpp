/*
 * Keeps the last windowed size; the same size reported again after input, such as 800x600 twice,
 * does not make it the player's.
 */
#include "PlayerWindowSize.h"

namespace Common
{

void PlayerWindowSize::Open(int width, int height)
{
    Width = width;
    Height = height;
    PlayerActed = Players = false;
}

void PlayerWindowSize::OnWindowedSize(int width, int height)
{
    if (width <= 0 || height <= 0 || (width == Width && height == Height))
        return;
    Width = width;
    Height = height;
    if (PlayerActed)
        Players = true;
}

} // namespace Common
