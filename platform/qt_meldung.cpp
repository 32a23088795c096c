#include "platform/qt_meldung.h"

#include "platform/versionsangaben.h"

#include <QMessageBox>

void QtMeldung::zeige(QWidget *eltern, const QString &text)
{
    QMessageBox box(eltern);
    box.setObjectName(QStringLiteral("meldung"));
    box.setWindowTitle(m_version.anwendungstitel);
    box.setIcon(QMessageBox::NoIcon);
    // Texts from a term file are shown as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    QString zeilen = text;
    zeilen.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(zeilen);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}
