#include "platform/qt_dateidialog.h"

#include "platform/umgehungen.h"

#include <QFileDialog>
#include <QSettings>

QtDateiDialog::QtDateiDialog()
{
    // Qt's file dialog saves its history, last folder and layout to the user's
    // QtProject.conf each time it closes (into the root folder when HOME is
    // unset); this program writes nothing. Qt's per-user settings are sent below
    // /dev/null, where no folder can be made, so every such write fails unseen
    // and the dialog starts each time as set up here.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null/wortolino"));
    meldeUmgehung(Umgehung::DateidialogOhneEinstellungen, true, QStringLiteral("Qts Einstellungen unter /dev/null"));
}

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
