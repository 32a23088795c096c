#pragma once
// Texts of any length in widgets that show them: the work stays bounded by
// what a screen can show, however long the text. Measuring and laying out a
// text costs with its length, so only a screen's worth of it is measured.

#include <QString>
#include <QStringList>
#include <QStringView>

class QFontMetrics;

namespace Textschnitt {

inline constexpr char16_t auslassung = u'…';

// The width of text, measured on no more of it than is needed to tell that it
// is wider than grenze: a character that can be seen is a pixel wide at least.
int breite(QStringView text, const QFontMetrics &masse, int grenze);

// Lines broken at blanks for the width breite, at most hoechstens of them.
// A word wider than breite is cut with „…“, and so is the last line where
// more text follows. Only the words that the lines show are measured.
QStringList umbrochen(QStringView text, const QFontMetrics &masse, int breite, int hoechstens);

} // namespace Textschnitt
