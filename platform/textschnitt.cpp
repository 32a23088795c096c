#include "platform/textschnitt.h"

#include <QFontMetrics>

#include <algorithm>

namespace Textschnitt {

namespace {

qsizetype schnitt(QStringView text, qsizetype zeichen)
{
    if (zeichen >= text.size())
        return text.size();
    if (zeichen > 0 && text.at(zeichen - 1).isHighSurrogate() && text.at(zeichen).isLowSurrogate())
        --zeichen;
    return zeichen;
}

// Enough characters to be wider than grenze, if they can be seen.
qsizetype messlaenge(int grenze)
{
    return qsizetype(std::max(grenze, 0)) + 2;
}

} // namespace

int breite(QStringView text, const QFontMetrics &masse, int grenze)
{
    return masse.horizontalAdvance(text.first(schnitt(text, messlaenge(grenze))).toString());
}

QStringList umbrochen(QStringView text, const QFontMetrics &masse, int breite, int hoechstens)
{
    if (text.size() < messlaenge(breite) && masse.horizontalAdvance(text.toString()) <= breite)
        return {text.toString()};
    const int blank = masse.horizontalAdvance(u' ');
    QStringList zeilen;
    QString zeile;
    // The line's width as its words add up, and by how much that may be off
    // (rounding, kerning at the blanks); only near the edge is the line measured.
    int zeilenbreite = 0;
    int unsicher = 0;
    bool erstes = true;
    for (qsizetype anfangDesWorts = 0; anfangDesWorts <= text.size();) {
        qsizetype ende = text.indexOf(u' ', anfangDesWorts);
        if (ende < 0)
            ende = text.size();
        const QStringView roh = text.sliced(anfangDesWorts, ende - anfangDesWorts);
        anfangDesWorts = ende + 1;
        QString wort = roh.first(schnitt(roh, messlaenge(breite))).toString();
        int wortbreite = masse.horizontalAdvance(wort);
        if (wortbreite > breite || wort.size() < roh.size()) {
            wort = masse.elidedText(wort + QChar(auslassung), Qt::ElideRight, breite);
            wortbreite = masse.horizontalAdvance(wort);
        }
        if (erstes) {
            zeile = wort;
            zeilenbreite = wortbreite;
            erstes = false;
            continue;
        }
        bool passt = zeile.isEmpty() || zeilenbreite + blank + wortbreite + unsicher + 2 <= breite;
        if (passt) {
            unsicher += 2;
            zeilenbreite += blank + wortbreite;
        } else {
            const int genau = masse.horizontalAdvance(zeile + u' ' + wort);
            passt = genau <= breite;
            if (passt) {
                zeilenbreite = genau;
                unsicher = 0;
            }
        }
        if (passt) {
            zeile += u' ' + wort;
            continue;
        }
        if (zeilen.size() + 1 == hoechstens) {
            // The next word does not fit: the line overflows by it and loses its end to „…“.
            zeilen.append(masse.elidedText(zeile + u' ' + wort + QChar(auslassung), Qt::ElideRight, breite));
            return zeilen;
        }
        zeilen.append(zeile);
        zeile = wort;
        zeilenbreite = wortbreite;
        unsicher = 0;
    }
    zeilen.append(zeile);
    return zeilen;
}

} // namespace Textschnitt
