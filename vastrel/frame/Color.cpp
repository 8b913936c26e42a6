/*
 * Rebuilds a colour from XML attributes through the integer constructor, so 256 is stored as 0.
 */
#include "Color.h"

#include "String.h"
#include "XmlFile.h"

namespace Engine
{

void Color::Load(const TiXmlElement* element)
{
    *this = Color(ReadIntAttribute(element, "r", r), ReadIntAttribute(element, "g", g),
                  ReadIntAttribute(element, "b", b), ReadIntAttribute(element, "a", a));
}

} // namespace Engine
