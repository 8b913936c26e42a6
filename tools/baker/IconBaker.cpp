/*
 * Paints two icons from simple shapes at a list of sizes and saves each as a PNG in a folder named
 * after its size. Bake makes a fresh canvas per icon and size, lets PaintBoard or PaintRoom draw
 * on it, and passes it to Save. Both painters derive their measures from the canvas width and draw
 * from back to front, as later fills cover earlier ones.
 */
#include "IconBaker.h"

#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Baker
{

namespace
{

Rgba Byte(int r, int g, int b)
{
    return Rgba{r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

// The board's colours as the game screen draws them.
const Rgba Wall = Byte(0, 127, 255);
const Rgba Open = Byte(191, 191, 191);
const Rgba Goal = Byte(255, 191, 31);
const Rgba Stone = Byte(255, 0, 127);
const Rgba Plate = Byte(95, 95, 95);
// The room's colours as the physics puzzle draws them.
const Rgba Static{0.5f, 0.9f, 0.5f, 1};
const Rgba Body{0.9f, 0.9f, 0.9f, 1};
const Rgba Joint{0.5f, 0.8f, 0.8f, 1};
const Rgba Exit{0.1f, 0.1f, 0.5f, 1};
const Rgba Night{0, 0, 0, 1};

// A 4 × 4 corner of a level: walls round an open field, the goal, a stone falling towards it and
// a plate, tilted a little as in the middle of a quarter turn.
void PaintBoard(Canvas& canvas)
{
    // Width() counts image pixels while shapes use plain coordinates; the two agree because Bake
    // creates its canvases at density 1.
    const float size = static_cast<float>(canvas.Width());
    const char* const cells[] = {"WWWW", "WS.W", "W.PW", "WGWW"};
    const float margin = size * 0.09f;
    const float cell = (size - 2 * margin) / 4;
    // At size 256 a cell is 52.48 wide and the gap about 3.1; at size 16 the cell is 3.28, and the
    // minimum of 1 keeps the squares apart.
    const float gap = std::max(1.0f, cell * 0.06f);
    const float turn = -8 * 3.14159265f / 180;
    const float c = std::cos(turn), s = std::sin(turn), mid = size / 2;
    const auto tilted = [=](const Canvas::Shape& shape)
    {
        // Turns the sample point rather than the shape, so the picture turns the opposite way: -8
        // degrees here shows as 8 degrees clockwise, y being downwards.
        return [=](float x, float y)
        {
            const float dx = x - mid, dy = y - mid;
            return shape(mid + dx * c - dy * s, mid + dx * s + dy * c);
        };
    };
    // The dark backing goes first and shows through the gaps between the squares.
    canvas.Fill(tilted(Canvas::RoundedRect(margin - gap, margin - gap, size - margin + gap,
                                           size - margin + gap, cell * 0.2f)),
                Rgba{0.05f, 0.08f, 0.14f, 1});
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            const float x0 = margin + column * cell + gap, y0 = margin + row * cell + gap;
            const float x1 = x0 + cell - 2 * gap, y1 = y0 + cell - 2 * gap;
            const char kind = cells[row][column];
            // Stone and plate cells get the open floor here, and the smaller piece is painted over
            // it below.
            const Rgba& floor = kind == 'W' ? Wall : kind == 'G' ? Goal : Open;
            canvas.Fill(tilted(Canvas::RoundedRect(x0, y0, x1, y1, cell * 0.08f)), floor);
            if (kind == 'S' || kind == 'P')
            {
                const float inset = cell * 0.12f;
                canvas.Fill(
                    tilted(Canvas::RoundedRect(x0 + inset, y0 + inset, x1 - inset, y1 - inset, cell * 0.14f)),
                    kind == 'S' ? Stone : Plate);
            }
        }
}

// A rope from the ceiling to the ball, a wall below and the exit door on a ledge.
void PaintRoom(Canvas& canvas)
{
    const float size = static_cast<float>(canvas.Width());
    const float line = std::max(1.0f, size / 24);
    const auto frame = [&](float x0, float y0, float x1, float y1, const Rgba& colour)
    {
        // An outline is the outer rectangle without the inner one. At size 16 the ceiling is 1.5
        // high with lines of 1, so the inner rectangle is inverted, contains no point, and the bar
        // comes out solid.
        const Canvas::Shape outer = Canvas::RoundedRect(x0, y0, x1, y1, 0);
        const Canvas::Shape inner = Canvas::RoundedRect(x0 + line, y0 + line, x1 - line, y1 - line, 0);
        canvas.Fill([=](float x, float y) { return outer(x, y) && !inner(x, y); }, colour);
    };
    canvas.Fill(Canvas::RoundedRect(0, 0, size, size, size * 0.16f), Night);
    const float u = size / 16;
    frame(1.5f * u, 1.5f * u, 14.5f * u, 3 * u, Static);   // ceiling
    frame(1.5f * u, 13 * u, 14.5f * u, 14.5f * u, Static); // floor
    frame(9 * u, 8 * u, 14.5f * u, 9.5f * u, Static);      // ledge
    frame(10.5f * u, 4.5f * u, 13.5f * u, 8 * u, Exit);    // exit zone
    // The rope, from the ceiling to the ball's centre.
    const float ax = 4 * u, ay = 3 * u, bx = 6.5f * u, by = 10 * u;
    const float length = std::hypot(bx - ax, by - ay);
    canvas.Fill(
        [=](float x, float y)
        {
            // Projects the point on the rope: t is 0 at the ceiling and 1 at the ball's centre,
            // and clamping it keeps the rope from running on past its ends.
            const float t =
                std::clamp(((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / (length * length), 0.0f, 1.0f);
            // The limit is a distance from the rope's middle, so the rope is 1.2 lines thick, with
            // round ends.
            return std::hypot(x - ax - t * (bx - ax), y - ay - t * (by - ay)) <= line * 0.6f;
        },
        Joint);
    // Painted after the rope, so the rim covers it, while the faint disc that follows, at alpha
    // 0.12, lets the rope show through to the centre.
    canvas.Fill(Canvas::Ring(bx, by, 2.5f * u - line, 2.5f * u, 0, 360), Body);
    canvas.Fill(Canvas::Circle(bx, by, 2.5f * u - line), Rgba{0.9f, 0.9f, 0.9f, 0.12f});
}

bool Save(const Canvas& canvas, const std::string& folder, int size, const std::string& id)
{
    const std::string sized =
        folder + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    // With an error_code the call does not throw for a filesystem error; the result returned is
    // that of writing the image.
    std::error_code error;
    std::filesystem::create_directories(sized, error);
    return canvas.Save(sized + "/" + id + ".png");
}

} // namespace

const std::vector<int>& IconBaker::Sizes()
{
    // A static local, so the returned reference stays valid after the call.
    static const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256};
    return sizes;
}

bool IconBaker::Bake(const std::string& vastrelId, const std::string& puzzleId, const std::string& folder)
{
    bool ok = true;
    for (int size : Sizes())
    {
        Canvas board(size, size);
        PaintBoard(board);
        // Save stands before && so that it runs even when ok is already false: one failed icon
        // does not stop the rest, but the final result stays false.
        ok = Save(board, folder, size, vastrelId) && ok;
        Canvas room(size, size);
        PaintRoom(room);
        ok = Save(room, folder, size, puzzleId) && ok;
    }
    return ok;
}

} // namespace Baker
