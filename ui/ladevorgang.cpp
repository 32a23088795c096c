#include "ui/ladevorgang.h"

#include "platform/plattform.h"

#include <QEventLoop>
#include <QIODevice>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

constexpr std::chrono::milliseconds dialogNach(500);

// Shared by the window and the reading thread, which may outlive the load:
// a thread stuck in a read is left to finish on its own, even after the program ends.
struct Auftrag {
    std::mutex sperre;
    // Both guarded by sperre. Without a receiver nobody waits, and the result is dropped.
    std::optional<Leseergebnis> ergebnis;
    QObject *empfaenger = nullptr;
    std::atomic<bool> abgebrochen{false};
};

// Hands reads through until the load is cancelled, then fails them, so a file
// that is still delivering is read no further.
class Abbrechbar final : public QIODevice {
public:
    Abbrechbar(QIODevice &innen, const std::atomic<bool> &abgebrochen) : m_innen(innen), m_abgebrochen(abgebrochen)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        return m_abgebrochen ? -1 : m_innen.read(data, maxSize);
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice &m_innen;
    const std::atomic<bool> &m_abgebrochen;
};

// Runs on the reading thread: touches nothing but the shared order and its own device.
void lies(const std::shared_ptr<Auftrag> &auftrag, DateiOeffner &oeffner, const QString &pfad)
{
    Leseergebnis ergebnis = [&]() -> Leseergebnis {
        DateiOeffner::Ergebnis offen = oeffner.oeffne(pfad);
        if (const auto *fehler = std::get_if<Lesefehler>(&offen))
            return *fehler;
        Abbrechbar quelle(*std::get<std::unique_ptr<QIODevice>>(offen), auftrag->abgebrochen);
        return leseBegriffe(quelle);
    }();
    const std::lock_guard lock(auftrag->sperre);
    if (!auftrag->empfaenger)
        return;
    auftrag->ergebnis = std::move(ergebnis);
    QMetaObject::invokeMethod(auftrag->empfaenger, "quit", Qt::QueuedConnection);
}

} // namespace

std::optional<Leseergebnis> ladeImHintergrund(QWidget *eltern, DateiOeffner &oeffner, const QString &pfad,
                                              const QString &titel)
{
    // First, so that it outlives every connection below that sets it.
    bool abgebrochen = false;
    QEventLoop schleife;
    auto auftrag = std::make_shared<Auftrag>();
    auftrag->empfaenger = &schleife;
    std::thread(lies, auftrag, std::ref(oeffner), pfad).detach();

    QTimer zeitgeber;
    zeitgeber.setSingleShot(true);
    QObject::connect(&zeitgeber, &QTimer::timeout, &schleife, &QEventLoop::quit);
    zeitgeber.start(dialogNach);

    std::unique_ptr<QProgressDialog> dialog;
    for (;;) {
        // Until the dialog is up the window takes no input, as behind any modal dialog;
        // it still paints, and the input waits for later.
        // The program ending (its last window closed, SIGTERM) counts as Abbrechen:
        // once it quits, every loop started after returns -1 at once, and waiting on would spin.
        if (schleife.exec(dialog ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents) < 0)
            abgebrochen = true;
        {
            const std::lock_guard lock(auftrag->sperre);
            if (auftrag->ergebnis || abgebrochen) {
                auftrag->empfaenger = nullptr;
                auftrag->abgebrochen = abgebrochen;
                return abgebrochen ? std::nullopt : std::move(auftrag->ergebnis);
            }
        }
        if (!dialog && !zeitgeber.isActive()) {
            dialog = std::make_unique<QProgressDialog>(u"Die Begriffsdatei wird gelesen …"_s, u"Abbrechen"_s, 0, 0,
                                                       eltern);
            dialog->setObjectName(u"dlg_Laden"_s);
            dialog->setWindowTitle(titel);
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->setAutoClose(false);
            dialog->setAutoReset(false);
            const auto abbrechen = [&] {
                abgebrochen = true;
                schleife.quit();
            };
            QObject::connect(dialog.get(), &QProgressDialog::canceled, &schleife, abbrechen);
            QObject::connect(dialog.get(), &QDialog::rejected, &schleife, abbrechen);
            dialog->show();
        }
    }
}
