// The asset baker: writes the rotation puzzle's fonts, textures and sounds into its working folder.
//
//     vastrel-bake OUTPUT_FOLDER [TEXTS.po ...]
//     vastrel-bake --icons OUTPUT_FOLDER VASTREL_ID PUZZLE_ID
//
// Fonts go to OUTPUT_FOLDER/Fonts, textures to OUTPUT_FOLDER/Textures, sounds to
// OUTPUT_FOLDER/Sounds; every texture and every font atlas up to 64 pixels also as NAME@2x.png, with
// twice the pixels each way, for high-density screens; the menu's labelled buttons are painted in each
// language of the translation files given (LANGUAGE.po), the game's own language's as
// Textures/button_NAME_STATE.png, the others' as Textures/LANGUAGE/button_NAME_STATE.png, listed in
// Textures/Labels.xml. With --icons, both games' desktop icons go to OUTPUT_FOLDER/hicolor/NxN/apps/ID.png.
// The font faces are the system's free fonts; their paths are given at build time. Exit code 0 on success.
#include "FontBaker.h"
#include "IconBaker.h"
#include "SoundBaker.h"
#include "TextureBaker.h"
#include "frame/PoFile.h"
#include "frame/TextsClass.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#ifndef BAKER_SERIF_FACE
#define BAKER_SERIF_FACE "/usr/share/fonts/truetype/paratype/PTF55F.ttf"
#endif
#ifndef BAKER_SERIF_BOLD_FACE
#define BAKER_SERIF_BOLD_FACE "/usr/share/fonts/truetype/paratype/PTF75F.ttf"
#endif
#ifndef BAKER_SANS_FACE
#define BAKER_SANS_FACE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif
#ifndef BAKER_CALIBRI_FACE
#define BAKER_CALIBRI_FACE "/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf"
#endif

namespace
{

std::u32string Decode(const std::string& utf8)
{
    std::u32string text;
    for (std::size_t i = 0; i < utf8.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        text.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return text;
}

// The labels of the menu's buttons in one translation file; false for a file that does not read
// or lacks one.
bool ReadLabels(const std::string& path, Baker::TextureBaker::Labels& labels)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Engine::PoFile file;
    if (!in || !file.Parse(text.str()))
    {
        std::fprintf(stderr, "Cannot read the translation file %s\n", path.c_str());
        return false;
    }
    const std::string language = std::filesystem::path(path).stem().string();
    labels.Folder = language == Engine::TextsClass::SourceLanguage ? "" : language;
    for (const char* name : {"start", "levels", "reset", "exit", "language"})
    {
        const Engine::PoFile::Entry* entry = file.Find(std::string("button.") + name);
        if (entry == nullptr || entry->Texts.empty() || entry->Texts[0].empty())
        {
            std::fprintf(stderr, "%s: no label for the button \"%s\"\n", path.c_str(), name);
            return false;
        }
        labels.Names.push_back(name);
        labels.Texts.push_back(Decode(entry->Texts[0]));
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--icons")
        return Baker::IconBaker::Bake(argv[3], argv[4], argv[2]) ? 0 : 1;
    if (argc < 2)
    {
        std::fprintf(
            stderr,
            "usage: %s OUTPUT_FOLDER [TEXTS.po ...]\n       %s --icons OUTPUT_FOLDER VASTREL_ID PUZZLE_ID\n",
            argv[0], argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    std::error_code error;
    for (const char* sub : {"Fonts", "Textures", "Sounds"})
        std::filesystem::create_directories(root + "/" + sub, error);

    // The denser pictures for screens that show the game at twice its size or more. The largest
    // font, the menu's title, is already drawn from big glyphs and stays plain.
    constexpr int Dense = 2;
    constexpr int DenseFontSizeLimit = 64;
    struct FontJob
    {
        const char* name;
        const char* face;
        int size;
    };
    const FontJob fonts[] = {
        {"Cambria20", BAKER_SERIF_FACE, 20}, {"Cambria30", BAKER_SERIF_FACE, 30},
        {"Cambria45", BAKER_SERIF_FACE, 45}, {"Cambria128", BAKER_SERIF_FACE, 128},
        {"Tahoma14", BAKER_SANS_FACE, 14},   {"Calibri18", BAKER_CALIBRI_FACE, 18},
    };
    bool ok = true;
    for (const FontJob& job : fonts)
    {
        if (!Baker::FontBaker::Bake(job.name, job.face, job.size, root + "/Fonts",
                                    job.size <= DenseFontSizeLimit ? Dense : 1))
        {
            std::fprintf(stderr, "Cannot bake the font %s\n", job.name);
            ok = false;
        }
    }
    for (const int density : {1, Dense})
    {
        const auto textures = Baker::TextureBaker::Bake(root + "/Textures", density);
        for (const std::string& name : textures)
        {
            if (!std::filesystem::exists(root + "/Textures/" + name +
                                         Baker::TextureBaker::DensitySuffix(density) + ".png"))
                ok = false;
        }
        if (textures.empty())
            ok = false;
    }
    std::vector<Baker::TextureBaker::Labels> languages;
    for (int i = 2; i < argc; ++i)
    {
        languages.emplace_back();
        if (!ReadLabels(argv[i], languages.back()))
            ok = false;
    }
    for (const int density : {1, Dense})
    {
        if (!Baker::TextureBaker::BakeLabels(BAKER_SERIF_BOLD_FACE, root + "/Textures", languages, density))
            ok = false;
    }
    if (!Baker::SoundBaker::Bake(root + "/Sounds"))
        ok = false;
    return ok ? 0 : 1;
}
