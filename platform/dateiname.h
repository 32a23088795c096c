#pragma once
// File names are bytes, and not every name is valid UTF-8 (a Latin-1 name
// from an old disk). QFile's own conversion turns such bytes into U+FFFD and
// the file can no longer be opened; this one keeps each of them as a lone
// surrogate (U+DC80 to U+DCFF) and gives it back unchanged. A text shown to
// the player shows those as the replacement character.

#include <QByteArray>
#include <QString>

QString dateinameAusBytes(const QByteArray &bytes);
QByteArray dateinameAlsBytes(const QString &name);

// name with the working folder (as bytes) before it where it is relative, and
// nothing else changed; as it is where the working folder has no name.
QString absoluterDateiname(const QString &name);
