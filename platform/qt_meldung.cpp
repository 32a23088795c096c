#include "platform/qt_meldung.h"

#include "platform/versionsangaben.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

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
    // A short verdict would make a box so narrow that its caption is cut off.
    if (auto *raster = qobject_cast<QGridLayout *>(box.layout())) {
        const int breite = box.fontMetrics().horizontalAdvance(m_version.anwendungstitel) * 3;
        raster->addItem(new QSpacerItem(breite, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), raster->rowCount(), 0,
                        1, raster->columnCount());
    }
    box.exec();
}
