#include "Font.h"

#include "FontData.h"

#include <cstring>

namespace Zorvane
{

int Font::CellWidth(int)
{
    return FontCellWidth;
}

int Font::CellHeight(int)
{
    return FontCellHeight;
}

int Font::TextWidth(int, const char* text)
{
    // One cell per character: a UTF-8 sequence counts once (its lead byte).
    int count = 0;
    for (const char* p = text; p != nullptr && *p != 0; ++p)
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80)
            ++count;
    return count * FontCellWidth;
}

} // namespace Zorvane
