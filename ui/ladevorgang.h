#pragma once
// Reads a term file off the window's thread, so that a file that hangs on
// read (a stuck network mount) never freezes the window. A load starts and
// returns at once; its result comes back as a queued call on the window's
// thread. One that takes longer than half a second brings up a small dialog
// with "Abbrechen".

#include "core/begriffsdatei.h"
#include "ui/vorgang.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

class DateiOeffner;

class Ladevorgang final : public Vorgang {
public:
    // The reading thread gets a copy of the opener and owns all it uses, so
    // neither the window nor the opener need outlive it.
    Ladevorgang(QWidget *fenster, const DateiOeffner &oeffner, const QString &pfad, const QString &titel);
    ~Ladevorgang() override;

    // Once ended: the file read, or nothing when the player cancelled in the dialog.
    const std::optional<Leseergebnis> &ergebnis() const { return m_ergebnis; }
    QString fortschrittstext() const override;

    struct Auftrag;

private:
    void beginne() override;
    // A file still delivering is read no further, and a read stuck in the
    // system goes on alone, unheard.
    void halteAn() override;
    void angekommen(Leseergebnis ergebnis);
    // From here on, nothing of the reading thread reaches this load.
    void loese();

    std::shared_ptr<Auftrag> m_auftrag;
    // Until the start; then the reading thread's alone.
    std::unique_ptr<DateiOeffner> m_oeffner;
    QString m_pfad;
    std::optional<Leseergebnis> m_ergebnis;
};

// What a reading thread runs: opens pfad and reads it through a device whose
// reads fail once abgebrochen is set, so a file still delivering is read no
// further. abgebrochen must outlive the call.
Leseergebnis leseAbbrechbar(DateiOeffner &oeffner, const QString &pfad, const std::atomic<bool> &abgebrochen);

// Once the program has ended: ends every load still under way and waits up to
// frist for their threads. False when one is still stuck in a read; the
// process must then end without destroying its statics, which that thread
// could touch whenever its read returns.
bool beendeAlleLesevorgaenge(std::chrono::milliseconds frist);
