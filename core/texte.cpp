/*
 * Builds new strings for comparing, shortening and showing text, leaving the arguments unchanged.
 * The functions share no state and do not call each other, so a caller combines the steps it
 * needs.
 */
#include "core/texte.h"

QString ohneEndBlanks(const QString &text)
{
    qsizetype ende = text.size();
    while (ende > 0 && text.at(ende - 1) == u' ')
        --ende;
    return text.left(ende);
}

QString vergleichsform(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C);
}

QString anfangMitAuslassung(QStringView text, qsizetype zeichen)
{
    if (text.size() <= zeichen)
        return text.toString();
    // Lengths count UTF-16 units. If the cut falls between the halves of a pair, one unit less is
    // kept; text.at(zeichen) exists because the text is longer here.
    if (zeichen > 0 && text.at(zeichen - 1).isHighSurrogate() && text.at(zeichen).isLowSurrogate())
        --zeichen;
    return text.first(zeichen).toString() + QChar(u'…');
}

QString zahlAlsText(qint64 zahl)
{
    return QString::number(zahl);
}

QString dreiStellen(qint64 zahl)
{
    return QStringLiteral("%1").arg(zahl, 3, 10, QLatin1Char('0'));
}

QString steuerzeichenSichtbar(const QString &text, Sichtbar wo)
{
    const auto richtungszeichen = [wo](char16_t u) {
        return wo == Sichtbar::ImTerminal && ((u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069));
    };
    QString ergebnis;
    ergebnis.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // Whole pairs are taken first and the index skips their second half, so the next branch
        // sees lone halves only.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ergebnis += c;
            ergebnis += text.at(++i);
        } else if (c.isSurrogate()) {
            ergebnis += QChar(QChar::ReplacementCharacter);
        } else if (u < 0x20) {
            // The pictures lie in code order: ESC, 0x1B, becomes U+241B. DEL falls outside that
            // row and needs its own branch.
            ergebnis += QChar(char16_t(0x2400 + u));
        } else if (u == 0x7F) {
            ergebnis += QChar(char16_t(0x2421));
        } else if (u >= 0x80 && u <= 0x9F) {
            ergebnis += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        } else if (richtungszeichen(u)) {
            ergebnis += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        } else {
            ergebnis += c;
        }
    }
    return ergebnis;
}
