#pragma once
// Where a control designed in twips must land, worked out apart from the
// window's own arithmetic: 1440 twips to the inch at the screen's logical DPI.

#include <QtGlobal>

namespace Hilfen {

inline int pixelAusTwips(int twips, int dpi) { return qRound(twips * dpi / 1440.0); }

} // namespace Hilfen
