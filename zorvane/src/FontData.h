#pragma once

namespace Zorvane
{

// The built-in bitmap font, baked at build time: one cell of FontCellWidth × FontCellHeight
// bytes (0 or 255, rows top to bottom) for each character from FontFirstChar to
// FontLastChar, in order.
extern const int FontFirstChar;
extern const int FontLastChar;
extern const int FontCellWidth;
extern const int FontCellHeight;
extern const unsigned char FontCells[];

} // namespace Zorvane
