/*
 * Fills a rectangle from an XML element's four attributes, each read independently of the others.
 */
#include "Rect.h"

#include "String.h"

namespace Engine
{

void Rect::Load(const TiXmlElement* element)
{
    LoadIntAttribute(element, "x", x);
    LoadIntAttribute(element, "y", y);
    LoadIntAttribute(element, "w", w);
    LoadIntAttribute(element, "h", h);
}

} // namespace Engine
