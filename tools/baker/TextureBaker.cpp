#include "TextureBaker.h"

#include "Canvas.h"
#include "FontFace.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace Baker
{

namespace
{

constexpr float Degrees = 3.14159265f / 180.0f;

enum class State
{
    Normal,
    Hover,
    Pressed
};

const char* Suffix(State state)
{
    return state == State::Normal ? "_normal" : state == State::Hover ? "_hover" : "_pressed";
}

// The buttons' blue, lighter when hovered, darker and lit from below when pressed.
Canvas::Paint ButtonPaint(State state, float y0, float y1)
{
    switch (state)
    {
    case State::Hover:
        return Canvas::Vertical({0.50f, 0.76f, 0.97f, 1}, {0.25f, 0.50f, 0.78f, 1}, y0, y1);
    case State::Pressed:
        return Canvas::Vertical({0.14f, 0.30f, 0.50f, 1}, {0.26f, 0.50f, 0.76f, 1}, y0, y1);
    default:
        return Canvas::Vertical({0.38f, 0.64f, 0.88f, 1}, {0.17f, 0.37f, 0.62f, 1}, y0, y1);
    }
}

const Rgba Rim{0.06f, 0.14f, 0.27f, 1};
const Rgba White{1, 1, 1, 1};
const Rgba Shadow{0.03f, 0.08f, 0.16f, 0.6f};

Canvas::Shape Mirrored(Canvas::Shape shape, float width)
{
    return [shape, width](float x, float y) { return shape(width - x, y); };
}

Canvas::Shape Moved(Canvas::Shape shape, float dx, float dy)
{
    return [shape, dx, dy](float x, float y) { return shape(x - dx, y - dy); };
}

// A circular arrow around (cx, cy) from angle 'from' clockwise to 'to' (screen degrees, y down),
// with its head at 'to' pointing on clockwise.
Canvas::Shape ClockwiseArrow(float cx, float cy, float radius, float thickness, float from, float to)
{
    const Canvas::Shape arc = Canvas::Ring(cx, cy, radius - thickness / 2, radius + thickness / 2, from, to);
    const float a = to * Degrees;
    const float dx = std::cos(a), dy = std::sin(a);
    const float tx = -dy, ty = dx; // clockwise tangent on screen
    const float half = thickness * 1.35f;
    const float length = thickness * 1.9f;
    const Canvas::Shape head =
        Canvas::Polygon({{cx + (radius - half) * dx, cy + (radius - half) * dy},
                         {cx + (radius + half) * dx, cy + (radius + half) * dy},
                         {cx + radius * dx + length * tx, cy + radius * dy + length * ty}});
    return [arc, head](float x, float y) { return arc(x, y) || head(x, y); };
}

// The round buttons of the game screen: a 64 × 64 disc with an icon; alpha outside the disc.
void RoundButton(const std::string& path, State state, const Canvas::Shape& icon, int density)
{
    Canvas canvas(64, 64, density);
    const float shift = state == State::Pressed ? 1.0f : 0.0f;
    canvas.Fill(Canvas::Circle(32, 33, 30.5f), Rgba{0, 0, 0, 0.35f}); // drop shadow
    canvas.Fill(Canvas::Circle(32, 32, 30), Rim);
    canvas.Fill(Canvas::Circle(32, 32, 28), ButtonPaint(state, 4, 60));
    // A soft highlight on the upper half.
    canvas.Fill(Canvas::RoundedRect(14, 7, 50, 26, 9.5f),
                Rgba{1, 1, 1, state == State::Pressed ? 0.06f : 0.16f});
    canvas.Fill(Moved(icon, 0, 1.5f + shift), Shadow);
    canvas.Fill(Moved(icon, 0, shift), White);
    canvas.Save(path);
}

// The small round buttons of the game screen: a 44 × 44 disc in the same style.
void SmallRoundButton(const std::string& path, State state, const Canvas::Shape& icon, int density)
{
    Canvas canvas(44, 44, density);
    const float shift = state == State::Pressed ? 1.0f : 0.0f;
    canvas.Fill(Canvas::Circle(22, 23, 21), Rgba{0, 0, 0, 0.35f});
    canvas.Fill(Canvas::Circle(22, 22, 20.5f), Rim);
    canvas.Fill(Canvas::Circle(22, 22, 19), ButtonPaint(state, 3, 41));
    canvas.Fill(Canvas::RoundedRect(10, 5, 34, 18, 6.5f),
                Rgba{1, 1, 1, state == State::Pressed ? 0.06f : 0.16f});
    canvas.Fill(Moved(icon, 0, 1.0f + shift), Shadow);
    canvas.Fill(Moved(icon, 0, shift), White);
    canvas.Save(path);
}

// The menu's buttons: a rounded plate (w × h: 192 × 48 for the menu's commands) with a centred
// label, in a face of the density's size. False, and nothing written, for a label whose face lacks a
// character or that does not fit.
bool LabelButton(const std::string& path, State state, const FontFace& face, const std::u32string& label,
                 int w, int h, int density)
{
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    int width = 0;
    for (const char32_t c : label)
    {
        if (!face.HasChar(c))
        {
            std::fprintf(stderr, "%s: the label face has no character U+%04X\n", path.c_str(),
                         static_cast<unsigned>(c));
            return false;
        }
        width += face.Render(c).Advance;
    }
    if (width > (w - 24) * density)
    {
        std::fprintf(stderr, "%s: the label is %d pixels wide, more than the %d the button leaves\n",
                     path.c_str(), width, (w - 24) * density);
        return false;
    }
    Canvas canvas(w, h, density);
    const float shift = state == State::Pressed ? 1.0f : 0.0f;
    canvas.Fill(Canvas::RoundedRect(2, 3, fw - 2, fh - 1, 14), Rgba{0, 0, 0, 0.35f});
    canvas.Fill(Canvas::RoundedRect(2, 1, fw - 2, fh - 3, 14), Rim);
    canvas.Fill(Canvas::RoundedRect(4, 3, fw - 4, fh - 5, 12), ButtonPaint(state, 3, fh - 5));
    canvas.Fill(Canvas::RoundedRect(10, 5, fw - 10, 5 + (fh - 16) / 2, 8),
                Rgba{1, 1, 1, state == State::Pressed ? 0.06f : 0.14f});

    // The label is placed in the image's own pixels.
    const int baseline =
        (h / 2 - 1 + static_cast<int>(shift)) * density + (face.Ascender() - face.Descender()) / 2;
    for (int pass = 0; pass < 2; ++pass)
    {
        int pen = (w * density - width) / 2;
        for (const char32_t c : label)
        {
            const GlyphBitmap g = face.Render(c);
            canvas.Blit(g.Coverage, g.Width, g.Rows, pen + g.Left,
                        baseline - g.Top + (pass == 0 ? density : 0), pass == 0 ? Shadow : White);
            pen += g.Advance;
        }
    }
    canvas.Save(path);
    return true;
}

} // namespace

bool TextureBaker::BakeLabels(const std::string& labelFont, const std::string& folder,
                              const std::vector<Labels>& languages, int density)
{
    const FontFace face(labelFont, 26 * density);
    const FontFace small(labelFont, 20 * density);
    if (!face.IsOpen() || !small.IsOpen())
        return false;
    bool ok = true;
    std::string catalogue =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- Written by the asset baker: the labelled buttons of the menu in each language. -->\n"
        "<Textures>\n";
    for (const Labels& language : languages)
    {
        const std::string prefix = language.Folder.empty() ? "" : language.Folder + "/";
        std::error_code error;
        std::filesystem::create_directories(folder + "/" + prefix, error);
        for (const State state : {State::Normal, State::Hover, State::Pressed})
        {
            for (std::size_t i = 0; i < language.Texts.size(); ++i)
            {
                const bool control = i == language.Texts.size() - 1; // the language control
                const std::string name = prefix + "button_" + language.Names[i] + Suffix(state);
                const std::string path = folder + "/" + name + DensitySuffix(density) + ".png";
                if (!(control ? LabelButton(path, state, small, language.Texts[i], 120, 36, density)
                              : LabelButton(path, state, face, language.Texts[i], 192, 48, density)))
                    ok = false;
                // The game's own language's buttons are in the hand-written catalogue.
                if (!language.Folder.empty())
                    catalogue += "    <Texture name=\"" + name + "\" path=\"Textures/" + name +
                                 ".png\" mask=\"true\"/>\n";
            }
        }
    }
    catalogue += "</Textures>\n";
    // The catalogue names the plain pictures; the denser ones are found beside them.
    if (density != 1)
        return ok;
    std::FILE* file = std::fopen((folder + "/Labels.xml").c_str(), "wb");
    if (file == nullptr)
        return false;
    ok = std::fwrite(catalogue.data(), 1, catalogue.size(), file) == catalogue.size() && ok;
    return std::fclose(file) == 0 && ok;
}

std::string TextureBaker::DensitySuffix(int density)
{
    return density == 1 ? std::string() : "@" + std::to_string(density) + "x";
}

std::vector<std::string> TextureBaker::Bake(const std::string& folder, int density)
{
    std::vector<std::string> names;
    const auto file = [&](const std::string& name)
    {
        names.push_back(name);
        return folder + "/" + name + DensitySuffix(density) + ".png";
    };

    // The field plate: near white, so that the colour stack gives each block its colour.
    {
        Canvas canvas(64, 64, density);
        canvas.Fill(Canvas::RoundedRect(0, 0, 64, 64, 7), Rgba{0.58f, 0.58f, 0.60f, 1});
        canvas.Fill(Canvas::RoundedRect(2, 2, 62, 62, 5.5f),
                    Canvas::Vertical({1, 1, 1, 1}, {0.82f, 0.82f, 0.84f, 1}, 2, 62));
        canvas.Fill(Canvas::RoundedRect(6, 6, 58, 58, 4),
                    Canvas::Vertical({0.90f, 0.90f, 0.92f, 1}, {0.97f, 0.97f, 0.98f, 1}, 6, 58));
        canvas.Save(file("field_plate"));
    }
    // The hint frame: cut into nine parts at 16 and 48, so the corners hold the whole rounding
    // and the edges and centre are even along their length.
    {
        Canvas canvas(64, 64, density);
        canvas.Fill(Canvas::RoundedRect(0, 0, 64, 64, 13), Rgba{0.20f, 0.22f, 0.28f, 0.95f});
        canvas.Fill(Canvas::RoundedRect(3, 3, 61, 61, 10), Rgba{0.98f, 0.97f, 0.92f, 1});
        canvas.Save(file("field_hint"));
    }
    // The glow behind a round arrow a hint lights: a white disc the game tints.
    {
        Canvas canvas(64, 64, density);
        canvas.Fill(Canvas::Circle(32, 32, 31.5f), White);
        canvas.Save(file("field_glow"));
    }
    // The edit box's caret.
    {
        Canvas canvas(2, 16, density);
        canvas.Fill([](float, float) { return true; }, White);
        canvas.Save(file("edit_caret"));
    }

    const State states[] = {State::Normal, State::Hover, State::Pressed};
    // Each round arrow shows the way its turn goes: the left button turns the field clockwise.
    const Canvas::Shape clockwise = ClockwiseArrow(32, 32, 15, 6, 130, 20);
    const Canvas::Shape backArrow =
        Canvas::Polygon({{14, 32}, {30, 17}, {30, 27}, {49, 27}, {49, 37}, {30, 37}, {30, 47}});
    const Canvas::Shape replayArc = Mirrored(ClockwiseArrow(32, 32, 15, 5, 300, 230), 64);
    const Canvas::Shape play = Canvas::Polygon({{28, 25}, {38, 32}, {28, 39}});
    const Canvas::Shape replay = [replayArc, play](float x, float y)
    { return replayArc(x, y) || play(x, y); };
    // Redo: a half turn over the top, forwards to the right; undo the same, back to the left.
    const Canvas::Shape redo = ClockwiseArrow(22, 25, 10, 4, 185, 345);
    for (const State state : states)
    {
        SmallRoundButton(file(std::string("button_undo") + Suffix(state)), state, Mirrored(redo, 44),
                         density);
        SmallRoundButton(file(std::string("button_redo") + Suffix(state)), state, redo, density);
    }
    // The hint: a question mark, its hook round over the top and its dot below.
    const Canvas::Shape hook = Canvas::Ring(22, 16, 3.5f, 7.5f, 180, 100);
    const Canvas::Shape stem = Canvas::RoundedRect(20, 21, 24, 27, 1);
    const Canvas::Shape dot = Canvas::Circle(22, 32.5f, 2.4f);
    const Canvas::Shape question = [hook, stem, dot](float x, float y)
    { return hook(x, y) || stem(x, y) || dot(x, y); };
    for (const State state : states)
        SmallRoundButton(file(std::string("button_help") + Suffix(state)), state, question, density);
    for (const State state : states)
    {
        RoundButton(file(std::string("button_left") + Suffix(state)), state, clockwise, density);
        RoundButton(file(std::string("button_right") + Suffix(state)), state, Mirrored(clockwise, 64),
                    density);
        RoundButton(file(std::string("button_replay") + Suffix(state)), state, replay, density);
        RoundButton(file(std::string("button_back") + Suffix(state)), state, backArrow, density);
    }

    // The check box: a 24 × 24 box in three states and the mark drawn over it.
    for (const State state : states)
    {
        Canvas canvas(24, 24, density);
        canvas.Fill(Canvas::RoundedRect(1, 1, 23, 23, 5),
                    state == State::Hover ? Rgba{0.25f, 0.50f, 0.78f, 1} : Rim);
        canvas.Fill(Canvas::RoundedRect(3, 3, 21, 21, 3.5f),
                    state == State::Pressed
                        ? Canvas::Vertical({0.78f, 0.82f, 0.88f, 1}, {0.95f, 0.96f, 0.98f, 1}, 3, 21)
                        : Canvas::Vertical({1, 1, 1, 1}, {0.86f, 0.89f, 0.93f, 1}, 3, 21));
        canvas.Save(file(std::string("checkbox") + Suffix(state)));
    }
    {
        Canvas canvas(24, 24, density);
        canvas.Fill(
            Canvas::Polygon({{5, 12}, {8.5f, 8.5f}, {10.5f, 11}, {17.5f, 4}, {20.5f, 7.5f}, {10.5f, 18}}),
            Rgba{0.12f, 0.42f, 0.22f, 1});
        canvas.Save(file("checkbox_mark"));
    }

    // The track bar: a 200 × 12 groove, its fill and gloss, and a 16 × 24 thumb in three states.
    {
        Canvas base(200, 12, density);
        base.Fill(Canvas::RoundedRect(0, 0, 200, 12, 6), Rim);
        base.Fill(Canvas::RoundedRect(1.5f, 1.5f, 198.5f, 10.5f, 4.5f), Rgba{0.22f, 0.25f, 0.30f, 1});
        base.Save(file("trackbar_fill_base"));
        Canvas fill(200, 12, density);
        fill.Fill(Canvas::RoundedRect(1.5f, 1.5f, 198.5f, 10.5f, 4.5f),
                  ButtonPaint(State::Normal, 1.5f, 10.5f));
        fill.Save(file("trackbar_fill"));
        Canvas top(200, 12, density);
        top.Fill(Canvas::RoundedRect(3, 2, 197, 6, 2), Rgba{1, 1, 1, 0.35f});
        top.Save(file("trackbar_fill_top"));
    }
    for (const State state : states)
    {
        Canvas canvas(16, 24, density);
        canvas.Fill(Canvas::RoundedRect(0, 0, 16, 24, 5), Rim);
        canvas.Fill(Canvas::RoundedRect(1.5f, 1.5f, 14.5f, 22.5f, 3.5f), ButtonPaint(state, 1.5f, 22.5f));
        canvas.Fill(Canvas::RoundedRect(5, 7, 11, 8.5f, 0.5f), Rgba{1, 1, 1, 0.6f});
        canvas.Fill(Canvas::RoundedRect(5, 11, 11, 12.5f, 0.5f), Rgba{1, 1, 1, 0.6f});
        canvas.Fill(Canvas::RoundedRect(5, 15, 11, 16.5f, 0.5f), Rgba{1, 1, 1, 0.6f});
        canvas.Save(file(std::string("trackbar_thumb") + Suffix(state)));
    }
    return names;
}

} // namespace Baker
