#include "ui/ladevorgang.h"

#include "platform/plattform.h"

#include <QIODevice>
#include <QProgressDialog>

#include <algorithm>
#include <cstdio>
#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include <unistd.h>

using namespace Qt::StringLiterals;

// Shared by the load and its reading thread, which may outlive it.
struct Ladevorgang::Auftrag {
    std::mutex sperre;
    // Both guarded by sperre. Without a receiver nobody waits, and the result is dropped.
    std::optional<Leseergebnis> ergebnis;
    Ladevorgang *empfaenger = nullptr;
    std::atomic<bool> abgebrochen{false};
};

namespace {

constexpr std::chrono::milliseconds dialogNach(500);

// Every reading thread of the program, so that its end can wait for them. A
// thread signs off as the last thing it does, once it has let go of all it owned.
class Leser {
public:
    static Leser &alle()
    {
        // Never destroyed: a thread stuck in a read may sign off while exit() runs.
        static Leser *leser = new Leser;
        return *leser;
    }

    void starte(const std::shared_ptr<Ladevorgang::Auftrag> &auftrag, std::function<void()> arbeit)
    {
        const std::lock_guard lock(m_sperre);
        raeumeAuf();
        Eintrag &eintrag = m_eintraege.emplace_back();
        eintrag.auftrag = auftrag;
        eintrag.faden = std::thread([this, &eintrag, arbeit = std::move(arbeit)]() mutable {
            arbeit();
            arbeit = nullptr;
            const std::lock_guard ende(m_sperre);
            eintrag.fertig = true;
            m_bedingung.notify_all();
        });
    }

    bool beendeAlle(std::chrono::milliseconds frist)
    {
        std::unique_lock lock(m_sperre);
        for (Eintrag &eintrag : m_eintraege) {
            if (const auto auftrag = eintrag.auftrag.lock())
                auftrag->abgebrochen = true;
        }
        const bool alleFertig = m_bedingung.wait_for(lock, frist, [this] {
            return std::all_of(m_eintraege.begin(), m_eintraege.end(), [](const Eintrag &e) { return e.fertig; });
        });
        raeumeAuf();
        return alleFertig;
    }

private:
    struct Eintrag {
        std::thread faden;
        std::weak_ptr<Ladevorgang::Auftrag> auftrag;
        bool fertig = false;
    };

    // Under m_sperre. A thread that signed off has only its own end left to run.
    void raeumeAuf()
    {
        for (auto it = m_eintraege.begin(); it != m_eintraege.end();) {
            if (!it->fertig) {
                ++it;
                continue;
            }
            it->faden.join();
            it = m_eintraege.erase(it);
        }
    }

