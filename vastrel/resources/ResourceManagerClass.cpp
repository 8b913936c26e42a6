#include "ResourceManagerClass.h"

#include "Music.h"
#include "Sample.h"
#include "frame/Log.h"
#include "frame/String.h"

#include <tinyxml.h>

namespace Engine
{

ResourceManagerClass* ResourceManager = nullptr;

namespace
{

std::string ReadText(const TiXmlElement* element, const char* name)
{
    const char* text = element->Attribute(name);
    return text ? text : "";
}

// Reads a catalogue into the document and returns its first element; null (after the report of a
// failed load, when the file is missing or broken) when there is nothing to read.
const TiXmlElement* OpenCatalogue(TiXmlDocument& doc, const std::string& path)
{
    if (!XmlNestingAllowed(path) || !doc.LoadFile(path))
    {
        // A broken file adds nothing, not even the part TinyXML managed to read.
        Log.Assertion(__FILE__, __LINE__, "doc.LoadFile()");
        return nullptr;
    }
    return doc.RootElement();
}

// Files a loaded resource under its name; a name already taken keeps the first resource, and the
// second one (already loaded) is reported with the message and dropped.
template <typename Map, typename Resource>
void File(Map& map, const std::string& name, std::unique_ptr<Resource> resource, const std::string& message)
{
    if (map.count(name))
    {
        Log.Error(message);
        Assert(false);
        return;
    }
    map.emplace(name, std::move(resource));
}

} // namespace

ResourceManagerClass::ResourceManagerClass() = default;

ResourceManagerClass::~ResourceManagerClass()
{
    TexturesMap.clear();
    FontsMap.clear();
    TracksMap.clear();
}

void ResourceManagerClass::LoadTracks(const std::string& path)
{
    TiXmlDocument doc;
    const TiXmlElement* root = OpenCatalogue(doc, path);
    if (!root)
        return;
    for (const TiXmlElement* element = root->FirstChildElement(); element;
         element = element->NextSiblingElement())
    {
        const std::string name = ReadText(element, "name");
        const std::string trackPath = ReadText(element, "path");
        const std::string type = element->Value();
        const bool upload = ReadBoolAttribute(element, "upload", true);
        const float volume = ReadFloatAttribute(element, "volume", 1.0f);

        std::unique_ptr<Track> track;
        if (type == "Music")
            track = std::make_unique<Music>(name, trackPath);
        else if (type == "Sample")
            track = std::make_unique<Sample>(name, trackPath);
        else
        {
            Assert(false);
            continue;
        }
        track->SetVolume(volume);
        if (upload)
            track->Load();

        File(TracksMap, name, std::move(track), "Track with name '" + name + "' already exists!");
    }
}

void ResourceManagerClass::LoadTextures(const std::string& path)
{
    TiXmlDocument doc;
    const TiXmlElement* root = OpenCatalogue(doc, path);
    if (!root)
        return;
    for (const TiXmlElement* element = root->FirstChildElement("Texture"); element;
         element = element->NextSiblingElement("Texture"))
    {
        const std::string name = ReadText(element, "name");
        const std::string texturePath = ReadText(element, "path");
        const bool upload = ReadBoolAttribute(element, "upload", true);
        const bool mask = ReadBoolAttribute(element, "mask", false);

        auto texture = std::make_unique<Texture>(name, texturePath);
        if (upload)
            texture->Upload(mask);

        File(TexturesMap, name, std::move(texture), "Texture with name '" + name + "' already defined!");
    }
}

void ResourceManagerClass::LoadFonts(const std::string& path)
{
    TiXmlDocument doc;
    const TiXmlElement* root = OpenCatalogue(doc, path);
    if (!root)
        return;
    for (const TiXmlElement* element = root->FirstChildElement("Font"); element;
         element = element->NextSiblingElement("Font"))
    {
        const std::string fontPath = ReadText(element, "path");
        const bool upload = ReadBoolAttribute(element, "upload", true);

        auto font = std::make_unique<Font>(fontPath);
        if (upload)
            font->Load();

        const std::string name = font->GetName();
        File(FontsMap, name, std::move(font), "Font with name '" + name + "' already exists!");
    }
}

std::unique_ptr<ResourcePrefetcher> ResourceManagerClass::Prefetch(const std::string& textures,
                                                                   const std::string& fonts)
{
    // The loaders' own readers report odd values; these read the same values without a word.
    std::vector<std::string> images;
    std::vector<std::string> documents;
    const auto scan = [](const std::string& catalogue, const char* type, auto add)
    {
        TiXmlDocument doc;
        if (!XmlNestingWithinLimit(catalogue) || !doc.LoadFile(catalogue) || !doc.RootElement())
            return;
        for (const TiXmlElement* element = doc.RootElement()->FirstChildElement(type); element;
             element = element->NextSiblingElement(type))
        {
            const char* upload = element->Attribute("upload");
            if (!upload || std::string(upload) == "true")
                add(ReadText(element, "path"));
        }
    };
    scan(textures, "Texture", [&](const std::string& path) { images.push_back(path); });
    scan(fonts, "Font",
         [&](const std::string& path)
         {
             documents.push_back(path);
             // The font's own image name; a dotless path, which ChangeExtension reports, has none.
             if (path.rfind('.') != std::string::npos)
                 images.push_back(ChangeExtension(path, "png"));
         });
    return std::make_unique<ResourcePrefetcher>(images, documents);
}

Texture* ResourceManagerClass::GetTexture(const std::string& name) const
{
    const auto found = TexturesMap.find(name);
    if (found == TexturesMap.end())
    {
        Log.Error("Texture with name '" + name + "' wasn't defined!");
        Assert(false);
        return nullptr;
    }
    return found->second.get();
}

Font* ResourceManagerClass::GetFont(const std::string& name) const
{
    const auto found = FontsMap.find(name);
    if (found == FontsMap.end())
    {
        Log.Error("Font with name '" + name + "' wasn't defined!");
        Assert(false);
        return nullptr;
    }
    return found->second.get();
}

Texture* GetTexture(const std::string& name)
{
    if (ResourceManagerClass* manager = ResourceManager)
        return manager->GetTexture(name);
    Log.Error("Texture with name '" + name + "' wasn't defined!");
    Assert(false);
    return nullptr;
}

Font* GetFont(const std::string& name)
{
    if (ResourceManagerClass* manager = ResourceManager)
        return manager->GetFont(name);
    Log.Error("Font with name '" + name + "' wasn't defined!");
    Assert(false);
    return nullptr;
}

} // namespace Engine
