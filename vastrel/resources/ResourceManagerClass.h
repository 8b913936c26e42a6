#pragma once

#include "Font.h"
#include "ResourcePrefetcher.h"
#include "Texture.h"
#include "Track.h"

#include <map>
#include <memory>
#include <string>

namespace Engine
{

// Owns every named texture, font and audio track. Filled at start-up from the three catalogues
// (tracks, textures, fonts, in that order) and unchanged afterwards; hands out non-owning pointers.
class ResourceManagerClass
{
public:
    ResourceManagerClass();
    // Destroys every texture, then every font, then every track; runs before the sound system
    // closes so that tracks release their audio data while the device still exists.
    ~ResourceManagerClass();
    ResourceManagerClass(const ResourceManagerClass&) = delete;
    ResourceManagerClass& operator=(const ResourceManagerClass&) = delete;

    // The density textures and fonts are uploaded at (see Texture): 1 until set. Set before loading;
    // a change re-uploads everything loaded.
    // In a page the page is told each density above 1 set, as it fetches the denser pictures only
    // when asked.
    void SetDensity(int density);
    int GetDensity() const { return Density; }
    // Uploads again, at the density set, each picture that is not at it yet and now has a denser
    // file: for files added after the pictures were loaded (a page's second download).
    void RetryDensity();
    // The density for a picture drawn at this many screen pixels per pixel: the denser pictures
    // from half as large again, where the plain ones would be blurred by magnification.
    static int DensityFor(double scale);

    void LoadTracks(const std::string& path);
    void LoadTextures(const std::string& path);
    void LoadFonts(const std::string& path);

    // Starts reading, on a worker thread, the files that loading these texture and font
    // catalogues will read: the image of each texture to be uploaded, and the description and
    // glyph image of each font to be loaded. The catalogues are read here, once, and kept by the
    // prefetcher for the loaders, which report a missing or broken one as usual. At a density
    // above 1 the denser pictures are read (and the plain one too where a hit mask is built from
    // it).
    static std::unique_ptr<ResourcePrefetcher> Prefetch(const std::string& textures, const std::string& fonts,
                                                        int density = 1);

    // Null, after a report, for a name no catalogue defined.
    Texture* GetTexture(const std::string& name) const;
    Font* GetFont(const std::string& name) const;

    // Lookups without a report, for tests and tools.
    const std::map<std::string, std::unique_ptr<Texture>>& Textures() const { return TexturesMap; }
    const std::map<std::string, std::unique_ptr<Font>>& Fonts() const { return FontsMap; }
    const std::map<std::string, std::unique_ptr<Track>>& Tracks() const { return TracksMap; }

private:
    std::map<std::string, std::unique_ptr<Font>> FontsMap;
    std::map<std::string, std::unique_ptr<Texture>> TexturesMap;
    std::map<std::string, std::unique_ptr<Track>> TracksMap;
    int Density = 1;
};

// The program's one resource manager, created and destroyed by the start-up routine; null otherwise.
extern ResourceManagerClass* ResourceManager;

// Forward to the one resource manager; without one they report like an unknown name.
Texture* GetTexture(const std::string& name);
Font* GetFont(const std::string& name);

} // namespace Engine
