/*
 * Owns textures, fonts and tracks by name and fills its maps from XML catalogues. Each Load call
 * takes a catalogue, preferring one the active prefetcher holds, builds resources from its
 * entries, loads those marked for upload and files them. The shared Density is passed to every
 * texture and font load; SetDensity switches those already held, and RetryDensity goes over the
 * ones left at another density. Lookups hand out pointers that the maps keep owning.
 */
#include "ResourceManagerClass.h"

#include "Music.h"
#include "Sample.h"
#include "UploadBatch.h"
#include "frame/Log.h"
#include "frame/String.h"
#include "frame/XmlFile.h"

#include <tinyxml.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine
{

ResourceManagerClass* ResourceManager = nullptr;

namespace
{

// The catalogue the prefetcher read, or else the file read now; null, after the report of a failed
// load, when the file is missing or broken.
std::unique_ptr<Catalogue> OpenCatalogue(const std::string& path, const char* type)
{
    std::unique_ptr<Catalogue> catalogue;
    if (ResourcePrefetcher* prefetcher = ResourcePrefetcher::Active())
        catalogue = prefetcher->TakeCatalogue(path);
    if (!catalogue)
        catalogue = std::make_unique<Catalogue>(path, type);
    // A prefetched catalogue is checked here too, since Prefetch keeps it without looking at its
    // result.
    if (!ReportXmlFileResult(path, catalogue->GetResult(), catalogue->GetError()))
    {
        // A broken file adds nothing, not even the part TinyXML managed to read.
        Log.Assertion(__FILE__, __LINE__, "doc.LoadFile()");
        return nullptr;
    }
    return catalogue;
}

// Files a loaded resource under its name; a name already taken keeps the first resource, and the
// second one (already loaded) is reported with the message and dropped.
template <typename Map, typename Resource>
void File(Map& map, const std::string& name, std::unique_ptr<Resource> resource, const std::string& message)
{
    // Tested first because emplace would also keep the earlier resource, but silently; the
    // rejected one is destroyed on return.
    if (map.count(name))
    {
        LogFailure(message);
        return;
    }
    map.emplace(name, std::move(resource));
}

} // namespace

ResourceManagerClass::ResourceManagerClass() = default;

ResourceManagerClass::~ResourceManagerClass()
{
    // Pointers handed out by GetTexture and GetFont dangle from here on.
    TexturesMap.clear();
    FontsMap.clear();
    TracksMap.clear();
}

int ResourceManagerClass::DensityFor(double scale)
{
    // A scale of 1.25 stays at 1, while 1.5 and 3 both give 2.
    return scale >= 1.5 ? 2 : 1;
}

void ResourceManagerClass::SetDensity(int density)
{
    // Asking for the same density again does nothing, so textures that stayed behind are left to
    // RetryDensity.
    if (density == Density)
        return;
    Density = density;
    // A named object, so that it spans both loops; an unnamed temporary would end on this line.
    const UploadBatch batch("the pictures and fonts at density " + std::to_string(density));
    for (auto& texture : TexturesMap)
        texture.second->ChangeDensity(density);
    for (auto& font : FontsMap)
        font.second->ChangeDensity(density);
#ifdef __EMSCRIPTEN__
    // Tells the page the new density, which arrives as $0, if it has defined an onDensity hook.
    EM_ASM(
        {
            if (Module.onDensity)
                Module.onDensity($0);
        },
        density);
#endif
}

void ResourceManagerClass::RetryDensity()
{
    const auto retry = [this](Texture* texture)
    {
        // Skips a font without a texture, a texture already at Density, and one whose picture path
        // for Density is still its plain path, as there is no other file to load. With Density 2,
        // a texture at 1 is changed only once PicturePath names a different file.
        if (texture != nullptr && texture->GetDensity() != Density &&
            Texture::PicturePath(texture->GetPath(), Density) != texture->GetPath())
            texture->ChangeDensity(Density);
    };
    const UploadBatch batch("the denser pictures added");
    for (auto& texture : TexturesMap)
        retry(texture.second.get());
    for (auto& font : FontsMap)
        retry(font.second->GetTexture());
}

void ResourceManagerClass::LoadTracks(const std::string& path)
{
    // No single element type is given because music and samples share this catalogue; the entry's
    // type picks the class below.
    const std::unique_ptr<Catalogue> catalogue = OpenCatalogue(path, nullptr);
    if (!catalogue)
        return;
    for (const Catalogue::Entry& entry : catalogue->GetEntries())
    {
        std::unique_ptr<Track> track;
        if (entry.Type == "Music")
            track = std::make_unique<Music>(entry.Name, entry.Path);
        else if (entry.Type == "Sample")
            track = std::make_unique<Sample>(entry.Name, entry.Path);
        else
        {
            Assert(false);
            // Only this entry is skipped; the rest of the catalogue still loads.
            continue;
        }
        track->SetVolume(entry.Volume);
        // An entry not marked for upload is still filed, so its name is taken although nothing was
        // loaded.
        if (entry.Upload)
            track->Load();

        File(TracksMap, entry.Name, std::move(track), "Track with name '" + entry.Name + "' already exists!");
    }
}

void ResourceManagerClass::LoadTextures(const std::string& path)
{
    const std::unique_ptr<Catalogue> catalogue = OpenCatalogue(path, "Texture");
    if (!catalogue)
        return;
    const UploadBatch batch("the pictures of '" + path + "'");
    for (const Catalogue::Entry& entry : catalogue->GetEntries())
    {
        auto texture = std::make_unique<Texture>(entry.Name, entry.Path);
        if (entry.Upload)
            texture->Upload(entry.Mask, Density);

        File(TexturesMap, entry.Name, std::move(texture),
             "Texture with name '" + entry.Name + "' already defined!");
    }
}

void ResourceManagerClass::LoadFonts(const std::string& path)
{
    const std::unique_ptr<Catalogue> catalogue = OpenCatalogue(path, "Font");
    if (!catalogue)
        return;
    const UploadBatch batch("the fonts of '" + path + "'");
    for (const Catalogue::Entry& entry : catalogue->GetEntries())
    {
        auto font = std::make_unique<Font>(entry.Path);
        if (entry.Upload)
            font->Load(Density);

        // Copied before the call: arguments may be evaluated in any order, and font could already
        // be moved from when its name is read for the message.
        const std::string name = font->GetName();
        File(FontsMap, name, std::move(font), "Font with name '" + name + "' already exists!");
    }
}

// The density should be the one the loaders will use, since pictures are queued by path and
// another density can name other files. The result may be null.
std::unique_ptr<ResourcePrefetcher> ResourceManagerClass::Prefetch(const std::string& textures,
                                                                   const std::string& fonts, int density)
{
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the loaders read their files themselves.
    (void)textures;
    (void)fonts;
    (void)density;
    return nullptr;
#endif
    auto textureCatalogue = std::make_unique<Catalogue>(textures, "Texture");
    auto fontCatalogue = std::make_unique<Catalogue>(fonts, "Font");
    std::vector<std::string> images;
    std::vector<std::string> descriptions;
    for (const Catalogue::Entry& entry : textureCatalogue->GetEntries())
    {
        if (!entry.Upload)
            continue;
        images.push_back(Texture::PicturePath(entry.Path, density));
        // A masked texture also queues its plain picture: two files when the density has its own
        // picture, one when both paths are the same.
        if (entry.Mask && images.back() != entry.Path)
            images.push_back(entry.Path);
    }
    for (const Catalogue::Entry& entry : fontCatalogue->GetEntries())
    {
        if (!entry.Upload)
            continue;
        descriptions.push_back(entry.Path);
        // The font's own image name; a dotless path, which ChangeExtension reports, has none.
        if (entry.Path.rfind('.') != std::string::npos)
            images.push_back(Texture::PicturePath(ChangeExtension(entry.Path, "png"), density));
    }
    auto prefetcher = std::make_unique<ResourcePrefetcher>(images, descriptions);
    // Handing over the parsed catalogues saves LoadTextures and LoadFonts from reading the same
    // files again.
    prefetcher->KeepCatalogue(std::move(textureCatalogue));
    prefetcher->KeepCatalogue(std::move(fontCatalogue));
    return prefetcher;
}

Texture* ResourceManagerClass::GetTexture(const std::string& name) const
{
    const auto found = TexturesMap.find(name);
    if (found == TexturesMap.end())
    {
        LogFailure("Texture with name '" + name + "' wasn't defined!");
        return nullptr;
    }
    // The map keeps ownership. Density changes work on the same object, so the pointer stays good
    // until the manager is destroyed.
    return found->second.get();
}

Font* ResourceManagerClass::GetFont(const std::string& name) const
{
    const auto found = FontsMap.find(name);
    if (found == FontsMap.end())
    {
        LogFailure("Font with name '" + name + "' wasn't defined!");
        return nullptr;
    }
    return found->second.get();
}

Texture* GetTexture(const std::string& name)
{
    if (ResourceManagerClass* manager = ResourceManager)
        return manager->GetTexture(name);
    // Without a manager the message is the same as for an unknown name, so the log does not tell
    // the two cases apart.
    LogFailure("Texture with name '" + name + "' wasn't defined!");
    return nullptr;
}

Font* GetFont(const std::string& name)
{
    // Callers must expect null here as well, both before a manager is set and for an unknown name.
    if (ResourceManagerClass* manager = ResourceManager)
        return manager->GetFont(name);
    LogFailure("Font with name '" + name + "' wasn't defined!");
    return nullptr;
}

} // namespace Engine
