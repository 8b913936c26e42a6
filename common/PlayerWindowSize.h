#pragma once

namespace Common
{

// Whether the window's size is the player's, and so to be remembered. A tiling window manager fits
// a new window into its tile, and a desktop smaller than the window shrinks it, before the player
// has done anything: such a size is the system's, and the settings keep what they held. The size
// is the player's once the windowed size changed after the player's first input to the game (a
// key, a mouse button or the wheel, a touch, a pad's button). Moving the pointer is no such input:
// a pointer that merely lies where a new window appears moves it. Going fullscreen and back leaves
// the windowed size as it was, and changes nothing here.
class PlayerWindowSize
{
public:
    // The window opened, windowed, at width x height; nothing of the player's yet.
    void Open(int width, int height);
    // The player used the game.
    void OnInput() { PlayerActed = true; }
    // The window's size while windowed (a fullscreen window's is not passed).
    void OnWindowedSize(int width, int height);

    // Whether the player changed the size: then GetWidth() x GetHeight() is theirs.
    bool IsPlayers() const { return Players; }
    int GetWidth() const { return Width; }
    int GetHeight() const { return Height; }

private:
    int Width = 0;
    int Height = 0;
    bool PlayerActed = false;
    bool Players = false;
};

} // namespace Common
