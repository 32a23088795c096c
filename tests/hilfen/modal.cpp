#include "hilfen/modal.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace Hilfen {

namespace {

// Looks only when a window shows or hides, never in a loop: the modal box that
// a handler opens may take a while (a slow read's progress dialog), and a
// watcher that polled would spin the whole time.
class Waechter : public QObject {
public:
    Waechter(QObject &kontext, std::function<bool(QWidget *)> tue, std::chrono::milliseconds frist)
        : QObject(&kontext), m_tue(std::move(tue))
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(frist, this, [this] {
            QTest::qFail("no modal window came up in time", __FILE__, __LINE__);
            beende();
        });
        // One may be up already.
        vormerken();
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        const auto art = ereignis->type();
        if ((art == QEvent::Show || art == QEvent::Hide) && objekt->isWidgetType()
            && static_cast<QWidget *>(objekt)->isWindow())
            vormerken();
        return false;
    }

private:
    // Looked at from the event loop, once the window is fully up and modal.
    void vormerken()
    {
        if (m_vorgemerkt || m_fertig)
            return;
        m_vorgemerkt = true;
        QTimer::singleShot(0, this, [this] {
            m_vorgemerkt = false;
            schaue();
        });
    }

    void schaue()
    {
        if (m_fertig)
            return;
        // What it does may run a nested loop of its own: windows that come and go
        // in there are looked at once it returns, not from inside.
        if (m_handelt) {
            m_verpasst = true;
            return;
        }
        QWidget *fenster = QApplication::activeModalWidget();
        if (!fenster)
            return;
        m_handelt = true;
        m_verpasst = false;
        const bool erledigt = m_tue(fenster);
        m_handelt = false;
        if (erledigt)
            beende();
        else if (m_verpasst)
            vormerken();
    }

    void beende()
    {
        m_fertig = true;
        qApp->removeEventFilter(this);
        deleteLater();
    }

    std::function<bool(QWidget *)> m_tue;
    bool m_vorgemerkt = false;
    bool m_handelt = false;
    bool m_verpasst = false;
    bool m_fertig = false;
};

} // namespace

void beiModalemFenster(QObject &kontext, std::function<bool(QWidget *)> tue, std::chrono::milliseconds frist)
{
    new Waechter(kontext, std::move(tue), frist);
}

void schliesseModalBox(QObject &kontext, std::function<void(QWidget *)> ansehen)
{
    beiModalemFenster(kontext, [ansehen = std::move(ansehen)](QWidget *box) {
        ansehen(box);
        if (auto *mb = qobject_cast<QMessageBox *>(box))
            mb->button(QMessageBox::Ok)->click();
        else
            box->close();
        return true;
    });
}

} // namespace Hilfen
