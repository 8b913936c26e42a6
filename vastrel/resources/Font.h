#pragma once

#include "FontDescription.h"
#include "Glyph.h"
#include "Texture.h"
#include "frame/Point.h"
#include "frame/String.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace Engine
{

// A bitmap font: one image holding every glyph and an XML description of where each glyph sits,
// how far the pen advances after it and which pairs of characters are kerned. Draws and measures
// single lines of UTF-16 text. Owned by the resource manager under the name its description gives.
class Font
{
public:
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads the description at the path and uploads the image next to it (same path, ".png").
    void Load(int density = 1);
    // The glyph image again at this density (see Texture); the layout does not change.
    void ChangeDensity(int density);

    // Kerning can only be switched on for a font whose description had pairs.
    void SetKerning(bool kerning);
    bool GetKerning() const { return Kerning; }
    bool GetHasPairs() const { return HasPairs; }

    bool HasChar(int code) const;
    const Glyph* FindChar(int code) const;
    // As FindChar, and a missing character is reported, the first time it is asked for.
    const Glyph* GetChar(int code) const;

    void Bind();
    // Draws one line with the pen starting at (x, y), the bottom-left corner of the first glyph's
    // box without its spacing margin. Characters missing from the font are reported (once) and skipped.
    void Draw(const WideString& text, float x, float y);
    void Draw(const WideString& text, const Point& point);
    void Draw(const WideString& text, int x, int y);
    // The advance width of the line in pixels; missing characters are reported (once) and count nothing.
    int Measure(const WideString& text) const;

    int GetHeight() const { return Height; }
    const Point& GetSpacing() const { return Spacing; }
    const std::string& GetName() const { return Name; }
    const std::string& GetPath() const { return Path; }
    Texture* GetTexture() const { return FontTexture.get(); }
    std::size_t GetCharCount() const { return Chars.size(); }

private:
    // Each null when the description lacks it.
    void ReadChars(const FontDescription::List<FontDescription::Char>* chars);
    void ReadPairs(const FontDescription::List<FontDescription::Pair>* pairs);

    bool Kerning = false;
    bool HasPairs = false;
    int Height = 0;
    Point Spacing;
    std::unique_ptr<Texture> FontTexture;
    std::map<int, std::unique_ptr<Glyph>> Chars;
    // The characters asked for and missing, each reported once.
    mutable std::set<int> ReportedMissing;
    std::string Name;
    std::string Path;
};

} // namespace Engine
