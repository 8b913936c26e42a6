#include "FontDescription.h"

#include "frame/XmlFile.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <tinyxml.h>

namespace Engine
{

namespace
{

int ReadNumber(const TiXmlElement* element, const char* name)
{
    const char* text = element->Attribute(name);
    if (!text)
        return 0;
    const long long value = std::strtoll(text, nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

FontDescription FontDescription::Read(const TiXmlDocument& document)
{
    FontDescription description;
    const TiXmlElement* root = document.RootElement();
    if (!root)
        return description;
    description.HasRoot = true;
    description.Height = ReadNumber(root, "height");
    description.Kerning = ReadBoolAttribute(root, "kerning", true);
    const char* name = root->Attribute("name");
    description.Name = name ? name : "";

    if (const TiXmlElement* spacing = root->FirstChildElement("Spacing"))
        description.Spacing = Margin{ReadNumber(spacing, "x"), ReadNumber(spacing, "y")};
    if (const TiXmlElement* chars = root->FirstChildElement("Chars"))
    {
        List<Char>& list = description.Chars.emplace();
        list.Count = ReadNumber(chars, "count");
        for (const TiXmlElement* element = chars->FirstChildElement("Char"); element;
             element = element->NextSiblingElement("Char"))
            list.Entries.push_back({ReadNumber(element, "code"), ReadNumber(element, "width"),
                                    ReadNumber(element, "x"), ReadNumber(element, "y")});
    }
    if (const TiXmlElement* pairs = root->FirstChildElement("Pairs"))
    {
        List<Pair>& list = description.Pairs.emplace();
        list.Count = ReadNumber(pairs, "count");
        for (const TiXmlElement* element = pairs->FirstChildElement("Pair"); element;
             element = element->NextSiblingElement("Pair"))
            list.Entries.push_back(
                {ReadNumber(element, "a"), ReadNumber(element, "b"), ReadNumber(element, "offset")});
    }
    return description;
}

} // namespace Engine
