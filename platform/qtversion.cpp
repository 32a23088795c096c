/*
 * Compares versions number by number, not as text: "6.10.0" is not before 6.9, nor "6.4.2" before
 * 6.4.
 */
#include "platform/qtversion.h"

#include <QString>
#include <QVersionNumber>
#include <QtGlobal>

bool versionVor(QStringView version, int major, int minor)
{
    return QVersionNumber::fromString(version) < QVersionNumber(major, minor);
}

bool qtVor(int major, int minor)
{
    return versionVor(QString(QLatin1StringView(qVersion())), major, minor);
}
