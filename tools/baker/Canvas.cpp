/*
 * Rasterises shapes given as point tests into a floating-point image and writes it out as PNG.
 * Fill samples a shape and Blit reads a ready-made coverage bitmap; both hand their pixels to
 * Blend, which composites over what is already there, so the order of calls is the order of
 * layers. Colours come in with straight alpha, are held premultiplied, and are divided back only
 * in Save. The shape and paint factories return closures that own copies of their arguments.
 */
#include "Canvas.h"

#include "PngWriter.h"

#include <algorithm>
#include <cmath>

namespace Baker
{

// W and H are declared before Pixels, so they are set before its size is computed: 16 by 16 at
// density 2 gives 32 * 32 = 1024 pixels.
Canvas::Canvas(int width, int height, int density)
    : W(width * density), H(height * density), Scale(density),
      Pixels(static_cast<std::size_t>(W) * H, Rgba{0, 0, 0, 0})
{
}

// Does no bounds check, so the caller must pass a pixel inside the image: Fill does by its loop
// limits, Blit by clipping.
void Canvas::Blend(int x, int y, const Rgba& color, float coverage)
{
    if (coverage <= 0.0f)
        return;
    Rgba& p = Pixels[static_cast<std::size_t>(y) * W + x];
    const float a = color.a * coverage;
    // White at coverage 0.5 over an empty pixel gives 0.5 in colour and alpha; the same again
    // gives 0.5 + 0.5 * 0.5 = 0.75.
    p.r = color.r * a + p.r * (1 - a);
    p.g = color.g * a + p.g * (1 - a);
    p.b = color.b * a + p.b * (1 - a);
    p.a = a + p.a * (1 - a);
}

void Canvas::Fill(const Shape& shape, const Paint& paint)
{
    constexpr int N = 4;
    const float unit = static_cast<float>(Scale);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            int inside = 0;
            // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel each way; dividing by unit turns
            // image pixels into the plain picture's coordinates.
            for (int sy = 0; sy < N; ++sy)
                for (int sx = 0; sx < N; ++sx)
                    inside += shape((x + (sx + 0.5f) / N) / unit, (y + (sy + 0.5f) / N) / unit) ? 1 : 0;
            // The paint is asked once, at the pixel's centre, and only for touched pixels; 4
            // samples of 16 inside give a coverage of 0.25.
            if (inside)
                Blend(x, y, paint((x + 0.5f) / unit, (y + 0.5f) / unit),
                      static_cast<float>(inside) / (N * N));
        }
}

void Canvas::Fill(const Shape& shape, const Rgba& color)
{
    Fill(shape, [color](float, float) { return color; });
}

void Canvas::Blit(const std::vector<std::uint8_t>& coverage, int width, int rows, int x, int y,
                  const Rgba& color)
{
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < width; ++column)
        {
            const int px = x + column;
            const int py = y + row;
            if (px < 0 || py < 0 || px >= W || py >= H)
                continue;
            Blend(px, py, color, coverage[static_cast<std::size_t>(row) * width + column] / 255.0f);
        }
}

bool Canvas::Save(const std::string& path) const
{
    std::vector<std::uint8_t> rgba(Pixels.size() * 4);
    for (std::size_t i = 0; i < Pixels.size(); ++i)
    {
        const Rgba& p = Pixels[i];
        const float a = std::clamp(p.a, 0.0f, 1.0f);
        // Straight alpha in the file; fully transparent pixels keep a white colour so that
        // filtering at shape edges does not darken them.
        const auto channel = [a](float c) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(a > 0 ? c / a : 1.0f, 0.0f, 1.0f) * 255));
        };
        rgba[i * 4 + 0] = channel(p.r);
        rgba[i * 4 + 1] = channel(p.g);
        rgba[i * 4 + 2] = channel(p.b);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(a * 255));
    }
    return PngWriter::Write(path, W, H, rgba);
}

Canvas::Shape Canvas::RoundedRect(float x0, float y0, float x1, float y1, float radius)
{
    return [=](float x, float y)
    {
        if (x < x0 || x > x1 || y < y0 || y > y1)
            return false;
        // The nearest point of the rectangle shrunk by radius: beside a straight edge only one
        // axis differs, at a corner both do, which rounds it. The radius must not exceed half of
        // either side, as std::clamp needs ordered bounds.
        const float cx = std::clamp(x, x0 + radius, x1 - radius);
        const float cy = std::clamp(y, y0 + radius, y1 - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
}

Canvas::Shape Canvas::Circle(float cx, float cy, float radius)
{
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; };
}

Canvas::Shape Canvas::Ring(float cx, float cy, float inner, float outer, float fromDegrees, float toDegrees)
{
    return [=](float x, float y)
    {
        const float d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (d2 < inner * inner || d2 > outer * outer)
            return false;
        // Angles on the screen: 0 to the right, growing clockwise (y is downwards).
        float angle = std::atan2(y - cy, x - cx) * 180.0f / 3.14159265f;
        if (angle < 0)
            angle += 360.0f;
        if (fromDegrees <= toDegrees)
            return angle >= fromDegrees && angle <= toDegrees;
        // A range through 0 degrees: from 350 to 10 takes both 355 and 5.
        return angle >= fromDegrees || angle <= toDegrees;
    };
}

Canvas::Shape Canvas::Polygon(std::vector<std::pair<float, float>> points)
{
    return [points](float x, float y)
    {
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        {
            const auto& a = points[i];
            const auto& b = points[j];
            // Even-odd rule: each edge crossed to the right of the point flips the result.
            // Comparing with > on both ends skips horizontal edges, so the division is never by
            // zero, and counts a shared vertex once.
            if ((a.second > y) != (b.second > y) &&
                x < (b.first - a.first) * (y - a.second) / (b.second - a.second) + a.first)
                inside = !inside;
        }
        return inside;
    };
}

Canvas::Paint Canvas::Vertical(const Rgba& top, const Rgba& bottom, float y0, float y1)
{
    return [=](float, float y)
    {
        const float t = std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f);
        return Rgba{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                    top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
    };
}

} // namespace Baker
