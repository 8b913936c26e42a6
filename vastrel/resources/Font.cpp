#include "Font.h"

#include "FontDescription.h"
#include "ResourcePrefetcher.h"
#include "frame/GraphicsDevice.h"
#include "frame/Log.h"
#include "frame/XmlFile.h"

#include <algorithm>
#include <climits>
#include <tinyxml.h>

namespace Engine
{

namespace
{

// The largest size, position, margin or kerning offset a description may give. Far beyond any
// image a texture accepts, and small enough that the quad of a glyph (its width plus two margins,
// its position plus that) is always an int.
constexpr int MaxMetric = 1 << 16;

// A metric of the description: the number held within MaxMetric, and reported when it was not.
int LimitMetric(int value, const std::string& path, const char* name)
{
    if (value >= -MaxMetric && value <= MaxMetric)
        return value;
    LogFailure("Value " + std::to_string(value) + " of '" + name + "' out of range in font '" + path + "'!");
    return std::clamp(value, -MaxMetric, MaxMetric);
}

} // namespace

Font::Font(const std::string& path) : Path(path) {}

Font::~Font() = default;

void Font::Load(int density)
{
    std::unique_ptr<FontDescription> description;
    if (ResourcePrefetcher* prefetcher = ResourcePrefetcher::Active())
        description = prefetcher->TakeFontDescription(Path);
    if (!description)
    {
        TiXmlDocument doc;
        if (!LoadXmlFile(Path, doc))
        {
            // A broken file adds nothing, not even the part TinyXML managed to read.
            Log.Assertion(__FILE__, __LINE__, "doc.LoadFile()");
            return;
        }
        description = std::make_unique<FontDescription>(FontDescription::Read(doc));
    }
    if (!description->HasRoot)
        return;

    Height = LimitMetric(description->Height, Path, "height");
    Kerning = description->Kerning;
    Name = description->Name;

    FontTexture = std::make_unique<Texture>(Name, ChangeExtension(Path, "png"));
    FontTexture->Upload(false, density);

    // A description without a margin draws with none; it is still a broken description.
    const auto* spacing = description->Spacing ? &*description->Spacing : nullptr;
    Assert(spacing != NULL);
    if (spacing)
    {
        Spacing.x = LimitMetric(spacing->X, Path, "x");
        Spacing.y = LimitMetric(spacing->Y, Path, "y");
    }

    ReadChars(description->Chars ? &*description->Chars : nullptr);
    ReadPairs(description->Pairs ? &*description->Pairs : nullptr);
}

void Font::ChangeDensity(int density)
{
    if (FontTexture)
        FontTexture->ChangeDensity(density);
}

void Font::ReadChars(const FontDescription::List<FontDescription::Char>* chars)
{
    Assert(chars != NULL);
    if (!chars)
        return;
    // Cells are measured from the image's top-left corner. A texture padded to powers of two
    // keeps the image in its bottom-left corner with the padding above it, so rows count down
    // from the image's own top, not from the texture's.
    const float W = static_cast<float>(FontTexture->GetTexWidth());
    const float H = static_cast<float>(FontTexture->GetTexHeight());
    const float top = static_cast<float>(FontTexture->GetHeight());
    for (const FontDescription::Char& entry : chars->Entries)
    {
        auto glyph = std::make_unique<Glyph>();
        glyph->code = entry.Code;
        glyph->width = LimitMetric(entry.Width, Path, "width");
        const int x = LimitMetric(entry.X, Path, "x");
        const int y = LimitMetric(entry.Y, Path, "y");

        const int cw = glyph->width + 2 * Spacing.x;
        const int ch = Height + 2 * Spacing.y;
        glyph->quad = Rect(-Spacing.x, -Spacing.y, cw, ch);
        const float u0 = static_cast<float>(x) / W;
        const float u1 = static_cast<float>(x + cw) / W;
        const float v1 = (top - static_cast<float>(y)) / H;
        const float v0 = (top - static_cast<float>(y) - static_cast<float>(ch)) / H;
        Assert((u0 >= 0.0f) && (u0 <= 1.0f));
        Assert((u1 >= 0.0f) && (u1 <= 1.0f));
        Assert((v0 >= 0.0f) && (v0 <= 1.0f));
        Assert((v1 >= 0.0f) && (v1 <= 1.0f));
        glyph->coords = TexCoords(u0, u1, v0, v1);

        // The first glyph of a code stays.
        Chars.emplace(glyph->code, std::move(glyph));
    }
    const int countLoad = static_cast<int>(chars->Entries.size());
    const int count = chars->Count;
    Assert(countLoad == count);
}

void Font::ReadPairs(const FontDescription::List<FontDescription::Pair>* pairs)
{
    if (!pairs)
    {
        HasPairs = false;
        Kerning = false;
        return;
    }
    HasPairs = true;
    for (const FontDescription::Pair& pair : pairs->Entries)
    {
        const int a = pair.First;
        const int offset = LimitMetric(pair.Offset, Path, "offset");
        const auto found = Chars.find(pair.Second);
        Glyph* charInfo = found == Chars.end() ? nullptr : found->second.get();
        Assert(charInfo != NULL);
        if (charInfo)
            charInfo->kerning.emplace_back(a, offset);
    }
    const int countLoad = static_cast<int>(pairs->Entries.size());
    const int count = pairs->Count;
    Assert(countLoad == count);
    // Sorted by the code before; of pairs given twice, the first one read stays.
    for (auto& glyph : Chars)
    {
        auto& kerning = glyph.second->kerning;
        std::stable_sort(kerning.begin(), kerning.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        kerning.erase(std::unique(kerning.begin(), kerning.end(),
                                  [](const auto& x, const auto& y) { return x.first == y.first; }),
                      kerning.end());
        kerning.shrink_to_fit();
    }
}

void Font::SetKerning(bool kerning)
{
    Kerning = kerning && HasPairs;
}

bool Font::HasChar(int code) const
{
    return Chars.count(code) != 0;
}

const Glyph* Font::FindChar(int code) const
{
    const auto found = Chars.find(code);
    return found == Chars.end() ? nullptr : found->second.get();
}

const Glyph* Font::GetChar(int code) const
{
    const Glyph* glyph = FindChar(code);
    // Text is measured and drawn every frame: each missing character is reported the first time
    // only, or one bad character would write two lines a frame for the rest of the run.
    if (!glyph && ReportedMissing.insert(code).second)
    {
        LogFailure("Can not find char '" + std::to_string(code) + "' in font '" + Name + "'!");
    }
    return glyph;
}

void Font::Bind()
{
    if (FontTexture)
        FontTexture->Bind();
}

void Font::Draw(const WideString& text, float x, float y)
{
    GraphicsDevice& device = GraphicsDevice::Current();
    float penX = x;
    int previous = 0;
    for (const char16_t unit : text)
    {
        const int code = static_cast<int>(unit);
        const Glyph* glyph = GetChar(code);
        if (!glyph)
            continue;
        if (Kerning)
            penX += static_cast<float>(glyph->KerningAfter(previous));
        device.DrawQuad(penX + static_cast<float>(glyph->quad.x), y + static_cast<float>(glyph->quad.y),
                        static_cast<float>(glyph->quad.w), static_cast<float>(glyph->quad.h), glyph->coords);
        previous = code;
        penX += static_cast<float>(glyph->width);
    }
}

void Font::Draw(const WideString& text, const Point& point)
{
    Draw(text, static_cast<float>(point.x), static_cast<float>(point.y));
}

void Font::Draw(const WideString& text, int x, int y)
{
    Draw(text, static_cast<float>(x), static_cast<float>(y));
}

int Font::Measure(const WideString& text) const
{
    // Summed wide: a long enough line of wide glyphs would pass int; the result is held at its limit.
    long long width = 0;
    int previous = 0;
    for (const char16_t unit : text)
    {
        const int code = static_cast<int>(unit);
        const Glyph* glyph = GetChar(code);
        if (!glyph)
            continue;
        if (Kerning)
            width += glyph->KerningAfter(previous);
        width += glyph->width;
        previous = code;
    }
    return static_cast<int>(std::clamp<long long>(width, INT_MIN, INT_MAX));
}

} // namespace Engine
