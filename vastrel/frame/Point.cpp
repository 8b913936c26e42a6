/*
 * Reads a point's x, then y, from an XML element's attributes.
 */
#include "Point.h"

#include "String.h"

namespace Engine
{

void Point::Load(const TiXmlElement* element)
{
    LoadIntAttribute(element, "x", x);
    LoadIntAttribute(element, "y", y);
}

} // namespace Engine
