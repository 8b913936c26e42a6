#pragma once

namespace Common
{

// How the logical screen (the size everything is laid out in) sits in the window's drawable area:
// scaled uniformly to the largest size that fits, centred, with bars on the sides that are left
// over. Positions in the window (origin top left, in the platform's window units, which a
// high-density display makes smaller than drawable pixels) map back to logical units with the
// inverse transform. At a drawable of the logical size the transform is the identity.
class FrameScaling
{
public:
    FrameScaling() = default;
    // A size that is not positive counts as the logical size (nothing to scale).
    FrameScaling(int logicalWidth, int logicalHeight, int drawableWidth, int drawableHeight, int windowWidth,
                 int windowHeight);

    // The picture's rectangle in drawable pixels, from the drawable's bottom left corner.
    int GetLeft() const { return Left; }
    int GetBottom() const { return Bottom; }
    int GetWidth() const { return Width; }
    int GetHeight() const { return Height; }
    int GetDrawableWidth() const { return DrawableWidth; }
    int GetDrawableHeight() const { return DrawableHeight; }
    // Drawable pixels per logical unit.
    double GetScale() const { return Scale; }
    // Whether the scale is a whole number: each logical pixel covers an exact square of pixels.
    bool IsWholeScale() const;

    // The logical position (origin top left, y downwards, as the window reports it) of a position in
    // window units; the result may lie outside the logical screen, which IsInside tells.
    void ToLogical(int windowX, int windowY, int& logicalX, int& logicalY) const;
    bool IsInside(int logicalX, int logicalY) const;
    // The window position (origin top left) of the centre of a logical pixel (origin top left).
    void ToWindow(int logicalX, int logicalY, int& windowX, int& windowY) const;

private:
    int LogicalWidth = 1;
    int LogicalHeight = 1;
    int DrawableWidth = 1;
    int DrawableHeight = 1;
    double WindowToDrawableX = 1.0;
    double WindowToDrawableY = 1.0;
    double Scale = 1.0;
    int Left = 0;
    int Bottom = 0;
    int Width = 1;
    int Height = 1;
};

} // namespace Common
