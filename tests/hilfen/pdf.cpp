/*
 * Runs a command-line tool to its end and hands back what it printed; reading a PDF's text is one
 * such run, of pdftotext.
 */
#include "hilfen/pdf.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace Hilfen {

QString pdfWerkzeug(const QString &name, const QStringList &argumente)
{
    const QString programm = QStandardPaths::findExecutable(name);
    if (programm.isEmpty()) {
        QTest::qFail(qPrintable(name + QStringLiteral(" not found (poppler-utils)")), __FILE__, __LINE__);
        return {};
    }
    QProcess prozess;
    prozess.start(programm, argumente);
    // QTest::qFail records the failure with the tool's error output but does not leave the
    // function, so what reached standard output is still returned.
    if (!prozess.waitForFinished() || prozess.exitStatus() != QProcess::NormalExit || prozess.exitCode() != 0)
        QTest::qFail(qPrintable(name + QStringLiteral(" failed: ") + QString::fromLocal8Bit(prozess.readAllStandardError())),
                     __FILE__, __LINE__);
    return QString::fromUtf8(prozess.readAllStandardOutput());
}

QString textDerPdf(const QString &pfad, Anordnung anordnung)
{
    // The final "-" sends the text to standard output, where pdfWerkzeug collects it.
    QStringList argumente{QStringLiteral("-enc"), QStringLiteral("UTF-8"), pfad, QStringLiteral("-")};
    if (anordnung == Anordnung::WieGedruckt)
        argumente.prepend(QStringLiteral("-layout"));
    return pdfWerkzeug(QStringLiteral("pdftotext"), argumente);
}

} // namespace Hilfen
