#pragma once
// Scripted stand-ins for the modal platform services: each keeps a queue of
// answers and a log of what was asked of it. A call nobody scripted fails
// the running test.

#include "platform/plattform.h"
#include "platform/posix_dateioeffner.h"
#include "platform/versionsangaben.h"

#include <QHash>
#include <QIODevice>
#include <QList>
#include <QQueue>
#include <QStringList>
#include <QTest>

#include <functional>
#include <mutex>

class FakeMeldung final : public Meldung {
public:
    void zeige(QWidget *, const QString &text) override
    {
        gezeigt << text;
        if (beimZeigen)
            beimZeigen();
    }
    QStringList gezeigt;
    // Runs while the box would be open, to look at the window behind it.
    std::function<void()> beimZeigen;
};

class FakeDateiDialog final : public DateiDialog {
public:
    QString oeffnen(QWidget *) override
    {
        ++aufrufe;
        if (antworten.isEmpty()) {
            QTest::qFail("file dialog shown without a scripted answer", __FILE__, __LINE__);
            return {};
        }
        return antworten.dequeue();
    }
    QQueue<QString> antworten; // a path, or an empty text for Cancel
    int aufrufe = 0;
};

class FakeDrucker final : public Drucker {
public:
    bool waehle(QWidget *, const Druckauftrag &auftrag) override
    {
        ++dialoge;
        namen << auftrag.name;
        folgespalten << auftrag.folgespalte;
        if (antworten.isEmpty()) {
            QTest::qFail("print dialog shown without a scripted answer", __FILE__, __LINE__);
            return false;
        }
        return antworten.dequeue();
    }
    void druckeZeile(const QString &text) override { offenerAuftrag << text; }
    std::optional<Druckfehler> beendeAuftrag() override
    {
        auftraege << offenerAuftrag;
        offenerAuftrag.clear();
        return fehler.isEmpty() ? std::nullopt : std::optional(fehler.dequeue());
    }
    QQueue<bool> antworten; // true: confirmed, false: cancelled
    QQueue<Druckfehler> fehler; // the next jobs that fail, and how
    int dialoge = 0;
    QStringList namen;
    QList<int> folgespalten;
    QStringList offenerAuftrag;
    QList<QStringList> auftraege;
};

class FakeZufall final : public Zufallsquelle {
public:
    void saeAusDerUhr() override { ++gesaet; }
    float naechsterWert() override { return werte.isEmpty() ? sonst : werte.dequeue(); }
    QQueue<float> werte;
    float sonst = 0.0f;
    int gesaet = 0;
};

class FakeEroeffnung final : public Eroeffnung {
public:
    void zeigeModal() override { ++gezeigt; }
    int gezeigt = 0;
};

// Opens the paths the tests write for real; a path given a device of the
// test's own (one that blocks, say) gets that device instead. Called on the
// reading thread, so the table is guarded.
class FakeDateiOeffner final : public DateiOeffner {
public:
    Ergebnis oeffne(const QString &pfad) override
    {
        std::function<std::unique_ptr<QIODevice>()> geraet;
        {
            const std::lock_guard lock(m_sperre);
            geraet = m_geraete.take(pfad);
        }
        return geraet ? Ergebnis(geraet()) : m_echt.oeffne(pfad);
    }
    // Used once, for the next opening of that path.
    void setzeGeraet(const QString &pfad, std::function<std::unique_ptr<QIODevice>()> geraet)
    {
        const std::lock_guard lock(m_sperre);
        m_geraete.insert(pfad, std::move(geraet));
    }

private:
    std::mutex m_sperre;
    QHash<QString, std::function<std::unique_ptr<QIODevice>()>> m_geraete;
    PosixDateiOeffner m_echt;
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
