#include "ui/qt_eroeffnung.h"

#include "platform/fenstersystem.h"
#include "platform/umgehungen.h"
#include "ui/frm_eroeffnung.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace {

// How long after the screen is shown a loss of the keys to the main window is
// the compositor's doing, not the player's: far quicker than a click.
constexpr int gleichNachDemZeigenMs = 500;
// Within this a compositor that gave the main window the keys first gives them
// to the screen once it is there.
constexpr int nachreichenMs = 250;

} // namespace

QtEroeffnung::QtEroeffnung(const Versionsangaben &version) : m_version(version) {}

void QtEroeffnung::gehoertZu(QWidget &hauptfenster)
{
    m_hauptfenster = &hauptfenster;
}

void QtEroeffnung::zeigeModal()
{
    frm_eroeffnung fenster(m_version);
    QWindow *haupt = m_hauptfenster ? m_hauptfenster->windowHandle() : nullptr;
    if (haupt) {
        // A compositor keeps a dialog in front of the window it belongs to
        // only when told which that is; without, a click on the main window
        // buries the screen behind it and its keys go nowhere. Told before it
        // is shown: Wayland takes it only then.
        fenster.winId();
        fenster.windowHandle()->setTransientParent(haupt);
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
    if (!haupt || !aufWayland()) {
        meldeUmgehung(Umgehung::EroeffnungNeuGezeigt, false, QStringLiteral("nicht auf Wayland"));
        fenster.exec();
        return;
    }
    // GNOME's compositor (before it knew modal dialogs) gives the keys to the
    // screen and, in the same batch, to the main window when both come up in
    // one frame; and before the player has touched anything, the screen has
    // nothing to ask for them back with. Shown anew, as the transient of the
    // window that has the keys, it gets them. Others give the main window the
    // keys first and the screen next: only where the main window keeps them
    // is the screen shown anew. Later a loss is the player's click, which the
    // handler above answers.
    QElapsedTimer seitDemZeigen;
    bool neuGezeigt = false;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &fenster, [&](QWindow *fokus) {
        if (fokus != haupt || neuGezeigt || seitDemZeigen.elapsed() >= gleichNachDemZeigenMs)
            return;
        QTimer::singleShot(nachreichenMs, &fenster, [&] {
            if (neuGezeigt || QGuiApplication::focusWindow() != haupt || !fenster.isVisible())
                return;
            neuGezeigt = true;
            meldeUmgehung(Umgehung::EroeffnungNeuGezeigt, true, QStringLiteral("das Hauptfenster behielt die Tasten"));
            fenster.hide();
            fenster.show();
        });
    });
    // The modal loop of exec, which would end at the hide.
    QEventLoop schleife;
    QObject::connect(&fenster, &QDialog::finished, &schleife, &QEventLoop::quit);
    seitDemZeigen.start();
    fenster.show();
    schleife.exec(QEventLoop::DialogExec);
}
