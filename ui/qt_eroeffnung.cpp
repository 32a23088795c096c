#include "ui/qt_eroeffnung.h"

#include "ui/frm_eroeffnung.h"

QtEroeffnung::QtEroeffnung(const Versionsangaben &version) : m_version(version) {}

QtEroeffnung::~QtEroeffnung() = default;

void QtEroeffnung::zeigeModal()
{
    m_fenster = std::make_unique<frm_eroeffnung>(m_version);
    // Closing the screen only ends this nested loop: the dialog is hidden,
    // never the last window, so the program goes on.
    m_fenster->exec();
    m_fenster.reset();
}