    std::mutex m_sperre;
    std::condition_variable m_bedingung;
    // A list: each thread keeps a reference to its own entry.
    std::list<Eintrag> m_eintraege;
};

// Hands reads through until the load is cancelled, then fails them, so a file
// that is still delivering is read no further.
class Abbrechbar final : public QIODevice, public Fehlerauskunft {
public:
    Abbrechbar(std::unique_ptr<QIODevice> innen, const std::atomic<bool> &abgebrochen)
        : m_innen(std::move(innen)), m_abgebrochen(abgebrochen)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    // The opened file's cause passes through, as its failed read does.
    Lesefehler::Ursache letzteUrsache() const override
    {
        const auto *auskunft = dynamic_cast<const Fehlerauskunft *>(m_innen.get());
        return auskunft ? auskunft->letzteUrsache() : Lesefehler::Ursache::Sonstige;
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        return m_abgebrochen ? -1 : m_innen->read(data, maxSize);
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::unique_ptr<QIODevice> m_innen;
    const std::atomic<bool> &m_abgebrochen;
};

} // namespace

Leseergebnis leseAbbrechbar(DateiOeffner &oeffner, const QString &pfad, const std::atomic<bool> &abgebrochen)
{
    DateiOeffner::Ergebnis offen = oeffner.oeffne(pfad);
    if (const auto *fehler = std::get_if<Lesefehler>(&offen))
        return *fehler;
    Abbrechbar quelle(std::move(std::get<std::unique_ptr<QIODevice>>(offen)), abgebrochen);
    return leseBegriffe(quelle);
}

Ladevorgang::Ladevorgang(QWidget *fenster, const DateiOeffner &oeffner, const QString &pfad, const QString &titel,
                         Fertig fertig)
    : QObject(fenster), m_auftrag(std::make_shared<Auftrag>()), m_fenster(fenster), m_titel(titel),
      m_fertig(std::move(fertig))
{
    m_auftrag->empfaenger = this;
    // Owned by the thread alone; the path is a copy as well.
    std::shared_ptr<DateiOeffner> eigener = oeffner.kopie();
    Leser::alle().starte(m_auftrag, [auftrag = m_auftrag, eigener = std::move(eigener), pfad]() mutable {
        // Runs on the reading thread: touches nothing but the shared order and what it owns.
        Leseergebnis ergebnis = leseAbbrechbar(*eigener, pfad, auftrag->abgebrochen);
        eigener.reset();
        const std::lock_guard lock(auftrag->sperre);
        if (!auftrag->empfaenger || auftrag->abgebrochen)
            return;
        auftrag->ergebnis = std::move(ergebnis);
        // The receiver lives while the lock is held; once it is gone, Qt drops the queued call.
        QMetaObject::invokeMethod(
            auftrag->empfaenger, [empfaenger = auftrag->empfaenger] { empfaenger->angekommen(); },
            Qt::QueuedConnection);
    });

    m_zeitgeber.setSingleShot(true);
    connect(&m_zeitgeber, &QTimer::timeout, this, &Ladevorgang::zeigeDialog);
    m_zeitgeber.start(dialogNach);
}

Ladevorgang::~Ladevorgang()
{
    brichAb();
}

void Ladevorgang::brichAb()
{
    {
        const std::lock_guard lock(m_auftrag->sperre);
        m_auftrag->empfaenger = nullptr;
        m_auftrag->abgebrochen = true;
        m_auftrag->ergebnis.reset();
    }
    m_fertig = nullptr;
    m_zeitgeber.stop();
    // Deleted later: brichAb may run from one of its own signals.
    if (m_dialog) {
        m_dialog->hide();
        m_dialog->deleteLater();
    }
}

void Ladevorgang::angekommen()
{
    std::optional<Leseergebnis> ergebnis;
    {
        const std::lock_guard lock(m_auftrag->sperre);
        if (!m_auftrag->empfaenger)
            return;
        ergebnis = std::move(m_auftrag->ergebnis);
    }
    if (ergebnis)
        beende(std::move(ergebnis));
}

void Ladevorgang::beende(std::optional<Leseergebnis> ergebnis)
{
    // Taken first: fertig may delete this load, and it runs once.
    Fertig fertig = std::move(m_fertig);
    brichAb();
    if (fertig)
        fertig(std::move(ergebnis));
}

void Ladevorgang::zeigeDialog()
{
    auto *dialog = new QProgressDialog(u"Die Begriffsdatei wird gelesen …"_s, u"Abbrechen"_s, 0, 0, m_fenster);
    m_dialog = dialog;
    dialog->setObjectName(u"dlg_Laden"_s);
    dialog->setWindowTitle(m_titel);
    // Not modal: the window's „Ende“ and its close button must still reach it;
    // the state leaves nothing else on offer meanwhile.
    dialog->setWindowModality(Qt::NonModal);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(0);
    const auto abbrechen = [this] { beende(std::nullopt); };
    connect(dialog, &QProgressDialog::canceled, this, abbrechen);
    connect(dialog, &QDialog::rejected, this, abbrechen);
    dialog->show();
}

bool beendeAlleLesevorgaenge(std::chrono::milliseconds frist)
{
    return Leser::alle().beendeAlle(frist);
}

int endeDesProgramms(int status)
{
    // A file still delivering is read no further within a read or two.
    if (!beendeAlleLesevorgaenge(std::chrono::milliseconds(250))) {
        std::fflush(nullptr);
        _exit(status);
    }
    return status;
}
