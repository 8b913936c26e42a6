/*
 * Copies a parsed font document into plain values that no longer need it. A part the file lacks
 * stays an empty optional, while one present without entries becomes an empty list; Font tells
 * them apart, as only missing pairs turn kerning off.
 */
#include "FontDescription.h"

#include "frame/XmlFile.h"

#include <tinyxml.h>

namespace Engine
{

FontDescription FontDescription::Read(const TiXmlDocument& document)
{
    FontDescription description;
    const TiXmlElement* root = document.RootElement();
    if (!root)
        return description;
    description.HasRoot = true;
    description.Height = ReadIntAttribute(root, "height", 0);
    description.Kerning = ReadBoolAttribute(root, "kerning", true);
    // Attribute gives null when absent, which a std::string must not be built from.
    const char* name = root->Attribute("name");
    description.Name = name ? name : "";

    if (const TiXmlElement* spacing = root->FirstChildElement("Spacing"))
        description.Spacing = Margin{ReadIntAttribute(spacing, "x", 0), ReadIntAttribute(spacing, "y", 0)};
    if (const TiXmlElement* chars = root->FirstChildElement("Chars"))
    {
        List<Char>& list = description.Chars.emplace();
        // Kept apart from the entries' number so Font can compare them: count="3" over two Char
        // elements gives 3 against 2.
        list.Count = ReadIntAttribute(chars, "count", 0);
        for (const TiXmlElement* element = chars->FirstChildElement("Char"); element;
             element = element->NextSiblingElement("Char"))
            list.Entries.push_back({ReadIntAttribute(element, "code", 0),
                                    ReadIntAttribute(element, "width", 0), ReadIntAttribute(element, "x", 0),
                                    ReadIntAttribute(element, "y", 0)});
    }
    if (const TiXmlElement* pairs = root->FirstChildElement("Pairs"))
    {
        List<Pair>& list = description.Pairs.emplace();
        list.Count = ReadIntAttribute(pairs, "count", 0);
        // With a=65, b=86, offset=-2, Font files {65, -2} under glyph 86, which then moves two
        // left after 65.
        for (const TiXmlElement* element = pairs->FirstChildElement("Pair"); element;
             element = element->NextSiblingElement("Pair"))
            list.Entries.push_back({ReadIntAttribute(element, "a", 0), ReadIntAttribute(element, "b", 0),
                                    ReadIntAttribute(element, "offset", 0)});
    }
    return description;
}

} // namespace Engine
