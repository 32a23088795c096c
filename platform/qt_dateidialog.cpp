#include "platform/qt_dateidialog.h"

#include <QFileDialog>

QString QtDateiDialog::oeffnen(QWidget *eltern)
{
    // One filter entry labelled "txt ", no title and no starting folder of our own.
    QFileDialog dialog(eltern);
    dialog.setObjectName(QStringLiteral("dlgDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A name typed that does not exist is let through; the reader says what is wrong with it.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("txt  (*.txt)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
