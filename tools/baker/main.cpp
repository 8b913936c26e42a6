// The asset baker: writes the rotation puzzle's fonts, textures and sounds into its working folder.
//
//     vastrel-bake OUTPUT_FOLDER
//     vastrel-bake --icons OUTPUT_FOLDER VASTREL_ID PUZZLE_ID
//
// Fonts go to OUTPUT_FOLDER/Fonts, textures to OUTPUT_FOLDER/Textures, sounds to
// OUTPUT_FOLDER/Sounds. With --icons, both games' desktop icons go to
// OUTPUT_FOLDER/hicolor/NxN/apps/ID.png. The font faces are the system's free fonts; their paths are given at
// build time. Exit code 0 on success.
#include "FontBaker.h"
#include "IconBaker.h"
#include "SoundBaker.h"
#include "TextureBaker.h"

#include <cstdio>
#include <filesystem>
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

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--icons")
        return Baker::IconBaker::Bake(argv[3], argv[4], argv[2]) ? 0 : 1;
    if (argc != 2)
    {
        std::fprintf(stderr,
                     "usage: %s OUTPUT_FOLDER\n       %s --icons OUTPUT_FOLDER VASTREL_ID PUZZLE_ID\n",
                     argv[0], argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    std::error_code error;
    for (const char* sub : {"Fonts", "Textures", "Sounds"})
        std::filesystem::create_directories(root + "/" + sub, error);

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
        if (!Baker::FontBaker::Bake(job.name, job.face, job.size, root + "/Fonts"))
        {
            std::fprintf(stderr, "Cannot bake the font %s\n", job.name);
            ok = false;
        }
    }
    const auto textures = Baker::TextureBaker::Bake(BAKER_SERIF_BOLD_FACE, root + "/Textures");
    for (const std::string& name : textures)
    {
        if (!std::filesystem::exists(root + "/Textures/" + name + ".png"))
            ok = false;
    }
    if (textures.empty())
        ok = false;
    if (!Baker::SoundBaker::Bake(root + "/Sounds"))
        ok = false;
    return ok ? 0 : 1;
}
