#include "ui/qt_eroeffnung.h"

#include "ui/frm_eroeffnung.h"

QtEroeffnung::QtEroeffnung(const Versionsangaben &version) : m_version(version) {}

void QtEroeffnung::zeigeModal()
{
    frm_eroeffnung fenster(m_version);
    // Closing the screen only ends this nested loop: the dialog is hidden,
    // never the last window, so the program goes on.
    fenster.exec();
}
