#include "Point.h"

#include <tinyxml.h>

namespace Engine
{

void Point::Load(const TiXmlElement* element)
{
    element->QueryIntAttribute("x", &x);
    element->QueryIntAttribute("y", &y);
}

} // namespace Engine
