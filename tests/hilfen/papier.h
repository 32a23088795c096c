#pragma once
// The lines that a printout's print calls put on paper, for comparing them
// with what a page shows. Qt Core alone, so print's tests use it too.

#include <QString>
#include <QStringList>

namespace Hilfen {

// Each print call ends its line, and a CR LF inside it ends another.
inline QStringList aufPapier(const QStringList &aufrufe)
{
    QStringList zeilen;
    for (const QString &text : aufrufe)
        zeilen << text.split(QStringLiteral("\r\n"));
    return zeilen;
}

} // namespace Hilfen
