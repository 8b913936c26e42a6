#include "Rect.h"

#include <tinyxml.h>

namespace Engine
{

void Rect::Load(const TiXmlElement* element)
{
    element->QueryIntAttribute("x", &x);
    element->QueryIntAttribute("y", &y);
    element->QueryIntAttribute("w", &w);
    element->QueryIntAttribute("h", &h);
}

} // namespace Engine
