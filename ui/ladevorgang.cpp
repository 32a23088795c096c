#include "ui/ladevorgang.h"

#include "platform/plattform.h"

#include <QIODevice>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

// Shared by the load, its reading thread, which may outlive it, and the list
// of reading threads.
struct Ladevorgang::Auftrag {
    std::mutex sperre;
    // Guarded by sperre: the thread posts its result to it while holding the
    // lock, so it cannot be deleted in between. Without it, the result is dropped.
    Ladevorgang *empfaenger = nullptr;
    std::atomic<bool> abgebrochen{false};
};

namespace {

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
        for (Eintrag &eintrag : m_eintraege)
            eintrag.auftrag->abgebrochen = true;
        const bool alleFertig = m_bedingung.wait_for(lock, frist, [this] {
            return std::all_of(m_eintraege.begin(), m_eintraege.end(), [](const Eintrag &e) { return e.fertig; });
        });
        raeumeAuf();
        return alleFertig;
    }

private:
    struct Eintrag {
        std::thread faden;
        std::shared_ptr<Ladevorgang::Auftrag> auftrag;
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
        if (m_abgebrochen)
            return -1;
        const qint64 n = m_innen->read(data, maxSize);
        // The system's words for a failed read reach the message, as they do on the command line.
        if (n < 0)
            setErrorString(m_innen->errorString());
        return n;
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

Ladevorgang::Ladevorgang(QWidget *fenster, const DateiOeffner &oeffner, const QString &pfad, const QString &titel)
    : Vorgang(fenster, titel, u"dlg_Laden"_s), m_auftrag(std::make_shared<Auftrag>()), m_oeffner(oeffner.kopie()),
      m_pfad(pfad)
{
}

Ladevorgang::~Ladevorgang()
{
    brichAb();
    loese();
}

QString Ladevorgang::fortschrittstext() const
{
    return u"Die Begriffsdatei wird gelesen …"_s;
}

void Ladevorgang::beginne()
{
    m_auftrag->empfaenger = this;
    Leser::alle().starte(m_auftrag, [auftrag = m_auftrag, eigener = std::shared_ptr<DateiOeffner>(std::move(m_oeffner)),
                                     pfad = m_pfad]() mutable {
        // Runs on the reading thread: touches nothing but the shared order and what it owns.
        Leseergebnis ergebnis = leseAbbrechbar(*eigener, pfad, auftrag->abgebrochen);
        eigener.reset();
        const std::lock_guard lock(auftrag->sperre);
        if (!auftrag->empfaenger || auftrag->abgebrochen)
            return;
        // Once the receiver is gone, Qt drops the queued call, and the result with it.
        QMetaObject::invokeMethod(
            auftrag->empfaenger,
            [empfaenger = auftrag->empfaenger, ergebnis = std::move(ergebnis)]() mutable {
                empfaenger->angekommen(std::move(ergebnis));
            },
            Qt::QueuedConnection);
    });
}

void Ladevorgang::halteAn()
{
    m_auftrag->abgebrochen = true;
    loese();
}

void Ladevorgang::loese()
{
    const std::lock_guard lock(m_auftrag->sperre);
    m_auftrag->empfaenger = nullptr;
}

void Ladevorgang::angekommen(Leseergebnis ergebnis)
{
    // A result posted just before the load ended reaches nobody.
    if (!laeuft())
        return;
    loese();
    m_ergebnis = std::move(ergebnis);
    schliesseAb();
}

bool beendeAlleLesevorgaenge(std::chrono::milliseconds frist)
{
    return Leser::alle().beendeAlle(frist);
}
