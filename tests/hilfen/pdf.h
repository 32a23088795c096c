#pragma once
// Reading a printed PDF back with poppler's tools. A tool that is missing
// fails the running test: a check on an empty text would prove nothing.

#include <QString>
#include <QStringList>

namespace Hilfen {

// The tool's standard output; the test fails when the tool is not installed.
QString pdfWerkzeug(const QString &name, const QStringList &argumente);

enum class Anordnung { WieGedruckt, Lesefolge };

// The pages' text: as laid out on the page, or in reading order.
QString textDerPdf(const QString &pfad, Anordnung anordnung = Anordnung::WieGedruckt);

} // namespace Hilfen
