#pragma once

namespace Zorvane
{

// Where the program's logical window (the size it gave SetMode) is drawn in the drawable: scaled
// uniformly to the largest size that fits, centred, the rest left as bars. Window positions
// (origin top left, in window units; a high-density display has more drawable pixels than window
// units) map back to logical pixels. A drawable of the logical size is the identity.
class FrameFit
{
public:
    FrameFit() = default;
    // Sizes that are not positive count as the logical size.
    FrameFit(int logicalWidth, int logicalHeight, int drawableWidth, int drawableHeight, int windowWidth,
             int windowHeight);

    // The picture's rectangle in drawable pixels, from the drawable's bottom left (as glViewport).
    int Left() const { return PictureLeft; }
    int Bottom() const { return PictureBottom; }
    int Width() const { return PictureWidth; }
    int Height() const { return PictureHeight; }
    double Scale() const { return PictureScale; }

    // The logical pixel (origin top left) under a window position; possibly outside the logical
    // window, which Inside tells.
    void ToLogical(int windowX, int windowY, int& logicalX, int& logicalY) const;
    bool Inside(int logicalX, int logicalY) const;
    // The window position of a logical pixel's centre.
    void ToWindow(int logicalX, int logicalY, int& windowX, int& windowY) const;

private:
    int LogicalWidth = 1, LogicalHeight = 1;
    int DrawableWidth = 1, DrawableHeight = 1;
    double UnitX = 1.0, UnitY = 1.0; // drawable pixels per window unit
    double PictureScale = 1.0;
    int PictureLeft = 0, PictureBottom = 0, PictureWidth = 1, PictureHeight = 1;
};

} // namespace Zorvane
