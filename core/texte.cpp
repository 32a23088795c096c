#include "core/texte.h"

QString ohneEndBlanks(const QString &text)
{
    qsizetype ende = text.size();
    while (ende > 0 && text.at(ende - 1) == u' ')
        --ende;
    return text.left(ende);
}

QString zahlAlsText(qint64 zahl)
{
    return QString::number(zahl);
}

QString dreiStellen(qint64 zahl)
{
    return QStringLiteral("%1").arg(zahl, 3, 10, QLatin1Char('0'));
}
