#include "ui/qt_eroeffnung.h"

#include "ui/frm_eroeffnung.h"

#include <QGuiApplication>
#include <QWindow>

QtEroeffnung::QtEroeffnung(const Versionsangaben &version) : m_version(version) {}

void QtEroeffnung::gehoertZu(QWidget &hauptfenster)
{
    m_hauptfenster = &hauptfenster;
}

void QtEroeffnung::zeigeModal()
{
    frm_eroeffnung fenster(m_version);
    if (m_hauptfenster && m_hauptfenster->windowHandle()) {
        // A compositor keeps a dialog in front of the window it belongs to
        // only when told which that is; without, a click on the main window
        // buries the screen behind it and its keys go nowhere. Told before it
        // is shown: Wayland takes it only then.
        fenster.winId();
        fenster.windowHandle()->setTransientParent(m_hauptfenster->windowHandle());
    }
    // A click on the main window gives it the keys in the window system's
    // eyes, though it takes no input while the screen is open: the screen
    // takes them back. Windows of other programs keep what they get.
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &fenster, [&fenster](QWindow *fokus) {
        if (fokus && fokus != fenster.windowHandle() && fenster.isVisible()) {
            fenster.raise();
            fenster.activateWindow();
        }
    });
    // Closing the screen only ends this nested loop: the dialog is hidden,
    // never the last window, so the program goes on.
    fenster.exec();
}
