#pragma once
// Scripted stand-ins for the platform services: each answers from a Skript
// and logs what was asked of it. A call nobody scripted fails the running
// test; a test says up front which boxes, dialogs and values it expects.

#include "hilfen/skript.h"
#include "hilfen/zufall.h"
#include "platform/plattform.h"
#include "platform/posix_dateioeffner.h"
#include "platform/versionsangaben.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QList>
#include <QStringList>
#include <QTest>

#include <functional>
#include <mutex>
#include <optional>
#include <utility>

class FakeMeldung final : public Meldung {
public:
    struct Box {
        std::optional<QString> text; // empty: any text
        // Runs while the box would be open, to look at the window behind it.
        std::function<void()> beimZeigen;
    };

    void zeige(QWidget *, const QString &text) override
    {
        gezeigt << text;
        const Box box = erwartet.naechste();
        if (box.text && *box.text != text) {
            m_abweichung = QStringLiteral("message box shows \"%1\", expected \"%2\"").arg(text, *box.text).toUtf8();
            QTest::qFail(m_abweichung.constData(), __FILE__, __LINE__);
        }
        if (box.beimZeigen)
            box.beimZeigen();
    }
    void erwarte(int anzahl = 1) { erwartet.mehrmals(anzahl, {}); }
    void erwarte(const QString &text) { erwartet << Box{text, {}}; }
    void erwarte(std::function<void()> beimZeigen) { erwartet << Box{std::nullopt, std::move(beimZeigen)}; }

    Skript<Box> erwartet{"message box shown without being expected"};
    QStringList gezeigt;

private:
    QByteArray m_abweichung;
};

class FakeDateiDialog final : public DateiDialog {
public:
    QString oeffnen(QWidget *) override { return antworten.naechste(); }
    Skript<QString> antworten{"file dialog shown without a scripted answer"}; // a path, or empty for Cancel
};

class FakeDrucker final : public Drucker {
public:
    // What the player does in the print dialog, and how the job then ends.
    struct Wahl {
        Wahl(bool ja = false) : bestaetigt(ja) {}
        Wahl(Druckfehler f) : bestaetigt(true), fehler(std::move(f)) {}
        bool bestaetigt;
        std::optional<Druckfehler> fehler;
    };

    bool waehle(QWidget *, const Druckauftrag &auftrag) override
    {
        namen << auftrag.name;
        folgespalten << auftrag.folgespalte;
        m_offen = antworten.naechste();
        return m_offen->bestaetigt;
    }
    void druckeZeile(const QString &text) override
    {
        if (!m_offen || !m_offen->bestaetigt)
            QTest::qFail("line printed outside a confirmed job", __FILE__, __LINE__);
        if (beiZeile)
            beiZeile();
        offenerAuftrag << std::exchange(m_teil, {}) + text;
    }
    void druckeZeilenteil(const QString &teil) override
    {
        if (!m_offen || !m_offen->bestaetigt)
            QTest::qFail("line printed outside a confirmed job", __FILE__, __LINE__);
        if (beiZeile)
            beiZeile();
        m_teil += teil;
        ++teile;
        ++m_teileImAuftrag;
    }
    std::optional<Druckfehler> beendeAuftrag() override
    {
        if (!m_offen || !m_offen->bestaetigt)
            QTest::qFail("job ended that no dialog confirmed", __FILE__, __LINE__);
        auftraege << offenerAuftrag;
        offenerAuftrag.clear();
        m_teileImAuftrag = 0;
        const auto fehler = m_offen ? m_offen->fehler : std::nullopt;
        m_offen.reset();
        return fehler;
    }
    // A page for each line and each slice, so a test can tell the count from them.
    int seiten() const override { return int(offenerAuftrag.size()) + m_teileImAuftrag; }
    void brichAuftragAb() override
    {
        if (!m_offen || !m_offen->bestaetigt)
            QTest::qFail("job cancelled that no dialog confirmed", __FILE__, __LINE__);
        abgebrochen << offenerAuftrag;
        offenerAuftrag.clear();
        m_teil.clear();
        m_teileImAuftrag = 0;
        m_offen.reset();
    }
    int dialoge() const { return antworten.aufrufe(); }
    // Runs before each line or slice is taken, to make a printout slow, say.
    std::function<void()> beiZeile;

