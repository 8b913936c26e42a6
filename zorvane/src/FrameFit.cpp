/*
 * Fits a logical picture into a drawable of another size and converts positions both ways. The
 * constructor settles the scale, size and offsets once, and the const methods only read them, so a
 * resize needs a new object.
 */
#include "FrameFit.h"

#include <algorithm>
#include <cmath>

namespace Zorvane
{

FrameFit::FrameFit(int logicalWidth, int logicalHeight, int drawableWidth, int drawableHeight,
                   int windowWidth, int windowHeight)
{
    LogicalWidth = std::max(logicalWidth, 1);
    LogicalHeight = std::max(logicalHeight, 1);
    DrawableWidth = drawableWidth > 0 ? drawableWidth : LogicalWidth;
    DrawableHeight = drawableHeight > 0 ? drawableHeight : LogicalHeight;
    UnitX = windowWidth > 0 ? double(DrawableWidth) / windowWidth : 1.0;
    UnitY = windowHeight > 0 ? double(DrawableHeight) / windowHeight : 1.0;
    // The smaller ratio lets both sides fit: 640x480 in 1920x1080 gives min(3, 2.25) = 2.25, a
    // 1440x1080 picture with 240 pixels left of it.
    PictureScale = std::min(double(DrawableWidth) / LogicalWidth, double(DrawableHeight) / LogicalHeight);
    // At least 1, since ToLogical divides by the picture's size.
    PictureWidth = std::clamp(int(std::lround(LogicalWidth * PictureScale)), 1, DrawableWidth);
    PictureHeight = std::clamp(int(std::lround(LogicalHeight * PictureScale)), 1, DrawableHeight);
    PictureLeft = (DrawableWidth - PictureWidth) / 2;
    PictureBottom = (DrawableHeight - PictureHeight) / 2;
}

void FrameFit::ToLogical(int windowX, int windowY, int& logicalX, int& logicalY) const
{
    const int top = DrawableHeight - PictureBottom - PictureHeight;
    const double x = (windowX + 0.5) * UnitX - PictureLeft;
    const double y = (windowY + 0.5) * UnitY - top;
    // Floor, not truncation: a point just left of the picture must give -1, which Inside refuses,
    // and not 0.
    logicalX = int(std::floor(x * LogicalWidth / PictureWidth));
    logicalY = int(std::floor(y * LogicalHeight / PictureHeight));
}

bool FrameFit::Inside(int logicalX, int logicalY) const
{
    return logicalX >= 0 && logicalY >= 0 && logicalX < LogicalWidth && logicalY < LogicalHeight;
}

void FrameFit::ToWindow(int logicalX, int logicalY, int& windowX, int& windowY) const
{
    const int top = DrawableHeight - PictureBottom - PictureHeight;
    windowX = int(std::floor(((logicalX + 0.5) * PictureWidth / LogicalWidth + PictureLeft) / UnitX));
    windowY = int(std::floor(((logicalY + 0.5) * PictureHeight / LogicalHeight + top) / UnitY));
}

} // namespace Zorvane
