#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Baker
{

struct Rgba
{
    float r = 0, g = 0, b = 0, a = 1;
};

// A picture being painted, in pixels with the origin at the top left and y downwards. Shapes are
// filled with 4 × 4 supersampling and composited over what is there. A canvas of density 2 is the
// same picture for high-density screens: twice as many pixels each way, while shapes and paints
// keep the coordinates of the plain picture.
class Canvas
{
public:
    // True where a point (in pixel units) is inside the shape.
    using Shape = std::function<bool(float x, float y)>;
    // The colour at a point, for gradients.
    using Paint = std::function<Rgba(float x, float y)>;

    // width × height in the plain picture's pixels; the image has density times as many each way.
    Canvas(int width, int height, int density = 1);

    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, const Rgba& color);
    // Composites a coverage bitmap (rows top first) at (x, y) in one colour; in image pixels.
    void Blit(const std::vector<std::uint8_t>& coverage, int width, int rows, int x, int y,
              const Rgba& color);

    bool Save(const std::string& path) const;
    // The image's size, in its own pixels.
    int Width() const { return W; }
    int Height() const { return H; }
    int Density() const { return Scale; }

    static Shape RoundedRect(float x0, float y0, float x1, float y1, float radius);
    static Shape Circle(float cx, float cy, float radius);
    static Shape Ring(float cx, float cy, float inner, float outer, float fromDegrees, float toDegrees);
    static Shape Polygon(std::vector<std::pair<float, float>> points);
    static Paint Vertical(const Rgba& top, const Rgba& bottom, float y0, float y1);

private:
    void Blend(int x, int y, const Rgba& color, float coverage);

    int W;
    int H;
    int Scale;
    std::vector<Rgba> Pixels; // premultiplied
};

} // namespace Baker
