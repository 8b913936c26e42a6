/*
 * Flattens an XML catalogue into entries in file order, twins included; the constructor does all
 * the work and the object is only read afterwards.
 */
#include "Catalogue.h"

#include <tinyxml.h>

namespace Engine
{

Catalogue::Catalogue(const std::string& path, const char* type) : Path(path)
{
    TiXmlDocument document;
    Result = ReadXmlFile(path, document, &Error);
    // A document can parse and still have no root; the result then stays Parsed with an empty
    // list.
    if (Result != XmlFileResult::Parsed || document.RootElement() == nullptr)
        return;
    const TiXmlElement* root = document.RootElement();
    for (const TiXmlElement* element = type ? root->FirstChildElement(type) : root->FirstChildElement();
         element; element = type ? element->NextSiblingElement(type) : element->NextSiblingElement())
    {
        Entry entry;
        entry.Type = element->Value();
        entry.Name = ReadTextAttribute(element, "name");
        entry.Path = ReadTextAttribute(element, "path");
        entry.Upload = ReadBoolAttribute(element, "upload", true);
        // Fonts take the volume branch too, so Mask stays false for everything but a Texture.
        if (entry.Type == "Texture")
            entry.Mask = ReadBoolAttribute(element, "mask", false);
        else
            entry.Volume = ReadFloatAttribute(element, "volume", 1.0f);
        Entries.push_back(entry);
    }
}

} // namespace Engine
