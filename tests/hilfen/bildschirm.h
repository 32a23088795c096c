#pragma once
// A screen of a chosen size for a program without a display: Qt's offscreen
// platform reads it from a file, named before the QApplication is made.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace Hilfen {

// Sets QT_QPA_PLATFORM to that screen; its file lives in ordner, which must
// outlive the application. False when the file cannot be written.
inline bool offscreenBildschirm(const QTemporaryDir &ordner, int breite, int hoehe)
{
    QFile datei(ordner.filePath(QStringLiteral("bildschirm.json")));
    const QByteArray inhalt = R"({"screens": [{"name": "schirm", "x": 0, "y": 0, "width": )" + QByteArray::number(breite)
                              + R"(, "height": )" + QByteArray::number(hoehe)
                              + R"(, "logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]})";
    if (!ordner.isValid() || !datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size())
        return false;
    datei.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(datei.fileName()));
    return true;
}

} // namespace Hilfen
