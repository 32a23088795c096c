#pragma once
// The windows are designed in twips, 1440 to the inch. Turning them into
// pixels through the screen's logical DPI lets the layout grow on high-DPI
// screens (15 twips to the pixel at 96 dpi).

#include <QtGlobal>

namespace Twips {

inline constexpr int jeZoll = 1440;

inline int inPixeln(int twips, int dpi)
{
    return qRound(double(twips) * dpi / jeZoll);
}

} // namespace Twips
