/*
 * Fits a logical screen into a drawable area at one uniform scale and converts positions both
 * ways. The constructor computes the picture's rectangle once, and the conversions only read it.
 * ToLogical does not clamp, so a position over a bar has to be told apart with IsInside.
 */
#include "FrameScaling.h"

#include <algorithm>
#include <cmath>

namespace Common
{

FrameScaling::FrameScaling(int logicalWidth, int logicalHeight, int drawableWidth, int drawableHeight,
                           int windowWidth, int windowHeight)
{
    LogicalWidth = std::max(logicalWidth, 1);
    LogicalHeight = std::max(logicalHeight, 1);
    DrawableWidth = drawableWidth > 0 ? drawableWidth : LogicalWidth;
    DrawableHeight = drawableHeight > 0 ? drawableHeight : LogicalHeight;
    WindowToDrawableX = windowWidth > 0 ? static_cast<double>(DrawableWidth) / windowWidth : 1.0;
    WindowToDrawableY = windowHeight > 0 ? static_cast<double>(DrawableHeight) / windowHeight : 1.0;
    // A 640x480 screen in a 1920x1080 drawable gives min(3, 2.25) = 2.25: a picture of 1440x1080
    // with Left 240 and Bottom 0.
    Scale = std::min(static_cast<double>(DrawableWidth) / LogicalWidth,
                     static_cast<double>(DrawableHeight) / LogicalHeight);
    // The side that limits the scale fills the drawable exactly; the other is rounded to whole pixels.
    Width = std::min(DrawableWidth, static_cast<int>(std::lround(LogicalWidth * Scale)));
    Height = std::min(DrawableHeight, static_cast<int>(std::lround(LogicalHeight * Scale)));
    // A very flat or narrow screen can round a side to 0, and ToLogical divides by both.
    Width = std::max(Width, 1);
    Height = std::max(Height, 1);
    Left = (DrawableWidth - Width) / 2;
    // An odd leftover pixel goes to the top bar, so the conversions compute the top instead of
    // reusing Bottom.
    Bottom = (DrawableHeight - Height) / 2;
}

bool FrameScaling::IsWholeScale() const
{
    return Width % LogicalWidth == 0 && Height % LogicalHeight == 0 &&
           Width / LogicalWidth == Height / LogicalHeight;
}

void FrameScaling::ToLogical(int windowX, int windowY, int& logicalX, int& logicalY) const
{
    // The centre of the window unit, in drawable pixels from the picture's top left corner.
    const int top = DrawableHeight - Bottom - Height;
    const double x = (windowX + 0.5) * WindowToDrawableX - Left;
    const double y = (windowY + 0.5) * WindowToDrawableY - top;
    // Floor, not a bare cast: a point just left of the picture must give -1, which IsInside
    // rejects, and not 0.
    logicalX = static_cast<int>(std::floor(x * LogicalWidth / Width));
    logicalY = static_cast<int>(std::floor(y * LogicalHeight / Height));
}

bool FrameScaling::IsInside(int logicalX, int logicalY) const
{
    return logicalX >= 0 && logicalY >= 0 && logicalX < LogicalWidth && logicalY < LogicalHeight;
}

void FrameScaling::ToWindow(int logicalX, int logicalY, int& windowX, int& windowY) const
{
    const int top = DrawableHeight - Bottom - Height;
    const double x = (logicalX + 0.5) * Width / LogicalWidth + Left;
    const double y = (logicalY + 0.5) * Height / LogicalHeight + top;
    windowX = static_cast<int>(std::floor(x / WindowToDrawableX));
    windowY = static_cast<int>(std::floor(y / WindowToDrawableY));
}

} // namespace Common
