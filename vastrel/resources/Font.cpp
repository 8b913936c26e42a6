#include "Font.h"

#include "ResourcePrefetcher.h"
#include "frame/GraphicsDevice.h"
#include "frame/Log.h"
#include "frame/XmlFile.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <tinyxml.h>

namespace Engine
{

namespace
{

// A decimal integer prefix of the attribute's text; absent or non-numeric text reads as 0, and a
// number beyond int is held at int's limit.
int ReadNumber(const TiXmlElement* element, const char* name)
{
    const char* text = element->Attribute(name);
    if (!text)
        return 0;
    const long long value = std::strtoll(text, nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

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
    std::unique_ptr<TiXmlDocument> doc;
    if (ResourcePrefetcher* prefetcher = ResourcePrefetcher::Active())
        doc = prefetcher->TakeDocument(Path);
    if (!doc)
    {
        doc = std::make_unique<TiXmlDocument>();
        if (!LoadXmlFile(Path, *doc))
        {
            // A broken file adds nothing, not even the part TinyXML managed to read.
            Log.Assertion(__FILE__, __LINE__, "doc.LoadFile()");
            return;
        }
    }
    const TiXmlElement* root = doc->RootElement();
    if (!root)
        return;

    Height = LimitMetric(ReadNumber(root, "height"), Path, "height");
    Kerning = ReadBoolAttribute(root, "kerning", true);
    const char* name = root->Attribute("name");
    Name = name ? name : "";

    FontTexture = std::make_unique<Texture>(Name, ChangeExtension(Path, "png"));
    FontTexture->Upload(false, density);

    const TiXmlElement* spacing = root->FirstChildElement("Spacing");
    // A description without a margin draws with none; it is still a broken description.
    Assert(spacing != NULL);
    if (spacing)
    {
        Spacing.x = LimitMetric(ReadNumber(spacing, "x"), Path, "x");
        Spacing.y = LimitMetric(ReadNumber(spacing, "y"), Path, "y");
    }

    ReadChars(root->FirstChildElement("Chars"));
    ReadPairs(root->FirstChildElement("Pairs"));
}

void Font::ChangeDensity(int density)
{
    if (FontTexture)
        FontTexture->ChangeDensity(density);
}

void Font::ReadChars(const TiXmlElement* chars)
{
    Assert(chars != NULL);
    if (!chars)
        return;
    const int count = ReadNumber(chars, "count");
    // Cells are measured from the image's top-left corner. A texture padded to powers of two
    // keeps the image in its bottom-left corner with the padding above it, so rows count down
    // from the image's own top, not from the texture's.
    const float W = static_cast<float>(FontTexture->GetTexWidth());
    const float H = static_cast<float>(FontTexture->GetTexHeight());
    const float top = static_cast<float>(FontTexture->GetHeight());
    int countLoad = 0;
    for (const TiXmlElement* element = chars->FirstChildElement("Char"); element;
         element = element->NextSiblingElement("Char"))
    {
        ++countLoad;
        auto glyph = std::make_unique<Glyph>();
        glyph->code = ReadNumber(element, "code");
        glyph->width = LimitMetric(ReadNumber(element, "width"), Path, "width");
        const int x = LimitMetric(ReadNumber(element, "x"), Path, "x");
        const int y = LimitMetric(ReadNumber(element, "y"), Path, "y");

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
    Assert(countLoad == count);
}

void Font::ReadPairs(const TiXmlElement* pairs)
{
    if (!pairs)
    {
        HasPairs = false;
        Kerning = false;
        return;
    }
    HasPairs = true;
    const int count = ReadNumber(pairs, "count");
    int countLoad = 0;
    for (const TiXmlElement* element = pairs->FirstChildElement("Pair"); element;
         element = element->NextSiblingElement("Pair"))
    {
        ++countLoad;
        const int a = ReadNumber(element, "a");
        const int b = ReadNumber(element, "b");
        const int offset = LimitMetric(ReadNumber(element, "offset"), Path, "offset");
        const auto found = Chars.find(b);
        Glyph* charInfo = found == Chars.end() ? nullptr : found->second.get();
        Assert(charInfo != NULL);
        if (charInfo)
            charInfo->kerning.emplace_back(a, offset);
    }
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
