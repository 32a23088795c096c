#include "ui/qt_eroeffnung.h"

#include "platform/fenstersystem.h"
#include "ui/frm_eroeffnung.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QWindow>

#include <functional>
#include <utility>

namespace {

// Calls zeige once the compositor has shown the main window: when it is
// active, or when the frame it painted first has been presented. A screen
// that comes up in the same frame as the main window loses the keys to it
// on some compositors (GNOME's, before it knew modal dialogs), which give the
// window mapped last the focus; shown after, it is the transient of the
// window with the keys and takes them over.
class NachDemHauptfenster final : public QObject {
public:
    NachDemHauptfenster(QWindow &haupt, std::function<void()> zeige) : m_haupt(haupt), m_zeige(std::move(zeige))
    {
        if (haupt.isActive()) {
            m_zeige();
            return;
        }
        haupt.installEventFilter(this);
        connect(&haupt, &QWindow::activeChanged, this, [this] {
            if (m_haupt.isActive())
                zeigeEinmal();
        });
        if (haupt.isExposed()) {
            m_gefragt = true;
            haupt.requestUpdate();
        }
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (objekt == &m_haupt) {
            // Asked right when it is exposed, the update comes with the frame
            // callback of the first picture the window commits.
            if (ereignis->type() == QEvent::Expose && m_haupt.isExposed() && !m_gefragt) {
                m_gefragt = true;
                m_haupt.requestUpdate();
            } else if (ereignis->type() == QEvent::UpdateRequest && m_gefragt) {
                zeigeEinmal();
            }
        }
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    void zeigeEinmal()
    {
        if (!m_zeige)
            return;
        m_haupt.removeEventFilter(this);
        disconnect(&m_haupt, nullptr, this, nullptr);
        std::exchange(m_zeige, nullptr)();
    }

    QWindow &m_haupt;
    std::function<void()> m_zeige;
    bool m_gefragt = false;
};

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
        fenster.exec();
        return;
    }
    // The modal loop of exec, with the showing put off; a quit ends it as it ends exec.
    QEventLoop schleife;
    QObject::connect(&fenster, &QDialog::finished, &schleife, &QEventLoop::quit);
    const NachDemHauptfenster warten(*haupt, [&fenster] { fenster.show(); });
    schleife.exec(QEventLoop::DialogExec);
}