    // true: confirmed, false: cancelled; a Druckfehler: confirmed, and the job fails so.
    Skript<Wahl> antworten{"print dialog shown without a scripted answer"};
    QStringList namen;
    QList<int> folgespalten;
    QStringList offenerAuftrag;
    QList<QStringList> auftraege;
    QList<QStringList> abgebrochen;
    // Slices of lines handed over before their lines were whole.
    int teile = 0;

private:
    std::optional<Wahl> m_offen;
    QString m_teil;
    int m_teileImAuftrag = 0;
};

class FakeEroeffnung final : public Eroeffnung {
public:
    void zeigeModal() override
    {
        if (const auto beimZeigen = erwartet.naechste())
            beimZeigen();
    }
    void erwarte(std::function<void()> beimZeigen = [] {}) { erwartet << std::move(beimZeigen); }
    Skript<std::function<void()>> erwartet{"opening screen shown without being expected"};
};

// Each opening is scripted: the path opened for real, or a device of the
// test's own (one that blocks, say). Called on the reading thread, so the
// script is guarded and a surprise is reported on the test's thread. A copy
// for a reading thread shares the script and may outlive the fake.
class FakeDateiOeffner final : public DateiOeffner {
public:
    using Geraet = std::function<std::unique_ptr<QIODevice>()>;

    FakeDateiOeffner() : m_skript(std::make_shared<Skriptteil>()) {}

    Ergebnis oeffne(const QString &pfad) override
    {
        Geraet geraet;
        {
            const std::lock_guard lock(m_skript->sperre);
            geraet = m_skript->skript.naechste([]() -> std::unique_ptr<QIODevice> { return nullptr; });
        }
        if (std::unique_ptr<QIODevice> eigenes = geraet())
            return Ergebnis(std::move(eigenes));
        return PosixDateiOeffner().oeffne(pfad);
    }
    std::unique_ptr<DateiOeffner> kopie() const override
    {
        return std::unique_ptr<DateiOeffner>(new FakeDateiOeffner(m_skript));
    }
    // The next opening reads the path itself.
    void echt()
    {
        const std::lock_guard lock(m_skript->sperre);
        m_skript->skript << [] { return std::unique_ptr<QIODevice>(); };
    }
    // The next opening gets this device instead.
    void geraet(Geraet geraet)
    {
        const std::lock_guard lock(m_skript->sperre);
        m_skript->skript << std::move(geraet);
    }
    int oeffnungen() const
    {
        const std::lock_guard lock(m_skript->sperre);
        return m_skript->skript.aufrufe();
    }

private:
    static void meldeImTest(const char *text)
    {
        // Queued before the reading thread hands its result over, so it runs first.
        QMetaObject::invokeMethod(qApp, [text] { QTest::qFail(text, __FILE__, __LINE__); }, Qt::QueuedConnection);
    }
    struct Skriptteil {
        mutable std::mutex sperre;
        Skript<Geraet> skript{"term file opened without a scripted opening", &meldeImTest};
    };
    explicit FakeDateiOeffner(std::shared_ptr<Skriptteil> skript) : m_skript(std::move(skript)) {}

    std::shared_ptr<Skriptteil> m_skript;
};

struct FakePlattform {
    FakeMeldung meldung;
    FakeDateiDialog dateiDialog;
    FakeDrucker drucker;
    FakeZufall zufall;
    FakeEroeffnung eroeffnung;
    FakeDateiOeffner dateiOeffner;
    Versionsangaben version{QStringLiteral("Wortolino"), QStringLiteral("Das heitere Wortolino"),
                            QStringLiteral("Ombrecht Lernsoftware"), QStringLiteral("Copyright Ombrecht"), 1, 0, 0};
    Plattform plattform{meldung, dateiDialog, drucker, zufall, eroeffnung, version, dateiOeffner};
};
